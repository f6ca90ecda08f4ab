// The location tree's branch of DMAs and unit locations: filling a DMA item
// with its units, the popups of both kinds, and their commands, whose
// effects live in Core (DmaBranch, UnitCommands, DmaBatchCommands).

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/LocationPane/DmaBatchCommands.h"
#include "Core/LocationPane/DmaBranch.h"
#include "Core/LocationPane/TestMessageSender.h"
#include "Core/LocationPane/TreeImage.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/LocationPane/UnitCommands.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QTreeWidgetItemIterator>

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

QTreeWidgetItem* CLocationPane::SelectedOfKind(int kind) const
{
    // Returns the current item only when it is of the given kind, otherwise null, so each command
    // handler below can stop on a null result instead of checking the kind itself.
    QTreeWidgetItem* item = currentItem();
    return item && GetItemKind(item) == kind ? item : nullptr;
}

// Tries the current item first, then walks every item of the tree in iterator order and returns
// the first UnitLocation whose column-0 text equals the label exactly, case included. With
// duplicate labels the first one met wins. The const_cast is only there because the iterator takes
// a non-const tree.
QTreeWidgetItem* CLocationPane::FindUnitLocationItem(const QString& location) const
{
    QTreeWidgetItem* current = currentItem();
    if (current && GetItemKind(current) == TreeItemKind::UnitLocation && current->text(0) == location)
        return current;
    for (QTreeWidgetItemIterator it(const_cast<CLocationPane*>(this)); *it; ++it)
        if (GetItemKind(*it) == TreeItemKind::UnitLocation && (*it)->text(0) == location)
            return *it;
    return nullptr;
}

// Asks DmaBranch for the rows of this DMA, given its label and the filter kept in the item's tree
// info. On a failed read it returns false and leaves the children as they were. Otherwise each row
// becomes a UnitLocation child, with the dormant or active image.
bool CLocationPane::FillDMA(QTreeWidgetItem* dma)
{
    QList<DmaLocationRow> rows;
    if (!DmaBranch::ReadDmaLocations(m_Document, dma->text(0), GetTreeInfo(dma).value, rows))
        return false;
    for (const DmaLocationRow& row : rows) {
        QTreeWidgetItem* item = NewItem(row.location, row.dormant ? TreeImage::UnitDormant : TreeImage::UnitActive,
                                        CTreeInfo(TreeItemKind::UnitLocation));
        // Alphabetical among the siblings, as the tree sorts them.
        int position = dma->childCount();
        // Walks back from the end while the previous sibling sorts after the new label, ignoring
        // case. For children "Ash", "Elm" and a new "birch": "Elm" sorts after "birch", so the
        // position drops to 1. "Ash" does not, so the item goes in at 1. An equal label stops the
        // walk, so a duplicate lands after the existing one.
        while (position > 0
               && QString::compare(dma->child(position - 1)->text(0), row.location, Qt::CaseInsensitive) > 0)
            --position;
        dma->insertChild(position, item);
    }
    // Repaints the tree once, after all rows are inserted.
    viewport()->update();
    return true;
}

// The filter is stored in the item's info before the refill because FillDMA reads it back from
// there. Swapping the steps would refill with the old filter.
void CLocationPane::OnDmaShow(int filter)
{
    QTreeWidgetItem* dma = SelectedOfKind(TreeItemKind::Dma);
    if (!dma)
        return;
    CTreeInfo info = GetTreeInfo(dma);
    info.value = filter;
    SetTreeInfo(dma, info);
    DeleteAllChildItems(dma);
    FillDMA(dma);
}

// At most one flag ends up true: the one whose level command matches. A command outside the table
// clears them all, and OnUpdateDmaShowFilter then ticks nothing.
void CLocationPane::OnDmaShowFilter(int commandId)
{
    for (int flag = 0; flag < kDmaShowFilterFlags; ++flag)
        m_DmaShowFilterFlags[flag] = DmaBranch::kLevelFilterCommands[flag] == commandId;
    const int filter = DmaBranch::FilterOfLevelCommand(commandId);

    // The level of the first visible item, from its first DMA item on.
    QTreeWidgetItem* item = itemAt(0, 0);
    // Steps forward through the siblings of the top-left item until a DMA item is found. It never
    // goes into children or up to a parent's next sibling. Running off the end of a sibling list
    // gives a null item, and so does an empty tree from itemAt, and either ends the command.
    while (item && GetItemKind(item) != TreeItemKind::Dma)
        item = item->parent() ? item->parent()->child(item->parent()->indexOfChild(item) + 1)
                              : topLevelItem(indexOfTopLevelItem(item) + 1);
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    const int first = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    // Only the DMA siblings from the first one found to the end of that list are refiltered and
    // refilled. Earlier siblings and non-DMA items are not touched.
    for (int i = first; i < count; ++i) {
        QTreeWidgetItem* sibling = parent ? parent->child(i) : topLevelItem(i);
        if (GetItemKind(sibling) != TreeItemKind::Dma)
            continue;
        CTreeInfo info = GetTreeInfo(sibling);
        info.value = filter;
        SetTreeInfo(sibling, info);
        DeleteAllChildItems(sibling);
        FillDMA(sibling);
    }
}

