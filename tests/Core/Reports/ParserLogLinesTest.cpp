/*
 * Checks the log lines each report parser writes while parsing. For every case the test clears
 * IncomingSMSLog.log and ErrorLog.log in the fixture folder, builds an SMS in text or PDU form,
 * makes the parser through CreateReport with the case's type code and calls ExtractData. A logged
 * message leaves one incoming line of sender, "|" and body, and a checksum failure adds an error
 * line naming the parser's module. A message that failed to parse is then handed to the
 * unrecognised report, after which exactly one incoming line must exist.
 */
#include "Core/Reports/GnetReport.h"
#include "Core/Reports/HistogramReport.h"
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/KalvoCommandReport.h"
#include "Core/Reports/KalvoConfigReport.h"
#include "Core/Reports/KalvoReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SendraReport.h"
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"
#include "Core/Reports/StatusRequestReport.h"
#include "Core/Reports/UnrecognisedReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"
#include "Support/RepeaterReportsSupport.h"

#include <memory>

namespace {

class ParserLogLinesTest : public ParsingTest
{ };

// Sender of the text-mode cases; expected lines read the sender back from the SMS, so the PDU
// cases need none here.
const QString kSender = QStringLiteral("+34611222333");

struct Case
{
    const char* name;
    int type;     // the report class to parse with
    QString body; // a text-mode body, or a PDU when pdu is set
    bool pdu;
    bool parsed;
    // False for the cases refused before any line is written, such as too few colon-separated
    // fields or a missing location.
    bool incomingLine;
    const char* checksumParser; // the error line's module, or none
};

// Appends the text's own check value, giving a body whose check value matches; the failing cases
// instead call CheckValue with a second argument.
QString Signed(const QString& text)
{
    return text + CheckValue(text);
}

TEST_F(ParserLogLinesTest, EachParserLogsAsItsFormatSays)
{
    const QString gnet = QStringLiteral("GNET0042,4F,D2303927400A000F070A190E1E");
    const QString levels = QStringLiteral("VBAT=3600MV RSSI=15 SMS TX:00FF ");
    const QString version = QStringLiteral("SENDRA VER.2.12 B 000042");
    // 230 characters starting with octet "32", the right-hand histogram code; cut to 228
    // characters it is too short to parse.
    const QString histogram = QStringLiteral("32") + QString(228, QLatin1Char('0'));
    // 234 characters, the full unit report length; its first 100 characters fail to parse, yet
    // that case still writes its incoming line.
    const QString unitReport = QStringLiteral("01") + QString(232, QLatin1Char('0'));
    const Case cases[] = {
        {"config", MT_KALVO_CONFIG,
         QStringLiteral("LOGGER:1 UNIT:2 DAY:MON TIME:6:30 RETRY-CNT:3 RETRY-HRS:2 ACK-MODE:SMS TV1:1 TV2:2"), false,
         true, true, nullptr},
        {"config, too few colons", MT_KALVO_CONFIG, QStringLiteral("LOGGER:1 UNIT:2 DAY:MON"), false, false, false,
         nullptr},
        {"install", MT_INSTALL, QStringLiteral("LOGGER:1 UNIT:2 INS:+34600 DMA:Centro loc:L-1"), false, true, true,
         nullptr},
        {"install, no location", MT_INSTALL, QStringLiteral("LOGGER:1 UNIT:2 INS:+34600 DMA:Centro"), false, false,
         false, nullptr},
        {"unit report", MT_KALVO_REPORT, ReceivedSms::Pdu(unitReport), true, true, true, nullptr},
        {"unit report, short", MT_KALVO_REPORT, ReceivedSms::Pdu(unitReport.left(100)), true, false, true, nullptr},
        {"histogram", MT_HISTOGRAM_RH, ReceivedSms::Pdu(histogram), true, true, true, nullptr},
        {"histogram, short", MT_HISTOGRAM_RH, ReceivedSms::Pdu(histogram.left(228)), true, false, true, nullptr},
        {"unrecognised", MT_UNRECOGNISED, QStringLiteral("hola"), false, true, true, nullptr},
        {"status", MT_STATUS_REQUEST, QStringLiteral("TAVR:STATUS"), false, true, true, nullptr},
        {"lock", MT_LOCK, QStringLiteral("LOGGER:1 UNIT:2 LOCK"), false, true, true, nullptr},
        {"lock, one colon", MT_LOCK, QStringLiteral("LOGGER:1 LOCK"), false, false, false, nullptr},
        {"sdra", MT_SENDRA_REPORT, QStringLiteral("sdra:,0030391005050D07L400A"), false, true, true, nullptr},
        {"gnet", MT_GNET_REPORT, gnet + QLatin1Char('#') + CheckValue(gnet), false, true, true, nullptr},
        {"gnet, check value", MT_GNET_REPORT, gnet + QStringLiteral("#01"), false, false, true,
         "CGnetReport::ExtractData"},
        {"gnet, marker", MT_GNET_REPORT, QStringLiteral("GNET0042,4F,X2303927400A000F070A190E1E"), false, false, true,
         nullptr},
        {"repeater config, check value", MT_REPEATER_CONFIG, QStringLiteral("KSR0042 wrong11"), false, false, true,
         "CSmsRepeaterConfigReport::ExtractData"},
        {"repeater config, format", MT_REPEATER_CONFIG, QStringLiteral("KSR0042 wrong00"), false, false, true, nullptr},
        {"levels", MT_REPEATER_LEVELS, Signed(levels), false, true, true, nullptr},
        {"levels, check value", MT_REPEATER_LEVELS, levels + CheckValue(levels, 2), false, false, true,
         "CSmsRepeaterENGLevelInfoReport::ExtractData"},
        {"version", MT_REPEATER_VERSION, Signed(version), false, true, true, nullptr},
        {"version, check value", MT_REPEATER_VERSION, version + CheckValue(version, 1), false, false, true,
         "CSmsRepeaterENGVersionInfoReport::ExtractData"},
        {"old config", MT_REPEATER_CONFIG_OLD, QStringLiteral("ECU=0042 S/N=00FFFF"), false, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both logs are removed before each case so that IncomingLog() and ErrorLog() see only
        // this case's lines.
        QFile::remove(m_Folder.filePath(QStringLiteral("IncomingSMSLog.log")));
        QFile::remove(m_Folder.filePath(QStringLiteral("ErrorLog.log")));

        CIncomingSms sms;
        if (c.pdu) {
            sms = ReceivedSms::FromPdu(c.body);
        } else {
            sms = ReceivedSms::Text(c.body, kSender);
        }
        std::unique_ptr<CSmsMessage> report;
        ASSERT_TRUE(CreateReport(c.type, report));
        EXPECT_EQ(report->ExtractData(&sms), c.parsed);

        const QString sender = sms.GetSender();
        // The incoming line is the sender, a bar and the body exactly as received, which for PDU
        // cases is the PDU text.
        EXPECT_EQ(IncomingLog(), c.incomingLine ? QStringList{sender + QLatin1Char('|') + c.body} : QStringList());
        if (c.checksumParser) {
            // A checksum failure writes the module name, "Checksum Error", sender and body,
            // bar-separated; format failures such as a bad marker write no error line.
            EXPECT_EQ(ErrorLog(),
                      QStringList{QString::fromLatin1(c.checksumParser) + QStringLiteral("|Checksum Error|") + sender
                                  + QLatin1Char('|') + c.body});
        } else {
            EXPECT_EQ(ErrorLog(), QStringList());
        }
        // A missing SMS is refused at once, without a line.
        EXPECT_FALSE(report->ExtractData(nullptr));

        if (!c.parsed) {
            // Handed on as unrecognised, the message still has one line.
            std::unique_ptr<CSmsMessage> unrecognised;
            // Code 7 is the unrecognised report; it takes each of these failed messages, and the
            // log must still hold a single line, so no second copy is written.
            ASSERT_TRUE(CreateReport(7, unrecognised));
            EXPECT_TRUE(unrecognised->ExtractData(&sms));
            EXPECT_EQ(IncomingLog(), QStringList{sender + QLatin1Char('|') + c.body});
        }
    }
    // Each case clears the logs, so only the last case's single line remains.
    EXPECT_EQ(IncomingLog().size(), 1);
}

} // namespace
