#include "Core/Reports/SendraReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

namespace {

class SendraReportTest : public ParsingTest
{ };

qint64 LocalTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch();
}

TEST_F(SendraReportTest, CutsTheTextAfterTheFirstCommaIntoGroups)
{
    // Serial 003039 = 12345; minute, hour; day 05, month 0D (becomes June);
    // year; leak "l"; level 40; spread 0A. Then day 00 (becomes 16), month 02.
    const QString text = QStringLiteral("sdra:report,") + QStringLiteral("0030391005050D07l400A")
        + QStringLiteral("FFFFFF1005000207N0102") + QStringLiteral("12");
    const CIncomingSms sms = ReceivedSms::Text(text);
    ASSERT_EQ(sms.GetType(), 12);
    CSendraReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    ASSERT_EQ(report.GetEntryCount(), 2);

    CNoctalReportEntry entry;
    ASSERT_TRUE(report.GetEntry(0, entry));
    EXPECT_EQ(entry.Serial, QStringLiteral("12345"));
    EXPECT_EQ(entry.DayLeakState[0], QStringLiteral("l"));
    EXPECT_EQ(entry.DayLevel[0], 0x40);
    EXPECT_EQ(entry.DaySpread[0], 0x0A);
    EXPECT_EQ(entry.DayDate[0], LocalTime(1998, 6, 5, 1, 1));
    EXPECT_EQ(entry.AdditionalInformation, QStringLiteral("Sendra debug"));
    EXPECT_EQ(entry.Database, QStringLiteral("Tavrin"));
    EXPECT_EQ(entry.Deployed, 0);
    EXPECT_TRUE(entry.SMSRepeaterTEL.isEmpty());
    EXPECT_EQ(entry.SensitivityFilter, 15);

    ASSERT_TRUE(report.GetEntry(1, entry));
    EXPECT_EQ(entry.Serial, QStringLiteral("16777215"));
    EXPECT_EQ(entry.DayDate[0], LocalTime(1998, 2, 16, 1, 1));
    EXPECT_EQ(entry.DayLeakState[0], QStringLiteral("N"));

    EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
    EXPECT_EQ(report.GetRawText(), text);
    // Index 13 is an unfilled entry; 14 is refused and leaves the target as it was.
    entry.Serial = QStringLiteral("x");
    EXPECT_TRUE(report.GetEntry(13, entry));
    EXPECT_TRUE(entry.Serial.isEmpty());
    entry.Serial = QStringLiteral("x");
    EXPECT_FALSE(report.GetEntry(14, entry));
    EXPECT_EQ(entry.Serial, QStringLiteral("x"));
}

TEST_F(SendraReportTest, GroupCountRules)
{
    const QString group = QStringLiteral("0030391005050D07L400A");
    struct Case
    {
        QString text;
        int count;
        const char* serial;
    } cases[] = {
        {QStringLiteral("sdra:,") + group.left(20), 0, ""},
        // Without a comma the groups start at the first character.
        {group + QStringLiteral("sdra:"), 1, "12345"},
        // Day 31 of a 30-day month: runs on into the next, as the C library does.
        {QStringLiteral("sdra:,00303910051F0607L400A"), 1, "12345"},
        // At most fourteen groups are taken.
        {QStringLiteral("sdra:,") + group.repeated(20), 14, "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const CIncomingSms sms = ReceivedSms::Text(c.text);
        CSendraReport report;
        ASSERT_TRUE(report.ExtractData(&sms));
        EXPECT_EQ(report.GetEntryCount(), c.count);
        CNoctalReportEntry entry;
        report.GetEntry(0, entry);
        EXPECT_EQ(entry.Serial, QString::fromLatin1(c.serial));
    }
    const CIncomingSms june = ReceivedSms::Text(QStringLiteral("sdra:,00303910051F0607L400A"));
    CSendraReport report;
    report.ExtractData(&june);
    CNoctalReportEntry entry;
    report.GetEntry(0, entry);
    EXPECT_EQ(entry.DayDate[0], LocalTime(1998, 7, 1, 1, 1));
    EXPECT_FALSE(report.ExtractData(nullptr));
}

} // namespace
