/*
 * Feeds configuration replies built from a Reply record through
 * CSmsRepeaterConfigReport::ExtractData and checks what ends up in report.Config. Reply holds one
 * accepted value for every field and joins them into the fixed layout. Signed appends the check
 * value computed with the report's own addend. Each case changes one field, signs the reply again
 * and compares both the parse result and the stored field. Other tests cover the optional
 * staggering pair, the trailing check value, texts cut short and a null message, using the
 * ParsingTest fixture and the ReceivedSms builders for the incoming message.
 */
#include "Core/Reports/SmsRepeaterConfigReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"
#include "Support/RepeaterReportsSupport.h"

#include <map>

namespace {

// Adds nothing to ParsingTest; it only groups these cases under one fixture name.
class SmsRepeaterConfigReportTest : public ParsingTest
{ };

// The fields of a configuration reply, changed one at a time by the cases.
struct Reply
{
    QString ecu = QStringLiteral("0042");
    QString date = QStringLiteral("05-JAN-10 08:02");
    QString num1 = QStringLiteral("+34600111222");
    QString num2 = QStringLiteral("+34700111222");
    QString patrolDays = QStringLiteral("SM-W-FS");
    QString patrolStart = QStringLiteral("09:15");
    QString secondTime = QStringLiteral("09:45");
    QString duration = QStringLiteral("045");
    QString reportDays = QStringLiteral("-M-W-F-");
    QString reportTime = QStringLiteral("12:30");
    QString leakAlarm = QStringLiteral("L");
    QString flags = QStringLiteral("10101010");
    QString options = QStringLiteral("01010101");
    QString band = QStringLiteral("2");
    QString window = QStringLiteral("060");
    QString rssi = QStringLiteral("100");
    QString region = QStringLiteral("EU");
    // Empty by default, so the default reply carries no staggering pair and both staggering
    // results stay 0.
    QString staggering;
    // Follows the single blank after the region. The cases accept 00262144 and 12999999 and reject
    // 00262143 and 13000000.
    QString serial = QStringLiteral("00262144");

