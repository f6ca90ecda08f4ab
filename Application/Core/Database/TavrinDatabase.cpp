/*
 * Opens a database file, checks that its tVersion row carries the expected magic value, and gives
 * the per-topic operations the helpers they share. Every helper works through SqlStatement on the
 * one kept connection and records its outcome in m_LastError through Succeed or Fail. When a file
 * opens, OpenDatabase also gives it, once, the logger index of tNoctalHistory and the planner
 * figures for that index. ReadDatabaseVersion and SetHostPCSIMNumber open a connection of their
 * own instead of using the object's.
 */
#include "Core/Database/TavrinDatabase.h"

#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace {

const char* const kVersionSql =
    "SELECT MagicNumber, VersionMajor, VersionMinor FROM tVersion WHERE MagicNumber = '3202005694'";

// The stored text is a decimal number above the signed 32-bit range; it is
// compared as the unsigned 32-bit value it wraps to.
// As SqlConnection waits for a lock held by another connection.
constexpr int kOpenBusyTimeoutMs = 5000;

// A null value or text that does not read as a number gives 0, which can never equal the nonzero
// kMagicNumber. Only the low 32 bits of the parsed number are kept.
quint32 MagicValue(const QVariant& stored)
{
    if (stored.isNull())
        return 0;
    return static_cast<quint32>(stored.toString().trimmed().toLongLong() & 0xFFFFFFFF);
}

bool RunQuiet(const QSqlDatabase& database, const QString& sql)
{
    QSqlQuery query(database);
    return query.exec(sql);
}

// The logger index of the history (the whole key a logger's rows are counted
// by) came into the template later: a file made before it gets it the first
// time it is opened writable, with the planner's figure the template gives
// it, derived from the date index's. A file locked by a writer or refused
// any write is read without it, only slower, and gets it at a later opening.
void AddLoggerHistoryIndex(const QSqlDatabase& database, const QString& path)
{
    {
        QSqlQuery present(database);
        // Returns when the index already exists and also when the check itself fails, so a file
        // whose catalogue cannot be read is left without any write.
        if (!present.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = "
                                         "'tNoctalHistory_Logger'"))
            || present.next())
            return;
    }
    if (!QFileInfo(path).isWritable())
        return;
    // With no busy timeout, BEGIN IMMEDIATE fails at once when another connection holds the write
    // lock, instead of waiting. The usual timeout is set back whether or not the transaction
    // began.
    RunQuiet(database, QStringLiteral("PRAGMA busy_timeout = 0"));
    const bool begun = RunQuiet(database, QStringLiteral("BEGIN IMMEDIATE"));
    RunQuiet(database, QStringLiteral("PRAGMA busy_timeout = %1").arg(kOpenBusyTimeoutMs));
    if (!begun)
        return;
    // IF NOT EXISTS keeps a second connection that added the index in the meantime from making
    // this statement fail.
    bool done = RunQuiet(database,
                         QStringLiteral("CREATE INDEX IF NOT EXISTS tNoctalHistory_Logger ON tNoctalHistory "
                                        "(Serial_Alphabet, Serial, Database)"));
    QString stat;
    {
        QSqlQuery dateIndex(database);
        if (done
            && dateIndex.exec(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE tbl = 'tNoctalHistory' AND idx = "
                                             "'tNoctalHistory_SerialAlphabet_Date'"))
            && dateIndex.next()) {
            // A sqlite_stat1 stat starts with the row count, followed by the average number of
            // rows for each prefix of the key. For example "12000 400 1" becomes "12000 400 400
            // 400": one figure for each of the three key columns, each taken from the date index's
            // first column.
            const QStringList figures = dateIndex.value(0).toString().split(QLatin1Char(' '));
            if (figures.size() >= 2)
                stat = QStringList({figures.at(0), figures.at(1), figures.at(1), figures.at(1)}).join(QLatin1Char(' '));
        }
    }
    // When the date index has no stat row, the index is still created and committed, only without
    // planner figures.
    if (done && !stat.isEmpty()) {
        QSqlQuery insert(database);
        done = insert.prepare(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('tNoctalHistory', "
                                             "'tNoctalHistory_Logger', ?)"));
        insert.addBindValue(stat);
        done = done && insert.exec();
    }
    // A failure at any step, or a failed COMMIT, rolls back the whole transaction, so the index is
    // never left without the figures that were meant to go with it.
    if (!done || !RunQuiet(database, QStringLiteral("COMMIT")))
        RunQuiet(database, QStringLiteral("ROLLBACK"));
}

} // namespace

