// Units: one tKalvo row per location. A unit is active while Dormant is 0;
// a serial number or SIM number may stand in several dormant rows but in at
// most one active row.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Database/KalvoInfo.h"
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/KalvoConfigReport.h"
#include "Core/Reports/KalvoReport.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {

// The columns of tKalvo in table order, as GetUnitDetails reads them.
const char* const kUnitColumns =
    "LocationRef, DMA, SerialNumber, SIMNumber, NoctalSerial, GSMSignal, KalvoBattery, NoctalBattery, "
    "ReportingLocked, LoggerConnected, ReportDay, ReportTime, RetryCount, RetryHours, AckMode, Tavr1, Tavr2, "
    "LastReportDateTavrin, LastReportDateKalvo, LastReportTimeKalvo, LastReportNetworkTimestamp, Dormant, "
    "ChangedState, Notes, UserField1, UserField2, UserField3, UserField4, UserField5";

// The display forms of the unit's dates ("%x" and "%X" of the first
// versions): month/day/two-digit year, which the date-format setting turns
// into the operator's choice, and the time of day.
QString DateText(const QDateTime& dateTime)
{
    // An invalid date-time, such as one read from a NULL column, gives an empty string. Otherwise
    // the month, day and two-digit year are written with two digits each and joined by slashes.
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("MM/dd/yy")) : QString();
}

