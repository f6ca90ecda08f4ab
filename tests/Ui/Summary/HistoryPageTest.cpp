/*
 * Tests the history page under the Sensores tab, with two loggers and three readings, two of them
 * for the first logger. ShowHistoryOf makes a row of the sensor index list current and triggers
 * its Show History command. That moves the nested sensors sheet to the history page, which loads
 * that logger's details and readings; Dates reads the first column of the history list. The tests
 * cover the details shown, an empty page when no logger was chosen, searching by battery level and
 * going back, sorting by date, and CSV export under a name built from the serial.
 */
#include "Ui/Summary/SummaryHolderPage.h"
#include "Ui/Summary/SummaryPropertyPageDataHistoryIndex.h"
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"
#include "Ui/Summary/SummaryScreenPropertyPage1SensorNoctalIndex.h"

#include "Core/Shell/CommandIds.h"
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

class HistoryPageTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        app.m_DateFormatIndex = 0;
        // Logger 2 has an empty address and a NULL deployed time, and the page shows that as an
        // empty installed field.
        Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Serial_Alphabet, LocationNumber, Address1, Deployed) VALUES "
                           "('00000001', '00000001 (a)', 'L1', 'Calle Mayor', '2024-03-01 09:00:00'), "
                           "('00000002', '00000002 (a)', 'L2', '', NULL)"));
        // Logger 1 has readings on two dates with different battery states, so a search on battery
        // level can tell them apart.
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Status, Level, Spread, "
                           "NoctalBatteryStatus) VALUES "
                           "('00000001 (a)', '2024-05-01 00:00:00', 'Leak', 40, 10, 'OK'), "
                           "('00000001 (a)', '2024-05-02 00:00:00', 'No Leak', 12, 10, 'Bajo'), "
                           "('00000002 (a)', '2024-05-03 00:00:00', 'No Leak', 12, 10, 'OK')"));
        sheet.show();
        QApplication::processEvents();
    }

    CSummaryPropertyPageDataHistoryIndex* Page() { return sheet.GetSensorsHistoryPage(); }

    template <typename T>
    T* Control(const char* kind, int id)
    {
        // The lookup is on the history page only; a missing control gives a null pointer here.
        return Page()->findChild<T*>(ControlName(kind, id));
    }

    // "Mostrar Historico" on the sensor index page for one row.
    void ShowHistoryOf(int row)
    {
        // Outer tab 1 and nested tab 0 put the sensor index on screen before its list is used.
        sheet.GetPages()->setCurrentIndex(1);
        sheet.GetSensorsPage()->GetSheet()->setCurrentIndex(0);
        auto* list = sheet.GetSensorIndexPage()->findChild<QTreeWidget*>(ControlName("list", IDC_SENSOR_LIST));
        list->setCurrentItem(list->topLevelItem(row));
        // The menu result is not checked, so the row must be current and the history command
        // enabled for this to work.
        sheet.GetSensorIndexPage()->MakeContextMenu()->Action(ID_SUMMARY_SHOW_HISTORY)->trigger();
    }

    QStringList Dates()
    {
        QStringList dates;
        auto* list = Control<QTreeWidget>("list", IDC_HISTORY_LIST);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            dates << list->topLevelItem(row)->text(0);
        return dates;
    }

    CSummaryScreenMainPropertySheet sheet{QStringLiteral("Resumen Tavrin")};
};

TEST_F(HistoryPageTest, ShowHistoryOpensTheLoggersDetailsAndRows)
{
    ShowHistoryOf(0);
    EXPECT_EQ(sheet.GetSensorsPage()->GetSheet()->currentIndex(), 1);
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_SERIAL)->text(), QStringLiteral("00000001 (a)"));
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_INSTALLED)->text(), QStringLiteral("01/03/24"));
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_LOCATION_NUMBER)->text(), QStringLiteral("L1"));
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_ADDRESS_1)->text(), QStringLiteral("Calle Mayor"));
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_SENSITIVITY)->text(), QStringLiteral("Normal 100%"));
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_HISTORY_COUNT)->text(), QStringLiteral("2"));
    // Readings are listed newest first.
    EXPECT_EQ(Dates(), QStringList({"02/05/24", "01/05/24"}));

    // Coming back with another logger shows that one.
    ShowHistoryOf(1);
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_SERIAL)->text(), QStringLiteral("00000002 (a)"));
    EXPECT_TRUE(Control<QLineEdit>("edit", IDC_INSTALLED)->text().isEmpty());
    // A second Show History replaces the details and rows of the first logger.
    EXPECT_EQ(Dates(), QStringList({"03/05/24"}));
}

TEST_F(HistoryPageTest, WithoutAChosenLoggerTheListStaysEmpty)
{
    sheet.GetPages()->setCurrentIndex(1);
    sheet.GetSensorsPage()->GetSheet()->setCurrentIndex(1);
    EXPECT_TRUE(Dates().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("edit", IDC_SERIAL)->text().isEmpty());
}

TEST_F(HistoryPageTest, SearchesSortsAndComesBack)
{
    ShowHistoryOf(0);
    auto* searchBy = Control<QComboBox>("combo", IDC_SEARCH_BY);
    searchBy->setCurrentIndex(7); // "Nivel Bateria Noctal"
    emit searchBy->activated(7);
    auto* values = Control<QComboBox>("combo", IDC_SEARCH_VALUE);
    // Logger 1's readings give two battery values; index 1 is "Bajo".
    ASSERT_EQ(values->count(), 2);
    values->setCurrentIndex(1); // "Bajo"
    Control<QPushButton>("button", IDC_SEARCH)->click();
    EXPECT_EQ(Dates(), QStringList({"02/05/24"}));
    EXPECT_EQ(Control<QLineEdit>("edit", IDC_HISTORY_COUNT)->text(), QStringLiteral("1"));
    // The search field stays disabled while the results are shown, until Volver restores the full
    // list.
    EXPECT_FALSE(searchBy->isEnabled());

    Control<QPushButton>("button", IDC_BACK)->click();
    EXPECT_EQ(Dates().size(), 2);
    emit Control<QTreeWidget>("list", IDC_HISTORY_LIST)->header()->sectionClicked(0);
    // The first click on the date header sorts ascending, reversing the default newest-first
    // order.
    EXPECT_EQ(Dates(), QStringList({"01/05/24", "02/05/24"}));
}

TEST_F(HistoryPageTest, ExportOffersTheLoggersNameAndWritesItsRows)
{
    ShowHistoryOf(0);
    // The path is named from the serial plus "-noctal-hist.csv", the name the test expects export
    // to offer.
    const QString path = copy.PathOf(QStringLiteral("00000001 (a)-noctal-hist.csv"));
    ui.chosenPaths.enqueue(path);
    Control<QPushButton>("button", IDC_EXPORT)->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Each line ends with CRLF, so splitting on '\n' leaves '\r' on every piece and an empty piece
    // after the last one. 'No Leak' is exported as "No Fuga".
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines.at(0), QByteArray("Numero Serie,00000001 (a)\r"));
    EXPECT_EQ(lines.at(10), QByteArray("02/05/24,No Fuga,12,10,,Bajo\r"));
}

} // namespace
