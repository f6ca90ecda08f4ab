#include "Core/Summary/SummaryNavigation.h"

#include "Core/Application/ApplicationState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace SummaryNavigation;

namespace {

class SummaryNavigationTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    ApplicationState app{folder.filePath(QStringLiteral("Tavrin.conf"))};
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
        EXPECT_EQ(OpenList(app, c.list), c.topLevel);
        EXPECT_EQ(TakeAdministrationPage(app), c.nested);
        EXPECT_EQ(TakeAdministrationPage(app), -1) << "the flag is taken once";
    }
}

TEST_F(SummaryNavigationTest, WhenSeveralFlagsAreRaisedTheNewListWins)
{
    OpenList(app, List::New);
    OpenList(app, List::Registered);
    OpenList(app, List::All);
    EXPECT_EQ(TakeAdministrationPage(app), kNewNoctalsPage);
    EXPECT_FALSE(app.m_SummaryOpenRegisteredList || app.m_SummaryOpenAllList || app.m_SummaryOpenNewList);
}

TEST_F(SummaryNavigationTest, TheLeakFlagIsTakenByTheSensorIndexPageNotItsHolder)
{
    EXPECT_EQ(SensorsPageToShow(app), -1);
    EXPECT_EQ(OpenList(app, List::InLeak), kSensorsPage);
    EXPECT_EQ(SensorsPageToShow(app), kSensorIndexPage);
    EXPECT_EQ(SensorsPageToShow(app), kSensorIndexPage);
    EXPECT_TRUE(TakeLeakFilter(app));
    EXPECT_FALSE(TakeLeakFilter(app));
    EXPECT_EQ(SensorsPageToShow(app), -1);
}

} // namespace
