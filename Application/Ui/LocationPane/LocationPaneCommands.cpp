// The location tree's commands on loggers, areas/regions, database roots and
// folders: each takes its item by value and hands it to the Core command of
// the same name, then refreshes the tree where the command changed it.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/LocationPane/AreaRegionCommands.h"
#include "Core/LocationPane/NoctalCommands.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"

#include <QKeyEvent>

namespace {

// The message folders come first under a root.
constexpr int kFolderCount = 6;

TreeNoctal NoctalOf(const CLocationPane::TreeTarget& target)
{
    return TreeNoctal{target.databasePath, target.rootLabel,
                      target.areaText.isEmpty() ? target.parentLabel : target.areaText, target.label};
}

bool IsFolder(int kind)
{
    return kind >= TreeItemKind::UnrecognisedFolder && kind <= TreeItemKind::AlarmsFolder;
}

} // namespace

// ---------------------------------------------------------------------------
// Items by value
// ---------------------------------------------------------------------------

CLocationPane::TreeTarget CLocationPane::TargetOf(QTreeWidgetItem* item) const
{
    TreeTarget target;
    if (!item)
        return target;
    const CTreeInfo info = GetTreeInfo(item);
    target.kind = info.kind;
    target.label = item->text(0);
    target.parentLabel = item->parent() ? item->parent()->text(0) : QString();
    target.areaText = info.text;
    target.rootLabel = RootOf(item)->text(0);
    target.databasePath = m_OpenDatabases.PathOfLabel(target.rootLabel);
    return target;
}

QTreeWidgetItem* CLocationPane::FindTarget(const TreeTarget& target) const
{
    QTreeWidgetItem* root = nullptr;
    for (int i = 0; i < topLevelItemCount() && !root; ++i)
        if (topLevelItem(i)->text(0) == target.rootLabel)
            root = topLevelItem(i);
    if (!root || target.kind == TreeItemKind::DatabaseRoot)
        return root;
    auto childOf = [](QTreeWidgetItem* parent, const QString& label, int kind) -> QTreeWidgetItem* {
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            QTreeWidgetItem* child = parent->child(i);
            // A folder's label carries its count, which may have changed.
            if (GetItemKind(child) == kind && (IsFolder(kind) || child->text(0) == label))
                return child;
        }
        return nullptr;
    };
    if (target.kind == TreeItemKind::Logger)
        return childOf(childOf(root, target.parentLabel, TreeItemKind::AreaRegion), target.label, target.kind);
    return childOf(root, target.label, target.kind);
}

void CLocationPane::RefillArea(const QString& rootLabel, const QString& areaLabel)
{
    TreeTarget area;
    area.kind = TreeItemKind::AreaRegion;
    area.rootLabel = rootLabel;
    area.label = areaLabel;
    QTreeWidgetItem* item = FindTarget(area);
    if (!item)
        return;
    DeleteAllChildItems(item);
    FillVardelDatabase(item);
}

void CLocationPane::RefillExpandedAreasOf(const QString& rootLabel)
{
    TreeTarget rootTarget;
    rootTarget.kind = TreeItemKind::DatabaseRoot;
    rootTarget.rootLabel = rootLabel;
    QTreeWidgetItem* root = FindTarget(rootTarget);
    if (!root)
        return;
    QStringList expanded;
    for (int i = 0; i < root->childCount(); ++i)
        if (GetItemKind(root->child(i)) == TreeItemKind::AreaRegion && root->child(i)->isExpanded())
            expanded << root->child(i)->text(0);
    // Each is found again: a refill selects, which may change the tree.
    for (const QString& label : std::as_const(expanded))
        RefillArea(rootLabel, label);
}

// ---------------------------------------------------------------------------
// Enter and double click
// ---------------------------------------------------------------------------

void CLocationPane::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    OnItemActivated(currentItem());
    event->accept();
}

