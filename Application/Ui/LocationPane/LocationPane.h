#pragma once
// The left pane of the main window: a tree of the open databases (at most
// five), each with its six message folders and its areas/regions, each
// area/region with its loggers. Children are read from the database each
// time their item is expanded. Selecting an item makes its database the
// current one and tells the other panes what to show; the pane follows the
// document's view hints in turn.

#include "Core/LocationPane/MessageTableClearing.h"
#include "Core/LocationPane/OpenDatabaseList.h"
#include "Core/LocationPane/TreeInfo.h"
#include "Ui/Widgets/ViewCommandTarget.h"

#include <QIcon>
#include <QList>
#include <QTreeWidget>

#include <functional>
#include <memory>

class ApplicationState;
class CContextMenu;
class CTavrinDoc;
class CUpdateHint;
struct HintedLogger;
class LocationTreeRows;
struct MessageFolder;

class CLocationPane : public QTreeWidget, public ViewCommandTarget
{
    Q_OBJECT
public:
    CLocationPane(ApplicationState& state, CTavrinDoc& document, QWidget* parent = nullptr);
    ~CLocationPane() override;

    CTavrinDoc* GetDocument() { return &m_Document; }
    const OpenDatabaseList& GetOpenDatabases() const { return m_OpenDatabases; }
    OpenDatabaseList& GetOpenDatabases() { return m_OpenDatabases; }

    // The image list and the roots; the main window calls it once.
    void OnInitialUpdate();
    // Appends the settings' database when it is new, builds one root per listed database.
    void FillDatabaseRoots();
    void DeleteWholeTree();
    void DeleteAllChildItems(QTreeWidgetItem* item);
    bool GetOpenDatabasePath(int position, QString& path) const;

    // The item data of an item; kind Unset for a placeholder or no item.
    static CTreeInfo GetTreeInfo(const QTreeWidgetItem* item);
    static int GetItemKind(const QTreeWidgetItem* item) { return GetTreeInfo(item).kind; }
    // The database root above an item (or the item itself).
    static QTreeWidgetItem* RootOf(QTreeWidgetItem* item);

    // Select All, which does nothing here: the tree selects one item, and
    // the command must not fall through to the list's rows.
    bool OnCmdMsg(int commandId) override;
    void OnEditSelectAll() { }

    // The view's update: every hint the document broadcast, except the pane's own.
    void OnUpdate(QObject* sender, int hint, CUpdateHint* hintObject);

    bool FilllVardel_mdb_AdditionalTreesItems(QTreeWidgetItem* root, QString& label);
    bool FillVardelAreaRegion(QTreeWidgetItem* root);
    bool FillVardelDatabase(QTreeWidgetItem* area);
    void RefreshDatabaseRoot();
    void RefillExpandedAreas();
    void ReselectAfterChange();

    void UpdateSentMessages();
    void UpdateUnrecognisedMessages();
    void UpdateFailedMessage();
    void UpdateIncomingMessages();
    void UpdateSMSRepeaterConfigDisplay();
    void UpdateAlarmHistory();
    void UpdateOutgoingMessagesCount();
    void UpdateSelectedOutgoingCount();

    // The sent-messages query handed to the list pane with the sent folder.
    static QString SentMessagesQuery();

    // The export commands of the tree's popups. Those of a logger or an
    // area/region work on the selected item of that kind; the folders'
    // export the current database.
    void OnExportNoctalDataToCsv();
    void OnExportAreaNoctalDataToCsv();
    void OnExportAreaNoctalDetailsToCsv();
    void OnExportActiveNoctalPhonesToCsv();
    void OnExportActiveNoctalsForReaderToCsv();
    void OnExportRepeaterConfigurationsToCsv();
    void OnExportAlarmHistoryToCsv();
    // An item as the commands take it, by value: no item is held across a
    // dialog or a question; it is found again by its labels afterwards.
    struct TreeTarget
    {
        int kind = -1;
        QString label;
        QString parentLabel;
        QString areaText; // the item data's text: a logger's area/region
        QString rootLabel;
        QString databasePath; // of the item's root
    };
    TreeTarget TargetOf(QTreeWidgetItem* item) const;
    // The item again, by its root's label and its own (and its parent's).
    QTreeWidgetItem* FindTarget(const TreeTarget& target) const;

