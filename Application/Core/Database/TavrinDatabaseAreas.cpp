// Areas/regions and logger administration: activity status, renaming and
// moving (every copy of an area/region name), details, sensitivities, and the
// audit texts written to the activity log before rows are deleted.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/AreaRegionName.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Rules/SerialAlphabet.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

namespace {

// The area/region of the loggers that reports and imports add.
const QString kDefaultAreaRegion = QStringLiteral("Tavrin");

// While other areas/regions are listed, no row lists the default one and a
// logger is filed under it, the read lists it for that logger; the default
// name is bound to :pDefaultAreaRegion. Names compare without the table's
// index, so that a damaged index hides no row: a row of the default name in
// any case lists its loggers already.
const QString kDefaultAreaRegionUnlisted =
    QStringLiteral("EXISTS (SELECT 1 FROM tAreaRegionAvailable) "
                   "AND NOT EXISTS (SELECT 1 FROM tAreaRegionAvailable WHERE +Area_Region = :pDefaultAreaRegion) "
                   "AND EXISTS (SELECT 1 FROM tNoctal WHERE Database = :pDefaultAreaRegion AND Serial <> 'dummy')");
// Gives the default area/region its row where the condition after it holds.
const QString kListDefaultAreaRegionWhere =
    QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) SELECT :pDefaultAreaRegion WHERE ");

// Within the write that takes a logger out of areaRegion: when that is the
// default area/region and the read lists it for its loggers alone, gives it
// its row, so that it stays listed after its last logger, as it does when
// its row was written. False when the row could not be written.
bool ListDefaultAreaRegionLeft(const QSqlDatabase& database, const QString& areaRegion)
{
    // For any area/region other than the default, there is nothing to keep listed.
    if (!AreaRegionName::Same(areaRegion, kDefaultAreaRegion))
        return true;
    // Runs on the caller's database inside the caller's transaction. The row is inserted only
    // while the unlisted condition holds. That condition still counts the logger being moved or
    // deleted, so callers run this before their own updates. Run after them, it would no longer
    // see the last logger and the default would drop from the list.
    SqlStatement insert(database, kListDefaultAreaRegionWhere + kDefaultAreaRegionUnlisted);
    insert.Bind(QStringLiteral("pDefaultAreaRegion"), kDefaultAreaRegion);
    return insert.Exec();
}

void ShowWarning(UserInterface& ui, const QString& text)
{
    // Every warning in this file is shown for the same time and with the warning icon.
    ui.ShowTimedNotice(text, 5, UserInterface::Icon::Warning);
}

// The first versions changed a logger's status in tNoctal and in
// tNoctalLeakStateMonitor with one statement over both tables, which changes
// rows only when both tables hold matching rows, and counts the pairs.
// Returns that count, or -1 when a statement failed.
int SetActivityStatus(const QSqlDatabase& database, const QString& noctalColumn, const QString& leakColumn,
                      const QString& value, const QString& status)
{
    // Counts the matching rows in each table and multiplies the counts, giving the pair count that
    // a join of the two tables would give. For example, 1 row in tNoctal and 2 in
    // tNoctalLeakStateMonitor give 2. When either count is 0, the result is 0 and nothing is
    // updated.
    SqlTransaction transaction(database);
    // A 64-bit product, clamped to INT_MAX on return, so large counts cannot overflow the
    // multiplication.
    qint64 pairs = 1;
    for (const auto& [table, column] : {std::pair{QStringLiteral("tNoctal"), noctalColumn},
                                        std::pair{QStringLiteral("tNoctalLeakStateMonitor"), leakColumn}}) {
        SqlStatement count(database, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :pValue").arg(table, column));
        count.Bind(QStringLiteral("pValue"), value);
        if (!count.Exec() || !count.Next())
            return -1;
        pairs *= count.Int(0);
    }
    if (pairs == 0)
        return 0;
    for (const auto& [table, column, statusColumn] :
         {std::tuple{QStringLiteral("tNoctal"), noctalColumn, QStringLiteral("LoggerActivityStatus")},
          std::tuple{QStringLiteral("tNoctalLeakStateMonitor"), leakColumn, QStringLiteral("LoggerStatus")}}) {
        SqlStatement update(
            database,
            QStringLiteral("UPDATE %1 SET %2 = :pStatus WHERE %3 = :pValue").arg(table, statusColumn, column));
        update.Bind(QStringLiteral("pStatus"), status).Bind(QStringLiteral("pValue"), value);
        // A failing update returns before Commit, so the two tables are never committed with only
        // one of them changed.
        if (!update.Exec())
            return -1;
    }
    transaction.Commit();
    return static_cast<int>(qMin<qint64>(pairs, INT_MAX));
}

// Whether a name may become an area/region's new name: not blank, and no
// other area/region's (in the list or on a logger) in any case, since the
// lists compare names without case and would merge the two for good.
// Returns -1 when the look-up failed.
int IsFreeAreaRegionName(const QSqlDatabase& database, const QString& name, const QString& oldName)
{
    // A blank or whitespace-only name is refused with 0, not -1, so callers treat it as taken
    // rather than as a failed look-up.
    if (name.trimmed().isEmpty())
        return 0;
    // A single match in either table is enough, hence UNION ALL with LIMIT 1. Rows holding the old
    // name do not count, so renaming a name to itself gives 1.
    SqlStatement statement(database,
                           QStringLiteral("SELECT 1 FROM tAreaRegionAvailable WHERE Area_Region = :pName "
                                          "AND Area_Region <> :pOldName UNION ALL SELECT 1 FROM tNoctal "
                                          "WHERE Database = :pName AND Database <> :pOldName LIMIT 1"));
    statement.Bind(QStringLiteral("pName"), name).Bind(QStringLiteral("pOldName"), oldName);
    if (!statement.Exec())
        return -1;
    return statement.Next() ? 0 : 1;
}

} // namespace

