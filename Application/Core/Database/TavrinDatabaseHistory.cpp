// Unit leak history (tHistory: one row per leak entry of a data report) and
// noise histograms (tHistogram), and the location pane's unit filters.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Reports/MessageType.h"

#include "Core/Database/HistogramData.h"
#include "Core/Reports/HistogramReport.h"
#include "Core/Reports/KalvoReport.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {

// The location filters of the unit branch.
enum LocationFilter {
    kAllLocations = 0,
    kLowBattery = 1,
    kInLeak = 2,
    kSilent = 3,
    kClockWrong = 4,
    kChangedToday = 5,
    kAllLocationsToo = 6,
};

// Calendar-day and hour boundaries passed between two stored times, as the
// first versions' DateDiff("d") and DateDiff("h") counted them.
QString DayDifference(const QString& from, const QString& to)
{
    // Calendar-day boundaries between two stored times, found by cutting both to their date before
    // subtracting. A time of 23:50 and one of 00:10 on the next day give 1, though only twenty
    // minutes passed. Two times on the same day give 0.
    return QStringLiteral("(julianday(date(%2)) - julianday(date(%1)))").arg(from, to);
}

QString HourDifference(const QString& from, const QString& to)
{
    // Both times are cut to the start of their hour, and the day difference is multiplied by 24.
    // The result is then rounded so that floating error in julianday leaves a whole count. A time
    // of 10:59 and one of 11:01 give 1.
    return QStringLiteral("round((julianday(strftime('%Y-%m-%d %H:00:00', %2))"
                          " - julianday(strftime('%Y-%m-%d %H:00:00', %1))) * 24)")
        .arg(from, to);
}

} // namespace

// ---------------------------------------------------------------------------
// Leak entries
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetLocationHistory(const QString& location, std::unique_ptr<Recordset>& recordset)
{
    // All entries of one unit, newest first, keyed by the given location.
    return OpenKeyedList(QStringLiteral("SELECT EventID, Status, DateTime, Level, Spread, Repaired, Notes FROM tHistory"
                                        " WHERE LocationRef = :pLocation ORDER BY DateTime DESC"),
                         QStringLiteral("pLocation"), location, recordset);
}

bool CTavrinDatabase::GetHistoryCountInDMA(const QString& dma, int& count)
{
    // Reset before any check, so every failed call leaves a count of 0.
    count = 0;
    if (!RequireOpen())
        return false;
    // An empty DMA counts the history of units that have no DMA, and then pDMA is never bound.
    // Otherwise the count covers every entry of every unit stored under that DMA.
    const bool noDma = dma.isEmpty();
    SqlStatement statement = Statement(
        QStringLiteral(
            "SELECT COUNT(*) AS [Number] FROM tHistory WHERE LocationRef IN (SELECT LocationRef FROM tKalvo WHERE %1)")
            .arg(noDma ? QStringLiteral("DMA IS NULL") : QStringLiteral("DMA = :pDMA")));
    if (!noDma)
        statement.Bind(QStringLiteral("pDMA"), dma);
    if (!RunLookup(statement))
        return false;
    if (statement.Next())
        count = statement.Int(0);
    return Succeed();
}

bool CTavrinDatabase::MarkLeakRepaired(int eventId)
{
    if (!RequireOpen())
        return false;
    // Sets Repaired to 1. MarkAsLeak sets it back to 0 with the same shape of statement, so the
    // two calls undo each other on a single EventID.
    SqlStatement statement = Statement(QStringLiteral("UPDATE tHistory SET Repaired = 1 WHERE EventID = :pEventID"));
    statement.Bind(QStringLiteral("pEventID"), eventId);
    return RunSingleRowAction(statement, IDS_REPAIRED_NOT_SET);
}

bool CTavrinDatabase::MarkAsLeak(int eventId)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral("UPDATE tHistory SET Repaired = 0 WHERE EventID = :pEventID"));
    statement.Bind(QStringLiteral("pEventID"), eventId);
    return RunSingleRowAction(statement, IDS_LEAK_NOT_SET);
}

