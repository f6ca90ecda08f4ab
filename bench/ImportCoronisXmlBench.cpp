// Imports one Coronis XML file of 100,000 logs (1,000 loggers, 100 days
// each) into a fresh copy of the database template and reports logs per
// second. The first reading of each logger adds the logger itself.

#include "Core/DataExchange/CoronisXmlImport.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Loggers = 1000;
constexpr int Days = 100;

QString Record(int serial, int level, int spread)
{
    return QStringLiteral("0E41C3A5B20102A70123456789ABCDEF0123456789ABCDEF012345%1FFFF%2%35A5A")
        .arg(serial, 6, 16, QLatin1Char('0'))
        .arg(level, 2, 16, QLatin1Char('0'))
        .arg(spread, 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool WriteLogs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Logs>\n");
    const QDate first(2020, 1, 1);
    for (int day = 0; day < Days; ++day) {
        const QByteArray time = first.addDays(day).toString(Qt::ISODate).toLatin1() + "T02:00:00";
        for (int logger = 0; logger < Loggers; ++logger) {
            const QString text = Record(0x40000 + logger, 10 + (logger + day) % 60, 5 + day % 20);
            file.write("  <Log><Time>" + time + "</Time><Text>" + text.toLatin1() + "</Text></Log>\n");
        }
    }
    file.write("</Logs>\n");
    return true;
}

void BM_ImportCoronisXmlFile(benchmark::State& state)
{
    QTemporaryDir work;
    const QString logs = work.filePath("logs.xml");
    if (!work.isValid() || !WriteLogs(logs)) {
        state.SkipWithError("cannot write the log file");
        return;
    }
    ApplicationState app(work.filePath("Tavrin.conf"));
    const QString database = work.filePath("Tavrin.mdb");
    app.GetSettings().SetDatabaseName(database);

    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(database);
        if (!QFile::copy(QStringLiteral(TAVRIN_BINARY_DIR "/TVDB.dat"), database)) {
            state.SkipWithError("cannot copy the database template");
            return;
        }
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        CoronisXmlImport import(app.Services());
        state.ResumeTiming();

        stored = import.ImportFile(logs).storedCount;
    }
    if (stored != Loggers * Days)
        state.SkipWithError("not every log was stored");
    state.SetItemsProcessed(state.iterations() * Loggers * Days);
    state.counters["logs_per_second"] =
        benchmark::Counter(double(Loggers * Days), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_ImportCoronisXmlFile)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
