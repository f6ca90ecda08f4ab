#pragma once
// The list pane on a fixture's document, driven as the operator drives it:
// shown at a size, sent the hint the location pane sends when an item is
// chosen, read back from its model (column titles, cells), rows selected,
// keys pressed and popup commands run. The fixture is a DocumentFixture or
// one made from it. For window tests only.

#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSize>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

template <class Fixture>
class DataPaneFixture : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        this->app.m_DateFormatIndex = 1; // MM/DD/YY
        pane = std::make_unique<CDataPane>(this->app, *this->document);
        pane->OnInitialUpdate();
        pane->resize(paneSize);
        pane->show();
    }

    void TearDown() override
    {
        pane.reset();
        Fixture::TearDown();
    }

    // What the location pane broadcasts when an item is chosen.
    void Show(int kind, const QString& first = QString(), const QString& second = QString())
    {
        CUpdateHint hint(kind);
        hint.SetFirstText(first);
        hint.SetSecondText(second);
        this->document->UpdateAllViews(nullptr, HINT_SHOW, &hint);
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (int i = 0; i < pane->model()->columnCount(); ++i)
            titles << pane->model()->headerData(i, Qt::Horizontal).toString();
        return titles;
    }
    QStringList Cells(int column) const
    {
        QStringList cells;
        for (int row = 0; row < pane->model()->rowCount(); ++row)
            cells << pane->model()->index(row, column).data().toString();
        return cells;
    }
    void Select(std::initializer_list<int> rows)
    {
        pane->clearSelection();
        for (int row : rows)
            pane->selectionModel()->select(pane->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void Select(int row) { Select({row}); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(pane.get(), &press);
    }
    // Runs a popup command as the operator would: popup, then its item.
    void Run(int commandId)
    {
        CContextMenu* menu = pane->ShowContextMenu(QPoint(10, 10));
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->Action(commandId);
        ASSERT_NE(action, nullptr) << commandId;
        action->trigger();
    }
    // A popup's items as the operator reads them: "-" for a separator,
    // "<submenu> > <item> / <item>" for a submenu.
    static QStringList Items(const QMenu* menu)
    {
        QStringList items;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                items << QStringLiteral("-");
            else if (action->menu())
                items << action->text() + QStringLiteral(" > ") + Items(action->menu()).join(QStringLiteral(" / "));
            else
                items << action->text();
        }
        return items;
    }

    // The size the pane is shown at.
    QSize paneSize{800, 300};
    std::unique_ptr<CDataPane> pane;
};
