/*
 * Builds the rows of the data pane's location, area and logger lists from document queries, and
 * judges and sorts a logger's history rows. Each fill clears the rows first, then reads a
 * recordset or counts through the document. A failed query writes an error line under module "DP"
 * with the document's last error text. Counting modes give one row of numbers, while location
 * history gives one row per event with pictures at column 1 (status) and 5 (notes). Logger history
 * runs from the hint to NoctalHistoryLogger, to NoctalLeakRule, to one CNoctalHistoryRow per
 * report, to AddNoctalHistoryToList; the record stored in each row is what
 * CompareNoctalHistoryRows reads.
 */
#include "Core/DataPane/LoggerListRows.h"

#include "Core/DataPane/RowCompare.h"
#include "Core/DataPane/StoredDateTime.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Rules/SerialAlphabet.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <memory>

namespace {

const QString kModule = QStringLiteral("DP");

// Columns of CTavrinDatabase::GetNoctalHistory.
enum NoctalHistoryColumn {
    // Recordset field positions; the columns not listed here are not read by ShowNoctalHistory.
    kDate = 3,
    kEventID = 4,
    kStatus = 5,
    kLevel = 6,
    kSpread = 7,
    kMessageType = 9,
    kLoggerBattery = 10,
    kLoggerRF = 11,
    kRepeaterBattery = 12,
    kRepeaterRSSI = 13,
    kAlarmTriggered = 14,
};

// The error text comes from the string table by id, and the detail is the document's last error
// text.
void WriteError(CTavrinDoc& document, const char* routine, int errorId)
{
    document.GetDatabase().GetServices().logs.WriteErrorLog(kModule, QString::fromLatin1(routine),
                                                            StringTable::Text(errorId), document.GetLastErrorText());
}

const SharedState& State(CTavrinDoc& document)
{
    return document.GetDatabase().GetServices().state;
}

// One row of count texts in the given order; for example, {3, 12} gives the cells "3" and "12".
DataPaneRow CountsRow(std::initializer_list<int> counts)
{
    DataPaneRow row;
    for (int count : counts)
        row.texts << QString::number(count);
    return row;
}

} // namespace

