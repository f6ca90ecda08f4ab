// Loggers: one tNoctal row per installation of a Noctal logger, told apart by
// its serial alphabet, and one tNoctalHistory row per installation and day of
// reading. Only the newest installation of a serial is ACTIVE.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Shell/ListFilter.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Platform/LocalTime.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/AreaRegionName.h"
#include "Core/Rules/SerialAlphabetAllocator.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <algorithm>
#include <optional>

namespace {

// ReadNoctalRecord reads these columns by position, 0 for Serial through 10 for SensitivityFilter.
// Reordering or inserting a name here shifts every index it uses.
const char* const kNoctalColumns =
    "Serial, Database, LocationNumber, Address1, Address2, Deployed, AdditionalInformation, SMSRepeaterTEL, "
    "LoggerActivityStatus, Serial_Alphabet, SensitivityFilter";
// Column list for both history reads in OpenLoggerHistory. The opened recordset returns its
// columns in this order.
const char* const kHistoryColumns =
    "Serial, Serial_Alphabet, Database, Date, EventID, Status, Level, Spread, Notes, IsScheduledorUnScheduled, "
    "NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus, KSRGSMSignalStrength, AlarmTriggered";

// History texts.

QString Percent(int value)
{
    // The cast to quint8 wraps values outside 0..255: 300 gives "44%" and -1 gives "255%". The
    // doubled percent sign prints a literal "%", so 57 becomes "57%".
    return QString::asprintf("%d%%", static_cast<quint8>(value));
}

} // namespace

// Turns the slot's stored day into a calendar date in the system's local time. The slot must lie
// within DayCount, which the history loop guarantees.
QDate CTavrinDatabase::SlotDate(const CNoctalReportEntry& entry, int slot)
{
    return LocalTime::System().ToDate(entry.DayDate[slot]);
}

// Copies the shell's list-filter state into the database's own filter struct, so each query reads
// one consistent snapshot of it.
CTavrinDatabase::ListFilters CTavrinDatabase::CurrentListFilters() const
{
    const ListFilter& values = m_Services.state.GetListFilter();
    ListFilters filters;
    // Both repeater filters list by the repeater's SIM number.
    filters.repeater = values.IsRepeaterOn();
    // The SIM number is copied even when the repeater filter is off. GetAreaRegionNoctals only
    // binds it when the repeater condition was added.
    filters.repeaterNumber = values.m_FilterSendraSim;
    filters.activeOnly = values.m_bFilterActiveOnly != 0;
    filters.inactiveOnly = values.m_bFilterInactiveOnly != 0;
    filters.date = values.m_bFilterDate != 0;
    // The filter keeps its days as "year/month/day"; the last day counts whole.
    const QDate start = QDate::fromString(values.m_FilterDateStartQuery, QStringLiteral("yyyy/M/d"));
    const QDate end = QDate::fromString(values.m_FilterDateEndQuery, QStringLiteral("yyyy/M/d"));
    // The start is taken at 00:00:00 and the end at 23:59:59. Rows stamped at any time on the last
    // day then still fall inside a BETWEEN range.
    filters.dateStart = SqlStatement::DateTimeText(QDateTime(start, QTime(0, 0)));
    filters.dateEnd = SqlStatement::DateTimeText(QDateTime(end, QTime(23, 59, 59)));
    return filters;
}

// ---------------------------------------------------------------------------
// Adding loggers and history
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AllocateSerialAlphabet(CNoctalReportEntry& entry)
{
    // When the serial's existing alphabets cannot be read, the serial gets its first alphabet, the
    // serial followed by " (a)", and no earlier row is deactivated.
    std::unique_ptr<Recordset> alphabets;
    if (!GetSerialAlphabets(entry.Serial, alphabets)) {
        entry.SerialAlphabet = entry.Serial + QStringLiteral(" (a)");
        return true;
    }
    // Only the first column of the recordset is used: the alphabets already stored for this
    // serial.
    const QStringList existing = alphabets->ColumnTexts(0);
    CSerialAlphabetAllocator allocator;
    // Returns false, leaving entry.SerialAlphabet untouched, when the allocator finds no free
    // alphabet.
    if (!allocator.FindFreeAlphabet(existing, entry.Serial))
        return false;
    entry.SerialAlphabet = allocator.GetAllocatedAlphabet();
    // Earlier installations are only marked inactive when some existed. A first installation
    // touches no other row.
    if (!existing.isEmpty())
        DeactivateSerial(entry.Serial);
    return true;
}

