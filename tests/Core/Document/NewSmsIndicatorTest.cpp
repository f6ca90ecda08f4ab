/*
 * Checks the new-SMS counter and blink helpers: a message counts only while the window is
 * minimised, Reset reports whether there was anything to clear, and the blink icon and tooltip
 * follow fixed values.
 */
#include "Core/Document/NewSmsIndicator.h"

#include <gtest/gtest.h>

TEST(NewSmsIndicatorTest, CountsOnlyWhileMinimised)
{
    NewSmsIndicator indicator;
    indicator.NoteNewMessage();
    EXPECT_FALSE(indicator.HasNewSms());
    EXPECT_EQ(indicator.GetNewSmsCount(), 0u);

    indicator.SetMinimised(true);
    indicator.NoteNewMessage();
    indicator.NoteNewMessage();
    EXPECT_TRUE(indicator.HasNewSms());
    EXPECT_EQ(indicator.GetBlinkTip(), QStringLiteral("2 nuevo SMS recibido"));

    indicator.SetMinimised(false);
    EXPECT_TRUE(indicator.Reset());
    EXPECT_FALSE(indicator.HasNewSms());
    EXPECT_EQ(indicator.GetNewSmsCount(), 0u);
    EXPECT_FALSE(indicator.Reset());
}

TEST(NewSmsIndicatorTest, BlinkAlternatesTheTwoIconsAndTipNamesTheVersion)
{
    EXPECT_EQ(NewSmsIndicator::NextBlinkIcon(128), 134);
    EXPECT_EQ(NewSmsIndicator::NextBlinkIcon(134), 128);
    // Any icon other than 128 leads to 128, so a blink started from an unknown icon such as 0
    // begins on 128.
    EXPECT_EQ(NewSmsIndicator::NextBlinkIcon(0), 128);
    EXPECT_EQ(NewSmsIndicator::GetNormalTip(QStringLiteral("v4.3 ")), QStringLiteral("Tavrin v4.3 "));
}
