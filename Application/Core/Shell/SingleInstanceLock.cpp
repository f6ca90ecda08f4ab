/*
 * Names each database's lock file by the SHA-1 of its canonical path and holds a QLockFile on it.
 * Acquire replaces the held lock only after the new one is taken. IsHeldElsewhere probes by
 * locking and at once unlocking.
 */
#include "Core/Shell/SingleInstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

SingleInstanceLock::SingleInstanceLock(const QString& lockFolder)
    : m_Folder(lockFolder)
{
    if (m_Folder.isEmpty())
        m_Folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (m_Folder.isEmpty())
        m_Folder = QDir::tempPath();
}

SingleInstanceLock::~SingleInstanceLock() = default;

QString SingleInstanceLock::LockFilePath(const QString& databasePath) const
{
    const QFileInfo file(databasePath);
    QString canonical = file.canonicalFilePath();
    // A database file that does not exist yet has no canonical path, so its absolute path is
    // hashed instead.
    if (canonical.isEmpty())
        canonical = file.absoluteFilePath();
    const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(m_Folder).filePath(QStringLiteral("tavrin-%1.lock").arg(QString::fromLatin1(digest)));
}

bool SingleInstanceLock::Acquire(const QString& databasePath)
{
    const QString path = LockFilePath(databasePath);
    if (IsHeld() && path == m_LockPath)
        return true;
    QDir().mkpath(m_Folder);
    auto lock = std::make_unique<QLockFile>(path);
    // Never stale by age: only a lock whose program is gone is taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    // Replacing m_Lock destroys the old QLockFile, which releases the earlier lock only now that
    // the new one is held.
    m_Lock = std::move(lock);
    m_LockPath = path;
    return true;
}

void SingleInstanceLock::Release()
{
    m_Lock.reset();
    m_LockPath.clear();
}

bool SingleInstanceLock::IsHeld() const
{
    return m_Lock && m_Lock->isLocked();
}

bool SingleInstanceLock::IsHeldElsewhere(const QString& databasePath) const
{
    const QString path = LockFilePath(databasePath);
    if (IsHeld() && path == m_LockPath)
        return false;
    QLockFile probe(path);
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    // Only LockFailedError means another program holds it; other errors, such as an unwritable
    // folder, count as not held.
    return probe.error() == QLockFile::LockFailedError;
}