// Uses the same rule as DateText for invalid values. Otherwise the time is shown on the 24-hour
// clock with seconds, so half past two in the afternoon reads 14:30:00.
QString TimeText(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

// ---------------------------------------------------------------------------
// Identity and look-ups
// ---------------------------------------------------------------------------

bool CTavrinDatabase::IsLocationKnown(const QString& location, bool& known)
{
    // known is cleared first, so a caller that ignores a false return never sees a value left over
    // from an earlier call.
    known = false;
    if (!RequireOpen())
        return false;
    SqlStatement statement =
        Statement(QStringLiteral("SELECT LocationRef FROM qIsLocationKnown WHERE LocationRef = :pLocation"));
    statement.Bind(QStringLiteral("pLocation"), location);
    if (!RunLookup(statement))
        return false;
    // The location counts as known when the qIsLocationKnown view yields at least one row. Only
    // whether a row exists is tested, not how many there are or what they hold.
    known = statement.Next();
    return true;
}

// This is the shared body of the four serial and SIM look-ups. It finds the single active unit
// whose column holds value and fails with notFoundId when there is none, or with notUniqueId when
// there are two or more. dma is filled only when a pointer is passed.
bool CTavrinDatabase::LookupActiveUnit(const QString& column, const QString& value, int notFoundId, int notUniqueId,
                                       QString& location, QString* dma)
{
    // Both outputs are cleared before any check, so every failure path leaves them empty.
    location.clear();
    if (dma)
        dma->clear();
    if (!RequireOpen())
        return false;
    // column is SerialNumber or SIMNumber, never outside text.
    SqlStatement statement = Statement(
        QStringLiteral("SELECT LocationRef, DMA FROM tKalvo WHERE %1 = :pValue AND Dormant = 0 LIMIT 2").arg(column));
    statement.Bind(QStringLiteral("pValue"), value);
    if (!RunLookup(statement))
        return false;
    // The query has LIMIT 2. One row is enough to give an answer and a second row is enough to
    // detect a duplicate, so no further rows are ever read.
    if (!statement.Next())
        return Fail(notFoundId);
    // The values are held in locals and copied out only after the uniqueness test. A duplicate
    // therefore leaves location and dma empty, not holding the first match.
    const QString foundLocation = statement.Text(0);
    const QString foundDma = statement.Text(1);
    if (statement.Next())
        return Fail(notUniqueId);
    location = foundLocation;
    if (dma)
        *dma = foundDma;
    return Succeed();
}

// Only the location is wanted here, so nullptr is passed and the DMA column is read but dropped.
bool CTavrinDatabase::GetLocationFromSerial(const QString& serial, QString& location)
{
    return LookupActiveUnit(QStringLiteral("SerialNumber"), serial, IDS_SERIAL_NOT_FOUND, IDS_SERIAL_NOT_UNIQUE,
                            location, nullptr);
}

// A SIM that no active unit holds fails with IDS_SIM_NOT_ACTIVE, where the serial look-ups fail
// with IDS_SERIAL_NOT_FOUND.
bool CTavrinDatabase::GetLocationFromSIM(const QString& sim, QString& location)
{
    return LookupActiveUnit(QStringLiteral("SIMNumber"), sim, IDS_SIM_NOT_ACTIVE, IDS_SIM_NOT_UNIQUE, location,
                            nullptr);
}

// This is the same look-up as GetLocationFromSerial, with the unit's DMA also returned through
// dma.
bool CTavrinDatabase::FindActiveUnitBySerial(const QString& serial, QString& location, QString& dma)
{
    return LookupActiveUnit(QStringLiteral("SerialNumber"), serial, IDS_SERIAL_NOT_FOUND, IDS_SERIAL_NOT_UNIQUE,
                            location, &dma);
}

bool CTavrinDatabase::FindActiveUnitBySIM(const QString& sim, QString& location, QString& dma)
{
    return LookupActiveUnit(QStringLiteral("SIMNumber"), sim, IDS_SIM_NOT_ACTIVE, IDS_SIM_NOT_UNIQUE, location, &dma);
}

// Unlike GetLocationFromSerial, a missing unit is not an error here: found tells the caller. Only
// a closed database, an empty serial or a failed query returns false.
bool CTavrinDatabase::GetLocationBySerial(const QString& serial, bool& found, QString& location)
{
    found = false;
    location.clear();
    if (!RequireOpen())
        return false;
    if (serial.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("SELECT LocationRef FROM tKalvo WHERE SerialNumber = :pSerialNumber AND Dormant = 0"));
    statement.Bind(QStringLiteral("pSerialNumber"), serial);
    if (!LookupText(statement, found, location))
        return false;
    return Succeed();
}

// This follows the same pattern as GetLocationBySerial, keyed on the SIM number and limited to
// active rows.
bool CTavrinDatabase::GetLocationBySIM(const QString& sim, bool& found, QString& location)
{
    found = false;
    location.clear();
    if (!RequireOpen())
        return false;
    if (sim.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("SELECT LocationRef AS Expr1 FROM tKalvo WHERE SIMNumber = :pSIM AND Dormant = 0"));
    statement.Bind(QStringLiteral("pSIM"), sim);
    if (!LookupText(statement, found, location))
        return false;
    return Succeed();
}

// A serial counts as free when no active row holds it. Dormant rows may keep the same serial, so
// the serial of a removed unit can be installed again. RequireNoRow is passed IDS_SERIAL_IN_USE
// for the case where a row is found.
bool CTavrinDatabase::IsSerialFree(const QString& serial)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT SerialNumber, Dormant, DMA FROM tKalvo WHERE SerialNumber = :pSerial AND Dormant = 0"));
    statement.Bind(QStringLiteral("pSerial"), serial);
    return RequireNoRow(statement, IDS_SERIAL_IN_USE);
}

// This applies the same rule to SIM numbers: only active rows block a SIM, and IDS_SIM_IN_USE is
// the error passed.
bool CTavrinDatabase::IsSIMFree(const QString& sim)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement =
        Statement(QStringLiteral("SELECT SIMNumber FROM tKalvo WHERE SIMNumber = :pSIM AND Dormant = 0"));
    statement.Bind(QStringLiteral("pSIM"), sim);
    return RequireNoRow(statement, IDS_SIM_IN_USE);
}

bool CTavrinDatabase::GetLocationSIM(const QString& location, QString& sim)
{
    sim.clear();
    if (!RequireOpen())
        return false;
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("SELECT SIMNumber FROM tKalvo WHERE LocationRef = :pLocation AND Dormant = 0"));
    statement.Bind(QStringLiteral("pLocation"), location);
    // FindRow is passed IDS_LOCATION_NOT_ACTIVE, and the query matches only rows with Dormant = 0,
    // so a dormant location has no row here.
    if (!FindRow(statement, IDS_LOCATION_NOT_ACTIVE))
        return false;
    // A NULL SIM column fails with its own error instead of returning an empty string, so an empty
    // sim on success means an empty stored value.
    if (statement.IsNull(0))
        return Fail(IDS_LOCATION_SIM_READ_FAILED);
    sim = statement.Text(0);
    return Succeed();
}

