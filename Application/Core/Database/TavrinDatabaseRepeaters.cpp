// Repeater configurations: the current one (tSMSRepeaterConfiguration), the
// one sent by "SET" and waiting for confirmation (tSMSRepeaterConfigurationPending),
// and the operator's notes on loggers reached through a repeater.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Shell/StringIds.h"

namespace {

QString ConfigurationTable(int selector)
{
    // Any selector other than TVDB_GENERAL_PENDING, including TVDB_GENERAL_CURRENT, selects the
    // current table.
    return selector == TVDB_GENERAL_PENDING ? QStringLiteral("tSMSRepeaterConfigurationPending")
                                            : QStringLiteral("tSMSRepeaterConfiguration");
}

// The columns a configuration row is written with, in table order; the
// number is left out where it is the key of an update.
QList<QPair<QString, QVariant>> ConfigurationValues(const CSmsRepeaterConfigData& data, int selector, bool withNumber)
{
    // The order of the pairs is the column order used by InsertRow and UpdateStatement.
    QList<QPair<QString, QVariant>> values{
        {QStringLiteral("SerialNumber"), data.SerialNumber},
        {QStringLiteral("KSRECUNumber"), data.KSRECUNumber},
    };
    if (withNumber)
        values.append({QStringLiteral("SMSTelNumber"), data.SMSTelNumber});
    values.append({
        {QStringLiteral("HostPCModemTel_NUM1"), data.HostPCModemTel_NUM1},
        {QStringLiteral("NUM2"), data.NUM2},
        {QStringLiteral("PatrolDays"), data.PatrolDays},
        {QStringLiteral("PatrolStartTime"), data.PatrolStartTime},
        {QStringLiteral("PatrolDuration"), data.PatrolDuration},
        {QStringLiteral("DataReport_DayofWeek"), data.DataReport_DayofWeek},
        {QStringLiteral("DataReportTime"), data.DataReportTime},
    });
    // Pending rows hold SendAttemptNumber; current rows hold PendingStatus and RepeaterType
    // instead.
    if (selector == TVDB_GENERAL_PENDING) {
        values.append({QStringLiteral("SendAttemptNumber"), data.SendAttemptNumber});
    } else {
        values.append({QStringLiteral("PendingStatus"), data.PendingStatus});
        values.append({QStringLiteral("RepeaterType"), data.RepeaterType});
    }
    values.append({QStringLiteral("StaggeringSerialDigits"), data.StaggeringSerialDigits});
    values.append({QStringLiteral("StaggeringTimeOffset"), data.StaggeringTimeOffset});
    return values;
}

// Serials are stored as 8 digits; a shorter one is padded with zeros.
void PadSerial(CSmsRepeaterConfigData& data)
{
    // Example: "1234" becomes "00001234". An empty serial, or one of eight characters or more, is
    // left unchanged.
    if (!data.SerialNumber.isEmpty() && data.SerialNumber.size() < 8)
        data.SerialNumber = data.SerialNumber.rightJustified(8, QLatin1Char('0'));
}

} // namespace

// ---------------------------------------------------------------------------
// Reading one configuration
// ---------------------------------------------------------------------------

bool CTavrinDatabase::ReadRepeaterConfiguration(CSmsRepeaterConfig& record, int selector, bool bySerial,
                                                const std::function<void(CSmsRepeaterConfig&)>& defaults)
{
    // Reads one row from the current or pending table, by serial or by number. Column 10 is
    // SendAttemptNumber for pending rows and PendingStatus for current rows; both land in
    // PendingStatusOrSendAttempts. The result is true only when a row was found.
    if (!RequireOpen())
        return false;
    const bool pending = selector == TVDB_GENERAL_PENDING;
    QString columns = QStringLiteral("SerialNumber, KSRECUNumber, SMSTelNumber, HostPCModemTel_NUM1, NUM2, "
                                     "PatrolDays, PatrolStartTime, PatrolDuration, DataReport_DayofWeek, "
                                     "DataReportTime, ");
    // Only the current-table query has a column 13, RepeaterType.
    columns += pending ? QStringLiteral("SendAttemptNumber, StaggeringSerialDigits, StaggeringTimeOffset")
                       : QStringLiteral("PendingStatus, StaggeringSerialDigits, StaggeringTimeOffset, RepeaterType");
    SqlStatement statement = Statement(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                           .arg(columns, ConfigurationTable(selector),
                                                bySerial ? QStringLiteral("SerialNumber = :pRepeaterSerial")
                                                         : QStringLiteral("SMSTelNumber = :pSMSTelNumber")));
    if (bySerial)
        statement.Bind(QStringLiteral("pRepeaterSerial"), record.SerialNumber);
    else
        statement.Bind(QStringLiteral("pSMSTelNumber"), record.SMSTelNumber);
    // A failed lookup returns false with the record as passed; the defaults are not applied.
    if (!RunLookup(statement))
        return false;
    // A missing row returns false like a failed lookup, but goes through Succeed and the caller's
    // defaults.
    if (!statement.Next()) {
        Succeed();
        defaults(record);
        return false;
    }
    record.SerialNumber = statement.Text(0);
    record.KSRECUNumber = statement.Text(1);
    record.SMSTelNumber = statement.Text(2);
    record.HostPCModemTel_NUM1 = statement.Text(3);
    record.NUM2 = statement.Text(4);
    record.PatrolDays = statement.Text(5);
    record.PatrolStartTime = statement.Text(6);
    record.PatrolDuration = statement.Text(7);
    record.DataReport_DayofWeek = statement.Text(8);
    record.DataReportTime = statement.Text(9);
    record.PendingStatusOrSendAttempts = statement.Text(10);
    record.StaggeringSerialDigits = statement.Int(11);
    record.StaggeringTimeOffset = statement.Int(12);
    // RepeaterType is read only for current rows looked up by number; a lookup by serial leaves
    // whatever the record already held.
    if (!pending && !bySerial)
        record.RepeaterType = statement.Text(13);
    return Succeed();
}

