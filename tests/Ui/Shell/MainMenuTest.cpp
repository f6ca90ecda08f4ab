/*
 * Checks that CMainMenu builds a checkable action for every modem port id and for each listed
 * filter, auto-action, date-format and modem-type toggle, all reachable through Action(id), with
 * the default marks, enabled states and texts shown. The second test shows that triggering a
 * toggle emits Command with its id but leaves the mark alone, so only SetChecked changes it.
 */
#include "Ui/Shell/MainMenu.h"

#include "Core/Shell/CommandIds.h"

#include <QAction>
#include <QMenuBar>
#include <gtest/gtest.h>

TEST(MainMenuTest, EveryPortAndToggleItemIsCheckableAndFoundById)
{
    QMenuBar bar;
    CMainMenu menu(&bar);
    for (int id = ID_MODEM_PORT_FIRST; id <= ID_MODEM_PORT_LAST; ++id) {
        ASSERT_NE(menu.Action(id), nullptr) << id;
        EXPECT_TRUE(menu.Action(id)->isCheckable());
    }
    // Port ids count up from ID_MODEM_PORT_FIRST, so offset 15 is the sixteenth port, COM16.
    EXPECT_EQ(menu.Action(ID_MODEM_PORT_FIRST + 15)->text(), QStringLiteral("COM16"));
    for (int id : {ID_FILTER_DATE_RANGE, ID_FILTER_LEAK_ONLY, ID_FILTER_NO_LEAK_ONLY, ID_FILTER_LOCATION_NUMBER,
                   ID_FILTER_REPEATER_NUMBER, ID_FILTER_ACTIVE_ONLY, ID_FILTER_INACTIVE_ONLY, ID_AUTO_SEND_GET_CONFIG,
                   ID_AUTO_IMPORT_CORONIS_XML, ID_DATE_FORMAT_DDMMYY, ID_MODEM_TYPE_FALCOM_SAMBA})
        EXPECT_TRUE(menu.Action(id)->isCheckable()) << id;
    EXPECT_TRUE(menu.IsChecked(ID_AUTO_SEND_GET_CONFIG));
    EXPECT_FALSE(menu.Action(ID_FILE_SAVE)->isEnabled());
    EXPECT_EQ(menu.Action(ID_APP_EXIT)->text(), QStringLiteral("S&alir"));
}

TEST(MainMenuTest, ChoosingAToggleLeavesItsMarkToTheCommand)
{
    QMenuBar bar;
    CMainMenu menu(&bar);
    QList<int> commands;
    QObject::connect(&menu, &CMainMenu::Command, [&commands](int id) { commands.append(id); });
    menu.Action(ID_FILTER_LEAK_ONLY)->trigger();
    EXPECT_EQ(commands, QList<int>{ID_FILTER_LEAK_ONLY});
    // A plain checkable QAction would have flipped on here, but the mark stays off until the
    // command handler sets it.
    EXPECT_FALSE(menu.IsChecked(ID_FILTER_LEAK_ONLY));
    menu.SetChecked(ID_FILTER_LEAK_ONLY, true);
    menu.Action(ID_FILTER_LEAK_ONLY)->trigger();
    EXPECT_TRUE(menu.IsChecked(ID_FILTER_LEAK_ONLY));
}
