// The popups of the location tree's items and the one table of the commands
// they and the pane run.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Document/ViewHints.h"
#include "Core/LocationPane/DmaBranch.h"
#include "Core/LocationPane/ItemDatabase.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/CommandTable.h"
#include "Core/Shell/MenuResource.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QContextMenuEvent>
#include <QCursor>

namespace {

// Passed unchanged to RequestHistogram by the two histogram rows of the command table.
constexpr int kRecentHistogram = 5;
constexpr int kLeakHistogram = 6;

// The popup position of menu 161 for each kind of item; -1 for none.
int PopupOfKind(int kind)
{
    // Each folder kind has its own popup. Any kind not listed gives -1, and CreateItemPopup then
    // builds no menu.
    switch (kind) {
    case TreeItemKind::Dma:
        return ContextPopup::Dma;
    case TreeItemKind::UnitLocation:
        return ContextPopup::UnitLocation;
    case TreeItemKind::UnrecognisedFolder:
        return ContextPopup::UnrecognisedMessagesFolder;
    case TreeItemKind::ReceivedFolder:
        return ContextPopup::ReceivedMessagesFolder;
    case TreeItemKind::SentFolder:
        return ContextPopup::SentMessagesFolder;
    case TreeItemKind::FailedFolder:
        return ContextPopup::FailedMessagesFolder;
    case TreeItemKind::RepeatersFolder:
        return ContextPopup::RepeaterFolder;
    case TreeItemKind::AlarmsFolder:
        return ContextPopup::AlarmFolder;
    case TreeItemKind::DatabaseRoot:
        return ContextPopup::DatabaseRoot;
    case TreeItemKind::AreaRegion:
        return ContextPopup::AreaRegion;
    case TreeItemKind::Logger:
        return ContextPopup::Noctal;
    default:
        return -1;
    }
}

using TreeTarget = CLocationPane::TreeTarget;
using Table = MessageTableClearing::Table;
using SmsLog = MessageTableClearing::SmsLog;

// The row's kind for a command that reads the selected item itself.
constexpr int kSelectedItem = -1;

// A command on the item the popup was opened on.
template <void (CLocationPane::*Command)(const TreeTarget&)>
void ItemCommand(CLocationPane& pane, const TreeTarget& item)
{
    (pane.*Command)(item);
}

// Drops the popup's item because the wrapped handler reads the pane's current item itself. That is
// why its rows carry kSelectedItem and RunCommand runs them on an item of any kind.
template <void (CLocationPane::*Command)()>
void SelectionCommand(CLocationPane& pane, const TreeTarget&)
{
    (pane.*Command)();
}

// Wraps the export handlers, which take no argument and read currentItem() themselves, so
// switching to the item's database has to come before the call.
template <void (CLocationPane::*Export)()>
void ExportCommand(CLocationPane& pane, const TreeTarget&)
{
    // An export reads the database of the selected item; one that cannot be
    // made current has been told, and nothing is written from another.
    const QString path = pane.TargetOf(pane.currentItem()).databasePath;
    // With no item selected, TargetOf gives an empty path. The switch is then skipped and the
    // export runs on whichever database is already current.
    if (!path.isEmpty() && !MakeItemDatabaseCurrent(*pane.GetDocument(), path))
        return;
    (pane.*Export)();
}

// Recurses into submenus and leaves separators and submenu entries as they are. An action stays
// enabled only if it already was and if RunsCommand accepts the command id held in its data as an
// int.
void EnableOnlyWhatThePaneRuns(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            EnableOnlyWhatThePaneRuns(action->menu());
        else if (!action->isSeparator())
            action->setEnabled(action->isEnabled() && CLocationPane::RunsCommand(action->data().toInt()));
    }
}

} // namespace

// One row of the pane's command table, mapping a command id to the function that runs it.
struct CLocationPane::TreeCommand
{
    // Matched against the id that OnCommand, or the popup's Command signal, passes to RunCommand.
    int id;
    // The kind of item the command works on: on an item of another kind it
    // does nothing. kSelectedItem: the command reads the selected item.
    int kind;
    // Null for an item the pane enables but does not run (it becomes the
    // submenu of stored histograms).
    void (*run)(CLocationPane& pane, const TreeTarget& item);
};

