#include "Core/Database/SqlConnection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>

namespace {

std::atomic<quint64> g_connectionCount{0};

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
            query = QSqlQuery();
            Close();
            return OpenResult::Refused;
        }
        query.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheSizeKiB));
    }
    return OpenResult::Opened;
}

void SqlConnection::Close()
{
    if (!m_Database.isValid())
        return;
    m_Database.close();
    m_Database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_Name);
}

bool SqlConnection::IsOpen() const
{
    return m_Database.isValid() && m_Database.isOpen();
}

SqlTransaction::SqlTransaction(const QSqlDatabase& database)
    : m_Database(database)
{
    m_Active = m_Database.isOpen() && m_Database.transaction();
}

SqlTransaction::~SqlTransaction()
{
    if (m_Active)
        m_Database.rollback();
}

bool SqlTransaction::Commit()
{
    if (!m_Active)
        return false;
    m_Active = false;
    return m_Database.commit();
}
