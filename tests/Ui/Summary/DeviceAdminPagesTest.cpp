/*
 * Drives the device administration pages of the summary sheet over a database of four loggers:
 * loggers 1 and 3 have a location number and a first address, loggers 2 and 4 have neither, and
 * only logger 3 has a reading. The helpers find controls by kind and id, run the "Buscar por:"
 * search as an operator would, pick a row and trigger a command of its context menu, and tell
 * whether a tab's text carries the palette's highlight colour. The tests open the lists from the
 * status buttons, search and go back with Volver, modify rows through scripted dialog answers that
 * write to the database, sort by header clicks, export CSV, and check that no meters tab is shown.
 * Each test gets a fresh sheet, shown in SetUp so every page is built before the test starts.
 */
#include "Ui/Summary/SummaryDeviceAdminNoctalIndexPage.h"
#include "Ui/Summary/SummaryHolderPage.h"
#include "Ui/Summary/SummaryPropertyPage4DeviceAdminSearchResultIndex.h"
#include "Ui/Summary/SummaryPropertyPageDataHistoryIndex.h"
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"
#include "Ui/Summary/SummaryScreenPropertyPage2SensorsMeters.h"

#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Support/DatabaseFixture.h"
#include "Ui/Summary/SummaryControls.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace SummaryControls;

namespace {

class DeviceAdminPagesTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Index 0 makes 2024-05-10 show as "10/05/24", which is the day/month/two-digit-year form
        // that every date expectation below relies on.
        app.m_DateFormatIndex = 0;
        // Loggers with an address end up on the registered list (1 and 3), and those without on
        // the new list (2 and 4).
        AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"), QStringLiteral("Mayor"));
        AddLogger(QStringLiteral("00000002 (a)"), QString(), QString());
        AddLogger(QStringLiteral("00000003 (a)"), QStringLiteral("L3"), QStringLiteral("Mayor"));
        AddLogger(QStringLiteral("00000004 (a)"), QString(), QString());
        // Only logger 3 gets a reading, so only its "Ultimo Mensaje" cell is filled and only it
        // can offer a history.
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Status, Level, Spread) VALUES "
                           "('00000003 (a)', '2024-05-10 06:30:00', 'Leak', 40, 10)"));
        sheet.show();
        QApplication::processEvents();
    }

    void AddLogger(const QString& serialAlphabet, const QString& locationNumber, const QString& address1)
    {
        // Serial takes the first eight characters, so "00000001 (a)" stores "00000001". Every
        // logger shares one Deployed time, which is why every exported row shows 01/03/24.
        Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LocationNumber, Address1, "
                           "Deployed) VALUES (?, 'Norte', ?, ?, ?, '2024-03-01 09:00:00')"),
            {serialAlphabet.left(8), serialAlphabet, locationNumber, address1});
    }

    QTabWidget* Administration() { return sheet.GetAdministrationPage()->GetSheet(); }

    template <typename T>
    T* Control(QWidget* page, const char* kind, int id)
    {
        // EXPECT_NE reports the kind and id of a control that is not found, but the null pointer
        // is still returned to the caller.
        T* control = page->findChild<T*>(ControlName(kind, id));
        EXPECT_NE(control, nullptr) << kind << id;
        return control;
    }

    static QStringList Column(QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }

    // The operator picks a field of "Buscar por:" and a value, and searches.
    void Search(QWidget* page, int field, const QString& value)
    {
        auto* searchBy = Control<QComboBox>(page, "combo", IDC_SEARCH_BY);
        searchBy->setCurrentIndex(field);
        // setCurrentIndex does not emit activated, because Qt emits it only for a user's choice,
        // so it is emitted here to run the page's handler.
        emit searchBy->activated(field);
        auto* values = Control<QComboBox>(page, "combo", IDC_SEARCH_VALUE);
        // findText returns -1 for a value that is not offered, which leaves the value combo with
        // no current item.
        values->setCurrentIndex(values->findText(value));
        Control<QPushButton>(page, "button", IDC_SEARCH)->click();
    }

    // Right-click on a row and choose a command of its popup.
    template <typename Page>
    void Command(Page* page, QTreeWidget* list, int row, int commandId)
    {
        list->setCurrentItem(list->topLevelItem(row));
        // MakeContextMenu returns null when no row is current, so the row is made current first. A
        // failed ASSERT returns only from this helper, not from the test.
        std::unique_ptr<CContextMenu> menu = page->MakeContextMenu();
        ASSERT_NE(menu, nullptr);
        menu->Action(commandId)->trigger();
    }

    static bool Highlighted(QTabWidget* tabs, int index)
    {
        // The pages mark a highlighted tab by giving its text the palette's Highlight colour; any
        // other colour counts as not highlighted.
        return tabs->tabBar()->tabTextColor(index) == tabs->palette().color(QPalette::Highlight);
    }

    CSummaryScreenMainPropertySheet sheet{QStringLiteral("Resumen Tavrin")};
};

