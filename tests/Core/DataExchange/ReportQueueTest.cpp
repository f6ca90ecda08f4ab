/*
 * Exercises the report queue and the modem exchange built on it. A report is created by
 * CreateReport from an incoming SMS's type code, filled by ExtractData, then pushed and taken back
 * as an owning unique_ptr. Reports come out in push order with their concrete class and type code
 * intact, even when pushed from a worker thread. Null pushes are refused, and an empty queue
 * answers with -1 or null instead of failing.
 */
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ReportQueue.h"
#include "Core/Reports/GnetReport.h"
#include "Core/Reports/HistogramReport.h"
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/KalvoReport.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/UnrecognisedReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"
#include "Support/RepeaterReportsSupport.h"

#include <thread>

namespace {

class ReportQueueTest : public ParsingTest
{
protected:
    // Builds a report the way a receiver would: the message's own type code picks the class, then
    // ExtractData fills it. Failures are only recorded with EXPECT, and the report is still
    // returned.
    static std::unique_ptr<CSmsMessage> Parsed(const CIncomingSms& sms)
    {
        std::unique_ptr<CSmsMessage> report;
        EXPECT_TRUE(CreateReport(sms.GetType(), report));
        EXPECT_TRUE(report->ExtractData(&sms));
        return report;
    }

