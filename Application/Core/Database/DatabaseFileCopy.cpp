/*
 * Copies a database file to a target path in one of two ways. A file that no connection holds is
 * copied as a plain file; a file that may be open is copied as a SQLite VACUUM INTO snapshot
 * through a new SqlConnection. Both ways first write to the target name plus ".part", clearing any
 * leftover from earlier. ReplaceTarget then deletes the target's -wal, -shm and -journal files and
 * renames the partial copy over it. Any failure removes the partial copy and its side files.
 */
#include "Core/Database/DatabaseFileCopy.h"

#include "Core/Database/SqlConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <filesystem>
#include <system_error>

namespace {

// For "/data/a.db" the partial copy is "/data/a.db.part". Because the suffix is fixed, a later
// call finds and clears a copy left by an interrupted run.
QString PartialPath(const QString& target)
{
    return target + QStringLiteral(".part");
}

void RemoveJournals(const QString& path)
{
    // SQLite keeps its side files beside the main file under these suffixes. Removing one that is
    // absent just returns false, and that result is ignored.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::remove(path + QStringLiteral("-journal"));
}

void RemoveWithJournals(const QString& path)
{
    QFile::remove(path);
    RemoveJournals(path);
}

// The complete copy takes the target's place in one rename; a failure
// leaves the target as it was and removes the partial copy.
bool ReplaceTarget(const QString& partial, const QString& target)
{
    // Owner write permission is added so the renamed target can be written even when the copy came
    // out read-only.
    QFile::setPermissions(partial, QFile::permissions(partial) | QFile::WriteOwner | QFile::WriteUser);
    // A journal of the file being replaced would be replayed into the copy.
    RemoveJournals(target);
    std::error_code error;
    // The error_code overload reports failure without throwing. encodeName gives the path in the
    // local 8-bit file-name encoding.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(partial).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), error);
    if (error) {
        RemoveWithJournals(partial);
        return false;
    }
    return true;
}

} // namespace

bool CopyUnopenedDatabaseFile(const QString& source, const QString& target)
{
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile())
        return false;
    const QString partial = PartialPath(target);
    // QFile::copy does not overwrite, so a .part file left from a failed run would make it fail.
    RemoveWithJournals(partial);
    if (!QFile::copy(source, partial)) {
        RemoveWithJournals(partial);
        return false;
    }
    return ReplaceTarget(partial, target);
}

bool CopyOpenDatabaseFile(const QString& source, const QString& target)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    const QString partial = PartialPath(target);
    // VACUUM INTO refuses a target file that already exists and is not empty, so the partial copy
    // is cleared before the query runs.
    RemoveWithJournals(partial);
    bool copied = false;
    {
        // The connection lives only inside this block and has gone out of scope before
        // ReplaceTarget runs.
        SqlConnection connection;
        if (connection.Open(source) != SqlConnection::OpenResult::Opened)
            return false;
        QSqlQuery query(connection.Database());
        // VACUUM INTO writes a new file from one read transaction.
        copied = query.prepare(QStringLiteral("VACUUM INTO :target"));
        if (copied) {
            query.bindValue(QStringLiteral(":target"), QFileInfo(partial).absoluteFilePath());
            copied = query.exec();
        }
    }
    if (!copied) {
        RemoveWithJournals(partial);
        return false;
    }
    return ReplaceTarget(partial, target);
}

bool IsSameDatabaseFile(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    // An empty canonical path means the file does not exist, so two missing paths never compare
    // equal.
    const QString a = QFileInfo(first).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(second).canonicalFilePath();
}