TEST_F(DeviceAdminPagesTest, StatusButtonsOpenTheListsWithTheirTabsHighlighted)
{
    EXPECT_TRUE(Highlighted(sheet.GetPages(), 0));
    sheet.findChild<QPushButton*>(ControlName("button", IDC_SHOW_REGISTERED))->click(); // "Noctals Registrados"
    // The registered button moves the outer sheet to tab 2 and the nested administration sheet to
    // tab 1.
    EXPECT_EQ(sheet.GetPages()->currentIndex(), 2);
    EXPECT_EQ(Administration()->currentIndex(), 1);
    // The flag that asks for the registered list to open reads false once the list has opened.
    EXPECT_FALSE(sheet.GetSummaryState().m_SummaryOpenRegisteredList);
    EXPECT_FALSE(Highlighted(sheet.GetPages(), 0));
    EXPECT_TRUE(Highlighted(sheet.GetPages(), 2));
    EXPECT_TRUE(Highlighted(Administration(), 1));
    EXPECT_FALSE(Highlighted(Administration(), 0));

    auto* registered = sheet.GetRegisteredNoctalsPage();
    auto* list = Control<QTreeWidget>(registered, "list", IDC_REGISTERED_LIST);
    EXPECT_EQ(Column(list, 0), QStringList({"00000001 (a)", "00000003 (a)"}));
    EXPECT_EQ(Control<QLineEdit>(registered, "edit", IDC_REGISTERED_LIST_COUNT)->text(), QStringLiteral("2"));
    // Row 1 is logger 3, the only one with a reading, so its last-message date is filled.
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("10/05/24"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Ultimo Mensaje"));

    // Going back to the status tab before pressing the next button, as an operator would.
    sheet.GetPages()->setCurrentIndex(0);
    sheet.findChild<QPushButton*>(ControlName("button", IDC_SHOW_NEW))->click(); // new loggers
    EXPECT_EQ(Administration()->currentIndex(), 2);
    EXPECT_EQ(Column(Control<QTreeWidget>(sheet.GetNewNoctalsPage(), "list", IDC_NEW_LIST), 0),
              QStringList({"00000002 (a)", "00000004 (a)"}));
    EXPECT_EQ(Control<QComboBox>(sheet.GetNewNoctalsPage(), "combo", IDC_SEARCH_BY)->count(), 2);
    EXPECT_FALSE(Highlighted(Administration(), 1));
    EXPECT_TRUE(Highlighted(Administration(), 2));
}

TEST_F(DeviceAdminPagesTest, ASearchShowsItsRowsAndVolverReturnsToThePageThatSearched)
{
    sheet.findChild<QPushButton*>(ControlName("button", IDC_SHOW_REGISTERED))->click();
    CSummaryPropertyPage4DeviceAdminSearchResultIndex* results = sheet.GetSearchResultsPage();
    // Field 3 is "Direccion 1", and "Mayor" matches loggers 1 and 3.
    Search(sheet.GetRegisteredNoctalsPage(), 3, QStringLiteral("Mayor")); // "Direccion 1"
    // Search results open on nested tab 3.
    EXPECT_EQ(Administration()->currentIndex(), 3);
    EXPECT_EQ(Control<QLineEdit>(results, "edit", IDC_FOUND_SEARCH_BY)->text(), QStringLiteral("Direccion 1"));
    EXPECT_EQ(Control<QLineEdit>(results, "edit", IDC_FOUND_VALUE)->text(), QStringLiteral("Mayor"));
    EXPECT_EQ(Control<QLineEdit>(results, "edit", IDC_FOUND_COUNT)->text(), QStringLiteral("2"));
    EXPECT_EQ(Column(Control<QTreeWidget>(results, "list", IDC_FOUND_LIST), 0),
              QStringList({"00000001 (a)", "00000003 (a)"}));
    auto* back = Control<QPushButton>(results, "button", IDC_BACK);
    EXPECT_TRUE(back->isEnabled());

    back->click();
    // Volver returns to nested tab 1, the registered page that ran the search, and then disables
    // itself.
    EXPECT_EQ(Administration()->currentIndex(), 1);
    EXPECT_FALSE(back->isEnabled());
}

TEST_F(DeviceAdminPagesTest, AModificationFromTheResultsChangesTheRowAndRefreshDropsIt)
{
    sheet.GetPages()->setCurrentIndex(2);
    Search(sheet.GetAllNoctalsPage(), 3, QStringLiteral("Mayor"));
    CSummaryPropertyPage4DeviceAdminSearchResultIndex* results = sheet.GetSearchResultsPage();
    auto* list = Control<QTreeWidget>(results, "list", IDC_FOUND_LIST);
    // The scripted answer to the modify dialog sets the first address of the serial the dialog was
    // given to "Menor", and reports the dialog as accepted.
    ui.dialogAnswers[DialogName::ModifyLogger] = [this](const DialogRequest& request) {
        Sql(QStringLiteral("UPDATE tNoctal SET Address1 = 'Menor' WHERE Serial_Alphabet = ?"),
            {request.inputs.value(DialogInput::SerialAlphabet)});
        return DialogResult{true, {}};
    };
    auto* refresh = Control<QPushButton>(results, "button", IDC_REFRESH);
    EXPECT_FALSE(refresh->isEnabled());
    // Row 1 of the results is logger 3.
    Command(results, list, 1, ID_SUMMARY_MODIFY_LOGGER_STATUS);
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs.front().inputs.value(DialogInput::SerialAlphabet).toString(), QStringLiteral("00000003 (a)"));
    // Column 5 is "Direccion 1", as the export header order shows, so the row is updated in place.
    EXPECT_EQ(list->topLevelItem(1)->text(5), QStringLiteral("Menor"));
    // The flat search results in the summary state are read at 2 + 8 + 5 = 15, where the test
    // expects the modified row's new address.
    EXPECT_EQ(sheet.GetSummaryState().m_SummarySearchResults.at(2 + 8 + 5), QStringLiteral("Menor"));
    // Refresh becomes enabled only after a modification, because the rows shown may no longer
    // match the search.
    ASSERT_TRUE(refresh->isEnabled());

    refresh->click();
    // Refresh runs the search again, and logger 3 no longer matches "Mayor", so only logger 1 is
    // left.
    EXPECT_EQ(Column(list, 0), QStringList({"00000001 (a)"}));
    EXPECT_EQ(Control<QLineEdit>(results, "edit", IDC_FOUND_COUNT)->text(), QStringLiteral("1"));
    EXPECT_FALSE(refresh->isEnabled());
    Control<QPushButton>(results, "button", IDC_BACK)->click();
    // This search started from the all-loggers page, so Volver goes back to nested tab 0.
    EXPECT_EQ(Administration()->currentIndex(), 0);
}

