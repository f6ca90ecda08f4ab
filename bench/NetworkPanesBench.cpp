// The panes on a network-sized database, through the program's own windows
// (offscreen): 10,000 loggers in four areas/regions of 2,500, a year of days
// each (3,650,000 history rows). What the operator waits for: selecting an
// area/region (its list page and graph page), one GNET report of 5 loggers
// arriving while four areas/regions are expanded and a logger is selected
// (the main thread's time from the report's arrival until the tree, the
// list and the graph are refilled), opening the summary sheet, and
// expanding an area/region.
//
// The filled database is kept in the build folder between runs
// (NetworkPanes.mdb) and made again when the template is newer.

#include "BenchDatabase.h"
#include "BenchLoggers.h"
#include "BenchMain.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/Document/MessageDispatcher.h"
#include "Core/Document/NewSmsIndicator.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/RepeaterReportsSupport.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/DataPane/DataPaneModel.h"
#include "Ui/GraphPane/GraphPane.h"
#include "Ui/LocationPane/LocationPane.h"
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kAreas = 4;
constexpr int kLoggersPerArea = 2500;
constexpr int kDaysPerLogger = 365;
constexpr int kFirstSerial = 10000000;
constexpr int kLoggersPerReport = 5;
const char* const kAreaNames[kAreas] = {"Norte", "Sur", "Este", "Oeste"};

QString CachedDatabase()
{
    return QStringLiteral(TAVRIN_BINARY_DIR "/NetworkPanes.mdb");
}

// The database, filled once straight through SQLite.
bool PrepareDatabase()
{
    const QString cached = CachedDatabase();
    const QFileInfo cache(cached);
    if (cache.exists() && cache.lastModified() > QFileInfo(QString::fromLatin1(bench::TemplatePath())).lastModified())
        return true;
    const QString filling = cached + QStringLiteral(".filling");
    const bool filled = bench::FillTemplateCopy(filling.toStdString(), [](bench::Database& db) {
        for (int area = 0; area < kAreas; ++area)
            bench::FillLoggers(db, kAreaNames[area], kLoggersPerArea, kDaysPerLogger,
                               kFirstSerial + area * kLoggersPerArea);
    });
    if (!filled)
        return false;
    QFile::remove(cached);
    return QFile::rename(filling, cached);
}

// The three panes of the main window on one document over a copy of the
// filled database, with the dispatcher that hands them received reports.
class Panes
{
public:
    Panes()
        : app(folder.filePath(QStringLiteral("Tavrin.conf")))
    {
        const QString path = folder.filePath(QStringLiteral("Tavrin.mdb"));
        if (!QFile::copy(CachedDatabase(), path))
            return;
        CRegistrySettings& settings = app.GetSettings();
        settings.SetDatabaseName(path);
        settings.SetInstallationDirectory(folder.path() + QLatin1Char('/'));
        settings.SetAppLogFileLoc(folder.filePath(QStringLiteral("TavrinAppLog.log")));
        settings.SetErrLogFileLoc(folder.filePath(QStringLiteral("ErrorLog.log")));
        settings.SetActivityLogFileLoc(folder.filePath(QStringLiteral("ActivityLog.log")));
        settings.SetIncomingSMSLogFileLoc(folder.filePath(QStringLiteral("IncomingSMSLog.log")));
        settings.SetSentSMSLogFileLoc(folder.filePath(QStringLiteral("OutgoingSMSLog.log")));
        document = std::make_unique<CTavrinDoc>(app.Services());
        app.SetDocumentDatabase(&document->GetDatabase());
        tree = std::make_unique<CLocationPane>(app, *document);
        list = std::make_unique<CDataPane>(app, *document);
        graph = std::make_unique<CGraphPane>(app, *document);
        tree->OnInitialUpdate();
        list->OnInitialUpdate();
        graph->resize(800, 400);
        graph->show();
        dispatcher = std::make_unique<MessageDispatcher>(&app.GetIncomingExchange(), indicator, app.Services());
        dispatcher->SetDocument(document.get());
        QApplication::processEvents();
        Root()->setExpanded(true);
    }
    ~Panes()
    {
        dispatcher.reset();
        graph.reset();
        list.reset();
        tree.reset();
        app.SetDocumentDatabase(nullptr);
        document.reset();
    }

    bool IsReady() const { return document && document->GetDatabase().IsOpen(); }
    QTreeWidgetItem* Root() const { return tree->topLevelItem(0); }
    QTreeWidgetItem* Area(const char* name) const
    {
        for (int i = 0; i < Root()->childCount(); ++i)
            if (Root()->child(i)->text(0) == QLatin1String(name))
                return Root()->child(i);
        return nullptr;
    }