// Reuses the main connection when it is open on the current database path. Otherwise it opens
// separate on that path. separate belongs to the caller and must stay alive for as long as
// database is used.
bool CTavrinDatabase::OpenSideConnection(SqlConnection& separate, QSqlDatabase& database)
{
    const QString path = CurrentDatabasePath();
    if (IsOpen() && path == m_Path) {
        database = Connection();
        return true;
    }
    if (path.isEmpty() || separate.Open(path) != SqlConnection::OpenResult::Opened)
        return false;
    database = separate.Database();
    return true;
}

// ---------------------------------------------------------------------------
// Activity status
// ---------------------------------------------------------------------------

bool CTavrinDatabase::SetNoctalActive(const QString& serialAlphabet)
{
    if (!RequireOpen())
        return false;
    // The serial's other alphabets go inactive only together with this one
    // going active, or a failed activation leaves the serial with no
    // active logger at all.
    SqlTransaction transaction(Connection());
    // DeactivateSerial treats a serial with no rows as success. Only a failed statement stops the
    // activation here.
    if (!DeactivateSerial(SerialOfSerialAlphabet(serialAlphabet)))
        return Fail(IDS_DB_QUERY_FAILED);
    const int pairs = SetActivityStatus(Connection(), QStringLiteral("Serial_Alphabet"),
                                        QStringLiteral("Serial_Alphabet"), serialAlphabet, QStringLiteral("ACTIVE"));
    if (pairs < 0)
        return Fail(IDS_DB_QUERY_FAILED);
    // Exactly one matching pair is required. With none, or with duplicated rows, nothing is
    // committed.
    if (pairs != 1)
        return Fail(IDS_NO_ROW_CHANGED);
    if (!transaction.Commit())
        return Fail(IDS_DB_QUERY_FAILED);
    return Succeed();
}

bool CTavrinDatabase::SetNoctalInactive(const QString& serialAlphabet)
{
    if (!RequireOpen())
        return false;
    // Exactly one matching pair must change. Zero pairs, or several, fail with
    // IDS_DB_CONFIGURATION_NOT_UPDATED.
    const int pairs = SetActivityStatus(Connection(), QStringLiteral("Serial_Alphabet"),
                                        QStringLiteral("Serial_Alphabet"), serialAlphabet, QStringLiteral("INACTIVE"));
    if (pairs < 0)
        return Fail(IDS_DB_QUERY_FAILED);
    if (pairs != 1)
        return Fail(IDS_DB_CONFIGURATION_NOT_UPDATED);
    return Succeed();
}

// Works on a side connection and returns true only when at least one pair changed. A statement
// failure returns false without the warning, which is shown only when no connection opened.
bool CTavrinDatabase::SetNoctalInactiveBySerial(const QString& serial)
{
    SqlConnection separate;
    QSqlDatabase database;
    if (!OpenSideConnection(separate, database)) {
        ShowWarning(Operator(), StringTable::Format(IDS_SERIAL_NOT_INACTIVATED, {serial}));
        return false;
    }
    return SetActivityStatus(database, QStringLiteral("Serial"), QStringLiteral("Serial"), serial,
                             QStringLiteral("INACTIVE"))
        > 0;
}

// Uses Connection() without checking that it is open, so the caller must already have done so, as
// SetNoctalActive does. Zero pairs count as success.
bool CTavrinDatabase::DeactivateSerial(const QString& serial)
{
    return SetActivityStatus(Connection(), QStringLiteral("Serial"), QStringLiteral("Serial"), serial,
                             QStringLiteral("INACTIVE"))
        >= 0;
}