// Inserts one tNoctal row and its leak-state row, and optionally the history rows, all under one
// transaction. A false return at any step leaves the transaction uncommitted.
bool CTavrinDatabase::AddNoctal(CNoctalReportEntry& entry, bool addHistory, bool xmlSource)
{
    if (!RequireOpen())
        return false;
    // This check runs before the transaction starts, so a refused serial changes nothing.
    if (!IsSerialFree(entry.Serial))
        return false;

    // The serial's earlier rows go inactive only together with the new
    // row's arrival: a failed addition leaves them as they were.
    SqlTransaction transaction(Connection());
    // Sets entry.SerialAlphabet and may deactivate older rows of the serial. The inserted row
    // below stores whatever alphabet the entry then holds.
    AllocateSerialAlphabet(entry);

    // Only the date part of Deployed is stored.
    const QDate deployed = LocalTime::System().ToDate(entry.Deployed);
    if (!InsertRow(QStringLiteral("tNoctal"),
                   {
                       {QStringLiteral("Serial"), entry.Serial},
                       {QStringLiteral("Database"), entry.Database},
                       {QStringLiteral("LocationNumber"), entry.LocationNumber},
                       {QStringLiteral("Address1"), entry.Address1},
                       {QStringLiteral("Address2"), entry.Address2},
                       {QStringLiteral("Deployed"), deployed},
                       {QStringLiteral("AdditionalInformation"), entry.AdditionalInformation},
                       {QStringLiteral("SMSRepeaterTEL"), entry.SMSRepeaterTEL},
                       {QStringLiteral("Serial_Alphabet"), entry.SerialAlphabet},
                       {QStringLiteral("SensitivityFilter"), entry.SensitivityFilter},
                   }))
        return false;

    // A logger without its leak-state row is no success, whatever its
    // history does.
    if (!AddLeakStateMonitor(entry))
        return false;
    // The history call is given manualEntry false. With a repeater number set, it reads the
    // repeater and may open its own transaction inside this one.
    if (addHistory && !AddNoctalHistory(entry, false, xmlSource))
        return false;
    // Only a failed commit is reported here. Failures in the steps above have already set their
    // own error.
    if (!transaction.Commit())
        return Fail(IDS_DB_RECORDSET_FAILED);
    return true;
}

// Looks up the reporting repeater before writing the history rows.
bool CTavrinDatabase::AddNoctalHistory(CNoctalReportEntry& entry, bool manualEntry, bool xmlSource)
{
    if (!RequireOpen())
        return false;
    // A manual entry names no repeater, nor does a logger read through none
    // (an import): an empty number never matches another repeater's empty
    // column.
    ReportingRepeater repeater;
    // In these cases the repeater stays default-constructed. Its type then matches neither VELMOR
    // nor RADIO-TECH, so only the shared columns are filled.
    if (!manualEntry && !entry.SMSRepeaterTEL.isEmpty())
        ReadReportingRepeater(entry.SMSRepeaterTEL, repeater);
    return AddNoctalHistory(entry, manualEntry, xmlSource, repeater);
}