bool CTavrinDatabase::GetRepeaterConfigurationBySMSTel(CSmsRepeaterConfig& record, int selector)
{
    return ReadRepeaterConfiguration(record, selector, false, [](CSmsRepeaterConfig& missing) {
        // Callers tell a number without configuration by the empty serial.
        missing.SMSTelNumber.clear();
        missing.SerialNumber.clear();
        missing.HostPCModemTel_NUM1.clear();
        missing.NUM2.clear();
        // On a miss, all seven day flags are set to "1", the times are "10" and "11" without a
        // colon, and the address and note fields are cleared too.
        missing.PatrolDays = QStringLiteral("1111111");
        missing.DataReport_DayofWeek = QStringLiteral("1111111");
        missing.PatrolStartTime = QStringLiteral("10");
        missing.DataReportTime = QStringLiteral("11");
        missing.PatrolDuration = QStringLiteral("30");
        missing.Address1.clear();
        missing.Address2.clear();
        missing.Notes.clear();
        missing.StaggeringSerialDigits = 0;
        missing.StaggeringTimeOffset = 0;
    });
}

bool CTavrinDatabase::GetSMSRepeaterConfiguration(CSmsRepeaterConfig& record, int selector)
{
    // On a miss this reader keeps the SMSTelNumber the caller searched for, unlike the other two
    // readers. It also gives zeroed day flags, times with a colon and type "VELMOR".
    return ReadRepeaterConfiguration(record, selector, false, [](CSmsRepeaterConfig& missing) {
        missing.SerialNumber.clear();
        missing.HostPCModemTel_NUM1.clear();
        missing.NUM2.clear();
        missing.PatrolDays = QStringLiteral("0000000");
        missing.DataReport_DayofWeek = QStringLiteral("0000000");
        missing.PatrolStartTime = QStringLiteral("10:00");
        missing.DataReportTime = QStringLiteral("11:00");
        missing.PatrolDuration = QStringLiteral("30");
        missing.RepeaterType = QStringLiteral("VELMOR");
        missing.StaggeringSerialDigits = 0;
        missing.StaggeringTimeOffset = 0;
    });
}

bool CTavrinDatabase::GetRepeaterConfigurationBySerial(CSmsRepeaterConfig& record, int selector)
{
    // On a miss the serial searched for is kept and the number is cleared; RepeaterType is not
    // touched.
    return ReadRepeaterConfiguration(record, selector, true, [](CSmsRepeaterConfig& missing) {
        missing.SMSTelNumber.clear();
        missing.HostPCModemTel_NUM1.clear();
        missing.NUM2.clear();
        missing.PatrolDays = QStringLiteral("0000000");
        missing.DataReport_DayofWeek = QStringLiteral("0000000");
        missing.PatrolStartTime = QStringLiteral("10");
        missing.DataReportTime = QStringLiteral("11");
        missing.PatrolDuration = QStringLiteral("30");
        missing.StaggeringSerialDigits = 0;
        missing.StaggeringTimeOffset = 0;
    });
}

