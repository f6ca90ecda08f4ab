/*
 * Checks the plain-text reports parsed from incoming messages. The configuration report takes each
 * value by its colon's position rather than by keyword. It upper-cases text values, splits the
 * time into hour and minute, maps the acknowledgement mode to a number, and refuses host numbers
 * that are not a plus sign and digits. The installer, unit-command and status reports read
 * serials, sender and type. An unrecognised report keeps the message text, or the PDU when there
 * is no text, and can be built from another report, taking over its sender, time stamp and raw
 * text.
 */
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/KalvoCommandReport.h"
#include "Core/Reports/KalvoConfigReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/StatusRequestReport.h"
#include "Core/Reports/UnrecognisedReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

namespace {

class TextReportsTest : public ParsingTest
{ };

// Nine values in colon order: logger, unit, day, time, retry count, retry hours, acknowledgement
// mode and two host numbers. The trailing blanks are part of the raw text checked below.
const char* const kConfig =
    "LOGGER:12345678 UNIT:87654321 DAY:MON TIME:06:30 RETRY-CNT:3 RETRY-HRS:12 ACK-MODE:SMS TV1:+34600111222 "
    "TV2:+34700111222  ";

TEST_F(TextReportsTest, ConfigurationReportReadsTheValuesAfterTheColons)
{
    const CIncomingSms sms = ReceivedSms::Text(QString::fromLatin1(kConfig));
    CKalvoConfigReport report;
    // Before any read the acknowledgement mode is 2; reading SMS replaces it with 0.
    EXPECT_EQ(report.GetAckMode(), 2);
    ASSERT_TRUE(report.ExtractData(&sms));
    EXPECT_EQ(report.GetLoggerSerial(), QStringLiteral("12345678"));
    EXPECT_EQ(report.GetSerial(), QStringLiteral("87654321"));
    EXPECT_EQ(report.GetReportDay(), QStringLiteral("MON"));
    // 06:30 gives hour 6, minute 30 and second 0.
    EXPECT_EQ(report.GetReportTime().wHour, 6);
    EXPECT_EQ(report.GetReportTime().wMinute, 30);
    EXPECT_EQ(report.GetReportTime().wSecond, 0);
    EXPECT_EQ(report.GetRetryCount(), 3);
    EXPECT_EQ(report.GetRetryHours(), 12);
    EXPECT_EQ(report.GetAckMode(), 0);
    EXPECT_EQ(report.GetHostNumber1(), QStringLiteral("+34600111222"));
    EXPECT_EQ(report.GetHostNumber2(), QStringLiteral("+34700111222"));
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
    EXPECT_EQ(report.GetTimeStamp(), sms.GetTimeStamp());
    EXPECT_EQ(report.GetRawText(), QString::fromLatin1(kConfig));
}

// A time without a colon gives that hour and minute 0 (7 gives 7:00), and an unreadable time gives
// 0:00. HOST gives acknowledgement mode 1 where SMS gives 0.
TEST_F(TextReportsTest, ConfigurationReportValueRules)
{
    struct Case
    {
        const char* text;
        const char* day;
        int hour;
        int minute;
        int ackMode;
        const char* host2;
    } cases[] = {
        // Lower case comes out in capitals, host number 2's "off" too.
        {"logger:ab unit:cd day:tue time:6:30 retry-cnt:1 retry-hrs:2 ack-mode:sms tv1:1 tv2:off", "TUE", 6, 30, 0,
         "OFF"},
        {"LOGGER:1 UNIT:2 DAY:MON TIME:7 RETRY-CNT:1 RETRY-HRS:2 ACK-MODE:HOST TV1:1 TV2:2", "MON", 7, 0, 1, "2"},
        {"LOGGER:1 UNIT:2 DAY:MON TIME:xx RETRY-CNT:1 RETRY-HRS:2 ACK-MODE:NOSMSX TV1:1 TV2:+23 ", "MON", 0, 0, 0,
         "+23"},
        // The keywords are not looked at: a value's place is its colon's.
        {"A:1 B:2 C:WED D:23:59 E:1 F:2 G:SMS H:1 I:", "WED", 23, 59, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CIncomingSms sms = ReceivedSms::Text(QString::fromLatin1(c.text));
        CKalvoConfigReport report;
        ASSERT_TRUE(report.ExtractData(&sms));
        EXPECT_EQ(report.GetReportDay(), QString::fromLatin1(c.day));
        EXPECT_EQ(report.GetReportTime().wHour, c.hour);
        EXPECT_EQ(report.GetReportTime().wMinute, c.minute);
        EXPECT_EQ(report.GetAckMode(), c.ackMode);
        EXPECT_EQ(report.GetHostNumber2(), QString::fromLatin1(c.host2));
    }
}

// The host numbers are sent back to the unit in its next configuration
// command: a report whose numbers are not "+" and digits is not taken.
TEST_F(TextReportsTest, ConfigurationReportWithForeignHostNumbersFails)
{
    // Each text would send a host number back that is not a plus sign followed by digits. In the
    // first and fourth, more text follows the second number; the others have a letter, an empty
    // value, or letters other than off.
    for (const char* text : {
             "LOGGER:1 UNIT:2 DAY:MON TIME:6:30 RETRY-CNT:1 RETRY-HRS:2 ACK-MODE:SMS TV1:+34999999999 "
             "TV2:+34600000101 ACK-MODE:KALV TV1:+34999999999",
             "LOGGER:1 UNIT:2 DAY:MON TIME:6:30 RETRY-CNT:1 RETRY-HRS:2 ACK-MODE:SMS TV1:x TV2:off",
             "LOGGER:1 UNIT:2 DAY:MON TIME:6:30 RETRY-CNT:1 RETRY-HRS:2 ACK-MODE:SMS TV1: TV2:off",
             "LOGGER:1 UNIT:2 DAY:MON TIME:6:30 RETRY-CNT:1 RETRY-HRS:2 ACK-MODE:SMS TV1:1 TV2:2 3",
             "LOGGER:1 UNIT:2 DAY:MON TIME:6:30 RETRY-CNT:1 RETRY-HRS:2 ACK-MODE:SMS TV1:1 TV2:abc",
         }) {
        SCOPED_TRACE(text);
        const CIncomingSms sms = ReceivedSms::Text(QString::fromLatin1(text));
        CKalvoConfigReport report;
        EXPECT_FALSE(report.ExtractData(&sms));
    }
}

// With fewer colons than values the read fails and the sender is never set.
TEST_F(TextReportsTest, ConfigurationReportWithTooFewColonsFails)
{
    const CIncomingSms sms = ReceivedSms::Text(QStringLiteral("LOGGER:1 UNIT:2 DAY:MON TIME 6 RETRY-CNT:3"));
    CKalvoConfigReport report;
    EXPECT_FALSE(report.ExtractData(&sms));
    EXPECT_EQ(report.GetLoggerSerial(), QStringLiteral("1")); // read so far
    EXPECT_TRUE(report.GetSender().isEmpty());
    EXPECT_FALSE(report.ExtractData(nullptr));
}

// One installer row: the text, whether it parses, and the installer number, sector and location
// expected.
struct InstallerCase
{
    const char* text;
    bool parsed;
    const char* installer;
    const char* sector;
    const char* location;
};

// The number follows the third colon whatever its keyword (INS, REP or DEL). The sector runs from
// DMA: up to loc:, and the location runs to the end. Trailing blanks are dropped but leading ones
// are kept. Without a loc: part the read fails, but the number already read stays.
TEST_F(TextReportsTest, InstallerRequestReadsNumberSectorAndLocation)
{
    const InstallerCase cases[] = {
        {"LOGGER:12345678 UNIT:87654321 INS:+34600111222 DMA:Centro Norte  loc:L-12 B  ", true, "+34600111222",
         "Centro Norte", "L-12 B"},
        {"LOGGER:12345678 UNIT:87654321 REP:+34600111222 DMA: Centro loc: L-12", true, "+34600111222", " Centro",
         " L-12"},
        // "LOC:" in capitals: the sector stays empty, the location is right.
        {"LOGGER:12345678 UNIT:87654321 DEL:+34600111222 DMA:Centro LOC:L-12", true, "+34600111222", "", "L-12"},
        // A blank after "INS:" gives an empty number, and the number is skipped.
        {"LOGGER:12345678 UNIT:87654321 INS: +34600111222 DMA:Centro loc:L-12", true, "", "Centro", "L-12"},
        {"LOGGER:12345678 UNIT:87654321 INS:+34600111222 DMA:Centro", false, "+34600111222", "", ""},
        {"LOGGER:12345678 UNIT:87654321 INS:+34600111222", false, "+34600111222", "", ""},
    };
    for (const InstallerCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CIncomingSms sms = ReceivedSms::Text(QString::fromLatin1(c.text));
        CInstallerCommandReport report;
        EXPECT_EQ(report.ExtractData(&sms), c.parsed);
        EXPECT_EQ(report.GetLoggerSerial(), QStringLiteral("12345678"));
        EXPECT_EQ(report.GetSerial(), QStringLiteral("87654321"));
        EXPECT_EQ(report.GetInstallerNumber(), QString::fromLatin1(c.installer));
        EXPECT_EQ(report.GetSector(), QString::fromLatin1(c.sector));
        EXPECT_EQ(report.GetLocation(), QString::fromLatin1(c.location));
        EXPECT_EQ(report.GetRawText(), QString::fromLatin1(c.text));
        // The sender is stored only when the read succeeds.
        EXPECT_EQ(report.GetSender().isEmpty(), !c.parsed);
    }
}

TEST_F(TextReportsTest, UnitCommandReadsLoggerAndUnitAndKeepsItsType)
{
    const CIncomingSms sms = ReceivedSms::Text(QStringLiteral("logger:12345678 unit:87654321 lock"));
    CKalvoCommandReport report;
    // The report's type comes from SetType, here the message's own type.
    report.SetType(sms.GetType());
    ASSERT_TRUE(report.ExtractData(&sms));
    EXPECT_EQ(report.GetType(), 10);
    EXPECT_EQ(report.GetLoggerSerial(), QStringLiteral("12345678"));
    EXPECT_EQ(report.GetSerial(), QStringLiteral("87654321"));
    EXPECT_EQ(report.GetRawText(), QStringLiteral("logger:12345678 unit:87654321 lock"));

    // Reuses the filled report: a single colon cannot give both a logger and a unit serial.
    const CIncomingSms oneColon = ReceivedSms::Text(QStringLiteral("LOGGER:12345678 LOCK"));
    EXPECT_FALSE(report.ExtractData(&oneColon));
}

// The request text is kept only as raw text; the report takes the sender and ends up with type 8.
// Only the null message is refused.
TEST_F(TextReportsTest, StatusRequestTakesSenderAndType)
{
    const CIncomingSms sms = ReceivedSms::Text(QStringLiteral("tavr:status"), QStringLiteral("+34911222333"));
    CStatusRequestReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    EXPECT_EQ(report.GetType(), 8);
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34911222333"));
    EXPECT_EQ(report.GetRawText(), QStringLiteral("tavr:status"));
    EXPECT_FALSE(report.ExtractData(nullptr));
}

TEST_F(TextReportsTest, UnrecognisedMessageKeepsItsText)
{
    const CIncomingSms text = ReceivedSms::Text(QStringLiteral("Su saldo es 5 EUR"));
    CUnrecognisedReport report;
    ASSERT_TRUE(report.ExtractData(&text));
    EXPECT_EQ(report.GetMessageText(), QStringLiteral("Su saldo es 5 EUR"));
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
    // The text goes into the message text, while the raw text stays empty.
    EXPECT_TRUE(report.GetRawText().isEmpty());

    // Read in PDU mode there is no text: the PDU itself is kept.
    const QString pdu = ReceivedSms::Pdu(QStringLiteral("03AABB"));
    const CIncomingSms binary = ReceivedSms::FromPdu(pdu);
    CUnrecognisedReport fromPdu;
    ASSERT_TRUE(fromPdu.ExtractData(&binary));
    EXPECT_EQ(fromPdu.GetMessageText(), pdu);
}

// The parsed configuration report becomes an unrecognised report of type 7. It carries over the
// sender and time stamp, and its raw text becomes the message text.
TEST_F(TextReportsTest, UnrecognisedMadeFromAFailedReportCarriesItsRawText)
{
    const CIncomingSms sms = ReceivedSms::Text(QString::fromLatin1(kConfig), QStringLiteral("+34699000111"));
    CKalvoConfigReport failed;
    failed.SetType(MT_KALVO_CONFIG);
    ASSERT_TRUE(failed.ExtractData(&sms));

    const CUnrecognisedReport report(failed);
    EXPECT_EQ(report.GetType(), 7);
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34699000111"));
    EXPECT_EQ(report.GetTimeStamp(), sms.GetTimeStamp());
    EXPECT_EQ(report.GetMessageText(), QString::fromLatin1(kConfig));
}

} // namespace
