#include "Core/Reports/GnetReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"
#include "Support/RepeaterReportsSupport.h"

namespace {

const QDateTime kHostTime = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));

class GnetReportTest : public ParsingTest
{
protected:
    void SetUp() override { m_Clock.now = kHostTime; }
};

// Serial high 00, middle 30, low 39 (12345); flags 0x27 (leak, unscheduled,
// state changed, low radio); level 40; spread 0A; radio digits "0F"; year 07,
// month 0A, day 19, hour 0E, minute 1E.
const QString kRecord = QStringLiteral("D2303927400A000F070A190E1E");
// Serial 01 00 02 (65538); flags 0x80 (battery low); year 01; month 0D and
// day 00 out of range.
const QString kRecord2 = QStringLiteral("D2000280100101A5010D000000");

QString Signed(const QString& text)
{
    return text + QLatin1Char('#') + CheckValue(text);
}

TEST_F(GnetReportTest, DecodesStatusAndRecords)
{
    const QString body = Signed(QStringLiteral("GNET0042,4F,") + kRecord + QStringLiteral(",") + kRecord2);
    const CIncomingSms sms = ReceivedSms::Text(body, QStringLiteral("+34611222333"));
    ASSERT_EQ(sms.GetType(), 13);
    CGnetReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    ASSERT_EQ(report.GetEntryCount(), 2);

    CNoctalReportEntry first;
    ASSERT_TRUE(report.GetEntry(0, first));
    EXPECT_EQ(first.RepeaterIdNumber, QStringLiteral("0042"));
    EXPECT_EQ(first.RepeaterUnscheduled, 1);
    EXPECT_EQ(first.RepeaterBatteryLow, 0);
    EXPECT_EQ(first.RepeaterGsmSignal, QStringLiteral("48%"));
    EXPECT_EQ(first.SMSRepeaterTEL, QStringLiteral("+34611222333"));
    EXPECT_EQ(first.Serial, QStringLiteral("00012345"));
    EXPECT_EQ(first.DayLeakState[0], QStringLiteral("L"));
    EXPECT_EQ(first.Unscheduled, 1);
    EXPECT_EQ(first.LeakStateChanged, 1);
    EXPECT_EQ(first.LowRfSignal, 1);
    EXPECT_EQ(first.BatteryLow, 0);
    EXPECT_EQ(first.DayLevel[0], 0x40);
    EXPECT_EQ(first.DaySpread[0], 0x0A);
    EXPECT_EQ(first.RfSignalTens, 150);
    EXPECT_EQ(first.RfSignalPercent, 94);
    EXPECT_EQ(first.DayDate[0], QDateTime(QDate(2007, 10, 25), QTime(14, 30)).toSecsSinceEpoch());
    EXPECT_EQ(first.AdditionalInformation, QStringLiteral("Tavrin"));
    EXPECT_EQ(first.Database, QStringLiteral("Tavrin"));
    EXPECT_EQ(first.ReceivedTime, kHostTime);

    CNoctalReportEntry second;
    ASSERT_TRUE(report.GetEntry(1, second));
    EXPECT_EQ(second.Serial, QStringLiteral("00065538"));
    EXPECT_EQ(second.DayLeakState[0], QStringLiteral("N"));
    EXPECT_EQ(second.BatteryLow, 1);
    EXPECT_EQ(second.Unscheduled, 0);
    EXPECT_EQ(second.RepeaterIdNumber, first.RepeaterIdNumber);
    EXPECT_EQ(second.RepeaterGsmSignal, first.RepeaterGsmSignal);
    EXPECT_EQ(second.RepeaterUnscheduled, 1);
    EXPECT_EQ(second.SMSRepeaterTEL, QStringLiteral("+34611222333"));
    EXPECT_EQ(second.DayDate[0], QDateTime(QDate(2001, 6, 16), QTime(0, 0)).toSecsSinceEpoch());
    // Only the first entry carries the reception time.
    EXPECT_EQ(second.ReceivedTime, CNoctalReportEntry().ReceivedTime);

    // The report's time stamp is the host's clock; the zone stays the network's.
    const SmsTimeStamp stamp = report.GetTimeStamp();
    EXPECT_EQ(stamp.Time.wYear, 2026);
    EXPECT_EQ(stamp.Time.wMonth, 3);
    EXPECT_EQ(stamp.Time.wDay, 14);
    EXPECT_EQ(stamp.Time.wHour, 9);
    EXPECT_EQ(stamp.Time.wSecond, 53);
    EXPECT_EQ(stamp.TimeZone, 8);
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34611222333"));
    EXPECT_EQ(report.GetRawText(), body);
}

