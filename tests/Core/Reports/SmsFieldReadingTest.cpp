/*
 * Checks DecimalText, ZeroPadded, IndexOfKey and UpperCased against the QString calls that give
 * the same results. Each test runs a case table and compares the helper's output with the QString
 * result for the same input, so any difference at an edge case fails.
 */
#include "Core/Reports/SmsFieldReading.h"

#include <gtest/gtest.h>
#include <limits>

// The parsers once formatted and searched through QString; these readers
// must give what those calls gave, edge cases included.
namespace {

TEST(SmsFieldReadingTest, DecimalTextWritesWhatQStringNumberWrites)
{
    // The int and qint64 limits check sign handling and full-length output at both ends of each
    // range.
    const qint64 values[] = {0,
                             7,
                             -7,
                             10,
                             -100,
                             std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min(),
                             std::numeric_limits<qint64>::max(),
                             std::numeric_limits<qint64>::min()};
    for (const qint64 value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(DecimalText(value), QString::number(value));
    }
}

TEST(SmsFieldReadingTest, ZeroPaddedWritesWhatArgWithZerosWrites)
{
    // Widths 0 and 1 are narrower than 42, and arg never truncates, so all digits must be kept;
    // 4294967295 covers the full unsigned range.
    const struct
    {
        quint32 value;
        int width;
    } cases[] = {{0, 8}, {5, 8}, {16777215, 8}, {123456789, 8}, {7, 2}, {42, 0}, {42, 1}, {5, 12}, {4294967295u, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 width %2").arg(c.value).arg(c.width).toStdString());
        EXPECT_EQ(ZeroPadded(c.value, c.width), QStringLiteral("%1").arg(c.value, c.width, 10, QLatin1Char('0')));
    }
}

TEST(SmsFieldReadingTest, IndexOfKeyFindsWhatQStringIndexOfFinds)
{
    const struct
    {
        const char* text;
        const char* key;
        // Start position; for "RX=0010", a start of 7, its length, or of 8 must give -1, as
        // QString::indexOf does.
        qsizetype from;
    } cases[] = {
        {"VBAT=3600MV SMS SMS TX:00FF", "SMS TX", 0},
        {"VBAT=3600MV SMS SMS TX:00FF", "SMS TX", 17},
        {"VBAT=3600MV", "VBAT=", 0},
        {"XVBAT=", "VBAT=", 0},
        {"VBAT", "VBAT=", 0},
        {"RX=0010", "RX=", 7},
        {"RX=0010", "RX=", 8},
        {"S/N=00FFFF", "=", 0},
        {"PDur=1E PDay=3E", "PDay=", 3},
        {"pday=3E", "PDay=", 0},
        {"", "ECU=", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.key);
        const QString text = QString::fromLatin1(c.text);
        // Matching is exact and case-sensitive: "pday=" does not match "PDay=", and "VBAT" lacks
        // the "=".
        EXPECT_EQ(IndexOfKey(text, QLatin1StringView(c.key), c.from), text.indexOf(QString::fromLatin1(c.key), c.from));
    }
}

TEST(SmsFieldReadingTest, UpperCasedKeepsOneCharacterForEach)
{
    const struct
    {
        const char16_t* text;
        const char16_t* upper;
    } cases[] = {
        {u"ksr0042 05-jan-10 08:02", u"KSR0042 05-JAN-10 08:02"},
        {u"azAZ@[`{09", u"AZAZ@[`{09"},
        // Beyond ASCII each character takes its own capital; the sharp s has
        // none of one character and stays.
        {u"b\u00e9\u00ff\u00b5\u00df", u"B\u00c9\u0178\u039c\u00df"},
        {u"", u""},
    };
    // Each character maps to one character; where the capital would take two, as for the sharp s,
    // the character is kept.
    for (const auto& c : cases)
        EXPECT_EQ(UpperCased(QStringView(c.text)), QStringView(c.upper));
}

} // namespace