bool CTavrinDatabase::IsReportingLocked(const QString& location, bool& locked)
{
    locked = false;
    if (!RequireOpen())
        return false;
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("SELECT ReportingLocked FROM tKalvo WHERE LocationRef = :pLocation AND Dormant = 0"));
    statement.Bind(QStringLiteral("pLocation"), location);
    if (!FindRow(statement, IDS_LOCATION_NOT_ACTIVE))
        return false;
    // Any nonzero stored value counts as locked, not only 1.
    locked = statement.Int(0) != 0;
    return Succeed();
}

bool CTavrinDatabase::HasReportedRecently(const QString& location, bool& recent)
{
    recent = false;
    if (!RequireOpen())
        return false;
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Stored less than five minutes ago by the host's clock, and not in the
    // future (a clock set back would otherwise count as recent for ever).
    // Whole seconds: a difference of days as a real number puts the
    // five-minute mark on either side by rounding.
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT strftime('%s', :pNow) - strftime('%s', LastReportDateTavrin) AS Expr1 FROM tKalvo"
        " WHERE strftime('%s', :pNow) - strftime('%s', LastReportDateTavrin) < 300"
        " AND LocationRef = :pLocation AND strftime('%s', LastReportDateTavrin) - strftime('%s', :pNow) < 0"));
    statement.Bind(QStringLiteral("pNow"), CurrentDateTime());
    statement.Bind(QStringLiteral("pLocation"), location);
    // strftime('%s', ...) turns both times into whole epoch seconds before they are subtracted.
    // The report time must also be earlier than now, so a stored time ahead of the host's clock is
    // never recent.
    if (!RunLookup(statement))
        return false;
    // recent is set only when a row comes back. A NULL LastReportDateTavrin makes every strftime
    // NULL and every comparison fail, so no row returns. For example, a report 120 s ago gives
    // 120, which is under 300, so recent is true; one 300 s ago gives 300, which is not under 300,
    // so recent is false.
    recent = statement.Next();
    return Succeed();
}

// ---------------------------------------------------------------------------
// Whole records, notes and user fields
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetUnitDetails(CKalvoInfo& record)
{
    if (!RequireOpen())
        return false;
    // The row is selected by location alone, with no Dormant filter, so dormant units are read too
    // and m_Dormant reports their state. The order of kUnitColumns fixes every index read below.
    SqlStatement statement = Statement(
        QStringLiteral("SELECT %1 FROM tKalvo WHERE LocationRef = :pLocation").arg(QLatin1String(kUnitColumns)));
    statement.Bind(QStringLiteral("pLocation"), record.m_LocationRef);
    if (!FindRow(statement, IDS_LOCATION_NOT_ACTIVE))
        return false;

    // Each index below follows the position of its column in kUnitColumns, starting from 0 for
    // LocationRef.
    record.m_LocationRef = statement.Text(0);
    record.m_DMA = statement.Text(1);
    record.m_SerialNumber = statement.Text(2);
    record.m_SIMNumber = statement.Text(3);
    record.m_NoctalSerial = statement.Text(4);
    record.m_GSMSignal = statement.Int(5);
    // The battery columns are read as doubles and narrowed to float for the record.
    record.m_KalvoBattery = static_cast<float>(statement.Real(6));
    record.m_NoctalBattery = static_cast<float>(statement.Real(7));
    record.m_ReportingLocked = statement.Int(8) != 0;
    record.m_LoggerConnected = statement.Int(9) != 0;
    record.m_ReportDay = statement.Text(10);
    record.m_ReportTime = TimeText(statement.DateTime(11));
    record.m_RetryCount = statement.Int(12);
    record.m_RetryHours = statement.Int(13);
    // AckMode is stored as display text. Only the IDS_MESSAGE text maps to 1; any other text,
    // including an empty one, maps to 0.
    record.m_AckMode = statement.Text(14) == StringTable::Text(IDS_MESSAGE) ? 1 : 0;
    record.m_Tavr1 = statement.Text(15);
    record.m_Tavr2 = statement.Text(16);
    // LastReportDateTavrin holds the host's date and time in one column, split here into two
    // display strings. The unit's own date and time come from the separate columns 18 and 19.
    const QDateTime hostReport = statement.DateTime(17);
    record.m_HostReportDate = DateText(hostReport);
    record.m_HostReportTime = TimeText(hostReport);
    record.m_UnitReportDate = DateText(statement.DateTime(18));
    record.m_UnitReportTime = TimeText(statement.DateTime(19));
    // Index 20, LastReportNetworkTimestamp, is not copied into the record, so the remaining
    // columns continue from 21.
    record.m_Dormant = statement.Int(21) != 0;
    record.m_ChangedState = statement.Int(22) != 0;
    record.m_Notes = statement.Text(23);
    // Columns 24 to 28 are UserField1 to UserField5 and go into m_UserField[0] to m_UserField[4].
    for (int i = 0; i < 5; ++i)
        record.m_UserField[i] = statement.Text(24 + i);
    return Succeed();
}