// ---------------------------------------------------------------------------
// Writing configuration rows
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddRepeaterConfiguration(CSmsRepeaterConfigData& data, int selector)
{
    if (!RequireOpen())
        return false;
    // The serial is padded in data itself, so the caller sees the padded serial afterwards.
    PadSerial(data);
    return InsertRow(ConfigurationTable(selector), ConfigurationValues(data, selector, true));
}

bool CTavrinDatabase::UpdateSMSRepeaterConfiguration(CSmsRepeaterConfigData& data, int selector)
{
    if (!RequireOpen())
        return false;
    PadSerial(data);
    // The number is the WHERE key and is left out of the SET list, so a row stored under a
    // different number is not changed and RunChangingAction reports IDS_NO_ROW_CHANGED.
    SqlStatement statement = UpdateStatement(ConfigurationTable(selector), ConfigurationValues(data, selector, false),
                                             QStringLiteral("SMSTelNumber = :pSmsTel"));
    statement.Bind(QStringLiteral("pSmsTel"), data.SMSTelNumber);
    return RunChangingAction(statement, IDS_NO_ROW_CHANGED);
}

bool CTavrinDatabase::DeleteRepeaterSettingsUsingSMSTel(const QString& smsNumber, int selector)
{
    if (!RequireOpen())
        return false;
    // An empty number is refused with IDS_DB_BAD_PARAMETER rather than running the delete.
    if (smsNumber.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("DELETE FROM %1 WHERE SMSTelNumber = :pSmsTel").arg(ConfigurationTable(selector)));
    statement.Bind(QStringLiteral("pSmsTel"), smsNumber);
    return RunSingleRowAction(statement, IDS_DB_DELETE_QUERY_FAILED);
}

bool CTavrinDatabase::DeleteRepeaterConfigurations(const QString& smsNumber, bool withPending,
                                                   RepeaterRowsDeleted& deleted)
{
    // Reset first, so on any failure the caller sees no deletions; the results are copied out only
    // after the commit.
    deleted = RepeaterRowsDeleted();
    if (!RequireOpen())
        return false;
    if (smsNumber.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // All four deletes run in one transaction; any early return leaves it uncommitted.
    SqlTransaction transaction = BeginTransaction();
    if (!transaction.IsActive())
        return Fail(IDS_DB_QUERY_FAILED);
    // Rows deleted by one statement, or -1 when it could not run.
    auto run = [this](const QString& sql, const QString& number, bool byRepeaterKey) {
        SqlStatement statement = Statement(sql);
        if (byRepeaterKey)
            // By number alone: an empty serial matches no other repeater's rows.
            BindRepeaterKey(statement, QString(), number);
        else
            statement.Bind(QStringLiteral("pSmsTel"), number);
        int rows = 0;
        return RunAction(statement, &rows) ? rows : -1;
    };
    // The current row must exist: zero rows fails with IDS_DB_DELETE_QUERY_FAILED before any other
    // table is touched.
    const int current =
        run(QStringLiteral("DELETE FROM tSMSRepeaterConfiguration WHERE SMSTelNumber = :pSmsTel"), smsNumber, false);
    if (current < 0)
        return false;
    if (current == 0)
        return Fail(IDS_DB_DELETE_QUERY_FAILED);
    RepeaterRowsDeleted gone;
    // The pending delete is optional, and finding no pending row is not an error.
    if (withPending) {
        const int pending =
            run(QStringLiteral("DELETE FROM tSMSRepeaterConfigurationPending WHERE SMSTelNumber = :pSmsTel"), smsNumber,
                false);
        if (pending < 0)
            return false;
        gone.pending = pending > 0;
    }
    // Engineer notes and alarm configuration are matched through RepeaterKeyCondition by number
    // alone; zero rows is accepted for both.
    const int engineering =
        run(QStringLiteral("DELETE FROM tSMSRepeaterInfoForTrainedEngineer WHERE %1").arg(RepeaterKeyCondition()),
            smsNumber, true);
    if (engineering < 0)
        return false;
    const int alarm = run(QStringLiteral("DELETE FROM tSMSRepeaterAlarmConfig WHERE %1").arg(RepeaterKeyCondition()),
                          smsNumber, true);
    if (alarm < 0)
        return false;
    if (!transaction.Commit())
        return Fail(IDS_DB_QUERY_FAILED);
    gone.engineering = engineering > 0;
    gone.alarm = alarm > 0;
    deleted = gone;
    return Succeed();
}

// ---------------------------------------------------------------------------
// Pending state and send attempts
// ---------------------------------------------------------------------------

bool CTavrinDatabase::IsRepeaterConfigurationPending(const QString& smsNumber)
{
    // True only when a pending row exists; a failed lookup also yields false.
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT SMSTelNumber FROM tSMSRepeaterConfigurationPending WHERE SMSTelNumber = :pSmsTel LIMIT 1"));
    statement.Bind(QStringLiteral("pSmsTel"), smsNumber);
    if (!RunLookup(statement))
        return false;
    return statement.Next();
}

// Changes only PendingStatus of the current row for the number; no row changed is reported as
// IDS_DB_CONFIGURATION_NOT_UPDATED.
bool CTavrinDatabase::SetRepeaterPendingStatus(const CSmsRepeaterConfigData& data)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral(
        "UPDATE tSMSRepeaterConfiguration SET PendingStatus = :pNewPendingStatus WHERE SMSTelNumber = :pSmsTel"));
    statement.Bind(QStringLiteral("pNewPendingStatus"), data.PendingStatus)
        .Bind(QStringLiteral("pSmsTel"), data.SMSTelNumber);
    return RunChangingAction(statement, IDS_DB_CONFIGURATION_NOT_UPDATED);
}