CTavrinDatabase::CTavrinDatabase(const CoreServices& services)
    : m_Services(services)
{
}

CTavrinDatabase::~CTavrinDatabase()
{
    CloseDatabase();
}

// ---------------------------------------------------------------------------
// Connection and identity
// ---------------------------------------------------------------------------

bool CTavrinDatabase::IsOpen() const
{
    return m_Connection.IsOpen();
}

bool CTavrinDatabase::OpenDatabase(const QString& path)
{
    // Opening always drops the previous file first, so a failed open leaves the object closed.
    if (m_Connection.IsOpen())
        m_Connection.Close();

    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return Fail(IDS_DB_FILE_MISSING);

    // A database copied from a read-only medium must still be writable.
    const QFile::Permissions permissions = QFile::permissions(path);
    // The owner write bit is added only when it is missing. The result of setPermissions is not
    // checked.
    if (!(permissions & QFile::WriteOwner))
        QFile::setPermissions(path, permissions | QFile::WriteOwner | QFile::WriteUser);

    switch (m_Connection.Open(path)) {
    case SqlConnection::OpenResult::Missing:
        return Fail(IDS_DB_FILE_MISSING);
    case SqlConnection::OpenResult::Refused:
        // The operator sees the connection's own error text, while the last error keeps only the
        // string-table id.
        Operator().ShowNotice(m_Connection.ErrorText(), UserInterface::Icon::Error);
        return Fail(IDS_DB_OPEN_FAILED);
    case SqlConnection::OpenResult::Opened:
        break;
    }

    int errorId = IDS_DB_NO_ERROR;
    int major = 0;
    int minor = 0;
    {
        // The block destroys the statement before CloseDatabase may close the connection it runs
        // on.
        SqlStatement statement = Statement(QString::fromLatin1(kVersionSql));
        // A file without tVersion is an SQLite file of some other program.
        if (!statement.Exec())
            errorId = IDS_DB_NOT_RECOGNISED;
        else if (!statement.Next())
            errorId = IDS_DB_NOT_RECOGNISED;
        else if (MagicValue(statement.Value(0)) != kMagicNumber)
            errorId = IDS_DB_WRONG_MAGIC_NUMBER;
        else {
            // The column is read as a signed 16-bit value, so a stored 65535 becomes -1.
            major = static_cast<qint16>(statement.Int(1));
            minor = static_cast<qint16>(statement.Int(2));
        }
    }
    if (errorId != IDS_DB_NO_ERROR) {
        // Leave no unrecognised file open behind a failed open.
        CloseDatabase();
        return Fail(errorId);
    }
    // Only a recognised file gets the index. The last error is left as it was, not set to no
    // error.
    AddLoggerHistoryIndex(m_Connection.Database(), path);
    m_Path = path;
    m_VersionMajor = major;
    m_VersionMinor = minor;
    return true;
}

void CTavrinDatabase::CloseDatabase()
{
    // The version fields are reset so that GetVersionText of a closed object reads "v0.0".
    m_Connection.Close();
    m_Path.clear();
    m_VersionMajor = 0;
    m_VersionMinor = 0;
    m_LastError = IDS_DB_NO_ERROR;
}

CTavrinDatabase::WriteResult CTavrinDatabase::BeginWrite()
{
    switch (m_Connection.BeginWrite()) {
    case SqlConnection::WriteResult::Begun:
        return WriteResult::Begun;
    case SqlConnection::WriteResult::Busy:
        return WriteResult::Busy;
    case SqlConnection::WriteResult::Failed:
        break;
    }
    // Reached for Failed, and for any value outside the three known ones.
    return WriteResult::Failed;
}

bool CTavrinDatabase::CommitWrite()
{
    return m_Connection.CommitWrite();
}

void CTavrinDatabase::RollbackWrite()
{
    m_Connection.RollbackWrite();
}

QString CTavrinDatabase::GetVersionText() const
{
    // The minor number is not padded: major 4, minor 2 gives "v4.2", while ReadDatabaseVersion
    // gives "v4.20" for the same row.
    return QStringLiteral("v%1.%2").arg(m_VersionMajor).arg(m_VersionMinor);
}

bool CTavrinDatabase::IsStorageFault() const
{
    switch (m_LastError) {
    case IDS_DB_NOT_OPEN:
    case IDS_DB_QUERY_FAILED:
    case IDS_DB_RECORDSET_FAILED:
    case IDS_DB_DELETE_QUERY_FAILED:
    case IDS_DB_NO_MEMORY:
        return true;
    default:
        return false;
    }
}

