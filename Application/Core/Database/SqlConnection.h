#pragma once
// One SQLite connection to one database file, under a connection name of its
// own. Opening never creates a missing file; the connection runs in WAL mode
// with a busy time-out, so the document's connection and the short-lived
// ones of dialogs can share the file.

#include <QSqlDatabase>
#include <QString>

class SqlConnection
{
public:
    enum class OpenResult { Opened, Missing, Refused };

    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Closes whatever was open first. Refused also covers a file that is
    // not an SQLite database; the engine's description is in ErrorText().
    OpenResult Open(const QString& path);
    void Close();
    bool IsOpen() const;
    QSqlDatabase Database() const { return m_Database; }
    QString ErrorText() const { return m_Error; }

private:
    QString m_Name;
    QSqlDatabase m_Database;
    QString m_Error;
};

// One transaction around an operation that writes several rows; rolled back
// unless committed.
class SqlTransaction
{
public:
    explicit SqlTransaction(const QSqlDatabase& database);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool IsActive() const { return m_Active; }
    bool Commit();

private:
    QSqlDatabase m_Database;
    bool m_Active = false;
};
