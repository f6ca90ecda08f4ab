/*
 * Checks how CSmsRepeaterENGVersionInfoReport chooses the firmware version by layout, with the
 * host clock fixed by the fixture. A 24-character reply followed by a two-character check value
 * yields its first 16 characters in capitals. A text starting with ECU= yields everything after
 * the four-digit ECU number in capitals, whatever its length. The serial stays empty in every row.
 * The sender is stored even when the read fails, while the network time text, the host read date
 * and the raw text are checked only after a successful read.
 */
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"
#include "Support/RepeaterReportsSupport.h"

namespace {

const QDateTime kHostTime = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));

class SmsRepeaterENGVersionInfoReportTest : public ParsingTest
{
protected:
    void SetUp() override { m_Clock.now = kHostTime; }
};

TEST_F(SmsRepeaterENGVersionInfoReportTest, VersionByLayout)
{
    const QString reply24 = QStringLiteral("sendra ver.2.12 b 000042");
    // The version layout is recognised by this length plus two check characters; one extra
    // character instead gives a 25-character text with no version.
    ASSERT_EQ(reply24.size(), 24);
    struct Case
    {
        QString body;
        bool parsed;
        const char* version;
    } cases[] = {
        {reply24 + CheckValue(reply24, CSmsRepeaterENGVersionInfoReport::CheckValueAddend), true, "SENDRA VER.2.12 "},
        {reply24 + QStringLiteral("00"), true, "SENDRA VER.2.12 "},
        {reply24 + CheckValue(reply24, 1), false, ""},
        // 25 characters without "ECU=": accepted, no version.
        {reply24 + QStringLiteral("0"), true, ""},
        {QStringLiteral("ECU=0042ver.2.10 long text of any length"), true, "VER.2.10 LONG TEXT OF ANY LENGTH"},
        {QStringLiteral("ECU="), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const CIncomingSms sms = ReceivedSms::Text(c.body, QStringLiteral("+34611222333"));
        CSmsRepeaterENGVersionInfoReport report;
        EXPECT_EQ(report.ExtractData(&sms), c.parsed);
        EXPECT_EQ(report.Version.KSRFWVersion, QString::fromLatin1(c.version));
        EXPECT_TRUE(report.Version.KSRSerial.isEmpty());
        EXPECT_EQ(report.GetSender(), QStringLiteral("+34611222333"));
        if (c.parsed) {
            EXPECT_EQ(report.Version.KSRTel, QStringLiteral("+34611222333"));
            EXPECT_EQ(report.Version.NetworkTimeText, QStringLiteral("25/10/07 10:15:30"));
            EXPECT_EQ(report.Version.KSRFWVersionReadDate, kHostTime);
            EXPECT_EQ(report.GetTimeStamp().Time.wYear, 2026);
            EXPECT_EQ(report.GetRawText(), c.body);
        }
    }
    CSmsRepeaterENGVersionInfoReport report;
    EXPECT_FALSE(report.ExtractData(nullptr));
}

} // namespace