bool CTavrinDatabase::GetEventNotes(int eventId, QString& notes)
{
    notes.clear();
    if (!RequireOpen())
        return false;
    // LIMIT 2 reads just enough rows to tell one match from several, without scanning every
    // duplicate.
    SqlStatement statement = Statement(QStringLiteral("SELECT Notes FROM tHistory WHERE EventID = :pEventID LIMIT 2"));
    statement.Bind(QStringLiteral("pEventID"), eventId);
    if (!FindRow(statement, IDS_EVENT_NOT_FOUND))
        return false;
    // The text is copied before Next moves the cursor to a possible second row.
    const QString found = statement.Text(0);
    if (statement.Next())
        return Fail(IDS_EVENT_NOT_UNIQUE);
    // Notes are only written once the event is known to be unique, so on the IDS_EVENT_NOT_UNIQUE
    // failure the caller's text stays empty.
    notes = found;
    return Succeed();
}

bool CTavrinDatabase::UpdateEventNotes(int eventId, const QString& notes)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral("UPDATE tHistory SET Notes = :pNotes WHERE EventID = :pEventID"));
    // An empty text removes the notes.
    statement.Bind(QStringLiteral("pNotes"), notes.isEmpty() ? QVariant() : QVariant(notes));
    statement.Bind(QStringLiteral("pEventID"), eventId);
    return RunSingleRowAction(statement, IDS_NOTES_NOT_UPDATED);
}

bool CTavrinDatabase::ClearEventNotes(int eventId)
{
    if (!RequireOpen())
        return false;
    // This stores an empty string, while UpdateEventNotes with empty text stores NULL. A query
    // that tests Notes IS NULL treats the two results differently.
    SqlStatement statement = Statement(QStringLiteral("UPDATE tHistory SET Notes = '' WHERE EventID = :pEventID"));
    statement.Bind(QStringLiteral("pEventID"), eventId);
    return RunSingleRowAction(statement, IDS_EVENT_NOT_FOUND);
}

bool CTavrinDatabase::DeleteEvent(int eventId)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tHistory WHERE EventID = :pEventID"));
    statement.Bind(QStringLiteral("pEventID"), eventId);
    return RunSingleRowAction(statement, IDS_EVENT_NOT_DELETED);
}