void CLocationPane::OnItemActivated(QTreeWidgetItem* item)
{
    switch (GetItemKind(item)) {
    case TreeItemKind::UnitLocation:
        ShowUnitStatus(item);
        break;
    case TreeItemKind::Logger:
        ShowNoctalStatus(item);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Logger commands
// ---------------------------------------------------------------------------

void CLocationPane::ShowNoctalStatus(QTreeWidgetItem* item)
{
    if (item)
        NoctalCommands(m_Document, NoctalOf(TargetOf(item))).ShowNoctalStatus();
}

void CLocationPane::OnViewNoctalDetails(const TreeTarget& logger)
{
    NoctalCommands(m_Document, NoctalOf(logger)).ShowNoctalStatus();
}

void CLocationPane::OnModifyNoctal(const TreeTarget& logger)
{
    NoctalCommands(m_Document, NoctalOf(logger)).ModifyNoctal();
}

void CLocationPane::OnConfigureSmsRepeater(const TreeTarget& logger)
{
    NoctalCommands(m_Document, NoctalOf(logger)).ConfigureSmsRepeater();
    // Whatever the dialog did.
    UpdateSMSRepeaterConfigDisplay();
}

void CLocationPane::OnMoveNoctal(const TreeTarget& logger)
{
    if (NoctalCommands(m_Document, NoctalOf(logger)).MoveNoctal().isEmpty())
        return;
    // Collapsed areas/regions fill when next expanded.
    RefillExpandedAreasOf(logger.rootLabel);
}

void CLocationPane::OnNoctalsloggersMakeloggeractive(const TreeTarget& logger)
{
    NoctalCommands(m_Document, NoctalOf(logger)).MakeActive();
    RefreshDatabaseRoot();
}

void CLocationPane::OnNoctalsloggersMakeloggerinactive(const TreeTarget& logger)
{
    NoctalCommands(m_Document, NoctalOf(logger)).MakeInactive();
    RefreshDatabaseRoot();
}

void CLocationPane::OnVardelDelete(const TreeTarget& logger)
{
    if (NoctalCommands(m_Document, NoctalOf(logger)).Delete())
        RefillArea(logger.rootLabel, logger.parentLabel);
}

void CLocationPane::OnManualLevelSpread(const TreeTarget& logger)
{
    NoctalCommands(m_Document, NoctalOf(logger)).ManualLevelSpread();
}

// ---------------------------------------------------------------------------
// Area/region, database root and repeater folder commands
// ---------------------------------------------------------------------------

void CLocationPane::OnAddNoctal(const TreeTarget& area)
{
    AreaRegionCommands(m_State, m_Document, area.databasePath, area.label).AddNoctal();
    RefillExpandedAreasOf(area.rootLabel);
    // The other panes show the area/region anew.
    if (QTreeWidgetItem* item = FindTarget(area))
        Reselect(item);
}

void CLocationPane::OnVardelarearegionRenamearearegion(const TreeTarget& area)
{
    QString newName;
    {
        // The tree relabels the item below, keeping its branch and the
        // selection; only the other views hear of the rename.
        const CTavrinDoc::HintBatch batch(m_Document, this);
        newName = AreaRegionCommands(m_State, m_Document, area.databasePath, area.label).Rename();
    }
    if (newName.isEmpty())
        return;
    QTreeWidgetItem* item = FindTarget(area);
    if (!item)
        return;
    item->setText(0, newName);
    Reselect(item);
    // A collapsed item keeps its placeholder and fills when expanded.
    if (item->isExpanded()) {
        DeleteAllChildItems(item);
        FillVardelDatabase(item);
    }
    // The default area/region renamed stays listed beside the new name.
    ShowListedAreas(item->parent());
}

void CLocationPane::OnVardeldatabaseRemovedatabase(const TreeTarget& area)
{
    if (!AreaRegionCommands(m_State, m_Document, area.databasePath, area.label).Delete())
        return;
    QTreeWidgetItem* item = FindTarget(area);
    QTreeWidgetItem* root = item ? item->parent() : nullptr;
    delete item;
    // A file left without areas/regions shows the default one.
    ShowListedAreas(root);
}

void CLocationPane::OnArearegionInactivateallloggers(const TreeTarget& area)
{
    if (AreaRegionCommands(m_State, m_Document, area.databasePath, area.label).InactivateAllLoggers())
        RefreshDatabaseRoot();
}

void CLocationPane::OnSelectAreaActivation(const TreeTarget& area)
{
    AreaRegionCommands(m_State, m_Document, area.databasePath, area.label).SelectActivation();
    RefreshDatabaseRoot();
}

void CLocationPane::OnChangeAreaPipeSensitivity(const TreeTarget& area)
{
    AreaRegionCommands(m_State, m_Document, area.databasePath, area.label).ChangePipeSensitivity();
    RefreshDatabaseRoot();
}

void CLocationPane::OnAddAreasRegions(const TreeTarget& root)
{
    const QString name = AreaRegionCommands(m_State, m_Document, root.databasePath).AddAreasRegions();
    QTreeWidgetItem* item = FindTarget(root);
    // A root not expanded yet reads its areas/regions when it is.
    if (!item || !item->isExpanded() || item->childCount() < kFolderCount)
        return;
    // The area hint of the addition may have shown the new one already.
    ShowListedAreas(item);
    if (name.isEmpty())
        return;
    // The new one stands first among the areas/regions, after the last
    // message folder.
    if (QTreeWidgetItem* area = AreaItem(item, name))
        item->insertChild(kFolderCount, item->takeChild(item->indexOfChild(area)));
}

void CLocationPane::OnMsaccessdatabaseRemoveAccessDatabase(const TreeTarget& root)
{
    // The pair is found by its path alone: two files may share a name.
    auto slotOf = [this](const QString& path) {
        const QList<OpenDatabaseList::Entry>& entries = m_OpenDatabases.Entries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).path == path)
                return i;
        return -1;
    };
    if (root.databasePath.isEmpty() || slotOf(root.databasePath) < 0)
        return;
    const AreaRegionCommands commands(m_State, m_Document, root.databasePath);
    if (!commands.ConfirmClose())
        return;
    // Found again: the list may have changed while the question was open.
    if (!m_OpenDatabases.Remove(slotOf(root.databasePath)))
        return;
    const WaitCursor wait(m_State.GetUserInterface());
    commands.ReportClosed();
    if (m_OpenDatabases.Count() == 0)
        m_Document.CloseCurrentDatabase();
    // The roots are built again without the closed database; when it was the
    // current one, the first remaining root is selected and its database
    // becomes the current one.
    Rebuild();
    BroadcastShow(DisplayKind::Nothing);
}

void CLocationPane::OnPcPhoneNumber(const TreeTarget& root)
{
    AreaRegionCommands(m_State, m_Document, root.databasePath).PcPhoneNumber();
}

void CLocationPane::OnViewNoctalsInLeak(const TreeTarget& root)
{
    AreaRegionCommands(m_State, m_Document, root.databasePath).ViewNoctalsInLeak();
}

void CLocationPane::OnAddSmsRepeaterConfiguration(const TreeTarget& folder)
{
    AreaRegionCommands(m_State, m_Document, folder.databasePath).AddSmsRepeaterConfiguration();
}
