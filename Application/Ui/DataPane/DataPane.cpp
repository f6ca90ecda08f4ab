/*
 * Shows one display mode at a time as a flat list of rows in a QTreeView over a DataPaneModel.
 * OnUpdate takes a show hint, looks up the mode's DisplayModeInfo, switches the columns and fills
 * the rows with the mode's build function. Column widths are saved to and restored from the
 * registry settings for each mode. Popup commands and Edit commands are looked up in kPaneCommands
 * and run as member functions. These handlers pass the selected rows to the folder, logger,
 * repeater or alarm command objects and, when a change succeeds, remove or replace the row on
 * screen with the same first-column text. A refill while a question or dialog is open is handled
 * by checking the mode again and searching for the row by that text.
 */
#include "Ui/DataPane/DataPane.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataPane/AlarmHistoryCommands.h"
#include "Core/DataPane/LoggerListCommands.h"
#include "Core/DataPane/MessageFolderCommands.h"
#include "Core/DataPane/RepeaterListCommands.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/CommandTable.h"
#include "Core/Shell/RegistrySettings.h"
#include "Ui/DataPane/DataPaneModel.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>

// The pictures live in the Ui library's own resource file.
static void InitListImages()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in this global function.
    // It must run before the ":/list/" pictures are loaded.
    Q_INIT_RESOURCE(list);
}

namespace {

// One row of the command table: a command id and the pane member that handles it.
struct PaneCommand
{
    int id;
    // Called as (this->*run)(), so every handler takes no arguments and reads the selection
    // itself.
    void (CDataPane::*run)();
    // Edit > Cut, Copy and Select All, which the main window offers too.
    bool editCommand = false;
};

// The commands of the popups of every display mode and the Edit commands,
// one row each.
const PaneCommand kPaneCommands[] = {
    {ID_COPY_UNRECOGNISED_MESSAGES, &CDataPane::CopyToClipboard},
    {ID_COPY_SENT_MESSAGES, &CDataPane::CopyToClipboard},
    {ID_COPY_FAILED_MESSAGES, &CDataPane::CopyToClipboard},
    {ID_COPY_INCOMING_MESSAGES, &CDataPane::CopyToClipboard},
    {ID_UNRECOGNISEDMESSAGES_REMOVE, &CDataPane::OnUnrecognisedmessagesRemove},
    {ID_DATAPANESENTMESSAGES_CLEARSELECTEDSENTMESSAGE, &CDataPane::OnDatapanesentmessagesClearselectedsentmessage},
    {ID_DATAPANE_SENTMESSAGES_CLEAR_ALLSENTMESSAGES, &CDataPane::OnDatapaneSentmessagesClearAllsentmessages},
    {ID_DATAPANEFAILED_SENDNOW, &CDataPane::OnDatapanefailedSendnow},
    {ID_DATAPANEFAILED_REMOVE, &CDataPane::OnDatapanefailedRemove},
    {ID_DATAPANEINCOMING_REMOVESELECTEDMESSAGE, &CDataPane::OnDatapaneincomingRemoveselectedmessage},
    {ID_DATAPANEINCOMING_CLEARALLINCOMINGMESSAGES, &CDataPane::OnDatapaneincomingClearallincomingmessages},
    {ID_MARK_AS_REPAIRED, &CDataPane::OnMarkAsRepaired},
    {ID_MARK_AS_LEAK, &CDataPane::OnMarkAsLeak},
    {ID_ADD_NOTES, &CDataPane::OnAddNotes},
    {ID_MODIFY_NOTES, &CDataPane::OnModifyNotes},
    {ID_VIEW_NOTES, &CDataPane::OnViewNotes},
    {ID_LOCATIONCOMMANDS_CLEARNOTES, &CDataPane::OnLocationcommandsClearnotes},
    {ID_LOCATIONCOMMANDS_REMOVE, &CDataPane::OnLocationcommandsRemove},
    {ID_DATAPANENOCTAL_DELETESELECTEDDATAREPORT, &CDataPane::OnDatapanenoctalDeleteselecteddatareport},
    {ID_PRINT_NOCTAL_HISTORY, &CDataPane::OnFilePrint},
    {ID_PRINT_ALARM_HISTORY, &CDataPane::OnFilePrint},
    {ID_PRINT_LOGGERS_IN_LEAK, &CDataPane::OnFilePrint},
    {ID_PREVIEW_NOCTAL_HISTORY, &CDataPane::OnFilePrintPreview},
    {ID_PREVIEW_ALARM_HISTORY, &CDataPane::OnFilePrintPreview},
    {ID_PREVIEW_LOGGERS_IN_LEAK, &CDataPane::OnFilePrintPreview},
    {ID_VIEW_LOGGERS_IN_LEAK, &CDataPane::OnViewLoggersInLeak},
    {ID_EDIT_REPEATER_CONFIGURATION, &CDataPane::OnEditRepeaterConfiguration},
    {ID_ADD_REPEATER_CONFIGURATION, &CDataPane::OnAddRepeaterConfiguration},
    {ID_DATAPANESMSREPEATERCONFIG_DELETESELECTEDCONFIGURATION,
     &CDataPane::OnDatapanesmsrepeaterconfigDeleteselectedconfiguration},
    {ID_DATAPANESMSREPEATERCONFIG_GETSMSREPEATERCONFIGURATION,
     &CDataPane::OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration},
    {ID_REPEATER_INFORMATION, &CDataPane::OnRepeaterInformation},
    {ID_REPEATER_ALARM_SPECIFICATION, &CDataPane::OnRepeaterAlarmSpecification},
    {ID_EXPORT_ALARM_HISTORY, &CDataPane::OnExportAlarmHistory},
    {ID_DATAPANEALARMHISTORY_DELETESELECTEDALARMHISTORY, &CDataPane::OnDatapanealarmhistoryDeleteselectedalarmhistory},
    {ID_EDIT_COPY, &CDataPane::OnEditCopy, true},
    {ID_EDIT_CUT, &CDataPane::OnEditCut, true},
    {ID_EDIT_SELECT_ALL, &CDataPane::OnEditSelectAll, true},
};

} // namespace

