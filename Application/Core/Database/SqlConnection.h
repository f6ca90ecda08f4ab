#pragma once
// One SQLite connection to one database file, under a connection name of its
// own. Opening never creates a missing file; the connection runs in WAL mode
// with a busy time-out, so the document's connection and the short-lived
// ones of dialogs can share the file.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <memory>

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

    // A statement prepared once on this connection and kept by its SQL text,
    // so that an operation run again does not prepare it again. One user at
    // a time: a statement in use is not handed out a second time.
    struct PreparedStatement
    {
        QSqlQuery query;
        QStringList names; // placeholder names, in order
        bool inUse = false;
    };
    // Turns the text's named placeholders into positional ones, listing the
    // names in order.
    using PositionalForm = QString (*)(const QString& sql, QStringList& names);
    // The kept statement for the text (prepared now if it was not yet, from
    // its positional form), or nullptr when it is in use or cannot be
    // prepared. A text kept already is found without being converted again.
    std::shared_ptr<PreparedStatement> Prepared(const QString& sql, PositionalForm positional) const;

    // Takes the write lock at once or not at all: a database that another
    // program holds is reported Busy without waiting, so the caller can wait
    // for it without blocking. Failed covers a file that is gone, replaced,
    // read-only, full or damaged; the reason is in ErrorText().
    enum class WriteResult { Begun, Busy, Failed };
    WriteResult BeginWrite();
    bool CommitWrite();
    void RollbackWrite();
    bool IsWriting() const { return m_bWriting; }

    // Connections of this program that found the write lock held and have
    // not had it since. A writer that holds the lock for long stretches (the
    // XML import) lets them in between its transactions.
    static int WritersWaiting();
    // A connection that found the write lock held and does not try again
    // now no longer counts among them.
    void StopWaitingToWrite();

private:
    // Whether the path still names the file this connection opened: a
    // removed or replaced file would take the rows with it.
    bool IsSameFile() const;

    QString m_Name;
    QString m_Path;
    quint64 m_Device = 0;
    quint64 m_Inode = 0;
    QSqlDatabase m_Database;
    QString m_Error;
    mutable QHash<QString, std::shared_ptr<PreparedStatement>> m_Prepared;
    bool m_bWriting = false;
    bool m_bWaitingToWrite = false;
};

// One transaction around an operation that writes several rows; rolled back
// unless committed. A savepoint, so that it nests inside a transaction the
// caller already holds (a received report is stored as one whole).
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
    QString m_Name;
    bool m_Active = false;
};
