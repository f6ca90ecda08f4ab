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
    QString File() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }
    QTemporaryDir folder;
};

TEST_F(AccessCodeCheckerTest, KnowsTheProgramsOwnCodesOnlyAsTypedWhole)
{
    CRegistrySettings settings(File());
    settings.Load();
    const AccessCodeChecker checker(settings);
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
    settings.SetHigherAccessCodeHash(AccessCodeChecker::SaltedHash(QStringLiteral("1234"), QStringLiteral("pepper")));
    CRegistrySettings reloaded(File());
    reloaded.Load();
    const AccessCodeChecker checker(reloaded);
    EXPECT_EQ(checker.Check(QStringLiteral("1234")), Level::Higher);
    EXPECT_EQ(checker.Check(QStringLiteral("564738291")), Level::None);
    EXPECT_EQ(checker.Check(QStringLiteral("938274")), Level::Lower);

    // A damaged setting unlocks nothing.
    reloaded.SetLowerAccessCodeHash(QStringLiteral("no separator"));
    EXPECT_EQ(checker.Check(QStringLiteral("938274")), Level::None);
}

} // namespace