// The model is a Qt child of the pane. The four command objects are owned through unique_ptr and
// all act on the same document.
CDataPane::CDataPane(ApplicationState& state, CTavrinDoc& document, QWidget* parent)
    : QTreeView(parent)
    , m_State(state)
    , m_Document(document)
    , m_Model(new DataPaneModel(this))
    , m_Commands(std::make_unique<MessageFolderCommands>(document, this))
    , m_LoggerCommands(std::make_unique<LoggerListCommands>(document, this))
    , m_RepeaterCommands(std::make_unique<RepeaterListCommands>(document))
    , m_AlarmCommands(std::make_unique<AlarmHistoryCommands>(document))
{
    setObjectName(QStringLiteral("DataPane"));
    setModel(m_Model);
    // A report list: full rows, no tree decoration, one row selected at a time
    // until a mode allows more.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    // The arrow shows the column sorted last; rows as read show none.
    header()->setSortIndicatorShown(true);
    // Section -1 means no column, so the arrow is hidden until a sort is made.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sectionClicked, this, &CDataPane::OnColumnClick);
    // The old size is not needed; only the new width is saved.
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { OnSectionResized(column, newSize); });
    // Every document update reaches OnUpdate, which decides from the hint whether to refill the
    // rows or only repaint.
    connect(&m_Document, &CTavrinDoc::ViewsUpdated, this, &CDataPane::OnUpdate);
    connect(this, &QAbstractItemView::doubleClicked, this, &CDataPane::OnDblClick);
}

CDataPane::~CDataPane() = default;

void CDataPane::OnInitialUpdate()
{
    // One set of pictures for every mode, in the order of DataPaneImage.
    InitListImages();
    // Each picture is loaded from ":/list/<number>.png", and its place in the list is its image
    // index.
    QList<QIcon> images;
    for (int bitmap : {154, 155, 156, 157, 302, 307})
        images.append(QIcon(QStringLiteral(":/list/%1.png").arg(bitmap)));
    m_Model->SetImages(images);
}

