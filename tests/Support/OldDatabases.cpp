/*
 * Finds the old-layout database files under the build tree, copies them as writable files, hashes
 * them and reads query results as text. Rows opens each file through its own read-only SQLite
 * connection and removes that connection before returning, so calls never share or keep a
 * connection.
 */
#include "Support/OldDatabases.h"

#include "Support/TemplateDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace OldDatabases {

QString PathOf(const QString& label)
{
    // PathOf("3.80") gives the build folder followed by /tests/old-databases/v3.80.mdb.
    return QStringLiteral(TAVRIN_BINARY_DIR "/tests/old-databases/v%1.mdb").arg(label);
}

QString TemplatePath()
{
    return TemplateDatabase::TemplatePath();
}

bool CopyFile(const QString& file, const QString& target)
{
    // QFile::copy does not overwrite an existing file, so the target is removed first.
    QFile::remove(target);
    if (!QFile::copy(file, target))
        return false;
    // The target is made owner read-write, so a read-only source still yields a writable copy.
    return QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

QByteArray Checksum(const QString& file)
{
    QFile in(file);
    // An unreadable file gives an empty array, which never equals a 32-byte SHA-256 result.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&in);
    return hash.result();
}

QList<QStringList> Rows(const QString& file, const QString& sql)
{
    // Each call gets a new connection name, because addDatabase with a name already in use
    // replaces that connection.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("old-databases-rows-%1").arg(++counter);
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                // A failing statement yields one row holding the marker and the driver's message,
                // so a comparison shows the error; a file that will not open yields no rows.
                rows.append({QStringLiteral("<error>"), query.lastError().text()});
            } else {
                while (query.next()) {
                    QStringList row;
                    for (int i = 0; i < query.record().count(); ++i)
                        row << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
                    rows.append(row);
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace OldDatabases