// The table is a function-local static built on the first call, so the returned row pointer stays
// valid after the call. RunCommand treats a null result as an id the pane does not take.
const CLocationPane::TreeCommand* CLocationPane::FindTreeCommand(int commandId)
{
    // Each clear-table row binds its folder's Table value into a lambda. The other rows wrap a
    // handler through ItemCommand, SelectionCommand or ExportCommand, according to whether it
    // takes the popup's item, reads the selection, or must first switch to the selected item's
    // database.
    static const TreeCommand kTreeCommands[] = {
        {ID_EXPORT_NOCTAL_DATA_TO_CSV, kSelectedItem, ExportCommand<&CLocationPane::OnExportNoctalDataToCsv>},
        {ID_EXPORT_AREA_NOCTAL_DATA_TO_CSV, kSelectedItem, ExportCommand<&CLocationPane::OnExportAreaNoctalDataToCsv>},
        {ID_EXPORT_AREA_NOCTAL_DETAILS_TO_CSV, kSelectedItem,
         ExportCommand<&CLocationPane::OnExportAreaNoctalDetailsToCsv>},
        {ID_EXPORT_ACTIVE_NOCTAL_PHONES_TO_CSV, kSelectedItem,
         ExportCommand<&CLocationPane::OnExportActiveNoctalPhonesToCsv>},
        {ID_EXPORT_ACTIVE_NOCTALS_FOR_READER_TO_CSV, kSelectedItem,
         ExportCommand<&CLocationPane::OnExportActiveNoctalsForReaderToCsv>},
        {ID_EXPORT_REPEATER_CONFIGURATIONS_TO_CSV, kSelectedItem,
         ExportCommand<&CLocationPane::OnExportRepeaterConfigurationsToCsv>},
        {ID_EXPORT_ALARM_HISTORY_TO_CSV, kSelectedItem, ExportCommand<&CLocationPane::OnExportAlarmHistoryToCsv>},

        {ID_VIEW_NOCTAL_DETAILS, TreeItemKind::Logger, ItemCommand<&CLocationPane::OnViewNoctalDetails>},
        {ID_MODIFY_NOCTAL, TreeItemKind::Logger, ItemCommand<&CLocationPane::OnModifyNoctal>},
        {ID_CONFIGURE_SMS_REPEATER, TreeItemKind::Logger, ItemCommand<&CLocationPane::OnConfigureSmsRepeater>},
        {ID_MOVE_NOCTAL, TreeItemKind::Logger, ItemCommand<&CLocationPane::OnMoveNoctal>},
        {ID_NOCTALSLOGGERS_MAKELOGGERACTIVE, TreeItemKind::Logger,
         ItemCommand<&CLocationPane::OnNoctalsloggersMakeloggeractive>},
        {ID_NOCTALSLOGGERS_MAKELOGGERINACTIVE, TreeItemKind::Logger,
         ItemCommand<&CLocationPane::OnNoctalsloggersMakeloggerinactive>},
        {ID_VARDEL_DELETE, TreeItemKind::Logger, ItemCommand<&CLocationPane::OnVardelDelete>},
        {ID_MANUAL_LEVEL_SPREAD, TreeItemKind::Logger, ItemCommand<&CLocationPane::OnManualLevelSpread>},

        {ID_ADD_NOCTAL, TreeItemKind::AreaRegion, ItemCommand<&CLocationPane::OnAddNoctal>},
        {ID_VARDELAREAREGION_RENAMEAREAREGION, TreeItemKind::AreaRegion,
         ItemCommand<&CLocationPane::OnVardelarearegionRenamearearegion>},
        {ID_VARDELDATABASE_REMOVEDATABASE, TreeItemKind::AreaRegion,
         ItemCommand<&CLocationPane::OnVardeldatabaseRemovedatabase>},
        {ID_AREAREGION_INACTIVATEALLLOGGERS, TreeItemKind::AreaRegion,
         ItemCommand<&CLocationPane::OnArearegionInactivateallloggers>},
        {ID_SELECT_AREA_ACTIVATION, TreeItemKind::AreaRegion, ItemCommand<&CLocationPane::OnSelectAreaActivation>},
        {ID_CHANGE_AREA_PIPE_SENSITIVITY, TreeItemKind::AreaRegion,
         ItemCommand<&CLocationPane::OnChangeAreaPipeSensitivity>},
        {ID_ADD_AREAS_REGIONS, TreeItemKind::DatabaseRoot, ItemCommand<&CLocationPane::OnAddAreasRegions>},
        {ID_MSACCESSDATABASE_REMOVE_ACCESS_DATABASE, TreeItemKind::DatabaseRoot,
         ItemCommand<&CLocationPane::OnMsaccessdatabaseRemoveAccessDatabase>},
        {ID_PC_PHONE_NUMBER, TreeItemKind::DatabaseRoot, ItemCommand<&CLocationPane::OnPcPhoneNumber>},
        {ID_VIEW_NOCTALS_IN_LEAK, TreeItemKind::DatabaseRoot, ItemCommand<&CLocationPane::OnViewNoctalsInLeak>},
        {ID_ADD_SMS_REPEATER_CONFIGURATION, TreeItemKind::RepeatersFolder,
         ItemCommand<&CLocationPane::OnAddSmsRepeaterConfiguration>},

        {ID_SENTMESSAGES_CLEARALLSENTMESSAGES, TreeItemKind::SentFolder,
         [](CLocationPane& pane, const TreeTarget& folder) { pane.ClearMessageTable(folder, Table::Sent); }},
        {ID_UNRECOGNISEDMESSAGES_CLEARALLUNRECOGNISEDMESSAGES, TreeItemKind::UnrecognisedFolder,
         [](CLocationPane& pane, const TreeTarget& folder) { pane.ClearMessageTable(folder, Table::Unrecognised); }},
        {ID_FAILEDMESSAGES_CLEARALLFAILEDMESSAGES, TreeItemKind::FailedFolder,
         [](CLocationPane& pane, const TreeTarget& folder) { pane.ClearMessageTable(folder, Table::Failed); }},
        {ID_RECEIVEDSMS_CLEARALLRECEIVEDMESSAGES, TreeItemKind::ReceivedFolder,
         [](CLocationPane& pane, const TreeTarget& folder) { pane.ClearMessageTable(folder, Table::Incoming); }},
        {ID_LOCATIONPANEALARMHISTORY_CLEARALLALARMHISTORYS, TreeItemKind::AlarmsFolder,
         [](CLocationPane& pane, const TreeTarget& folder) { pane.ClearMessageTable(folder, Table::AlarmHistory); }},
        {ID_SENTMESSAGES_CLEAROUTGOINGMESSAGELOGFILE, TreeItemKind::SentFolder,
         [](CLocationPane& pane, const TreeTarget&) {
             // The string goes to DeleteSmsLog as the routine name. Unlike ClearMessageTable, this
             // row ignores the folder and does not make the folder's database current first.
             pane.DeleteSmsLog(SmsLog::Sent, "OnSentmessagesClearoutgoingmessagelogfile");
         }},
        {ID_FAILEDMESSAGES_CLEAROUTGOINGMESSAGELOGFILE, TreeItemKind::FailedFolder,
         [](CLocationPane& pane, const TreeTarget&) {
             // The Failed folder clears the same Sent log as the Sent folder's row above.
             pane.DeleteSmsLog(SmsLog::Sent, "OnFailedmessagesClearoutgoingmessagelogfile");
         }},
        {ID_UNRECOGNISEDMESSAGES_CLEARALLINCOMINGSMSLOG, TreeItemKind::UnrecognisedFolder,
         [](CLocationPane& pane, const TreeTarget&) {
             // The Unrecognised and Received folders both delete the Incoming log.
             pane.DeleteSmsLog(SmsLog::Incoming, "OnUnrecognisedmessagesClearallincomingsmslog");
         }},
        {ID_RECEIVEDSMS_CLEARINCOMINGMESSAGELOGFILE, TreeItemKind::ReceivedFolder,
         [](CLocationPane& pane, const TreeTarget&) {
             pane.DeleteSmsLog(SmsLog::Incoming, "OnReceivedsmsClearincomingmessagelogfile");
         }},

        {ID_COMMANDMENU_CONFIGURE, kSelectedItem, SelectionCommand<&CLocationPane::OnCommandmenuConfigure>},
        {ID_COMMAND_REQUESTCONFIGURATION, kSelectedItem,
         SelectionCommand<&CLocationPane::OnCommandRequestconfiguration>},
        {ID_COMMANDMENU_SYNCHRONISETIME, kSelectedItem, SelectionCommand<&CLocationPane::OnCommandmenuSynchronisetime>},
        {ID_COMMANDMENU_GETRECENTHISTOGRAM, kSelectedItem,
         [](CLocationPane& pane, const TreeTarget&) { pane.RequestHistogram(kRecentHistogram); }},
        {ID_COMMANDMENU_GETLEAKHISTOGRAM, kSelectedItem,
         [](CLocationPane& pane, const TreeTarget&) { pane.RequestHistogram(kLeakHistogram); }},
        {ID_VIEW_HISTOGRAM, kSelectedItem, nullptr},
        {ID_VIEW_HISTORY_GRAPH, kSelectedItem, SelectionCommand<&CLocationPane::OnViewHistoryGraph>},
        {ID_COMMANDMENU_MAKEINACTIVE, kSelectedItem, SelectionCommand<&CLocationPane::OnCommandmenuMakeinactive>},
        {ID_COMMANDMENU_MAKEACTIVE, kSelectedItem, SelectionCommand<&CLocationPane::OnCommandmenuMakeactive>},
        {ID_COMMAND_REPORTINGLOCKED, kSelectedItem, SelectionCommand<&CLocationPane::OnCommandReportinglocked>},
        {ID_COMMAND_PURGE, kSelectedItem, SelectionCommand<&CLocationPane::OnCommandPurge>},
        {ID_DMA_BATCHREPORTTIME, kSelectedItem, SelectionCommand<&CLocationPane::OnDmaBatchreporttime>},
        {ID_DMA_SYNCHRONISETIME, kSelectedItem, SelectionCommand<&CLocationPane::OnDmaSynchronisetime>},
        {ID_TEST_SEND_SAMPLE_MESSAGES, kSelectedItem, SelectionCommand<&CLocationPane::OnTestSendSampleMessages>},
    };
    return FindCommandRow(kTreeCommands, commandId);
}

