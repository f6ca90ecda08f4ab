/*
 * Holds the table of data-pane display modes. Each DisplayKind has its column titles and
 * alignments, the settings getter and setter for its column widths, two flags, and a row
 * comparison. It also has a context menu (-1 for none) and the function that fills its rows. All
 * builds the table once, Find looks a mode up by number, and Titles gives its headings. SortState
 * and SortRows order the rows when a heading is clicked.
 */
#include "Core/DataPane/DisplayModes.h"

#include "Core/DataPane/AlarmHistoryRows.h"
#include "Core/DataPane/LoggerListRows.h"
#include "Core/DataPane/MessageFolderRows.h"
#include "Core/DataPane/RepeaterListRows.h"
#include "Core/Shell/MenuResource.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <algorithm>

namespace {

// Every column starts left-aligned; a mode that needs another alignment changes it afterwards.
QList<DataPaneColumn> Columns(std::initializer_list<int> titles)
{
    QList<DataPaneColumn> columns;
    for (int title : titles)
        columns.append({title, Qt::AlignLeft});
    return columns;
}

std::vector<DisplayModeInfo> MakeModes()
{
    using S = CRegistrySettings;
    using namespace MessageFolderRows;
    // The logger history is built apart from the table so that some of its columns can be
    // realigned.
    QList<DataPaneColumn> noctalHistory =
        Columns({IDS_COLUMN_EVENT_ID, IDS_STATUS, IDS_DATE, IDS_LEVEL, IDS_SPREAD, IDS_MESSAGE_TYPE, IDS_LOGGER_BATTERY,
                 IDS_LOGGER_RF_SIGNAL, IDS_REPEATER_BATTERY, IDS_REPEATER_RSSI, IDS_ALARM_STATE});
    // Indices into the eleven titles above: 2 is the date, 3 the level and 4 the spread.
    for (int centred : {2, 3, 4})
        noctalHistory[centred].alignment = Qt::AlignHCenter;
    // A null comparison leaves that mode's rows unsorted, because SortRows returns at once without
    // one.
    return {
        {DisplayKind::UnitLocation,
         Columns({IDS_COLUMN_EVENT_ID, IDS_STATUS, IDS_DATE, IDS_LEVEL, IDS_SPREAD, IDS_NOTES}),
         &S::GetLocationHistoryColumnWidth, &S::SetLocationHistoryColumnWidth, false, nullptr,
         ContextPopup::LocationHistoryList, false, &LoggerListRows::ShowLocationHistory},
        {DisplayKind::Dma, Columns({IDS_COLUMN_UNITS_IN_DMA, IDS_COLUMN_REPORT_COUNT}), &S::GetDMAColumnWidth,
         &S::SetDMAColumnWidth, false, nullptr, -1, false, &LoggerListRows::ShowDMAInformation},
        {DisplayKind::UnrecognisedFolder, Columns({IDS_COLUMN_ID, IDS_COLUMN_DATE_TIME, IDS_SIM, IDS_MESSAGE}),
         &S::GetUnrecognisedColumnWidth, &S::SetUnrecognisedColumnWidth, true, &CompareMessageRows,
         ContextPopup::UnrecognisedMessagesList, false, &ShowUnrecognisedMessages},
        {DisplayKind::SentFolder,
         Columns({IDS_COLUMN_ID, IDS_COLUMN_DATE_TIME, IDS_COLUMN_MESSAGE_TYPE, IDS_COLUMN_DESTINATION_SIM, IDS_MESSAGE,
                  IDS_COLUMN_SENT_STATUS}),
         &S::GetSentColumnWidth, &S::SetSentColumnWidth, true, &CompareSentMessageRows, ContextPopup::SentMessagesList,
         false, &ShowSentMessages},
        {DisplayKind::FailedFolder,
         Columns({IDS_COLUMN_ID, IDS_COLUMN_DATE_TIME, IDS_COLUMN_MESSAGE_TYPE, IDS_COLUMN_DESTINATION_SIM, IDS_MESSAGE,
                  IDS_COLUMN_SENT_STATUS}),
         &S::GetFailedColumnWidth, &S::SetFailedColumnWidth, false, &CompareFailedMessageRows,
         ContextPopup::FailedMessagesList, false, &ShowFailedMessages},
        {DisplayKind::DatabaseRoot,
         Columns({IDS_COLUMN_AREA_COUNT, IDS_COLUMN_LOGGER_COUNT, IDS_COLUMN_DATA_REPORT_COUNT}),
         &S::GetAreaSummaryColumnWidth, &S::SetAreaSummaryColumnWidth, true, nullptr,
         ContextPopup::AreaRegionSummaryList, false, &LoggerListRows::ShowAreaRegionSummary},
        {DisplayKind::AreaRegion, Columns({IDS_COLUMN_READER_LOGGER_COUNT, IDS_COLUMN_READER_REPORT_COUNT}),
         &S::GetReaderDbSummaryColumnWidth, &S::SetReaderDbSummaryColumnWidth, true, nullptr, -1, false,
         &LoggerListRows::ShowVardelDatabaseInformation},
        {DisplayKind::Logger, noctalHistory, &S::GetHistoryColumnWidth, &S::SetHistoryColumnWidth, false,
         &LoggerListRows::CompareNoctalHistoryRows, ContextPopup::NoctalHistoryList, true,
         &LoggerListRows::ShowNoctalHistory},
        {DisplayKind::ReceivedFolder, Columns({IDS_COLUMN_ID, IDS_COLUMN_DATE_TIME, IDS_SIM, IDS_MESSAGE}),
         &S::GetIncomingColumnWidth, &S::SetIncomingColumnWidth, true, &CompareMessageRows,
         ContextPopup::IncomingMessagesList, false, &ShowIncomingMessages},
        {DisplayKind::RepeatersFolder,
         Columns({IDS_REPEATER_SERIAL, IDS_REPEATER_IDENTITY, IDS_REPEATER_TEL, IDS_HOST_PC_TEL, IDS_REPEATER_NUM2,
                  IDS_PATROL_DAYS, IDS_PATROL_START_TIME, IDS_PATROL_DURATION, IDS_DATA_REPORT_DAYS,
                  IDS_DATA_REPORT_TIME, IDS_CONFIGURATION_PENDING}),
         &S::GetRepeaterSettingsColumnWidth, &S::SetRepeaterSettingsColumnWidth, true,
         &RepeaterListRows::CompareRepeaterConfigRows, ContextPopup::RepeaterConfigurationsList, false,
         &RepeaterListRows::ShowSMSRepeatersInDatabase},
        {DisplayKind::AlarmsFolder,
         Columns({IDS_COLUMN_EVENT_ID, IDS_LOGGER_SERIAL, IDS_REPEATER_IDENTITY, IDS_REPEATER_SERIAL, IDS_REPEATER_TEL,
                  IDS_COLUMN_DATE_TIME, IDS_COLUMN_SCHEDULED, IDS_COLUMN_REPEATER_ALARM, IDS_COLUMN_LOGGER_ALARM}),
         &S::GetAlarmHistoryColumnWidth, &S::SetAlarmHistoryColumnWidth, true,
         &AlarmHistoryRows::CompareAlarmHistoryRows, ContextPopup::AlarmHistoryList, false,
         &AlarmHistoryRows::ShowAlarmHistory},
    };
}

} // namespace