QString CTavrinDatabase::GetLastErrorText() const
{
    return StringTable::Text(m_LastError);
}

bool CTavrinDatabase::ReadDatabaseVersion(const QString& path, QString& versionText)
{
    // The connection is local to the call, so this object's own connection and last error are
    // never touched.
    SqlConnection connection;
    if (connection.Open(path) != SqlConnection::OpenResult::Opened)
        return false;
    SqlStatement statement(connection.Database(), QString::fromLatin1(kVersionSql));
    if (!statement.Exec() || !statement.Next())
        return false;
    if (MagicValue(statement.Value(0)) != kMagicNumber)
        return false;
    QString minor = QString::number(static_cast<qint16>(statement.Int(2)));
    // A one-character minor gets a trailing zero: 2 becomes "v4.20" and 5 becomes "v4.50", while
    // 12 stays "v4.12".
    if (minor.size() < 2)
        minor += QLatin1Char('0');
    versionText = QStringLiteral("v%1.%2").arg(static_cast<qint16>(statement.Int(1))).arg(minor);
    return true;
}

// ---------------------------------------------------------------------------
// Counts and the host PC's SIM number
// ---------------------------------------------------------------------------

int CTavrinDatabase::GetRecordCount(Recordset* recordset)
{
    if (!recordset) {
        WriteDatabaseErrorLog(QStringLiteral("TVDB"), QStringLiteral("GetRecordCount"),
                              StringTable::Text(IDS_PARAMETER_ERROR), QStringLiteral("pRecordset == NULL"));
        return 0;
    }
    // An empty recordset returns before MoveFirst, so it is never moved.
    if (recordset->RowCount() == 0)
        return 0;
    recordset->MoveFirst();
    return recordset->RowCount();
}

bool CTavrinDatabase::GetTableRecordCount(const QString& tableName, int& count)
{
    count = 0;
    if (!RequireOpen())
        return false;
    // Only names in the fixed schema set reach the bracketed SQL text.
    if (!IsSchemaTable(tableName))
        return Fail(IDS_DB_RECORDSET_FAILED);
    SqlStatement statement = Statement(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tableName));
    if (!RunLookup(statement))
        return false;
    // A result with no row leaves count at 0 and still succeeds.
    if (statement.Next())
        count = statement.Int(0);
    return Succeed();
}

bool CTavrinDatabase::GetNoctalHistoryCount(int& count)
{
    return GetTableRecordCount(QStringLiteral("tNoctalHistory"), count);
}

bool CTavrinDatabase::GetHostPCSIMNumber(QString& number)
{
    number.clear();
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral("SELECT [Host PC SIM Number] FROM tHostPCSIMNumber LIMIT 1"));
    // A database without the row cannot say the number.
    if (!FindRow(statement, IDS_DB_RECORDSET_FAILED))
        return false;
    number = statement.Text(0);
    return Succeed();
}

bool CTavrinDatabase::SetHostPCSIMNumber(const QString& newNumber, const QString& path)
{
    const QString target = path.isEmpty() ? CurrentDatabasePath() : path;
    SqlConnection connection;
    if (connection.Open(target) != SqlConnection::OpenResult::Opened) {
        // A file that does not open is reported to the operator and in the return value, but
        // m_LastError is not set.
        Operator().ShowTimedNotice(StringTable::Format(IDS_HOST_SIM_OPEN_FAILED, {newNumber}), 5,
                                   UserInterface::Icon::Warning);
        return false;
    }
    int rows = 0;
    {
        SqlStatement statement(connection.Database(),
                               QStringLiteral("UPDATE tHostPCSIMNumber SET [Host PC SIM Number] = :pNewHostSIM"));
        statement.Bind(QStringLiteral("pNewHostSIM"), newNumber);
        if (!statement.Exec())
            return Fail(IDS_DB_QUERY_FAILED);
        rows = statement.RowsAffected();
    }
    // Both zero rows and several rows lead to a notice, yet the call still returns true, and the
    // last error is left untouched on this path.
    if (rows != 1)
        Operator().ShowTimedNotice(StringTable::Format(IDS_HOST_SIM_NOT_UPDATED, {newNumber}), 5,
                                   UserInterface::Icon::Warning);
    return true;
}

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