// Static, so EnableOnlyWhatThePaneRuns can ask without a pane, and it follows the same three
// branches as RunCommand. It differs in one case: the ID_VIEW_HISTOGRAM row has no run function,
// so its menu item stays enabled while RunCommand returns false for it.
bool CLocationPane::RunsCommand(int commandId)
{
    return FindTreeCommand(commandId) || DmaBranch::FilterOfShowCommand(commandId) >= 0
        || (commandId >= ID_DMA_SHOW_FILTER_FIRST && commandId <= ID_DMA_SHOW_FILTER_LAST);
}

// Returns true whenever the id belongs to the pane, even if the row's kind does not match the item
// and nothing runs. It returns false only for ids the table lacks and for the row without a run
// function.
bool CLocationPane::RunCommand(const TreeTarget& item, int commandId)
{
    // The DMA popup's show filters and the level's filters are ranges of ids.
    if (DmaBranch::FilterOfShowCommand(commandId) >= 0) {
        // This check comes first, so an id that FilterOfShowCommand maps to a filter goes to
        // OnDmaShow even if it also falls in the show-filter range.
        OnDmaShow(DmaBranch::FilterOfShowCommand(commandId));
        return true;
    }
    // The whole id, not an offset into the range, goes to OnDmaShowFilter.
    if (commandId >= ID_DMA_SHOW_FILTER_FIRST && commandId <= ID_DMA_SHOW_FILTER_LAST) {
        OnDmaShowFilter(commandId);
        return true;
    }
    const TreeCommand* command = FindTreeCommand(commandId);
    if (!command || !command->run)
        return false;
    // Example: ID_MOVE_NOCTAL on a target of kind AreaRegion finds its Logger row but runs
    // nothing, and RunCommand still returns true.
    if (command->kind == kSelectedItem || command->kind == item.kind)
        command->run(*this, item);
    return true;
}

