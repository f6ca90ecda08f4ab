/*
 * Checks the fixed version text and numbers of CAppVersion, and the uptime text: unpadded whole
 * days, then two-digit hours, minutes and seconds.
 */
#include "Core/Shell/AppVersion.h"

#include <gtest/gtest.h>

TEST(AppVersionTest, VersionTextEndsInTheBlankOfTheEmptySuffix)
{
    const CAppVersion version;
    // The text ends in a blank, where the empty suffix follows the number.
    EXPECT_EQ(version.GetVersionText(), QStringLiteral("v4.3 "));
    int major = 0;
    int minor = 0;
    version.GetVersion(major, minor);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 3);
}

TEST(AppVersionTest, UptimeShowsWholeDaysThenTwoDigitFields)
{
    const struct
    {
        qint64 seconds;
        const char* text;
    } cases[] = {
        {0, "Uptime: 0:00:00:00"},
        {59, "Uptime: 0:00:00:59"},
        {3600 + 2 * 60 + 3, "Uptime: 0:01:02:03"},
        {86399, "Uptime: 0:23:59:59"},
        {12 * 86400 + 5 * 3600 + 7, "Uptime: 12:05:00:07"},
    };
    // For example, 3723 seconds is 1 hour, 2 minutes and 3 seconds, shown as "0:01:02:03".
    for (const auto& c : cases)
        EXPECT_EQ(FormatUptimeText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
