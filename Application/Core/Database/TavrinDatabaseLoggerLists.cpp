// Logger lists and look-ups: the read-only operations through which panes,
// dialogs and summary pages find loggers and their history.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/NoctalLocationInfo.h"
#include "Core/Shell/StringIds.h"

namespace {

// Read-only queries on the logger table tNoctal and its history table tNoctalHistory, used to list
// loggers and to look up a single logger or a single day of its history. Each method checks that
// the database is open and rejects empty keys through Fail. It then binds named parameters and
// either hands back a Recordset through OpenList or OpenKeyedList, or copies one found row into a
// record after FindRow or RunLookup. History lists read the shared kHistoryDayColumns, newest
// first by Date and then EventID. The one exception is GetFilteredNoctalHistory, which runs oldest
// first. GetNoctalHistoryAroundDate is the only caller of DateFromText, which turns a text date
// into the day to compare against.
const char* const kHistoryDayColumns = "Date, Status, Level, Spread, NoctalRFSignalStrength, NoctalBatteryStatus";

// A date as the program writes it: year first ("2024/03/05", "2024/3/5"), or
// month first as the lists show it ("03/05/2024", "03/05/24"); the stored form
// is taken too. A two-digit year is read as the database engine read it:
// 30-99 in the 1900s, 00-29 in the 2000s.
QDate DateFromText(const QString& text)
{
    // The stored form is tried first, so the slash forms below are parsed by hand only when
    // SqlStatement cannot read the text.
    const QDateTime stored = SqlStatement::ParseDateTime(text);
    if (stored.isValid())
        return stored.date();
    // Anything other than exactly three slash-separated parts gives an invalid date, which
    // GetNoctalHistoryAroundDate rejects as a bad parameter.
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    // Every part must be a whole number; for example "03/x5/2024" fails at the second part and
    // gives an invalid date.
    bool ok[3] = {};
    const int numbers[3] = {parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2])
        return {};
    // A four-digit first part means year first: "2024/3/5" gives 5 March 2024. An impossible month
    // or day gives an invalid QDate.
    if (parts[0].size() == 4)
        return QDate(numbers[0], numbers[1], numbers[2]);
    // Month first: "03/05/24" gives 3, 5 and 24. The last part has two digits and 24 < 30, so the
    // year is 2024 and the day is 5 March 2024. "03/05/95" gives 1995, and a four-digit year such
    // as "2024" is kept as written.
    int year = numbers[2];
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    return QDate(year, numbers[0], numbers[1]);
}

} // namespace

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetSerialAlphabets(const QString& serial, std::unique_ptr<Recordset>& recordset)
{
    // Returns every serial alphabet recorded under one serial, sorted, whatever each one's
    // activity status is.
    return OpenKeyedList(
        QStringLiteral("SELECT Serial_Alphabet FROM tNoctal WHERE Serial = :pNoctalSerial ORDER BY Serial_Alphabet"),
        QStringLiteral("pNoctalSerial"), serial, recordset);
}

// Only rows whose status is exactly 'ACTIVE' are returned, in insertion order; each row carries
// the installation's area/region in the Database column.
bool CTavrinDatabase::GetActiveNoctalBySerial(const QString& serial, std::unique_ptr<Recordset>& recordset)
{
    return OpenKeyedList(
        QStringLiteral("SELECT Serial_Alphabet, Database FROM tNoctal WHERE Serial = :pNoctalSerial AND "
                       "LoggerActivityStatus = 'ACTIVE' ORDER BY rowid"),
        QStringLiteral("pNoctalSerial"), serial, recordset);
}