bool CTavrinDatabase::GetLocationNotes(const QString& location, QString& notes)
{
    notes.clear();
    if (!RequireOpen())
        return false;
    SqlStatement statement =
        Statement(QStringLiteral("SELECT LocationRef, Notes FROM tKalvo WHERE LocationRef = :pLocation"));
    statement.Bind(QStringLiteral("pLocation"), location);
    // There is no Dormant filter here, so the notes of a dormant location are returned as well.
    if (!FindRow(statement, IDS_LOCATION_NOT_ACTIVE))
        return false;
    notes = statement.Text(1);
    return Succeed();
}

bool CTavrinDatabase::UpdateLocationNotes(const QString& location, const QString& notes)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement =
        Statement(QStringLiteral("UPDATE tKalvo SET Notes = :pNotes WHERE LocationRef = :pLocation"));
    statement.Bind(QStringLiteral("pNotes"), notes);
    statement.Bind(QStringLiteral("pLocation"), location);
    return RunSingleRowAction(statement, IDS_NOTES_NOT_UPDATED);
}

bool CTavrinDatabase::GetUserFields(const QString& location, std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // The caller must pass an empty pointer. A recordset that is already held fails as a bad
    // parameter before any query runs.
    if (recordset)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT UserField1, UserField2, UserField3, UserField4, UserField5 FROM tKalvo WHERE LocationRef = :pLocation"));
    statement.Bind(QStringLiteral("pLocation"), location);
    if (!OpenList(statement, recordset))
        return Fail(IDS_USER_FIELDS_FAILED);
    return true;
}

bool CTavrinDatabase::UpdateUserField(const QString& location, int index, const QString& text)
{
    if (!RequireOpen())
        return false;
    // index is zero-based: 0 writes UserField1 and 4 writes UserField5. Any other value fails
    // before the column name is built into the SQL.
    if (index < 0 || index > 4)
        return Fail(IDS_DB_BAD_PARAMETER);
    // The column is one of five fixed names, never outside text.
    SqlStatement statement = Statement(
        QStringLiteral("UPDATE tKalvo SET UserField%1 = :pText WHERE LocationRef = :pLocation").arg(index + 1));
    statement.Bind(QStringLiteral("pText"), text);
    statement.Bind(QStringLiteral("pLocation"), location);
    return RunSingleRowAction(statement, IDS_USER_FIELDS_FAILED);
}

// ---------------------------------------------------------------------------
// State changes
// ---------------------------------------------------------------------------

bool CTavrinDatabase::ChangeUnitRow(const QString& sql, const QString& location, int errorId)
{
    // This is shared by the four flag setters below. It checks that the database is open and the
    // location is non-empty, then binds pLocation and runs sql, passing errorId on. Any sql given
    // to it must therefore use :pLocation.
    if (!RequireOpen())
        return false;
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(sql);
    statement.Bind(QStringLiteral("pLocation"), location);
    return RunSingleRowAction(statement, errorId);
}

