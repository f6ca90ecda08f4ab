/*
 * Checks that CContextMenu builds each popup as MenuResource describes it: the texts, separators
 * and submenus a user sees, and one enabled action per command carrying its id as data. Ticks
 * start from the resource and can be changed through SetChecked. Choosing a command, including one
 * inside a submenu, emits Command exactly once with its id.
 */
#include "Ui/Widgets/ContextMenu.h"

#include "Core/Shell/CommandIds.h"
#include "Core/Shell/MenuResource.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// What the operator sees of a menu: "-" for a separator, "text >" for a submenu.
QStringList Shown(const QMenu& menu)
{
    QStringList shown;
    // A submenu is listed only by its title followed by ' >'; its own items are not flattened in.
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            shown << QStringLiteral("-");
        else if (action->menu())
            shown << action->text() + QStringLiteral(" >");
        else
            shown << action->text();
    }
    return shown;
}

TEST(ContextMenuTest, ShowsTheLoggerPopupAsTheResourceHoldsIt)
{
    CContextMenu menu(ContextPopup::Noctal);
    // In a menu text '&&' shows as a single '&', so the last item reads 'Nivel & Dispersion'.
    EXPECT_EQ(Shown(menu),
              (QStringList{"Ver Detalles Noctal", "Modificar Detalles Noctal", "Export Datos Noctal a CSV",
                           "Configurar Repetidor SMS", "-", "Mover Noctal a Otra Area/Region", "Activar Noctal", "-",
                           "Borrar Noctal", "Inactivar Noctal", "-",
                           "Añadir/Cambiar Historico Nivel && Dispersion Manualmente"}));
    // Every Command item of the resource needs an action holding its id that is enabled and not
    // checkable. Separators and submenus are skipped.
    for (const MenuItem& item : MenuResource::ContextPopup(ContextPopup::Noctal).items) {
        if (item.kind != MenuItem::Kind::Command)
            continue;
        ASSERT_NE(menu.Action(item.id), nullptr) << item.id;
        EXPECT_EQ(menu.Action(item.id)->data().toInt(), item.id);
        EXPECT_TRUE(menu.Action(item.id)->isEnabled());
        EXPECT_FALSE(menu.Action(item.id)->isCheckable());
    }
    // An id belonging to another popup has no action in this one.
    EXPECT_EQ(menu.Action(ID_ADD_NOTES), nullptr);
}

TEST(ContextMenuTest, ChoosingACommandGivesItsIdOnceAlsoFromASubmenu)
{
    CContextMenu menu(ContextPopup::RepeaterConfigurationsList);
    QList<int> commands;
    QObject::connect(&menu, &CContextMenu::Command, [&commands](int id) { commands.append(id); });
    // The commands are triggered while the menu is open. The list ends with exactly two ids, in
    // trigger order, proving that neither fires twice.
    menu.popup(QPoint(10, 10));
    EXPECT_TRUE(menu.isVisible());

    menu.Action(ID_EDIT_REPEATER_CONFIGURATION)->trigger();
    QMenu* submenu = menu.Submenu(QStringLiteral("Ventana HistoricoAlarma"));
    ASSERT_NE(submenu, nullptr);
    // The trailing space in the first text is part of the expected resource text.
    EXPECT_EQ(Shown(*submenu), (QStringList{"Informacion Sendra SMS ", "Especificacion Alarma Sendra SMS"}));
    menu.Action(ID_REPEATER_ALARM_SPECIFICATION)->trigger();
    EXPECT_EQ(commands, (QList<int>{ID_EDIT_REPEATER_CONFIGURATION, ID_REPEATER_ALARM_SPECIFICATION}));
}

TEST(ContextMenuTest, TicksComeFromTheResourceAndTheWindowMayChangeThem)
{
    CContextMenu dma(ContextPopup::Dma);
    // All six filter items start ticked. After the loop, only LATEREPORT remains ticked.
    for (int id : {ID_DMA_SHOW_ALL, ID_DMA_SHOW_LEAKONLY, ID_DMA_SHOW_LATEREPORT, ID_DMA_SHOW_LOWBATTERYONLY,
                   ID_DMA_SHOW_INCORRECTTIME, ID_DMA_SHOW_CHANGEDSTATE}) {
        EXPECT_TRUE(dma.Action(id)->isChecked()) << id;
        dma.SetChecked(id, id == ID_DMA_SHOW_LATEREPORT);
    }
    EXPECT_TRUE(dma.Action(ID_DMA_SHOW_LATEREPORT)->isChecked());
    EXPECT_FALSE(dma.Action(ID_DMA_SHOW_ALL)->isChecked());

    CContextMenu unit(ContextPopup::UnitLocation);
    EXPECT_TRUE(unit.Action(ID_COMMAND_REPORTINGLOCKED)->isChecked());
    unit.SetChecked(ID_COMMAND_PURGE, true);
    EXPECT_TRUE(unit.Action(ID_COMMAND_PURGE)->isChecked());
}

TEST(ContextMenuTest, TheUnusedPopupIsEmpty)
{
    // The Unused popup yields a menu with no actions at all.
    CContextMenu menu(ContextPopup::Unused);
    EXPECT_TRUE(menu.actions().isEmpty());
}

} // namespace