// Callers read these columns by position, and the order differs from GetActiveNoctalList, so any
// change here must be matched where the rows are read.
bool CTavrinDatabase::GetActiveAreaRegionNoctals(const QString& areaRegion, std::unique_ptr<Recordset>& recordset)
{
    return OpenKeyedList(
        QStringLiteral(
            "SELECT Serial, LocationNumber, Address1, Address2, Deployed, Serial_Alphabet, AdditionalInformation, "
            "Database, SMSRepeaterTEL, SensitivityFilter FROM tNoctal WHERE Database = :pAreaRegion AND "
            "LoggerActivityStatus = 'ACTIVE' ORDER BY Serial_Alphabet"),
        QStringLiteral("pAreaRegion"), areaRegion, recordset);
}

// Insertion order, and only the exact text 'ACTIVE'; a row with any other status appears neither
// here nor in the inactive list.
bool CTavrinDatabase::GetActiveAreaRegionSerials(const QString& areaRegion, std::unique_ptr<Recordset>& recordset)
{
    return OpenKeyedList(
        QStringLiteral(
            "SELECT Serial_Alphabet FROM tNoctal WHERE Database = :pAreaRegion AND LoggerActivityStatus = 'ACTIVE' "
            "ORDER BY rowid"),
        QStringLiteral("pAreaRegion"), areaRegion, recordset);
}

// Mirror of GetActiveAreaRegionSerials for the exact status 'INACTIVE'.
bool CTavrinDatabase::GetInactiveAreaRegionSerials(const QString& areaRegion, std::unique_ptr<Recordset>& recordset)
{
    return OpenKeyedList(
        QStringLiteral(
            "SELECT Serial_Alphabet FROM tNoctal WHERE Database = :pAreaRegion AND LoggerActivityStatus = 'INACTIVE' "
            "ORDER BY rowid"),
        QStringLiteral("pAreaRegion"), areaRegion, recordset);
}

// Covers all area/regions at once and leaves out the 'dummy' placeholder rows that stand for empty
// area/regions.
bool CTavrinDatabase::GetActiveNoctalList(std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT Serial_Alphabet, LocationNumber, Address1, Address2, Deployed, AdditionalInformation, "
                       "SensitivityFilter FROM tNoctal WHERE Serial <> 'dummy' AND LoggerActivityStatus = 'ACTIVE' "
                       "ORDER BY Serial_Alphabet"));
    return OpenList(statement, recordset);
}

// The LEFT JOIN keeps a logger that has no history: its Newest columns come back null. The
// leak-state subquery likewise gives null when no monitor row exists. When two rows share the
// newest date, the one with the larger EventID wins.
bool CTavrinDatabase::GetActiveNoctalsWithNewestHistory(std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // Each logger's newest row is one seek at the end of its run in the
    // serial alphabet's date index, and its leak state one seek in its own
    // index: the cost follows the loggers, not their history. An empty
    // serial alphabet matches nothing, as a look-up by it finds nothing.
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT tNoctal.Serial_Alphabet, tNoctal.LocationNumber, tNoctal.Address1, tNoctal.Address2, "
        "tNoctal.Deployed, tNoctal.AdditionalInformation, tNoctal.SensitivityFilter, Newest.Date, Newest.Status, "
        "Newest.Level, Newest.Spread, Newest.NoctalRFSignalStrength, Newest.NoctalBatteryStatus, Newest.EventID, "
        "(SELECT State.[Duration in Leak] FROM tNoctalLeakStateMonitor AS State "
        "WHERE State.Serial_Alphabet = tNoctal.Serial_Alphabet AND tNoctal.Serial_Alphabet <> '' "
        "ORDER BY State.rowid LIMIT 1) "
        "FROM tNoctal LEFT JOIN tNoctalHistory AS Newest ON Newest.EventID = "
        "(SELECT History.EventID FROM tNoctalHistory AS History "
        "WHERE History.Serial_Alphabet = tNoctal.Serial_Alphabet AND tNoctal.Serial_Alphabet <> '' "
        "ORDER BY History.Date DESC, History.EventID DESC LIMIT 1) "
        "WHERE tNoctal.Serial <> 'dummy' AND tNoctal.LoggerActivityStatus = 'ACTIVE' "
        "ORDER BY tNoctal.Serial_Alphabet"));
    return OpenList(statement, recordset);
}