    // The commands of the popups of loggers, areas/regions, database roots
    // and folders. Each works on the item the popup was opened on.
    void ShowNoctalStatus(QTreeWidgetItem* item);
    void OnViewNoctalDetails(const TreeTarget& logger);
    void OnModifyNoctal(const TreeTarget& logger);
    void OnConfigureSmsRepeater(const TreeTarget& logger);
    void OnMoveNoctal(const TreeTarget& logger);
    void OnNoctalsloggersMakeloggeractive(const TreeTarget& logger);
    void OnNoctalsloggersMakeloggerinactive(const TreeTarget& logger);
    void OnVardelDelete(const TreeTarget& logger);
    void OnManualLevelSpread(const TreeTarget& logger);
    void OnAddNoctal(const TreeTarget& area);
    void OnVardelarearegionRenamearearegion(const TreeTarget& area);
    void OnVardeldatabaseRemovedatabase(const TreeTarget& area);
    void OnArearegionInactivateallloggers(const TreeTarget& area);
    void OnSelectAreaActivation(const TreeTarget& area);
    void OnChangeAreaPipeSensitivity(const TreeTarget& area);
    void OnAddAreasRegions(const TreeTarget& root);
    // Closes the root's database: it leaves the pane's list (found by its
    // path), and when it was the last one the document keeps none open.
    void OnMsaccessdatabaseRemoveAccessDatabase(const TreeTarget& root);
    void OnPcPhoneNumber(const TreeTarget& root);
    void OnViewNoctalsInLeak(const TreeTarget& root);
    void OnAddSmsRepeaterConfiguration(const TreeTarget& folder);
    // Runs a popup command by id on the selected item; false for a command
    // the pane does not run.
    bool OnCommand(int commandId);
    // Whether a popup command is one of the pane's.
    static bool RunsCommand(int commandId);
    // The popup of menu 161 for the item's kind, its commands run on that
    // item; only the commands the pane runs are enabled. Null for a kind
    // without a popup.
    std::unique_ptr<CContextMenu> CreateItemPopup(QTreeWidgetItem* item);

