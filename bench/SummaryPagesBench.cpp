// Opening the summary sheet on a large network: the status page (the active
// loggers split into registered and new, then the newest reading of each
// judged for the leak count) and the sensor index page (one row per active
// logger with its leak-state days and newest reading), with 10,000 loggers
// whose history holds 3,650,000 rows (a year of days each).

#include "BenchDatabase.h"
#include "BenchLoggers.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/SensorNoctalIndex.h"
#include "Core/Summary/SummaryState.h"
#include "Core/Summary/SummaryStatusCounts.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLoggers = 10000;
constexpr int kDaysPerLogger = 365;

const bench::PrefilledDatabase& Prefilled()
{
    return bench::Prefilled(0, [](bench::Database& db, std::int64_t) {
        bench::FillLoggers(db, "Centro", kLoggers, kDaysPerLogger);
        // Every third logger has a location number.
        db.Exec("UPDATE tNoctal SET LocationNumber = printf('L-%d', CAST(Serial AS INTEGER) - 10000000)"
                " WHERE (CAST(Serial AS INTEGER) - 10000000) % 3 = 0");
    });
}

void BM_StatusPage(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = Prefilled();
    ApplicationState app(prefilled.FilePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetDatabaseName(prefilled.path);
    SummaryState summary;
    int active = 0;
    int inLeak = 0;
    for (auto _ : state) {
        CSummaryStatusCounts counts(app, summary);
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
    const bench::PrefilledDatabase& prefilled = Prefilled();
    ApplicationState app(prefilled.FilePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetDatabaseName(prefilled.path);
    SummaryState summary;
    int rows = 0;
    for (auto _ : state) {
        CSensorNoctalIndex index(app, summary);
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
