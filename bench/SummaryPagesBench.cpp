// Opening the summary sheet on a large network: the status page (the active
// loggers split into registered and new, then the newest reading of each
// judged for the leak count) and the sensor index page (one row per active
// logger with its leak-state days and newest reading), with 10,000 loggers
// whose history holds 3,650,000 rows (a year of days each).

#include "BenchSqlite.h"

#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/SensorNoctalIndex.h"
#include "Core/Summary/SummaryStatusCounts.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
        db.Exec("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro')");
        // Every third logger has a location number, every eighth another
        // pipe-sensitivity setting, every tenth is inactive.
        bench::Statement loggers(
            db.Handle(),
            "INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LocationNumber, LoggerActivityStatus, SensitivityFilter)"
            " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
            " SELECT printf('%08d', 10000000 + i), 'Centro', printf('%08d (a)', 10000000 + i),"
            " CASE WHEN i % 3 = 0 THEN printf('L-%d', i) ELSE '' END,"
            " CASE WHEN i % 10 = 0 THEN 'INACTIVE' ELSE 'ACTIVE' END, CASE WHEN i % 8 = 0 THEN 8 ELSE 15 END FROM n");
        loggers.Bind(1, kLoggers).Run();
        bench::Statement monitor(
            db.Handle(),
            "INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, [Duration in Leak])"
            " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
            " SELECT printf('%08d', 10000000 + i), printf('%08d (a)', 10000000 + i), 'Centro', i % 5 FROM n");
        monitor.Bind(1, kLoggers).Run();
        // A leak one day in seven; the rows of one day are written together,
        // as the repeaters report them.
        bench::Statement history(
            db.Handle(),
            "INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread,"
            " NoctalRFSignalStrength, NoctalBatteryStatus, AlarmTriggered)"
            " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
            " SELECT printf('%08d', 10000000 + i % ?), 'Centro', printf('%08d (a)', 10000000 + i % ?),"
            " datetime(1672531200 + (i / ?) * 86400, 'unixepoch'),"
            " CASE WHEN (i / ? + i % ?) % 7 = 0 THEN 'Leak' ELSE 'No Leak' END, 30, 12, '71%', 'OK', '' FROM n");
        history.Bind(1, kLoggers * kDaysPerLogger)
            .Bind(2, kLoggers)
            .Bind(3, kLoggers)
            .Bind(4, kLoggers)
            .Bind(5, kLoggers)
            .Bind(6, kLoggers)
            .Run();
        db.Exec("COMMIT");
        path = file;
    }

    QTemporaryDir folder;
    QString path;
};

PrefilledDatabase& Prefilled()
{
    static PrefilledDatabase prefilled;
    return prefilled;
}

void BM_StatusPage(benchmark::State& state)
{
    PrefilledDatabase& prefilled = Prefilled();
    ApplicationState app(prefilled.folder.filePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetDatabaseName(prefilled.path);
    int active = 0;
    int inLeak = 0;
    for (auto _ : state) {
        CSummaryStatusCounts counts(app);
        if (!counts.CountNoctals() || !counts.CountNoctalsInLeak()) {
            state.SkipWithError("the loggers were not counted");
            break;
        }
        active = counts.GetActiveCount();
        inLeak = counts.GetLeakCount();
    }
    if (active != kLoggers - kLoggers / 10)
        state.SkipWithError("not every active logger was counted");
    state.counters["loggers"] = active;
    state.counters["in leak"] = inLeak;
}

void BM_SensorIndexPage(benchmark::State& state)
{
    PrefilledDatabase& prefilled = Prefilled();
    ApplicationState app(prefilled.folder.filePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetDatabaseName(prefilled.path);
    int rows = 0;
    for (auto _ : state) {
        CSensorNoctalIndex index(app);
        index.FillList();
        rows = index.RowCount();
    }
    if (rows != kLoggers - kLoggers / 10)
        state.SkipWithError("not every active logger was listed");
    state.counters["rows"] = rows;
}

BENCHMARK(BM_StatusPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SensorIndexPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
