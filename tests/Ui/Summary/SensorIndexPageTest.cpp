/*
 * Tests the "Noctals" tab under Sensores, which lists three loggers; two of them have a reading,
 * and one of those is a leak. Control looks on the sensor index page first and then across the
 * whole sheet, so buttons of the status page, such as the leak button, can be reached through the
 * same helper. The tests check the listing, the leak filter opened from the status page, searching
 * by a value taken from the rows shown, header sorting, when Show History is enabled, export of
 * the rows shown, and that the modify and view dialogs receive the selected row's serial, with the
 * list reloaded after a modification.
 */
#include "Ui/Summary/SummaryHolderPage.h"
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"
#include "Ui/Summary/SummaryScreenPropertyPage1SensorNoctalIndex.h"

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
#include <QTabWidget>
#include <QTreeWidget>

using namespace SummaryControls;

namespace {

class SensorIndexPageTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        app.m_DateFormatIndex = 0;
        // Location numbers are L2, L1 and none, so sorting by location puts the serials in reverse
        // order.
        AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L2"));
        AddLogger(QStringLiteral("00000002 (a)"), QStringLiteral("L1"));
        AddLogger(QStringLiteral("00000003 (a)"), QString());
        // Logger 1 reads a leak, logger 2 no leak, and logger 3 has no reading at all.
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Status, Level, Spread) VALUES "
                           "('00000001 (a)', '2024-05-10 06:30:00', 'Leak', 40, 10), "
                           "('00000002 (a)', '2024-05-11 06:30:00', 'No Leak', 10, 5)"));
        sheet.show();
        QApplication::processEvents();
    }

    void AddLogger(const QString& serialAlphabet, const QString& locationNumber)
    {
        // Only the serials and the location number are set; every other column is left empty.
        Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Serial_Alphabet, LocationNumber) VALUES (?, ?, ?)"),
            {serialAlphabet.left(8), serialAlphabet, locationNumber});
    }

    // A control of the sensor index page, or of the status page.
    template <typename T>
    T* Control(const char* kind, int id)
    {
        // When an id exists on both pages, the control of the index page is the one found.
        if (T* control = sheet.GetSensorIndexPage()->findChild<T*>(ControlName(kind, id)))
            return control;
        return sheet.findChild<T*>(ControlName(kind, id));
    }

    void OpenSensorsTab() { sheet.GetPages()->setCurrentIndex(1); }

    // The operator picks an entry of "Buscar por:".
    void ChooseSearchField(int index)
    {
        auto* searchBy = Control<QComboBox>("combo", IDC_SEARCH_BY);
        searchBy->setCurrentIndex(index);
        // activated is emitted by hand because setCurrentIndex alone does not emit it, and the
        // page reacts to activated.
        emit searchBy->activated(index);
    }

    QStringList Serials()
    {
        QStringList serials;
        auto* list = Control<QTreeWidget>("list", IDC_SENSOR_LIST);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            serials << list->topLevelItem(row)->text(0);
        return serials;
    }

    void SelectRow(int row)
    {
        auto* list = Control<QTreeWidget>("list", IDC_SENSOR_LIST);
        list->setCurrentItem(list->topLevelItem(row));
    }

    CSummaryScreenMainPropertySheet sheet{QStringLiteral("Resumen Tavrin")};
};

TEST_F(SensorIndexPageTest, ListsEveryActiveLoggerOnTheSensorsTab)
{
    OpenSensorsTab();
    EXPECT_EQ(sheet.GetSensorsPage()->GetSheet()->tabText(0), QStringLiteral("Noctals"));
    EXPECT_EQ(Serials(), QStringList({"00000001 (a)", "00000002 (a)", "00000003 (a)"}));
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_SENSOR_COUNT)->text(), QStringLiteral("3"));
    auto* list = Control<QTreeWidget>("list", IDC_SENSOR_LIST);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Fecha"));
    // Column 1 holds the date of the logger's reading.
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("10/05/24"));
    // Search and Volver start disabled; they depend on a chosen field and a search done.
    EXPECT_FALSE(Control<QPushButton>("button", IDC_SEARCH)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("button", IDC_BACK)->isEnabled());
}

