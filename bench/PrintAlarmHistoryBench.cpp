// The list pane's printed alarm history of 5,000, 10,000 and 20,000 alarms
// (125 to 500 pages) printed to a PDF file through the program's print loop,
// as the print command prints it: the report's rows read, every page laid
// out, measured and drawn. The time should grow with the rows, not with
// rows times pages.

#include "BenchDatabase.h"
#include "BenchMain.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataPane/DisplayModes.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/Printing/PrintDriver.h"

#include <QFileInfo>
#include <QPrinter>

#include <benchmark/benchmark.h>

namespace {

void BM_PrintAlarmHistory(benchmark::State& state)
{
    const int alarms = static_cast<int>(state.range(0));
    const bench::PrefilledDatabase prefilled([alarms](bench::Database& db) {
        bench::Statement fill(
            db.Handle(),
            "INSERT INTO tAlarmHistory (EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime,"
            " IsOrNotScheduled, KSRAlarmType, NoctalAlarmType)"
            " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
            " SELECT i + 1, printf('%08d (a)', 10000000 + i % 1000), 'ECU' || (i % 50), printf('KSR%04d', i % 50),"
            " printf('+34600%06d', i % 50), datetime('2020-01-01', '+' || (i / 10) || ' hours'),"
            " CASE WHEN i % 3 = 0 THEN 'No Programado' ELSE 'Programado' END, 'Bateria Baja', 'Fuga' FROM n");
        fill.Bind(1, static_cast<std::int64_t>(alarms)).Run();
    });
    if (prefilled.path.isEmpty()) {
        state.SkipWithError("no template");
        return;
    }

    bench::OpenDocument open(prefilled);
    CDataPane pane(open.app, *open.document);
    pane.OnInitialUpdate();
    pane.SetDisplayMode(DisplayKind::AlarmsFolder);

    const QString pdf = prefilled.FilePath(QStringLiteral("alarms.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PrintDriver::ApplyPageLayout(printer);
        if (!PrintDriver::PrintTo(pane, printer)) {
            state.SkipWithError("not printed");
            return;
        }
    }
    if (QFileInfo(pdf).size() < alarms * 10) {
        state.SkipWithError("the PDF file is too small for its rows");
        return;
    }
    state.SetComplexityN(alarms);
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(alarms), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_PrintAlarmHistory)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

// Printing needs a GUI application: fonts and the PDF printer.
const bench::Program program(bench::Program::Windows);
