#pragma once
// The list pane in the upper right of the main window. On the view hint
// HINT_SHOW it refills itself in the display mode the hint's kind names:
// the old rows go, the mode's columns go up (with the widths the settings
// keep) and the mode's rows are read through the document. A column click
// sorts with the mode's compare; the popups of menu 161, the Edit commands
// and a few keys run the mode's commands. A logger's history, the alarm
// history and the area/region summary print as reports (the last one as the
// loggers in leak).

#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/LoggerListRows.h"
#include "Core/Printing/DataPaneReport.h"
#include "Ui/Printing/PrintDriver.h"
#include "Ui/Widgets/ViewCommandTarget.h"

#include <QTreeView>

#include <memory>
#include <vector>

class AlarmHistoryCommands;
class ApplicationState;
class CContextMenu;
class CTavrinDoc;
class CUpdateHint;
class DataPaneModel;
class LoggerListCommands;
class MessageFolderCommands;
class RepeaterListCommands;

class CDataPane : public QTreeView, public ViewCommandTarget, public CPrintable
{
    Q_OBJECT
public:
    CDataPane(ApplicationState& state, CTavrinDoc& document, QWidget* parent = nullptr);
    ~CDataPane() override;

    CTavrinDoc* GetDocument() { return &m_Document; }
    DataPaneModel& GetModel() { return *m_Model; }
    int GetDisplayMode() const { return m_DisplayMode; }
    const SortState& GetSortState() const { return m_Sort; }
    // The logger that the last fill of a logger's history showed.
    const LoggerListRows::NoctalHistoryLogger& GetNoctalLogger() const { return m_NoctalLogger; }

    // The pictures of the cells; the main window calls it once.
    void OnInitialUpdate();
    // The view's update: every hint the document broadcast.
    void OnUpdate(QObject* sender, int hint, CUpdateHint* hintObject);

    // Called by every fill with its own mode before it writes its rows.
    void SetDisplayMode(int mode);
    // Hands the widths of the mode's columns to the settings.
    void SaveColumnWidths(int mode);
    void OnColumnClick(int column);

    // The popup of the mode in force, adjusted, or null when the mode shows
    // none now (no rows or no row selected). The last one shown stays here.
    CContextMenu* ShowContextMenu(const QPoint& globalPosition);
    CContextMenu* GetContextMenu() const { return m_pContextMenu.get(); }

    // The commands of the popups and of the Edit commands.
    void OnCommand(int commandId);
    // Whether a command is one of the pane's.
    static bool AnswersCommand(int commandId);
    bool OnCmdMsg(int commandId) override;
    void OnEditCopy();
    void OnEditCut();
    void OnEditSelectAll();
    void CopyToClipboard();
    void OnUnrecognisedmessagesRemove();
    void OnDatapanesentmessagesClearselectedsentmessage();
    void OnDatapanefailedRemove();
    void OnDatapaneincomingRemoveselectedmessage();
    void OnDatapaneSentmessagesClearAllsentmessages();
    void OnDatapaneincomingClearallincomingmessages();
    void OnDatapanefailedSendnow();
    // A location's leak events, on the first selected event.
    void OnMarkAsRepaired();
    void OnMarkAsLeak();
    void OnAddNotes();
    void OnModifyNotes();
    void OnViewNotes();
    void OnLocationcommandsClearnotes();
    void OnLocationcommandsRemove();
    void OnDblClick();
    // A logger's history: deletes the first selected report.
    void OnDatapanenoctalDeleteselecteddatareport();
    // The repeater list's commands and the alarm history's.
    void OnEditRepeaterConfiguration();
    void OnAddRepeaterConfiguration();
    void OnDatapanesmsrepeaterconfigDeleteselectedconfiguration();
    void OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration();
    void OnRepeaterInformation();
    void OnRepeaterAlarmSpecification();
    void OnExportAlarmHistory();
    void OnDatapanealarmhistoryDeleteselectedalarmhistory();

    // Printing the report of the mode in force.
    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnBeginPrinting(QPaintDevice& printer, CPrintInfo& info) override;
    void OnPrint(QPainter& painter, CPrintInfo& info) override;
    void OnEndPrinting(CPrintInfo& info) override;
    // A page of the job under way as OnPrint draws it, in the units of the
    // rectangle it is laid out in; nothing outside a job.
    DrawList PrintedPage(int page);
    DrawRect PrintLayout() const { return m_PrintLayout; }
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnViewLoggersInLeak();

    // Positions of the selected rows, from the top.
    std::vector<int> SelectedPositions() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const DisplayModeInfo* ModeInfo() const { return DisplayModes::Find(m_DisplayMode); }
    std::vector<DataPaneRow> SelectedRows() const;
    // Deletes the first selected row's message in the mode in force.
    void DeleteFirstSelected();
    // Removes the row of a message whose table row went, found by its ID.
    void RemoveRowOf(int mode, const DataPaneRow& row);
    void OnSectionResized(int column, int newSize);
    // Runs an event command on a copy of the first selected event's row and
    // shows what it changed on the row of that event, found again by its ID.
    void ChangeFirstSelectedEvent(bool (LoggerListCommands::*command)(DataPaneRow&));
    // Greys the mark and notes items of the events' popup by the row's pictures.
    void AdjustLocationHistoryPopup(CContextMenu& menu) const;
    // The first selected row when the mode in force is mode and has rows.
    bool FirstSelectedRow(int mode, DataPaneRow& row) const;
    // Removes the row that shows exactly these texts, if the mode still shows it.
    void RemoveRowShowing(int mode, const DataPaneRow& row);

    ApplicationState& m_State;
    CTavrinDoc& m_Document;
    DataPaneModel* m_Model;
    std::unique_ptr<MessageFolderCommands> m_Commands;
    std::unique_ptr<LoggerListCommands> m_LoggerCommands;
    LoggerListRows::NoctalHistoryLogger m_NoctalLogger;
    std::unique_ptr<RepeaterListCommands> m_RepeaterCommands;
    std::unique_ptr<AlarmHistoryCommands> m_AlarmCommands;
    std::unique_ptr<CContextMenu> m_pContextMenu;
    int m_DisplayMode = DisplayKind::Nothing;
    SortState m_Sort;
    // While a mode's columns are put up, their widths are not stored.
    bool m_bSettingColumns = false;
    // The report of the print job under way.
    std::unique_ptr<CDataPaneReport> m_pPrintReport;
    CDataPaneReport::LineHeights m_PrintLineHeights;
    // The page's rectangle as the report is laid out in it, and the scale
    // that brings it onto the paper.
    DrawRect m_PrintLayout;
    double m_PrintScale = 1;
};
