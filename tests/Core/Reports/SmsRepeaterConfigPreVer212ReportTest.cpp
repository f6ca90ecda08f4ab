/*
 * Checks how CSmsRepeaterConfigPreVer212Report turns an old-style repeater configuration reply of
 * KEY=value items into report.Config. Each test builds a text SMS, calls ExtractData and reads the
 * fields. Absent keys leave the CSmsRepeaterConfigData defaults, while RepeaterType becomes
 * "VELMOR_OLD" in every case shown. Each of the malformed phone-number replies shown makes the
 * whole reply fail.
 */
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

namespace {

class SmsRepeaterConfigPreVer212ReportTest : public ParsingTest
{ };

TEST_F(SmsRepeaterConfigPreVer212ReportTest, ReadsTheKeyValueItems)
{
    const QString text =
        QStringLiteral("ECU=0042 S/N=00FFFF NUM1=+34600111222NUM2=<None>PST=0730 PDur=1E PDay=3E RT=1100 RD=41");
    const CIncomingSms sms = ReceivedSms::Text(text, QStringLiteral("+34611222333"));
    // Type 17 is the code of the pre-2.12 configuration report.
    ASSERT_EQ(sms.GetType(), 17);
    CSmsRepeaterConfigPreVer212Report report;
    ASSERT_TRUE(report.ExtractData(&sms));
    const CSmsRepeaterConfigData& config = report.Config;
    EXPECT_EQ(config.RepeaterType, QStringLiteral("VELMOR_OLD"));
    EXPECT_EQ(config.KSRECUNumber, QStringLiteral("0042"));
    // S/N is read as hex and written as eight decimal digits: 0x00FFFF = 65535 gives "00065535".
    EXPECT_EQ(config.SerialNumber, QStringLiteral("00065535"));
    EXPECT_EQ(config.HostPCModemTel_NUM1, QStringLiteral("+34600111222"));
    EXPECT_EQ(config.NUM2, QString());
    // PST "0730" gets a colon after its first two characters, and PDur "1E" is hex for 30.
    EXPECT_EQ(config.PatrolStartTime, QStringLiteral("07:30"));
    EXPECT_EQ(config.PatrolDuration, QStringLiteral("30"));
    EXPECT_EQ(config.PatrolDays, QStringLiteral("-MTWTF-"));
    EXPECT_EQ(config.DataReportTime, QStringLiteral("11:00"));
    // RD 0x41 sets bits 0 and 6, the first and last day letters.
    EXPECT_EQ(config.DataReport_DayofWeek, QStringLiteral("S-----S"));
    // SMSTelNumber comes from the SMS sender, not from the body.
    EXPECT_EQ(config.SMSTelNumber, QStringLiteral("+34611222333"));
    // The alarm settings keep their defaults.
    EXPECT_EQ(config.AlarmReportFlags, QStringLiteral("00000000"));
    EXPECT_EQ(config.StaggeringSerialDigits, 0);
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34611222333"));
    EXPECT_EQ(report.GetRawText(), text);
}

// The numbers go back to the repeater inside the next "SET": a reply whose
// numbers are not "+" and digits is not taken as a configuration.
TEST_F(SmsRepeaterConfigPreVer212ReportTest, ForeignNumbersFailTheReply)
{
    // A number followed by extra text, a number with spaces, and a line break after NUM1 each
    // fail.
    for (const char* numbers : {"NUM1=+34600111222 NUM2 +34999000111NUM2=<None>", "NUM1=+34600111222NUM2=600 111 222",
                                "NUM1=+34600111222\r\nNUM2=<None>"}) {
        SCOPED_TRACE(numbers);
        const CIncomingSms sms = ReceivedSms::Text(
            QStringLiteral("ECU=0042 S/N=00FFFF %1PST=0730 PDur=1E PDay=3E RT=1100 RD=41").arg(QLatin1String(numbers)));
        CSmsRepeaterConfigPreVer212Report report;
        EXPECT_FALSE(report.ExtractData(&sms));
    }
}

TEST_F(SmsRepeaterConfigPreVer212ReportTest, DayMasks)
{
    // Bit 0 is Sunday, the first letter, up to bit 6 for Saturday, the last; "0x" has no digits
    // and gives 0, so all dashes.
    struct Case
    {
        const char* mask;
        const char* days;
    } cases[] = {
        {"7F", "SMTWTFS"}, {"41", "S-----S"}, {"3E", "-MTWTF-"}, {"00", "-------"},
        {"01", "S------"}, {"40", "------S"}, {"0x", "-------"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const CIncomingSms sms = ReceivedSms::Text(QStringLiteral("ECU=0001 PDay=%1").arg(QString::fromLatin1(c.mask)));
        CSmsRepeaterConfigPreVer212Report report;
        ASSERT_TRUE(report.ExtractData(&sms));
        EXPECT_EQ(report.Config.PatrolDays, QString::fromLatin1(c.days));
    }
}

TEST_F(SmsRepeaterConfigPreVer212ReportTest, MissingKeysKeepTheirDefaults)
{
    // The ECU value is up to four characters after the first "=" in the text, so "S/N=1 ECU=0001"
    // gives "1 EC" and text without "=" gives none. S/N "12" is 0x12 = 18, written "00000018". PST
    // "7" becomes "7:", since the colon goes after the first two characters even when fewer exist.
    struct Case
    {
        const char* text;
        const char* ecu;
        const char* serial;
        const char* start;
        const char* reportTime;
    } cases[] = {
        {"ECU=0042 RT=0815", "0042", "", "10:00", "08:15"},
        {"ECU=00", "00", "", "10:00", "11:00"},
        {"ECU=", "", "", "10:00", "11:00"},
        {"S/N=1 ECU=0001", "1 EC", "", "10:00", "11:00"}, // the first "=" names the ECU
        {"ECU=0042 S/N=12 PST=7", "0042", "00000018", "7:", "11:00"},
        {"no keys at all", "", "", "10:00", "11:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CIncomingSms sms = ReceivedSms::Text(QString::fromLatin1(c.text));
        CSmsRepeaterConfigPreVer212Report report;
        ASSERT_TRUE(report.ExtractData(&sms));
        EXPECT_EQ(report.Config.KSRECUNumber, QString::fromLatin1(c.ecu));
        EXPECT_EQ(report.Config.SerialNumber, QString::fromLatin1(c.serial));
        EXPECT_EQ(report.Config.PatrolStartTime, QString::fromLatin1(c.start));
        EXPECT_EQ(report.Config.DataReportTime, QString::fromLatin1(c.reportTime));
        EXPECT_EQ(report.Config.RepeaterType, QStringLiteral("VELMOR_OLD"));
    }
    CSmsRepeaterConfigPreVer212Report report;
    // A null SMS returns false.
    EXPECT_FALSE(report.ExtractData(nullptr));
}

} // namespace
