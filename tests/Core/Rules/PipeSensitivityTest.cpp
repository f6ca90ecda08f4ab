/*
 * Checks CPipeSensitivity: how a sensitivity setting is shown as percent and name, and how
 * combo-box indexes map to settings. It also checks the leak-day rule, both as the status-based
 * form used for display and as the numeric form, and the labels for caller codes. Finally it
 * counts the run of leak days that ends at the newest history row. Rows are given newest first,
 * and the run uses the same rule as a single shown day.
 */
#include "Core/Rules/PipeSensitivity.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NameCase
{
    int n;
    const char* percent;
    const char* name;
};

// Names the case in test names and failure messages.
std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    return out << c.n;
}

class PipeSensitivityNames : public ::testing::TestWithParam<NameCase>
{ };

TEST_P(PipeSensitivityNames, PercentAndName)
{
    CPipeSensitivity sensitivity;
    EXPECT_EQ(sensitivity.GetPercentText(GetParam().n), GetParam().percent);
    EXPECT_EQ(sensitivity.GetSensitivityName(GetParam().n), QString::fromUtf8(GetParam().name));
}

// Settings 15, 12 and 10 have their own names, and other settings show their percent followed by A
// medida. The percent is 175 minus 5 per step, so 0 gives 175%, 15 gives 100% and 40 gives -25%.
INSTANTIATE_TEST_SUITE_P(Cases, PipeSensitivityNames,
                         ::testing::Values(NameCase{15, "100%", "Normal 100%"}, NameCase{12, "115%", "Plastico 115%"},
                                           NameCase{10, "125%", "Sensitivo 125%"},
                                           NameCase{11, "120%", "120% A medida"}, NameCase{13, "110%", "110% A medida"},
                                           NameCase{5, "150%", "150% A medida"}, NameCase{0, "175%", "175% A medida"},
                                           NameCase{40, "-25%", "-25% A medida"}));

// The list has 21 entries, and index i stands for setting i + 5: index 0 is setting 5 (150%),
// index 10 is setting 15 (Normal 100%) and index 20 is setting 25 (50%).
TEST(PipeSensitivityTest, SelectionListMapsIndexToSetting)
{
    CPipeSensitivity sensitivity;
    const QStringList texts = sensitivity.GetSelectionListTexts();
    ASSERT_EQ(texts.size(), 21);
    EXPECT_EQ(texts[0], "150%");
    EXPECT_EQ(texts[5], "Sensitivo 125%");
    EXPECT_EQ(texts[7], "Plastico 115%");
    EXPECT_EQ(texts[8], "110%");
    EXPECT_EQ(texts[10], "Normal 100%");
    EXPECT_EQ(texts[20], "50%");
    EXPECT_EQ(CPipeSensitivity::SettingToComboIndex(5), 0);
    EXPECT_EQ(CPipeSensitivity::SettingToComboIndex(25), 20);
    EXPECT_EQ(CPipeSensitivity::ComboIndexToSetting(10), 15);
}

TEST(PipeSensitivityTest, LeakDayRuleInBothForms)
{
    // Default setting: the stored status decides for display, the numbers for the recount.
    EXPECT_FALSE(CPipeSensitivity::IsLeakDay(15, "No Leak", 60, 10));
    // The numeric form still judges under setting 15: 60 minus 10 is 50, above 15.
    EXPECT_TRUE(CPipeSensitivity::IsLeakReading(15, 60, 10));
    EXPECT_TRUE(CPipeSensitivity::IsLeakDay(15, "Leak", 0, 0));
    // The status must match Leak exactly; lower case does not count.
    EXPECT_FALSE(CPipeSensitivity::IsLeakDay(15, "leak", 0, 0));
    // Any other setting: level minus spread above n; equality is no leak; negative differences allowed.
    EXPECT_FALSE(CPipeSensitivity::IsLeakDay(20, "Leak", 40, 20));
    EXPECT_TRUE(CPipeSensitivity::IsLeakDay(20, "No Leak", 41, 20));
    // 25 minus 10 is 15, equal to the setting, so no leak.
    EXPECT_FALSE(CPipeSensitivity::IsLeakReading(15, 25, 10));
    // 10 minus 12 is -2, which is above -3, so a leak.
    EXPECT_TRUE(CPipeSensitivity::IsLeakReading(-3, 10, 12));
}

TEST(PipeSensitivityTest, CallerLabels)
{
    EXPECT_EQ(CPipeSensitivity::GetCallerLabel(0), "CModifyLogger::OnOK()");
    EXPECT_EQ(CPipeSensitivity::GetCallerLabel(2), "void CLocationPane::OnNoctalsloggersMakeloggeractive()");
    EXPECT_EQ(CPipeSensitivity::GetCallerLabel(3),
              "CManualLeakHistoryEntry::UpdateLeakStateMonitorTableAfterManualEntry()");
    // A code with no label gives empty text.
    EXPECT_EQ(CPipeSensitivity::GetCallerLabel(7), "");
}

// Under setting 15 the statuses decide. The run stops at the first No Leak row, so the older Leak
// row is not counted. Dates come out as day/month/year.
TEST(PipeSensitivityTest, CountsOnlyTheRunEndingWithTheNewestDay)
{
    const QList<CPipeSensitivity::HistoryDay> history{
        {QDate(2009, 5, 12), "Leak", 40, 10},
        {QDate(2009, 5, 11), "Leak", 35, 15},
        {QDate(2009, 5, 10), "No Leak", 20, 10},
        {QDate(2009, 5, 9), "Leak", 50, 5},
    };
    const CPipeSensitivity::LeakRun run = CPipeSensitivity::CountLeakRun(history, 15);
    EXPECT_EQ(run.days, 2);
    EXPECT_EQ(run.startDate, "11/05/2009");
    EXPECT_EQ(run.lastDate, "12/05/2009");

    // Starting at the No Leak row, the run is empty and both dates are empty text.
    const CPipeSensitivity::LeakRun none = CPipeSensitivity::CountLeakRun(history.mid(2), 15);
    EXPECT_EQ(none.days, 0);
    EXPECT_TRUE(none.startDate.isEmpty());
    EXPECT_TRUE(none.lastDate.isEmpty());

    // Two rows of one date in a run count as two days.
    const QList<CPipeSensitivity::HistoryDay> twice{{QDate(2009, 5, 12), "Leak", 40, 10},
                                                    {QDate(2009, 5, 12), "Leak", 40, 10}};
    EXPECT_EQ(CPipeSensitivity::CountLeakRun(twice, 15).days, 2);
}

TEST(PipeSensitivityTest, TheRunIsJudgedByTheSameRuleAsEachShownDay)
{
    // A status the logger reported decides under the default setting, the
    // level and spread under any other.
    const QList<CPipeSensitivity::HistoryDay> history{
        {QDate(2009, 5, 12), "Leak", 20, 10},
        {QDate(2009, 5, 11), "No Leak", 60, 10},
        {QDate(2009, 5, 10), "Leak", 60, 10},
    };
    // Setting 15 follows the statuses, so only the newest row counts before the No Leak row.
    EXPECT_EQ(CPipeSensitivity::CountLeakRun(history, 15).days, 1);
    // Setting 9 follows the numbers: 20 minus 10 and 60 minus 10 both exceed 9, so all three rows
    // count.
    EXPECT_EQ(CPipeSensitivity::CountLeakRun(history, 9).days, 3);
    // Setting 20: the newest row gives 10, not above 20, so the run is empty from the start.
    EXPECT_EQ(CPipeSensitivity::CountLeakRun(history, 20).days, 0);
}

} // namespace
