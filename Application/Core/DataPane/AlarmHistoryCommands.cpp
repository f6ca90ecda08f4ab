/*
 * Carries out the data pane's alarm-history commands on the document. Export goes to CsvExports.
 * Deletion asks for confirmation, then deletes by the ID in the row's first cell. It then writes
 * either an error-log line plus a timed warning, or an activity-log line with the row's texts.
 */
#include "Core/DataPane/AlarmHistoryCommands.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Export/CsvExports.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

AlarmHistoryCommands::AlarmHistoryCommands(CTavrinDoc& document)
    : m_Document(document)
{
}

const CoreServices& AlarmHistoryCommands::Services() const
{
    return m_Document.GetDatabase().GetServices();
}

void AlarmHistoryCommands::OnExportAlarmHistory()
{
    CsvExports(m_Document).ExportAlarmHistory();
}

bool AlarmHistoryCommands::OnDatapanealarmhistoryDeleteselectedalarmhistory(const DataPaneRow& row)
{
    const CoreServices& services = Services();
    // Any answer but Yes cancels: nothing is deleted or logged, and the result is false.
    if (services.userInterface.Ask(StringTable::Text(IDS_ARE_YOU_SURE), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return false;
    const QString routine = QStringLiteral("OnDatapanealarmhistoryDeleteselectedalarmhistory");
    const QStringList& cells = row.texts;
    // A missing or non-numeric first cell gives an ID of 0.
    if (!m_Document.DeleteAlarmHistoryByID(cells.value(0).toInt())) {
        services.logs.WriteErrorLog(QStringLiteral("DP"), routine, StringTable::Text(IDS_MESSAGE_NOT_DELETED),
                                    m_Document.GetLastErrorText());
        // The warning is shown for 5 of the units ShowTimedNotice counts in.
        services.userInterface.ShowTimedNotice(StringTable::Text(IDS_EVENT_NOT_DELETED), 5,
                                               UserInterface::Icon::Warning);
        return false;
    }
    // Every cell but the repeater's serial, the date as the list shows it.
    services.logs.WriteActivityLog(
        routine, QStringLiteral("DeleteAlarmHistoryByID (Deleted)"),
        StringTable::Format(IDS_ALARM_DELETED_DETAIL,
                            {cells.value(0), cells.value(1), cells.value(2), cells.value(4), cells.value(5),
                             cells.value(6), cells.value(7), cells.value(8)}));
    // True only after both the deletion and its activity-log line.
    return true;
}