bool CTavrinDatabase::SetUnitDormant(const QString& location)
{
    // Setting Dormant to 1 takes the unit out of every active-only look-up, which frees its serial
    // and SIM for IsSerialFree and IsSIMFree while keeping the row.
    return ChangeUnitRow(QStringLiteral("UPDATE tKalvo SET Dormant = 1 WHERE LocationRef = :pLocation"), location,
                         IDS_NO_ROW_CHANGED);
}

bool CTavrinDatabase::SetUnitActive(const QString& location)
{
    // Clearing Dormant makes the row visible again to the active-unit look-ups and to
    // GetLocationSIM and IsReportingLocked.
    return ChangeUnitRow(QStringLiteral("UPDATE tKalvo SET Dormant = 0 WHERE LocationRef = :pLocation"), location,
                         IDS_UNIT_ACTIVE_NOT_SET);
}

bool CTavrinDatabase::LockUnitReporting(const QString& location)
{
    return ChangeUnitRow(QStringLiteral("UPDATE tKalvo SET ReportingLocked = 1 WHERE LocationRef = :pLocation"),
                         location, IDS_UNIT_LOCK_NOT_SET);
}

bool CTavrinDatabase::FreeUnitReporting(const QString& location)
{
    return ChangeUnitRow(QStringLiteral("UPDATE tKalvo SET ReportingLocked = 0 WHERE LocationRef = :pLocation"),
                         location, IDS_UNIT_FREE_NOT_SET);
}

bool CTavrinDatabase::DeleteUnit(const QString& location)
{
    if (!RequireOpen())
        return false;
    // An empty location is refused before the DELETE runs, so the statement always has a location
    // to match.
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // The location's history and histograms stay.
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tKalvo WHERE LocationRef = :pLocation"));
    statement.Bind(QStringLiteral("pLocation"), location);
    return RunAction(statement);
}

// ---------------------------------------------------------------------------
// DMA count
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetUnitCountInDMA(const QString& dma, int& count)
{
    count = 0;
    if (!RequireOpen())
        return false;
    // An empty dma counts units whose DMA is NULL. This matches InstallNewUnit and ReplaceUnit,
    // which store NULL when the request's sector is empty.
    const bool noDma = dma.isEmpty();
    SqlStatement statement =
        Statement(noDma ? QStringLiteral("SELECT COUNT(*) AS [Number] FROM tKalvo WHERE DMA IS NULL")
                        : QStringLiteral("SELECT COUNT(*) AS [Number] FROM tKalvo WHERE DMA = :pDMA"));
    if (!noDma)
        statement.Bind(QStringLiteral("pDMA"), dma);
    if (!RunLookup(statement))
        return false;
    // COUNT(*) returns a single row even when nothing matches, giving 0, so count is 0 both then
    // and when no row is read.
    if (statement.Next())
        count = statement.Int(0);
    return Succeed();
}

// ---------------------------------------------------------------------------
// Installer requests and unit messages
// ---------------------------------------------------------------------------

namespace {

// The network stamp carries a two-digit year: the unit's SMS are taken to
// come from the host's own century.
QVariant NetworkTimeStamp(const SmsTimeStamp& stamp, const QDateTime& now)
{
    const SystemTime& t = stamp.Time;
    // A year below 100 is given the host year's century: integer division by 100 and
    // multiplication by 100 drop the host year's last two digits, and wYear is then added. A year
    // of 100 or more is used as it stands.
    const int year = t.wYear < 100 ? now.date().year() / 100 * 100 + t.wYear : t.wYear;
    const QDateTime when(QDate(year, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond));
    // An impossible field, such as month 13 or hour 25, makes the QDateTime invalid, and an empty
    // QVariant is returned so the column is stored as NULL.
    return when.isValid() ? QVariant(when) : QVariant();
}

QVariant UnitDate(const QDateTime& unitTime)
{
    // This keeps the unit's calendar date with the time set to midnight, for LastReportDateKalvo.
    return QDateTime(unitTime.date(), QTime(0, 0));
}

QVariant UnitTime(const QDateTime& unitTime)
{
    // This keeps only the time of day, for LastReportTimeKalvo.
    return unitTime.time();
}

} // namespace