    // The branch of DMAs and unit locations. No fill routine inserts a DMA
    // item; FillDMA lists a DMA item's units under its show filter.
    bool FillDMA(QTreeWidgetItem* dma);
    // The popups of a DMA and a unit location, adjusted to the item.
    void PrepareDmaPopup(CContextMenu& menu, QTreeWidgetItem* dma);
    void PrepareUnitPopup(CContextMenu& menu, QTreeWidgetItem* location);
    // Sets one show filter on every DMA item of the first visible item's
    // level (ids 32863-32868, which no menu carries); the update handler
    // ticks the command of the last one set.
    void OnDmaShowFilter(int commandId);
    bool OnUpdateDmaShowFilter(int commandId) const;
    void ShowUnitStatus(QTreeWidgetItem* item);
    void OnViewHistogram(int histogramId);
    void OnCommandmenuConfigure();
    void OnCommandRequestconfiguration();
    void OnCommandmenuSynchronisetime();
    void RequestHistogram(int kind);
    void OnViewHistoryGraph();
    void OnCommandmenuMakeinactive();
    void OnCommandmenuMakeactive();
    void OnCommandReportinglocked();
    void OnCommandPurge();
    void OnDmaSynchronisetime();
    void OnDmaBatchreporttime();
    void OnTestSendSampleMessages();
    // Sets an item's data, and its picture with the picture's index.
    static void SetTreeInfo(QTreeWidgetItem* item, const CTreeInfo& info);
    void SetItemImage(QTreeWidgetItem* item, int image);

protected:
    bool event(QEvent* event) override;
    // Enter opens the status dialog of a unit location or a logger; it
    // never reaches the tree.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A right click selects the item under the cursor (and so makes its
    // database the current one), then opens the item's popup.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnItemexpanded(QTreeWidgetItem* item, bool expanded);
    void OnSelchanged(QTreeWidgetItem* current);
    // Makes the database of a root label the current one (document, setting
    // and title together); false when it is not listed or does not open,
    // which the operator is told.
    bool SwitchToRootDatabase(const QString& rootLabel);
    // Reads a root's branches from the root's own database: the document's
    // while it is the current one, else a connection opened for the read
    // alone, so that expanding a branch never changes the database the other
    // panes, the commands and the received reports work on. False when the
    // root is not listed or its database does not open.
    bool ReadRootDatabase(const QString& rootLabel, const std::function<void(LocationTreeRows&)>& read);
    void Rebuild();
    // A rebuild that leaves the tree as the operator left it: the expanded
    // items expanded again and the selected item selected and shown again.
    // After a database was opened, created or saved under a new name, only a
    // selection inside the database now current is kept; any other gives way
    // to that database's root, so the file the operator chose stays current.
    enum class KeptSelection { Any, InCurrentDatabase };
    void RebuildKeepingView(KeptSelection kept = KeptSelection::Any);
    // One expanded area/region filled again; the selected logger in it stays
    // selected without being shown again.
    void RefillAreaKeepingSelection(QTreeWidgetItem* area);
    // The items of the loggers a report brought rows for, in the expanded
    // areas/regions of the current database; the selection is shown again
    // when it is one of them or their area/region.
    void RefreshLoggers(const QList<HintedLogger>& loggers);
    QTreeWidgetItem* FindByPath(const QStringList& path) const;
    static QStringList PathOf(const QTreeWidgetItem* item);
    void BroadcastShow(int displayKind);
    void Reselect(QTreeWidgetItem* item);
    void AddPlaceholder(QTreeWidgetItem* item);
    // An area/region's item with its placeholder, not yet in the tree.
    QTreeWidgetItem* NewAreaItem(const QString& name);
    // An expanded root that shows no default area/region shows what its
    // database lists (ShowListedAreas): a report or an import that filed the
    // first logger there, beside the areas/regions shown, listed it after the
    // root was filled. When the list cannot be read, the default area/region
    // is added after the others all the same.
    void ShowListedDefaultArea(QTreeWidgetItem* root);
    // An expanded root shows the areas/regions its database lists, as
    // opening the file again would: an item no longer listed goes (with the
    // selection in it, which goes to the root), a name listed and not shown
    // gets an item where the read lists it, and the items still listed keep
    // their place and branches. False when the list cannot be read (the
    // read logs it): the root keeps the items it shows.
    bool ShowListedAreas(QTreeWidgetItem* root);
    // The root's item of the area/region of that name, in any case.
    static QTreeWidgetItem* AreaItem(QTreeWidgetItem* root, const QString& name);
    QTreeWidgetItem* NewItem(const QString& label, int image, const CTreeInfo& info);
    void UpdateFolder(int kind);
    void OnDmaShow(int filter);
    QTreeWidgetItem* SelectedOfKind(int kind) const;
    // The item of a unit location, found again after a notice or question.
    QTreeWidgetItem* FindUnitLocationItem(const QString& location) const;
    void SetUnitImage(const QString& location, int image);
    // The pane's commands, one row each, looked up by id (null for an id of
    // no row).
    struct TreeCommand;
    static const TreeCommand* FindTreeCommand(int commandId);
    // Runs a command on the item given (or on the selected item, for the
    // commands that read it); false for a command the pane does not run.
    bool RunCommand(const TreeTarget& item, int commandId);
    void ClearMessageTable(const TreeTarget& folder, MessageTableClearing::Table table);
    void DeleteSmsLog(MessageTableClearing::SmsLog log, const char* routine);
    // Refills the expanded areas/regions under a root, found by its label.
    void RefillExpandedAreasOf(const QString& rootLabel);
    void RefillArea(const QString& rootLabel, const QString& areaLabel);
    void OnItemActivated(QTreeWidgetItem* item);

    ApplicationState& m_State;
    CTavrinDoc& m_Document;
    OpenDatabaseList m_OpenDatabases;
    QList<QIcon> m_Images;
    bool m_bTreeBuilt = false;
    bool m_bReportingLocked = false;
    // One per command 32863-32868, in the order of DmaBranch::kLevelFilterCommands.
    static constexpr int kDmaShowFilterFlags = 6;
    bool m_DmaShowFilterFlags[kDmaShowFilterFlags] = {true, false, false, false, false, false};
    // The index of an item's picture, beside the picture itself.
    static constexpr int kImageRole = Qt::UserRole + 1;
    QString m_ReselectLabel;
};