bool CTavrinDatabase::AddNoctalHistory(CNoctalReportEntry& entry, bool manualEntry, bool xmlSource,
                                       const ReportingRepeater& repeater)
{
    if (!RequireOpen())
        return false;
    // Only these two repeater types add extra columns: VELMOR fills all of them, RADIO-TECH only
    // the RF signal.
    const bool velmor = repeater.type == QLatin1String("VELMOR");
    const bool radioTech = repeater.type == QLatin1String("RADIO-TECH");

    // The repeater's low-GSM threshold is the same for every slot.
    const bool lowGsm = velmor && repeater.alarmConfig
        && entry.RepeaterGsmSignal.chopped(qMin<qsizetype>(1, entry.RepeaterGsmSignal.size())).toInt()
            < repeater.lowGsmThreshold;
    // Any of the four logger conditions makes the logger alarm for every slot of this entry.
    const bool loggerAlarm = entry.Unscheduled || entry.BatteryLow || entry.LowRfSignal || entry.LeakStateChanged;

    // Several rows are written as one whole; a single row needs no
    // savepoint of its own (an import stores thousands of them).
    const auto days = std::count_if(entry.DayLeakState.begin(), entry.DayLeakState.end(),
                                    [](const QString& state) { return !state.isEmpty(); });
    // Stays empty for a single non-VELMOR day, so that row is written straight into whatever
    // transaction the caller holds.
    std::optional<SqlTransaction> transaction;
    if (velmor || days > 1)
        transaction.emplace(Connection());
    // The columns a repeater type does not report stay NULL.
    SqlStatement insert = Statement(QStringLiteral(
        "INSERT INTO tNoctalHistory (Serial, Database, Status, Date, Level, Spread, Serial_Alphabet, "
        "NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus, KSRGSMSignalStrength, AlarmTriggered, "
        "IsScheduledorUnScheduled) VALUES (:pSerial, :pDatabase, :pStatus, :pDate, :pLevel, :pSpread, "
        ":pSerialAlphabet, :pNoctalBattery, :pNoctalRFSignal, :pKSRBattery, :pKSRGSMSignal, :pAlarm, :pKind)"));
    // Each non-empty DayLeakState slot becomes one row. A report with states in slots 0 and 2
    // writes two rows, with the dates of those slots.
    for (int slot = 0; slot < CNoctalReportEntry::DayCount; ++slot) {
        const QString& state = entry.DayLeakState[slot];
        if (state.isEmpty())
            continue;
        bool leakChange = false;
        // AddAlarmHistory runs once per written slot and may set leakChange, which only affects
        // the alarm text chosen below.
        if (velmor)
            AddAlarmHistory(entry, leakChange, repeater);

        QString kind;
        // An XML source outranks a manual entry. With neither, kind stays empty and is stored as
        // NULL, unless VELMOR sets it below.
        if (xmlSource)
            kind = StringTable::Text(IDS_XML_ENTRY);
        else if (manualEntry)
            kind = StringTable::Text(IDS_MANUAL_ENTRY);
        QVariant noctalBattery;
        QVariant rfSignal;
        QVariant repeaterBattery;
        QVariant gsmSignal;
        QVariant alarmText;
        if (radioTech)
            rfSignal = Percent(entry.RfSignalTens);
        if (velmor) {
            // For VELMOR, scheduled or unscheduled replaces any XML or manual kind.
            kind = StringTable::Text(entry.Unscheduled || entry.RepeaterUnscheduled ? IDS_UNSCHEDULED : IDS_SCHEDULED);
            noctalBattery = StringTable::Text(entry.BatteryLow ? IDS_BATTERY_LOW : IDS_BATTERY_OK);
            rfSignal = Percent(entry.RfSignalPercent);
            repeaterBattery = StringTable::Text(entry.RepeaterBatteryLow ? IDS_BATTERY_LOW : IDS_BATTERY_OK);
            gsmSignal = entry.RepeaterGsmSignal;
            int alarm = 0;
            // With a logger alarm and an unscheduled repeater, the alarm names both only if the
            // repeater also has a low battery or low GSM; otherwise it names the logger. A logger
            // alarm with a scheduled repeater names the logger even if the repeater's battery is
            // low.
            if (loggerAlarm && entry.RepeaterUnscheduled)
                alarm = entry.RepeaterBatteryLow || lowGsm ? IDS_ALARM_REPEATER_AND_LOGGER : IDS_ALARM_LOGGER;
            else if (loggerAlarm || leakChange)
                alarm = IDS_ALARM_LOGGER;
            else if (entry.RepeaterUnscheduled || entry.RepeaterBatteryLow || lowGsm)
                alarm = IDS_ALARM_REPEATER;
            // Zero means no alarm text is chosen, so AlarmTriggered stays NULL.
            if (alarm)
                alarmText = StringTable::Text(alarm);
        }
        // The statement is prepared once and rebound on each pass. Every parameter is bound every
        // time, so no value carries over from the previous slot.
        insert.Bind(QStringLiteral("pSerial"), entry.Serial)
            .Bind(QStringLiteral("pDatabase"), entry.Database)
            .Bind(QStringLiteral("pStatus"),
                  state == QLatin1String("N") ? QStringLiteral("No Leak") : QStringLiteral("Leak"))
            .Bind(QStringLiteral("pDate"), SlotDate(entry, slot))
            .Bind(QStringLiteral("pLevel"), static_cast<quint8>(entry.DayLevel[slot]))
            .Bind(QStringLiteral("pSpread"), static_cast<quint8>(entry.DaySpread[slot]))
            .Bind(QStringLiteral("pSerialAlphabet"), entry.SerialAlphabet)
            .Bind(QStringLiteral("pNoctalBattery"), noctalBattery)
            .Bind(QStringLiteral("pNoctalRFSignal"), rfSignal)
            .Bind(QStringLiteral("pKSRBattery"), repeaterBattery)
            .Bind(QStringLiteral("pKSRGSMSignal"), gsmSignal)
            .Bind(QStringLiteral("pAlarm"), alarmText)
            .Bind(QStringLiteral("pKind"), kind.isEmpty() ? QVariant() : QVariant(kind));
        // Returning here skips the commit below, so rows written for earlier slots in this call
        // are not committed by it.
        if (!insert.Exec()) {
            qWarning("Tavrin database: %s", qPrintable(insert.ErrorText()));
            return Fail(IDS_DB_RECORDSET_FAILED);
        }
    }
    // The transaction is only committed when one was opened above.
    if (transaction)
        transaction->Commit();
    return Succeed();
}