bool CLocationPane::OnCommand(int commandId)
{
    // Commands reaching the pane this way act on the current item, captured now. With no
    // selection, TargetOf gives a default TreeTarget.
    return RunCommand(TargetOf(currentItem()), commandId);
}

// When MakeItemDatabaseCurrent fails, nothing is cleared. This means a table of another open
// database is not emptied in its place.
void CLocationPane::ClearMessageTable(const TreeTarget& folder, MessageTableClearing::Table table)
{
    // The table of the folder's own database.
    if (MakeItemDatabaseCurrent(m_Document, folder.databasePath))
        MessageTableClearing(m_State, m_Document).ClearTable(table);
}

void CLocationPane::DeleteSmsLog(MessageTableClearing::SmsLog log, const char* routine)
{
    // QLatin1String only views the text, which is fine for the string literals the table passes
    // here.
    MessageTableClearing(m_State, m_Document).DeleteSmsLog(log, QLatin1String(routine));
}

std::unique_ptr<CContextMenu> CLocationPane::CreateItemPopup(QTreeWidgetItem* item)
{
    // Null for a kind that PopupOfKind maps to -1; the caller then opens nothing.
    const int position = PopupOfKind(GetItemKind(item));
    if (position < 0)
        return nullptr;
    auto menu = std::make_unique<CContextMenu>(position, this);
    // Enabling is narrowed before the DMA and unit preparations, so whatever those steps enable or
    // disable afterwards stays as they set it.
    EnableOnlyWhatThePaneRuns(menu.get());
    if (GetItemKind(item) == TreeItemKind::Dma)
        PrepareDmaPopup(*menu, item);
    else if (GetItemKind(item) == TreeItemKind::UnitLocation)
        PrepareUnitPopup(*menu, item);
    // The command works on the item the popup was opened on, whatever is
    // selected by the time it runs.
    connect(menu.get(), &CContextMenu::Command, this,
            [this, target = TargetOf(item)](int commandId) { RunCommand(target, commandId); });
    // The caller owns the menu, and the connection ends with it. The lambda holds a TargetOf copy
    // taken here, not the item pointer, so a tree rebuilt before a choice is made cannot leave it
    // pointing at a deleted item.
    return menu;
}

void CLocationPane::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard, or below the last item: the selected item's popup.
    QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : nullptr;
    // A mouse click over empty space gives a null itemAt, as does a keyboard request.
    if (!item)
        item = currentItem();
    if (!item)
        return;
    // For a keyboard request the menu opens where the mouse pointer is, not at the item.
    const QPoint point = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : QCursor::pos();
    // Selected anew, so its database is the current one and the other panes
    // show it again before the popup opens.
    const TreeTarget target = TargetOf(item);
    // A right click first clears the other panes.
    if (event->reason() == QContextMenuEvent::Mouse)
        BroadcastShow(DisplayKind::Nothing);
    Reselect(item);
    // The selection handling may have rebuilt the tree: find the item again.
    item = FindTarget(target);
    // If the reselect rebuilt the tree without this item, no popup opens.
    if (!item)
        return;
    // Null when the item's kind has no popup, in which case nothing is shown.
    std::unique_ptr<CContextMenu> menu = CreateItemPopup(item);
    if (menu)
        menu->exec(point);
}