TEST_F(DeviceAdminPagesTest, GivingANewLoggerAnAddressMovesItToTheRegisteredList)
{
    sheet.findChild<QPushButton*>(ControlName("button", IDC_SHOW_NEW))->click();
    auto* page = sheet.GetNewNoctalsPage();
    auto* list = Control<QTreeWidget>(page, "list", IDC_NEW_LIST);
    ui.dialogAnswers[DialogName::ModifyLogger] = [this](const DialogRequest& request) {
        // Only the second address is set here, and that is already enough to take logger 2 off the
        // new list.
        Sql(QStringLiteral("UPDATE tNoctal SET Address2 = 'Piso 1' WHERE Serial_Alphabet = ?"),
            {request.inputs.value(DialogInput::SerialAlphabet)});
        return DialogResult{true, {}};
    };
    Command(page, list, 0, ID_SUMMARY_MODIFY_LOGGER_STATUS);
    EXPECT_EQ(Column(list, 0), QStringList({"00000004 (a)"}));
    EXPECT_EQ(Control<QLineEdit>(page, "edit", IDC_NEW_LIST_COUNT)->text(), QStringLiteral("1"));

    Administration()->setCurrentIndex(1);
    // Showing the registered tab reloads it, so logger 2 now appears between 1 and 3.
    EXPECT_EQ(Column(Control<QTreeWidget>(sheet.GetRegisteredNoctalsPage(), "list", IDC_REGISTERED_LIST), 0),
              QStringList({"00000001 (a)", "00000002 (a)", "00000003 (a)"}));
}

