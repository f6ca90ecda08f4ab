/*
 * Tests SignalStrengthIndicator, which turns a modem RSSI reading into a level from 0 to 5, keeps
 * a status text, and writes one line to the application log each time what it shows changes.
 * Update takes whether the modem is running and the reading, and returns the level to display.
 */
#include "Core/Shell/SignalStrengthIndicator.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SignalStrengthIndicatorTest, RssiMapsToSixLevels)
{
    // Pairs of reading and level; the listed levels rise every six units and stop at 5, so 20
    // gives 3 and 31 gives 5.
    const int cases[][2] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {18, 3}, {24, 4}, {29, 4}, {30, 5}, {31, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(SignalStrengthIndicator::LevelOfRssi(c[0]), c[1]) << c[0];
}

TEST(SignalStrengthIndicatorTest, NoReadingKeepsTheLastLevelAndModemDownShowsZero)
{
    QTemporaryDir folder;
    ApplicationState state(folder.filePath(QStringLiteral("Tavrin.conf")));
    SignalStrengthIndicator indicator(state);
    EXPECT_EQ(indicator.Update(true, 20), 3);
    EXPECT_EQ(indicator.GetStatusText(), QStringLiteral("Modem Signal Strength: 3"));
    // 99 counts as no reading: the level stays at 3 but the text changes.
    EXPECT_EQ(indicator.Update(true, 99), 3);
    EXPECT_EQ(indicator.GetStatusText(), QStringLiteral("Signal Strength Not Available"));
    EXPECT_EQ(indicator.Update(false, 31), 0);
    EXPECT_EQ(indicator.GetStatusText(), QStringLiteral("Modem Not Running"));
    // The 0 for a stopped modem is only what is shown; the remembered level is still 3.
    EXPECT_EQ(indicator.GetLastLevel(), 3);
}

TEST(SignalStrengthIndicatorTest, WritesOneApplicationLogLinePerChangeOfWhatIsShown)
{
    QTemporaryDir folder;
    ApplicationState state(folder.filePath(QStringLiteral("Tavrin.conf")));
    const QString log = folder.filePath(QStringLiteral("TavrinAppLog.log"));
    state.GetSettings().SetAppLogFileLoc(log);
    SignalStrengthIndicator indicator(state);
    indicator.Update(true, 31);
    indicator.Update(true, 30); // still level 5
    indicator.Update(true, 99);
    indicator.Update(true, 99);
    indicator.Update(false, 0);
    indicator.Update(false, 0);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Each line ends in a carriage return before the newline used for the split, so the log holds
    // CRLF lines.
    ASSERT_EQ(lines.size(), 4); // three lines and the empty rest
    EXPECT_TRUE(lines[0].endsWith("|MODEM|Modem Signal Strength|5|    (Notes: 0=No signal -> 5= STRONG/FULL SIGNAL)\r"))
        << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith("|MODEM|Modem Signal Strength|Signal Strength Not Available|\r"))
        << lines[1].constData();
    EXPECT_TRUE(lines[2].endsWith("|MODEM|Modem Signal Strength|Modem Not Running|\r")) << lines[2].constData();
}