// The area/region is held in the Database column of tNoctal and in the AreaRegion column of the
// monitor table. Any positive pair count succeeds.
bool CTavrinDatabase::SetAreaRegionInactive(const QString& areaRegion)
{
    if (!RequireOpen())
        return false;
    const int pairs = SetActivityStatus(Connection(), QStringLiteral("Database"), QStringLiteral("AreaRegion"),
                                        areaRegion, QStringLiteral("INACTIVE"));
    if (pairs < 0)
        return Fail(IDS_DB_QUERY_FAILED);
    if (pairs == 0)
        return Fail(IDS_NO_ROW_CHANGED);
    return Succeed();
}

// ---------------------------------------------------------------------------
// The area/region table, renaming and moving
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddAreaRegion(const QString& name)
{
    // When the name is already present, nothing is inserted and the call still succeeds.
    if (!RequireOpen())
        return false;
    if (name.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // A second row of the name, in any case, would list the area/region
    // twice, each item with the loggers of both.
    SqlStatement statement =
        Statement(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) SELECT :pAreaRegion WHERE NOT EXISTS "
                                 "(SELECT 1 FROM tAreaRegionAvailable WHERE Area_Region = :pAreaRegion)"));
    statement.Bind(QStringLiteral("pAreaRegion"), name);
    if (!RunAction(statement))
        return Fail(IDS_DB_RECORDSET_FAILED);
    return Succeed();
}

SqlStatement CTavrinDatabase::DefaultAreaRegionUnlistedStatement(const QString& before, const QString& after) const
{
    // The unlisted condition goes between before and after, with the default name bound. Used
    // after "SELECT ", it gives 1 or 0. Used after kListDefaultAreaRegionWhere, it becomes a
    // conditional insert.
    SqlStatement statement = Statement(before + kDefaultAreaRegionUnlisted + after);
    statement.Bind(QStringLiteral("pDefaultAreaRegion"), kDefaultAreaRegion);
    return statement;
}

// Returns false without logging when the database is closed. Every other failure goes to the
// database error log, not to Fail, so the caller's last error stays as it was.
bool CTavrinDatabase::KeepDefaultAreaRegionListed()
{
    if (!IsOpen())
        return false;
    const auto failed = [this](const QString& reason) {
        WriteDatabaseErrorLog(QStringLiteral("DB"), QStringLiteral("KeepDefaultAreaRegionListed"),
                              StringTable::Text(IDS_DB_QUERY_FAILED), reason);
        return false;
    };
    {
        // Most calls find nothing to do. The read ends before the write
        // begins: a read left open would make the write fail at once where
        // it could have waited.
        SqlStatement due = DefaultAreaRegionUnlistedStatement(QStringLiteral("SELECT "));
        if (!due.Exec() || !due.Next())
            return failed(due.ErrorText());
        if (due.Int(0) == 0)
            return true;
    }
    // A write of its own: a failure of the row (a damaged index, a lock held
    // elsewhere) undoes nothing the caller stored, and is not waited for.
    switch (BeginWrite()) {
    case WriteResult::Begun:
        break;
    case WriteResult::Busy:
        m_Connection.StopWaitingToWrite();
        return failed(GetWriteErrorText());
    case WriteResult::Failed:
        return failed(GetWriteErrorText());
    }
    // The insert checks the condition again inside the write, so a row written elsewhere between
    // the read and the write is not added a second time.
    SqlStatement insert = DefaultAreaRegionUnlistedStatement(kListDefaultAreaRegionWhere);
    if (!insert.Exec()) {
        // The reason is taken before RollbackWrite, so the text logged belongs to the insert.
        const QString reason = insert.ErrorText();
        RollbackWrite();
        return failed(reason);
    }
    if (!CommitWrite())
        return failed(GetWriteErrorText());
    return true;
}

bool CTavrinDatabase::DeleteAreaRegion(const QString& name)
{
    // Removes only the list row. Loggers and history under that name keep it.
    if (!RequireOpen())
        return false;
    if (name.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("DELETE FROM tAreaRegionAvailable WHERE Area_Region = :pAreaRegionToDelete"));
    statement.Bind(QStringLiteral("pAreaRegionToDelete"), name);
    if (!RunAction(statement))
        return false;
    return Succeed();
}

