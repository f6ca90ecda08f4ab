/*
 * Checks CSmsRepeaterENGLevelInfoReport on two reply layouts. One is an upper-case key=value
 * layout ending in a check value; the other is a lower-case layout starting with ECU= that needs
 * no check value. The fixture sets the host clock, so the stored read date and the report's time
 * stamp come from the host, while the network time is kept as text. Counters arrive as four hex
 * digits and are stored as decimal text; battery and signal readings are stored with mV and %
 * units. A missing key leaves its field empty.
 */
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"
#include "Support/RepeaterReportsSupport.h"

namespace {

// The value put into the fixture's clock before each case. The read date and time stamp are
// expected to equal it rather than the message's network time.
const QDateTime kHostTime = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));

class SmsRepeaterENGLevelInfoReportTest : public ParsingTest
{
protected:
    void SetUp() override { m_Clock.now = kHostTime; }
};

// Counters are hexadecimal, so 00FF reads as 255 and 0010 as 16. CHANGE holds two counters split
// by a comma, stored as the SMS and radio change counts.
const QString kLayoutA =
    QStringLiteral("VBAT=3600MV RSSI=15 SMS TX:00FF EXTRA=0002 SMS FAIL=0003 RX=0010 CC1100=0004 LOGON=0005 SIM=0006 "
                   "MODEM=0007 CHANGE=0008,0009 ");

TEST_F(SmsRepeaterENGLevelInfoReportTest, LayoutWithoutEcuReadsEveryCounter)
{
    // Signed with the report's own addend so the check value at the end is accepted.
    const QString body = kLayoutA + CheckValue(kLayoutA, CSmsRepeaterENGLevelInfoReport::CheckValueAddend);
    const CIncomingSms sms = ReceivedSms::Text(body, QStringLiteral("+34611222333"));
    // The incoming message must already report type 15 for this text.
    ASSERT_EQ(sms.GetType(), 15);
    CSmsRepeaterENGLevelInfoReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    const CSmsRepeaterEngineeringEntry& levels = report.Levels;
    EXPECT_EQ(levels.KSRBatteryVoltage, QStringLiteral("3600mV"));
    // RSSI=15 is shown as 48%, while the other layout's 001F (31) reaches 100%.
    EXPECT_EQ(levels.GsmNetworkSignalStrength, QStringLiteral("48%"));
    EXPECT_EQ(levels.TotalSMSSent, QStringLiteral("255"));
    EXPECT_EQ(levels.TotalExtraOSMSSent, QStringLiteral("2"));
    EXPECT_EQ(levels.TotalSMSSentFailure, QStringLiteral("3"));
    EXPECT_EQ(levels.TotalSMSReceived, QStringLiteral("16"));
    EXPECT_EQ(levels.RadioConfigErrorCounter, QStringLiteral("4"));
    EXPECT_EQ(levels.NetworkLogonFailureCounter, QStringLiteral("5"));
    EXPECT_EQ(levels.SIMCardFailureCounter, QStringLiteral("6"));
    EXPECT_EQ(levels.GSMModemConfigFailureCounter, QStringLiteral("7"));
    EXPECT_EQ(levels.KSRConfigChangeviaSMSCounter, QStringLiteral("8"));
    EXPECT_EQ(levels.KSRConfigChangeviaRadioCounter, QStringLiteral("9"));
    EXPECT_EQ(levels.KSRTel, QStringLiteral("+34611222333"));
    // Network time of the SMS as text; the time stamp and read date are the host's.
    EXPECT_EQ(levels.NetworkTimeText, QStringLiteral("25/10/07 10:15:30"));
    EXPECT_EQ(levels.KSRStatusReadDate, kHostTime);
    const SmsTimeStamp stamp = report.GetTimeStamp();
    EXPECT_EQ(stamp.Time.wYear, 2026);
    EXPECT_EQ(stamp.Time.wMinute, 26);
    EXPECT_EQ(stamp.TimeZone, 8);
    EXPECT_EQ(report.GetRawText(), body);
}

// This layout is accepted with no check value at the end, and its keys are lower case and worded
// differently.
TEST_F(SmsRepeaterENGLevelInfoReportTest, LayoutWithEcuHasItsOwnKeysAndNoCheckValue)
{
    const QString body =
        QStringLiteral("ecu=0042 vbat=0400 rssi=001F sms sent=0010 sms fail=0001 sms rx=0020 cc1100 fail=0002 "
                       "log-on fail=0003 sim fail=0004 modem fail=00FF EXTRA=0009 CHANGE=0009,0009 #1");
    const CIncomingSms sms = ReceivedSms::Text(body);
    CSmsRepeaterENGLevelInfoReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    const CSmsRepeaterEngineeringEntry& levels = report.Levels;
    // Here the battery arrives as hex 0400 and is stored as 3653mV, not as a millivolt figure
    // taken over directly.
    EXPECT_EQ(levels.KSRBatteryVoltage, QStringLiteral("3653mV"));
    EXPECT_EQ(levels.GsmNetworkSignalStrength, QStringLiteral("100%"));
    EXPECT_EQ(levels.TotalSMSSent, QStringLiteral("16"));
    EXPECT_EQ(levels.TotalSMSSentFailure, QStringLiteral("1"));
    EXPECT_EQ(levels.TotalSMSReceived, QStringLiteral("32"));
    EXPECT_EQ(levels.RadioConfigErrorCounter, QStringLiteral("2"));
    EXPECT_EQ(levels.NetworkLogonFailureCounter, QStringLiteral("3"));
    EXPECT_EQ(levels.SIMCardFailureCounter, QStringLiteral("4"));
    EXPECT_EQ(levels.GSMModemConfigFailureCounter, QStringLiteral("255"));
    // Not part of this layout.
    EXPECT_TRUE(levels.TotalExtraOSMSSent.isEmpty());
    EXPECT_TRUE(levels.KSRConfigChangeviaSMSCounter.isEmpty());
    EXPECT_TRUE(levels.KSRConfigChangeviaRadioCounter.isEmpty());
}

// Keys match in any case, and a mv unit comes out as mV. An empty value or an absent key leaves
// the field empty. Texts too short to hold a check value, the empty text included, still parse.
// Only a wrong check value fails the read; it leaves the battery and sent count empty, but the
// sender is stored regardless.
TEST_F(SmsRepeaterENGLevelInfoReportTest, CheckValueAndMissingKeys)
{
    struct Case
    {
        QString body;
        bool parsed;
        const char* battery;
        const char* sent;
    } cases[] = {
        {kLayoutA + CheckValue(kLayoutA), true, "3600mV", "255"},
        {kLayoutA + QStringLiteral("00"), true, "3600mV", "255"},
        {kLayoutA + CheckValue(kLayoutA, 1), false, "", ""},
        {QStringLiteral("vbat=3600mv"), true, "3600mV", ""},
        {QStringLiteral("RSSI=15 VBAT="), true, "", ""},
        {QStringLiteral("VBAT=36mv"), true, "36mV", ""},
        {QStringLiteral(""), true, "", ""},
        {QStringLiteral("ECU="), true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const CIncomingSms sms = ReceivedSms::Text(c.body);
        CSmsRepeaterENGLevelInfoReport report;
        EXPECT_EQ(report.ExtractData(&sms), c.parsed);
        EXPECT_EQ(report.Levels.KSRBatteryVoltage, QString::fromLatin1(c.battery));
        EXPECT_EQ(report.Levels.TotalSMSSent, QString::fromLatin1(c.sent));
        EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
    }
    CSmsRepeaterENGLevelInfoReport report;
    EXPECT_FALSE(report.ExtractData(nullptr));
}

} // namespace
