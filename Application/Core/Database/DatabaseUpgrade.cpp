/*
 * Copies the contents of an older database into a new file that already exists. The old file is
 * read through a read-only Qt SQLite connection and the new file is written through SqlConnection.
 * CopyContents opens both files and then copies the table groups in a fixed order. For each group
 * a reader selects the columns that the old layout had into Rows, and WriteRows inserts them by
 * column position into the new table inside one transaction. Later steps read what earlier ones
 * wrote: loggers come before their leak-state rows and recount, and the 3.50 branch reads back the
 * repeaters just copied. The first failure is kept for GetLastError and stops the copy.
 */
#include "Core/Database/DatabaseUpgrade.h"

#include "Core/Database/LeakStateRecount.h"
#include "Core/Database/Recordset.h"
#include "Core/Database/SqlConnection.h"
#include "Core/Database/SqlStatement.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <map>

namespace {

// Layout names compared against m_OldVersion throughout; 3.50 is the oldest layout and lacks
// several columns and whole tables.
const QString kLayout350 = QStringLiteral("v3.50");
const QString kLayout370 = QStringLiteral("v3.70");

// SensitivityFilter came with 3.90; every other text is the newest layout.
bool HasSensitivityFilter(const QString& version)
{
    // Any text not in this list counts as having the column, so an unlisted version such as
    // "v4.00" selects SensitivityFilter.
    static const QStringList older = {"v3.50", "v3.70", "v3.80", "v3.81", "v3.82"};
    return !older.contains(version);
}

// The two staggering columns came with 3.80.
bool HasStaggering(const QString& version)
{
    // Only 3.50 and 3.70 lack the staggering columns; every other text, known or not, gets them.
    return version != kLayout350 && version != kLayout370;
}

// Each call gives a distinct Qt connection name, such as "tavrin-upgrade-old-3", so a version read
// and an upgrade never share or reuse a connection; the atomic counter keeps names distinct across
// threads.
QString NextConnectionName(const char* role)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tavrin-upgrade-%1-%2").arg(QLatin1String(role)).arg(++counter);
}

// Does nothing for an empty or unknown name, which lets CloseBoth run before OpenBoth has added
// anything.
void RemoveConnection(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return;
    {
        // The handle lives in its own scope so that no QSqlDatabase copy is left when
        // removeDatabase runs; Qt warns about removing a connection that is still in use.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A column named "NULL" is selected as an empty value.
QString SelectText(const QStringList& columns, const QString& table, const QString& tail = {})
{
    // Example: columns {"ID", "NULL"}, table "t" and tail "ORDER BY rowid" give "SELECT [ID], NULL
    // FROM [t] ORDER BY rowid"; brackets let names such as "N+RegionSettings" or "Host PC SIM
    // Number" pass as identifiers.
    QStringList quoted;
    for (const QString& column : columns)
        quoted << (column == QLatin1String("NULL") ? column : QLatin1Char('[') + column + QLatin1Char(']'));
    QString sql = QStringLiteral("SELECT %1 FROM [%2]").arg(quoted.join(QStringLiteral(", ")), table);
    if (!tail.isEmpty())
        sql += QLatin1Char(' ') + tail;
    return sql;
}

// The first ten columns shared by the current and pending repeater tables, at indexes 0 to 9;
// index 0 (SerialNumber) and index 2 (SMSTelNumber) are the ones the 3.50 writers take.
const QStringList kRepeaterConfigHead = {
    "SerialNumber", "KSRECUNumber",    "SMSTelNumber",   "HostPCModemTel_NUM1",  "NUM2",
    "PatrolDays",   "PatrolStartTime", "PatrolDuration", "DataReport_DayofWeek", "DataReportTime"};

} // namespace

QString CDatabaseUpgrade::CopyVersionOf(const QString& databaseVersion)
{
    // Traced: "v3.40" gives "v3.50", "v3.81" gives "v3.82", "v3.90" stays "v3.90", and any other
    // text such as "v3.60" gives an empty string.
    if (databaseVersion == QLatin1String("v3.40"))
        return kLayout350;
    if (databaseVersion == QLatin1String("v3.81"))
        return QStringLiteral("v3.82");
    static const QStringList asTheyAre = {"v3.70", "v3.80", "v3.90", "v4.00"};
    return asTheyAre.contains(databaseVersion) ? databaseVersion : QString();
}

bool CDatabaseUpgrade::ReadDatabaseVersion(const QString& path, QString& version)
{
    // The check comes first because opening a missing path with the SQLite driver would create an
    // empty file.
    if (!QFileInfo(path).isFile())
        return false;
    const QString connection = NextConnectionName("version");
    bool read = false;
    {
        // The connection and query are scoped so that both are destroyed before RemoveConnection
        // drops the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery query(db);
            // The WHERE clause picks the row by its stored text, and the value is checked again
            // below as an unsigned 32-bit integer; a missing table, a failed query or no matching
            // row all leave read false.
            if (query.exec(QStringLiteral("SELECT MagicNumber, VersionMajor, VersionMinor FROM tVersion "
                                          "WHERE MagicNumber = '3202005694'"))
                && query.next()) {
                // The magic number is compared as the unsigned 32-bit value.
                const quint32 magic = quint32(query.value(0).toString().toLongLong());
                if (magic == 0xBEDABABEu) {
                    // Traced: major 3 and minor 4 give "4", padded to "40", so "v3.40"; minor 82
                    // stays "82", so "v3.82".
                    QString minor = QString::number(query.value(2).toInt());
                    if (minor.size() < 2)
                        minor += QLatin1Char('0');
                    version = QStringLiteral("v%1.%2").arg(query.value(1).toInt()).arg(minor);
                    read = true;
                }
            }
        }
    }
    RemoveConnection(connection);
    return read;
}