// Example: 86400 seconds gives midnight exactly one day after the epoch, with no local offset
// added.
QDateTime CTavrinDatabase::UnitClockTime(qint32 seconds)
{
    // The units' clock counts seconds since 1970 without a time zone: broken
    // down as it is, never shifted.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

bool CTavrinDatabase::InstallNewUnit(const CInstallerCommandReport* request)
{
    if (!RequireOpen())
        return false;
    // Both a null request and an empty location fail as bad parameters before any table is read.
    if (!request || request->GetLocation().isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    const QString location = request->GetLocation();
    bool known = false;
    if (!IsLocationKnown(location, known))
        return false;
    if (known)
        return Fail(IDS_LOCATION_IN_USE);
    // Both the serial and the sender's number must be free among active units. The sender is the
    // number stored as the unit's SIM below, and each check sets its own error when it fails.
    if (!IsSerialFree(request->GetSerial()) || !IsSIMFree(request->GetSender()))
        return false;

    // This single host time fills LastReportDateTavrin and is also split into LastReportDateKalvo
    // and LastReportTimeKalvo, because the new unit has no clock time of its own yet.
    const QDateTime now = CurrentDateTime();
    const QString dma = request->GetSector();
    const ColumnValues values = {
        {QStringLiteral("LocationRef"), location},
        {QStringLiteral("DMA"), dma.isEmpty() ? QVariant() : QVariant(dma)},
        {QStringLiteral("SerialNumber"), request->GetSerial()},
        {QStringLiteral("SIMNumber"), request->GetSender()},
        {QStringLiteral("NoctalSerial"), request->GetLoggerSerial()},
        {QStringLiteral("GSMSignal"), 0},
        {QStringLiteral("KalvoBattery"), 0.0},
        {QStringLiteral("NoctalBattery"), 0.0},
        {QStringLiteral("ReportingLocked"), 0},
        {QStringLiteral("LoggerConnected"), 0},
        {QStringLiteral("ReportDay"), QStringLiteral("MON")},
        {QStringLiteral("ReportTime"), QTime(0, 0)},
        {QStringLiteral("RetryCount"), 0},
        {QStringLiteral("RetryHours"), 0},
        {QStringLiteral("AckMode"), StringTable::Text(IDS_MESSAGE)},
        {QStringLiteral("LastReportDateTavrin"), now},
        {QStringLiteral("LastReportDateKalvo"), now.date()},
        {QStringLiteral("LastReportTimeKalvo"), now.time()},
        {QStringLiteral("LastReportNetworkTimestamp"), NetworkTimeStamp(request->GetTimeStamp(), now)},
        {QStringLiteral("Dormant"), 0},
        {QStringLiteral("ChangedState"), 0},
        {QStringLiteral("Notes"), QString()},
        {QStringLiteral("UserField1"), QString()},
        {QStringLiteral("UserField2"), QString()},
        {QStringLiteral("UserField3"), QString()},
        {QStringLiteral("UserField4"), QString()},
        {QStringLiteral("UserField5"), QString()},
    };
    return InsertRow(QStringLiteral("tKalvo"), values);
}

bool CTavrinDatabase::ReplaceUnit(const CInstallerCommandReport* request)
{
    if (!RequireOpen())
        return false;
    if (!request)
        return Fail(IDS_DB_BAD_PARAMETER);
    const QString location = request->GetLocation();
    bool known = false;
    if (!IsLocationKnown(location, known))
        return false;
    // Replacement needs a location that the view already knows; an unknown location fails with
    // IDS_LOCATION_NOT_ACTIVE.
    if (!known)
        return Fail(IDS_LOCATION_NOT_ACTIVE);

    // The location keeps its reference, host numbers and user fields and
    // gets a new unit; a dormant location becomes active again.
    const QDateTime now = CurrentDateTime();
    // The unit's own last-report date and time are set to this epoch value, while the host's
    // last-report time is set to now.
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0));
    const QString dma = request->GetSector();
    SqlStatement statement = Statement(
        QStringLiteral("UPDATE tKalvo SET DMA = :pDMA, SerialNumber = :pSerial, SIMNumber = :pSIM, NoctalSerial = '',"
                       " GSMSignal = 0, KalvoBattery = 0, NoctalBattery = 0, ReportingLocked = 0, LoggerConnected = 0,"
                       " ReportDay = 'MON', ReportTime = :pReportTime, RetryCount = 0, RetryHours = 0, AckMode = '',"
                       " LastReportDateTavrin = :pNow, LastReportDateKalvo = :pEpoch, LastReportTimeKalvo = :pEpoch,"
                       " LastReportNetworkTimestamp = :pNetworkTime, Dormant = 0, ChangedState = 0, Notes = ''"
                       " WHERE LocationRef = :pLocation"));
    // An empty sector is stored as NULL, as InstallNewUnit does, so GetUnitCountInDMA counts the
    // unit under an empty DMA.
    statement.Bind(QStringLiteral("pDMA"), dma.isEmpty() ? QVariant() : QVariant(dma));
    statement.Bind(QStringLiteral("pSerial"), request->GetSerial());
    statement.Bind(QStringLiteral("pSIM"), request->GetSender());
    statement.Bind(QStringLiteral("pReportTime"), QTime(0, 0));
    statement.Bind(QStringLiteral("pNow"), now);
    statement.Bind(QStringLiteral("pEpoch"), epoch);
    statement.Bind(QStringLiteral("pNetworkTime"), NetworkTimeStamp(request->GetTimeStamp(), now));
    statement.Bind(QStringLiteral("pLocation"), location);
    return RunSingleRowAction(statement, IDS_DB_REPLACE_FAILED);
}

