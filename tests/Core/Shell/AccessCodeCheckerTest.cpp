/*
 * Checks AccessCodeChecker, which compares a typed code with two hashes kept in CRegistrySettings
 * and answers Higher, Lower or None. The checker keeps reading the settings it was built on, so a
 * hash changed after construction takes effect on the next Check. When a right code matches a hash
 * in an earlier form, the hash is rewritten as "pbkdf2-sha256$rounds$salt$digest" and saved; a
 * wrong code writes nothing. The work factor is static state, so a test that changes it puts it
 * back.
 */
#include "Core/Shell/AccessCodeChecker.h"
#include "Core/Shell/RegistrySettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Level = AccessCodeChecker::Level;

class AccessCodeCheckerTest : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder, so no settings file is left from an earlier test.
    QString File() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }
    QTemporaryDir folder;
};

TEST_F(AccessCodeCheckerTest, KnowsTheProgramsOwnCodesOnlyAsTypedWhole)
{
    CRegistrySettings settings(File());
    settings.Load();
    const AccessCodeChecker checker(settings);
    // A fresh settings file yields the built-in codes. Each is accepted only when typed exactly,
    // with no blanks, line ends, or extra or missing digits.
    EXPECT_EQ(checker.Check(QStringLiteral("564738291")), Level::Higher);
    EXPECT_EQ(checker.Check(QStringLiteral("938274")), Level::Lower);
    for (const char* wrong : {"", " 564738291", "564738291 ", "56473829", "5647382910", "938274\n", "x"})
        EXPECT_EQ(checker.Check(QString::fromLatin1(wrong)), Level::None) << wrong;
    // The settings hold no code in the clear.
    EXPECT_FALSE(settings.GetHigherAccessCodeHash().contains(QStringLiteral("564738291")));
}

TEST_F(AccessCodeCheckerTest, AStoredCodeReplacesTheProgramsOwn)
{
    CRegistrySettings settings(File());
    // SaltedHash hashes a code under a chosen salt; the reload below shows that setting the hash
    // writes the file at once.
    settings.SetHigherAccessCodeHash(AccessCodeChecker::SaltedHash(QStringLiteral("1234"), QStringLiteral("pepper")));
    CRegistrySettings reloaded(File());
    reloaded.Load();
    const AccessCodeChecker checker(reloaded);
    EXPECT_EQ(checker.Check(QStringLiteral("1234")), Level::Higher);
    // The stored higher hash replaces the built-in higher code, while the lower code keeps its
    // built-in hash.
    EXPECT_EQ(checker.Check(QStringLiteral("564738291")), Level::None);
    EXPECT_EQ(checker.Check(QStringLiteral("938274")), Level::Lower);

    // A damaged setting unlocks nothing.
    reloaded.SetLowerAccessCodeHash(QStringLiteral("no separator"));
    // The checker sees this change although it was built earlier, and a value without the expected
    // separators matches no code.
    EXPECT_EQ(checker.Check(QStringLiteral("938274")), Level::None);
}

