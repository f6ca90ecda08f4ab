// The data pane's received-messages folder with 100,000 rows: the fill that
// reads the table through the document and builds every row's texts and
// record, and a sort of those rows by date.

#include "BenchDatabase.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/MessageFolderRows.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMessages = 100000;

const bench::PrefilledDatabase& Prefilled()
{
    // Each message is 617 seconds after the previous one, so the dates rise with the insertion
    // order. The SIM cycles through 300 numbers, and the text carries i, so no two texts are the
    // same.
    return bench::Prefilled(0, [](bench::Database& db, std::int64_t) {
        bench::Statement messages(db.Handle(),
                                  "INSERT INTO tIncomingMessage (DateTime, SIM, Message)"
                                  " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
                                  " SELECT datetime(1700000000 + i * 617, 'unixepoch'), printf('+34600%06d', i % 300),"
                                  " printf('GNET 1 %d 0A1B2C3D4E5F 12 34 56 78', i) FROM n");
        messages.Bind(1, kMessages).Run();
    });
}

void BM_FillReceivedMessages(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = Prefilled();
    bench::OpenDocument open(prefilled);
    if (prefilled.path.isEmpty() || !open.IsOpen()) {
        state.SkipWithError("no database");
        return;
    }
    size_t rows = 0;
    for (auto _ : state) {
        // The list is made fresh each iteration, so its allocation is part of the timed fill. rows
        // keeps the size of the last fill.
        std::vector<DataPaneRow> list;
        MessageFolderRows::ShowIncomingMessages(*open.document, CUpdateHint(DisplayKind::ReceivedFolder), list);
        rows = list.size();
    }
    if (rows != kMessages)
        state.SkipWithError("not every message was listed");
}

void BM_SortReceivedMessagesByDate(benchmark::State& state)
{
    bench::OpenDocument open(Prefilled());
    // The list is filled once before timing, so only SortRows is measured.
    std::vector<DataPaneRow> list;
    MessageFolderRows::ShowIncomingMessages(*open.document, CUpdateHint(DisplayKind::ReceivedFolder), list);
    if (list.size() != kMessages) {
        state.SkipWithError("not every message was listed");
        return;
    }
    bool ascending = true;
    for (auto _ : state) {
        // Sorting is on column 1. The direction flips every iteration, so each sort reverses the
        // order left by the one before.
        SortRows(list, &MessageFolderRows::CompareMessageRows, 1, ascending);
        ascending = !ascending;
    }
}

BENCHMARK(BM_FillReceivedMessages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortReceivedMessagesByDate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