// Nothing is opened here; both files are opened only inside CopyContents.
CDatabaseUpgrade::CDatabaseUpgrade(const CoreServices& services, const QString& oldPath, const QString& newPath,
                                   const QString& oldVersion)
    : m_OldPath(oldPath)
    , m_Services(services)
    , m_NewPath(newPath)
    , m_OldVersion(oldVersion)
{
}

CDatabaseUpgrade::~CDatabaseUpgrade()
{
    // Releases the old connection and the new SqlConnection if the object goes away while they are
    // still held.
    CloseBoth();
}

bool CDatabaseUpgrade::Fail(const QString& what, const QString& detail)
{
    // Only the first failure is kept, so a later failure during cleanup cannot hide the cause.
    // Returning false lets callers write "return Fail(...)".
    if (m_LastError.isEmpty())
        m_LastError = detail.isEmpty() ? what : what + QStringLiteral(": ") + detail;
    return false;
}

bool CDatabaseUpgrade::OpenBoth()
{
    const QFileInfo oldFile(m_OldPath);
    const QFileInfo newFile(m_NewPath);
    // Opening a missing file would create it.
    if (!oldFile.isFile())
        return Fail(QStringLiteral("The old database does not exist"), m_OldPath);
    if (!newFile.isFile())
        return Fail(QStringLiteral("The new database does not exist"), m_NewPath);
    // Both paths are known to be files here, so their canonical paths are not empty. Comparing
    // them also catches two different spellings or a link that lead to one file.
    if (oldFile.canonicalFilePath() == newFile.canonicalFilePath())
        return Fail(QStringLiteral("The new database is the old one"), m_NewPath);

    // The old file is only read: opened read-only, it keeps its journal
    // mode and every byte.
    m_OldConnection = NextConnectionName("old");
    // The connection name is stored before open so that CloseBoth removes it even when open or the
    // probe fails.
    QSqlDatabase oldDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_OldConnection);
    oldDb.setDatabaseName(m_OldPath);
    oldDb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!oldDb.open())
        return Fail(QStringLiteral("The old database does not open"), oldDb.lastError().text());
    // SQLite reads a file only at the first statement: a file that is no
    // database (an Access file, say) shows here.
    {
        QSqlQuery probe(oldDb);
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
            return Fail(QStringLiteral("The old file is not a database"), probe.lastError().text());
    }
    // The new file is opened last, and only after the old one has proved to be a database.
    m_New = std::make_unique<SqlConnection>();
    if (m_New->Open(m_NewPath) != SqlConnection::OpenResult::Opened)
        return Fail(QStringLiteral("The new database does not open"), m_New->ErrorText());
    return true;
}

void CDatabaseUpgrade::CloseBoth()
{
    RemoveConnection(m_OldConnection);
    m_OldConnection.clear();
    m_New.reset();
}

