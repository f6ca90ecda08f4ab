#include "Core/Database/SqlConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sys/stat.h>

#include <atomic>

namespace {

// Numbers each connection so that its Qt connection name is unique in the process, for example
// "tavrin-db-3" for the third.
std::atomic<quint64> g_connectionCount{0};
// Numbers savepoints the same way, so nested SqlTransactions never share a name.
std::atomic<quint64> g_savepointCount{0};
// Connections whose last BeginWrite came back Busy; each adds itself at most once, guarded by
// m_bWaitingToWrite.
std::atomic<int> g_writersWaiting{0};

// SQLite's primary result codes for a database that another connection holds.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

bool FileIdentity(const QString& path, quint64& device, quint64& inode)
{
    struct stat status
    { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    device = static_cast<quint64>(status.st_dev);
    inode = static_cast<quint64>(status.st_ino);
    return true;
}

bool Run(QSqlDatabase& database, const QString& sql, QSqlError* error = nullptr)
{
    QSqlQuery query(database);
    const bool done = query.exec(sql);
    if (!done && error)
        *error = query.lastError();
    return done;
}

constexpr int kBusyTimeoutMs = 5000;
// Pages kept in memory per connection (negative: in KiB). The panes read
// the newest rows of every unit or logger by index seeks; with a large
// history those pages no longer fit in SQLite's default 2 MiB.
constexpr int kCacheSizeKiB = 65536;

} // namespace

SqlConnection::SqlConnection()
    : m_Name(QStringLiteral("tavrin-db-%1").arg(++g_connectionCount))
{
}

SqlConnection::~SqlConnection()
{
    Close();
}

SqlConnection::OpenResult SqlConnection::Open(const QString& path)
{
    Close();
    m_Error.clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return OpenResult::Missing;

    m_Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_Name);
    // mode=rw: SQLite refuses to create the file should it vanish meanwhile.
    m_Database.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                               + QStringLiteral("?mode=rw"));
    // QSQLITE_OPEN_URI is what makes the driver honour the ?mode=rw suffix; the time-out lets
    // ordinary statements wait up to five seconds for another connection.
    m_Database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_Database.open()) {
        m_Error = m_Database.lastError().text();
        Close();
        return OpenResult::Refused;
    }
    // The first statement reads the file header: a file that is not an
    // SQLite database fails here, not at open().
    {
        QSqlQuery query(m_Database);
        if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()) {
            m_Error = query.lastError().text();
            // The query is let go before Close so that no query still uses the connection when Qt
            // removes it.
            query = QSqlQuery();
            Close();
            return OpenResult::Refused;
        }
        // The result is not checked, so Open succeeds either way; sent negative, 65536 means 64
        // MiB.
        query.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheSizeKiB));
    }
    m_Path = info.absoluteFilePath();
    FileIdentity(m_Path, m_Device, m_Inode);
    return OpenResult::Opened;
}

void SqlConnection::Close()
{
    StopWaitingToWrite();
    m_bWriting = false;
    m_Path.clear();
    m_Device = 0;
    m_Inode = 0;
    m_Prepared.clear();
    if (!m_Database.isValid())
        return;
    m_Database.close();
    m_Database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_Name);
}

std::shared_ptr<SqlConnection::PreparedStatement> SqlConnection::Prepared(const QString& sql,
                                                                          PositionalForm positional) const
{
    // The operations' texts are a fixed set; a bound keeps a mistake from
    // growing the table without end.
    constexpr qsizetype kMostKept = 500;
    if (!IsOpen())
        return nullptr;
    // operator[] inserts an empty slot for a new text; a failed prepare removes it again, so the
    // next call tries afresh.
    std::shared_ptr<PreparedStatement>& kept = m_Prepared[sql];
    if (!kept) {
        auto prepared = std::make_shared<PreparedStatement>();
        prepared->query = QSqlQuery(m_Database);
        prepared->query.setForwardOnly(true);
        if (!prepared->query.prepare(positional(sql, prepared->names))) {
            m_Prepared.remove(sql);
            return nullptr;
        }
        // The count includes the new slot: at 501 entries the whole cache is emptied and this
        // statement is handed out uncached.
        if (m_Prepared.size() > kMostKept) {
            m_Prepared.clear();
            return prepared;
        }
        kept = prepared;
    }
    // A cached statement that a live SqlStatement still marks in use is withheld, so the caller
    // prepares one of its own.
    return kept->inUse ? nullptr : kept;
}

bool SqlConnection::IsOpen() const
{
    return m_Database.isValid() && m_Database.isOpen();
}