TEST_F(AccessCodeCheckerTest, AnEarlierHashIsStoredAgainSlowAndSaltedAfterTheNextRightCode)
{
    CRegistrySettings settings(File());
    settings.Load();
    const QString higherBefore = settings.GetHigherAccessCodeHash();
    const AccessCodeChecker checker(settings);

    // A wrong code rewrites nothing; the right one rewrites its own hash.
    EXPECT_EQ(checker.Check(QStringLiteral("111111")), Level::None);
    // A default-constructed CRegistrySettings holds the built-in hashes, so this shows the wrong
    // code left the lower hash untouched.
    EXPECT_EQ(settings.GetLowerAccessCodeHash(), CRegistrySettings().GetLowerAccessCodeHash());
    EXPECT_EQ(checker.Check(QStringLiteral("938274")), Level::Lower);
    // Only the hash of the level that matched is rewritten.
    EXPECT_EQ(settings.GetHigherAccessCodeHash(), higherBefore);
    const QString lower = settings.GetLowerAccessCodeHash();
    // The new form has four '$'-separated fields: scheme name, round count, a 16-byte salt and a
    // 32-byte digest, both in hex.
    const QStringList parts = lower.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4) << qPrintable(lower);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    // The round count written is the current work factor.
    EXPECT_EQ(parts[1].toInt(), AccessCodeChecker::WorkFactor());
    EXPECT_EQ(QByteArray::fromHex(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromHex(parts[3].toLatin1()).size(), 32);
    EXPECT_EQ(checker.Check(QStringLiteral("564738291")), Level::Higher);
    EXPECT_TRUE(settings.GetHigherAccessCodeHash().startsWith(QStringLiteral("pbkdf2-sha256$")));

    // Stored for good, and still the same codes.
    CRegistrySettings reloaded(File());
    reloaded.Load();
    EXPECT_EQ(reloaded.GetLowerAccessCodeHash(), lower);
    const AccessCodeChecker again(reloaded);
    EXPECT_EQ(again.Check(QStringLiteral("938274")), Level::Lower);
    EXPECT_EQ(again.Check(QStringLiteral("564738291")), Level::Higher);
    EXPECT_EQ(again.Check(QStringLiteral("93827")), Level::None);
    // Checking against an already salted hash leaves it exactly as stored.
    EXPECT_EQ(reloaded.GetLowerAccessCodeHash(), lower);

    // Another installation stores the same code under another salt.
    QTemporaryDir otherFolder;
    CRegistrySettings other(otherFolder.filePath(QStringLiteral("Tavrin.conf")));
    other.Load();
    EXPECT_EQ(AccessCodeChecker(other).Check(QStringLiteral("938274")), Level::Lower);
    // Each settings file gets its own salt, so the same code is stored under a different hash.
    EXPECT_NE(other.GetLowerAccessCodeHash(), lower);
}

TEST_F(AccessCodeCheckerTest, ASlowHashKeepsItsOwnRoundsAndADamagedOneUnlocksNothing)
{
    CRegistrySettings settings(File());
    // HashCode takes the round count explicitly, and 3 rounds appear as the second field.
    settings.SetHigherAccessCodeHash(AccessCodeChecker::HashCode(QStringLiteral("4321"), 3));
    EXPECT_TRUE(settings.GetHigherAccessCodeHash().startsWith(QStringLiteral("pbkdf2-sha256$3$")));
    const AccessCodeChecker checker(settings);
    EXPECT_EQ(checker.Check(QStringLiteral("4321")), Level::Higher);
    EXPECT_EQ(checker.Check(QStringLiteral("4322")), Level::None);

    const QStringList good = settings.GetHigherAccessCodeHash().split(QLatin1Char('$'));
    // Returns the good hash with field `index` replaced, so each damaged variant differs from a
    // working hash in one field only.
    const auto with = [&good](int index, const QString& value) {
        QStringList parts = good;
        parts[index] = value;
        return parts.join(QLatin1Char('$'));
    };
    // A wrong scheme; zero, negative, overflowing or non-numeric rounds; an empty salt or digest;
    // a shortened digest; or a fifth field each make the hash match nothing.
    for (const QString& damaged :
         {with(0, QStringLiteral("pbkdf2-sha1")), with(1, QStringLiteral("0")), with(1, QStringLiteral("-3")),
          with(1, QStringLiteral("99999999999")), with(1, QStringLiteral("x")), with(2, QString()),
          with(3, QString()), with(3, good[3].left(20)), good.join(QLatin1Char('$')) + QStringLiteral("$00")}) {
        settings.SetHigherAccessCodeHash(damaged);
        EXPECT_EQ(checker.Check(QStringLiteral("4321")), Level::None) << qPrintable(damaged);
    }
}

TEST_F(AccessCodeCheckerTest, WithoutAWorkFactorSetOneIsMeasured)
{
    const int injected = AccessCodeChecker::WorkFactor();
    // With 0 set, the next WorkFactor call measures a value, at least 10000 here.
    AccessCodeChecker::SetWorkFactor(0);
    EXPECT_GE(AccessCodeChecker::WorkFactor(), 10'000);
    // The injected value is put back so later tests keep their own work factor.
    AccessCodeChecker::SetWorkFactor(injected);
    EXPECT_EQ(AccessCodeChecker::WorkFactor(), injected);
}

} // namespace