bool CDatabaseUpgrade::CopyContents(const ProgressFunction& progress)
{
    // Calls the progress callback only when one was given, so the default empty function is
    // allowed.
    const auto line = [&progress](const QString& table) {
        if (progress)
            progress(table);
    };
    // Cleared so that a second call on the same object reports only its own errors and notes.
    m_LastError.clear();
    m_Notes.clear();
    if (!OpenBoth()) {
        // Removes whatever OpenBoth managed to add before it failed.
        CloseBoth();
        return false;
    }
    // The immediately invoked lambda lets every step return early while CloseBoth below still runs
    // exactly once.
    const bool copied = [&] {
        line(QStringLiteral("tHostPCSIMNumber"));
        QString number;
        bool found = false;
        // Only the first row of the old table is used; when the table is empty the new file keeps
        // its own value.
        if (!ReadHostPCSIMNumber(number, found))
            return false;
        if (found && !SetHostPCSIMNumber(number))
            return false;

        line(QStringLiteral("tNoctalHistory"));
        // Rows is reused for several groups and ReadRows appends to it, so each later group clears
        // it first.
        Rows rows;
        if (!ReadOldNoctalHistory(rows) || !CopyNoctalHistory(rows))
            return false;

        line(QStringLiteral("tNoctal"));
        // Kept apart from rows because the logger rows feed three steps: the tNoctal copy, the
        // area list and the leak-state monitor.
        Rows loggers;
        if (!ReadOldNoctals(loggers))
            return false;
        // An empty name only steps the progress bar; see ProgressFunction.
        line(QString());
        QStringList areas;
        if (!CopyNoctals(loggers, areas))
            return false;
        line(QStringLiteral("tAreaRegionAvailable"));
        if (!AddAreaRegions(areas))
            return false;
        line(QStringLiteral("tNoctalLeakStateMonitor"));
        // Filled with the Serial_Alphabet of each logger whose LoggerActivityStatus is "ACTIVE";
        // the recount reads their history from the new file, so it must come after tNoctalHistory
        // and tNoctal are written.
        QStringList active;
        if (!CopyLeakStateMonitor(loggers, active))
            return false;
        if (!active.isEmpty()) {
            line(QString());
            if (!RecountLeakStates(active))
                return false;
        }

        line(QStringLiteral("tAlarmHistory"));
        // A 3.50 file has no tAlarmHistory to read, so the new table stays as the template made
        // it; the progress line is still shown.
        if (m_OldVersion != kLayout350) {
            rows.clear();
            if (!ReadAlarmHistory(rows) || !CopyAlarmHistory(rows))
                return false;
        }

        // The boolean passed to ReadMessages adds Message_Type and Sent_Status, which only these
        // two tables have.
        for (const char* table : {"tFailedMessages", "tSentMessages"}) {
            line(QLatin1String(table));
            rows.clear();
            if (!ReadMessages(QLatin1String(table), true, rows) || !CopyMessageTable(rows, QLatin1String(table)))
                return false;
        }
        for (const char* table : {"tIncomingMessage", "tUnrecognisedMessages"}) {
            line(QLatin1String(table));
            rows.clear();
            if (!ReadMessages(QLatin1String(table), false, rows)
                || !CopyIncomingMessageTable(rows, QLatin1String(table)))
                return false;
        }

        line(QStringLiteral("tSMSRepeaterConfiguration"));
        rows.clear();
        // The current table goes first; the 3.50 branch below reads those rows back from the new
        // file.
        if (!ReadOldRepeaterConfigurations(false, TVDB_GENERAL_CURRENT, m_OldVersion, rows)
            || !CopyRepeaterConfigurations(rows, TVDB_GENERAL_CURRENT))
            return false;
        line(QStringLiteral("tSMSRepeaterConfigurationPending"));
        rows.clear();
        if (!ReadOldRepeaterConfigurations(false, TVDB_GENERAL_PENDING, m_OldVersion, rows)
            || !CopyRepeaterConfigurations(rows, TVDB_GENERAL_PENDING))
            return false;

        if (m_OldVersion != kLayout350) {
            rows.clear();
            // Read before the progress line, so a read failure stops the copy before
            // tSMSRepeaterAlarmConfig is announced.
            if (!ReadOldRepeaterAlarmConfig(rows))
                return false;
            line(QStringLiteral("tSMSRepeaterAlarmConfig"));
            if (!CopyRepeaterAlarmConfig(rows, m_OldVersion))
                return false;
        }

        line(QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"));
        rows.clear();
        if (m_OldVersion != kLayout350) {
            if (!ReadOldRepeaterEngineeringInfo(rows) || !CopyRepeaterEngineeringInfo(rows, m_OldVersion))
                return false;
        } else {
            // 3.50 had neither table: every repeater just copied gets an
            // engineering row and an alarm configuration with its serial and
            // SMS number.
            if (!ReadOldRepeaterConfigurations(true, TVDB_GENERAL_CURRENT, kLayout350, rows)
                || !CopyRepeaterEngineeringInfo(rows, kLayout350))
                return false;
            line(QStringLiteral("tSMSRepeaterAlarmConfig"));
            if (!CopyRepeaterAlarmConfig(rows, kLayout350))
                return false;
        }

        line(QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"));
        rows.clear();
        // The last group; its result is the result of the whole copy.
        return ReadOldLinkedNoctalDetails(rows) && CopyLinkedNoctalDetails(rows);
    }();
    CloseBoth();
    return copied;
}

// ---- Readers --------------------------------------------------------------

bool CDatabaseUpgrade::ReadRows(bool fromNew, const QString& sql, Rows& out)
{
    // The old connection is looked up by name without reopening it, so it must already be open,
    // which means OpenBoth must have succeeded.
    QSqlQuery query(fromNew ? m_New->Database() : QSqlDatabase::database(m_OldConnection, false));
    query.setForwardOnly(true);
    // Forward-only iteration keeps memory flat for large tables; values are copied into out row by
    // row.
    if (!query.exec(sql))
        return Fail(QStringLiteral("Reading failed"), sql + QStringLiteral(" - ") + query.lastError().text());
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        out.append(row);
    }
    // next() returns false both at the end and on an error while stepping, so the error is checked
    // separately after the loop.
    if (query.lastError().isValid())
        return Fail(QStringLiteral("Reading failed"), sql + QStringLiteral(" - ") + query.lastError().text());
    return true;
}

bool CDatabaseUpgrade::ReadHostPCSIMNumber(QString& number, bool& found)
{
    Rows rows;
    if (!ReadRows(false, QStringLiteral("SELECT [Host PC SIM Number] FROM tHostPCSIMNumber"), rows))
        return false;
    // found tells "no row" apart from "a row with an empty number"; only a found number is
    // written.
    found = !rows.isEmpty();
    number = found ? rows.first().value(0).toString() : QString();
    return true;
}

bool CDatabaseUpgrade::ReadOldNoctals(Rows& out)
{
    QStringList columns = {"Serial",
                           "Database",
                           "LocationNumber",
                           "Address1",
                           "Address2",
                           "Deployed",
                           "AdditionalInformation",
                           "SMSRepeaterTEL",
                           "LoggerActivityStatus",
                           "Serial_Alphabet"};
    // Index 10 exists only when this column is added; CopyNoctals checks the same condition before
    // copying it.
    if (HasSensitivityFilter(m_OldVersion))
        columns << QStringLiteral("SensitivityFilter");
    // A "dummy" serial marks a placeholder row, never a logger.
    return ReadRows(
        false, SelectText(columns, QStringLiteral("tNoctal"), QStringLiteral("WHERE Serial <> 'dummy' ORDER BY rowid")),
        out);
}

// Columns 0 to 8 are in every layout; from 3.70 on, six more follow at indexes 9 to 14, matching
// the last index in CopyNoctalHistory.
bool CDatabaseUpgrade::ReadOldNoctalHistory(Rows& out)
{
    QStringList columns = {"EventID", "Serial", "Database", "Date",           "Status",
                           "Level",   "Spread", "Notes",    "Serial_Alphabet"};
    if (m_OldVersion != kLayout350)
        columns << QStringList{"IsScheduledorUnScheduled", "NoctalBatteryStatus",  "NoctalRFSignalStrength",
                               "KSRBatteryStatus",         "KSRGSMSignalStrength", "AlarmTriggered"};
    return ReadRows(false, SelectText(columns, QStringLiteral("tNoctalHistory"), QStringLiteral("ORDER BY rowid")),
                    out);
}

bool CDatabaseUpgrade::ReadAlarmHistory(Rows& out)
{
    const QStringList columns = {"EventID",  "NoctalSerialAlphabet", "KSRECUNumber", "KSRSerial",      "KSRTel",
                                 "DateTime", "IsOrNotScheduled",     "KSRAlarmType", "NoctalAlarmType"};
    // Nine columns, indexes 0 to 8; CopyAlarmHistory copies 1 to 8 and leaves EventID to the new
    // table.
    return ReadRows(false, SelectText(columns, QStringLiteral("tAlarmHistory"), QStringLiteral("ORDER BY rowid")), out);
}

bool CDatabaseUpgrade::ReadMessages(const QString& table, bool sentOrFailed, Rows& out)
{
    QStringList columns = {"ID", "DateTime", "SIM", "Message"};
    if (sentOrFailed)
        columns << QStringLiteral("Message_Type") << QStringLiteral("Sent_Status");
    // Newest first, with ID breaking ties between equal DateTime values, so rows are inserted into
    // the new table in that order.
    return ReadRows(false, SelectText(columns, table, QStringLiteral("ORDER BY DateTime DESC, ID DESC")), out);
}

bool CDatabaseUpgrade::ReadOldRepeaterConfigurations(bool fromNew, int selector, const QString& version, Rows& out)
{
    QStringList columns = kRepeaterConfigHead;
    QString table;
    // Current table: PendingStatus at 10, RepeaterType at 11 except in 3.50, then staggering at 12
    // and 13. Pending table: SendAttemptNumber at 10, then staggering at 11 and 12.
    if (selector == TVDB_GENERAL_CURRENT) {
        table = QStringLiteral("tSMSRepeaterConfiguration");
        columns << QStringLiteral("PendingStatus");
        if (version != kLayout350)
            columns << QStringLiteral("RepeaterType");
    } else {
        table = QStringLiteral("tSMSRepeaterConfigurationPending");
        columns << QStringLiteral("SendAttemptNumber");
    }
    // The staggering columns follow the version passed in, not m_OldVersion, so a read-back with
    // kLayout350 never selects them.
    if (HasStaggering(version))
        columns << QStringLiteral("StaggeringSerialDigits") << QStringLiteral("StaggeringTimeOffset");
    return ReadRows(fromNew, SelectText(columns, table, QStringLiteral("ORDER BY rowid")), out);
}

bool CDatabaseUpgrade::ReadOldRepeaterAlarmConfig(Rows& out)
{
    const QStringList columns = {"KSRSerial",
                                 "KSRTel",
                                 "AlarmConfigSMSSentDate",
                                 "AlarmConfigActiveDate",
                                 "KSRALARMReportFlags",
                                 "N+RSSIAlarmThreshold",
                                 "N+ChangeofLeakStateAlarm",
                                 "KSRLowGSMAlarmThreshold",
                                 "KSRLowGSMAlarmState",
                                 "ECUOptions",
                                 "GSMBandSelNum",
                                 "N+RegionSettings",
                                 "SMSReceiveWindow"};
    // Thirteen columns, indexes 0 to 12, copied position for position including KSRSerial at 0.
    return ReadRows(
        false, SelectText(columns, QStringLiteral("tSMSRepeaterAlarmConfig"), QStringLiteral("ORDER BY rowid")), out);
}

bool CDatabaseUpgrade::ReadOldRepeaterEngineeringInfo(Rows& out)
{
    // Nineteen fixed columns at indexes 0 to 18; for every layout but 3.50 the two GNET columns
    // follow at 19 and 20, so CopyRepeaterEngineeringInfo can copy up to 20.
    QStringList columns = {"ID",
                           "KSRSerial",
                           "KSRTel",
                           "GsmNetworkSignalStrength",
                           "KSRBatteryStatus",
                           "KSRStatusReadDate",
                           "KSRBatteryVoltage",
                           "TotalSMSSent",
                           "TotalExtraOSMSSent",
                           "TotalSMSSentFailure",
                           "TotalSMSReceived",
                           "RadioConfigErrorCounter",
                           "NetworkLogonFailureCounter",
                           "SIMCardFailureCounter",
                           "GSMModemConfigFailureCounter",
                           "KSRConfigChangeviaSMSCounter",
                           "KSRConfigChangeviaRadioCounter",
                           "KSRFWVersionReadDate",
                           "KSRFWVersion"};
    if (m_OldVersion != kLayout350) {
        // Whether the engineering table of 3.70 to 3.82 had the GNET columns
        // is not known: a file without them still upgrades, and says so.
        static const QStringList uncertain = {"v3.70", "v3.80", "v3.81", "v3.82"};
        // An empty record means the table could not be described; the column is then selected by
        // name and the read itself reports any problem.
        const QSqlRecord old =
            QSqlDatabase::database(m_OldConnection, false).record(QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"));
        for (const QString& gnet : {QStringLiteral("KSRGnetUpdateDate"), QStringLiteral("KSRGnetMsgType")}) {
            if (uncertain.contains(m_OldVersion) && !old.isEmpty() && !old.contains(gnet)) {
                // Selecting NULL keeps the column count and positions unchanged. WriteRows then
                // skips the value for a NOT NULL target, or writes null otherwise.
                columns << QStringLiteral("NULL");
                m_Notes << QStringLiteral(
                               "tSMSRepeaterInfoForTrainedEngineer: %1 is not in the old database; left empty.")
                               .arg(gnet);
            } else {
                columns << gnet;
            }
        }
    }
    return ReadRows(
        false,
        SelectText(columns, QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"), QStringLiteral("ORDER BY rowid")),
        out);
}

bool CDatabaseUpgrade::ReadOldLinkedNoctalDetails(Rows& out)
{
    const QStringList columns = {"ID",       "NoctalAreaRegion", "NoctalSerial", "SMSRepeaterTelNumber",
                                 "Address1", "Address2",         "Notes",        "NoctalSerialAlphabet"};
    return ReadRows(false,
                    SelectText(columns, QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"),
                               QStringLiteral("ORDER BY rowid")),
                    out);
}

// ---- Writers ---------------------------------------------------------------

bool CDatabaseUpgrade::WriteRows(const QString& table, const Rows& rows, const QList<ColumnCopy>& columns,
                                 const QList<QPair<int, QVariant>>& fixed)
{
    const QSqlDatabase db = m_New->Database();
    struct TargetColumn
    {
        QString name;
        bool notNull;
    };
    // The new table's columns by position, as the template orders them.
    QList<TargetColumn> target;
    {
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA table_info([%1])").arg(table)))
            return Fail(QStringLiteral("No table"), table);
        while (info.next())
            target.append({info.value(1).toString(), info.value(3).toInt() != 0});
    }
    if (target.isEmpty())
        return Fail(QStringLiteral("No table"), table);

    // All rows of one table are inserted in a single transaction; any early return below leaves
    // Commit uncalled.
    SqlTransaction transaction(db);
    if (!transaction.IsActive())
        return Fail(QStringLiteral("No transaction"), db.lastError().text());
    const auto failed = [&](const QString& what, const QString& detail) {
        return Fail(what, table + QStringLiteral(": ") + detail);
    };
    // One statement per set of written columns: a null old value leaves a
    // column that must hold a value to the template's default.
    std::map<QString, std::unique_ptr<SqlStatement>> statements;
    for (const QVariantList& row : rows) {
        QStringList names;
        QVariantList values;
        for (const ColumnCopy& column : columns) {
            // A mapping past either end stops the whole table; the message shows the target index
            // even when the source index is the one out of range.
            if (column.target >= target.size() || column.source >= row.size())
                return failed(QStringLiteral("Column out of range"), QString::number(column.target));
            const QVariant& value = row.at(column.source);
            // Example: a null value for a NOT NULL column is left out of the insert, so that row
            // gets different SQL and its own cached statement.
            if (value.isNull() && target.at(column.target).notNull)
                continue;
            names << QLatin1Char('[') + target.at(column.target).name + QLatin1Char(']');
            // A null stays null; an empty text stays empty.
            values << (value.isNull() ? QVariant() : value);
        }
        // Fixed values are written on every row, after the copied columns, whatever the row holds.
        for (const auto& [index, value] : fixed) {
            if (index >= target.size())
                return failed(QStringLiteral("Column out of range"), QString::number(index));
            names << QLatin1Char('[') + target.at(index).name + QLatin1Char(']');
            values << value;
        }
        QStringList placeholders;
        for (qsizetype i = 0; i < values.size(); ++i)
            placeholders << QStringLiteral(":p%1").arg(i);
        // When every column was skipped and nothing is fixed, DEFAULT VALUES still adds one row,
        // so the row count is kept.
        const QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
        // Statements are cached by their SQL text, so rows that skip the same columns share one
        // prepared statement.
        auto& statement = statements[sql];
        if (!statement)
            statement = std::make_unique<SqlStatement>(db, sql);
        for (qsizetype i = 0; i < values.size(); ++i)
            statement->Bind(QStringLiteral("p%1").arg(i), values.at(i));
        if (!statement->Exec())
            return failed(QStringLiteral("Writing failed"), statement->ErrorText());
    }
    // The prepared statements are released before the transaction is committed.
    statements.clear();
    if (!transaction.Commit())
        return failed(QStringLiteral("Writing failed"), db.lastError().text());
    return true;
}

bool CDatabaseUpgrade::SetHostPCSIMNumber(const QString& number)
{
    // On a connection of its own, which tells the operator when the number
    // could not be stored.
    CTavrinDatabase database(m_Services);
    // The result of the store is not checked here; this step always reports success to
    // CopyContents.
    database.SetHostPCSIMNumber(number, m_NewPath);
    return true;
}

bool CDatabaseUpgrade::CopyNoctals(const Rows& rows, QStringList& areas)
{
    QList<ColumnCopy> columns;
    // Reader indexes 0 to 9 map onto the same positions in the new tNoctal.
    for (int i = 0; i <= 9; ++i)
        columns.append({i, i});
    if (HasSensitivityFilter(m_OldVersion))
        columns.append({10, 10});
    if (!WriteRows(QStringLiteral("tNoctal"), rows, columns))
        return false;
    for (const QVariantList& row : rows) {
        // Index 1 is the Database column, used as the area name; "Tavrin" and repeated names are
        // left out, and the list keeps the order of first appearance.
        const QString area = row.value(1).toString();
        if (area != QLatin1String("Tavrin") && !areas.contains(area))
            areas.append(area);
    }
    return true;
}

bool CDatabaseUpgrade::AddAreaRegions(const QStringList& areas)
{
    // An area/region needs a name: a logger without one adds none.
    Rows rows;
    for (const QString& area : areas) {
        // Example: areas {"North", ""} add one row, "North"; an empty list still writes nothing
        // and commits an empty transaction.
        if (!area.isEmpty())
            rows.append(QVariantList{area});
    }
    return WriteRows(QStringLiteral("tAreaRegionAvailable"), rows, {{0, 0}});
}

bool CDatabaseUpgrade::CopyLeakStateMonitor(const Rows& rows, QStringList& activeAlphabets)
{
    // Serial, Serial_Alphabet, AreaRegion and LoggerStatus from the logger
    // row; the count and the dates keep the template's "not in leak".
    if (!WriteRows(QStringLiteral("tNoctalLeakStateMonitor"), rows, {{0, 0}, {1, 9}, {2, 1}, {6, 8}}))
        return false;
    for (const QVariantList& row : rows) {
        // Only the exact text "ACTIVE" counts; the alphabet at index 9 is the key that
        // RecountLeakStates searches by.
        if (row.value(8).toString() == QLatin1String("ACTIVE"))
            activeAlphabets.append(row.value(9).toString());
    }
    return true;
}

bool CDatabaseUpgrade::CopyNoctalHistory(const Rows& rows)
{
    // 8 for 3.50, or 14 otherwise, is the last reader index. Index 0, EventID, is never copied, so
    // the new table supplies it.
    const int last = m_OldVersion == kLayout350 ? 8 : 14;
    QList<ColumnCopy> columns;
    for (int i = 1; i <= last; ++i)
        columns.append({i, i});
    return WriteRows(QStringLiteral("tNoctalHistory"), rows, columns);
}

bool CDatabaseUpgrade::CopyAlarmHistory(const Rows& rows)
{
    QList<ColumnCopy> columns;
    for (int i = 1; i <= 8; ++i)
        columns.append({i, i});
    return WriteRows(QStringLiteral("tAlarmHistory"), rows, columns);
}

bool CDatabaseUpgrade::CopyMessageTable(const Rows& rows, const QString& table)
{
    // The reader gives ID, DateTime, SIM, Message, Message_Type, Sent_Status;
    // the table orders them DateTime, Message_Type, SIM, Message, Sent_Status.
    return WriteRows(table, rows, {{1, 1}, {2, 4}, {3, 2}, {4, 3}, {5, 5}});
}

bool CDatabaseUpgrade::CopyIncomingMessageTable(const Rows& rows, const QString& table)
{
    // ID at index 0 is dropped; DateTime, SIM and Message keep positions 1 to 3.
    return WriteRows(table, rows, {{1, 1}, {2, 2}, {3, 3}});
}

bool CDatabaseUpgrade::CopyRepeaterConfigurations(const Rows& rows, int selector)
{
    QList<ColumnCopy> columns;
    // The shared head (0 to 9) and column 10 (PendingStatus or SendAttemptNumber) keep their
    // positions in both tables.
    for (int i = 0; i <= 10; ++i)
        columns.append({i, i});
    if (selector == TVDB_GENERAL_CURRENT) {
        // Repeaters of 3.50 all ran the firmware before 2.13.
        if (m_OldVersion == kLayout350)
            return WriteRows(QStringLiteral("tSMSRepeaterConfiguration"), rows, columns,
                             {{11, QStringLiteral("VELMOR_OLD")}});
        columns.append({11, 11});
        if (HasStaggering(m_OldVersion))
            columns << ColumnCopy{12, 12} << ColumnCopy{13, 13};
        return WriteRows(QStringLiteral("tSMSRepeaterConfiguration"), rows, columns);
    }
    if (HasStaggering(m_OldVersion))
        columns << ColumnCopy{11, 11} << ColumnCopy{12, 12};
    return WriteRows(QStringLiteral("tSMSRepeaterConfigurationPending"), rows, columns);
}

bool CDatabaseUpgrade::CopyRepeaterAlarmConfig(const Rows& rows, const QString& version)
{
    if (version == kLayout350) // rows of repeater configurations
        return WriteRows(QStringLiteral("tSMSRepeaterAlarmConfig"), rows, {{0, 0}, {1, 2}});
    QList<ColumnCopy> columns;
    for (int i = 0; i <= 12; ++i)
        columns.append({i, i});
    return WriteRows(QStringLiteral("tSMSRepeaterAlarmConfig"), rows, columns);
}

bool CDatabaseUpgrade::CopyRepeaterEngineeringInfo(const Rows& rows, const QString& version)
{
    if (version == kLayout350) // rows of repeater configurations
        return WriteRows(QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"), rows, {{1, 0}, {2, 2}});
    QList<ColumnCopy> columns;
    // Index 0, ID, is left to the new table; 1 to 20 include the two GNET columns, which are
    // selected as NULL when missing.
    for (int i = 1; i <= 20; ++i)
        columns.append({i, i});
    return WriteRows(QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"), rows, columns);
}

bool CDatabaseUpgrade::CopyLinkedNoctalDetails(const Rows& rows)
{
    QList<ColumnCopy> columns;
    // ID at index 0 is dropped; the other seven columns keep their positions.
    for (int i = 1; i <= 7; ++i)
        columns.append({i, i});
    return WriteRows(QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"), rows, columns);
}

bool CDatabaseUpgrade::RecountLeakStates(const QStringList& activeAlphabets)
{
    for (const QString& alphabet : activeAlphabets) {
        // The logger's copied history, newest first: Date, Status, Level, Spread.
        std::unique_ptr<Recordset> history;
        {
            // The statement is scoped so it is destroyed once its rows are in the Recordset, which
            // then owns them.
            SqlStatement statement(m_New->Database(),
                                   QStringLiteral("SELECT Date, Status, Level, Spread FROM tNoctalHistory "
                                                  "WHERE Serial_Alphabet = :pSerialAlphabet ORDER BY Date DESC"));
            statement.Bind(QStringLiteral("pSerialAlphabet"), alphabet);
            if (!statement.Exec())
                return Fail(QStringLiteral("Reading failed"), statement.ErrorText());
            history = Recordset::FromStatement(statement);
        }
        // The logger's own setting; 15 when it has none.
        int setting = CPipeSensitivity::kDefaultSetting;
        {
            SqlStatement logger(m_New->Database(),
                                QStringLiteral("SELECT SensitivityFilter FROM tNoctal "
                                               "WHERE Serial_Alphabet = :pSerialAlphabet"));
            logger.Bind(QStringLiteral("pSerialAlphabet"), alphabet);
            if (!logger.Exec())
                return Fail(QStringLiteral("Reading failed"), logger.ErrorText());
            // With no matching logger, or a null setting, the default stays; when several rows
            // match, the first one is used.
            if (logger.Next() && !logger.IsNull(0))
                setting = logger.Int(0);
        }
        // Caller index 2, as when the operator makes the logger active; the
        // upgrade writes no activity-log line for it.
        UpdateLeakStateMonitorTablePlusActivityLog(m_Services, std::move(history), alphabet, setting, 2, false,
                                                   m_NewPath);
    }
    return true;
}
