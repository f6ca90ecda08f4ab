/*
 * Checks that CSerialAlphabetAllocator picks, for a given serial, the first name "serial
 * (letters)" not already in a list. Lengths are tried from one letter upward, and within a length
 * in alphabetical order. Names of other serials, and names with no letters or more than four, do
 * not count. FindFreeAlphabet returns false and leaves the allocation empty once all 475254 names
 * of one to four letters are taken.
 */
#include "Core/Rules/SerialAlphabetAllocator.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString kSerial = QStringLiteral("00123456");

QString Alphabet(const QString& letters)
{
    // Builds the name format the allocator reads and returns, such as "00123456 (ab)".
    return kSerial + QStringLiteral(" (") + letters + QLatin1Char(')');
}

// Every alphabet of `letters` letters from the first up to and including `last`.
QStringList AlphabetsUpTo(int letters, const QString& last)
{
    QStringList result;
    // Counts like an odometer over a to z, with the rightmost letter changing fastest, so "az" is
    // followed by "ba". `last` must be a string of `letters` lowercase letters, or the loop does
    // not end.
    QString candidate(letters, QLatin1Char('a'));
    for (;;) {
        result.append(Alphabet(candidate));
        if (candidate == last)
            return result;
        for (int i = letters - 1; i >= 0; --i) {
            if (candidate[i] != QLatin1Char('z')) {
                candidate[i] = QChar(candidate[i].unicode() + 1);
                break;
            }
            // A z wraps to a, and the carry moves one position left.
            candidate[i] = QLatin1Char('a');
        }
    }
}

// One allocation case: a test name, the names already taken and the name expected.
struct AllocationCase
{
    const char* name;
    QStringList existing;
    QString expected;
};

// Names the case in test names and failure messages.
std::ostream& operator<<(std::ostream& out, const AllocationCase& c)
{
    return out << c.name;
}

class SerialAlphabetAllocation : public ::testing::TestWithParam<AllocationCase>
{ };

TEST_P(SerialAlphabetAllocation, FindsFirstFreeAlphabet)
{
    CSerialAlphabetAllocator allocator;
    // FindFreeAlphabet must succeed before the allocated name is read.
    ASSERT_TRUE(allocator.FindFreeAlphabet(GetParam().existing, kSerial));
    EXPECT_EQ(allocator.GetAllocatedAlphabet(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SerialAlphabetAllocation,
    ::testing::Values(
        AllocationCase{"Empty", {}, Alphabet("a")}, AllocationCase{"AfterA", {Alphabet("a")}, Alphabet("b")},
        AllocationCase{"GapAfterB", {Alphabet("a"), Alphabet("b"), Alphabet("e")}, Alphabet("c")},
        AllocationCase{"GapBetweenAAndE", {Alphabet("a"), Alphabet("e")}, Alphabet("b")},
        AllocationCase{"FreeA", {Alphabet("b")}, Alphabet("a")},
        AllocationCase{"OneLetterFull", AlphabetsUpTo(1, "z"), Alphabet("aa")},
        AllocationCase{"OneLetterFullAndAToAz", AlphabetsUpTo(1, "z") + AlphabetsUpTo(2, "az"), Alphabet("ba")},
        AllocationCase{"OtherLengthsIgnored", {kSerial + " ()", Alphabet("a"), Alphabet("aaaaa")}, Alphabet("b")},
        AllocationCase{"TwoLettersFull", AlphabetsUpTo(1, "z") + AlphabetsUpTo(2, "zz"), Alphabet("aaa")},
        AllocationCase{"ThreeLettersFull",
                       AlphabetsUpTo(1, "z") + AlphabetsUpTo(2, "zz") + AlphabetsUpTo(3, "zzz")
                           + AlphabetsUpTo(4, "aaab"),
                       Alphabet("aaac")}),
    [](const ::testing::TestParamInfo<AllocationCase>& info) { return std::string(info.param.name); });

TEST(SerialAlphabetAllocatorTest, StartsWithNothingAllocated)
{
    CSerialAlphabetAllocator allocator;
    EXPECT_TRUE(allocator.GetAllocatedAlphabet().isEmpty());
}

TEST(SerialAlphabetAllocatorTest, SerialsOfAnyLengthCountTheirOwnLetters)
{
    // The serial's length does not matter. "12345 (aa)" does not block the shorter "12345 (a)",
    // and "123456 (a)" belongs to another serial.
    const struct
    {
        const char* serial;
        QStringList existing;
        const char* expected;
    } cases[] = {
        {"12345", {"12345 (a)"}, "12345 (b)"},
        {"7", {"7 (a)", "7 (b)"}, "7 (c)"},
        {"1234567890", {"1234567890 (a)"}, "1234567890 (b)"},
        {"12345", {"12345 (aa)", "12345 (b)"}, "12345 (a)"},
        // Another serial's alphabets do not count.
        {"12345", {"123456 (a)", "12345 (a)"}, "12345 (b)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        CSerialAlphabetAllocator allocator;
        ASSERT_TRUE(allocator.FindFreeAlphabet(c.existing, QString::fromLatin1(c.serial)));
        EXPECT_EQ(allocator.GetAllocatedAlphabet(), QString::fromLatin1(c.expected));
    }
    QStringList full;
    // The 26 single-letter names fill the first length, so the next pick is "aa".
    for (char letter = 'a'; letter <= 'z'; ++letter)
        full << QStringLiteral("12345 (%1)").arg(QLatin1Char(letter));
    CSerialAlphabetAllocator allocator;
    ASSERT_TRUE(allocator.FindFreeAlphabet(full, QStringLiteral("12345")));
    EXPECT_EQ(allocator.GetAllocatedAlphabet(), QStringLiteral("12345 (aa)"));
}

TEST(SerialAlphabetAllocatorTest, FailsWhenEveryLengthIsFull)
{
    const QStringList all =
        AlphabetsUpTo(1, "z") + AlphabetsUpTo(2, "zz") + AlphabetsUpTo(3, "zzz") + AlphabetsUpTo(4, "zzzz");
    // 26 + 676 + 17576 + 456976 = 475254, every alphabet of one to four letters.
    ASSERT_EQ(all.size(), 475254);
    CSerialAlphabetAllocator allocator;
    EXPECT_FALSE(allocator.FindFreeAlphabet(all, kSerial));
    // A failed search leaves nothing allocated.
    EXPECT_TRUE(allocator.GetAllocatedAlphabet().isEmpty());
}

} // namespace
