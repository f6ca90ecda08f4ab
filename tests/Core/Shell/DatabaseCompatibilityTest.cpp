/*
 * Checks IsDatabaseCompatible, which reads the magic number and version row from a database file.
 * It also checks IsDatabaseVersionCompatible, which compares versions with the minor number read
 * as digits after a decimal point. A file that is missing, is not a database or carries another
 * magic number is refused, and the check does not create a missing file.
 */
#include "Core/Shell/DatabaseCompatibility.h"

#include "Support/TestSql.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// A file with only the tVersion row the check reads.
QString MakeDatabase(const QTemporaryDir& folder, const QString& name, const QVariant& magic, int major, int minor)
{
    // Each call makes a new file named `name` in the folder, holding a one-row tVersion table.
    const QString path = folder.filePath(name);
    TestSql::Exec(
        path, QStringLiteral("CREATE TABLE tVersion (MagicNumber TEXT, VersionMajor INTEGER, VersionMinor INTEGER)"));
    TestSql::Exec(path, QStringLiteral("INSERT INTO tVersion VALUES (?, ?, ?)"), {magic, major, minor});
    return path;
}

} // namespace

TEST(DatabaseCompatibilityTest, MinorNumberCountsAsDigitsAfterThePoint)
{
    const struct
    {
        int major;
        int minor;
        bool compatible;
    } cases[] = {
        {4, 3, true},   {4, 5, true},    {4, 20, true}, {4, 2, true},   {5, 0, true},
        {4, 19, false}, {4, 100, false}, {4, 1, false}, {3, 90, false},
    };
    // 4.20 reads as 4.2 and passes, while 4.19, 4.100 and 4.1 fall below it; 5.0 passes and 3.90
    // fails.
    for (const auto& c : cases)
        EXPECT_EQ(IsDatabaseVersionCompatible(c.major, c.minor), c.compatible) << c.major << "." << c.minor;
}

TEST(DatabaseCompatibilityTest, ReadsMagicNumberAndVersionFromTheFile)
{
    QTemporaryDir folder;
    EXPECT_TRUE(IsDatabaseCompatible(MakeDatabase(folder, "a.mdb", QStringLiteral("3202005694"), 4, 3)));
    EXPECT_FALSE(IsDatabaseCompatible(MakeDatabase(folder, "old.mdb", QStringLiteral("3202005694"), 4, 19)));
    // The right version with another magic number is still refused.
    EXPECT_FALSE(IsDatabaseCompatible(MakeDatabase(folder, "other.mdb", QStringLiteral("1234"), 4, 3)));
}

TEST(DatabaseCompatibilityTest, MissingOrForeignFilesAreIncompatibleAndNotCreated)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.mdb"));
    EXPECT_FALSE(IsDatabaseCompatible(missing));
    // Checking the missing file must not leave an empty database behind.
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = folder.filePath(QStringLiteral("notes.mdb"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database at all");
    file.close();
    EXPECT_FALSE(IsDatabaseCompatible(text));
    EXPECT_FALSE(IsDatabaseCompatible(QString()));
}