// ---------------------------------------------------------------------------
// Location filters
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetFilteredLocations(const QString& dma, int filter, std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // The filter must be one of the seven enum values, 0 to 6, and a DMA must be given. The
    // recordset must be empty on entry, so a list that is still open is never replaced.
    if (filter < kAllLocations || filter > kAllLocationsToo || dma.isEmpty() || recordset)
        return Fail(IDS_DB_BAD_PARAMETER);

    // The tree's "General" item holds the locations without DMA.
    const bool noDma = dma == StringTable::Text(IDS_GENERAL_DMA);
    // For the General item the condition is IS NULL and pDMA is not bound; see the Bind guarded by
    // noDma below.
    const QString dmaCondition = noDma ? QStringLiteral("tKalvo.DMA IS NULL") : QStringLiteral("tKalvo.DMA = :pDMA");
    bool usesNow = false;
    QString sql;
    switch (filter) {
    case kLowBattery:
        // The comparison is strict, so a unit whose stored battery value is exactly 4.5 is not
        // listed.
        sql = QStringLiteral("SELECT LocationRef, Dormant FROM tKalvo WHERE tKalvo.KalvoBattery < 4.5 AND %1")
                  .arg(dmaCondition);
        break;
    case kInLeak:
        // The units whose newest entries (one or several at the same time)
        // include a leak. Each unit's newest time is one seek at the end of
        // its run in the history index, so the filter does not grow with
        // the history.
        sql = QStringLiteral(
                  "SELECT tKalvo.LocationRef, tKalvo.Dormant FROM tKalvo WHERE %1 AND EXISTS ("
                  "SELECT 1 FROM tHistory WHERE tHistory.LocationRef = tKalvo.LocationRef AND tHistory.Status = 'Leak'"
                  " AND tHistory.DateTime = (SELECT Newest.DateTime FROM tHistory AS Newest"
                  " WHERE Newest.LocationRef = tKalvo.LocationRef ORDER BY Newest.DateTime DESC LIMIT 1))"
                  " ORDER BY tKalvo.LocationRef")
                  .arg(dmaCondition);
        break;
    // The unit is listed when more than 10 calendar-day boundaries lie between its last report's
    // date and now. Eleven boundaries qualify; ten do not.
    case kSilent:
        usesNow = true;
        sql = QStringLiteral("SELECT LocationRef, Dormant FROM tKalvo WHERE %1 > 10 AND %2")
                  .arg(DayDifference(QStringLiteral("tKalvo.LastReportDateTavrin"), QStringLiteral(":pNow")),
                       dmaCondition);
        break;
    // Compares the network timestamp of the last report with the unit's own date and time joined
    // into one value. It lists the unit when the two lie more than 12 hour boundaries apart in
    // either direction. This filter does not use the current time.
    case kClockWrong:
        sql = QStringLiteral("SELECT LocationRef, Dormant FROM tKalvo WHERE abs(%1) > 12 AND %2")
                  .arg(HourDifference(
                           QStringLiteral("tKalvo.LastReportNetworkTimestamp"),
                           QStringLiteral(
                               "(date(tKalvo.LastReportDateKalvo) || ' ' || time(tKalvo.LastReportTimeKalvo))")),
                       dmaCondition);
        break;
    case kChangedToday:
        usesNow = true;
        // DayDifference yields whole days, so abs(...) < 1 only holds at 0. The unit is listed
        // when its last report fell on the current calendar day and its ChangedState is nonzero.
        sql = QStringLiteral(
                  "SELECT LocationRef, Dormant FROM tKalvo WHERE tKalvo.ChangedState <> 0 AND abs(%1) < 1 AND %2")
                  .arg(DayDifference(QStringLiteral(":pNow"), QStringLiteral("tKalvo.LastReportDateTavrin")),
                       dmaCondition);
        break;
    // Both kAllLocations and kAllLocationsToo land here. Only the variant with a DMA is sorted by
    // LocationRef.
    default:
        sql = noDma
            ? QStringLiteral("SELECT LocationRef, Dormant FROM tKalvo WHERE tKalvo.DMA IS NULL")
            : QStringLiteral("SELECT LocationRef, Dormant FROM tKalvo WHERE tKalvo.DMA = :pDMA ORDER BY LocationRef");
        break;
    }
    SqlStatement statement = Statement(sql);
    if (!noDma)
        statement.Bind(QStringLiteral("pDMA"), dma);
    // pNow is bound only for the two filters whose SQL names :pNow.
    if (usesNow)
        statement.Bind(QStringLiteral("pNow"), CurrentDateTime());
    return OpenList(statement, recordset);
}

// ---------------------------------------------------------------------------
// Histograms
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetLocationHistograms(const QString& location, int& count, std::unique_ptr<Recordset>& recordset)
{
    count = 0;
    if (!RequireOpen())
        return false;
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral("SELECT ID, LocationRef, DateTime, Data, Type FROM tHistogram WHERE LocationRef = :pLocation"
                       " ORDER BY DateTime DESC"));
    statement.Bind(QStringLiteral("pLocation"), location);
    if (!OpenList(statement, recordset))
        return false;
    // The count comes from the opened recordset, so it matches the rows the caller will read.
    count = GetRecordCount(recordset.get());
    return true;
}

bool CTavrinDatabase::GetHistogram(int id, CHistogramData* data)
{
    if (!RequireOpen())
        return false;
    if (id == 0 || !data)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral("SELECT ID, LocationRef, DateTime, Data, Type, Scale FROM tHistogram WHERE ID = :pID"));
    statement.Bind(QStringLiteral("pID"), id);
    if (!FindRow(statement, IDS_HISTOGRAM_NOT_FOUND))
        return false;
    data->SetID(id);
    data->SetLocation(statement.Text(1));
    // Stored as local time; the system settles daylight saving.
    const QDateTime when = statement.DateTime(2);
    // A NULL or unreadable stored time gives 0 seconds. A valid one is read as local time,
    // matching how AddHistogram writes it.
    data->SetDateTime(when.isValid() ? when.toSecsSinceEpoch() : 0);
    data->SetData(statement.Text(3));
    // "LH" maps to 0 and any other stored text maps to 1. AddHistogram writes only "LH" or "RH".
    data->SetType(statement.Text(4) == QLatin1String("LH") ? 0 : 1);
    data->SetScale(static_cast<qint16>(statement.Int(5)));
    return Succeed();
}

// ---------------------------------------------------------------------------
// Storing report entries and histograms
// ---------------------------------------------------------------------------

