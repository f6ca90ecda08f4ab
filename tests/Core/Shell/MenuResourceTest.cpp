/*
 * Checks the context menus that MenuResource builds from a menu script, and the parser behind
 * them. ContextPopups returns one Popup item per ContextPopup position, and ContextPopup(position)
 * picks one, giving an empty popup outside the range. Outline flattens a popup into a list of ids
 * so a whole menu, submenus included, compares in one EXPECT_EQ. Parse is fed small scripts
 * directly to pin down the syntax and the error message on bad input.
 */
#include "Core/Shell/MenuResource.h"

#include "Core/Shell/CommandIds.h"

#include <gtest/gtest.h>

namespace {

// 0 cannot clash with a command id, as Parse rejects a MENUITEM whose id is 0; the submenu markers
// are negative.
constexpr int Separator = 0;
constexpr int SubmenuStart = -1;
constexpr int SubmenuEnd = -2;

// A popup's items as ids in order: 0 for a separator, a submenu's ids between
// SubmenuStart and SubmenuEnd.
std::vector<int> Outline(const MenuItem& popup)
{
    std::vector<int> outline;
    for (const MenuItem& item : popup.items) {
        switch (item.kind) {
        case MenuItem::Kind::Command:
            outline.push_back(item.id);
            break;
        case MenuItem::Kind::Separator:
            outline.push_back(Separator);
            break;
        // A submenu is bracketed by the two markers and filled by recursion, so its depth shows: a
        // submenu inside a submenu gives two SubmenuStart values in a row.
        case MenuItem::Kind::Popup: {
            outline.push_back(SubmenuStart);
            const std::vector<int> inner = Outline(item);
            outline.insert(outline.end(), inner.begin(), inner.end());
            outline.push_back(SubmenuEnd);
            break;
        }
        }
    }
    return outline;
}

// Every position holds a Popup, and only the one at ContextPopup::Unused has no items.
TEST(MenuResourceTest, HoldsTheTwentyFourPopupsWithOnlyTheUnusedOneEmpty)
{
    const std::vector<MenuItem>& popups = MenuResource::ContextPopups();
    // Compared with Count, so a popup added to or dropped from the script fails here.
    ASSERT_EQ(popups.size(), size_t(ContextPopup::Count));
    for (int position = 0; position < ContextPopup::Count; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(popups[size_t(position)].kind, MenuItem::Kind::Popup);
        EXPECT_EQ(popups[size_t(position)].items.empty(), position == ContextPopup::Unused);
    }
}

TEST(MenuResourceTest, PopupsHoldTheirCommandsInOrder)
{
    struct Case
    {
        int position;
        std::vector<int> outline;
    };
    // A sample of positions. In Dma, the bracket after the separator is the show submenu that
    // TicksOnlyWhatTheResourceTicks finds as the popup's last item.
    const Case cases[] = {
        {ContextPopup::UnitLocation,
         {ID_COMMANDMENU_CONFIGURE, ID_COMMAND_REQUESTCONFIGURATION, ID_COMMANDMENU_SYNCHRONISETIME, Separator,
          ID_COMMANDMENU_GETRECENTHISTOGRAM, ID_COMMANDMENU_GETLEAKHISTOGRAM, ID_VIEW_HISTOGRAM, ID_VIEW_HISTORY_GRAPH,
          Separator, ID_COMMANDMENU_MAKEINACTIVE, ID_COMMANDMENU_MAKEACTIVE, ID_COMMAND_REPORTINGLOCKED, Separator,
          ID_COMMAND_PURGE}},
        {ContextPopup::Dma,
         {ID_DMA_BATCHREPORTTIME, ID_DMA_SYNCHRONISETIME, Separator, SubmenuStart, ID_DMA_SHOW_ALL,
          ID_DMA_SHOW_LEAKONLY, ID_DMA_SHOW_LATEREPORT, ID_DMA_SHOW_LOWBATTERYONLY, ID_DMA_SHOW_INCORRECTTIME,
          ID_DMA_SHOW_CHANGEDSTATE, SubmenuEnd}},
        {ContextPopup::Noctal,
         {ID_VIEW_NOCTAL_DETAILS, ID_MODIFY_NOCTAL, ID_EXPORT_NOCTAL_DATA_TO_CSV, ID_CONFIGURE_SMS_REPEATER, Separator,
          ID_MOVE_NOCTAL, ID_NOCTALSLOGGERS_MAKELOGGERACTIVE, Separator, ID_VARDEL_DELETE,
          ID_NOCTALSLOGGERS_MAKELOGGERINACTIVE, Separator, ID_MANUAL_LEVEL_SPREAD}},
        {ContextPopup::DatabaseRoot,
         {ID_ADD_AREAS_REGIONS, ID_MSACCESSDATABASE_REMOVE_ACCESS_DATABASE, Separator, ID_PC_PHONE_NUMBER, Separator,
          ID_VIEW_NOCTALS_IN_LEAK}},
        {ContextPopup::FailedMessagesList,
         {ID_COPY_FAILED_MESSAGES, ID_DATAPANEFAILED_SENDNOW, Separator, ID_DATAPANEFAILED_REMOVE}},
        {ContextPopup::RepeaterConfigurationsList,
         {ID_DATAPANESMSREPEATERCONFIG_DELETESELECTEDCONFIGURATION, ID_ADD_REPEATER_CONFIGURATION, Separator,
          ID_EDIT_REPEATER_CONFIGURATION, ID_DATAPANESMSREPEATERCONFIG_GETSMSREPEATERCONFIGURATION, SubmenuStart,
          ID_REPEATER_INFORMATION, ID_REPEATER_ALARM_SPECIFICATION, SubmenuEnd}},
        {ContextPopup::AlarmFolder,
         {ID_EXPORT_ALARM_HISTORY_TO_CSV, ID_LOCATIONPANEALARMHISTORY_CLEARALLALARMHISTORYS}},
        {ContextPopup::NoctalGraph, {ID_PRINT_GRAPH, ID_PREVIEW_GRAPH}},
        {ContextPopup::SummaryScreenAdministrator,
         {ID_SUMMARY_MODIFY_LOGGER_STATUS, ID_SUMMARY_VIEW_LOGGER_STATUS, Separator, ID_SUMMARY_SHOW_HISTORY}},
        {ContextPopup::DurationInLeakViewDialog,
         {ID_LOGGERS_IN_LEAK_MODIFY_LOGGER, ID_LOGGERS_IN_LEAK_VIEW_LOGGER_STATUS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(Outline(MenuResource::ContextPopup(c.position)), c.outline);
    }
}

// Texts whose characters are easy to lose: accents, accelerators, a doubled
// ampersand, a trailing blank inside a submenu.
TEST(MenuResourceTest, KeepsTextsAndCaptionsExactly)
{
    // The popup's own caption is checked along with its items'; index 5 is the submenu, after
    // delete, add, separator, edit and get in the outline above.
    const MenuItem& repeaters = MenuResource::ContextPopup(ContextPopup::RepeaterConfigurationsList);
    EXPECT_EQ(repeaters.text, QStringLiteral("Ventana Historico Alarma"));
    EXPECT_EQ(repeaters.items[1].text, QStringLiteral("Añadir Nueva Configuracion Repetidor SMS"));
    EXPECT_EQ(repeaters.items[5].text, QStringLiteral("Ventana HistoricoAlarma"));
    // The blank at the end of this text must survive.
    EXPECT_EQ(repeaters.items[5].items[0].text, QStringLiteral("Informacion Sendra SMS "));

    const MenuItem& failed = MenuResource::ContextPopup(ContextPopup::FailedMessagesList);
    // A single & stays in the text as written; parsing does not remove it.
    EXPECT_EQ(failed.items[1].text, QStringLiteral("&Enviar Mensaje Seleccionado Ahora"));
    EXPECT_EQ(failed.items[3].text, QStringLiteral("&Borrar Mensaje Seleccionado"));

    const MenuItem& area = MenuResource::ContextPopup(ContextPopup::AreaRegion);
    // A doubled && also stays doubled, not collapsed to one.
    EXPECT_EQ(area.items[3].text, QStringLiteral("Exportar Detalles && Datos de Noctals Activos a CSV"));
    EXPECT_EQ(area.items.back().text,
              QStringLiteral("Cambiar Sensibilidad Tuberia a los Noctals+ en el Area/Region Seleccionada"));
}

TEST(MenuResourceTest, TicksOnlyWhatTheResourceTicks)
{
    const MenuItem& unit = MenuResource::ContextPopup(ContextPopup::UnitLocation);
    for (const MenuItem& item : unit.items) {
        SCOPED_TRACE(item.id);
        // Only the reporting-locked item carries a check mark, and no item is grayed.
        EXPECT_EQ(item.checked, item.id == ID_COMMAND_REPORTINGLOCKED);
        EXPECT_FALSE(item.grayed);
    }
    // The last item of the Dma popup is its show submenu, whose six items are all checked.
    const MenuItem& show = MenuResource::ContextPopup(ContextPopup::Dma).items.back();
    ASSERT_EQ(show.items.size(), 6u);
    for (const MenuItem& item : show.items)
        EXPECT_TRUE(item.checked) << item.id;
}

TEST(MenuResourceTest, APositionOutsideTheMenuGivesAnEmptyPopup)
{
    // Both -1 and Count lie outside the range; each gives an empty popup rather than failing.
    EXPECT_TRUE(MenuResource::ContextPopup(-1).items.empty());
    EXPECT_TRUE(MenuResource::ContextPopup(ContextPopup::Count).items.empty());
}

// The script covers a # comment line, CRLF and bare LF endings, a last line without any ending,
// flags after the id, a doubled quote standing for one quote, a nested popup and a popup with
// empty text.
TEST(MenuResourceTest, ParsesNestingFlagsAndQuotes)
{
    // Preset to a non-empty value to show that a successful parse empties it.
    QString error = QStringLiteral("stale");
    const std::vector<MenuItem> popups =
        MenuResource::Parse(QStringLiteral("# comment\r\n"
                                           "POPUP \"A\"\r\n"
                                           "  MENUITEM \"Say \"\"hi\"\"\", 7, GRAYED, CHECKED\r\n"
                                           "  POPUP \"Inner\"\r\n"
                                           "    MENUITEM SEPARATOR\r\n"
                                           "  END\r\n"
                                           "END\r\n"
                                           "POPUP \"\"\n"
                                           "END"),
                            &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(popups.size(), 2u);
    ASSERT_EQ(popups[0].items.size(), 2u);
    const MenuItem& item = popups[0].items[0];
    EXPECT_EQ(item.text, QStringLiteral("Say \"hi\""));
    EXPECT_EQ(item.id, 7);
    EXPECT_TRUE(item.checked);
    EXPECT_TRUE(item.grayed);
    EXPECT_EQ(popups[0].items[1].kind, MenuItem::Kind::Popup);
    ASSERT_EQ(popups[0].items[1].items.size(), 1u);
    EXPECT_EQ(popups[0].items[1].items[0].kind, MenuItem::Kind::Separator);
    // A popup with no items parses as an empty item list, not as an error.
    EXPECT_TRUE(popups[1].items.empty());
}

// Any fault gives no popups at all and an error that starts with the 1-based line number and a
// colon.
TEST(MenuResourceTest, AFaultyTextGivesNoPopupsAndNamesTheLine)
{
    struct Case
    {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"POPUP \"A\"\nMENUITEM \"x\", 1\n", "line 3"}, // no END
        {"POPUP \"A\"\nEND\nEND\n", "line 3"},
        {"MENUITEM \"x\", 1\n", "line 1"},
        {"POPUP \"A\"\nMENUITEM \"x\"\nEND\n", "line 2"}, // no id
        {"POPUP \"A\"\nMENUITEM \"x\", 0\nEND\n", "line 2"},
        {"POPUP \"A\"\nMENUITEM \"x\", 12, BOLD\nEND\n", "line 2"},
        {"POPUP \"A\"\nMENUITEM \"x, 12\nEND\n", "line 2"}, // quote not closed
        {"POPUP \"A\"\nMENUITEM SEPARATOR, 3\nEND\n", "line 2"},
        {"POPUP A\nEND\n", "line 1"},
        {"POPUP \"A\"\nITEM \"x\", 1\nEND\n", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_TRUE(MenuResource::Parse(QString::fromUtf8(c.text), &error).empty());
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.line) + u':')) << error.toStdString();
    }
}

} // namespace