bool CTavrinDatabase::IsSchemaTable(const QString& tableName)
{
    // Built once on first use. The lookup is case-sensitive, so "tkalvo" is refused.
    static const QSet<QString> tables = {
        QStringLiteral("tVersion"),
        QStringLiteral("tHostPCSIMNumber"),
        QStringLiteral("tKalvo"),
        QStringLiteral("tHistory"),
        QStringLiteral("tHistogram"),
        QStringLiteral("tOutgoingMessages"),
        QStringLiteral("tSentMessages"),
        QStringLiteral("tFailedMessages"),
        QStringLiteral("tIncomingMessage"),
        QStringLiteral("tUnrecognisedMessages"),
        QStringLiteral("tNoctal"),
        QStringLiteral("tNoctalHistory"),
        QStringLiteral("tAreaRegionAvailable"),
        QStringLiteral("tSMSRepeaterConfiguration"),
        QStringLiteral("tSMSRepeaterConfigurationPending"),
        QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"),
        QStringLiteral("tKSRAutoConfigMsgSentMonitor"),
        QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"),
        QStringLiteral("tSMSRepeaterAlarmConfig"),
        QStringLiteral("tAlarmHistory"),
        QStringLiteral("tNoctalLeakStateMonitor"),
    };
    return tables.contains(tableName);
}

bool CTavrinDatabase::Succeed()
{
    m_LastError = IDS_DB_NO_ERROR;
    return true;
}

bool CTavrinDatabase::Fail(int errorId)
{
    m_LastError = errorId;
    return false;
}

bool CTavrinDatabase::RequireOpen()
{
    if (IsOpen())
        return true;
    return Fail(IDS_DB_NOT_OPEN);
}

bool CTavrinDatabase::RunLookup(SqlStatement& statement)
{
    if (!statement.Exec()) {
        qWarning("Tavrin database: %s", qPrintable(statement.ErrorText()));
        return Fail(IDS_DB_RECORDSET_FAILED);
    }
    return true;
}

bool CTavrinDatabase::RunAction(SqlStatement& statement, int* rowsAffected)
{
    if (!statement.Exec()) {
        qWarning("Tavrin database: %s", qPrintable(statement.ErrorText()));
        return Fail(IDS_DB_QUERY_FAILED);
    }
    if (rowsAffected)
        *rowsAffected = statement.RowsAffected();
    return true;
}

bool CTavrinDatabase::RunSingleRowAction(SqlStatement& statement, int errorId)
{
    int rows = 0;
    if (!RunAction(statement, &rows))
        return false;
    // For example, 0 or 2 changed rows give false with errorId, even though the statement itself
    // ran.
    if (rows != 1)
        return Fail(errorId);
    return Succeed();
}

