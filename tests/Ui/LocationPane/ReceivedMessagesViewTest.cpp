// Received messages of every kind, handled while the operator looks at a
// logger: the tree keeps what is expanded and selected, and the list and
// graph panes go on showing the logger with whatever rows came in.

#include "Ui/LocationPane/LocationPaneFixture.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/Document/MessageDispatcher.h"
#include "Core/Document/NewSmsIndicator.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"
#include "Support/FixedClock.h"
#include "Support/UnitReportBytes.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/DataPane/DataPaneModel.h"
#include "Ui/GraphPane/GraphPane.h"

#include <QApplication>

namespace {

// The GNET report names two loggers: 00012345 and 00065538, a stranger.
const QString kGnet = QStringLiteral("GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000#5A");
// The label the tree gives logger 00012345.
const QString kShown = QStringLiteral("00012345 (a)");
// The sender of the install text and of the unit report.
const QString kUnit = QStringLiteral("+34600000002");
const QString kInstaller = QStringLiteral("+34600000001");

class ReceivedMessagesViewTest : public LocationPaneTest
{
protected:
    void SetUp() override
    {
        LocationPaneTest::SetUp();
        // The dispatcher needs the document before any message is dispatched.
        dispatcher.SetDocument(document.get());
        list = std::make_unique<CDataPane>(app, *document);
        list->OnInitialUpdate();
        graph = std::make_unique<CGraphPane>(app, *document);
        graph->resize(600, 400);
        // Sizing and showing the graph lets it draw, which the precondition on its drawn list
        // below depends on.
        graph->show();

        Exec(current.Path(),
             QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Tavrin'), ('Centro'), ('Sur')"));
        AddLogger(current.Path(), QStringLiteral("00012345"), QStringLiteral("Centro"));
        AddLogger(current.Path(), QStringLiteral("10000002"), QStringLiteral("Centro"));
        AddLogger(current.Path(), QStringLiteral("20000001"), QStringLiteral("Sur"));
        AddReading(current.Path(), QStringLiteral("00012345"), QStringLiteral("Centro"), QStringLiteral("No Leak"), 10,
                   5);
        Root(0)->setExpanded(true);
        for (const char* area : {"Centro", "Sur"})
            Child(Root(0), QString::fromLatin1(area))->setExpanded(true);
        // Selecting the logger is what puts the list in Logger mode with the single reading added
        // above.
        pane->setCurrentItem(Child(Child(Root(0), QStringLiteral("Centro")), kShown));
        ASSERT_EQ(list->GetDisplayMode(), DisplayKind::Logger);
        ASSERT_EQ(list->GetModel().rowCount(), 1);
        ASSERT_FALSE(graph->GetDrawnList().empty());
    }

    void TearDown() override
    {
        // The panes are released in the reverse order of SetUp, before the base fixture's
        // teardown.
        graph.reset();
        list.reset();
        LocationPaneTest::TearDown();
    }

    // Parsed as the modem worker parses it, queued and dispatched.
    void Receive(CIncomingSms& sms)
    {
        sms.Parse();
        std::unique_ptr<CSmsMessage> report;
        ASSERT_TRUE(CreateReport(sms.GetType(), report));
        report->ExtractData(&sms);
        // The report is queued on the incoming exchange as the worker would queue it, and the
        // dispatcher then handles it as if the worker had signalled.
        ASSERT_TRUE(app.GetIncomingExchange().PushReport(std::move(report)));
        dispatcher.OnMessageReceived(0);
        CThreadMessage request;
        // Drains the thread messages queued during dispatch, so none of them carry over into the
        // next Receive.
        while (app.GetIncomingExchange().GetThreadMessage(&request)) { }
        // Runs the queued events, so that view updates have reached the tree, list and graph
        // before anything is checked.
        QApplication::processEvents();
    }
    void ReceiveText(const QString& sender, const QString& body)
    {
        CIncomingSms sms;
        // The header has the text-mode form with the sender and a time on the same day as the
        // fixed clock, a few seconds earlier.
        sms.SetRaw(QStringLiteral("+CMGR: \"REC UNREAD\",\"%1\",,\"26/02/03,14:05:00+04\"").arg(sender).toLatin1(),
                   body.toLatin1());
        Receive(sms);
    }
    // A unit data report of two leak entries, in PDU mode.
    void ReceiveUnitReport()
    {
        const QByteArray pdu =
            UnitReportBytes::UnitPdu(kUnit.toLatin1(), UnitReportBytes::DataReport(3, 1770000000u), "62203041500040");
        CIncomingSms sms;
        // With the PDU flag set, Parse reads the body as a PDU, and the header is left empty.
        sms.SetPduFlag(true);
        sms.SetRaw(QByteArray(), pdu);
        Receive(sms);
    }

    // The tree, the list and the graph as the operator left them.
    void ExpectViewKept(int rows)
    {
        EXPECT_TRUE(Root(0)->isExpanded());
        QTreeWidgetItem* centro = Child(Root(0), QStringLiteral("Centro"));
        ASSERT_NE(centro, nullptr);
        EXPECT_TRUE(centro->isExpanded());
        EXPECT_TRUE(Child(Root(0), QStringLiteral("Sur"))->isExpanded());
        // Sur, which no message names, still lists only its own logger.
        EXPECT_EQ(Children(Child(Root(0), QStringLiteral("Sur"))), QStringList{"20000001 (a)"});
        ASSERT_NE(pane->currentItem(), nullptr);
        // The selection is still the same logger item under Centro, not merely one with the same
        // label.
        EXPECT_EQ(pane->currentItem(), Child(centro, kShown));
        EXPECT_EQ(list->GetDisplayMode(), DisplayKind::Logger);
        EXPECT_EQ(list->GetModel().rowCount(), rows);
        EXPECT_EQ(graph->GetPage().GetKind(), DisplayKind::Logger);
        EXPECT_FALSE(graph->GetDrawnList().empty());
    }

    // indicator and clock are declared before dispatcher, so they already exist when the
    // dispatcher is constructed with them.
    NewSmsIndicator indicator;
    FixedClock clock{QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9))};
    MessageDispatcher dispatcher{&app.GetIncomingExchange(), indicator, app.Services(), clock};
    std::unique_ptr<CDataPane> list;
    std::unique_ptr<CGraphPane> graph;
};

