/*
 * Tests SingleInstanceLock, which keeps one lock per database in a given lock folder so that two
 * instances cannot open the same database. Acquire takes a lock, Release gives it up, and a second
 * Acquire on the same object trades the former lock for the new one.
 */
#include "Core/Shell/SingleInstanceLock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SingleInstanceLockTest, SecondProgramOnTheSameDatabaseIsRefused)
{
    QTemporaryDir locks;
    QTemporaryDir data;
    const QString database = data.filePath(QStringLiteral("TVDB.mdb"));
    // The database file is created so that both spellings of its path name a real file on disk.
    QFile(database).open(QIODevice::WriteOnly);

    SingleInstanceLock first(locks.path());
    SingleInstanceLock second(locks.path());
    ASSERT_TRUE(first.Acquire(database));
    // The same file by another spelling is the same database.
    EXPECT_FALSE(second.Acquire(data.path() + QStringLiteral("/./TVDB.mdb")));
    // A refused Acquire leaves the object holding nothing.
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    EXPECT_TRUE(second.Acquire(database));
}

TEST(SingleInstanceLockTest, AnotherDatabaseTakesItsOwnLock)
{
    QTemporaryDir locks;
    SingleInstanceLock first(locks.path());
    SingleInstanceLock second(locks.path());
    // These databases are never created, yet their paths still get distinct lock files.
    ASSERT_TRUE(first.Acquire(locks.filePath(QStringLiteral("a.mdb"))));
    EXPECT_TRUE(second.Acquire(locks.filePath(QStringLiteral("b.mdb"))));
    EXPECT_NE(first.LockFilePath(locks.filePath(QStringLiteral("a.mdb"))),
              first.LockFilePath(locks.filePath(QStringLiteral("b.mdb"))));
}

TEST(SingleInstanceLockTest, SwitchingDatabaseGivesUpTheFormerLock)
{
    QTemporaryDir locks;
    SingleInstanceLock first(locks.path());
    SingleInstanceLock second(locks.path());
    ASSERT_TRUE(first.Acquire(locks.filePath(QStringLiteral("a.mdb"))));
    ASSERT_TRUE(first.Acquire(locks.filePath(QStringLiteral("b.mdb"))));
    EXPECT_TRUE(second.Acquire(locks.filePath(QStringLiteral("a.mdb"))));
}
