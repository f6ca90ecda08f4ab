// The graph pane's logger graph for a logger with ten years of daily
// readings (3,650 rows): its history read through the document, the leak
// judgement of every day and the draw list of bars, axes, labels and the
// information block, as every repaint of the pane builds it.

#include "BenchSqlite.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/GraphPane/GraphPage.h"
#include "Core/Shell/RegistrySettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kReadings = 3650;

void BM_LoggerGraph(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Bench.mdb"));
    if (!bench::CopyTemplate(file.toStdString())) {
        state.SkipWithError("no template");
        return;
    }
    {
        bench::Database db(file.toStdString());
        db.Exec("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, SensitivityFilter, LocationNumber, Address1)"
                " VALUES ('10000001', 'Norte', '10000001 (a)', 10, 'LOC-1', 'Calle Mayor 4')");
        bench::Statement readings(
            db.Handle(),
            "INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread)"
            " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
            " SELECT '10000001', 'Norte', '10000001 (a)', datetime('2015-01-01', '+' || i || ' days'),"
            " CASE WHEN i % 7 = 0 THEN 'Leak' ELSE 'No Leak' END, 20 + i % 60, 5 + i % 30 FROM n");
        readings.Bind(1, kReadings).Run();
    }

    ApplicationState app(folder.filePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetDatabaseName(file);
    CTavrinDoc document(app.Services());
    CGraphPage page(app, document);
    CUpdateHint hint(DisplayKind::Logger);
    hint.SetFirstText(QStringLiteral("10000001 (a)"));
    hint.SetSecondText(QStringLiteral("Norte"));
    page.OnUpdate(HINT_SHOW, &hint);

    size_t primitives = 0;
    for (auto _ : state) {
        const CGraphPage::Drawing drawing = page.OnDraw(QSize(1200, 320));
        primitives = drawing.list.size();
        benchmark::DoNotOptimize(primitives);
    }
    // At least one picture per reading, and more for every longer bar.
    if (primitives < static_cast<size_t>(kReadings))
        state.SkipWithError("the graph misses readings");
    state.counters["primitives"] = static_cast<double>(primitives);
}

BENCHMARK(BM_LoggerGraph)->Unit(benchmark::kMillisecond)->UseRealTime();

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