bool CTavrinDatabase::RemoveUnit(const CInstallerCommandReport* request)
{
    if (!RequireOpen())
        return false;
    if (!request)
        return Fail(IDS_DB_BAD_PARAMETER);
    bool known = false;
    // The location must be known to the view before it is made dormant. An unknown location fails
    // here instead of reaching SetUnitDormant.
    if (!IsLocationKnown(request->GetLocation(), known))
        return false;
    if (!known)
        return Fail(IDS_LOCATION_NOT_ACTIVE);
    // The row and its history stay: the location only becomes dormant.
    return SetUnitDormant(request->GetLocation());
}

bool CTavrinDatabase::UpdateUnitConfiguration(const CKalvoConfigReport* report)
{
    if (!RequireOpen())
        return false;
    if (!report)
        return Fail(IDS_DB_BAD_PARAMETER);
    QString location;
    // This fails with the serial look-up's own error when no single active unit holds the reported
    // serial.
    if (!GetLocationFromSerial(report->GetSerial(), location))
        return false;
    // The serial is only text in the message: the unit's own SIM must have
    // sent it, or another sender could set the numbers the unit is sent.
    QString senderLocation;
    if (!GetLocationFromSIM(report->GetSender(), senderLocation))
        return false;
    // Example: a serial belonging to location A that arrives from a SIM active at location B fails
    // with IDS_SIM_NOT_ACTIVE, and nothing is written.
    if (senderLocation != location)
        return Fail(IDS_SIM_NOT_ACTIVE);
    const SystemTime reportTime = report->GetReportTime();
    SqlStatement statement = Statement(QStringLiteral(
        "UPDATE tKalvo SET ReportDay = :pReportDay, ReportTime = :pReportTime, RetryCount = :pRetryCount,"
        " RetryHours = :pRetryHours, AckMode = :pAckMode, Tavr1 = :pTavr1, Tavr2 = :pTavr2"
        " WHERE LocationRef = :pLocationRef"));
    statement.Bind(QStringLiteral("pReportDay"), report->GetReportDay());
    // The modulo keeps the QTime valid: hour 25 becomes 1 and minute 61 becomes 1. Seconds are
    // always 0.
    statement.Bind(QStringLiteral("pReportTime"), QTime(reportTime.wHour % 24, reportTime.wMinute % 60, 0));
    statement.Bind(QStringLiteral("pRetryCount"), report->GetRetryCount());
    statement.Bind(QStringLiteral("pRetryHours"), report->GetRetryHours());
    // A nonzero ack mode stores the IDS_MESSAGE text, which GetUnitDetails reads back as 1. Zero
    // stores the delivery-report text, which reads back as 0.
    statement.Bind(QStringLiteral("pAckMode"),
                   StringTable::Text(report->GetAckMode() != 0 ? IDS_MESSAGE : IDS_ACK_MODE_DELIVERY_REPORT));
    statement.Bind(QStringLiteral("pTavr1"), report->GetHostNumber1());
    statement.Bind(QStringLiteral("pTavr2"), report->GetHostNumber2());
    statement.Bind(QStringLiteral("pLocationRef"), location);
    return RunSingleRowAction(statement, IDS_DB_CONFIGURATION_NOT_UPDATED);
}