TEST_F(SensorIndexPageTest, TheStatusPageLeakButtonShowsOnlyTheLoggersInLeak)
{
    // The status page's leak button switches to the Sensores tab and filters the list to the leak
    // rows.
    Control<QPushButton>("button", IDC_SHOW_IN_LEAK)->click();
    EXPECT_EQ(sheet.GetPages()->currentIndex(), 1);
    EXPECT_EQ(Serials(), QStringList({"00000001 (a)"}));
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_SENSOR_COUNT)->text(), QStringLiteral("1"));
    // The open-leak flag reads false once the filtered list is shown.
    EXPECT_FALSE(sheet.GetSummaryState().m_SummaryOpenLeakList);
    EXPECT_EQ(Control<QComboBox>("combo", IDC_SEARCH_BY)->currentText(), QStringLiteral("Fuga"));
    // The filter shows as the search field "Fuga" and locks it until Volver.
    EXPECT_FALSE(Control<QComboBox>("combo", IDC_SEARCH_BY)->isEnabled());

    Control<QPushButton>("button", IDC_BACK)->click(); // "Volver"
    EXPECT_EQ(Serials().size(), 3);
    EXPECT_TRUE(Control<QComboBox>("combo", IDC_SEARCH_BY)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("button", IDC_BACK)->isEnabled());
}

TEST_F(SensorIndexPageTest, SearchesByAValueChosenFromTheRowsShown)
{
    OpenSensorsTab();
    // Search field 11 is the location number, while in the list that column is index 9.
    ChooseSearchField(11); // "Numero Localizacion"
    auto* values = Control<QComboBox>("combo", IDC_SEARCH_VALUE);
    ASSERT_TRUE(values->isEnabled());
    // The three rows give two values to choose from.
    ASSERT_EQ(values->count(), 2);
    values->setCurrentIndex(values->findText(QStringLiteral("L1")));
    Control<QPushButton>("button", IDC_SEARCH)->click();
    EXPECT_EQ(Serials(), QStringList({"00000002 (a)"}));
    EXPECT_FALSE(values->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("combo", IDC_SEARCH_BY)->isEnabled());
    // A finished search locks both combos and enables Volver.
    EXPECT_TRUE(Control<QPushButton>("button", IDC_BACK)->isEnabled());
}

TEST_F(SensorIndexPageTest, AClickOnAColumnSortsAscendingFirst)
{
    OpenSensorsTab();
    auto* header = Control<QTreeWidget>("list", IDC_SENSOR_LIST)->header();
    emit header->sectionClicked(9); // "Numero Localizacion"
    // Ascending first: the empty location, then L1, then L2, so the serials come out as 3, 2, 1.
    EXPECT_EQ(Serials(), QStringList({"00000003 (a)", "00000002 (a)", "00000001 (a)"}));
    emit header->sectionClicked(9);
    EXPECT_EQ(Serials(), QStringList({"00000001 (a)", "00000002 (a)", "00000003 (a)"}));
}

TEST_F(SensorIndexPageTest, ShowHistoryNeedsAReadingAndKeepsTheSerial)
{
    OpenSensorsTab();
    CSummaryScreenPropertyPage1SensorNoctalIndex* page = sheet.GetSensorIndexPage();
    EXPECT_EQ(page->MakeContextMenu(), nullptr) << "no row selected";
    SelectRow(2);
    std::unique_ptr<CContextMenu> menu = page->MakeContextMenu();
    ASSERT_NE(menu, nullptr);
    // Logger 3 has no reading, so Show History is disabled for it.
    EXPECT_FALSE(menu->Action(ID_SUMMARY_SHOW_HISTORY)->isEnabled());

    SelectRow(0);
    menu = page->MakeContextMenu();
    ASSERT_TRUE(menu->Action(ID_SUMMARY_SHOW_HISTORY)->isEnabled());
    menu->Action(ID_SUMMARY_SHOW_HISTORY)->trigger();
    // Show History keeps the chosen serial in the shared summary state, where the history page
    // reads it.
    EXPECT_EQ(sheet.GetSummaryState().m_SummarySelectedSerial, QStringLiteral("00000001 (a)"));
}

