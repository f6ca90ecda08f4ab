/*
 * Checks how RepeaterSetCommand turns its fields into one "SET ..." line, and how the day helpers
 * convert between seven-position day strings, bit masks and two-digit hex text. Each test fills a
 * command by hand or from DialogExample and compares the Build output. The parameterized suites
 * spoil one field at a time and expect FirstFault to name that field and Build to return an empty
 * string. Numbers go out in lowercase hex, so 30 seconds becomes "1e" and an offset of 10 becomes
 * "0a".
 */
#include "Core/Rules/RepeaterSetCommand.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The dialog's example: no host numbers, a 30-second patrol at 10:00 from
// Monday to Friday, data sent at 11:00 on Mondays.
RepeaterSetCommand DialogExample()
{
    // Both numbers are left empty and the repeater type unset, so the example covers the "NONE"
    // path and the default-type path.
    RepeaterSetCommand command;
    command.patrolDurationSeconds = 30;
    command.patrolStartTime = "10:00";
    command.reportTime = "11:00";
    // A day string holds one position per day, starting at Sunday. "-MTWTF-" sets bits 1 to 5,
    // which gives the 3e in the expected head.
    command.patrolDays = "-MTWTF-";
    command.reportDays = "-M-----";
    return command;
}

TEST(RepeaterSetCommandTest, EveryRepeaterTypeGetsItsOwnTail)
{
    RepeaterSetCommand command = DialogExample();
    // The head is the same for every type; only the STAGGER tail depends on repeaterType.
    const QString head = "SET NUM1 NONE NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 1100 PAT-DAYS 3e RPT-DAYS 02";
    command.staggerDigits = 1;
    command.staggerOffsetSeconds = 10;
    // The stagger values are set, but the older type and the other type leave them out of the
    // line.
    command.repeaterType = "VELMOR_OLD";
    EXPECT_EQ(command.Build(), head);
    command.repeaterType = "RADIO-TECH";
    EXPECT_EQ(command.Build(), head);
    command.repeaterType = "VELMOR";
    // Only VELMOR appends the tail: 1 digit and an offset of 10 become "01 0a".
    EXPECT_EQ(command.Build(), head + " STAGGER 01 0a");
    command.staggerDigits = 2;
    command.staggerOffsetSeconds = 255;
    // An offset of 255 still fits in two hex digits as "ff".
    EXPECT_TRUE(command.Build().endsWith(" STAGGER 02 ff"));
    command.staggerDigits = 0;
    command.staggerOffsetSeconds = 0;
    // Zero values still send the tail as "00 00" rather than dropping it.
    EXPECT_TRUE(command.Build().endsWith(" STAGGER 00 00"));
}

TEST(RepeaterSetCommandTest, AStoredConfigurationSentAgainReadsAsTheResendExample)
{
    // The resend example: days S-T-T-S and -M-----, 3 digits, offset 20, a
    // "VELMOR" repeater. Empty numbers are sent as "NONE", as the dialog sends them.
    RepeaterSetCommand command;
    command.patrolDurationSeconds = 30;
    command.patrolStartTime = "10:00";
    // The report time is given without a colon and still comes out as "1100", so both forms are
    // accepted.
    command.reportTime = "1100";
    // S-T-T-S sets bits 0, 2, 4 and 6: 1 + 4 + 16 + 64 = 0x55.
    command.patrolDays = "S-T-T-S";
    command.reportDays = "-M-----";
    // No repeaterType is set, yet the tail appears, so the default type sends stagger values: 3
    // digits and an offset of 20 give "03 14".
    command.staggerDigits = 3;
    command.staggerOffsetSeconds = 20;
    EXPECT_EQ(command.Build(),
              "SET NUM1 NONE NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 1100 PAT-DAYS 55 RPT-DAYS 02 STAGGER 03 14");

    // Filled numbers go out as typed, including a leading plus.
    command.num1 = "+34600111222";
    command.num2 = "600333444";
    EXPECT_TRUE(command.Build().startsWith("SET NUM1 +34600111222 NUM2 600333444 PAT-DUR 1e "));
}

TEST(RepeaterSetCommandTest, DurationIsHexadecimalAndTimesGetTwoDigitsEach)
{
    RepeaterSetCommand command = DialogExample();
    command.patrolDurationSeconds = 120;
    // A one-digit hour or minute is zero-padded, so "7:5" gives "0705"; 120 seconds is hex "78".
    command.patrolStartTime = "7:5";
    command.reportTime = "23:59";
    EXPECT_TRUE(command.Build().contains(" PAT-DUR 78 PAT-START 0705 RPT-TIME 2359 ")) << command.Build().toStdString();
    command.patrolDurationSeconds = 20;
    EXPECT_TRUE(command.Build().contains(" PAT-DUR 14 "));
}

// One fault case: a label for output, a function that damages one field of a valid command, and
// the fault that field must report.
struct FaultCase
{
    const char* name;
    void (*spoil)(RepeaterSetCommand&);
    RepeaterSetCommand::Fault fault;
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c)
{
    return out << c.name;
}

class RepeaterSetFaults : public ::testing::TestWithParam<FaultCase>
{ };

