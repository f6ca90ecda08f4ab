// The data pane's logger lists: one logger's history of 3,650 reports (ten
// years of days) with its rows, pictures and records, and the counts of a
// database of 10,000 loggers (a month of days each).

#include "BenchLoggers.h"

#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/LoggerListRows.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLoggers = 10000;
constexpr int kDaysPerLogger = 30;
constexpr int kLongHistory = 3650;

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
        // The logger with the long history stands in an area of its own.
        bench::FillLoggers(db, "Sur", 1, kLongHistory, 20000000);
        db.Exec("COMMIT");
        path = file;
    }

    QTemporaryDir folder;
    QString path;
};

PrefilledDatabase& Prefilled()
{
    static PrefilledDatabase database;
    return database;
}

struct Document
{
    explicit Document(const PrefilledDatabase& prefilled)
        : app(prefilled.folder.filePath(QStringLiteral("Tavrin.conf")))
    {
        app.GetSettings().SetDatabaseName(prefilled.path);
        document = std::make_unique<CTavrinDoc>(app.Services());
    }

    ApplicationState app;
    std::unique_ptr<CTavrinDoc> document;
};

void Fill(benchmark::State& state, int mode, const CUpdateHint& hint, size_t expectedRows,
          const QString& expectedFirstCell)
{
    PrefilledDatabase& prefilled = Prefilled();
    Document open(prefilled);
    if (prefilled.path.isEmpty() || !open.document->GetDatabase().IsOpen()) {
        state.SkipWithError("no database");
        return;
    }
    std::vector<DataPaneRow> rows;
    for (auto _ : state) {
        rows.clear();
        DisplayModes::Find(mode)->build(*open.document, hint, rows);
    }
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
    state.counters["loggers"] = kLoggers + 1;
}

void BM_SortLoggerHistoryByDate(benchmark::State& state)
{
    PrefilledDatabase& prefilled = Prefilled();
    Document open(prefilled);
    CUpdateHint hint(DisplayKind::Logger);
    hint.SetFirstText(QStringLiteral("20000000 (a)"));
    hint.SetSecondText(QStringLiteral("Sur"));
    std::vector<DataPaneRow> rows;
    LoggerListRows::ShowNoctalHistory(*open.document, hint, rows);
    if (rows.size() != kLongHistory) {
        state.SkipWithError("not every report was listed");
        return;
    }
    bool ascending = true;
    for (auto _ : state) {
        SortRows(rows, &LoggerListRows::CompareNoctalHistoryRows, 2, ascending);
        ascending = !ascending;
    }
}

BENCHMARK(BM_FillLoggerHistory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillDatabaseSummary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortLoggerHistoryByDate)->Unit(benchmark::kMillisecond)->UseRealTime();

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
