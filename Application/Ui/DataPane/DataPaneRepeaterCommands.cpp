// The data pane's commands of the repeater list and of the alarm history:
// each finds the row it works on and hands it to the Core command.

#include "Core/DataPane/AlarmHistoryCommands.h"
#include "Core/DataPane/RepeaterListCommands.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/DataPane/DataPaneModel.h"

// Returns false when the pane shows another mode, has no rows or has nothing selected. The row is
// assigned into the caller's own object, so the caller keeps it even if the pane is refilled.
bool CDataPane::FirstSelectedRow(int mode, DataPaneRow& row) const
{
    const std::vector<int> positions = SelectedPositions();
    if (m_DisplayMode != mode || m_Model->rowCount() == 0 || positions.empty())
        return false;
    // The first position in the order SelectedPositions gives.
    row = m_Model->Row(positions.front());
    return true;
}

void CDataPane::RemoveRowShowing(int mode, const DataPaneRow& row)
{
    // Rows may have been refilled while the operator was asked.
    if (mode != m_DisplayMode)
        return;
    // The row is found by its texts, not by its old position, because positions may have moved.
    // Only the first match goes, and nothing is removed if no row matches any more.
    for (int position = 0; position < m_Model->rowCount(); ++position)
        if (m_Model->Row(position).texts == row.texts) {
            m_Model->RemoveRows({position});
            return;
        }
}

// Each command first checks that the mode in force is its own, so a command arriving in another
// mode does nothing.
void CDataPane::OnEditRepeaterConfiguration()
{
    DataPaneRow row;
    if (FirstSelectedRow(DisplayKind::RepeatersFolder, row))
        m_RepeaterCommands->OnEditRepeaterConfiguration(row);
}

void CDataPane::OnAddRepeaterConfiguration()
{
    if (m_DisplayMode == DisplayKind::RepeatersFolder)
        m_RepeaterCommands->OnAddRepeaterConfiguration();
}

void CDataPane::OnDatapanesmsrepeaterconfigDeleteselectedconfiguration()
{
    DataPaneRow row;
    // The row is taken off the pane only when the Core command reports success.
    if (FirstSelectedRow(DisplayKind::RepeatersFolder, row)
        && m_RepeaterCommands->OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(row))
        RemoveRowShowing(DisplayKind::RepeatersFolder, row);
}

void CDataPane::OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration()
{
    DataPaneRow row;
    if (FirstSelectedRow(DisplayKind::RepeatersFolder, row))
        m_RepeaterCommands->OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration(row);
}

void CDataPane::OnRepeaterInformation()
{
    DataPaneRow row;
    if (FirstSelectedRow(DisplayKind::RepeatersFolder, row))
        m_RepeaterCommands->OnRepeaterInformation(row);
}

void CDataPane::OnRepeaterAlarmSpecification()
{
    DataPaneRow row;
    if (FirstSelectedRow(DisplayKind::RepeatersFolder, row))
        m_RepeaterCommands->OnRepeaterAlarmSpecification(row);
}

void CDataPane::OnExportAlarmHistory()
{
    // Exporting works on the whole history, so it needs no selected row.
    if (m_DisplayMode == DisplayKind::AlarmsFolder)
        m_AlarmCommands->OnExportAlarmHistory();
}

void CDataPane::OnDatapanealarmhistoryDeleteselectedalarmhistory()
{
    DataPaneRow row;
    if (FirstSelectedRow(DisplayKind::AlarmsFolder, row)
        && m_AlarmCommands->OnDatapanealarmhistoryDeleteselectedalarmhistory(row))
        RemoveRowShowing(DisplayKind::AlarmsFolder, row);
}