bool CTavrinDatabase::InsertRow(const QString& tableName, const ColumnValues& values)
{
    if (!IsSchemaTable(tableName))
        return Fail(IDS_DB_TABLE_FAILED);
    // The text is the key of the connection's kept statement: put together
    // without a format, as rows are stored by the thousand.
    QStringList names;
    names.reserve(values.size());
    QString sql;
    sql.reserve(32 + values.size() * 32);
    sql += QLatin1String("INSERT INTO [") + tableName + QLatin1String("] (");
    // The placeholders are positional names v0, v1 and so on. For example, {("A", 1), ("B", x)} on
    // tKalvo gives "INSERT INTO [tKalvo] ([A],[B]) VALUES (:v0,:v1)". Equal column lists therefore
    // give equal text and reuse the same kept statement.
    for (qsizetype i = 0; i < values.size(); ++i) {
        names << QLatin1Char('v') + QString::number(i);
        sql += (i ? QLatin1String(",[") : QLatin1String("[")) + values.at(i).first + QLatin1Char(']');
    }
    sql += QLatin1String(") VALUES (");
    for (qsizetype i = 0; i < values.size(); ++i)
        sql += (i ? QLatin1String(",:") : QLatin1String(":")) + names.at(i);
    sql += QLatin1Char(')');
    SqlStatement statement = Statement(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.Bind(names.at(i), values.at(i).second);
    if (!statement.Exec()) {
        qWarning("Tavrin database: %s", qPrintable(statement.ErrorText()));
        return Fail(IDS_DB_RECORDSET_FAILED);
    }
    return Succeed();
}

bool CTavrinDatabase::OpenList(SqlStatement& statement, std::unique_ptr<Recordset>& recordset)
{
    // Checked before the statement runs, so a filled pointer is neither run against nor replaced.
    if (recordset)
        return Fail(IDS_DB_BAD_PARAMETER);
    if (!RunLookup(statement))
        return false;
    recordset = Recordset::FromStatement(statement);
    return Succeed();
}

bool CTavrinDatabase::OpenKeyedList(const QString& sql, const QString& placeholder, const QString& key,
                                    std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // An empty key is refused before any SQL runs, so it never matches rows whose column is empty.
    if (recordset || key.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(sql);
    statement.Bind(placeholder, key);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::LookupText(SqlStatement& statement, bool& found, QString& text)
{
    if (!RunLookup(statement))
        return false;
    // When no row comes, text keeps whatever the caller passed in.
    found = statement.Next();
    if (found)
        text = statement.Text(0);
    return true;
}

bool CTavrinDatabase::ReadFoundText(SqlStatement& statement, QString& text)
{
    bool found = false;
    // A missing row gives false with the last error untouched. A failed look-up gives false with
    // RecordsetFailed.
    if (!LookupText(statement, found, text) || !found)
        return false;
    return Succeed();
}

bool CTavrinDatabase::FindRow(SqlStatement& statement, int notFoundId)
{
    if (!RunLookup(statement))
        return false;
    if (!statement.Next())
        return Fail(notFoundId);
    return true;
}

bool CTavrinDatabase::RequireNoRow(SqlStatement& statement, int errorId)
{
    if (!RunLookup(statement))
        return false;
    if (statement.Next())
        return Fail(errorId);
    return Succeed();
}

bool CTavrinDatabase::RunChangingAction(SqlStatement& statement, int errorId)
{
    int rows = 0;
    if (!RunAction(statement, &rows))
        return false;
    // Any nonzero count succeeds. Only 0 gives errorId.
    if (rows == 0)
        return Fail(errorId);
    return Succeed();
}

SqlStatement CTavrinDatabase::UpdateStatement(const QString& tableName, const ColumnValues& values,
                                              const QString& where) const
{
    // The check runs only in debug builds, where Q_ASSERT is active.
    Q_ASSERT(IsSchemaTable(tableName));
    QStringList assignments;
    // The value placeholders are c0, c1 and so on, so the caller's where must use other names. For
    // example, ("Notes", x) with "Location = :pLocation" gives "UPDATE [tKalvo] SET [Notes] = :c0
    // WHERE Location = :pLocation".
    for (int i = 0; i < values.size(); ++i)
        assignments << QStringLiteral("[%1] = :c%2").arg(values.at(i).first).arg(i);
    // A single multi-argument arg fills all three markers in one pass, so a "%1" inside a column
    // name or inside where is not substituted again.
    SqlStatement statement = Statement(
        QStringLiteral("UPDATE [%1] SET %2 WHERE %3").arg(tableName, assignments.join(QStringLiteral(", ")), where));
    for (int i = 0; i < values.size(); ++i)
        statement.Bind(QStringLiteral("c%1").arg(i), values.at(i).second);
    return statement;
}

QString CTavrinDatabase::RepeaterKeyCondition()
{
    // Each key is tested for emptiness inside SQL. With serial "" and number "123", only rows
    // whose KSRTel is '123' match.
    return QStringLiteral(
        "((:pKeySerial <> '' AND KSRSerial = :pKeySerial) OR (:pKeyTel <> '' AND KSRTel = :pKeyTel))");
}

void CTavrinDatabase::BindRepeaterKey(SqlStatement& statement, const QString& serial, const QString& smsNumber)
{
    // Bind returns the statement, so both keys are bound in one chained expression.
    statement.Bind(QStringLiteral("pKeySerial"), serial).Bind(QStringLiteral("pKeyTel"), smsNumber);
}

QString CTavrinDatabase::CurrentDatabasePath() const
{
    return m_Services.settings.GetDatabaseName();
}

void CTavrinDatabase::WriteDatabaseErrorLog(const QString& module, const QString& routine, const QString& error,
                                            const QString& notes) const
{
    m_Services.logs.WriteErrorLog(module, routine, error, notes);
}

QString CTavrinDatabase::DisplayDate(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    // The date is first put in the fixed form MM/dd/yyyy, which FormatDate turns into the
    // operator's form. An invalid value returns empty before any formatting.
    return m_Services.state.FormatDate(dateTime.date().toString(QStringLiteral("MM/dd/yyyy")));
}

QString CTavrinDatabase::DisplayDateTime(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    return m_Services.state.FormatDateTime(dateTime.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
}