namespace DisplayModes {

const std::vector<DisplayModeInfo>& All()
{
    // A function-local static is built on the first call and never rebuilt, so pointers from Find
    // stay valid while the program runs.
    static const std::vector<DisplayModeInfo> modes = MakeModes();
    return modes;
}

const DisplayModeInfo* Find(int mode)
{
    // A linear search that returns the first entry with this mode number, or null for a number not
    // in the table.
    for (const DisplayModeInfo& info : All())
        if (info.mode == mode)
            return &info;
    return nullptr;
}

QStringList Titles(const DisplayModeInfo& info)
{
    QStringList titles;
    // The headings come out in column order, read from the string table on each call.
    for (const DataPaneColumn& column : info.columns)
        titles << StringTable::Text(column.titleId);
    return titles;
}

} // namespace DisplayModes

// A click in a new mode, or on a different column, sorts ascending. A click on the same column in
// the same mode flips the direction. Clicking column 2 twice gives ascending and then descending,
// once Sorted has recorded the first click.
void SortState::UpdateSortOrder(int clicked, int mode)
{
    if (mode != lastMode)
        ascending = true;
    else if (clicked == lastColumn)
        ascending = !ascending;
    else
        ascending = true;
    // The clicked column becomes the sort column whichever branch was taken.
    column = clicked;
}

// UpdateSortOrder compares against what this records. If a sort is not recorded here, the next
// click on the same column sorts ascending again instead of flipping.
void SortState::Sorted(int clicked, int mode)
{
    lastMode = mode;
    lastColumn = clicked;
}

// With no comparison the rows keep the order in which the fill function produced them.
void SortRows(std::vector<DataPaneRow>& rows, RowCompare compare, int column, bool ascending)
{
    if (!compare)
        return;
    // A stable sort keeps rows that compare equal in their earlier order. Descending order comes
    // from the comparison negating its own result.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const DataPaneRow& a, const DataPaneRow& b) { return compare(a, b, column, ascending) < 0; });
}