// ---------------------------------------------------------------------------
// Reading, changing and deleting loggers
// ---------------------------------------------------------------------------

bool CTavrinDatabase::ReadNoctalRecord(SqlStatement& statement, CNoctalRecord& record)
{
    // FindRow steps to the first matching row, or fails with the not-found text.
    if (!FindRow(statement, IDS_NOCTAL_NOT_FOUND))
        return false;
    record.Serial = statement.Text(0);
    record.Database = statement.Text(1);
    record.LocationNumber = statement.Text(2);
    record.Address1 = statement.Text(3);
    record.Address2 = statement.Text(4);
    record.Deployed = statement.DateTime(5);
    record.AdditionalInformation = statement.Text(6);
    record.SMSRepeaterTEL = statement.Text(7);
    record.LoggerActivityStatus = statement.Text(8);
    // Index 9, Serial_Alphabet, is skipped, so the record keeps the alphabet it was searched with.
    record.SensitivityFilter = statement.Int(10);
    return Succeed();
}

bool CTavrinDatabase::FindNoctal(CNoctalRecord& record)
{
    if (!RequireOpen())
        return false;
    // The alphabet is required in both query forms.
    if (record.SerialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    const QString columns = QString::fromLatin1(kNoctalColumns);
    // Only when both Serial and Database are empty is the row found by alphabet alone. If just one
    // is empty, the three-column match below compares that one against an empty value.
    if (record.Serial.isEmpty() && record.Database.isEmpty()) {
        SqlStatement statement =
            Statement(QStringLiteral("SELECT %1 FROM tNoctal WHERE Serial_Alphabet = :pSerialAlphabet").arg(columns));
        statement.Bind(QStringLiteral("pSerialAlphabet"), record.SerialAlphabet);
        return ReadNoctalRecord(statement, record);
    }
    SqlStatement statement = Statement(QStringLiteral("SELECT %1 FROM tNoctal WHERE Serial = :pSerial AND "
                                                      "Database = :pDatabase AND Serial_Alphabet = :pSerialAlphabet")
                                           .arg(columns));
    statement.Bind(QStringLiteral("pSerial"), record.Serial)
        .Bind(QStringLiteral("pDatabase"), record.Database)
        .Bind(QStringLiteral("pSerialAlphabet"), record.SerialAlphabet);
    return ReadNoctalRecord(statement, record);
}

bool CTavrinDatabase::UpdateNoctalNotes(const QString& serial, const QString& areaRegion, const QString& serialAlphabet,
                                        const QString& notes)
{
    if (!RequireOpen())
        return false;
    // Only serial and area/region are checked for being empty. The serial alphabet is bound as
    // given.
    if (serial.isEmpty() || areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral(
        "UPDATE tNoctal SET AdditionalInformation = :pNotes WHERE Serial = :pSerial AND Database = :pDatabase "
        "AND Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pNotes"), notes)
        .Bind(QStringLiteral("pSerial"), serial)
        .Bind(QStringLiteral("pDatabase"), areaRegion)
        .Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    // Success comes from RunAction alone, not from how many rows it reports as changed.
    if (!RunAction(statement))
        return false;
    return Succeed();
}

bool CTavrinDatabase::DeleteNoctal(const QString& serial, const QString& areaRegion, const QString& serialAlphabet)
{
    if (!RequireOpen())
        return false;
    if (serial.isEmpty() || areaRegion.isEmpty() || serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Both deletes run inside one transaction, so a failure between them commits neither.
    SqlTransaction transaction = BeginTransaction();
    int loggerRows = 0;
    for (const char* table : {"tNoctal", "tNoctalHistory"}) {
        SqlStatement statement =
            Statement(QStringLiteral("DELETE FROM %1 WHERE Serial = :pSerial AND "
                                     "Database = :pAreaRegion AND Serial_Alphabet = :pSerialAlphabet")
                          .arg(QLatin1String(table)));
        statement.Bind(QStringLiteral("pSerial"), serial)
            .Bind(QStringLiteral("pAreaRegion"), areaRegion)
            .Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
        int rows = 0;
        if (!RunAction(statement, &rows))
            return false;
        // loggerRows keeps the tNoctal count. If that is 0 it takes the history count, so 0 after
        // the loop means neither table had a matching row.
        if (loggerRows == 0)
            loggerRows = rows;
    }
    // The deletes are committed before the count is checked, so a not-found result still commits
    // the empty deletes.
    transaction.Commit();
    // Nothing deleted is no success.
    if (loggerRows == 0)
        return Fail(IDS_NOCTAL_NOT_FOUND);
    return Succeed();
}

bool CTavrinDatabase::DeleteAreaRegionNoctals(const QString& areaRegion)
{
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Only tNoctal rows of the area/region are deleted. Its tNoctalHistory rows stay.
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tNoctal WHERE Database = :pDatabase"));
    statement.Bind(QStringLiteral("pDatabase"), areaRegion);
    if (!RunAction(statement))
        return false;
    return Succeed();
}

// ---------------------------------------------------------------------------
// Areas/regions and the lists of the panes
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetAreaRegions(std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // The default area/region comes last, listed by the read itself. Rows of
    // one name in other cases, which versions that told them apart wrote,
    // are one area/region with the same loggers: it is listed once, as its
    // first row spells it.
    SqlStatement statement = DefaultAreaRegionUnlistedStatement(
        QStringLiteral("SELECT Area_Region FROM (SELECT 0 AS listedLast, rowid AS position, Area_Region "
                       "FROM tAreaRegionAvailable AS listed WHERE NOT EXISTS (SELECT 1 FROM tAreaRegionAvailable "
                       "AS earlier WHERE earlier.Area_Region = listed.Area_Region AND earlier.rowid < listed.rowid) "
                       "UNION ALL SELECT 1, 0, :pDefaultAreaRegion WHERE "),
        QStringLiteral(") ORDER BY listedLast, position"));
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::IsAreaRegionAvailable(const QString& name, bool& available)
{
    if (!RequireOpen())
        return false;
    if (name.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // The names the tree shows: a default area/region listed for its
    // loggers alone, or shown while no area/region has a row, is taken as
    // much as one with its row.
    SqlStatement statement = DefaultAreaRegionUnlistedStatement(
        QStringLiteral("SELECT Area_Region FROM tAreaRegionAvailable UNION ALL SELECT :pDefaultAreaRegion "
                       "WHERE NOT EXISTS (SELECT 1 FROM tAreaRegionAvailable) OR ("),
        QStringLiteral(")"));
    if (!RunLookup(statement))
        return false;
    // Starts as false, so no rows at all means not available.
    available = false;
    // In any case: the database would find the loggers of one under the other.
    while (!available && statement.Next())
        available = AreaRegionName::Same(statement.Text(0), name);
    return Succeed();
}

bool CTavrinDatabase::GetAreaRegionNoctals(const QString& areaRegion, std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    const ListFilters filters = CurrentListFilters();
    // Both activity filters at once, like neither, select by status nothing.
    const bool oneStatus = filters.activeOnly != filters.inactiveOnly;
    QString sql = QStringLiteral("SELECT Serial, Database, Serial_Alphabet, LoggerActivityStatus, LocationNumber, "
                                 "Address1, Address2, Deployed, AdditionalInformation, SMSRepeaterTEL, "
                                 "SensitivityFilter FROM tNoctal WHERE Database = :pDatabase");
    if (oneStatus)
        sql += QStringLiteral(" AND LoggerActivityStatus = :pActivityStatus");
    // The repeater condition is dropped only when both activity filters are on. With neither or
    // one of them on, it applies.
    if (filters.repeater && (oneStatus || (!filters.activeOnly && !filters.inactiveOnly)))
        sql += QStringLiteral(" AND SMSRepeaterTEL = :pKSRTel");
    sql += QStringLiteral(" ORDER BY Serial_Alphabet");
    SqlStatement statement = Statement(sql);
    statement.Bind(QStringLiteral("pDatabase"), areaRegion);
    if (oneStatus)
        statement.Bind(QStringLiteral("pActivityStatus"),
                       filters.activeOnly ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    // Binding follows the SQL text, so the parameter is only bound when its condition was added.
    if (sql.contains(QLatin1String(":pKSRTel")))
        statement.Bind(QStringLiteral("pKSRTel"), filters.repeaterNumber);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::GetNoctalHistory(const QString& serialAlphabet, const QString& serial, const QString& areaRegion,
                                       std::unique_ptr<Recordset>& recordset)
{
    // Opens all history rows of the installation, oldest first.
    return OpenLoggerHistory(serialAlphabet, serial, areaRegion, false, recordset);
}

bool CTavrinDatabase::GetNewestNoctalHistory(const QString& serialAlphabet, const QString& serial,
                                             const QString& areaRegion, std::unique_ptr<Recordset>& recordset)
{
    // Opens only the latest history row of the installation.
    return OpenLoggerHistory(serialAlphabet, serial, areaRegion, true, recordset);
}

bool CTavrinDatabase::OpenLoggerHistory(const QString& serialAlphabet, const QString& serial, const QString& areaRegion,
                                        bool newestOnly, std::unique_ptr<Recordset>& recordset, bool dateFiltered)
{
    if (!RequireOpen())
        return false;
    if (serial.isEmpty() || areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    ListFilters filters = CurrentListFilters();
    // Dates are filtered only when both the shell filter and the caller ask for it.
    filters.date = filters.date && dateFiltered;
    QString sql = QStringLiteral("SELECT %1 FROM tNoctalHistory WHERE Serial_Alphabet = :pSerial_Alphabet AND "
                                 "Serial = :pSerial AND Database = :pDatabase")
                      .arg(QString::fromLatin1(kHistoryColumns));
    if (filters.date)
        sql += QStringLiteral(" AND Date BETWEEN :pStartDate AND :pEndDate");
    // The newest row alone is found through the index, without reading the rest.
    if (newestOnly)
        sql += QStringLiteral(" ORDER BY Date DESC LIMIT 1");
    else
        sql += filters.date ? QStringLiteral(" ORDER BY Database, Date") : QStringLiteral(" ORDER BY Date");
    SqlStatement statement = Statement(sql);
    statement.Bind(QStringLiteral("pSerial"), serial)
        .Bind(QStringLiteral("pSerial_Alphabet"), serialAlphabet)
        .Bind(QStringLiteral("pDatabase"), areaRegion);
    // The range ends bound here are the day-boundary texts built by CurrentListFilters.
    if (filters.date)
        statement.Bind(QStringLiteral("pStartDate"), filters.dateStart)
            .Bind(QStringLiteral("pEndDate"), filters.dateEnd);
    return OpenList(statement, recordset);
}
