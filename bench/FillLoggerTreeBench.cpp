// Expanding an area/region of the location tree: one fill of an area of
// 10,000 loggers whose history holds 3,650,000 rows (a year of days each).
// The newest row of each logger decides its picture; it is found by the
// history's serial-alphabet and date index, one seek per logger.

#include "BenchDatabase.h"
#include "BenchLoggers.h"

#include "Core/LocationPane/LocationTreeRows.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLoggers = 10000;
constexpr int kDaysPerLogger = 365;

void FillArea(bench::Database& db, std::int64_t)
{
    bench::FillLoggers(db, "Centro", kLoggers, kDaysPerLogger);
}

void BM_FillArea(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = bench::Prefilled(0, FillArea);
    bench::OpenDocument open(prefilled);
    if (prefilled.path.isEmpty() || !open.IsOpen()) {
        state.SkipWithError("no database");
        return;
    }
    qsizetype listed = 0;
    for (auto _ : state) {
        QList<LoggerRow> rows;
        if (!LocationTreeRows(*open.document).ReadLoggers(QStringLiteral("Centro"), rows)) {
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