bool CTavrinDatabase::RenameAreaRegion(const QString& oldName, const QString& newName)
{
    SqlConnection separate;
    QSqlDatabase database;
    if (!OpenSideConnection(separate, database)) {
        ShowWarning(Operator(), StringTable::Format(IDS_AREA_RENAME_NOT_DONE, {oldName}));
        return false;
    }
    // One transaction: a name half renamed would split an area/region.
    SqlTransaction transaction(database);
    if (IsFreeAreaRegionName(database, newName, oldName) != 1)
        return false;
    int changed = 0;
    auto rename = [&](const QString& table, const QString& column) -> int {
        SqlStatement statement(
            database,
            QStringLiteral("UPDATE %1 SET %2 = :pNewAreaRegion WHERE %2 = :pSelectedAreaRegion").arg(table, column));
        statement.Bind(QStringLiteral("pNewAreaRegion"), newName).Bind(QStringLiteral("pSelectedAreaRegion"), oldName);
        if (!statement.Exec())
            return -1;
        return statement.RowsAffected();
    };
    // Every place a copy of an area/region name is stored. Each update must run, or the whole
    // rename is left uncommitted.
    const std::pair<QString, QString> copies[] = {
        {QStringLiteral("tNoctal"), QStringLiteral("Database")},
        {QStringLiteral("tNoctalHistory"), QStringLiteral("Database")},
        {QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"), QStringLiteral("NoctalAreaRegion")},
        {QStringLiteral("tNoctalLeakStateMonitor"), QStringLiteral("AreaRegion")},
        {QStringLiteral("tAreaRegionAvailable"), QStringLiteral("Area_Region")},
    };
    for (const auto& [table, column] : copies) {
        const int rows = rename(table, column);
        if (rows < 0)
            return false;
        // changed counts the tables in which at least one row was renamed. The method returns true
        // when any table was.
        if (rows > 0)
            ++changed;
    }
    // Rows of the old name in other cases, which versions that told them
    // apart wrote, now spell the new name alike: the first one stays.
    SqlStatement extraRows(database,
                           QStringLiteral("DELETE FROM tAreaRegionAvailable WHERE Area_Region = :pNewAreaRegion AND "
                                          "rowid > (SELECT MIN(rowid) FROM tAreaRegionAvailable "
                                          "WHERE Area_Region = :pNewAreaRegion)"));
    extraRows.Bind(QStringLiteral("pNewAreaRegion"), newName);
    if (!extraRows.Exec())
        return false;
    transaction.Commit();
    return changed > 0;
}

bool CTavrinDatabase::IsNewAreaRegionNameFree(const QString& oldName, const QString& newName, bool& free)
{
    // Set to false first, so every failing path leaves it false.
    free = false;
    if (!RequireOpen())
        return false;
    const int result = IsFreeAreaRegionName(Connection(), newName, oldName);
    if (result < 0)
        return Fail(IDS_DB_RECORDSET_FAILED);
    free = result == 1;
    return Succeed();
}

bool CTavrinDatabase::MoveNoctalToAreaRegion(const QString& serialAlphabet, const QString& oldAreaRegion,
                                             const QString& newAreaRegion)
{
    SqlConnection separate;
    QSqlDatabase database;
    if (!OpenSideConnection(separate, database)) {
        ShowWarning(Operator(),
                    StringTable::Format(IDS_LOGGER_MOVE_NOT_DONE, {serialAlphabet, oldAreaRegion, newAreaRegion}));
        return false;
    }
    SqlTransaction transaction(database);
    // Runs before the updates, while the logger is still filed under the old area/region, so the
    // unlisted condition can still count it.
    if (!ListDefaultAreaRegionLeft(database, oldAreaRegion))
        return false;
    int changed = 0;
    const std::tuple<QString, QString, QString> copies[] = {
        {QStringLiteral("tNoctal"), QStringLiteral("Database"), QStringLiteral("Serial_Alphabet")},
        {QStringLiteral("tNoctalHistory"), QStringLiteral("Database"), QStringLiteral("Serial_Alphabet")},
        {QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"), QStringLiteral("NoctalAreaRegion"),
         QStringLiteral("NoctalSerialAlphabet")},
        {QStringLiteral("tNoctalLeakStateMonitor"), QStringLiteral("AreaRegion"), QStringLiteral("Serial_Alphabet")},
    };
    // Each table matches on both the old area/region and the serial alphabet, so rows of the same
    // logger under another area/region stay where they are.
    for (const auto& [table, column, alphabetColumn] : copies) {
        SqlStatement statement(database,
                               QStringLiteral("UPDATE %1 SET %2 = :pNewAreaRegion WHERE %2 = :pOldAreaRegion "
                                              "AND %3 = :pSerialAlphabet")
                                   .arg(table, column, alphabetColumn));
        statement.Bind(QStringLiteral("pNewAreaRegion"), newAreaRegion)
            .Bind(QStringLiteral("pOldAreaRegion"), oldAreaRegion)
            .Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
        if (!statement.Exec())
            return false;
        if (statement.RowsAffected() > 0)
            ++changed;
    }
    // A move that found nothing to move writes nothing.
    if (changed == 0)
        return false;
    transaction.Commit();
    return true;
}

bool CTavrinDatabase::MoveNoctalWithoutData(const QString& serialAlphabet, const QString& oldAreaRegion,
                                            CNoctalReportEntry& entry)
{
    if (!RequireOpen())
        return false;
    SqlTransaction transaction(Connection());
    // Adds a new logger row built from entry. The rows under the old serial alphabet are not
    // touched here.
    if (!AddNoctal(entry, false, false))
        return false;
    CSmsRepeaterConfig linked;
    linked.SerialAlphabet = serialAlphabet;
    linked.AreaRegion = oldAreaRegion;
    linked.SMSTelNumber = entry.SMSRepeaterTEL;
    // When the old serial alphabet had repeater link details, they are copied to the new serial
    // alphabet, area/region and serial. When it had none, the move still commits.
    if (GetLinkedNoctalDetails(linked)) {
        linked.SerialAlphabet = entry.SerialAlphabet;
        linked.AreaRegion = entry.Database;
        linked.NoctalSerial = entry.Serial;
        if (!AddLinkedNoctalDetails(linked))
            return false;
    }
    if (!transaction.Commit())
        return Fail(IDS_DB_RECORDSET_FAILED);
    return Succeed();
}

// ---------------------------------------------------------------------------
// Deleting
// ---------------------------------------------------------------------------

bool CTavrinDatabase::DeleteAreaRegionHistory(const QString& areaRegion)
{
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Deletes only history rows. The loggers and the list row stay.
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tNoctalHistory WHERE Database = :pAreaRegion"));
    statement.Bind(QStringLiteral("pAreaRegion"), areaRegion);
    if (!RunAction(statement))
        return false;
    return Succeed();
}

bool CTavrinDatabase::DeleteLinkedNoctalDetails(const QString& serialAlphabet)
{
    if (!RequireOpen())
        return false;
    if (serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral(
        "DELETE FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails WHERE NoctalSerialAlphabet = :pNoctalSerialAlphabet"));
    statement.Bind(QStringLiteral("pNoctalSerialAlphabet"), serialAlphabet);
    return RunSingleRowAction(statement, IDS_DB_DELETE_QUERY_FAILED);
}

bool CTavrinDatabase::DeleteNoctalHistoryEvent(int eventId)
{
    if (!RequireOpen())
        return false;
    if (eventId <= 0)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tNoctalHistory WHERE EventID = :pEventID"));
    statement.Bind(QStringLiteral("pEventID"), eventId);
    // The operator hears of a refused statement as of a report that was not
    // there; the last error says which.
    int rows = 0;
    // When the statement ran but did not delete exactly one row, Fail records the reason. When the
    // statement itself failed, RunAction's error stays. The warning is shown in both cases.
    const bool ran = RunAction(statement, &rows);
    if (ran && rows == 1)
        return Succeed();
    if (ran)
        Fail(IDS_DATA_REPORT_NOT_DELETED);
    ShowWarning(Operator(), StringTable::Text(IDS_DATA_REPORT_NOT_DELETED));
    return false;
}

bool CTavrinDatabase::DeleteNoctalWithRecords(const QString& serial, const QString& areaRegion,
                                              const QString& serialAlphabet, QStringList& texts)
{
    // texts is cleared first and filled only after Commit, so a failed deletion hands back an
    // empty list.
    texts.clear();
    if (!RequireOpen())
        return false;
    if (serial.isEmpty() || areaRegion.isEmpty() || serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Described before anything goes, so the activity log can say what went.
    QStringList collected;
    // Runs before the transaction, while the rows it describes still exist.
    LogNoctalDeletion(serialAlphabet, collected);

    SqlTransaction transaction = BeginTransaction();
    if (!transaction.IsActive())
        return Fail(IDS_DB_DELETE_QUERY_FAILED);
    // Must run before the tNoctal delete, while the logger still counts under its area/region.
    if (!ListDefaultAreaRegionLeft(Connection(), areaRegion))
        return Fail(IDS_DB_QUERY_FAILED);
    const QString byInstallation =
        QStringLiteral("Serial = :pSerial AND %1 = :pAreaRegion AND Serial_Alphabet = :pSerialAlphabet");
    // tNoctal is deleted first. A logger missing under these three keys stops the loop before any
    // other table is touched, and nothing is committed.
    for (const auto& [table, areaColumn] :
         {std::pair{QStringLiteral("tNoctal"), QStringLiteral("Database")},
          std::pair{QStringLiteral("tNoctalHistory"), QStringLiteral("Database")},
          std::pair{QStringLiteral("tNoctalLeakStateMonitor"), QStringLiteral("AreaRegion")}}) {
        SqlStatement statement =
            Statement(QStringLiteral("DELETE FROM %1 WHERE ").arg(table) + byInstallation.arg(areaColumn));
        statement.Bind(QStringLiteral("pSerial"), serial)
            .Bind(QStringLiteral("pAreaRegion"), areaRegion)
            .Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
        int rows = 0;
        if (!RunAction(statement, &rows))
            return false;
        // A logger that is not there under these keys is not deleted: its
        // alarm history and repeater links stay with it.
        if (table == QLatin1String("tNoctal") && rows == 0)
            return Fail(IDS_NO_ROW_CHANGED);
    }
    // The link table and the alarm table are matched by serial alphabet alone.
    for (const QString& sql :
         {QStringLiteral("DELETE FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails WHERE NoctalSerialAlphabet = "
                         ":pSerialAlphabet"),
          QStringLiteral("DELETE FROM tAlarmHistory WHERE NoctalSerialAlphabet = :pSerialAlphabet")}) {
        SqlStatement statement = Statement(sql);
        statement.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
        if (!RunAction(statement))
            return false;
    }
    if (!transaction.Commit())
        return Fail(IDS_DB_DELETE_QUERY_FAILED);
    texts = collected;
    return Succeed();
}

// Like DeleteNoctalWithRecords, texts is filled only once the deletion has committed.
bool CTavrinDatabase::DeleteAreaRegionWithRecords(const QString& areaRegion, QStringList& texts)
{
    texts.clear();
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Every logger of the area/region, whatever the list filters let through:
    // each one's rows go, so each one is described. Columns of GetAreaRegionNoctals.
    SqlStatement list = Statement(QStringLiteral(
        "SELECT Serial, Database, Serial_Alphabet, LoggerActivityStatus, LocationNumber, Address1, Address2, "
        "Deployed, AdditionalInformation, SMSRepeaterTEL, SensitivityFilter FROM tNoctal WHERE Database = :pDatabase "
        "ORDER BY Serial_Alphabet"));
    list.Bind(QStringLiteral("pDatabase"), areaRegion);
    std::unique_ptr<Recordset> loggers;
    if (!OpenList(list, loggers))
        return false;
    QStringList collected;
    QStringList serialAlphabets;
    // Consumes the recordset. It collects audit texts and the serial alphabets whose alarm rows
    // must go, skipping "dummy" loggers.
    LogAreaRegionDeletion(*loggers, areaRegion, collected, serialAlphabets);

    SqlTransaction transaction = BeginTransaction();
    if (!transaction.IsActive())
        return Fail(IDS_DB_DELETE_QUERY_FAILED);
    // Each table is matched by its own area/region column. The list row of the name goes as well.
    for (const auto& [table, column] :
         {std::pair{QStringLiteral("tNoctal"), QStringLiteral("Database")},
          std::pair{QStringLiteral("tNoctalLeakStateMonitor"), QStringLiteral("AreaRegion")},
          std::pair{QStringLiteral("tNoctalHistory"), QStringLiteral("Database")},
          std::pair{QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"), QStringLiteral("NoctalAreaRegion")},
          std::pair{QStringLiteral("tAreaRegionAvailable"), QStringLiteral("Area_Region")}}) {
        SqlStatement statement = Statement(QStringLiteral("DELETE FROM %1 WHERE %2 = :pAreaRegion").arg(table, column));
        statement.Bind(QStringLiteral("pAreaRegion"), areaRegion);
        if (!RunAction(statement))
            return false;
    }
    // tAlarmHistory is matched by serial alphabet, so alarm rows go only for the loggers collected
    // above. Rows of "dummy" loggers are not among them.
    for (const QString& serialAlphabet : std::as_const(serialAlphabets)) {
        SqlStatement statement =
            Statement(QStringLiteral("DELETE FROM tAlarmHistory WHERE NoctalSerialAlphabet = :pSerialAlphabet"));
        statement.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
        if (!RunAction(statement))
            return false;
    }
    if (!transaction.Commit())
        return Fail(IDS_DB_DELETE_QUERY_FAILED);
    texts = collected;
    return Succeed();
}

// ---------------------------------------------------------------------------
// Details and settings
// ---------------------------------------------------------------------------

bool CTavrinDatabase::UpdateNoctalDetails(const CNoctalReportEntry& entry)
{
    // Overwrites the editable details of one logger row in tNoctal.
    if (!RequireOpen())
        return false;
    const ColumnValues values{
        {QStringLiteral("LocationNumber"), entry.LocationNumber},
        {QStringLiteral("Address1"), entry.Address1},
        {QStringLiteral("Address2"), entry.Address2},
        {QStringLiteral("AdditionalInformation"), entry.AdditionalInformation},
        {QStringLiteral("SMSRepeaterTEL"), entry.SMSRepeaterTEL},
        {QStringLiteral("SensitivityFilter"), entry.SensitivityFilter},
    };
    // The key includes the activity status. An entry whose LoggerActivityStatus differs from the
    // stored one matches no row.
    SqlStatement statement = UpdateStatement(
        QStringLiteral("tNoctal"), values,
        QStringLiteral("Serial = :pLoggerSerial AND Database = :pAreaRegion AND "
                       "LoggerActivityStatus = :pLoggerActivityStatus AND Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pLoggerSerial"), entry.Serial)
        .Bind(QStringLiteral("pAreaRegion"), entry.Database)
        .Bind(QStringLiteral("pLoggerActivityStatus"), entry.LoggerActivityStatus)
        .Bind(QStringLiteral("pSerialAlphabet"), entry.SerialAlphabet);
    return RunChangingAction(statement, IDS_NO_ROW_CHANGED);
}

bool CTavrinDatabase::SetNoctalSMSRepeaterTel(const QString& serialAlphabet, const QString& smsNumber)
{
    if (!RequireOpen())
        return false;
    if (serialAlphabet.isEmpty() || smsNumber.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral("UPDATE tNoctal SET SMSRepeaterTEL = :pSMSTel WHERE Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pSMSTel"), smsNumber).Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    return RunSingleRowAction(statement, IDS_DB_CONFIGURATION_NOT_UPDATED);
}

// Both flags set, or neither, matches ACTIVE and INACTIVE loggers. active alone gives ("ACTIVE",
// ""). inactive alone swaps the pair to ("INACTIVE", "ACTIVE") and then clears the second. An
// empty second status matches only rows whose status is empty.
bool CTavrinDatabase::SetAreaRegionSensitivity(const QString& areaRegion, bool active, bool inactive, int setting)
{
    if (!RequireOpen())
        return false;
    QString status1 = QStringLiteral("ACTIVE");
    QString status2 = QStringLiteral("INACTIVE");
    if (active && !inactive)
        status2.clear();
    else if (inactive && !active)
        std::swap(status1, status2), status2.clear();
    SqlStatement statement = Statement(
        QStringLiteral("UPDATE tNoctal SET SensitivityFilter = :pNewPipeSensitivity WHERE Database = :pAreaRegion AND "
                       "(LoggerActivityStatus = :pActivity1 OR LoggerActivityStatus = :pActivity2)"));
    statement.Bind(QStringLiteral("pNewPipeSensitivity"), setting)
        .Bind(QStringLiteral("pAreaRegion"), areaRegion)
        .Bind(QStringLiteral("pActivity1"), status1)
        .Bind(QStringLiteral("pActivity2"), status2);
    return RunChangingAction(statement, IDS_AREA_SENSITIVITY_NOT_UPDATED);
}

bool CTavrinDatabase::UpdateNoctalHistoryOnDate(const CNoctalReportEntry& entry)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("UPDATE tNoctalHistory SET Status = :pStatus, Level = :pLevel, Spread = :pSpread, "
                       "IsScheduledorUnScheduled = :pManualEntry WHERE Serial_Alphabet = :pSerialAlphabet AND "
                       "Database = :pAreaRegion AND Date = :pHistoryDate"));
    // Status is "No Leak" only when DayLeakState[0] is "N". Every other value stores "Leak". The
    // row is the one with the entry's serial alphabet, area/region and first slot date.
    statement
        .Bind(QStringLiteral("pStatus"),
              entry.DayLeakState[0] == QLatin1String("N") ? QStringLiteral("No Leak") : QStringLiteral("Leak"))
        .Bind(QStringLiteral("pLevel"), static_cast<quint8>(entry.DayLevel[0]))
        .Bind(QStringLiteral("pSpread"), static_cast<quint8>(entry.DaySpread[0]))
        .Bind(QStringLiteral("pManualEntry"), StringTable::Text(IDS_MANUAL_OVERWRITE))
        .Bind(QStringLiteral("pSerialAlphabet"), entry.SerialAlphabet)
        .Bind(QStringLiteral("pAreaRegion"), entry.Database)
        .Bind(QStringLiteral("pHistoryDate"), SlotDate(entry, 0));
    return RunSingleRowAction(statement, IDS_HISTORY_DAY_NOT_UPDATED);
}

// ---------------------------------------------------------------------------
// Audit texts
// ---------------------------------------------------------------------------

void CTavrinDatabase::LogAreaRegionDeletion(Recordset& loggers, const QString& areaRegion, QStringList& texts,
                                            QStringList& serialAlphabets)
{
    // Reads the columns of the SELECT in DeleteAreaRegionWithRecords by position. Column 1 is not
    // read, because the area/region is passed in.
    for (; !loggers.IsEOF(); loggers.MoveNext()) {
        // Columns of GetAreaRegionNoctals.
        const QString serial = loggers.Text(0);
        // "dummy" rows are skipped, so they add neither audit text nor a serial alphabet.
        if (serial == QLatin1String("dummy"))
            continue;
        CNoctalRecord record;
        record.Serial = serial;
        record.Database = areaRegion;
        record.SerialAlphabet = loggers.Text(2);
        record.LoggerActivityStatus = loggers.Text(3);
        record.LocationNumber = loggers.Text(4);
        record.Address1 = loggers.Text(5);
        record.Address2 = loggers.Text(6);
        record.Deployed = loggers.DateTime(7);
        record.AdditionalInformation = loggers.Text(8);
        record.SMSRepeaterTEL = loggers.Text(9);
        record.SensitivityFilter = loggers.Int(10);
        serialAlphabets << record.SerialAlphabet;
        AppendNoctalAuditTexts(record, areaRegion, texts);

        int days = 0;
        QString start;
        QString last;
        // The leak state line is added only when GetLeakState succeeds.
        if (GetLeakState(record.SerialAlphabet, days, start, last))
            texts << StringTable::Format(IDS_AUDIT_LEAK_STATE,
                                         {record.SerialAlphabet, QString::number(days), start, last});
    }
}

// Adds nothing when no logger has this serial alphabet. Otherwise it uses the area/region stored
// on the logger's row.
void CTavrinDatabase::LogNoctalDeletion(const QString& serialAlphabet, QStringList& texts)
{
    CNoctalRecord record;
    record.SerialAlphabet = serialAlphabet;
    if (!GetNoctalBySerialAlphabet(record))
        return;
    AppendNoctalAuditTexts(record, record.Database, texts);
}

// Adds, in order: one line for the logger, one for its repeater link when it has a repeater number
// and link details exist, one per history row, and one per alarm row.
void CTavrinDatabase::AppendNoctalAuditTexts(const CNoctalRecord& record, const QString& areaRegion, QStringList& texts)
{
    CPipeSensitivity sensitivity;
    texts << StringTable::Format(IDS_AUDIT_LOGGER,
                                 {record.Serial, record.SerialAlphabet, record.LoggerActivityStatus,
                                  record.LocationNumber, record.Address1, record.Address2, DisplayDate(record.Deployed),
                                  record.AdditionalInformation, record.SMSRepeaterTEL,
                                  sensitivity.GetPercentText(record.SensitivityFilter)});

    if (!record.SMSRepeaterTEL.isEmpty()) {
        CSmsRepeaterConfig linked;
        linked.SerialAlphabet = record.SerialAlphabet;
        linked.NoctalSerial = record.Serial;
        linked.AreaRegion = areaRegion;
        linked.SMSTelNumber = record.SMSRepeaterTEL;
        if (GetLinkedNoctalDetails(linked))
            texts << StringTable::Format(IDS_AUDIT_REPEATER_LINK,
                                         {linked.AreaRegion, record.Serial, record.SMSRepeaterTEL, linked.Address1,
                                          linked.Address2, linked.Notes, record.SerialAlphabet});
    }

    // Every row the deletion takes, whatever the lists show.
    std::unique_ptr<Recordset> history;
    if (OpenLoggerHistory(record.SerialAlphabet, record.Serial, areaRegion, false, history, false)) {
        for (; !history->IsEOF(); history->MoveNext())
            texts << HistoryAuditText(*history, areaRegion);
    }

    std::unique_ptr<Recordset> alarms;
    if (GetNoctalAlarmHistory(record.SerialAlphabet, alarms)) {
        // Alarm columns by position, as GetNoctalAlarmHistory selects them. Column 5 is DateTime.
        for (; !alarms->IsEOF(); alarms->MoveNext())
            texts << StringTable::Format(IDS_AUDIT_ALARM,
                                         {QString::number(alarms->Int(0)), alarms->Text(1), alarms->Text(2),
                                          alarms->Text(3), alarms->Text(4), DisplayDate(alarms->DateTime(5)),
                                          alarms->Text(6), alarms->Text(7), alarms->Text(8)});
    }
}

// Positions follow the SELECT in GetNoctalHistoryEvent: 4 EventID, 0 Serial, 5 Status, 6 Level, 7
// Spread, 1 Serial_Alphabet, 3 Date, then 9 to 14. Notes, in column 8, is left out. Only a Status
// of exactly "Leak" shows as a leak.
QString CTavrinDatabase::HistoryAuditText(const Recordset& row, const QString& areaRegion) const
{
    // Columns of GetNoctalHistory.
    const bool leak = row.Text(5) == QLatin1String("Leak");
    return StringTable::Format(IDS_AUDIT_HISTORY,
                               {QString::number(row.Int(4)), row.Text(0), areaRegion,
                                StringTable::Text(leak ? IDS_LEAK : IDS_NO_LEAK), QString::number(row.Int(6)),
                                QString::number(row.Int(7)), row.Text(1), DisplayDate(row.DateTime(3)), row.Text(9),
                                row.Text(10), row.Text(11), row.Text(12), row.Text(13), row.Text(14)});
}

bool CTavrinDatabase::GetNoctalHistoryEvent(int eventId, std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT Serial, Serial_Alphabet, Database, Date, EventID, Status, Level, Spread, Notes, "
                       "IsScheduledorUnScheduled, NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus, "
                       "KSRGSMSignalStrength, AlarmTriggered FROM tNoctalHistory WHERE EventID = :pEventID"));
    statement.Bind(QStringLiteral("pEventID"), eventId);
    return OpenList(statement, recordset);
}

// text is left untouched when the event is not found. The area/region is taken from the row's
// Database column.
void CTavrinDatabase::LogNoctalHistoryEventDeletion(int eventId, QString& text)
{
    std::unique_ptr<Recordset> row;
    if (!GetNoctalHistoryEvent(eventId, row) || row->IsEOF())
        return;
    text = HistoryAuditText(*row, row->Text(2));
}