// There is no DISTINCT, so a location number shared by several loggers appears once per logger,
// sorted so that the copies sit together.
bool CTavrinDatabase::GetLocationNumbers(std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT LocationNumber FROM tNoctal WHERE LocationNumber IS NOT NULL AND LocationNumber <> '' "
                       "ORDER BY LocationNumber"));
    return OpenList(statement, recordset);
}

// Full history of one installation, newest first, with the columns in kHistoryDayColumns order.
bool CTavrinDatabase::GetNoctalHistoryBySerialAlphabet(const QString& serialAlphabet,
                                                       std::unique_ptr<Recordset>& recordset)
{
    return OpenKeyedList(QStringLiteral("SELECT %1 FROM tNoctalHistory WHERE Serial_Alphabet = "
                                        ":pSerialAlphabet ORDER BY Date DESC, EventID DESC")
                             .arg(QString::fromLatin1(kHistoryDayColumns)),
                         QStringLiteral("pSerialAlphabet"), serialAlphabet, recordset);
}

bool CTavrinDatabase::GetNewestNoctalHistoryBySerialAlphabet(const QString& serialAlphabet,
                                                             std::unique_ptr<Recordset>& recordset)
{
    // EventID is the row id, which the date index carries: the whole order is
    // read from the index, so only one row is visited.
    return OpenKeyedList(QStringLiteral("SELECT %1 FROM tNoctalHistory WHERE Serial_Alphabet = :pSerialAlphabet "
                                        "ORDER BY Date DESC, EventID DESC LIMIT 1")
                             .arg(QString::fromLatin1(kHistoryDayColumns)),
                         QStringLiteral("pSerialAlphabet"), serialAlphabet, recordset);
}

