/*
 * Shows the open databases as a tree that fills itself on demand. Root, area/region and DMA items
 * get a placeholder child; expanding replaces the children with rows read through
 * LocationTreeRows, and collapsing drops them again. Each item carries a CTreeInfo; selecting one
 * turns it into a CUpdateHint, makes its root's database current where the kind needs it, and
 * broadcasts the hint. Document hints come back through OnUpdate, which recounts folder labels,
 * refills expanded areas, refreshes single loggers, or rebuilds the tree while keeping the
 * expanded branches and the selection by their label paths.
 */
#include "Ui/LocationPane/LocationPane.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/LocationPane/ItemDatabase.h"
#include "Core/LocationPane/LocationTreeRows.h"
#include "Core/LocationPane/LoggerTreeRules.h"
#include "Core/LocationPane/MessageFolders.h"
#include "Core/LocationPane/TreeImage.h"
#include "Core/Reports/MessageType.h"
#include "Core/Rules/AreaRegionName.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

#include <QHelpEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolTip>

// The pictures live in the Ui library's own resource file.
static void InitTreeImages()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it stays in this file-scope function.
    Q_INIT_RESOURCE(tree);
}

namespace {
// Each item's CTreeInfo is stored under this role in column 0, where GetTreeInfo reads it back.
constexpr int kInfoRole = Qt::UserRole;
constexpr int kPlaceholderText = 61509;
constexpr int kTooManyDatabases = 61711;
// The time passed to ShowTimedNotice for the too-many-databases warning.
constexpr int kTooManyDatabasesSeconds = 5;
// Message folders sit among a root's first children; UpdateFolder searches no further than this
// many.
constexpr int kFolderCount = 6;

// The DMA item whose label equals this string-table text sends an empty second text instead of its
// label.
constexpr int kGeneralDma = 61507;
} // namespace