TEST_F(ReceivedMessagesViewTest, AnInstallAndAUnitReportLeaveTheLoggerShown)
{
    ReceiveText(kUnit, QStringLiteral("LOGGER:12345678 UNIT:K0001 INS:%1 DMA:Norte loc:LOC-001").arg(kInstaller));
    // An install text adds no reading for the shown logger, so the list keeps its one row.
    ExpectViewKept(1);
    ReceiveUnitReport();
    ExpectViewKept(1);
}

TEST_F(ReceivedMessagesViewTest, AnUnrecognisedMessageLeavesTheLoggerShown)
{
    ReceiveText(QStringLiteral("+34600000009"), QStringLiteral("hola"));
    ExpectViewKept(1);
}

TEST_F(ReceivedMessagesViewTest, AGnetReportRefillsTheShownLoggerAndAddsItsStranger)
{
    // Tavrin is expanded so that its children are listed and can be checked.
    Child(Root(0), QStringLiteral("Tavrin"))->setExpanded(true);
    const std::size_t bars = graph->GetDrawnList().size();

    ReceiveText(QStringLiteral("+34600111222"), kGnet);
    // The report adds a reading for the shown logger, so the list now has 2 rows and the graph
    // draws more.
    ExpectViewKept(2);
    EXPECT_GT(graph->GetDrawnList().size(), bars);
    // The stranger is listed in the default area/region, the other loggers untouched.
    EXPECT_EQ(Children(Child(Root(0), QStringLiteral("Tavrin"))), QStringList{"00065538 (a)"});
    EXPECT_EQ(Children(Child(Root(0), QStringLiteral("Centro"))), (QStringList{kShown, "10000002 (a)"}));

    // The same report again adds nothing and still keeps the view.
    ReceiveText(QStringLiteral("+34600111222"), kGnet);
    // The same report a second time stores no further row: the list still has 2.
    ExpectViewKept(2);
}

TEST_F(ReceivedMessagesViewTest, ExpandingOrCollapsingAnotherItemLeavesTheGraph)
{
    // Kept by value so it can be compared after the tree changes.
    const DrawList before = graph->GetDrawnList();
    QTreeWidgetItem* sur = Child(Root(0), QStringLiteral("Sur"));
    sur->setExpanded(false);
    sur->setExpanded(true);
    // Lets any queued updates reach the graph before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(graph->GetPage().GetKind(), DisplayKind::Logger);
    EXPECT_EQ(graph->GetDrawnList(), before);
    EXPECT_EQ(list->GetModel().rowCount(), 1);
}

} // namespace