TEST_F(SensorIndexPageTest, ExportsTheRowsShownToTheFileChosen)
{
    // The leak filter narrows the list to logger 1, so export writes that one row.
    Control<QPushButton>("button", IDC_SHOW_IN_LEAK)->click();
    const QString path = copy.PathOf(QStringLiteral("fugas.csv"));
    ui.chosenPaths.enqueue(path);
    Control<QPushButton>("button", IDC_EXPORT)->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // header, one row, nothing after the last line end
    // 'Leak' is exported as "Fuga", with the default "Normal 100%" sensitivity and location L2 in
    // column 9.
    EXPECT_EQ(lines.at(1), QByteArray("00000001 (a),10/05/24,Fuga,,40,10,,,Normal 100%,L2,,\r"));
}

TEST_F(SensorIndexPageTest, TheLoggerDialogsOpenOnTheSelectedRow)
{
    OpenSensorsTab();
    ChooseSearchField(11); // "Numero Localizacion"
    auto* values = Control<QComboBox>("combo", IDC_SEARCH_VALUE);
    values->setCurrentIndex(values->findText(QStringLiteral("L1")));
    Control<QPushButton>("button", IDC_SEARCH)->click();
    ASSERT_EQ(Serials(), QStringList({"00000002 (a)"}));

    // The scripted modify answer sets the location of the serial it receives to L9 and reports the
    // dialog as accepted.
    ui.dialogAnswers[DialogName::ModifyLogger] = [this](const DialogRequest& request) {
        Sql(QStringLiteral("UPDATE tNoctal SET LocationNumber = 'L9' WHERE Serial_Alphabet = ?"),
            {request.inputs.value(DialogInput::SerialAlphabet)});
        return DialogResult{true, {}};
    };
    SelectRow(0);
    sheet.GetSensorIndexPage()->MakeContextMenu()->Action(ID_SUMMARY_MODIFY_LOGGER_STATUS)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1);
    // The dialog receives the serial of the selected row in the filtered list, logger 2.
    EXPECT_EQ(ui.dialogs.front().inputs.value(DialogInput::SerialAlphabet).toString(), QStringLiteral("00000002 (a)"));
    // Every logger read again, and the search made ready for the same field.
    EXPECT_EQ(Serials().size(), 3);
    // Row 1 is logger 2 again, now with location L9.
    EXPECT_EQ(Control<QTreeWidget>("list", IDC_SENSOR_LIST)->topLevelItem(1)->text(9), QStringLiteral("L9"));
    EXPECT_TRUE(values->isEnabled());
    // The value list is rebuilt from the reloaded rows, so L9 is offered at index 1.
    EXPECT_EQ(values->findText(QStringLiteral("L9")), 1);
    EXPECT_TRUE(Control<QPushButton>("button", IDC_SEARCH)->isEnabled());
    // The modified serial is added to the registered serials in the shared state.
    EXPECT_TRUE(sheet.GetSummaryState().m_RegisteredSerials.contains(QStringLiteral("00000002 (a)")));

    SelectRow(2);
    // Row 2 of the full list is logger 3.
    sheet.GetSensorIndexPage()->MakeContextMenu()->Action(ID_SUMMARY_VIEW_LOGGER_STATUS)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 2);
    EXPECT_EQ(ui.dialogs.back().name, QString(DialogName::NoctalStatus));
    EXPECT_EQ(ui.dialogs.back().inputs.value(DialogInput::SerialAlphabet).toString(), QStringLiteral("00000003 (a)"));
}

} // namespace