TEST_F(DeviceAdminPagesTest, StatusAndHistoryOfTheSelectedLogger)
{
    sheet.GetPages()->setCurrentIndex(2);
    auto* page = sheet.GetAllNoctalsPage();
    auto* list = Control<QTreeWidget>(page, "list", IDC_ALL_LIST);
    // With no current row there is no menu at all, rather than a menu with its commands disabled.
    EXPECT_EQ(page->MakeContextMenu(), nullptr) << "no row selected";
    list->setCurrentItem(list->topLevelItem(0));
    // Logger 1 has no reading, so its Show History command is disabled.
    EXPECT_FALSE(page->MakeContextMenu()->Action(ID_SUMMARY_SHOW_HISTORY)->isEnabled()) << "no history";

    // Row 2 of the unsorted list is logger 3.
    Command(page, list, 2, ID_SUMMARY_VIEW_LOGGER_STATUS);
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs.front().name, QString(DialogName::NoctalStatus));
    EXPECT_EQ(ui.dialogs.front().inputs.value(DialogInput::SerialAlphabet).toString(), QStringLiteral("00000003 (a)"));

    Command(page, list, 2, ID_SUMMARY_SHOW_HISTORY);
    EXPECT_EQ(sheet.GetSummaryState().m_SummarySelectedSerial, QStringLiteral("00000003 (a)"));
    // Show History records the serial in the shared state and moves the administration sheet to
    // its history tab, index 4.
    EXPECT_EQ(Administration()->currentIndex(), 4);
    EXPECT_EQ(Administration()->currentWidget(), sheet.GetAdministrationHistoryPage());
}

TEST_F(DeviceAdminPagesTest, SortsAscendingFirstAndExportsTheRowsShown)
{
    sheet.GetPages()->setCurrentIndex(2);
    auto* page = sheet.GetAllNoctalsPage();
    auto* list = Control<QTreeWidget>(page, "list", IDC_ALL_LIST);
    // The first click sorts ascending, so the two empty location numbers come before L1 and L3;
    // the second click reverses the order.
    emit list->header()->sectionClicked(4); // "Numero Localizacion"
    EXPECT_EQ(Column(list, 4), QStringList({"", "", "L1", "L3"}));
    emit list->header()->sectionClicked(4);
    EXPECT_EQ(Column(list, 4), QStringList({"L3", "L1", "", ""}));

    const QString path = copy.PathOf(QStringLiteral("todos.csv"));
    // The queued path answers the save-file question that export asks through the user interface.
    ui.chosenPaths.enqueue(path);
    Control<QPushButton>(page, "button", IDC_EXPORT)->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The export writes the rows in the order shown, descending by location: L3, then L1, then the
    // two empty rows in their original order. It uses CRLF line ends and gives every logger
    // "Normal 100%" sensitivity.
    EXPECT_EQ(file.readAll(),
              QByteArray("Numero Serie,Ultimo Mensaje,Instalado,Sensibilidad Tub.,Numero Localizacion,"
                         "Direccion 1,Direccion 2,Notas\r\n"
                         "00000003 (a),10/05/24,01/03/24,Normal 100%,L3,Mayor,,\r\n"
                         "00000001 (a),,01/03/24,Normal 100%,L1,Mayor,,\r\n"
                         "00000002 (a),,01/03/24,Normal 100%,,,,\r\n"
                         "00000004 (a),,01/03/24,Normal 100%,,,,\r\n"));
}

TEST_F(DeviceAdminPagesTest, TheResultsPageBeforeAnySearchShowsNothing)
{
    sheet.GetPages()->setCurrentIndex(2);
    // Opening the results tab directly, before any page has searched.
    Administration()->setCurrentIndex(3);
    auto* results = sheet.GetSearchResultsPage();
    EXPECT_EQ(Control<QTreeWidget>(results, "list", IDC_FOUND_LIST)->topLevelItemCount(), 0);
    EXPECT_TRUE(Control<QLineEdit>(results, "edit", IDC_FOUND_SEARCH_BY)->text().isEmpty());
    Control<QPushButton>(results, "button", IDC_BACK)->click();
    // With no page that searched, Volver leaves the results tab where it is.
    EXPECT_EQ(Administration()->currentIndex(), 3);
}

TEST_F(DeviceAdminPagesTest, NoMetersTabIsShown)
{
    QStringList captions;
    // The three tab widgets hold 3 + 2 + 5 tabs, which makes the ten captions.
    for (QTabWidget* tabs : {sheet.GetPages(), sheet.GetSensorsPage()->GetSheet(), Administration()})
        for (int index = 0; index < tabs->count(); ++index)
            captions << tabs->tabText(index);
    EXPECT_EQ(captions.size(), 10);
    EXPECT_FALSE(captions.contains(QStringLiteral("Meters")));

    // The meters page can still be built on its own: after OnInitDialog its list has seven columns
    // and no rows.
    CSummaryScreenPropertyPage2SensorsMeters meters;
    meters.OnInitDialog();
    ASSERT_EQ(meters.GetList()->columnCount(), 7);
    EXPECT_EQ(meters.GetList()->headerItem()->text(3), QStringLiteral("RSSI"));
    EXPECT_EQ(meters.GetList()->topLevelItemCount(), 0);
}

} // namespace
