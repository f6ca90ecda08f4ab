#include "Core/Shell/SignalStrengthIndicator.h"

#include "Core/Shell/ApplicationState.h"

#include <gtest/gtest.h>

TEST(SignalStrengthIndicatorTest, RssiMapsToSixLevels)
{
    const int cases[][2] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {18, 3}, {24, 4}, {29, 4}, {30, 5}, {31, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(SignalStrengthIndicator::LevelOfRssi(c[0]), c[1]) << c[0];
}

TEST(SignalStrengthIndicatorTest, NoReadingKeepsTheLastLevelAndModemDownShowsZero)
{
    ApplicationState state;
    SignalStrengthIndicator indicator;
    EXPECT_EQ(indicator.Update(true, 20), 3);
    EXPECT_EQ(indicator.GetStatusText(), QStringLiteral("Modem Signal Strength: 3"));
    EXPECT_EQ(indicator.Update(true, 99), 3);
    EXPECT_EQ(indicator.GetStatusText(), QStringLiteral("Signal Strength Not Available"));
    EXPECT_EQ(indicator.Update(false, 31), 0);
    EXPECT_EQ(indicator.GetStatusText(), QStringLiteral("Modem Not Running"));
    EXPECT_EQ(indicator.GetLastLevel(), 3);
}