CLocationPane::CLocationPane(ApplicationState& state, CTavrinDoc& document, QWidget* parent)
    : QTreeWidget(parent)
    , m_State(state)
    , m_Document(document)
{
    setObjectName(QStringLiteral("LocationPane"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    // Both expanding and collapsing go to OnItemexpanded, which refills or empties the branch.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnItemexpanded(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { OnItemexpanded(item, false); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelchanged(current); });
    connect(&m_Document, &CTavrinDoc::ViewsUpdated, this, &CLocationPane::OnUpdate);
    // The tree still expands or collapses the item as well.
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { OnItemActivated(currentItem()); });
}

CLocationPane::~CLocationPane()
{
    // The tree goes without telling anyone what is selected.
    blockSignals(true);
    DeleteWholeTree();
}

QString CLocationPane::SentMessagesQuery()
{
    // Newest first. Selecting the sent folder passes this query as the hint's third text.
    return QStringLiteral(
        "SELECT ID,DateTime,SIM,Message,Message_Type,Sent_Status FROM tSentMessages ORDER BY tSentMessages.DateTime DESC;");
}

void CLocationPane::OnInitialUpdate()
{
    // The icons load before the roots are filled, so every new item finds its picture in m_Images.
    InitTreeImages();
    m_Images.clear();
    for (int image = 0; image < TreeImage::Count; ++image)
        m_Images.append(QIcon(QStringLiteral(":/tree/%1.png").arg(image, 2, 10, QLatin1Char('0'))));
    FillDatabaseRoots();
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

CTreeInfo CLocationPane::GetTreeInfo(const QTreeWidgetItem* item)
{
    // A null item, or one without a CTreeInfo such as a placeholder, gives a default CTreeInfo.
    if (!item)
        return {};
    const QVariant data = item->data(0, kInfoRole);
    return data.canConvert<CTreeInfo>() ? data.value<CTreeInfo>() : CTreeInfo();
}

QTreeWidgetItem* CLocationPane::RootOf(QTreeWidgetItem* item)
{
    // Walks up to the top-level item, a database root.
    while (item && item->parent())
        item = item->parent();
    return item;
}

QTreeWidgetItem* CLocationPane::NewItem(const QString& label, int image, const CTreeInfo& info)
{
    auto* item = new QTreeWidgetItem(QStringList{label});
    SetItemImage(item, image);
    SetTreeInfo(item, info);
    return item;
}

void CLocationPane::SetTreeInfo(QTreeWidgetItem* item, const CTreeInfo& info)
{
    item->setData(0, kInfoRole, QVariant::fromValue(info));
}

void CLocationPane::SetItemImage(QTreeWidgetItem* item, int image)
{
    // An index outside the loaded icons leaves the icon unset but still records the index under
    // kImageRole.
    if (image >= 0 && image < m_Images.size())
        item->setIcon(0, m_Images.at(image));
    item->setData(0, kImageRole, image);
}

void CLocationPane::AddPlaceholder(QTreeWidgetItem* item)
{
    // A placeholder has no CTreeInfo; it only gives its parent an expand arrow until the branch is
    // read.
    item->addChild(new QTreeWidgetItem(QStringList{StringTable::Text(kPlaceholderText)}));
}

QTreeWidgetItem* CLocationPane::NewAreaItem(const QString& name)
{
    QTreeWidgetItem* area = NewItem(name, TreeImage::AreaRegion, CTreeInfo(TreeItemKind::AreaRegion, 0));
    AddPlaceholder(area);
    return area;
}

void CLocationPane::DeleteAllChildItems(QTreeWidgetItem* item)
{
    if (!item) {
        m_State.WriteErrorLog(QStringLiteral("LP"), QStringLiteral("DeleteAllChildItems"), StringTable::Text(61685),
                              QStringLiteral("hParent == NULL"));
        return;
    }
    // takeChildren detaches the children and hands their ownership over, and qDeleteAll then frees
    // them.
    qDeleteAll(item->takeChildren());
}

void CLocationPane::DeleteWholeTree()
{
    // clear deletes every item. m_bTreeBuilt false makes OnSelchanged ignore selection changes
    // until the roots are back.
    clear();
    m_bTreeBuilt = false;
}

bool CLocationPane::GetOpenDatabasePath(int position, QString& path) const
{
    return m_OpenDatabases.GetOpenDatabasePath(position, path);
}

// ---------------------------------------------------------------------------
// Roots and the lazy fill
// ---------------------------------------------------------------------------

void CLocationPane::FillDatabaseRoots()
{
    // A Full result means the settings' database did not fit in the open list; the operator gets a
    // timed warning.
    const QString path = m_State.GetSettings().GetDatabaseName();
    if (m_OpenDatabases.AddFromSettings(path) == OpenDatabaseList::AddResult::Full)
        m_State.GetUserInterface().ShowTimedNotice(StringTable::Text(kTooManyDatabases), kTooManyDatabasesSeconds,
                                                   UserInterface::Icon::Warning);
    for (const OpenDatabaseList::Entry& entry : m_OpenDatabases.Entries()) {
        // Each root gets a placeholder, so it shows an expand arrow before any read.
        QTreeWidgetItem* root = NewItem(entry.label, TreeImage::DatabaseRoot, CTreeInfo(TreeItemKind::DatabaseRoot, 0));
        addTopLevelItem(root);
        AddPlaceholder(root);
    }
    // Set before the selection below, so setCurrentItem reaches OnSelchanged, which switches the
    // database.
    m_bTreeBuilt = true;
    // The current database stays current: its root is selected, which
    // reopens it. When it is not listed (it was just closed, or a sixth one
    // did not fit) the first root is selected and its database becomes the
    // current one.
    if (topLevelItemCount() > 0) {
        const int slot = m_OpenDatabases.SlotOfLabel(m_OpenDatabases.LabelOfPath(path));
        // A slot beyond the roots, or -1 for an unknown label, falls back to the first root: with
        // three roots, slot 5 selects root 0.
        setCurrentItem(topLevelItem(slot >= 0 && slot < topLevelItemCount() ? slot : 0));
    }
    m_OpenDatabases.FinishRebuild();
}

void CLocationPane::Rebuild()
{
    DeleteWholeTree();
    FillDatabaseRoots();
}

void CLocationPane::OnItemexpanded(QTreeWidgetItem* item, bool expanded)
{
    // The branch is emptied on both expand and collapse. A collapse keeps only a new placeholder,
    // so the next expand reads the database again.
    DeleteAllChildItems(item);
    if (!expanded) {
        AddPlaceholder(item);
        return;
    }
    switch (GetItemKind(item)) {
    case TreeItemKind::DatabaseRoot: {
        QString label;
        // Folders are added before the areas/regions, so the folders stay the first children,
        // where UpdateFolder looks for them.
        FilllVardel_mdb_AdditionalTreesItems(item, label);
        FillVardelAreaRegion(item);
        break;
    }
    case TreeItemKind::AreaRegion:
        FillVardelDatabase(item);
        break;
    case TreeItemKind::Dma:
        FillDMA(item);
        break;
    // Other kinds get no children, only the emptying above.
    default:
        break;
    }
}

bool CLocationPane::SwitchToRootDatabase(const QString& rootLabel)
{
    // An empty path means the label is not in the open list, and nothing is switched.
    const QString path = m_OpenDatabases.PathOfLabel(rootLabel);
    if (path.isEmpty())
        return false;
    // The database already current stays open: opening it again at every
    // click would drop what its connection has cached.
    if (m_Document.GetDatabase().IsOpen() && m_Document.GetDatabase().GetPath() == path
        && m_State.GetSettings().GetDatabaseName() == path)
        return true;
    return SwitchToItemDatabase(m_Document, path);
}

bool CLocationPane::ReadRootDatabase(const QString& rootLabel, const std::function<void(LocationTreeRows&)>& read)
{
    const QString path = m_OpenDatabases.PathOfLabel(rootLabel);
    if (path.isEmpty())
        return false;
    // The root's database is read in place when it is the current one. Any other root's database
    // is opened on a separate CTavrinDatabase for this read only, so expanding that root leaves
    // the current database as it was.
    CTavrinDatabase& current = m_Document.GetDatabase();
    if (current.IsOpen() && current.GetPath() == path) {
        LocationTreeRows rows(current);
        read(rows);
        return true;
    }
    CTavrinDatabase own(current.GetServices());
    // A database that fails to open returns false without calling read, so the caller's defaults
    // stand.
    if (!own.OpenDatabase(path))
        return false;
    LocationTreeRows rows(own);
    read(rows);
    return true;
}

bool CLocationPane::FilllVardel_mdb_AdditionalTreesItems(QTreeWidgetItem* root, QString& label)
{
    // label hands the root's label back to the caller.
    label = root->text(0);
    QList<FolderRow> folders;
    // A root whose database does not open gets no folders.
    ReadRootDatabase(label, [&folders](LocationTreeRows& rows) { folders = rows.ReadFolders(); });
    for (const FolderRow& folder : std::as_const(folders))
        root->addChild(NewItem(folder.label, folder.image, CTreeInfo(folder.kind)));
    return true;
}

bool CLocationPane::FillVardelAreaRegion(QTreeWidgetItem* root)
{
    // A database that does not open lists only the default area/region.
    QStringList areas{LocationTreeRows::DefaultAreaRegion()};
    ReadRootDatabase(root->text(0), [&areas](LocationTreeRows& rows) { areas = rows.ReadAreaRegions(); });
    for (const QString& name : std::as_const(areas))
        root->addChild(NewAreaItem(name));
    return true;
}

bool CLocationPane::FillVardelDatabase(QTreeWidgetItem* area)
{
    // An area under a database root reads that root's database; otherwise the rows come from the
    // document.
    QTreeWidgetItem* root = area->parent();
    const QString name = area->text(0);
    QList<LoggerRow> loggers;
    bool read = false;
    // read stays false when the lambda never runs, as when the root's database does not open.
    auto readLoggers = [&](LocationTreeRows& rows) { read = rows.ReadLoggers(name, loggers); };
    if (root && GetItemKind(root) == TreeItemKind::DatabaseRoot)
        ReadRootDatabase(root->text(0), readLoggers);
    else {
        LocationTreeRows rows(m_Document);
        readLoggers(rows);
    }
    // A failed read leaves the area with no children, since its old ones were already removed.
    if (!read)
        return false;
    QTreeWidgetItem* remembered = nullptr;
    for (const LoggerRow& logger : loggers) {
        // Each logger keeps its area/region name as its info text, which OnSelchanged sends as the
        // hint's second text.
        QTreeWidgetItem* item = NewItem(logger.label, logger.image, CTreeInfo(TreeItemKind::Logger, 6, name));
        // In label order, as the tree sorts its loggers.
        int position = area->childCount();
        // Each new logger walks back from the end past labels that compare greater, ignoring case:
        // adding b to a, C gives a, b, C.
        while (position > 0
               && QString::compare(area->child(position - 1)->text(0), logger.label, Qt::CaseInsensitive) > 0)
            --position;
        area->insertChild(position, item);
        // m_ReselectLabel, set by ReselectAfterChange, selects the logger that returns with that
        // label once the area is refilled. With several matches the last one wins.
        if (!m_ReselectLabel.isEmpty() && logger.label == m_ReselectLabel)
            remembered = item;
    }
    if (remembered)
        setCurrentItem(remembered);
    return true;
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

void CLocationPane::BroadcastShow(int displayKind)
{
    // A hint holding only a display kind, sent as this pane, so the pane's own OnUpdate skips it.
    CUpdateHint hint(displayKind);
    m_Document.UpdateAllViews(this, HINT_SHOW, &hint);
}

void CLocationPane::OnSelchanged(QTreeWidgetItem* current)
{
    // Selection changes during a rebuild, or to no item, are ignored.
    if (!m_bTreeBuilt || !current)
        return;
    const CTreeInfo info = GetTreeInfo(current);
    CUpdateHint hint;
    // Most kinds make their root's database current before the hint goes out; DMA items, unit
    // locations and unknown kinds do not.
    bool switchDatabase = true;
    switch (info.kind) {
    case TreeItemKind::Dma:
        hint.SetKind(DisplayKind::Dma);
        hint.SetSecondText(current->text(0) == StringTable::Text(kGeneralDma) ? QString() : current->text(0));
        switchDatabase = false;
        break;
    case TreeItemKind::UnitLocation:
        hint.SetKind(DisplayKind::UnitLocation);
        hint.SetFirstText(current->text(0));
        switchDatabase = false;
        break;
    case TreeItemKind::UnrecognisedFolder:
        hint.SetKind(DisplayKind::UnrecognisedFolder);
        break;
    case TreeItemKind::ReceivedFolder:
        hint.SetKind(DisplayKind::ReceivedFolder);
        break;
    case TreeItemKind::SentFolder:
        hint.SetKind(DisplayKind::SentFolder);
        hint.SetThirdText(SentMessagesQuery());
        break;
    case TreeItemKind::FailedFolder:
        hint.SetKind(DisplayKind::FailedFolder);
        break;
    case TreeItemKind::RepeatersFolder:
        hint.SetKind(DisplayKind::RepeatersFolder);
        break;
    case TreeItemKind::AlarmsFolder:
        hint.SetKind(DisplayKind::AlarmsFolder);
        break;
    case TreeItemKind::DatabaseRoot:
        hint.SetKind(DisplayKind::DatabaseRoot);
        hint.SetSecondText(current->text(0));
        break;
    case TreeItemKind::AreaRegion:
        hint.SetKind(DisplayKind::AreaRegion);
        hint.SetSecondText(current->text(0));
        // The selected area/region name is also kept in the application state.
        m_State.m_SelectedAreaName = current->text(0);
        break;
    case TreeItemKind::Logger:
        hint.SetKind(DisplayKind::Logger);
        hint.SetFirstText(current->text(0));
        hint.SetSecondText(info.text);
        break;
    default:
        switchDatabase = false;
        break;
    }
    // A database that cannot be made current has been told; the other panes
    // then show nothing rather than the earlier database's rows under this item.
    if (switchDatabase && !SwitchToRootDatabase(RootOf(current)->text(0))) {
        BroadcastShow(DisplayKind::Nothing);
        return;
    }
    m_Document.UpdateAllViews(this, HINT_SHOW, &hint);
}

bool CLocationPane::OnCmdMsg(int commandId)
{
    // Only select-all is handled here; false tells the caller the command was not handled.
    if (commandId != ID_EDIT_SELECT_ALL)
        return false;
    OnEditSelectAll();
    return true;
}

void CLocationPane::Reselect(QTreeWidgetItem* item)
{
    // Clearing first makes setCurrentItem emit currentItemChanged even when item is already
    // current, so OnSelchanged broadcasts it again. The clearing step itself reaches OnSelchanged
    // with no item and does nothing.
    setCurrentItem(nullptr);
    setCurrentItem(item);
}

bool CLocationPane::event(QEvent* event)
{
    // Only unit locations have a tip: their notes.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(help->globalPos()));
        if (item && GetItemKind(item) == TreeItemKind::UnitLocation) {
            QString notes;
            // Without notes, the tip shows the location's own label.
            if (!m_Document.GetLocationNotes(item->text(0), notes))
                notes = item->text(0);
            QToolTip::showText(help->globalPos(), notes, this);
        } else {
            // No tip for any other item, and a tip already shown is hidden.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QTreeWidget::event(event);
}

void CLocationPane::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The viewport's resizes arrive here too, with the viewport's size: the
    // width kept is the pane's own.
    m_State.GetSettings().SetLocPaneWidth(width());
}

// ---------------------------------------------------------------------------
// View hints
// ---------------------------------------------------------------------------

void CLocationPane::OnUpdate(QObject* sender, int hint, CUpdateHint* hintObject)
{
    // The pane's own broadcasts come back here and are skipped.
    if (sender == this)
        return;
    switch (hint) {
    case HINT_SHOW: {
        if (!hintObject)
            return;
        const int kind = hintObject->GetKind();
        if (kind == DisplayKind::DatabaseOpened) {
            // A file command (open, new, save as) leaves the branches the
            // operator opened as they were.
            RebuildKeepingView(KeptSelection::InCurrentDatabase);
            // An item below the root that stayed selected has been shown
            // again; the document hands that on once every view has taken
            // the opened database, so the panes end on it.
            if (!currentItem() || !currentItem()->parent())
                BroadcastShow(DisplayKind::DatabaseRoot);
            return;
        }
        if (kind == DisplayKind::RebuildTree) {
            // A plain rebuild: the new roots start collapsed, and the panes are told to show the
            // database root.
            Rebuild();
            BroadcastShow(DisplayKind::DatabaseRoot);
            return;
        }
        if (kind != DisplayKind::MessageHandled)
            return;
        switch (hintObject->GetAction()) {
        case MT_INSTALL:
            // An install rebuilds with the default KeptSelection, so the branches and the
            // selection are kept.
            RebuildKeepingView();
            return;
        case MT_KALVO_REPORT: {
            QTreeWidgetItem* selected = currentItem();
            // A report on the unit location on show reselects it so the panes reload it; any other
            // selection stays as it is.
            if (selected && GetItemKind(selected) == TreeItemKind::UnitLocation
                && selected->text(0) == hintObject->GetFirstText())
                Reselect(selected);
            return;
        }
        case MT_UNRECOGNISED:
            UpdateUnrecognisedMessages();
            return;
        case MT_SENDRA_REPORT:
            // The loggers' items follow from the loggers' own hint.
            return;
        case MT_GNET_REPORT:
            UpdateAlarmHistory();
            return;
        case MT_REPEATER_CONFIG:
        case MT_REPEATER_CONFIG_OLD:
            UpdateSMSRepeaterConfigDisplay();
            return;
        default:
            return;
        }
    }
    case HINT_SENT_CHANGED:
        UpdateSentMessages();
        return;
    case HINT_OUTGOING_ADDED:
        UpdateSelectedOutgoingCount();
        return;
    case HINT_OUTGOING_CHANGED:
        UpdateOutgoingMessagesCount();
        return;
    case HINT_FAILED_CHANGED:
        UpdateFailedMessage();
        return;
    case HINT_DATABASE_CHANGED:
        Rebuild();
        return;
    case HINT_INCOMING_CHANGED:
        UpdateIncomingMessages();
        UpdateUnrecognisedMessages();
        return;
    case HINT_REPEATERS_CHANGED:
        UpdateSMSRepeaterConfigDisplay();
        return;
    case HINT_AREAS_CHANGED:
        RefillExpandedAreas();
        return;
    case HINT_LOGGERS_CHANGED:
        // A hint that names loggers refreshes just those. Without names, the selection is shown
        // again and the current root's expanded areas are refilled.
        if (hintObject && !hintObject->GetLoggers().isEmpty())
            RefreshLoggers(hintObject->GetLoggers());
        else
            ReselectAfterChange();
        return;
    case HINT_ALARMS_CHANGED:
        UpdateAlarmHistory();
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// Folder counts
// ---------------------------------------------------------------------------

void CLocationPane::UpdateFolder(int kind)
{
    // Kinds that have no message folder are ignored.
    const MessageFolder* folder = MessageFolders::OfKind(kind);
    if (!folder)
        return;
    // The folder is recounted even when no item shows it; the label returned carries the new
    // count.
    const QString label = LocationTreeRows(m_Document).RecountFolder(*folder);
    QTreeWidgetItem* selected = currentItem();
    if (!selected)
        return;
    if (GetItemKind(selected) == kind) {
        // The list pane reloads the folder's rows, then the label changes.
        Reselect(selected);
        selected->setText(0, label);
        return;
    }
    // Folders are found under the selection's root each time, so no label
    // is ever set on an item that a collapse or rebuild has removed.
    QTreeWidgetItem* root = RootOf(selected);
    // A collapsed root has no folder items to relabel.
    if (!root->isExpanded())
        return;
    // Only the first kFolderCount children are searched, since the folders are added before the
    // areas/regions.
    for (int i = 0; i < root->childCount() && i < kFolderCount; ++i) {
        QTreeWidgetItem* child = root->child(i);
        if (GetItemKind(child) == kind) {
            child->setText(0, label);
            return;
        }
    }
}

void CLocationPane::UpdateSentMessages()
{
    UpdateFolder(TreeItemKind::SentFolder);
}
void CLocationPane::UpdateUnrecognisedMessages()
{
    UpdateFolder(TreeItemKind::UnrecognisedFolder);
}
void CLocationPane::UpdateFailedMessage()
{
    UpdateFolder(TreeItemKind::FailedFolder);
}
void CLocationPane::UpdateIncomingMessages()
{
    UpdateFolder(TreeItemKind::ReceivedFolder);
}
void CLocationPane::UpdateSMSRepeaterConfigDisplay()
{
    UpdateFolder(TreeItemKind::RepeatersFolder);
}
void CLocationPane::UpdateAlarmHistory()
{
    UpdateFolder(TreeItemKind::AlarmsFolder);
}

void CLocationPane::UpdateOutgoingMessagesCount()
{
    // The queue has no folder in the tree: only a failed count is told.
    LocationTreeRows(m_Document).CountOutgoing(QStringLiteral("UpdateOutgoingMessagesCount"));
}

void CLocationPane::UpdateSelectedOutgoingCount()
{
    LocationTreeRows(m_Document).CountOutgoing(QString());
}

// ---------------------------------------------------------------------------
// Refilling areas/regions
// ---------------------------------------------------------------------------

void CLocationPane::RefreshDatabaseRoot()
{
    // Only the current database's root is refreshed. A database missing from the open list, or a
    // root not found by its label, leaves the tree as it is.
    const QString label = m_OpenDatabases.LabelOfPath(m_State.GetSettings().GetDatabaseName());
    if (label.isEmpty())
        return;
    QTreeWidgetItem* root = nullptr;
    for (int i = 0; i < topLevelItemCount() && !root; ++i)
        if (topLevelItem(i)->text(0) == label)
            root = topLevelItem(i);
    if (!root)
        return;
    // The area list is brought up to date first, so the refill works on the area items that now
    // exist.
    ShowListedDefaultArea(root);
    QList<QTreeWidgetItem*> areas;
    // Collapsed areas are skipped; they read their loggers when expanded.
    for (int i = 0; i < root->childCount(); ++i)
        if (GetItemKind(root->child(i)) == TreeItemKind::AreaRegion && root->child(i)->isExpanded())
            areas.append(root->child(i));
    for (QTreeWidgetItem* area : areas)
        RefillAreaKeepingSelection(area);
}

void CLocationPane::ShowListedDefaultArea(QTreeWidgetItem* root)
{
    // A collapsed root reads its areas/regions when it is expanded.
    if (!root->isExpanded())
        return;
    const QString name = LocationTreeRows::DefaultAreaRegion();
    // Nothing is added if the default area/region already shows, or if the listed areas were read,
    // which brings it in whenever the read lists it.
    if (AreaItem(root, name) || ShowListedAreas(root))
        return;
    // A list that cannot be read is no answer: the loggers a report or an
    // import filed there are shown all the same, after the other
    // areas/regions, where a read lists them.
    root->addChild(NewAreaItem(name));
}

QTreeWidgetItem* CLocationPane::AreaItem(QTreeWidgetItem* root, const QString& name)
{
    // Names match through AreaRegionName::Same rather than plain equality, and children of other
    // kinds, such as folders, are skipped.
    for (int i = 0; root && i < root->childCount(); ++i)
        if (GetItemKind(root->child(i)) == TreeItemKind::AreaRegion
            && AreaRegionName::Same(root->child(i)->text(0), name))
            return root->child(i);
    return nullptr;
}

bool CLocationPane::ShowListedAreas(QTreeWidgetItem* root)
{
    // A root not expanded reads its areas/regions when it is.
    if (!root || !root->isExpanded())
        return true;
    // Stays empty when the database does not open or TryReadAreaRegions gives no list; the tree is
    // then left unchanged.
    std::optional<QStringList> read;
    ReadRootDatabase(root->text(0), [&read](LocationTreeRows& rows) { read = rows.TryReadAreaRegions(); });
    if (!read)
        return false;
    const QStringList& listed = *read;
    // Each name listed keeps the first item that shows it, with its branch.
    QList<QTreeWidgetItem*> shown(listed.size(), nullptr);
    QList<QTreeWidgetItem*> gone;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* area = root->child(i);
        if (GetItemKind(area) != TreeItemKind::AreaRegion)
            continue;
        // Each item takes the first free slot with its name. With listed a, b and items b, b, x:
        // the first b takes slot 1, while the second b finds no free slot and x no name, so both
        // are removed.
        qsizetype at = 0;
        while (at < listed.size() && (shown[at] || !AreaRegionName::Same(listed[at], area->text(0))))
            ++at;
        if (at < listed.size())
            shown[at] = area;
        else
            gone.append(area);
    }
    QTreeWidgetItem* selected = currentItem();
    for (QTreeWidgetItem* area : std::as_const(gone)) {
        // A selection on a removed area, or on one of its loggers, moves to the root first, so it
        // never rests on a deleted item.
        if (selected && (selected == area || selected->parent() == area)) {
            setCurrentItem(root);
            selected = root;
        }
        delete area;
    }
    // A name not shown stands where the read lists it: before the next name
    // shown, else after the areas/regions, where a row added last is listed.
    for (qsizetype at = listed.size() - 1; at >= 0; --at) {
        // Walking backward means every later name already has an item, so inserting before the
        // next shown one keeps the read's order: listed a, b, c with only c shown puts b before c,
        // then a before b.
        if (shown[at])
            continue;
        QTreeWidgetItem* area = NewAreaItem(listed[at]);
        QTreeWidgetItem* next = nullptr;
        for (qsizetype later = at + 1; later < listed.size() && !next; ++later)
            next = shown[later];
        if (next)
            root->insertChild(root->indexOfChild(next), area);
        else
            root->addChild(area);
        // Recorded so the earlier names, handled next, insert before this new item.
        shown[at] = area;
    }
    return true;
}

void CLocationPane::RefillExpandedAreas()
{
    // Only the selection's root is refilled; with nothing selected, nothing changes.
    QTreeWidgetItem* selected = currentItem();
    if (!selected)
        return;
    QTreeWidgetItem* root = RootOf(selected);
    ShowListedAreas(root);
    QList<QTreeWidgetItem*> areas;
    for (int i = 0; i < root->childCount(); ++i)
        if (GetItemKind(root->child(i)) == TreeItemKind::AreaRegion && root->child(i)->isExpanded())
            areas.append(root->child(i));
    for (QTreeWidgetItem* area : areas)
        RefillAreaKeepingSelection(area);
}

void CLocationPane::RefillAreaKeepingSelection(QTreeWidgetItem* area)
{
    QTreeWidgetItem* selected = currentItem();
    const bool inside = selected && selected->parent() == area;
    const QString label = inside ? selected->text(0) : QString();
    {
        // The panes go on showing the selected logger: the tree's own moves
        // of its current item while the children are replaced tell no one.
        const QSignalBlocker quiet(this);
        DeleteAllChildItems(area);
        FillVardelDatabase(area);
        // Returning here also ends the QSignalBlocker's scope, which restores the signals.
        if (!inside)
            return;
        for (int i = 0; i < area->childCount(); ++i) {
            if (area->child(i)->text(0) == label) {
                // The logger is found again by its label; when two share the label, the first is
                // taken.
                setCurrentItem(area->child(i));
                return;
            }
        }
    }
    // The filters no longer list it: its area/region is shown instead.
    setCurrentItem(nullptr);
    // Outside the blocker, so this selection reaches OnSelchanged. Clearing first forces a change
    // even if the tree already moved its current item to the area.
    setCurrentItem(area);
}

void CLocationPane::RefreshLoggers(const QList<HintedLogger>& loggers)
{
    // Only the current database's root is touched, and only while it is expanded; collapsed roots
    // read fresh rows when expanded.
    const QString rootLabel = m_OpenDatabases.LabelOfPath(m_State.GetSettings().GetDatabaseName());
    QTreeWidgetItem* root = nullptr;
    for (int i = 0; i < topLevelItemCount() && !root; ++i)
        if (topLevelItem(i)->text(0) == rootLabel)
            root = topLevelItem(i);
    if (!root || !root->isExpanded())
        return;
    ShowListedDefaultArea(root);
    QTreeWidgetItem* selected = currentItem();
    bool showAgain = false;
    LocationTreeRows rows(m_Document);
    for (const HintedLogger& logger : loggers) {
        QTreeWidgetItem* area = AreaItem(root, logger.areaRegion);
        if (!area)
            continue;
        // A hinted logger in the selected area makes that area show again, even when the area is
        // collapsed.
        showAgain = showAgain || selected == area;
        if (!area->isExpanded())
            continue;
        QList<LoggerRow> listed;
        // Rows for this one logger only. A failed read leaves its items as they are.
        if (!rows.ReadLogger(area->text(0), logger.serialAlphabet, listed))
            continue;
        // The logger's items in the area, in label order.
        QList<QTreeWidgetItem*> items;
        int position = 0;
        // items collects the children with exactly this label; position ends after the last child
        // that sorts at or before it, ignoring case. Children a, b, c with label B give position
        // 2.
        for (int i = 0; i < area->childCount(); ++i) {
            const int order = QString::compare(area->child(i)->text(0), logger.serialAlphabet, Qt::CaseInsensitive);
            if (area->child(i)->text(0) == logger.serialAlphabet)
                items.append(area->child(i));
            if (order <= 0)
                position = i + 1;
        }
        for (int i = 0; i < listed.size(); ++i) {
            // Existing items are reused in order and only take the new image; further rows are
            // inserted after them, and items beyond the rows are removed. Two items and three
            // rows: both are reused and one is inserted.
            if (i < items.size()) {
                SetItemImage(items[i], listed[i].image);
                continue;
            }
            area->insertChild(
                position++,
                NewItem(listed[i].label, listed[i].image, CTreeInfo(TreeItemKind::Logger, 6, area->text(0))));
        }
        for (int i = listed.size(); i < items.size(); ++i) {
            // The selected logger is not deleted. The area is selected instead, with signals on,
            // so the panes switch to the area.
            if (items[i] == selected) {
                // The filters no longer list the shown logger.
                setCurrentItem(area);
                selected = area;
                continue;
            }
            delete items[i];
        }
        showAgain = showAgain || items.contains(selected);
    }
    // One Reselect at the end, however many loggers the hint named.
    if (showAgain && selected)
        Reselect(selected);
}

// ---------------------------------------------------------------------------
// Rebuilding as the operator left it
// ---------------------------------------------------------------------------

QStringList CLocationPane::PathOf(const QTreeWidgetItem* item)
{
    QStringList path;
    for (; item; item = item->parent())
        path.prepend(item->text(0));
    return path;
}

QTreeWidgetItem* CLocationPane::FindByPath(const QStringList& path) const
{
    QTreeWidgetItem* found = nullptr;
    // Labels are matched exactly from the top level down, following the first child that has each
    // label; any missing label gives null.
    for (const QString& label : path) {
        QTreeWidgetItem* next = nullptr;
        const int count = found ? found->childCount() : topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* candidate = found ? found->child(i) : topLevelItem(i);
            if (candidate->text(0) == label)
                next = candidate;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

void CLocationPane::RebuildKeepingView(KeptSelection kept)
{
    // Items are known by their labels from the root down (a folder's label
    // holds its count, so a folder is known by its kind instead).
    const auto keyOf = [](const QTreeWidgetItem* item) {
        QStringList path = PathOf(item);
        // A folder of kind k is keyed #k in place of its label, so a changed count in the label
        // still matches.
        if (MessageFolders::OfKind(GetItemKind(item)))
            path.last() = QStringLiteral("#%1").arg(GetItemKind(item));
        return path;
    };
    QList<QStringList> expanded;
    QList<QTreeWidgetItem*> pending;
    for (int i = 0; i < topLevelItemCount(); ++i)
        pending.append(topLevelItem(i));
    // Breadth-first over expanded items only. Children of a collapsed item are not visited, so an
    // expanded branch inside a collapsed one is not kept.
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        if (!item->isExpanded())
            continue;
        expanded.append(keyOf(item));
        for (int i = 0; i < item->childCount(); ++i)
            pending.append(item->child(i));
    }
    QTreeWidgetItem* selected = currentItem();
    const QStringList selectedKey = selected ? keyOf(selected) : QStringList();
    const QString database = m_State.GetSettings().GetDatabaseName();

    const auto find = [this](const QStringList& key) -> QTreeWidgetItem* {
        // Ordinary keys are plain label paths. A folder key is looked up among its root's children
        // by kind, since folders sit directly under a root.
        if (key.isEmpty() || !key.last().startsWith(QLatin1Char('#')))
            return FindByPath(key);
        QTreeWidgetItem* root = FindByPath({key.first()});
        for (int i = 0; root && i < root->childCount(); ++i)
            if (QStringLiteral("#%1").arg(GetItemKind(root->child(i))) == key.last())
                return root->child(i);
        return nullptr;
    };
    QTreeWidgetItem* again = nullptr;
    {
        const QSignalBlocker quiet(this);
        // The selection is found again by its path below: the branches filled
        // again select no logger by the label kept after a list refresh,
        // which another root may list too. Later fills still do.
        const QScopedValueRollback<QString> keptLabel(m_ReselectLabel, QString());
        Rebuild();
        // The root of the database the rebuild made current.
        QTreeWidgetItem* currentRoot = currentItem();
        for (const QStringList& key : std::as_const(expanded)) {
            // Keys come back in the order collected, parents before children, so each parent's
            // branch is filled before its children are searched for.
            QTreeWidgetItem* item = find(key);
            if (!item)
                continue;
            // The branch is filled directly, since signals are blocked and setExpanded alone would
            // not reach OnItemexpanded.
            OnItemexpanded(item, true);
            item->setExpanded(true);
        }
        again = find(selectedKey);
        // For a database open, a selection outside the rebuild's current root gives way to that
        // root.
        if (kept == KeptSelection::InCurrentDatabase && (!again || RootOf(again) != currentRoot))
            again = currentRoot;
        if (!again) {
            // What was selected is gone: the rebuild's own choice is shown.
            again = currentItem();
            // If the settings' database changed during the rebuild, the one that was current
            // before is made current again.
            if (m_State.GetSettings().GetDatabaseName() != database)
                SwitchToRootDatabase(m_OpenDatabases.LabelOfPath(database));
        }
    }
    // Outside the blocker, so this one reselection is what the other panes see.
    if (again)
        Reselect(again);
}

void CLocationPane::ReselectAfterChange()
{
    QTreeWidgetItem* selected = currentItem();
    // The label that LoggerTreeRules derives is kept for FillVardelDatabase, which selects the
    // logger with that label when its area is refilled below.
    m_ReselectLabel = selected ? LoggerTreeRules::ReselectLabel(selected->text(0)) : QString();
    if (selected)
        Reselect(selected);
    RefreshDatabaseRoot();
}