// Reports the stored flag for a level command and false for any other command id.
bool CLocationPane::OnUpdateDmaShowFilter(int commandId) const
{
    for (int flag = 0; flag < kDmaShowFilterFlags; ++flag)
        if (DmaBranch::kLevelFilterCommands[flag] == commandId)
            return m_DmaShowFilterFlags[flag];
    return false;
}

// ---------------------------------------------------------------------------
// Popups
// ---------------------------------------------------------------------------

void CLocationPane::PrepareDmaPopup(CContextMenu& menu, QTreeWidgetItem* dma)
{
    // Ticks the one show command that maps to the stored filter and unticks the other five.
    const int ticked = DmaBranch::ShowCommandOfFilter(GetTreeInfo(dma).value);
    for (const int command : {ID_DMA_SHOW_ALL, ID_DMA_SHOW_LOWBATTERYONLY, ID_DMA_SHOW_LEAKONLY, ID_DMA_SHOW_LATEREPORT,
                              ID_DMA_SHOW_INCORRECTTIME, ID_DMA_SHOW_CHANGEDSTATE})
        menu.SetChecked(command, command == ticked);
    // A collapsed DMA item keeps its placeholder, so both stay enabled until
    // it is expanded and found empty.
    if (dma->childCount() == 0) {
        for (const int command : {ID_DMA_BATCHREPORTTIME, ID_DMA_SYNCHRONISETIME})
            if (QAction* action = menu.Action(command))
                action->setEnabled(false);
    }
}

// The dormant state is read from the item's image role, which FillDMA and SetUnitImage set. Core
// returns the commands to grey out, an optional lock state and the histogram entries.
void CLocationPane::PrepareUnitPopup(CContextMenu& menu, QTreeWidgetItem* location)
{
    const bool dormant = location->data(0, kImageRole).toInt() == TreeImage::UnitDormant;
    const UnitPopupState popup = DmaBranch::ReadUnitPopup(m_Document, location->text(0), dormant, m_bReportingLocked);
    for (const int command : popup.greyed)
        if (QAction* action = menu.Action(command))
            action->setEnabled(false);
    // The lock tick is touched only when Core returns a value. Otherwise the menu keeps whatever
    // state it has.
    if (popup.locked.has_value())
        menu.SetChecked(ID_COMMAND_REPORTINGLOCKED, *popup.locked);
    if (popup.histograms.isEmpty())
        return;
    // The histogram submenu is built only when there are entries and the menu has the view action.
    QAction* view = menu.Action(ID_VIEW_HISTOGRAM);
    if (!view)
        return;
    // Each entry keeps the histogram it was listed with.
    auto* submenu = new QMenu(&menu);
    // The submenu is parented to the menu, so it goes away with the menu.
    for (const HistogramMenuEntry& entry : popup.histograms) {
        QAction* action = submenu->addAction(entry.label);
        action->setData(entry.commandId);
        const int histogramId = entry.histogramId;
        // The id is captured by value. The pane is the connection's context, so the connection
        // ends if the pane is destroyed first.
        connect(action, &QAction::triggered, this, [this, histogramId] { OnViewHistogram(histogramId); });
    }
    view->setMenu(submenu);
    view->setText(StringTable::Text(IDS_VIEW_HISTOGRAM_MENU));
    view->setEnabled(true);
}

// Does nothing unless a unit location is still selected when the submenu entry fires.
void CLocationPane::OnViewHistogram(int histogramId)
{
    if (!SelectedOfKind(TreeItemKind::UnitLocation))
        return;
    DmaBranch::ShowHistogram(m_Document, this, histogramId);
}

// ---------------------------------------------------------------------------
// Unit commands
// ---------------------------------------------------------------------------

void CLocationPane::OnCommandmenuConfigure()
{
    // Configure is given only the selected location's label.
    if (QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation))
        UnitCommands(m_Document).Configure(item->text(0));
}

