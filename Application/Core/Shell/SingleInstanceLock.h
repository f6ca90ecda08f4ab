#pragma once
// One running Tavrin per database: a lock file named after the database's
// canonical path. A second program on the same database finds the lock held;
// one on another database takes its own. A lock left by a program that died
// is taken over.

#include <QString>

#include <memory>

class QLockFile;

class SingleInstanceLock
{
public:
    // lockFolder: where the lock files live; empty for the user's runtime
    // folder (the temporary folder when there is none).
    explicit SingleInstanceLock(const QString& lockFolder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock of databasePath and then gives up any other lock held
    // before; false when another running program holds it, and the lock
    // held before is kept.
    bool Acquire(const QString& databasePath);
    void Release();
    bool IsHeld() const;
    // True when another running program holds the lock of databasePath; the
    // lock this object holds does not count. Nothing is taken.
    bool IsHeldElsewhere(const QString& databasePath) const;

    // The lock file's path for a database: the same for every spelling of
    // the same file.
    QString LockFilePath(const QString& databasePath) const;

private:
    QString m_Folder;
    QString m_LockPath;
    std::unique_ptr<QLockFile> m_Lock;
};