    // A GNET report of the repeater for 5 loggers of each area in turn,
    // for a day after the stored year, parsed as the modem worker parses
    // it and queued on exchange 0.
    void QueueGnetReport(int number)
    {
        QString text = QStringLiteral("GNET%1,4F").arg(number % 10000, 4, 10, QLatin1Char('0'));
        const QDate day = QDate(2024, 1, 1).addDays(number / kAreas);
        // Five active loggers (every tenth is inactive) of one area in turn.
        const int firstLogger = (number % kAreas) * kLoggersPerArea + (number / kAreas) % 250 * 10 + 1;
        for (int k = 0; k < kLoggersPerReport; ++k) {
            const int serial = kFirstSerial + firstLogger + k;
            text += QStringLiteral(",D2%1%2%3%4%5%6A5%7%8%9%10%11")
                        .arg((serial >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                        .arg(serial & 0xFF, 2, 16, QLatin1Char('0'))
                        .arg(k == 0 ? 0x20 : 0x00, 2, 16, QLatin1Char('0'))
                        .arg(k == 0 ? 60 : 20, 2, 16, QLatin1Char('0'))
                        .arg(10, 2, 16, QLatin1Char('0'))
                        .arg(serial >> 16, 2, 16, QLatin1Char('0'))
                        .arg(day.year() - 2000, 2, 16, QLatin1Char('0'))
                        .arg(day.month(), 2, 16, QLatin1Char('0'))
                        .arg(day.day(), 2, 16, QLatin1Char('0'))
                        .arg(3, 2, 16, QLatin1Char('0'))
                        .arg(0, 2, 16, QLatin1Char('0'))
                        .toUpper();
        }
        text += QLatin1Char('#') + CheckValue(text);
        CIncomingSms sms;
        sms.SetRaw(QByteArrayLiteral("+CMGR: \"REC UNREAD\",\"+34600111222\",,\"24/01/01,03:05:00+04\""),
                   text.toLatin1());
        sms.Parse();
        std::unique_ptr<CSmsMessage> report;
        if (!CreateReport(sms.GetType(), report))
            return;
        report->ExtractData(&sms);
        app.GetIncomingExchange().PushReport(std::move(report));
    }
    void TakeRequests()
    {
        CThreadMessage request;
        while (app.GetIncomingExchange().GetThreadMessage(&request)) { }
    }

    QTemporaryDir folder;
    ApplicationState app;
    NewSmsIndicator indicator;
    std::unique_ptr<CTavrinDoc> document;
    std::unique_ptr<CLocationPane> tree;
    std::unique_ptr<CDataPane> list;
    std::unique_ptr<CGraphPane> graph;
    std::unique_ptr<MessageDispatcher> dispatcher;
};

bool Ready(benchmark::State& state, const Panes& panes)
{
    if (panes.IsReady())
        return true;
    state.SkipWithError("no database");
    return false;
}

void BM_SelectArea(benchmark::State& state)
{
    Panes panes;
    if (!Ready(state, panes))
        return;
    QTreeWidgetItem* area = panes.Area("Sur");
    for (auto _ : state) {
        state.PauseTiming();
        panes.tree->setCurrentItem(nullptr);
        state.ResumeTiming();
        panes.tree->setCurrentItem(area);
        QApplication::processEvents();
    }
    if (panes.list->GetDisplayMode() != DisplayKind::AreaRegion || panes.list->GetModel().rowCount() != 1)
        state.SkipWithError("the area's list page was not shown");
    else
        state.counters["reports"] = panes.list->GetModel().Row(0).texts.value(1).toDouble();
}

void BM_GnetReportWithAreasExpanded(benchmark::State& state)
{
    Panes panes;
    if (!Ready(state, panes))
        return;
    for (const char* name : kAreaNames)
        panes.Area(name)->setExpanded(true);
    // A logger of the first report is the one shown.
    QTreeWidgetItem* shown = panes.Area(kAreaNames[0])->child(1);
    panes.tree->setCurrentItem(shown);
    const int rowsBefore = panes.list->GetModel().rowCount();
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panes.QueueGnetReport(number++);
        state.ResumeTiming();
        panes.dispatcher->OnMessageReceived(0);
        QApplication::processEvents();
        state.PauseTiming();
        panes.TakeRequests();
        state.ResumeTiming();
    }
    if (panes.tree->currentItem() != shown || panes.list->GetDisplayMode() != DisplayKind::Logger
        || panes.list->GetModel().rowCount() <= rowsBefore)
        state.SkipWithError("the shown logger did not stay shown with its new rows");
    state.counters["loggers_shown"] = kAreas * kLoggersPerArea;
}

void BM_OpenSummarySheet(benchmark::State& state)
{
    Panes panes;
    if (!Ready(state, panes))
        return;
    for (auto _ : state) {
        CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
        sheet.show();
        QApplication::processEvents();
        state.PauseTiming();
        sheet.close();
        state.ResumeTiming();
    }
}

void BM_ExpandArea(benchmark::State& state)
{
    Panes panes;
    if (!Ready(state, panes))
        return;
    QTreeWidgetItem* area = panes.Area("Este");
    for (auto _ : state) {
        state.PauseTiming();
        area->setExpanded(false);
        QApplication::processEvents();
        state.ResumeTiming();
        area->setExpanded(true);
        QApplication::processEvents();
    }
    if (area->childCount() != kLoggersPerArea)
        state.SkipWithError("not every logger was listed");
    state.counters["loggers"] = area->childCount();
}

BENCHMARK(BM_SelectArea)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_GnetReportWithAreasExpanded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_OpenSummarySheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ExpandArea)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The panes are windows; the database is filled (or found filled) before the
// first benchmark.
const bench::Program program(bench::Program::Windows, [] {
    if (PrepareDatabase())
        return true;
    std::fprintf(stderr, "the database could not be filled\n");
    return false;
});

} // namespace
