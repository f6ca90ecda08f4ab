// The newest leak entry of every location (the saved query the tree's
// filters and the summary pages lean on) with 1,000 units and 1,000,000 or
// 5,000,000 history rows: the whole saved query read, and the in-leak filter
// of one DMA as the location tree asks for it.

#include "BenchDatabase.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/Recordset.h"
#include "Core/Database/SqlConnection.h"
#include "Core/Database/TavrinDatabase.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kUnits = 1000;
constexpr int kInLeakFilter = 2;

// The units and their history, one database per history size.
void FillUnits(bench::Database& db, std::int64_t historyRows)
{
    bench::Statement units(
        db.Handle(),
        "INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber)"
        " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
        " SELECT printf('LOC-%04d', i), 'DMA-' || (i % 20), 'S' || i, printf('+34600%06d', i) FROM n");
    units.Bind(1, kUnits).Run();
    // Every unit's days back from 2010, a leak one day in seven.
    bench::Statement history(
        db.Handle(),
        "INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread)"
        " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
        " SELECT printf('LOC-%04d', i % 1000), CASE WHEN (i / 1000) % 7 = 0 THEN 'Leak' ELSE 'No Leak' END,"
        " datetime(1262304000 - (i / 1000 + 1) * 86400, 'unixepoch'), 30, 4 FROM n");
    history.Bind(1, historyRows).Run();
}

const bench::PrefilledDatabase& Prefilled(std::int64_t historyRows)
{
    return bench::Prefilled(historyRows, FillUnits);
}

void BM_NewestHistoryEntries(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = Prefilled(state.range(0));
    SqlConnection connection;
    if (prefilled.path.isEmpty() || connection.Open(prefilled.path) != SqlConnection::OpenResult::Opened) {
        state.SkipWithError("no database");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query(connection.Database());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT MaxOfDateTime, LocationRef, DMA FROM qGetLastHistoryEntry"));
        rows = 0;
        while (query.next())
            ++rows;
    }
    if (rows != kUnits)
        state.SkipWithError("not every location was read");
}

void BM_InLeakFilter(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = Prefilled(state.range(0));
    ApplicationState app(prefilled.FilePath(QStringLiteral("Tavrin.conf")));
    CTavrinDatabase database(app.Services());
    if (prefilled.path.isEmpty() || !database.OpenDatabase(prefilled.path)) {
        state.SkipWithError("no database");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<Recordset> locations;
        if (!database.GetFilteredLocations(QStringLiteral("DMA-3"), kInLeakFilter, locations)) {
            state.SkipWithError("the filter failed");
            break;
        }
        rows = locations->RowCount();
    }
    // The newest day of every unit is day 0 back from 2010, a leak day.
    if (rows != kUnits / 20)
        state.SkipWithError("the filter missed locations in leak");
}

BENCHMARK(BM_NewestHistoryEntries)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InLeakFilter)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
