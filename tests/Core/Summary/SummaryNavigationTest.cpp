/*
 * Checks the page routing of the summary sheet through one shared SummaryState. OpenList raises a
 * flag and returns the top-level page to show. A later take call returns the nested page and
 * clears the flag. The administration flags go through TakeAdministrationPage. The leak flag is
 * read by SensorsPageToShow without being cleared, and only TakeLeakFilter clears it.
 */
#include "Core/Summary/SummaryNavigation.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Summary/SummaryState.h"

#include <gtest/gtest.h>

using namespace SummaryNavigation;

namespace {

class SummaryNavigationTest : public ::testing::Test
{
protected:
    SummaryState summary;
};

TEST_F(SummaryNavigationTest, EachStatusButtonLeadsToItsListPage)
{
    struct Case
    {
        List list;
        int topLevel;
        int nested;
    };
    const Case cases[] = {
        {List::Registered, kAdministrationPage, kRegisteredNoctalsPage},
        {List::New, kAdministrationPage, kNewNoctalsPage},
        {List::All, kAdministrationPage, kAllNoctalsPage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenList(summary, c.list), c.topLevel);
        EXPECT_EQ(TakeAdministrationPage(summary), c.nested);
        EXPECT_EQ(TakeAdministrationPage(summary), -1) << "the flag is taken once";
    }
}

TEST_F(SummaryNavigationTest, WhenSeveralFlagsAreRaisedTheNewListWins)
{
    // With all three administration flags raised, one take returns the New page and clears every
    // flag, so Registered and All are never reached afterwards.
    OpenList(summary, List::New);
    OpenList(summary, List::Registered);
    OpenList(summary, List::All);
    EXPECT_EQ(TakeAdministrationPage(summary), kNewNoctalsPage);
    EXPECT_FALSE(summary.m_SummaryOpenRegisteredList || summary.m_SummaryOpenAllList || summary.m_SummaryOpenNewList);
}

TEST_F(SummaryNavigationTest, TheLeakFlagIsTakenByTheSensorIndexPageNotItsHolder)
{
    EXPECT_EQ(SensorsPageToShow(summary), -1);
    EXPECT_EQ(OpenList(summary, List::InLeak), kSensorsPage);
    EXPECT_EQ(SensorsPageToShow(summary), kSensorIndexPage);
    // Asking twice gives the same page, because the flag stays raised until the sensor index page
    // takes its filter.
    EXPECT_EQ(SensorsPageToShow(summary), kSensorIndexPage);
    EXPECT_TRUE(TakeLeakFilter(summary));
    EXPECT_FALSE(TakeLeakFilter(summary));
    EXPECT_EQ(SensorsPageToShow(summary), -1);
}

} // namespace