void CDataPane::OnUpdate(QObject*, int hint, CUpdateHint* hintObject)
{
    // A refill needs a show hint, a hint object and a known mode with a build function; any other
    // update only repaints the visible rows.
    const DisplayModeInfo* info = hint == HINT_SHOW && hintObject ? DisplayModes::Find(hintObject->GetKind()) : nullptr;
    if (!info || !info->build) {
        viewport()->update();
        return;
    }
    // The columns are switched before the rows are built, so the new rows match the new columns.
    SetDisplayMode(info->mode);
    // Printing and the report deletion go on naming this logger.
    if (info->mode == DisplayKind::Logger)
        m_NoctalLogger = LoggerListRows::NoctalHistoryLogger::FromHint(*hintObject);
    std::vector<DataPaneRow> rows;
    info->build(m_Document, *hintObject, rows);
    m_Model->SetRows(std::move(rows));
    // The rows come in built order, so the sort arrow is cleared.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void CDataPane::SetDisplayMode(int mode)
{
    // The widths of the mode still on screen are saved first. The rows are cleared even when the
    // mode does not change, and in that case the columns and widths stay as they are.
    SaveColumnWidths(m_DisplayMode);
    m_Model->Clear();
    if (mode == m_DisplayMode)
        return;
    const DisplayModeInfo* info = DisplayModes::Find(mode);
    // resizeSection emits sectionResized, and this flag keeps OnSectionResized from saving the
    // widths that are being restored.
    m_bSettingColumns = true;
    // An unknown mode gets no columns and keeps its current selection mode, but still becomes
    // m_DisplayMode.
    m_Model->SetColumns(info ? info->columns : QList<DataPaneColumn>());
    if (info) {
        setSelectionMode(info->multipleSelection ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
        const CRegistrySettings& settings = m_State.GetSettings();
        for (int column = 0; column < info->columns.size(); ++column)
            header()->resizeSection(column, (settings.*info->getWidth)(column));
    }
    m_bSettingColumns = false;
    m_DisplayMode = mode;
}

void CDataPane::SaveColumnWidths(int mode)
{
    const DisplayModeInfo* info = DisplayModes::Find(mode);
    // The header only holds widths for m_DisplayMode, so widths are never saved under any other
    // mode.
    if (!info || mode != m_DisplayMode)
        return;
    CRegistrySettings& settings = m_State.GetSettings();
    for (int column = 0; column < info->columns.size(); ++column)
        (settings.*info->setWidth)(column, header()->sectionSize(column));
}

void CDataPane::OnSectionResized(int column, int newSize)
{
    const DisplayModeInfo* info = ModeInfo();
    // Sections outside the mode's columns are not saved.
    if (m_bSettingColumns || !info || column >= info->columns.size())
        return;
    (m_State.GetSettings().*info->setWidth)(column, newSize);
}

void CDataPane::OnColumnClick(int column)
{
    const DisplayModeInfo* info = ModeInfo();
    // The header turns its arrow round by itself on a click; the arrow
    // follows the sort made here instead.
    if (!info || !info->compare) {
        header()->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    // m_Sort chooses the column and direction, the model sorts with the mode's compare function,
    // and the arrow is set from that result.
    m_Sort.UpdateSortOrder(column, m_DisplayMode);
    m_Model->Sort(info->compare, m_Sort.column, m_Sort.ascending);
    m_Sort.Sorted(column, m_DisplayMode);
    header()->setSortIndicator(m_Sort.column, m_Sort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

std::vector<int> CDataPane::SelectedPositions() const
{
    std::vector<int> positions;
    if (!selectionModel())
        return positions;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        positions.push_back(index.row());
    std::sort(positions.begin(), positions.end());
    return positions;
}

std::vector<DataPaneRow> CDataPane::SelectedRows() const
{
    // The copies are in top-to-bottom order, because the positions are sorted.
    std::vector<DataPaneRow> rows;
    for (int position : SelectedPositions())
        rows.push_back(m_Model->Row(position));
    return rows;
}

CContextMenu* CDataPane::ShowContextMenu(const QPoint& globalPosition)
{
    const DisplayModeInfo* info = ModeInfo();
    // Returns null when the mode has no popup (-1), or when it needs a selection and there are no
    // rows or none is selected.
    if (!info || info->popup < 0)
        return nullptr;
    if (!info->popupWithoutSelection && (m_Model->rowCount() == 0 || SelectedPositions().empty()))
        return nullptr;
    // Replaces any earlier popup, and the pane owns the menu.
    m_pContextMenu = std::make_unique<CContextMenu>(info->popup, this);
    connect(m_pContextMenu.get(), &CContextMenu::Command, this, &CDataPane::OnCommand);
    // Only the location history enables and disables its items to match the selected event.
    if (m_DisplayMode == DisplayKind::UnitLocation)
        AdjustLocationHistoryPopup(*m_pContextMenu);
    m_pContextMenu->popup(globalPosition);
    return m_pContextMenu.get();
}

void CDataPane::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key and Shift+F10 open the popup where the mouse cursor is.
    const QPoint position = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : QCursor::pos();
    // The event is ignored when no menu opened, so it can pass on to the parent.
    if (!ShowContextMenu(position))
        event->ignore();
}

void CDataPane::keyPressEvent(QKeyEvent* event)
{
    // Without the main window's shortcuts (Ctrl+Insert, Shift+Delete, or a
    // pane on its own) the Edit keys reach the pane itself.
    if (event->matches(QKeySequence::Copy)) {
        OnEditCopy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        OnEditCut();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        OnEditSelectAll();
        return;
    }
    // Delete in the unrecognised folder removes the selected messages. The key still reaches the
    // base class below.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier
        && m_DisplayMode == DisplayKind::UnrecognisedFolder)
        OnEditCut();
    if (m_DisplayMode == DisplayKind::UnitLocation && event->modifiers() == Qt::NoModifier) {
        const std::vector<int> positions = SelectedPositions();
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !positions.empty()
            && LoggerListRows::EventHasNotes(m_Model->Row(positions.front())))
            OnViewNotes();
        else if (event->key() == Qt::Key_Delete)
            OnLocationcommandsRemove();
    }
    // Keys other than the Edit sequences always reach the base class, so navigation keeps working
    // after the handling above.
    QTreeView::keyPressEvent(event);
}

void CDataPane::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // The height is not saved while the window is minimized, so the stored height stays usable.
    if (!window()->isMinimized())
        m_State.GetSettings().SetDataPaneHeight(height());
}

bool CDataPane::OnCmdMsg(int commandId)
{
    // The main window offers the Edit commands alone; the popups' commands
    // come through OnCommand.
    const PaneCommand* command = FindCommandRow(kPaneCommands, commandId);
    // Returns false for unknown ids and for popup-only commands, and true after running an Edit
    // command.
    if (!command || !command->editCommand)
        return false;
    (this->*command->run)();
    return true;
}

void CDataPane::OnCommand(int commandId)
{
    // Any row of the table runs, Edit commands included, and unknown ids are ignored.
    if (const PaneCommand* command = FindCommandRow(kPaneCommands, commandId))
        (this->*command->run)();
}

bool CDataPane::AnswersCommand(int commandId)
{
    return FindCommandRow(kPaneCommands, commandId) != nullptr;
}

void CDataPane::OnEditCopy()
{
    CopyToClipboard();
}

void CDataPane::OnEditCut()
{
    // Cut removes rows only in the unrecognised folder and the location history; in every other
    // mode it does nothing.
    if (m_DisplayMode == DisplayKind::UnrecognisedFolder)
        OnUnrecognisedmessagesRemove();
    else if (m_DisplayMode == DisplayKind::UnitLocation)
        OnLocationcommandsRemove();
}

void CDataPane::OnEditSelectAll()
{
    // Select All works only in the unrecognised folder, and only when it has rows.
    if (m_DisplayMode == DisplayKind::UnrecognisedFolder && m_Model->rowCount() > 0)
        selectAll();
}

void CDataPane::CopyToClipboard()
{
    QString text;
    // The clipboard is changed only when the command object reports that text was built for the
    // mode.
    if (m_Commands->CopyToClipboard(m_DisplayMode, SelectedRows(), text))
        QApplication::clipboard()->setText(text);
}

void CDataPane::OnUnrecognisedmessagesRemove()
{
    const std::vector<int> positions = SelectedPositions();
    if (m_DisplayMode != DisplayKind::UnrecognisedFolder || positions.empty())
        return;
    // The rows are found again by their ID once the question is answered.
    const std::vector<DataPaneRow> selected = SelectedRows();
    // One flag is kept for each selected row, in the same order, and only flagged rows are
    // removed.
    const std::vector<bool> deleted = m_Commands->OnUnrecognisedmessagesRemove(selected);
    for (size_t i = 0; i < selected.size(); ++i)
        if (deleted[i])
            RemoveRowOf(DisplayKind::UnrecognisedFolder, selected[i]);
}

void CDataPane::RemoveRowOf(int mode, const DataPaneRow& row)
{
    // Rows may have been refilled while the operator was asked.
    if (mode != m_DisplayMode)
        return;
    // The first row with the same first-column text is removed; if none matches, nothing changes.
    for (int position = 0; position < m_Model->rowCount(); ++position)
        if (m_Model->Row(position).texts.value(0) == row.texts.value(0)) {
            m_Model->RemoveRows({position});
            return;
        }
}

// Acts on the topmost selected row only, even under multiple selection. The mode is saved before
// the call, so RemoveRowOf can tell when the rows were refilled meanwhile.
void CDataPane::DeleteFirstSelected()
{
    const std::vector<int> positions = SelectedPositions();
    if (positions.empty())
        return;
    const int mode = m_DisplayMode;
    const DataPaneRow row = m_Model->Row(positions.front());
    if (m_Commands->DeleteSelectedMessage(mode, row))
        RemoveRowOf(mode, row);
}

void CDataPane::OnDatapanesentmessagesClearselectedsentmessage()
{
    // Each folder's remove command works only while that folder is shown.
    if (m_DisplayMode == DisplayKind::SentFolder)
        DeleteFirstSelected();
}

void CDataPane::OnDatapanefailedRemove()
{
    if (m_DisplayMode == DisplayKind::FailedFolder)
        DeleteFirstSelected();
}

void CDataPane::OnDatapaneincomingRemoveselectedmessage()
{
    if (m_DisplayMode == DisplayKind::ReceivedFolder)
        DeleteFirstSelected();
}

void CDataPane::OnDatapaneSentmessagesClearAllsentmessages()
{
    // The rows on screen stay until the folder is shown again.
    if (m_DisplayMode == DisplayKind::SentFolder)
        m_Commands->ClearAllMessages(DisplayKind::SentFolder);
}

void CDataPane::OnDatapaneincomingClearallincomingmessages()
{
    if (m_DisplayMode == DisplayKind::ReceivedFolder)
        m_Commands->ClearAllMessages(DisplayKind::ReceivedFolder);
}

void CDataPane::OnDatapanefailedSendnow()
{
    // The row leaves the failed list only when the command reports the send as done.
    const std::vector<int> positions = SelectedPositions();
    if (m_DisplayMode != DisplayKind::FailedFolder || positions.empty())
        return;
    const DataPaneRow row = m_Model->Row(positions.front());
    if (m_Commands->OnDatapanefailedSendnow(row))
        RemoveRowOf(DisplayKind::FailedFolder, row);
}

void CDataPane::AdjustLocationHistoryPopup(CContextMenu& menu) const
{
    const std::vector<int> positions = SelectedPositions();
    if (positions.empty())
        return;
    // Column 1's image holds the event's status: Mark as Repaired is offered only for a leak, and
    // Mark as Leak only for a repaired event. With no selection the menu stays as built.
    const DataPaneRow& row = m_Model->Row(positions.front());
    const int status = row.Image(1);
    const bool notes = LoggerListRows::EventHasNotes(row);
    const auto enable = [&menu](int commandId, bool enabled) {
        if (QAction* action = menu.Action(commandId))
            action->setEnabled(enabled);
    };
    enable(ID_MARK_AS_REPAIRED, status == IMAGE_LEAK);
    enable(ID_MARK_AS_LEAK, status == IMAGE_REPAIRED);
    enable(ID_ADD_NOTES, !notes);
    enable(ID_MODIFY_NOTES, notes);
    enable(ID_VIEW_NOTES, notes);
    enable(ID_LOCATIONCOMMANDS_CLEARNOTES, notes);
}

// The command gets a copy of the first selected row that it may change; when it returns true, that
// copy replaces the row with the same first-column text, if one is still shown.
void CDataPane::ChangeFirstSelectedEvent(bool (LoggerListCommands::*command)(DataPaneRow&))
{
    const std::vector<int> positions = SelectedPositions();
    if (m_DisplayMode != DisplayKind::UnitLocation || positions.empty())
        return;
    DataPaneRow row = m_Model->Row(positions.front());
    if (!((*m_LoggerCommands).*command)(row) || m_DisplayMode != DisplayKind::UnitLocation)
        return;
    // The list may have been refilled while the dialog or the question was up.
    for (int position = 0; position < m_Model->rowCount(); ++position)
        if (m_Model->Row(position).texts.value(0) == row.texts.value(0)) {
            // Only the first row with that text is replaced.
            m_Model->ReplaceRow(position, std::move(row));
            return;
        }
}

void CDataPane::OnMarkAsRepaired()
{
    ChangeFirstSelectedEvent(&LoggerListCommands::OnMarkAsRepaired);
}

void CDataPane::OnMarkAsLeak()
{
    ChangeFirstSelectedEvent(&LoggerListCommands::OnMarkAsLeak);
}

void CDataPane::OnAddNotes()
{
    ChangeFirstSelectedEvent(&LoggerListCommands::OnAddNotes);
}

void CDataPane::OnModifyNotes()
{
    ChangeFirstSelectedEvent(&LoggerListCommands::OnModifyNotes);
}

void CDataPane::OnLocationcommandsClearnotes()
{
    ChangeFirstSelectedEvent(&LoggerListCommands::OnLocationcommandsClearnotes);
}

void CDataPane::OnViewNotes()
{
    const std::vector<int> positions = SelectedPositions();
    // Viewing the notes never changes the row.
    if (m_DisplayMode == DisplayKind::UnitLocation && !positions.empty())
        m_LoggerCommands->OnViewNotes(m_Model->Row(positions.front()));
}

void CDataPane::OnLocationcommandsRemove()
{
    const std::vector<int> positions = SelectedPositions();
    if (m_DisplayMode != DisplayKind::UnitLocation || positions.empty())
        return;
    const DataPaneRow row = m_Model->Row(positions.front());
    if (m_LoggerCommands->OnLocationcommandsRemove(row))
        RemoveRowOf(DisplayKind::UnitLocation, row);
}

void CDataPane::OnDblClick()
{
    if (m_DisplayMode != DisplayKind::UnitLocation || m_Model->rowCount() == 0)
        return;
    const std::vector<int> positions = SelectedPositions();
    // An event with notes opens Modify, any other opens Add. With nothing selected, OnAddNotes
    // returns without doing anything.
    if (!positions.empty() && LoggerListRows::EventHasNotes(m_Model->Row(positions.front())))
        OnModifyNotes();
    else
        OnAddNotes();
}

void CDataPane::OnDatapanenoctalDeleteselecteddatareport()
{
    const std::vector<int> positions = SelectedPositions();
    if (m_DisplayMode != DisplayKind::Logger || positions.empty())
        return;
    // The deletion also needs m_NoctalLogger's serialAlphabet, which was stored by the last
    // OnUpdate that showed a logger.
    const DataPaneRow row = m_Model->Row(positions.front());
    // The other rows keep their positions; the pane does not refill itself.
    if (m_LoggerCommands->OnDatapanenoctalDeleteselecteddatareport(row, m_NoctalLogger.serialAlphabet))
        RemoveRowOf(DisplayKind::Logger, row);
}
