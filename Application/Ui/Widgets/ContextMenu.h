#pragma once
// A popup of menu 161 as a QMenu. Every action carries its command id (as its
// data), so the window that shows the popup, and a test, finds and triggers
// commands by id. The window connects Command to its own command routine and
// shows the popup at the point with popup() or exec().

#include <QHash>
#include <QMenu>

struct MenuItem;

class CContextMenu : public QMenu
{
    Q_OBJECT
public:
    // The popup at position in menu 161 (ContextPopup::Position).
    explicit CContextMenu(int position, QWidget* parent = nullptr);
    // A popup given as data.
    explicit CContextMenu(const MenuItem& popup, QWidget* parent = nullptr);

    // The action of a command, in a submenu too; null for an id the popup lacks.
    QAction* Action(int commandId) const;
    // Ticks or unticks a command, also one the resource leaves unticked.
    void SetChecked(int commandId, bool checked);
    // The submenu that holds an entry of the given text, or null.
    QMenu* Submenu(const QString& text) const;

signals:
    // A command of the popup or of one of its submenus was chosen.
    void Command(int commandId);

private:
    void AddItems(QMenu* menu, const MenuItem& popup);

    QHash<int, QAction*> m_Actions;
};
