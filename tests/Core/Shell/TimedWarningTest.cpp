/*
 * Checks that ShowTimedWarning, given a string id, records exactly one notice carrying that id's
 * text, a five-second duration and the warning icon.
 */
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

#include "Support/RecordingUserInterface.h"

#include <gtest/gtest.h>

TEST(TimedWarningTest, ShowsTheTextOfTheIdForFiveSecondsWithTheWarningIcon)
{
    RecordingUserInterface ui;
    ShowTimedWarning(ui, IDS_CONFIRM_OVERWRITE);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QString::fromUtf8("Ya existe un fichero con este nombre.\n\n¿Sobreescribir?"));
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
}