void CLocationPane::ShowUnitStatus(QTreeWidgetItem* item)
{
    if (item && GetItemKind(item) == TreeItemKind::UnitLocation)
        UnitCommands(m_Document).ShowStatus(item->text(0));
}

void CLocationPane::OnCommandRequestconfiguration()
{
    QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation);
    // The outgoing-message count is refreshed only when the request ends as Stored.
    if (item && UnitCommands(m_Document).RequestConfiguration(item->text(0)) == UnitCommands::Outcome::Stored)
        UpdateOutgoingMessagesCount();
}

void CLocationPane::OnCommandmenuSynchronisetime()
{
    QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation);
    if (item && UnitCommands(m_Document).SynchroniseTime(item->text(0)) == UnitCommands::Outcome::Stored)
        UpdateOutgoingMessagesCount();
}

void CLocationPane::RequestHistogram(int kind)
{
    if (QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation))
        UnitCommands(m_Document).RequestHistogram(item->text(0), kind);
}

void CLocationPane::OnViewHistoryGraph()
{
    // Reselects the selected unit location item.
    if (QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation))
        Reselect(item);
}

void CLocationPane::OnCommandReportinglocked()
{
    // Passes the pane's reporting-lock flag along with the label.
    if (QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation))
        UnitCommands(m_Document).ToggleReportingLock(item->text(0), m_bReportingLocked);
}

// Nothing changes when no UnitLocation item carries this label any more.
void CLocationPane::SetUnitImage(const QString& location, int image)
{
    // Found again: a notice may have run in between.
    if (QTreeWidgetItem* item = FindUnitLocationItem(location))
        SetItemImage(item, image);
}

void CLocationPane::OnCommandmenuMakeactive()
{
    QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation);
    if (!item)
        return;
    // The label is copied before the Core call, so the lookup afterwards does not depend on the
    // item.
    const QString location = item->text(0);
    // The image changes only when Core reports success.
    if (UnitCommands(m_Document).MakeActive(location))
        SetUnitImage(location, TreeImage::UnitActive);
}

void CLocationPane::OnCommandmenuMakeinactive()
{
    QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation);
    if (!item)
        return;
    const QString location = item->text(0);
    if (UnitCommands(m_Document).MakeInactive(location))
        SetUnitImage(location, TreeImage::UnitDormant);
}

void CLocationPane::OnCommandPurge()
{
    QTreeWidgetItem* item = SelectedOfKind(TreeItemKind::UnitLocation);
    if (!item)
        return;
    const QString location = item->text(0);
    if (!UnitCommands(m_Document).Purge(location))
        return;
    // The item is looked up again by label after Purge instead of reusing the earlier pointer.
    item = FindUnitLocationItem(location);
    if (!item)
        return;
    // The parent is taken before the delete, since deleting a QTreeWidgetItem also removes it from
    // its parent.
    QTreeWidgetItem* dma = item->parent();
    delete item;
    // The last purged unit of a named DMA takes the empty DMA item with it;
    // the "General" item stays.
    if (dma && GetItemKind(dma) == TreeItemKind::Dma && dma->childCount() == 0
        && dma->text(0) != StringTable::Text(IDS_GENERAL_DMA))
        delete dma;
}

// ---------------------------------------------------------------------------
// DMA batch commands and the test sender
// ---------------------------------------------------------------------------

void CLocationPane::OnDmaSynchronisetime()
{
    // The batch uses the DMA's label and the filter it is currently shown with.
    if (QTreeWidgetItem* dma = SelectedOfKind(TreeItemKind::Dma))
        DmaBatchCommands(m_Document).SynchroniseTime(dma->text(0), GetTreeInfo(dma).value);
}

void CLocationPane::OnDmaBatchreporttime()
{
    QTreeWidgetItem* dma = SelectedOfKind(TreeItemKind::Dma);
    if (!dma)
        return;
    // Taken before the dialog runs: no item is held across it.
    const QString label = dma->text(0);
    // The OnUpdate with HINT_OUTGOING_ADDED runs only when the batch reports success.
    const int filter = GetTreeInfo(dma).value;
    if (DmaBatchCommands(m_Document).BatchReportTime(label, filter))
        OnUpdate(nullptr, HINT_OUTGOING_ADDED, nullptr);
}

void CLocationPane::OnTestSendSampleMessages()
{
    // Sends through the application state's services. No tree item is involved.
    TestMessageSender::Process().Send(m_State.Services());
}
