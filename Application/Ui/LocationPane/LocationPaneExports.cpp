// The location tree's export commands: each hands the selected item to the
// Core export of the same name.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Export/CsvExports.h"
#include "Core/LocationPane/TreeItemKind.h"

#include <optional>

namespace {

// The selected item when it is of the kind a command works on.
std::optional<ExportItem> SelectedItem(const QTreeWidgetItem* item, int kind)
{
    // An item that is missing or of another kind gives an empty optional, which the exports below
    // turn into a null pointer.
    if (!item || CLocationPane::GetItemKind(item) != kind)
        return std::nullopt;
    // Pairs the item's first-column label with the text held in its tree info.
    return ExportItem{item->text(0), CLocationPane::GetTreeInfo(item).text};
}

// The pointer points into the caller's optional, so it stays valid only while that optional lives.
const ExportItem* OrNull(const std::optional<ExportItem>& item)
{
    return item ? &*item : nullptr;
}

} // namespace

void CLocationPane::OnExportNoctalDataToCsv()
{
    const auto logger = SelectedItem(currentItem(), TreeItemKind::Logger);
    // A selection of another kind, or none, reaches the export as nullptr; what the export does
    // then is up to CsvExports.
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
    // Takes no item: this export and the alarm history one are given only the document.
    CsvExports(m_Document).ExportRepeaterConfigurations();
}

void CLocationPane::OnExportAlarmHistoryToCsv()
{
    CsvExports(m_Document).ExportAlarmHistory();
}