// The count is read as text; MergeConfigurationReply treats empty or non-numeric text as zero.
bool CTavrinDatabase::GetPendingSendAttemptNumber(CSmsRepeaterConfigData& data)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT SendAttemptNumber FROM tSMSRepeaterConfigurationPending WHERE SMSTelNumber = :pSmsTelNumber LIMIT 1"));
    statement.Bind(QStringLiteral("pSmsTelNumber"), data.SMSTelNumber);
    return ReadFoundText(statement, data.SendAttemptNumber);
}

// Stores the count as text in the pending row keyed on the number; no row changed is reported as
// IDS_DB_CONFIGURATION_NOT_UPDATED.
bool CTavrinDatabase::UpdateSMSRepeaterPendingDBRetriesAttemptNumber(const CSmsRepeaterConfigData& data)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral(
        "UPDATE tSMSRepeaterConfigurationPending SET SendAttemptNumber = :pSentAttemptNumber WHERE SMSTelNumber = :pSmsTel"));
    statement.Bind(QStringLiteral("pSentAttemptNumber"), data.SendAttemptNumber)
        .Bind(QStringLiteral("pSmsTel"), data.SMSTelNumber);
    return RunChangingAction(statement, IDS_DB_CONFIGURATION_NOT_UPDATED);
}

// ---------------------------------------------------------------------------
// Lists and single values
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetRepeaterConfigurations(std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // When the repeater filter is on, only that number's row is listed. Rows come in rowid order,
    // and RepeaterType is not among the columns.
    const ListFilters filters = CurrentListFilters();
    QString sql =
        QStringLiteral("SELECT SerialNumber, KSRECUNumber, SMSTelNumber, HostPCModemTel_NUM1, NUM2, PatrolDays, "
                       "PatrolStartTime, PatrolDuration, DataReport_DayofWeek, DataReportTime, PendingStatus, "
                       "StaggeringSerialDigits, StaggeringTimeOffset FROM tSMSRepeaterConfiguration");
    if (filters.repeater)
        sql += QStringLiteral(" WHERE SMSTelNumber = :pKSRTel");
    sql += QStringLiteral(" ORDER BY rowid");
    SqlStatement statement = Statement(sql);
    if (filters.repeater)
        statement.Bind(QStringLiteral("pKSRTel"), filters.repeaterNumber);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::GetRepeaterTelAndSerialList(std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // Every current row, as number and serial pairs in rowid order.
    SqlStatement statement =
        Statement(QStringLiteral("SELECT SMSTelNumber, SerialNumber FROM tSMSRepeaterConfiguration ORDER BY rowid"));
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::GetRepeaterNoctals(const QString& smsNumber, std::unique_ptr<Recordset>& recordset)
{
    // OpenKeyedList binds smsNumber to pSMSTel.
    return OpenKeyedList(
        QStringLiteral("SELECT Serial_Alphabet FROM tNoctal WHERE SMSRepeaterTEL = :pSMSTel ORDER BY rowid"),
        QStringLiteral("pSMSTel"), smsNumber, recordset);
}

bool CTavrinDatabase::GetRepeaterSerialByTel(const QString& smsNumber, QString& serial)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT SerialNumber FROM tSMSRepeaterConfiguration WHERE SMSTelNumber = :pKSRTel LIMIT 1"));
    statement.Bind(QStringLiteral("pKSRTel"), smsNumber);
    // The first matching row by LIMIT 1 gives the serial.
    return ReadFoundText(statement, serial);
}

bool CTavrinDatabase::GetRepeaterTelBySerial(const QString& serial, QString& smsNumber)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT SMSTelNumber FROM tSMSRepeaterConfiguration WHERE SerialNumber = :pKSRSerial LIMIT 1"));
    statement.Bind(QStringLiteral("pKSRSerial"), serial);
    return ReadFoundText(statement, smsNumber);
}