    QString Text() const
    {
        // Only the angle brackets around the two numbers and the blank before the serial separate
        // fields, so every fixed-width field must keep its width for the later fields to stay in
        // place.
        return QStringLiteral("KSR") + ecu + date + QStringLiteral("<") + num1 + QStringLiteral("><") + num2
            + QStringLiteral(">") + patrolDays + patrolStart + secondTime + duration + reportDays + reportTime
            + leakAlarm + flags + options + band + window + rssi + region + staggering + QStringLiteral(" ") + serial;
    }
    // The check value is computed over the unsigned text, so any change made to a field before
    // calling this is covered by the check.
    QString Signed() const { return Text() + CheckValue(Text(), CSmsRepeaterConfigReport::CheckValueAddend); }
};

// With every field at its default the read succeeds and each field comes back as sent. The
// exceptions are the date, whose month name becomes two digits (JAN gives 01), and the sender,
// which is copied into SMSTelNumber.
TEST_F(SmsRepeaterConfigReportTest, ReadsEveryFieldOfTheLayout)
{
    const CIncomingSms sms = ReceivedSms::Text(Reply().Signed(), QStringLiteral("+34611222333"));
    // The incoming message must already report type 14 for this text, or the case stops here.
    ASSERT_EQ(sms.GetType(), 14);
    CSmsRepeaterConfigReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    const CSmsRepeaterConfigData& config = report.Config;
    // This value appears nowhere in the reply text, so it is not read from any field.
    EXPECT_EQ(config.RepeaterType, QStringLiteral("VELMOR"));
    EXPECT_EQ(config.KSRECUNumber, QStringLiteral("0042"));
    EXPECT_EQ(config.ReplyDate, QStringLiteral("05-01-10 08:02"));
    EXPECT_EQ(config.HostPCModemTel_NUM1, QStringLiteral("+34600111222"));
    EXPECT_EQ(config.NUM2, QStringLiteral("+34700111222"));
    EXPECT_EQ(config.PatrolDays, QStringLiteral("SM-W-FS"));
    EXPECT_EQ(config.PatrolStartTime, QStringLiteral("09:15"));
    EXPECT_EQ(config.SecondTime, QStringLiteral("09:45"));
    EXPECT_EQ(config.PatrolDuration, QStringLiteral("045"));
    EXPECT_EQ(config.DataReport_DayofWeek, QStringLiteral("-M-W-F-"));
    EXPECT_EQ(config.DataReportTime, QStringLiteral("12:30"));
    EXPECT_EQ(config.NplusChangeOfLeakStateAlarm, QStringLiteral("L"));
    EXPECT_EQ(config.AlarmReportFlags, QStringLiteral("10101010"));
    EXPECT_EQ(config.ECUOptions, QStringLiteral("01010101"));
    EXPECT_EQ(config.GSMBandSelNum, QStringLiteral("2"));
    EXPECT_EQ(config.SMSReceiveWindow, QStringLiteral("060"));
    EXPECT_EQ(config.NplusRSSIAlarmThreshold, QStringLiteral("100"));
    EXPECT_EQ(config.RegionSettings, QStringLiteral("EU"));
    EXPECT_EQ(config.SerialNumber, QStringLiteral("00262144"));
    EXPECT_EQ(config.SMSTelNumber, QStringLiteral("+34611222333"));
    // No staggering pair was sent, so both values keep 0.
    EXPECT_EQ(config.StaggeringSerialDigits, 0);
    EXPECT_EQ(config.StaggeringTimeOffset, 0);
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34611222333"));
    EXPECT_EQ(report.GetTimeStamp(), sms.GetTimeStamp());
    EXPECT_EQ(report.GetRawText(), Reply().Signed());
}

// Each row names the Reply member to overwrite, the text to put there, whether ExtractData should
// succeed, the result member to inspect and the value expected in it. A rejected field leaves
// either empty text or a fallback value, depending on the field: for example a bad patrol start
// gives 10:00 and a duration of 256 gives 30.
TEST_F(SmsRepeaterConfigReportTest, FieldTests)
{
    struct Case
    {
        const char* name;
        // Pointer to the Reply member the row overwrites, applied through reply.*field.
        QString Reply::*field;
        const char* value;
        bool parsed;
        // Pointer to the result member the row checks, read through report.Config.*stored.
        QString CSmsRepeaterConfigData::*stored;
        const char* expected;
    } cases[] = {
        {"other month", &Reply::date, "05-XYZ-10 08:02", true, &CSmsRepeaterConfigData::ReplyDate, "05-00-10 08:02"},
        {"lower-case month", &Reply::date, "31-dec-99 23:59", true, &CSmsRepeaterConfigData::ReplyDate,
         "31-12-99 23:59"},
        {"date separators", &Reply::date, "05/JAN/10 08:02", false, &CSmsRepeaterConfigData::ReplyDate, ""},
        {"patrol days", &Reply::patrolDays, "SMTWTFX", false, &CSmsRepeaterConfigData::PatrolDays, "-------"},
        {"all days", &Reply::patrolDays, "SMTWTFS", true, &CSmsRepeaterConfigData::PatrolDays, "SMTWTFS"},
        {"days out of place", &Reply::reportDays, "MSTWTFS", false, &CSmsRepeaterConfigData::DataReport_DayofWeek,
         "-------"},
        {"patrol start", &Reply::patrolStart, "09-15", false, &CSmsRepeaterConfigData::PatrolStartTime, "10:00"},
        {"second time", &Reply::secondTime, "0945.", false, &CSmsRepeaterConfigData::SecondTime, ""},
        {"report time", &Reply::reportTime, "12.30", false, &CSmsRepeaterConfigData::DataReportTime, "11:00"},
        {"duration 256", &Reply::duration, "256", false, &CSmsRepeaterConfigData::PatrolDuration, "30"},
        {"duration 030", &Reply::duration, "030", true, &CSmsRepeaterConfigData::PatrolDuration, "030"},
        {"duration 255", &Reply::duration, "255", true, &CSmsRepeaterConfigData::PatrolDuration, "255"},
        {"lower-case leak alarm", &Reply::leakAlarm, "b", true, &CSmsRepeaterConfigData::NplusChangeOfLeakStateAlarm,
         "B"},
        {"leak alarm", &Reply::leakAlarm, "X", false, &CSmsRepeaterConfigData::NplusChangeOfLeakStateAlarm, "0"},
        {"flags", &Reply::flags, "10201010", false, &CSmsRepeaterConfigData::AlarmReportFlags, "00000000"},
        {"options", &Reply::options, "0101010a", false, &CSmsRepeaterConfigData::ECUOptions, "00000000"},
        {"band", &Reply::band, "4", false, &CSmsRepeaterConfigData::GSMBandSelNum, ""},
        {"band 3", &Reply::band, "3", true, &CSmsRepeaterConfigData::GSMBandSelNum, "3"},
        {"window", &Reply::window, "300", false, &CSmsRepeaterConfigData::SMSReceiveWindow, ""},
        {"rssi", &Reply::rssi, "-01", false, &CSmsRepeaterConfigData::NplusRSSIAlarmThreshold, ""},
        {"region", &Reply::region, "UK", false, &CSmsRepeaterConfigData::RegionSettings, ""},
        {"region HK", &Reply::region, "hk", true, &CSmsRepeaterConfigData::RegionSettings, "HK"},
        {"serial below", &Reply::serial, "00262143", false, &CSmsRepeaterConfigData::SerialNumber, ""},
        {"serial top", &Reply::serial, "12999999", true, &CSmsRepeaterConfigData::SerialNumber, "12999999"},
        {"serial above", &Reply::serial, "13000000", false, &CSmsRepeaterConfigData::SerialNumber, ""},
        {"empty NUM2", &Reply::num2, "", true, &CSmsRepeaterConfigData::NUM2, ""},
        // The numbers go back to the repeater inside the next "SET".
        {"NUM1 with NUM2", &Reply::num1, "+34600111222 NUM2 +34999000111", false,
         &CSmsRepeaterConfigData::HostPCModemTel_NUM1, ""},
        {"NUM1 with blanks", &Reply::num1, "+34 600 111 222", false, &CSmsRepeaterConfigData::HostPCModemTel_NUM1, ""},
        {"NUM2 with a line end", &Reply::num2, "+34700111222\r\n", false, &CSmsRepeaterConfigData::NUM2, ""},
        {"NUM2 none", &Reply::num2, "NONE", true, &CSmsRepeaterConfigData::NUM2, "NONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply reply;
        // Only the named field changes, and Signed recomputes the check value afterwards. A
        // refusal can therefore only come from that field's own rule, never from a stale check.
        reply.*(c.field) = QString::fromLatin1(c.value);
        // No sender is passed, so the message carries the builder's default sender, which is then
        // expected in SMSTelNumber.
        const CIncomingSms sms = ReceivedSms::Text(reply.Signed());
        CSmsRepeaterConfigReport report;
        EXPECT_EQ(report.ExtractData(&sms), c.parsed);
        EXPECT_EQ(report.Config.*(c.stored), QString::fromLatin1(c.expected));
        // Fields before and after the failing one are still read.
        EXPECT_EQ(report.Config.KSRECUNumber, QStringLiteral("0042"));
        EXPECT_EQ(report.Config.SMSTelNumber, QStringLiteral("+34600111222"));
    }
}

// An invalid patrol-day field makes the read fail. Both eight-digit flag fields then stay all
// zeros even though their own text is valid.
TEST_F(SmsRepeaterConfigReportTest, FlagFieldsNeedASoundReplyUpToThem)
{
    Reply reply;
    reply.patrolDays = QStringLiteral("XXXXXXX");
    const CIncomingSms sms = ReceivedSms::Text(reply.Signed());
    CSmsRepeaterConfigReport report;
    EXPECT_FALSE(report.ExtractData(&sms));
    EXPECT_EQ(report.Config.AlarmReportFlags, QStringLiteral("00000000"));
    EXPECT_EQ(report.Config.ECUOptions, QStringLiteral("00000000"));
    // The fields after them, which need no sound reply, are stored.
    EXPECT_EQ(report.Config.RegionSettings, QStringLiteral("EU"));
    EXPECT_EQ(report.Config.SerialNumber, QStringLiteral("00262144"));
}

// The pair sits between the region and the blank before the serial. With two digits before the
// comma (05,12) both numbers are read as 5 and 12. With one digit (5,12) neither is stored and
// both stay 0; the result of ExtractData is not checked in that case.
TEST_F(SmsRepeaterConfigReportTest, StaggeringPairAfterTheRegion)
{
    Reply reply;
    reply.staggering = QStringLiteral("05,12");
    const CIncomingSms sms = ReceivedSms::Text(reply.Signed());
    CSmsRepeaterConfigReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    EXPECT_EQ(report.Config.StaggeringSerialDigits, 5);
    EXPECT_EQ(report.Config.StaggeringTimeOffset, 12);

    reply.staggering = QStringLiteral("5,12");
    const CIncomingSms shifted = ReceivedSms::Text(reply.Signed());
    CSmsRepeaterConfigReport other;
    other.ExtractData(&shifted);
    EXPECT_EQ(other.Config.StaggeringSerialDigits, 0);
    EXPECT_EQ(other.Config.StaggeringTimeOffset, 0);
}

TEST_F(SmsRepeaterConfigReportTest, CheckValue)
{
    // The unsigned body that the rows append their own last two characters to.
    const QString text = Reply().Text();
    // The last two characters are the check value. A correct value, 00, or a non-hexadecimal pair
    // are all accepted. A changed body character, or a check computed with addend 1, is refused.
    struct Case
    {
        QString body;
        bool parsed;
    } cases[] = {
        {Reply().Signed(), true},
        {text + QStringLiteral("00"), true}, // 0: no check
        {text + QStringLiteral("ZZ"), true}, // not hexadecimal: 0, no check
        {Reply().Signed().replace(3, 1, QLatin1Char('1')), false},
        {text + CheckValue(text, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const CIncomingSms sms = ReceivedSms::Text(c.body);
        CSmsRepeaterConfigReport report;
        EXPECT_EQ(report.ExtractData(&sms), c.parsed);
        EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
        // A refused message stores no field, so the ECU number is empty exactly when the read
        // fails; the sender is stored either way.
        EXPECT_EQ(report.Config.KSRECUNumber.isEmpty(), !c.parsed);
    }
}

TEST_F(SmsRepeaterConfigReportTest, ShortRepliesFailTheirFields)
{
    // Cut anywhere before the end of the region, a field is missing. (Cut
    // later, the serial's place overlaps fields that happen to pass.)
    const Reply reply;
    // Ending in 00 means the whole text needs no check value to pass.
    const QString whole = reply.Text() + QStringLiteral("00");
    // Index just past the region field, which is the first place EU occurs in the default reply.
    const qsizetype regionEnd = whole.indexOf(QStringLiteral("EU")) + 2;
    for (qsizetype length = 0; length < regionEnd; ++length) {
        SCOPED_TRACE(length);
        const CIncomingSms sms = ReceivedSms::Text(whole.left(length));
        CSmsRepeaterConfigReport report;
        EXPECT_FALSE(report.ExtractData(&sms));
    }
    // No result is asserted for these lengths; the loop only runs the parser over texts cut after
    // the region.
    for (qsizetype length = regionEnd; length <= whole.size(); ++length) {
        const CIncomingSms sms = ReceivedSms::Text(whole.left(length));
        CSmsRepeaterConfigReport report;
        report.ExtractData(&sms); // reads only inside the text
    }
    CSmsRepeaterConfigReport report;
    // A null message is refused.
    EXPECT_FALSE(report.ExtractData(nullptr));
}

} // namespace
