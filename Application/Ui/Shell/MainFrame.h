#pragma once
// The main window: the menu, the toolbar, the three panes in two splitters -
// the location pane on the left, the list pane above the graph pane on the
// right - and the status bar with the modem's signal bar. Its title is
// "Tavrin - " and the open database's path. It takes what the modem worker
// announces and hands received and sent messages to the dispatcher.
// Closing or minimising hides it into the tray; only Exit ends the program.
// Where the desktop has no tray it stays minimised instead, so that it can
// always come back.

#include "Core/Document/NewSmsIndicator.h"
#include "Core/Shell/SignalStrengthIndicator.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>

class ApplicationState;
class CDataPane;
class CGraphPane;
class CLocationPane;
class CMainMenu;
class CTavrinDoc;
class CTrayIcon;
class QLabel;
class QProgressBar;
class QSplitter;
class QToolBar;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kBlinkTimer = 4098;
    static constexpr int kSignalTimer = 4099;

    explicit CMainFrame(ApplicationState& state, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CMainMenu& GetMenu() { return *m_Menu; }
    QSplitter& GetOuterSplitter() { return *m_OuterSplitter; }
    QSplitter& GetInnerSplitter() { return *m_InnerSplitter; }
    QToolBar& GetToolBar() { return *m_ToolBar; }
    CTrayIcon& GetTrayIcon() { return *m_TrayIcon; }
    NewSmsIndicator& GetNewSmsIndicator() { return m_Indicator; }
    // Null until the first tick of the signal timer.
    QProgressBar* GetSignalBar() const { return m_SignalBar; }

    // "Tavrin - " followed by the setting DatabaseName.
    void UpdateTitle();
    // Puts the location pane on the document into the left cell (and builds
    // its tree), the list pane into the upper right one and the graph pane
    // into the lower right one.
    void AttachDocument(CTavrinDoc& document);
    // Null until a document is attached.
    CLocationPane* GetLocationPane() const { return m_LocationPane; }
    CDataPane* GetDataPane() const { return m_DataPane; }
    CGraphPane* GetGraphPane() const { return m_GraphPane; }
    // Widens the tree, never narrows it, to show its rows and the message
    // folders of its roots whole, counts included: the tree's width of a
    // first start.
    void FitLocationPaneToItems();

    // The commands the framework gives the active view (Edit, Print): first
    // to the pane that has the focus, then to the other panes; true when a
    // pane handled it.
    bool OnCmdMsg(int commandId);

    // The two timers' work (4098 blink, 4099 signal request); the timers
    // call it, tests call it directly.
    void OnTimer(int id);
    void CreateSignalProgressBar();
    void UpdateSignalStrength(qintptr exchangeNumber, int rssi);
    // The window came back (double-click on the tray icon, or from the
    // taskbar when there is no tray): the blinking stops.
    void OnResetNewSmsIndicator();
    // The Filters button is enabled while any list filter is on.
    void OnUpdateFilters();

    // One announcement of the modem exchange; the window takes the signal
    // strength (WM_SIGNAL_STRENGTH), queued on this thread.
    void OnExchangeMessage(int message, qintptr wParam, qintptr lParam);

protected:
    void changeEvent(QEvent* event) override;
    // The first show gives the tree the width it had at the end of the last run.
    void showEvent(QShowEvent* event) override;
    // The close box hides the window; only Exit ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    // Each pane is made in one place, so that the real panes slot in here.
    QWidget* CreateLocationPane();
    QWidget* CreateDataPane();
    QWidget* CreateGraphPane();
    // The graph pane on the document, in the lower right cell.
    void AttachGraphPane(CTavrinDoc& document);
    void CreateToolBar();
    void CreateStatusBar();
    // Hides the window into the tray; without a tray it is minimised.
    void HideToTray(bool minimised);
    QString NormalTip() const;

    ApplicationState& m_State;
    CMainMenu* m_Menu = nullptr;
    QSplitter* m_OuterSplitter = nullptr;
    CLocationPane* m_LocationPane = nullptr;
    CDataPane* m_DataPane = nullptr;
    QSplitter* m_InnerSplitter = nullptr;
    CGraphPane* m_GraphPane = nullptr;
    QToolBar* m_ToolBar = nullptr;
    QAction* m_FiltersButton = nullptr;
    QLabel* m_SignalLabel = nullptr;
    QProgressBar* m_SignalBar = nullptr;
    CTrayIcon* m_TrayIcon = nullptr;
    NewSmsIndicator m_Indicator;
    SignalStrengthIndicator m_Signal;
    QTimer m_BlinkTimer;
    QTimer m_SignalTimer;
    int m_WindowIconId = NewSmsIndicator::kNormalIcon;
    bool m_bExiting = false;
    // The tree's width from the settings, until the first show has set it.
    int m_PaneWidthToRestore = 0;
    // The list's height from the settings, likewise.
    int m_DataPaneHeightToRestore = 0;

    friend class CTavrinApp;
};