bool CTavrinDatabase::GetRepeaterType(const QString& smsNumber, QString& type)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT RepeaterType FROM tSMSRepeaterConfiguration WHERE SMSTelNumber = :pSMSTel LIMIT 1"));
    statement.Bind(QStringLiteral("pSMSTel"), smsNumber);
    return ReadFoundText(statement, type);
}

// ---------------------------------------------------------------------------
// Notes on loggers reached through a repeater
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddLinkedNoctalDetails(const CSmsRepeaterConfig& record)
{
    if (!RequireOpen())
        return false;
    // Inserts without checking for an existing row; UpdateLinkedNoctalDetails changes one that
    // exists.
    return InsertRow(QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"),
                     {
                         {QStringLiteral("NoctalAreaRegion"), record.AreaRegion},
                         {QStringLiteral("NoctalSerial"), record.NoctalSerial},
                         {QStringLiteral("SMSRepeaterTelNumber"), record.SMSTelNumber},
                         {QStringLiteral("Address1"), record.Address1},
                         {QStringLiteral("Address2"), record.Address2},
                         {QStringLiteral("Notes"), record.Notes},
                         {QStringLiteral("NoctalSerialAlphabet"), record.SerialAlphabet},
                     });
}

bool CTavrinDatabase::UpdateLinkedNoctalDetails(const CSmsRepeaterConfig& record)
{
    if (!RequireOpen())
        return false;
    // The row is found by region, serial alphabet and number together; only the two addresses and
    // the notes change.
    SqlStatement statement = Statement(QStringLiteral(
        "UPDATE tSMSRepeaterLinkedNoctalLoggerUniqueDetails SET Address1 = :pAddress1, Address2 = :pAddress2, "
        "Notes = :pNotes WHERE NoctalAreaRegion = :pAreaRegion AND NoctalSerialAlphabet = :pSerialAlphabet AND "
        "SMSRepeaterTelNumber = :pSmsTel"));
    statement.Bind(QStringLiteral("pAddress1"), record.Address1)
        .Bind(QStringLiteral("pAddress2"), record.Address2)
        .Bind(QStringLiteral("pNotes"), record.Notes)
        .Bind(QStringLiteral("pAreaRegion"), record.AreaRegion)
        .Bind(QStringLiteral("pSerialAlphabet"), record.SerialAlphabet)
        .Bind(QStringLiteral("pSmsTel"), record.SMSTelNumber);
    return RunSingleRowAction(statement, IDS_NO_ROW_CHANGED);
}

bool CTavrinDatabase::GetLinkedNoctalDetails(CSmsRepeaterConfig& record)
{
    if (!RequireOpen())
        return false;
    // Thanks to the OR branch, any row with the same serial alphabet matches whatever its region
    // or number, and the row with the lowest ID is taken. AreaRegion is then overwritten from that
    // row.
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT NoctalAreaRegion, Address1, Address2, Notes FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails "
        "WHERE (NoctalAreaRegion = :pAreaRegion AND NoctalSerialAlphabet = :pSerialAlphabet AND "
        "SMSRepeaterTelNumber = :pSmsTel) OR NoctalSerialAlphabet = :pSerialAlphabet ORDER BY ID LIMIT 1"));
    statement.Bind(QStringLiteral("pAreaRegion"), record.AreaRegion)
        .Bind(QStringLiteral("pSerialAlphabet"), record.SerialAlphabet)
        .Bind(QStringLiteral("pSmsTel"), record.SMSTelNumber);
    if (!RunLookup(statement))
        return false;
    // With no row, the addresses and notes are cleared but AreaRegion is kept, and false is
    // returned.
    if (!statement.Next()) {
        record.Address1.clear();
        record.Address2.clear();
        record.Notes.clear();
        Succeed();
        return false;
    }
    record.AreaRegion = statement.Text(0);
    record.Address1 = statement.Text(1);
    record.Address2 = statement.Text(2);
    record.Notes = statement.Text(3);
    return Succeed();
}

bool CTavrinDatabase::DeleteAreaRegionLinkedDetails(const QString& areaRegion)
{
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral(
        "DELETE FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails WHERE NoctalAreaRegion = :pAreaRegion"));
    statement.Bind(QStringLiteral("pAreaRegion"), areaRegion);
    // RunAction is not given a row count here, so deleting zero rows still succeeds.
    if (!RunAction(statement))
        return false;
    return Succeed();
}