namespace LoggerListRows {

NoctalHistoryLogger NoctalHistoryLogger::FromHint(const CUpdateHint& hint)
{
    NoctalHistoryLogger logger;
    logger.serialAlphabet = hint.GetFirstText();
    // The serial is derived from the alphabet, and the area/region comes from the hint's second
    // text.
    logger.serial = SerialOfSerialAlphabet(logger.serialAlphabet);
    logger.areaRegion = hint.GetSecondText();
    return logger;
}

NoctalLeakRule NoctalLeakRule::ForLogger(CTavrinDoc& document, const NoctalHistoryLogger& logger)
{
    CNoctalRecord record;
    record.Serial = logger.serial;
    record.Database = logger.areaRegion;
    record.SerialAlphabet = logger.serialAlphabet;
    NoctalLeakRule rule;
    // The rule keeps its defaults (setting 15, stored status) unless the logger is found and its
    // SensitivityFilter differs from the default setting; only then is the logger's own setting
    // used.
    if (document.FindNoctal(record) && record.SensitivityFilter != CPipeSensitivity::kDefaultSetting) {
        rule.setting = record.SensitivityFilter;
        rule.useStoredStatus = false;
    }
    return rule;
}

bool NoctalLeakRule::IsLeak(const QString& status, int level, int spread) const
{
    // When the stored status is used, IsLeakDay is given the default setting; otherwise it gets
    // the logger's setting.
    return CPipeSensitivity::IsLeakDay(useStoredStatus ? CPipeSensitivity::kDefaultSetting : setting, status, level,
                                       spread);
}

bool ShowLocationHistory(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows)
{
    rows.clear();
    std::unique_ptr<Recordset> events;
    // A query that reports success but yields no recordset is treated as a failure too.
    if (!document.GetLocationHistory(hint.GetFirstText(), events) || !events) {
        WriteError(document, "ShowLocationHistory", IDS_GRAPH_READ_FAILED);
        return false;
    }
    // Field positions are looked up by name once, before the loop.
    const int id = events->FieldIndex(QStringLiteral("EventID"));
    const int status = events->FieldIndex(QStringLiteral("Status"));
    const int time = events->FieldIndex(QStringLiteral("DateTime"));
    const int level = events->FieldIndex(QStringLiteral("Level"));
    const int spread = events->FieldIndex(QStringLiteral("Spread"));
    const int repaired = events->FieldIndex(QStringLiteral("Repaired"));
    const int notes = events->FieldIndex(QStringLiteral("Notes"));
    rows.reserve(events->RowCount());
    for (events->MoveFirst(); !events->IsEOF(); events->MoveNext()) {
        DataPaneRow row;
        // The date keeps the short form whatever date form the operator chose.
        const QDateTime date = events->DateTime(time);
        // Level and spread are cast to qint16, so they show as 16-bit signed numbers. Cells 1 and
        // 5 stay empty because status and notes show as pictures.
        row.texts = {QString::number(events->Value(id).toLongLong()),
                     QString(),
                     date.isValid() ? date.toString(QStringLiteral("MM/dd/yy")) : QString(),
                     QString::number(static_cast<qint16>(events->Int(level))),
                     QString::number(static_cast<qint16>(events->Int(spread))),
                     QString()};
        int statusImage = IMAGE_NO_LEAK;
        // Only a status of exactly "Leak" gives a leak picture, and a non-zero Repaired turns it
        // into the repaired picture. Any other status shows no leak.
        if (events->Text(status) == QLatin1String("Leak"))
            statusImage = events->Int(repaired) != 0 ? IMAGE_REPAIRED : IMAGE_LEAK;
        // The notes picture shows whenever the Notes text is non-empty.
        row.images = {-1, statusImage, -1, -1, -1, events->Text(notes).isEmpty() ? -1 : IMAGE_NOTES};
        rows.push_back(std::move(row));
    }
    return true;
}

bool ShowDMAInformation(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows)
{
    rows.clear();
    int units = 0;
    int events = 0;
    if (!document.GetUnitCountInDMA(hint.GetSecondText(), units)
        || !document.GetHistoryCountInDMA(hint.GetSecondText(), events)) {
        WriteError(document, "ShowDMAInformation", IDS_COUNT_READ_FAILED);
        return false;
    }
    // The single row is units, then events.
    rows.push_back(CountsRow({units, events}));
    return true;
}

bool ShowAreaRegionSummary(CTavrinDoc& document, const CUpdateHint&, std::vector<DataPaneRow>& rows)
{
    rows.clear();
    int areas = 0;
    int loggers = 0;
    int reports = 0;
    // A failed history count leaves 0 instead of failing the fill.
    if (!document.GetNoctalHistoryCount(reports))
        reports = 0;
    std::unique_ptr<Recordset> areaList;
    // An unreadable area list leaves areas and loggers at 0. An area whose loggers cannot be read
    // is still counted but adds no loggers.
    if (document.GetAreaRegions(areaList) && areaList) {
        for (areaList->MoveFirst(); !areaList->IsEOF(); areaList->MoveNext()) {
            ++areas;
            // Counted through the list filters, as the tree lists them.
            std::unique_ptr<Recordset> areaLoggers;
            if (document.GetAreaRegionNoctals(areaList->Text(0), areaLoggers) && areaLoggers)
                loggers += document.GetRecordCount(areaLoggers.get());
        }
    }
    rows.push_back(CountsRow({areas, loggers, reports}));
    return true;
}

bool ShowVardelDatabaseInformation(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows)
{
    rows.clear();
    int loggerCount = 0;
    int reports = 0;
    // The counts are for the area/region named in the hint's second text.
    if (!document.CountAreaRegionNoctalHistory(hint.GetSecondText(), loggerCount, reports)) {
        WriteError(document, "ShowVardelDatabaseInformation", IDS_GRAPH_READ_FAILED);
        return false;
    }
    rows.push_back(CountsRow({loggerCount, reports}));
    return true;
}

bool ShowNoctalHistory(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows)
{
    rows.clear();
    const NoctalHistoryLogger logger = NoctalHistoryLogger::FromHint(hint);
    // The rule is worked out once per fill, before the reports are read.
    const NoctalLeakRule rule = NoctalLeakRule::ForLogger(document, logger);
    std::unique_ptr<Recordset> reports;
    if (!document.GetNoctalHistory(logger.serialAlphabet, logger.serial, logger.areaRegion, reports) || !reports) {
        WriteError(document, "ShowNoctalHistory", IDS_GRAPH_READ_FAILED);
        return false;
    }
    const SharedState& state = State(document);
    rows.reserve(reports->RowCount());
    // Positions follow the read order, so the first report is "1", and a sort on column 0 restores
    // that order.
    int position = 0;
    for (reports->MoveFirst(); !reports->IsEOF(); reports->MoveNext()) {
        CNoctalHistoryRow record;
        const int level = reports->Int(kLevel);
        const int spread = reports->Int(kSpread);
        record.m_Level = QString::number(level);
        record.m_Spread = QString::number(spread);
        // The leak judgement is stored as 1 or 0, and these are the values the status column
        // compares.
        record.m_bLeak = rule.IsLeak(reports->Text(kStatus), level, spread) ? 1 : 0;
        record.m_Date = DataPaneDates::StoredWallClock(*reports, kDate);
        record.m_MessageType = reports->Text(kMessageType);
        record.m_LoggerBattery = reports->Text(kLoggerBattery);
        record.m_LoggerRFSignal = reports->Text(kLoggerRF);
        record.m_RepeaterBattery = reports->Text(kRepeaterBattery);
        record.m_RepeaterRSSI = reports->Text(kRepeaterRSSI);
        record.m_AlarmStatus = reports->Text(kAlarmTriggered);
        record.m_Position = QString::number(++position);
        // The EventID kept in the record is what the delete-report command acts on.
        record.m_EventID = reports->Value(kEventID).toLongLong();
        rows.push_back(AddNoctalHistoryToList(record, rule.useStoredStatus, state));
    }
    return true;
}

DataPaneRow AddNoctalHistoryToList(const CNoctalHistoryRow& record, bool useStoredStatus, const SharedState& state)
{
    DataPaneRow row;
    // The date is first written as MM/dd/yy, then the shared state's FormatDate recasts it into
    // the operator's form; an invalid date gives an empty cell.
    const QString date =
        record.m_Date.isValid() ? state.FormatDate(record.m_Date.toString(QStringLiteral("MM/dd/yy"))) : QString();
    row.texts = {record.m_Position,
                 QString(),
                 date,
                 record.m_Level,
                 record.m_Spread,
                 record.m_MessageType,
                 record.m_LoggerBattery,
                 record.m_LoggerRFSignal,
                 record.m_RepeaterBattery,
                 record.m_RepeaterRSSI,
                 record.m_AlarmStatus};
    int statusImage;
    // The rule picks the picture pair: stored-status pictures or pipe-sensitivity pictures.
    if (useStoredStatus)
        statusImage = record.m_bLeak ? IMAGE_LEAK : IMAGE_NO_LEAK;
    else
        statusImage = record.m_bLeak ? IMAGE_SENSITIVITY_LEAK : IMAGE_SENSITIVITY_NO_LEAK;
    // Only two pictures are set: none for the position and the status at column 1.
    row.images = {-1, statusImage};
    // The whole record stays in the row so that sorting and deletion can read it.
    row.record = record;
    return row;
}

int CompareNoctalHistoryRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending)
{
    const auto* first = std::get_if<CNoctalHistoryRow>(&a.record);
    const auto* second = std::get_if<CNoctalHistoryRow>(&b.record);
    // A row without a history record compares equal to any row.
    if (!first || !second)
        return 0;
    // Descending compares the second row's value with the first's.
    if (!ascending)
        std::swap(first, second);
    switch (column) {
    case 0:
        return RowCompare::Digits(first->m_Position, second->m_Position);
    case 1:
        // The leak flags compare as the texts "0" and "1", so ascending puts no leak first.
        return RowCompare::Texts(QString::number(first->m_bLeak), QString::number(second->m_bLeak));
    case 2:
        return RowCompare::Times(first->m_Date, second->m_Date);
    case 3:
        return RowCompare::Digits(first->m_Level, second->m_Level);
    case 4:
        return RowCompare::Digits(first->m_Spread, second->m_Spread);
    case 5:
        return RowCompare::Texts(first->m_MessageType, second->m_MessageType);
    case 6:
        return RowCompare::Digits(first->m_LoggerBattery, second->m_LoggerBattery);
    case 7:
        return RowCompare::Texts(first->m_LoggerRFSignal, second->m_LoggerRFSignal);
    case 8:
        return RowCompare::Texts(first->m_RepeaterBattery, second->m_RepeaterBattery);
    case 9:
        return RowCompare::Digits(first->m_RepeaterRSSI, second->m_RepeaterRSSI);
    case 10:
        return RowCompare::Texts(first->m_AlarmStatus, second->m_AlarmStatus);
    default:
        // An unknown column compares equal, so the stable sort keeps the current order.
        return 0;
    }
}

bool EventHasNotes(const DataPaneRow& row)
{
    // The picture read is at column 5, which is the notes position of a location-history row.
    return row.Image(5) == IMAGE_NOTES;
}

} // namespace LoggerListRows
