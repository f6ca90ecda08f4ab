// The popups of the location tree's items.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Document/ViewHints.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/MenuResource.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QContextMenuEvent>
#include <QCursor>

namespace {

// The popup position of menu 161 for each kind of item; -1 for none.
int PopupOfKind(int kind)
{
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

// The popup commands the pane runs so far.
bool IsRunByThePane(int commandId)
{
    switch (commandId) {
    case ID_EXPORT_NOCTAL_DATA_TO_CSV:
    case ID_EXPORT_AREA_NOCTAL_DATA_TO_CSV:
    case ID_EXPORT_AREA_NOCTAL_DETAILS_TO_CSV:
    case ID_EXPORT_ACTIVE_NOCTAL_PHONES_TO_CSV:
    case ID_EXPORT_ACTIVE_NOCTALS_FOR_READER_TO_CSV:
    case ID_EXPORT_REPEATER_CONFIGURATIONS_TO_CSV:
    case ID_EXPORT_ALARM_HISTORY_TO_CSV:
    case ID_VIEW_NOCTAL_DETAILS:
    case ID_MODIFY_NOCTAL:
    case ID_CONFIGURE_SMS_REPEATER:
    case ID_MOVE_NOCTAL:
    case ID_NOCTALSLOGGERS_MAKELOGGERACTIVE:
    case ID_VARDEL_DELETE:
    case ID_NOCTALSLOGGERS_MAKELOGGERINACTIVE:
    case ID_MANUAL_LEVEL_SPREAD:
    case ID_SENTMESSAGES_CLEARALLSENTMESSAGES:
    case ID_SENTMESSAGES_CLEAROUTGOINGMESSAGELOGFILE:
    case ID_UNRECOGNISEDMESSAGES_CLEARALLUNRECOGNISEDMESSAGES:
    case ID_UNRECOGNISEDMESSAGES_CLEARALLINCOMINGSMSLOG:
    case ID_FAILEDMESSAGES_CLEARALLFAILEDMESSAGES:
    case ID_FAILEDMESSAGES_CLEAROUTGOINGMESSAGELOGFILE:
    case ID_RECEIVEDSMS_CLEARALLRECEIVEDMESSAGES:
    case ID_RECEIVEDSMS_CLEARINCOMINGMESSAGELOGFILE:
    case ID_LOCATIONPANEALARMHISTORY_CLEARALLALARMHISTORYS:
    case ID_ADD_NOCTAL:
    case ID_VARDELAREAREGION_RENAMEAREAREGION:
    case ID_VARDELDATABASE_REMOVEDATABASE:
    case ID_AREAREGION_INACTIVATEALLLOGGERS:
    case ID_SELECT_AREA_ACTIVATION:
    case ID_CHANGE_AREA_PIPE_SENSITIVITY:
    case ID_ADD_AREAS_REGIONS:
    case ID_MSACCESSDATABASE_REMOVE_ACCESS_DATABASE:
    case ID_PC_PHONE_NUMBER:
    case ID_VIEW_NOCTALS_IN_LEAK:
    case ID_ADD_SMS_REPEATER_CONFIGURATION:
        return true;
    default:
        return CLocationPane::IsUnitBranchCommand(commandId);
    }
}

void EnableOnlyWhatThePaneRuns(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            EnableOnlyWhatThePaneRuns(action->menu());
        else if (!action->isSeparator())
            action->setEnabled(action->isEnabled() && IsRunByThePane(action->data().toInt()));
    }
}

} // namespace

std::unique_ptr<CContextMenu> CLocationPane::CreateItemPopup(QTreeWidgetItem* item)
{
    const int position = PopupOfKind(GetItemKind(item));
    if (position < 0)
        return nullptr;
    auto menu = std::make_unique<CContextMenu>(position, this);
    EnableOnlyWhatThePaneRuns(menu.get());
    if (GetItemKind(item) == TreeItemKind::Dma)
        PrepareDmaPopup(*menu, item);
    else if (GetItemKind(item) == TreeItemKind::UnitLocation)
        PrepareUnitPopup(*menu, item);
    // The command works on the item the popup was opened on, whatever is
    // selected by the time it runs.
    connect(menu.get(), &CContextMenu::Command, this, [this, target = TargetOf(item)](int commandId) {
        if (!RunTreeCommand(target, commandId))
            OnCommand(commandId);
    });
    return menu;
}

void CLocationPane::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard, or below the last item: the selected item's popup.
    QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : nullptr;
    if (!item)
        item = currentItem();
    if (!item)
        return;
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
    if (!item)
        return;
    std::unique_ptr<CContextMenu> menu = CreateItemPopup(item);
    if (menu)
        menu->exec(point);
}
