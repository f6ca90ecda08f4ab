// The data pane's logger lists: one logger's history of 3,650 reports (ten
// years of days) with its rows, pictures and records, and the counts of a
// database of 10,000 loggers (a month of days each).

#include "BenchDatabase.h"
#include "BenchLoggers.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/LoggerListRows.h"

#include <benchmark/benchmark.h>

namespace {

// These three sizes fix what the checks below expect: 10,000 Centro loggers with 30 days each fill
// the summary, while one Sur logger carries the 3,650-report history that BM_FillLoggerHistory and
// BM_SortLoggerHistoryByDate read.
constexpr int kLoggers = 10000;
constexpr int kDaysPerLogger = 30;
constexpr int kLongHistory = 3650;

const bench::PrefilledDatabase& Prefilled()
{
    // Every benchmark in this file reaches the database through this call, with the same filling
    // lambda and a size argument of 0 that the lambda ignores.
    return bench::Prefilled(0, [](bench::Database& db, std::int64_t) {
        // The long-history logger starts at serial 20000000, which is why the hints below name
        // "20000000 (a)" in area "Sur".
        bench::FillLoggers(db, "Centro", kLoggers, kDaysPerLogger);
        // The logger with the long history stands in an area of its own.
        bench::FillLoggers(db, "Sur", 1, kLongHistory, 20000000);
    });
}

// Each iteration clears rows and then runs the mode's own build, so after the loop rows holds only
// the last build. That last result is checked against the expected row count and first cell.
void Fill(benchmark::State& state, int mode, const CUpdateHint& hint, size_t expectedRows,
          const QString& expectedFirstCell)
{
    const bench::PrefilledDatabase& prefilled = Prefilled();
    bench::OpenDocument open(prefilled);
    if (prefilled.path.isEmpty() || !open.IsOpen()) {
        state.SkipWithError("no database");
        return;
    }
    std::vector<DataPaneRow> rows;
    for (auto _ : state) {
        rows.clear();
        DisplayModes::Find(mode)->build(*open.document, hint, rows);
    }
    // If the size differs, the || stops before front() is reached, so front() only runs when rows
    // holds expectedRows (at least one) entries.
    if (rows.size() != expectedRows || rows.front().texts.value(0) != expectedFirstCell)
        state.SkipWithError("the rows are not the expected ones");
}

void BM_FillLoggerHistory(benchmark::State& state)
{
    CUpdateHint hint(DisplayKind::Logger);
    hint.SetFirstText(QStringLiteral("20000000 (a)"));
    hint.SetSecondText(QStringLiteral("Sur"));
    Fill(state, DisplayKind::Logger, hint, kLongHistory, QStringLiteral("1"));
    state.counters["rows"] = kLongHistory;
}

void BM_FillDatabaseSummary(benchmark::State& state)
{
    Fill(state, DisplayKind::DatabaseRoot, CUpdateHint(DisplayKind::DatabaseRoot), 1, QStringLiteral("2"));
    // The counter adds the single Sur logger to the 10,000 Centro loggers, giving 10,001.
    state.counters["loggers"] = kLoggers + 1;
}

void BM_SortLoggerHistoryByDate(benchmark::State& state)
{
    bench::OpenDocument open(Prefilled());
    CUpdateHint hint(DisplayKind::Logger);
    hint.SetFirstText(QStringLiteral("20000000 (a)"));
    hint.SetSecondText(QStringLiteral("Sur"));
    std::vector<DataPaneRow> rows;
    // The rows are built once, outside the timed loop, so only sorting is measured.
    LoggerListRows::ShowNoctalHistory(*open.document, hint, rows);
    if (rows.size() != kLongHistory) {
        state.SkipWithError("not every report was listed");
        return;
    }
    bool ascending = true;
    for (auto _ : state) {
        // Sorting is on column 2. The direction flips every iteration, so each pass reverses the
        // order the previous pass left.
        SortRows(rows, &LoggerListRows::CompareNoctalHistoryRows, 2, ascending);
        ascending = !ascending;
    }
}

BENCHMARK(BM_FillLoggerHistory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillDatabaseSummary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortLoggerHistoryByDate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