void CTavrinDatabase::AddReportEntries(const CKalvoReport* report, const QString& location)
{
    if (!report || !IsOpen())
        return;
    // Failures inside the loop are logged, not returned. Restoring the saved error at the end
    // keeps this void call from changing what callers later read from m_LastError.
    const int lastError = m_LastError;
    // All entries of the report go through one transaction. It is committed even when single
    // inserts failed and were logged.
    SqlTransaction transaction = BeginTransaction();
    // Both statements are prepared once and rebound for each entry.
    SqlStatement lookUp = Statement(QStringLiteral(
        "SELECT LocationRef, DateTime FROM tHistory WHERE LocationRef = :pLocation AND DateTime = :pDateTime"));
    SqlStatement insert = Statement(QStringLiteral("INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread)"
                                                   " VALUES (:pLocation, :pStatus, :pDateTime, :pLevel, :pSpread)"));
    for (int i = 0; i < CKalvoReport::EntryCount; ++i) {
        CKalvoReportEntry entry;
        // Slots the report cannot supply are skipped.
        if (!report->GetEntry(i, entry))
            continue;
        // Time 0 marks an empty entry.
        if (entry.EntryTime == 0)
            continue;
        // Negative times are logged with the raw value in hex and the slot index, and then
        // skipped.
        if (entry.EntryTime < 0) {
            WriteDatabaseErrorLog(QStringLiteral("TVDB"), QStringLiteral("AddReportEntries"),
                                  QStringLiteral("Report timestamp < 0"),
                                  QString::asprintf("%s - Timestamp: 0x%08X, Index: %d", location.toUtf8().constData(),
                                                    static_cast<unsigned>(entry.EntryTime), i));
            continue;
        }
        // The same converted time is bound to both the lookup and the insert, so the duplicate
        // check compares like with like.
        const QDateTime when = UnitClockTime(entry.EntryTime);
        lookUp.Bind(QStringLiteral("pLocation"), location);
        lookUp.Bind(QStringLiteral("pDateTime"), when);
        if (!lookUp.Exec()) {
            WriteDatabaseErrorLog(QStringLiteral("DB"), QStringLiteral("AddReportEntries"),
                                  StringTable::Text(IDS_DB_RECORDSET_FAILED), QString());
            continue;
        }
        // The same report received twice, or reports that overlap in days,
        // add only the days not stored yet.
        if (lookUp.Next())
            continue;
        insert.Bind(QStringLiteral("pLocation"), location);
        // Bit 0 of Flags decides the status. "Leak" is the exact text that the kInLeak location
        // filter matches.
        insert.Bind(QStringLiteral("pStatus"),
                    (entry.Flags & 0x01) ? QStringLiteral("Leak") : QStringLiteral("No Leak"));
        insert.Bind(QStringLiteral("pDateTime"), when);
        // Level and Spread are narrowed to 16 bits before storing.
        insert.Bind(QStringLiteral("pLevel"), static_cast<qint16>(entry.Level));
        insert.Bind(QStringLiteral("pSpread"), static_cast<qint16>(entry.Spread));
        if (!insert.Exec())
            WriteDatabaseErrorLog(QStringLiteral("TVDB"), QStringLiteral("AddReportEntries"),
                                  StringTable::Text(IDS_DB_RECORDSET_FAILED), QString());
    }
    transaction.Commit();
    m_LastError = lastError;
}

bool CTavrinDatabase::AddHistogram(const CHistogramReport* report)
{
    if (!RequireOpen())
        return false;
    if (!report)
        return Fail(IDS_DB_BAD_PARAMETER);
    QString location;
    // The sender's SIM is resolved to a location. If it cannot be resolved, nothing is stored and
    // the error set by that call stands.
    if (!GetLocationFromSIM(report->GetSender(), location))
        return false;
    // Histogram times are kept as local time.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(report->GetUnitTimeStamp());
    return InsertRow(
        QStringLiteral("tHistogram"),
        {{QStringLiteral("LocationRef"), location},
         {QStringLiteral("DateTime"), when},
         {QStringLiteral("Data"), report->GetData()},
         {QStringLiteral("Type"), report->GetType() == MT_HISTOGRAM_LH ? QStringLiteral("LH") : QStringLiteral("RH")},
         {QStringLiteral("Scale"), static_cast<qint16>(report->GetScale())}});
}