bool CTavrinDatabase::AddReport(const CKalvoReport* report)
{
    // The error is cleared before any check, so a failure later in this call is the only one
    // reported.
    m_LastError = IDS_DB_NO_ERROR;
    if (!RequireOpen())
        return false;
    if (!report)
        return Fail(IDS_DB_BAD_PARAMETER);
    QString location;
    // The report is matched to a location only by its sender's SIM, which must belong to exactly
    // one active unit.
    if (!GetLocationFromSIM(report->GetSender(), location))
        return false;

    // One transaction for the leak entries and the unit's row. The entries
    // stay stored even when the row cannot be updated.
    SqlTransaction transaction = BeginTransaction();
    AddReportEntries(report, location);

    CKalvoReportEntry first;
    // The unit's lock, connection and change flags are taken from entry 0 alone.
    report->GetEntry(0, first);
    const QDateTime now = CurrentDateTime();
    const QDateTime unitTime = UnitClockTime(report->GetUnitTimeStamp());
    SqlStatement statement = Statement(QStringLiteral(
        "UPDATE tKalvo SET GSMSignal = :pSignal, KalvoBattery = :pUnitBattery, NoctalBattery = :pLoggerBattery,"
        " ReportingLocked = :pLocked, LoggerConnected = :pConnected, ChangedState = :pChanged,"
        " LastReportDateTavrin = :pNow, LastReportDateKalvo = :pUnitDate, LastReportTimeKalvo = :pUnitTime,"
        " LastReportNetworkTimestamp = :pNetworkTime WHERE LocationRef = :pLocation"));
    statement.Bind(QStringLiteral("pSignal"), int(report->GetSignalLevel()));
    // Both battery readings are divided by 1000 before they are stored; for example, 3600 is
    // stored as 3.6.
    statement.Bind(QStringLiteral("pUnitBattery"), report->GetUnitBattery() / 1000.0);
    statement.Bind(QStringLiteral("pLoggerBattery"), report->GetLoggerBattery() / 1000.0);
    // Example: Flags 0x92 sets locked (0x80 is set), connected (0x10 is set) and changed, because
    // 0x92 & 0x03 is 0x02, which is nonzero.
    statement.Bind(QStringLiteral("pLocked"), (first.Flags & 0x80) != 0);
    statement.Bind(QStringLiteral("pConnected"), (first.Flags & 0x10) != 0);
    statement.Bind(QStringLiteral("pChanged"), (first.Flags & 0x03) != 0);
    statement.Bind(QStringLiteral("pNow"), now);
    statement.Bind(QStringLiteral("pUnitDate"), UnitDate(unitTime));
    statement.Bind(QStringLiteral("pUnitTime"), UnitTime(unitTime));
    statement.Bind(QStringLiteral("pNetworkTime"), NetworkTimeStamp(report->GetTimeStamp(), now));
    statement.Bind(QStringLiteral("pLocation"), location);
    int rows = 0;
    const bool updated = RunAction(statement, &rows);
    // The commit runs whether or not the update succeeded, so the entries written by
    // AddReportEntries stay stored either way.
    transaction.Commit();
    if (!updated)
        return false;
    // An update that runs but does not change exactly one row fails with IDS_LOCATION_NOT_ACTIVE,
    // after the commit has already happened.
    if (rows != 1)
        return Fail(IDS_LOCATION_NOT_ACTIVE);
    return Succeed();
}