bool CTavrinDatabase::GetFilteredNoctalHistory(const QString& serialAlphabet, const QString& serial,
                                               const QString& areaRegion, std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // The recordset must arrive empty; one that already holds a result is treated as a bad
    // parameter rather than replaced.
    if (recordset || serial.isEmpty() || areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // All three keys must match, and rows come oldest first. This is the reverse of the other
    // history lists, so readers that want the newest row must take the last one.
    SqlStatement statement = Statement(
        QStringLiteral("SELECT Serial, Serial_Alphabet, Database, Date, EventID, Status, Level, Spread, Notes, "
                       "IsScheduledorUnScheduled, NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus, "
                       "KSRGSMSignalStrength, AlarmTriggered FROM tNoctalHistory WHERE Serial = :pSerial AND "
                       "Serial_Alphabet = :pSerial_Alphabet AND Database = :pDatabase ORDER BY Date, EventID"));
    statement.Bind(QStringLiteral("pSerial"), serial)
        .Bind(QStringLiteral("pSerial_Alphabet"), serialAlphabet)
        .Bind(QStringLiteral("pDatabase"), areaRegion);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::GetNoctalHistoryAroundDate(const QString& serialAlphabet, const QString& date, bool after,
                                                 bool exact, std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // As in the other list methods here, a recordset that is already set on entry is refused.
    if (recordset || serialAlphabet.isEmpty() || date.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // The date arrives as a text; it is compared as the stored day.
    const QDate day = DateFromText(date);
    // A text that DateFromText cannot read fails here, before any query runs.
    if (!day.isValid())
        return Fail(IDS_DB_BAD_PARAMETER);
    // The bound value is the day at 00:00, so every comparison below is against midnight of that
    // day.
    const QDateTime when(day, QTime(0, 0));
    // exact overrides after. With exact false, after true selects rows on or after the day and
    // after false selects rows on or before it; either way the rows come newest first.
    const char* comparison = exact ? "=" : (after ? ">=" : "<=");
    SqlStatement statement =
        Statement(QStringLiteral("SELECT %1 FROM tNoctalHistory WHERE Date %2 :pDate AND "
                                 "Serial_Alphabet = :pSerialAlphabet ORDER BY Date DESC, EventID DESC")
                      .arg(QString::fromLatin1(kHistoryDayColumns), QLatin1String(comparison)));
    statement.Bind(QStringLiteral("pDate"), when).Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::IsNoctalHistoryDayStored(const QString& serialAlphabet, const QDate& day, bool& stored)
{
    if (!RequireOpen())
        return false;
    if (serialAlphabet.isEmpty() || !day.isValid())
        return Fail(IDS_DB_BAD_PARAMETER);
    // LIMIT 1 because only presence matters: stored becomes true exactly when a row comes back.
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT 1 FROM tNoctalHistory WHERE Serial_Alphabet = :pSerialAlphabet AND Date = :pDate LIMIT 1"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet).Bind(QStringLiteral("pDate"), day);
    if (!RunLookup(statement))
        return false;
    stored = statement.Next();
    return Succeed();
}

bool CTavrinDatabase::GetAreaRegionNoctalSensitivities(const QString& areaRegion, bool active, bool inactive,
                                                       std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    if (recordset || areaRegion.isEmpty() || (!active && !inactive))
        return Fail(IDS_DB_BAD_PARAMETER);
    // Active only gives 'ACTIVE' with an empty second status. Both flags give 'ACTIVE' or
    // 'INACTIVE'. Inactive only gives 'INACTIVE' with an empty second status. Neither flag was
    // already refused above.
    QString status1 = QStringLiteral("ACTIVE");
    QString status2;
    if (active && inactive)
        status2 = QStringLiteral("INACTIVE");
    else if (inactive)
        status1 = QStringLiteral("INACTIVE");
    SqlStatement statement = Statement(
        QStringLiteral("SELECT Serial_Alphabet, SensitivityFilter, Database, LoggerActivityStatus FROM tNoctal WHERE "
                       "Database = :pAreaRegion AND (LoggerActivityStatus = :pActivityStatus1 OR "
                       "LoggerActivityStatus = :pActivityStatus2) ORDER BY rowid"));
    statement.Bind(QStringLiteral("pAreaRegion"), areaRegion)
        .Bind(QStringLiteral("pActivityStatus1"), status1)
        .Bind(QStringLiteral("pActivityStatus2"), status2);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::GetNoctalsByLocationNumber(const QString& areaRegion, const QString& locationNumber,
                                                 std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    if (recordset || areaRegion.isEmpty() || locationNumber.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // This repeats the selection of ListedNoctalCondition, which the counts use, so the list and
    // its counts stay in step only if both change together. For example, with both activeOnly and
    // inactiveOnly set, oneStatus and neitherStatus are both false, so the repeater filter is
    // dropped even when it is switched on.
    const ListFilters filters = CurrentListFilters();
    const bool oneStatus = filters.activeOnly != filters.inactiveOnly;
    const bool neitherStatus = !filters.activeOnly && !filters.inactiveOnly;
    const bool byRepeater = filters.repeater && (oneStatus || neitherStatus);
    QString sql = QStringLiteral(
        "SELECT Serial, Database, Serial_Alphabet, LoggerActivityStatus, LocationNumber, Address1, Address2, "
        "Deployed, AdditionalInformation, SMSRepeaterTEL, SensitivityFilter FROM tNoctal WHERE Database = :pDatabase");
    if (oneStatus)
        sql += QStringLiteral(" AND LoggerActivityStatus = :pActivityStatus");
    // Unlike the status and repeater filters, the location number is always part of the condition.
    sql += QStringLiteral(" AND LocationNumber = :pLocationNumber");
    if (byRepeater)
        sql += QStringLiteral(" AND SMSRepeaterTEL = :pKSRTel");
    sql += QStringLiteral(" ORDER BY Serial_Alphabet");
    SqlStatement statement = Statement(sql);
    statement.Bind(QStringLiteral("pDatabase"), areaRegion).Bind(QStringLiteral("pLocationNumber"), locationNumber);
    if (oneStatus)
        statement.Bind(QStringLiteral("pActivityStatus"),
                       filters.activeOnly ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    if (byRepeater)
        statement.Bind(QStringLiteral("pKSRTel"), filters.repeaterNumber);
    return OpenList(statement, recordset);
}

// ---------------------------------------------------------------------------
// Look-ups of one logger
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetNoctalBySerialAlphabet(CNoctalRecord& record)
{
    if (!RequireOpen())
        return false;
    if (record.SerialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral("SELECT Serial, Database, LocationNumber, Address1, Address2, Deployed, AdditionalInformation, "
                       "SMSRepeaterTEL, LoggerActivityStatus, Serial_Alphabet, SensitivityFilter FROM tNoctal "
                       "WHERE Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), record.SerialAlphabet);
    // ReadNoctalRecord reads the columns in the order selected above, so that order must not
    // change on its own.
    return ReadNoctalRecord(statement, record);
}

bool CTavrinDatabase::GetActiveNoctalDetails(CNoctalRecord& record)
{
    if (!RequireOpen())
        return false;
    if (record.SerialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral("SELECT Serial_Alphabet, LocationNumber, Address1, Address2, Deployed, AdditionalInformation, "
                       "SensitivityFilter FROM tNoctal WHERE Serial_Alphabet = :pSerial_Alphabet AND "
                       "LoggerActivityStatus = 'ACTIVE'"));
    statement.Bind(QStringLiteral("pSerial_Alphabet"), record.SerialAlphabet);
    // A logger that exists but is not 'ACTIVE' ends here with IDS_NOCTAL_NOT_FOUND. Column 0 is
    // only the key and is not copied back, and fields of the record that are not selected keep
    // their old values.
    if (!FindRow(statement, IDS_NOCTAL_NOT_FOUND))
        return false;
    record.LocationNumber = statement.Text(1);
    record.Address1 = statement.Text(2);
    record.Address2 = statement.Text(3);
    record.Deployed = statement.DateTime(4);
    record.AdditionalInformation = statement.Text(5);
    record.SensitivityFilter = statement.Int(6);
    return Succeed();
}

bool CTavrinDatabase::GetNoctalAreaRegion(const QString& serialAlphabet, QString& areaRegion)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT Database, Serial_Alphabet FROM tNoctal WHERE Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    if (!RunLookup(statement))
        return false;
    // A missing logger clears areaRegion and ends through Succeed rather than Fail, yet still
    // returns false. Callers must therefore treat false as "not found" as well as "failed".
    if (!statement.Next()) {
        areaRegion.clear();
        Succeed();
        return false;
    }
    areaRegion = statement.Text(0);
    return Succeed();
}

bool CTavrinDatabase::GetNoctalSensitivityFilter(const QString& serialAlphabet, int& setting)
{
    if (!RequireOpen())
        return false;
    if (serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT Serial_Alphabet, SensitivityFilter FROM tNoctal WHERE Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    if (!FindRow(statement, IDS_NOCTAL_NOT_FOUND))
        return false;
    // Column 1 holds the setting; column 0 is the key repeated.
    setting = statement.Int(1);
    return Succeed();
}

bool CTavrinDatabase::GetNoctalSMSRepeaterTel(CNoctalRecord& record)
{
    if (!RequireOpen())
        return false;
    if (record.SerialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("SELECT SMSRepeaterTEL FROM tNoctal WHERE Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), record.SerialAlphabet);
    if (!FindRow(statement, IDS_NOCTAL_NOT_FOUND))
        return false;
    record.SMSRepeaterTEL = statement.Text(0);
    return Succeed();
}

bool CTavrinDatabase::GetNoctalRepeaterTel(CSmsRepeaterConfig& record)
{
    if (!RequireOpen())
        return false;
    if (record.SerialAlphabet.isEmpty() || record.AreaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT SMSRepeaterTEL FROM tNoctal WHERE Serial_Alphabet = :pSerialAlphabet AND Database = :pAreaRegion"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), record.SerialAlphabet)
        .Bind(QStringLiteral("pAreaRegion"), record.AreaRegion);
    if (!RunLookup(statement))
        return false;
    // No matching row returns false without calling Succeed or Fail.
    if (!statement.Next())
        return false;
    record.SMSTelNumber = statement.Text(0);
    // A row whose number is empty still ends through Succeed but returns false, so false covers
    // both "no row" and "no repeater number".
    Succeed();
    return !record.SMSTelNumber.isEmpty();
}

bool CTavrinDatabase::GetNoctalLastReport(CNoctalLocationInfo& info)
{
    if (!RequireOpen())
        return false;
    if (info.Serial.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // The logger row is joined to each of its history rows and the newest date is taken. A logger
    // with no history therefore yields no row and ends as not found. info.Serial is matched
    // against Serial_Alphabet.
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT tNoctal.LocationNumber, tNoctal.Address1, tNoctal.Address2, tNoctal.AdditionalInformation, "
        "tNoctalHistory.Date FROM tNoctal, tNoctalHistory WHERE tNoctal.Serial_Alphabet = :pSerialAlphabet AND "
        "tNoctalHistory.Serial_Alphabet = :pSerialAlphabet ORDER BY tNoctalHistory.Date DESC LIMIT 1"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), info.Serial);
    if (!FindRow(statement, IDS_NOCTAL_NOT_FOUND))
        return false;
    info.LocationNumber = statement.Text(0);
    info.Address1 = statement.Text(1);
    info.Address2 = statement.Text(2);
    info.AdditionalInformation = statement.Text(3);
    info.LastSendDate = statement.DateTime(4);
    return Succeed();
}

bool CTavrinDatabase::GetRepeaterHostPCTel(const QString& smsNumber, QString& hostNumber)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT HostPCModemTel_NUM1, SMSTelNumber FROM tSMSRepeaterConfiguration WHERE SMSTelNumber = :pSMSTelNumber"));
    statement.Bind(QStringLiteral("pSMSTelNumber"), smsNumber);
    return ReadFoundText(statement, hostNumber);
}

bool CTavrinDatabase::GetNoctalHistoryOnDate(CNoctalReportEntry& entry)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement =
        Statement(QStringLiteral("SELECT Serial_Alphabet, Date, EventID, Status, Level, Spread FROM tNoctalHistory "
                                 "WHERE Serial_Alphabet = :pSerialAlphabet AND Date = :pDate"));
    // Only slot 0 of the entry is looked up and filled. If several rows share that date, the first
    // row the engine returns is used.
    statement.Bind(QStringLiteral("pSerialAlphabet"), entry.SerialAlphabet)
        .Bind(QStringLiteral("pDate"), SlotDate(entry, 0));
    if (!RunLookup(statement))
        return false;
    // No row for that day returns false without calling Succeed or Fail, and the entry is left as
    // it was.
    if (!statement.Next())
        return false;
    entry.DayLeakState[0] = statement.Text(3);
    entry.DayLevel[0] = statement.Int(4);
    entry.DaySpread[0] = statement.Int(5);
    return Succeed();
}

// Walks the recordset from its current position to the end and leaves it at EOF. count becomes the
// number of rows walked.
bool CTavrinDatabase::SplitRegisteredNoctals(Recordset& recordset, int& count, QStringList& registered,
                                             QStringList& fresh)
{
    registered.clear();
    fresh.clear();
    count = 0;
    for (; !recordset.IsEOF(); recordset.MoveNext(), ++count) {
        const QString serialAlphabet = recordset.Text(0);
        // A serial alphabet counts as registered when any of columns 1 to 3 holds text, and as
        // fresh when all three are empty.
        const bool known = !recordset.Text(1).isEmpty() || !recordset.Text(2).isEmpty() || !recordset.Text(3).isEmpty();
        (known ? registered : fresh).append(serialAlphabet);
    }
    // Always returns true; there is no failing case in the walk.
    return true;
}
