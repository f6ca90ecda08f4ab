// The location tree's export commands: each hands the selected item to the
// Core export of the same name.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Export/CsvExports.h"
#include "Core/LocationPane/ItemDatabase.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"

#include <optional>

namespace {

// The selected item when it is of the kind a command works on.
std::optional<ExportItem> SelectedItem(const QTreeWidgetItem* item, int kind)
{
    if (!item || CLocationPane::GetItemKind(item) != kind)
        return std::nullopt;
    return ExportItem{item->text(0), CLocationPane::GetTreeInfo(item).text};
}

const ExportItem* OrNull(const std::optional<ExportItem>& item)
{
    return item ? &*item : nullptr;
}

} // namespace

void CLocationPane::OnExportNoctalDataToCsv()
{
    const auto logger = SelectedItem(currentItem(), TreeItemKind::Logger);
    CsvExports(m_Document).ExportNoctalData(OrNull(logger));
}

void CLocationPane::OnExportAreaNoctalDataToCsv()
{
    const auto area = SelectedItem(currentItem(), TreeItemKind::AreaRegion);
    CsvExports(m_Document).ExportAreaNoctalData(OrNull(area));
}

void CLocationPane::OnExportAreaNoctalDetailsToCsv()
{
    const auto area = SelectedItem(currentItem(), TreeItemKind::AreaRegion);
    CsvExports(m_Document).ExportAreaNoctalDetails(OrNull(area));
}

void CLocationPane::OnExportActiveNoctalPhonesToCsv()
{
    const auto area = SelectedItem(currentItem(), TreeItemKind::AreaRegion);
    CsvExports(m_Document).ExportActiveNoctalPhones(OrNull(area));
}

void CLocationPane::OnExportActiveNoctalsForReaderToCsv()
{
    const auto area = SelectedItem(currentItem(), TreeItemKind::AreaRegion);
    CsvExports(m_Document).ExportActiveNoctalsForReader(OrNull(area));
}

void CLocationPane::OnExportRepeaterConfigurationsToCsv()
{
    CsvExports(m_Document).ExportRepeaterConfigurations();
}

void CLocationPane::OnExportAlarmHistoryToCsv()
{
    CsvExports(m_Document).ExportAlarmHistory();
}

bool CLocationPane::OnCommand(int commandId)
{
    void (CLocationPane::*exportCommand)() = nullptr;
    switch (commandId) {
    case ID_EXPORT_NOCTAL_DATA_TO_CSV:
        exportCommand = &CLocationPane::OnExportNoctalDataToCsv;
        break;
    case ID_EXPORT_AREA_NOCTAL_DATA_TO_CSV:
        exportCommand = &CLocationPane::OnExportAreaNoctalDataToCsv;
        break;
    case ID_EXPORT_AREA_NOCTAL_DETAILS_TO_CSV:
        exportCommand = &CLocationPane::OnExportAreaNoctalDetailsToCsv;
        break;
    case ID_EXPORT_ACTIVE_NOCTAL_PHONES_TO_CSV:
        exportCommand = &CLocationPane::OnExportActiveNoctalPhonesToCsv;
        break;
    case ID_EXPORT_ACTIVE_NOCTALS_FOR_READER_TO_CSV:
        exportCommand = &CLocationPane::OnExportActiveNoctalsForReaderToCsv;
        break;
    case ID_EXPORT_REPEATER_CONFIGURATIONS_TO_CSV:
        exportCommand = &CLocationPane::OnExportRepeaterConfigurationsToCsv;
        break;
    case ID_EXPORT_ALARM_HISTORY_TO_CSV:
        exportCommand = &CLocationPane::OnExportAlarmHistoryToCsv;
        break;
    default:
        return OnUnitBranchCommand(commandId) || RunTreeCommand(TargetOf(currentItem()), commandId);
    }
    // An export reads the database of the selected item; one that cannot be
    // made current has been told, and nothing is written from another.
    const QString path = TargetOf(currentItem()).databasePath;
    if (!path.isEmpty() && !MakeItemDatabaseCurrent(m_Document, path))
        return true;
    (this->*exportCommand)();
    return true;
}
