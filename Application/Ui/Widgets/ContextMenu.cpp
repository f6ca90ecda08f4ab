/*
 * Turns a MenuItem tree into a QMenu with submenus. AddItems walks the tree recursively:
 * separators become separators, popups become submenus that are filled the same way, and commands
 * become actions. Each action stores its id as data, is recorded in m_Actions under that id, and
 * emits Command with the id when triggered. Action, SetChecked and Submenu then look up what
 * AddItems built.
 */
#include "Ui/Widgets/ContextMenu.h"

#include "Core/Shell/MenuResource.h"

// Delegates to the data constructor with the popup that MenuResource::ContextPopup gives for the
// position.
CContextMenu::CContextMenu(int position, QWidget* parent)
    : CContextMenu(MenuResource::ContextPopup(position), parent)
{
}

CContextMenu::CContextMenu(const MenuItem& popup, QWidget* parent)
    : QMenu(popup.text, parent)
{
    AddItems(this, popup);
}

QAction* CContextMenu::Action(int commandId) const
{
    // QHash::value returns a null pointer for an id that was never inserted.
    return m_Actions.value(commandId);
}

void CContextMenu::SetChecked(int commandId, bool checked)
{
    if (QAction* action = Action(commandId)) {
        // The action is made checkable first, because setChecked has no effect on an action that
        // is not checkable.
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

QMenu* CContextMenu::Submenu(const QString& text) const
{
    // findChildren searches recursively, so a nested submenu is found too; when two share a title,
    // the first one found is returned.
    for (QMenu* menu : findChildren<QMenu*>()) {
        if (menu->title() == text)
            return menu;
    }
    return nullptr;
}

void CContextMenu::AddItems(QMenu* menu, const MenuItem& popup)
{
    for (const MenuItem& item : popup.items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Popup:
            // addMenu creates the submenu as a child of menu, and the recursion fills it from the
            // popup's own items.
            AddItems(menu->addMenu(item.text), item);
            break;
        case MenuItem::Kind::Command: {
            QAction* action = menu->addAction(item.text);
            action->setData(item.id);
            // Ticked entries are the ones a window ticks or unticks as it opens the popup.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            action->setEnabled(!item.grayed);
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { emit Command(id); });
            // A repeated id overwrites the earlier entry, so Action finds the last one added,
            // while every copy still emits Command.
            m_Actions.insert(id, action);
            break;
        }
        }
    }
}
