#pragma once
// The main window: the menu, and the three panes in two splitters - the
// location pane on the left, the list pane above the graph pane on the right.
// Its title is "Tavrin - " and the open database's path.

#include <QMainWindow>

class ApplicationState;
class CMainMenu;
class QSplitter;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(ApplicationState& state, QWidget* parent = nullptr);

    CMainMenu& GetMenu() { return *m_Menu; }
    QSplitter& GetOuterSplitter() { return *m_OuterSplitter; }
    QSplitter& GetInnerSplitter() { return *m_InnerSplitter; }

    // "Tavrin - " followed by the setting DatabaseName.
    void UpdateTitle();

protected:
    // The close box leaves the program running; only Exit ends it.
    void closeEvent(QCloseEvent* event) override;

private:
    // Each pane is made in one place, so that the real panes slot in here.
    QWidget* CreateLocationPane();
    QWidget* CreateDataPane();
    QWidget* CreateGraphPane();

    ApplicationState& m_State;
    CMainMenu* m_Menu = nullptr;
    QSplitter* m_OuterSplitter = nullptr;
    QSplitter* m_InnerSplitter = nullptr;
    bool m_bExiting = false;

    friend class CTavrinApp;
};
