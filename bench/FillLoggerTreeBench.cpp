// Expanding an area/region of the location tree: one fill of an area of
// 10,000 loggers whose history holds 3,650,000 rows (a year of days each).
// The newest row of each logger decides its picture; it is found by the
// history's serial-alphabet and date index, one seek per logger.

#include "BenchLoggers.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/LocationPane/LocationTreeRows.h"
#include "Core/Shell/RegistrySettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLoggers = 10000;
constexpr int kDaysPerLogger = 365;

class PrefilledDatabase
{
public:
    PrefilledDatabase()
    {
        const QString file = folder.filePath(QStringLiteral("Bench.mdb"));
        if (!bench::CopyTemplate(file.toStdString()))
            return;
        bench::Database db(file.toStdString());
        db.FastFill();
        db.Exec("BEGIN");
        bench::FillLoggers(db, "Centro", kLoggers, kDaysPerLogger);
        db.Exec("COMMIT");
        path = file;
    }

    QTemporaryDir folder;
    QString path;
};

void BM_FillArea(benchmark::State& state)
{
    static PrefilledDatabase prefilled;
    ApplicationState app(prefilled.folder.filePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetDatabaseName(prefilled.path);
    CTavrinDoc document(app.Services());
    if (prefilled.path.isEmpty() || !document.GetDatabase().IsOpen()) {
        state.SkipWithError("no database");
        return;
    }
    qsizetype listed = 0;
    for (auto _ : state) {
        QList<LoggerRow> rows;
        if (!LocationTreeRows(document).ReadLoggers(QStringLiteral("Centro"), rows)) {
            state.SkipWithError("the loggers were not read");
            break;
        }
        listed = rows.size();
    }
    if (listed != kLoggers)
        state.SkipWithError("not every logger was listed");
    state.counters["loggers"] = static_cast<double>(listed);
}

BENCHMARK(BM_FillArea)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
