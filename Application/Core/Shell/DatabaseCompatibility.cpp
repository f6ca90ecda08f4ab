/*
 * Decides whether a file is a usable Tavrin database. It opens the file through Qt's SQLite driver
 * under a connection name of its own, reads the tVersion row whose magic number matches, and
 * compares that row's version, as a decimal fraction, with 4.20. The writability test opens a
 * separate connection that tries to take a write lock and rolls it back at once. Each test closes
 * its database inside an inner block and only then removes the connection, so no handle outlives
 * the removal.
 */
#include "Core/Shell/DatabaseCompatibility.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdlib>

namespace {

constexpr quint32 kMagicNumber = 3202005694u; // 0xBEDABABE

// "%d.%d" read back as a decimal fraction in single precision, the way the
// version has always been compared.
float VersionAsFraction(int major, int minor)
{
    // For major 4 and minor 20 the text is "4.20", which reads as 4.2; minor 3 gives 4.3, which
    // passes against it, and minor 19 gives 4.19, which fails.
    const QByteArray text = QByteArray::number(major) + '.' + QByteArray::number(minor);
    return std::strtof(text.constData(), nullptr);
}

DatabaseCompatibility ReadCompatibility(QSqlDatabase& database)
{
    QSqlQuery query(database);
    // Any failure to prepare, run or find a matching row is reported as NotTavrin, the same as a
    // file that is not SQLite at all.
    if (!query.prepare(
            QStringLiteral("SELECT MagicNumber, VersionMajor, VersionMinor FROM tVersion WHERE MagicNumber = :magic")))
        return DatabaseCompatibility::NotTavrin;
    query.bindValue(QStringLiteral(":magic"), QStringLiteral("3202005694"));
    if (!query.exec() || !query.next())
        return DatabaseCompatibility::NotTavrin;
    const QVariant magicValue = query.value(0);
    // A null column reads as 0, which never equals the magic number; otherwise the text is
    // trimmed, read as an unsigned number and cut to its low 32 bits before the comparison.
    const quint32 magic =
        magicValue.isNull() ? 0u : static_cast<quint32>(magicValue.toString().trimmed().toULongLong() & 0xFFFFFFFFu);
    if (magic != kMagicNumber)
        return DatabaseCompatibility::NotTavrin;
    const auto major = static_cast<qint16>(query.value(1).toInt());
    const auto minor = static_cast<qint16>(query.value(2).toInt());
    return IsDatabaseVersionCompatible(major, minor) ? DatabaseCompatibility::Compatible
                                                     : DatabaseCompatibility::OtherVersion;
}

} // namespace

bool IsDatabaseVersionCompatible(int major, int minor)
{
    return VersionAsFraction(major, minor) >= VersionAsFraction(4, 20);
}

bool IsDatabaseCompatible(const QString& path)
{
    return CheckDatabaseCompatibility(path) == DatabaseCompatibility::Compatible;
}

bool IsDatabaseWritable(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    const QFile::Permissions permissions = QFile::permissions(path);
    // Write permission is granted before the test, so a file lacking it can still pass; whether
    // that took effect is checked again in the return.
    if (!(permissions & QFile::WriteOwner))
        QFile::setPermissions(path, permissions | QFile::WriteOwner | QFile::WriteUser);

    static QAtomicInt counter;
    // The atomic counter gives every call its own connection name, so calls on several threads
    // never replace each other's connection.
    const QString connectionName = QStringLiteral("tavrin-writable-%1").arg(counter.fetchAndAddRelaxed(1));
    bool writable = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(file.absoluteFilePath());
        // A zero busy timeout makes BEGIN IMMEDIATE fail at once, instead of waiting, when another
        // connection holds the lock.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (database.open()) {
            QSqlQuery query(database);
            // The first statement reads the header: a damaged file fails here.
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && query.next()) {
                // The reading statement is finished before the same query object starts the
                // transaction.
                query.finish();
                if (query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                    query.exec(QStringLiteral("ROLLBACK"));
                    writable = true;
                } else {
                    constexpr int kSqliteBusy = 5;
                    // The low byte of SQLite's extended error code is its primary code; only a
                    // busy lock counts as writable, and any other failure does not.
                    writable = (query.lastError().nativeErrorCode().toInt() & 0xFF) == kSqliteBusy;
                }
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return writable && (QFile::permissions(path) & QFile::WriteOwner);
}

DatabaseCompatibility CheckDatabaseCompatibility(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return DatabaseCompatibility::Missing;
    // An unreadable file exists, so it is reported as not a Tavrin database rather than as
    // missing.
    if (!file.isReadable())
        return DatabaseCompatibility::NotTavrin;

    static QAtomicInt counter;
    const QString connectionName = QStringLiteral("tavrin-compatibility-%1").arg(counter.fetchAndAddRelaxed(1));
    DatabaseCompatibility result = DatabaseCompatibility::NotTavrin;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(file.absoluteFilePath());
        // Read-only opening never creates or changes the file; an open that fails leaves the
        // result at NotTavrin.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open())
            result = ReadCompatibility(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return result;
}