// Values from a paste, a reply or a file that once went out inside the command.
TEST_P(RepeaterSetFaults, AreRefusedWhereTheCommandIsBuilt)
{
    RepeaterSetCommand command = DialogExample();
    // The baseline must be fault-free, so any fault found afterwards comes only from the spoil
    // function.
    ASSERT_EQ(command.FirstFault(), RepeaterSetCommand::Fault::None);
    GetParam().spoil(command);
    EXPECT_EQ(command.FirstFault(), GetParam().fault);
    // A command with a fault builds an empty string instead of a partial line.
    EXPECT_EQ(command.Build(), QString());
}

using Fault = RepeaterSetCommand::Fault;
// The cases cover blanks, an embedded keyword, a line end, a lone or misplaced plus, and malformed
// or out-of-range times. They also cover a duration of 256, one more than the largest two-digit
// hex value, and a stagger digit count of 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeaterSetFaults,
    ::testing::Values(
        FaultCase{"PastedBlanks", [](RepeaterSetCommand& c) { c.num1 = "+34 600 111 222"; }, Fault::Num1},
        FaultCase{"AnotherKeyword", [](RepeaterSetCommand& c) { c.num1 = "+34600111222 NUM2 +34999000111"; },
                  Fault::Num1},
        FaultCase{"LineEnd", [](RepeaterSetCommand& c) { c.num2 = "+34600111222\r\n"; }, Fault::Num2},
        FaultCase{"PlusAlone", [](RepeaterSetCommand& c) { c.num2 = "+"; }, Fault::Num2},
        FaultCase{"PlusInside", [](RepeaterSetCommand& c) { c.num2 = "34+600"; }, Fault::Num2},
        FaultCase{"LetterInHour", [](RepeaterSetCommand& c) { c.patrolStartTime = "7x:00"; }, Fault::PatrolStartTime},
        FaultCase{"ThreeDigitMinute", [](RepeaterSetCommand& c) { c.patrolStartTime = "10:007"; },
                  Fault::PatrolStartTime},
        FaultCase{"HourOutOfDay", [](RepeaterSetCommand& c) { c.patrolStartTime = "24:00"; }, Fault::PatrolStartTime},
        FaultCase{"EmptyHour", [](RepeaterSetCommand& c) { c.patrolStartTime = ":30"; }, Fault::PatrolStartTime},
        FaultCase{"KeywordInMinute", [](RepeaterSetCommand& c) { c.reportTime = "11:1 RPT-DAYS 7f"; },
                  Fault::ReportTime},
        FaultCase{"ShortClock", [](RepeaterSetCommand& c) { c.reportTime = "110"; }, Fault::ReportTime},
        FaultCase{"LongDuration", [](RepeaterSetCommand& c) { c.patrolDurationSeconds = 256; }, Fault::PatrolDuration},
        FaultCase{"ManyDigits", [](RepeaterSetCommand& c) { c.staggerDigits = 5; }, Fault::Stagger}));

TEST(RepeaterSetCommandTest, NoneAndEmptyNumbersAndOldTypesStaggeringPass)
{
    RepeaterSetCommand command = DialogExample();
    command.num1 = "NONE";
    command.num2 = "600333444";
    command.repeaterType = kRepeaterTypeVelmorOld;
    // Stagger values are checked only when they would be sent, so 99 passes for an older type.
    command.staggerDigits = 99; // not sent to an older repeater
    EXPECT_TRUE(command.Build().startsWith("SET NUM1 NONE NUM2 600333444 PAT-DUR 1e PAT-START 1000 RPT-TIME 1100"));
}

// One row of the day table: the day string, its bit mask and the mask as two-digit lowercase hex.
struct DayCase
{
    const char* days;
    int mask;
    const char* text;
};

// Names the case in test names and failure messages.
std::ostream& operator<<(std::ostream& out, const DayCase& c)
{
    return out << c.days;
}

class RepeaterDays : public ::testing::TestWithParam<DayCase>
{ };

TEST_P(RepeaterDays, ConvertBothWays)
{
    // Each row is checked in all three directions, so string to mask to string must round-trip.
    EXPECT_EQ(RepeaterDayMask(GetParam().days), GetParam().mask);
    EXPECT_EQ(RepeaterDayMaskText(GetParam().mask), GetParam().text);
    EXPECT_EQ(RepeaterDaysFromMask(GetParam().mask), GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeaterDays,
                         ::testing::Values(DayCase{"-------", 0x00, "00"}, DayCase{"SMTWTFS", 0x7f, "7f"},
                                           DayCase{"-MTWTF-", 0x3e, "3e"}, DayCase{"S-T-T-S", 0x55, "55"},
                                           DayCase{"-M-----", 0x02, "02"}, DayCase{"------S", 0x40, "40"}));

// Only the letter at a day's own position sets that day's bit, with Sunday at bit 0.
TEST(RepeaterDaysTest, OnlyTheDaysOwnLetterCounts)
{
    // A letter in the wrong position, a "0"/"1" text and a short text set nothing there.
    EXPECT_EQ(RepeaterDayMask("MS-----"), 0);
    // "1" is not a day letter, so seven of them still give 0.
    EXPECT_EQ(RepeaterDayMask("1111111"), 0);
    // Missing positions count as unset: "SM" sets Sunday and Monday only, 0x01 + 0x02 = 0x03.
    EXPECT_EQ(RepeaterDayMask("SM"), 0x03);
}

} // namespace
