// Expanding an area/region of the location tree: one fill of an area of
// 10,000 loggers whose history holds 3,650,000 rows (a year of days each).
// The newest row of each logger decides its picture; it is found by the
// history's serial-alphabet and date index, one seek per logger.

#include "BenchSqlite.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/LocationPane/LocationTreeRows.h"
#include "Core/Shell/ApplicationState.h"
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
        db.Exec("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro')");
        // Every eighth logger has another pipe-sensitivity setting, every
        // tenth is inactive.
        bench::Statement loggers(db.Handle(),
                                 "INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, SensitivityFilter)"
                                 " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
                                 " SELECT printf('%08d', 10000000 + i), 'Centro', printf('%08d (a)', 10000000 + i),"
                                 " CASE WHEN i % 10 = 0 THEN 'INACTIVE' ELSE 'ACTIVE' END, CASE WHEN i % 8 = 0 THEN 8 ELSE 15 END FROM n");
        loggers.Bind(1, kLoggers).Run();
        // A leak one day in seven; the rows of one day are written together,
        // as the repeaters report them.
        bench::Statement history(db.Handle(),
                                 "INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread, AlarmTriggered)"
                                 " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
                                 " SELECT printf('%08d', 10000000 + i % ?), 'Centro', printf('%08d (a)', 10000000 + i % ?),"
                                 " datetime(1672531200 + (i / ?) * 86400, 'unixepoch'),"
                                 " CASE WHEN (i / ? + i % ?) % 7 = 0 THEN 'Leak' ELSE 'No Leak' END, 30, 12, '' FROM n");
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