    // Pops the oldest report from the exchange and records an empty exchange as a test failure.
    static std::unique_ptr<CSmsMessage> Take(CModemExchange& exchange)
    {
        std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
        EXPECT_NE(report, nullptr);
        return report;
    }
};

// A unit data report: serial "12345678", ack 5, then entry 0 set and 13 empty.
QString UnitReportHex()
{
    QString hex = QStringLiteral("01") + QStringLiteral("3132333435363738") + QStringLiteral("05")
        + QStringLiteral("11") + QStringLiteral("2C0E") + QStringLiteral("AC0D") + QStringLiteral("00000001")
        + QStringLiteral("91C80AC0B11147");
    // Each padding entry is 14 hex digits, or seven bytes, the same width as the filled entry.
    for (int i = 1; i < 14; ++i)
        hex += QStringLiteral("00000000000000");
    return hex;
}

TEST_F(ReportQueueTest, ReportsCrossThreadsWholeAndInOrder)
{
    const QString gnetText = QStringLiteral("GNET0042,4F,D2303927400A000F070A190E1E");
    const CIncomingSms unitSms = ReceivedSms::FromPdu(ReceivedSms::Pdu(UnitReportHex()));
    const CIncomingSms gnetSms = ReceivedSms::Text(gnetText + QLatin1Char('#') + CheckValue(gnetText));
    const CIncomingSms installSms =
        ReceivedSms::Text(QStringLiteral("LOGGER:12345678 UNIT:87654321 INS:+34600999888 DMA:Centro loc:L-12"));
    // These checks pin down how each raw message is classified, so a later failure points at
    // queueing rather than at type detection.
    ASSERT_EQ(unitSms.GetType(), 4);
    ASSERT_EQ(gnetSms.GetType(), 13);
    ASSERT_EQ(installSms.GetType(), 1);

    CModemExchange exchange(0);
    // The worker pushes the three reports in a fixed order. Each parsed report is moved straight
    // into PushReport, so the exchange owns it once it is pushed.
    std::thread worker([&] {
        // The worker keeps nothing of what it queued.
        for (const CIncomingSms* sms : {&unitSms, &gnetSms, &installSms})
            EXPECT_TRUE(exchange.PushReport(Parsed(*sms)));
    });
    // Joining before any read ensures that the count and the takes see every push. The main thread
    // never runs alongside the worker.
    worker.join();
    ASSERT_EQ(exchange.GetReportCount(), 3);

    // The take order must match the push order: unit, GNET, installer.
    const std::unique_ptr<CSmsMessage> unit = Take(exchange);
    const std::unique_ptr<CSmsMessage> gnet = Take(exchange);
    const std::unique_ptr<CSmsMessage> install = Take(exchange);
    EXPECT_EQ(exchange.GetReportCount(), 0);

    const auto* unitReport = dynamic_cast<const CKalvoReport*>(unit.get());
    ASSERT_NE(unitReport, nullptr);
    EXPECT_EQ(unitReport->GetType(), 4);
    EXPECT_EQ(unitReport->GetLoggerSerial(), QStringLiteral("12345678"));
    EXPECT_EQ(unitReport->GetAckRequest(), 5);
    EXPECT_EQ(unitReport->GetSender(), QStringLiteral("+34600111222"));
    EXPECT_EQ(unitReport->GetTimeStamp(), unitSms.GetTimeStamp());
    EXPECT_EQ(unitReport->GetRawText(), unitSms.GetBody());
    CKalvoReportEntry entry;
    ASSERT_TRUE(unitReport->GetEntry(0, entry));
    EXPECT_EQ(entry, (CKalvoReportEntry{0x91, 200, 10, 0x4711B1C0}));

    const auto* gnetReport = dynamic_cast<const CGnetReport*>(gnet.get());
    ASSERT_NE(gnetReport, nullptr);
    // The queued GNET report is compared against a second parse of the same SMS. This checks that
    // queueing leaves the entries unchanged, not what the parser makes of them.
    const std::unique_ptr<CSmsMessage> original = Parsed(gnetSms);
    const auto* expected = dynamic_cast<const CGnetReport*>(original.get());
    ASSERT_EQ(gnetReport->GetEntryCount(), expected->GetEntryCount());
    CNoctalReportEntry copied;
    CNoctalReportEntry parsed;
    ASSERT_TRUE(gnetReport->GetEntry(0, copied));
    ASSERT_TRUE(expected->GetEntry(0, parsed));
    EXPECT_EQ(copied.Serial, parsed.Serial);
    EXPECT_EQ(copied.Serial, QStringLiteral("00012345"));

    const auto* installReport = dynamic_cast<const CInstallerCommandReport*>(install.get());
    ASSERT_NE(installReport, nullptr);
    // Each getter reads one tag of the installer text: INS gives the installer number, DMA the
    // sector, loc the location and UNIT the serial.
    EXPECT_EQ(installReport->GetInstallerNumber(), QStringLiteral("+34600999888"));
    EXPECT_EQ(installReport->GetSector(), QStringLiteral("Centro"));
    EXPECT_EQ(installReport->GetLocation(), QStringLiteral("L-12"));
    EXPECT_EQ(installReport->GetSerial(), QStringLiteral("87654321"));
}

TEST_F(ReportQueueTest, CodesOutsideTheKnownTypesTravelAsUnrecognised)
{
    for (int code : {7, 18, 250}) {
        CReportQueue queue;
        std::unique_ptr<CSmsMessage> report;
        ASSERT_TRUE(CreateReport(code, report));
        const CIncomingSms sms = ReceivedSms::Text(QStringLiteral("hola"));
        ASSERT_TRUE(report->ExtractData(&sms));
        // SetType stamps the code after extraction, so the check does not depend on what
        // ExtractData does to the type. PeekType must then report that code without removing the
        // report.
        report->SetType(code);
        ASSERT_TRUE(queue.Push(std::move(report)));
        EXPECT_EQ(queue.PeekType(), code);
        const std::unique_ptr<CSmsMessage> taken = queue.Take();
        const auto* popped = dynamic_cast<const CUnrecognisedReport*>(taken.get());
        ASSERT_NE(popped, nullptr);
        EXPECT_EQ(popped->GetType(), code);
        EXPECT_EQ(popped->GetMessageText(), QStringLiteral("hola"));
        EXPECT_EQ(popped->GetSender(), QStringLiteral("+34600111222"));
    }
}

TEST_F(ReportQueueTest, BothHistogramCodesKeepTheirOwnCode)
{
    CReportQueue queue;
    // These reports are pushed without any data, so only their class and code travel through the
    // queue.
    for (int code : {5, 6}) {
        std::unique_ptr<CSmsMessage> report;
        ASSERT_TRUE(CreateReport(code, report));
        ASSERT_TRUE(queue.Push(std::move(report)));
    }
    // Taking 5 and then 6 confirms first-in-first-out order and that neither histogram code is
    // rewritten to the other.
    for (int code : {5, 6}) {
        EXPECT_EQ(queue.PeekType(), code);
        const std::unique_ptr<CSmsMessage> popped = queue.Take();
        ASSERT_NE(dynamic_cast<const CHistogramReport*>(popped.get()), nullptr);
        EXPECT_EQ(popped->GetType(), code);
    }
}

TEST_F(ReportQueueTest, EmptyQueuesNullReportsAndLeftoversAreSafe)
{
    CReportQueue queue;
    // An empty queue answers -1 from PeekType and null from Take. It refuses a null push by
    // returning false rather than storing it.
    EXPECT_EQ(queue.PeekType(), -1);
    EXPECT_EQ(queue.Take(), nullptr);
    EXPECT_FALSE(queue.Push(nullptr));

    CModemExchange exchange;
    EXPECT_FALSE(exchange.PushReport(nullptr));
    EXPECT_EQ(exchange.TakeReport(), nullptr);

    // Reports left in a queue or an exchange are freed with it.
    ASSERT_TRUE(queue.Push(std::make_unique<CUnrecognisedReport>()));
    ASSERT_TRUE(exchange.PushReport(std::make_unique<CUnrecognisedReport>()));
    auto leftover = std::make_unique<CReportQueue>();
    ASSERT_TRUE(leftover->Push(std::make_unique<CUnrecognisedReport>()));
    // Resetting destroys a queue that still holds one report. The queue and the exchange likewise
    // each still hold one report when the test ends.
    leftover.reset();
    // RemoveAll drops the pending report, so the count returns to zero.
    queue.RemoveAll();
    EXPECT_EQ(queue.GetCount(), 0);
}

} // namespace
