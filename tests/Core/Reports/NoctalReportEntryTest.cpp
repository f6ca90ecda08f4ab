/*
 * Checks hexadecimal text conversion and the default and copy behaviour of the plain record types
 * used by the report parsers. CHexConverter::ToInt is driven by a case table. The record tests
 * construct each type and compare its fields with the expected defaults, then copy a filled record
 * to check that assignment carries every field, including the far slots of the per-day arrays.
 * Each date field checked here starts equal to ZeroDateTime().
 */
#include "Core/Reports/HexConverter.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Reports/SmsRepeaterAlarmConfigData.h"
#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Reports/SmsRepeaterEngineeringEntry.h"
#include "Core/Reports/SmsRepeaterFirmwareVersionData.h"
#include "Core/Reports/ZeroDateTime.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(HexConverterTest, ReadsHexUntilTheFirstOtherCharacter)
{
    // An optional "0x" or "0X" prefix is skipped, digits are read in either case, and reading
    // stops at the first non-hex character; with no digits read, as for "", "0x" or " 1", the
    // result is 0.
    struct Case
    {
        const char* text;
        qint32 value;
    } cases[] = {
        {"1f", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"FF#", 255},
        {"G1", 0},
        {"", 0},
        {"0X", 0},
        {"0x", 0},
        {"7FFFFFFF", 0x7FFFFFFF},
        {"FFFFFFFF", -1},
        // Nine digits: the first is shifted out.
        {"123456789", 0x23456789},
        {" 1", 0},
        {"00FF", 255},
        {"x1", 0},
    };
    const CHexConverter converter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Digits accumulate into 32 bits: "FFFFFFFF" wraps to -1, and a ninth digit pushes the
        // first out, so "123456789" gives 0x23456789.
        EXPECT_EQ(converter.ToInt(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(NoctalReportEntryTest, NewEntryHasItsDefaults)
{
    const CNoctalReportEntry entry;
    EXPECT_EQ(entry.SensitivityFilter, 15);
    EXPECT_EQ(entry.RepeaterUnscheduled, 0);
    EXPECT_EQ(entry.RepeaterBatteryLow, 0);
    EXPECT_EQ(entry.RfSignalPercent, 0);
    EXPECT_EQ(entry.RfSignalTens, 0);
    // The four alarm flags are checked through their sum, which must be 0.
    EXPECT_EQ(entry.Unscheduled + entry.BatteryLow + entry.LowRfSignal + entry.LeakStateChanged, 0);
    EXPECT_EQ(entry.ReceivedTime, ZeroDateTime());
    EXPECT_TRUE(entry.Serial.isEmpty());
    EXPECT_TRUE(entry.Database.isEmpty());
    // Each day slot starts with level 0, spread 0 and an empty leak state.
    for (int day = 0; day < CNoctalReportEntry::DayCount; ++day) {
        EXPECT_EQ(entry.DayLevel[day], 0);
        EXPECT_EQ(entry.DaySpread[day], 0);
        EXPECT_TRUE(entry.DayLeakState[day].isEmpty());
    }
}

TEST(NoctalReportEntryTest, CopyTakesEveryDayUpToTheLast)
{
    CNoctalReportEntry entry;
    entry.Serial = QStringLiteral("00012345");
    // Index 49 checks that the copy reaches the far end of the day arrays, not only the first
    // slots.
    entry.DayDate[49] = 1000;
    entry.DayLeakState[49] = QStringLiteral("L");
    entry.DayLevel[49] = 40;
    entry.DaySpread[49] = 4;
    entry.ReceivedTime = QDateTime(QDate(2010, 1, 5), QTime(8, 2));
    CNoctalReportEntry copy;
    copy = entry;
    EXPECT_EQ(copy.Serial, entry.Serial);
    EXPECT_EQ(copy.DayDate[49], 1000);
    EXPECT_EQ(copy.DayLeakState[49], QStringLiteral("L"));
    EXPECT_EQ(copy.DayLevel[49], 40);
    EXPECT_EQ(copy.DaySpread[49], 4);
    EXPECT_EQ(copy.ReceivedTime, entry.ReceivedTime);
}

TEST(RepeaterRecordsTest, NewRecordsHaveTheirDefaults)
{
    const CSmsRepeaterConfigData config;
    // Repeater configuration defaults are text: a patrol duration of "30", a dash for each of the
    // seven day letters, and eight "0" characters for the option and alarm flags.
    EXPECT_EQ(config.PatrolDuration, QStringLiteral("30"));
    EXPECT_EQ(config.PatrolStartTime, QStringLiteral("10:00"));
    EXPECT_EQ(config.PatrolDays, QStringLiteral("-------"));
    EXPECT_EQ(config.DataReport_DayofWeek, QStringLiteral("-------"));
    EXPECT_EQ(config.DataReportTime, QStringLiteral("11:00"));
    EXPECT_EQ(config.NplusChangeOfLeakStateAlarm, QStringLiteral("0"));
    EXPECT_EQ(config.ECUOptions, QStringLiteral("00000000"));
    EXPECT_EQ(config.AlarmReportFlags, QStringLiteral("00000000"));
    EXPECT_TRUE(config.SerialNumber.isEmpty());
    EXPECT_EQ(config.StaggeringSerialDigits, 0);
    EXPECT_EQ(config.StaggeringTimeOffset, 0);

    const CSmsRepeaterEngineeringEntry levels;
    EXPECT_TRUE(levels.KSRTel.isEmpty());
    EXPECT_TRUE(levels.NetworkTimeText.isEmpty());
    EXPECT_EQ(levels.KSRStatusReadDate, ZeroDateTime());

    const CSmsRepeaterFirmwareVersionData version;
    EXPECT_EQ(version.KSRFWVersionReadDate, ZeroDateTime());
    EXPECT_TRUE(version.KSRFWVersion.isEmpty());

    // Freed through the virtual destructor, texts included (the leak checker watches).
    std::unique_ptr<CSmsRepeaterAlarmConfigData> alarm = std::make_unique<CSmsRepeaterAlarmConfigData>();
    EXPECT_EQ(alarm->KSRLowGSMAlarmState, 0);
    EXPECT_TRUE(alarm->ECUOptions.isEmpty());
    EXPECT_TRUE(alarm->KSRSerial.isEmpty());
    alarm->KSRSerial = QStringLiteral("12345678");
    // Copy-constructing from the heap record must give an equal record, serial text included.
    CSmsRepeaterAlarmConfigData copy = *alarm;
    EXPECT_EQ(copy, *alarm);
}

} // namespace