TEST_F(GnetReportTest, StatusByteRules)
{
    struct Case
    {
        const char* status;
        int unscheduled;
        int batteryLow;
        const char* signal;
    } cases[] = {
        {"4F", 1, 0, "48%"}, {"1F", 0, 0, "100%"}, {"80", 0, 1, "0%"}, {"C1", 1, 1, "3%"}, {"zz", 0, 0, "0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const CIncomingSms sms =
            ReceivedSms::Text(Signed(QStringLiteral("GNET0001,%1,").arg(QString::fromLatin1(c.status)) + kRecord));
        CGnetReport report;
        ASSERT_TRUE(report.ExtractData(&sms));
        CNoctalReportEntry entry;
        report.GetEntry(0, entry);
        EXPECT_EQ(entry.RepeaterUnscheduled, c.unscheduled);
        EXPECT_EQ(entry.RepeaterBatteryLow, c.batteryLow);
        EXPECT_EQ(entry.RepeaterGsmSignal, QString::fromLatin1(c.signal));
    }
}

TEST_F(GnetReportTest, CheckValueAndMarkerFailures)
{
    const QString good = QStringLiteral("GNET0042,4F,") + kRecord;
    struct Case
    {
        QString text;
        bool parsed;
        int count;
    } cases[] = {
        {Signed(good), true, 1},
        // Any character changed before the "#" breaks the sum.
        {Signed(good).replace(5, 1, QLatin1Char('1')), false, 0},
        // No "#", or "#" only as the first character: taken without a check.
        {good, true, 1},
        {QStringLiteral("#") + good.mid(1), true, 1},
        // A text ending in "#" checks against 0.
        {good + QLatin1Char('#'), false, 0},
        // The marker may be written in lower case.
        {Signed(QStringLiteral("GNET0042,4F,d2") + kRecord.mid(2)), true, 1},
        // A record without its "D2" marker.
        {Signed(QStringLiteral("GNET0042,4F,") + QStringLiteral("X2") + kRecord.mid(2)), false, 0},
        // Status only, or no commas at all: no records.
        {Signed(QStringLiteral("GNET0042,4F")), true, 0},
        {Signed(QStringLiteral("GNET")), true, 0},
        // At most fourteen records are decoded.
        {Signed(QStringLiteral("GNET0042,4F,") + (kRecord + QLatin1Char(',')).repeated(20)), true, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const CIncomingSms sms = ReceivedSms::Text(c.text);
        CGnetReport report;
        EXPECT_EQ(report.ExtractData(&sms), c.parsed);
        EXPECT_EQ(report.GetEntryCount(), c.count);
        // Failures still name the sender.
        EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
    }
    CGnetReport report;
    EXPECT_FALSE(report.ExtractData(nullptr));
}

TEST_F(GnetReportTest, NextRecordMarkerIsFoundInEitherCase)
{
    for (const char* separator : {",D2", ",d2"}) {
        SCOPED_TRACE(separator);
        const QString body =
            Signed(QStringLiteral("GNET0042,4F,") + kRecord + QString::fromLatin1(separator) + kRecord2.mid(2));
        const CIncomingSms sms = ReceivedSms::Text(body);
        CGnetReport report;
        ASSERT_TRUE(report.ExtractData(&sms));
        ASSERT_EQ(report.GetEntryCount(), 2);
        CNoctalReportEntry second;
        report.GetEntry(1, second);
        EXPECT_EQ(second.Serial, QStringLiteral("00065538"));
    }
}

TEST_F(GnetReportTest, HourAndMinuteOutOfRangeFailTheReport)
{
    struct Case
    {
        const char* hourMinute;
        bool parsed;
    } cases[] = {
        {"0000", true}, {"173B", true}, {"1700", true}, {"183B", false}, {"003C", false}, {"FFFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hourMinute);
        const QString second = kRecord2.left(22) + QString::fromLatin1(c.hourMinute);
        const CIncomingSms sms =
            ReceivedSms::Text(Signed(QStringLiteral("GNET0042,4F,") + kRecord + QLatin1Char(',') + second));
        CGnetReport report;
        EXPECT_EQ(report.ExtractData(&sms), c.parsed);
        // The first record stays decoded, as after a missing marker.
        EXPECT_EQ(report.GetEntryCount(), c.parsed ? 2 : 1);
        EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
    }
}

TEST_F(GnetReportTest, RecordsNotFollowedByCommaD2StartOverFromTheFirst)
{
    // Two records' worth of text, the second not introduced by ",D2": the
    // search for the next record starts over and reads the first again.
    const QString body = Signed(QStringLiteral("GNET0042,4F,") + kRecord + QStringLiteral(";") + kRecord);
    const CIncomingSms sms = ReceivedSms::Text(body);
    CGnetReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    ASSERT_EQ(report.GetEntryCount(), 2);
    CNoctalReportEntry second;
    report.GetEntry(1, second);
    EXPECT_EQ(second.Serial, QStringLiteral("00012345"));
}

} // namespace
