// The popups of the location tree's items.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/MenuResource.h"
#include "Ui/Shell/ContextMenu.h"

#include <QContextMenuEvent>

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
    connect(menu.get(), &CContextMenu::Command, this, [this](int commandId) { OnCommand(commandId); });
    return menu;
}

void CLocationPane::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
    if (!item)
        return;
    if (item != currentItem())
        setCurrentItem(item);
    // The selection handling may have rebuilt the tree: find the item again.
    item = currentItem();
    std::unique_ptr<CContextMenu> menu = CreateItemPopup(item);
    if (menu)
        menu->exec(event->globalPos());
}