bool SqlConnection::IsSameFile() const
{
    quint64 device = 0;
    quint64 inode = 0;
    return FileIdentity(m_Path, device, inode) && device == m_Device && inode == m_Inode;
}

SqlConnection::WriteResult SqlConnection::BeginWrite()
{
    m_Error.clear();
    if (!IsOpen()) {
        m_Error = QStringLiteral("not open");
        StopWaitingToWrite();
        return WriteResult::Failed;
    }
    // A second BeginWrite during a write reports Begun without starting another transaction; one
    // CommitWrite ends it.
    if (m_bWriting)
        return WriteResult::Begun;
    if (!IsSameFile()) {
        m_Error = QStringLiteral("%1: file removed or replaced").arg(m_Path);
        StopWaitingToWrite();
        return WriteResult::Failed;
    }
    // An open connection keeps writing into a file that was made read-only
    // after it opened; what the operator meant is that it be left alone.
    if (!(QFile::permissions(m_Path) & QFileDevice::WriteOwner)) {
        m_Error = QStringLiteral("%1: read-only").arg(m_Path);
        StopWaitingToWrite();
        return WriteResult::Failed;
    }
    QSqlError error;
    // The time-out is zeroed only around BEGIN IMMEDIATE, so a held lock fails at once instead of
    // blocking the caller; it is restored for ordinary statements.
    Run(m_Database, QStringLiteral("PRAGMA busy_timeout = 0"));
    const bool begun = Run(m_Database, QStringLiteral("BEGIN IMMEDIATE"), &error);
    Run(m_Database, QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    if (begun) {
        StopWaitingToWrite();
        m_bWriting = true;
        return WriteResult::Begun;
    }
    m_Error = error.text();
    // The mask keeps the primary result code of an extended one: 261 = 5 + 1*256 reads as 5, busy.
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    if (code != kSqliteBusy && code != kSqliteLocked) {
        StopWaitingToWrite();
        return WriteResult::Failed;
    }
    // Only the first refusal counts the connection; it stays counted until a write begins, fails
    // otherwise, or StopWaitingToWrite or Close runs.
    if (!m_bWaitingToWrite) {
        m_bWaitingToWrite = true;
        ++g_writersWaiting;
    }
    return WriteResult::Busy;
}

int SqlConnection::WritersWaiting()
{
    return g_writersWaiting.load();
}

void SqlConnection::StopWaitingToWrite()
{
    if (!m_bWaitingToWrite)
        return;
    m_bWaitingToWrite = false;
    --g_writersWaiting;
}

bool SqlConnection::CommitWrite()
{
    if (!m_bWriting)
        return false;
    QSqlError error;
    if (Run(m_Database, QStringLiteral("COMMIT"), &error)) {
        m_bWriting = false;
        return true;
    }
    // After a failed COMMIT the transaction is rolled back, so the connection is never left inside
    // it; the engine's text stays in ErrorText.
    m_Error = error.text();
    RollbackWrite();
    return false;
}

void SqlConnection::RollbackWrite()
{
    if (!m_bWriting)
        return;
    m_bWriting = false;
    Run(m_Database, QStringLiteral("ROLLBACK"));
}

SqlTransaction::SqlTransaction(const QSqlDatabase& database)
    : m_Database(database)
    , m_Name(QStringLiteral("tavrin_%1").arg(++g_savepointCount))
{
    // Inactive when the database is closed or the SAVEPOINT fails; then neither Commit nor the
    // destructor issues anything.
    m_Active = m_Database.isOpen() && Run(m_Database, QStringLiteral("SAVEPOINT ") + m_Name);
}

SqlTransaction::~SqlTransaction()
{
    if (!m_Active)
        return;
    // ROLLBACK TO undoes the changes but keeps the savepoint on SQLite's stack; RELEASE then
    // removes it.
    Run(m_Database, QStringLiteral("ROLLBACK TO ") + m_Name);
    Run(m_Database, QStringLiteral("RELEASE ") + m_Name);
}

bool SqlTransaction::Commit()
{
    if (!m_Active)
        return false;
    m_Active = false;
    // Inside an outer transaction, RELEASE only folds the changes into it; they reach the file
    // when that transaction commits.
    if (Run(m_Database, QStringLiteral("RELEASE ") + m_Name))
        return true;
    // Not released: undo what the savepoint holds.
    Run(m_Database, QStringLiteral("ROLLBACK TO ") + m_Name);
    Run(m_Database, QStringLiteral("RELEASE ") + m_Name);
    return false;
}
