#pragma once
// The main window's menu (menu 128) and the actions behind it, found by
// command id. Commands are toggled by their own check marks, so the actions
// are the check-mark state that the toggle commands read.

#include <QHash>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

class CMainMenu : public QObject
{
    Q_OBJECT
public:
    // Builds the menus into menuBar.
    CMainMenu(QMenuBar* menuBar, QObject* parent = nullptr);

    QAction* Action(int commandId) const;
    bool IsChecked(int commandId) const;
    void SetChecked(int commandId, bool checked);
    QList<int> CommandIds() const;

signals:
    // A menu item (or a toolbar button sharing its action) was chosen.
    void Command(int commandId);

private:
    QAction* Add(QMenu* menu, int commandId, const QString& text, bool checkable = false);

    QHash<int, QAction*> m_Actions;
};
