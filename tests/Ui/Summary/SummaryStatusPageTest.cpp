/*
 * Drives the summary sheet's status page against a small database of three loggers, each with one
 * history row, two of which report a leak. The tests find the page's line edits and buttons by the
 * object names ControlName builds from a kind and a control id. They then check the counts, the
 * leak dates, the tab each button opens, what a database that cannot be opened leaves, and which
 * controls are underlined. The counts are filled only once the sheet is shown and events are
 * processed.
 */
#include "Ui/Summary/SummaryHolderPage.h"
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"
#include "Ui/Summary/SummaryScreenPropertyPage1Status.h"

#include "Core/Shell/RegistrySettings.h"
#include "Support/DatabaseFixture.h"
#include "Ui/Summary/SummaryControls.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace SummaryControls;

namespace {

class SummaryStatusPageTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Date format 0 is the one the leak dates are checked in, day first: '2024-05-10 06:30:00'
        // is expected as '10/05/24'.
        app.m_DateFormatIndex = 0;
        // Only the first logger gets a location number. With it, the first test expects 1
        // registered and 2 new loggers.
        AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"));
        AddLogger(QStringLiteral("00000002 (a)"), QString());
        AddLogger(QStringLiteral("00000003 (a)"), QString());
        // The two Leak rows, 10 May and 2 April 2024, are expected as the newest and oldest leak.
        // The 'No Leak' row of 11 May is later than both but must not count.
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Status, Level, Spread) VALUES "
                           "('00000001 (a)', '2024-05-10 06:30:00', 'Leak', 40, 10), "
                           "('00000002 (a)', '2024-04-02 06:30:00', 'Leak', 40, 10), "
                           "('00000003 (a)', '2024-05-11 06:30:00', 'No Leak', 0, 0)"));
    }

    void AddLogger(const QString& serialAlphabet, const QString& locationNumber)
    {
        // Serial is the first eight characters of the alphabet form: '00000001' from '00000001
        // (a)'.
        Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Serial_Alphabet, LocationNumber) VALUES (?, ?, ?)"),
            {serialAlphabet.left(8), serialAlphabet, locationNumber});
    }

    // Both helpers search only the status page, not the whole sheet, for a child named by
    // ControlName from a kind and an id.
    QString Edit(CSummaryScreenMainPropertySheet& sheet, int id)
    {
        return sheet.GetStatusPage()->findChild<QLineEdit*>(ControlName("edit", id))->text();
    }

    void Click(CSummaryScreenMainPropertySheet& sheet, int id)
    {
        sheet.GetStatusPage()->findChild<QPushButton*>(ControlName("button", id))->click();
    }
};

TEST_F(SummaryStatusPageTest, ShowsTheCountsWhenTheSheetOpens)
{
    CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
    EXPECT_TRUE(Edit(sheet, IDC_ACTIVE_COUNT).isEmpty()) << "nothing is counted before the sheet shows";
    // Showing the sheet and processing the pending events is what makes the page count.
    sheet.show();
    QApplication::processEvents();

    // 3 active, 1 registered, 2 new and 2 leaks come from the three rows added in SetUp.
    EXPECT_EQ(Edit(sheet, IDC_ACTIVE_COUNT), QStringLiteral("3"));
    EXPECT_EQ(Edit(sheet, IDC_REGISTERED_COUNT), QStringLiteral("1"));
    EXPECT_EQ(Edit(sheet, IDC_NEW_COUNT), QStringLiteral("2"));
    EXPECT_EQ(Edit(sheet, IDC_LEAK_COUNT), QStringLiteral("2"));
    EXPECT_EQ(Edit(sheet, IDC_NEWEST_LEAK), QStringLiteral("10/05/24"));
    EXPECT_EQ(Edit(sheet, IDC_OLDEST_LEAK), QStringLiteral("02/04/24"));

    // Tab order matters to the button test: the status page is at 0, sensors at 1 and device
    // administration at 2.
    QTabWidget* pages = sheet.GetPages();
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Resumen Estado Actual"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Sensores"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Administracion Dispositivos"));
    const QList<QAbstractButton*> buttons = sheet.findChild<QDialogButtonBox*>()->buttons();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), QStringLiteral("Aceptar"));
}

TEST_F(SummaryStatusPageTest, CountsTheLoggersAgainOnReturnButJudgesLeaksOnce)
{
    CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
    sheet.show();
    QApplication::processEvents();
    // Both changes come after the first count. Giving logger 2 an address is expected to move it
    // from new to registered. Turning every history row to No Leak must still leave the leak count
    // at 2.
    Sql(QStringLiteral("UPDATE tNoctal SET Address1 = 'Calle Mayor' WHERE Serial_Alphabet = '00000002 (a)'"));
    Sql(QStringLiteral("UPDATE tNoctalHistory SET Status = 'No Leak'"));

    // Leaving the status tab and coming back recounts the loggers but keeps the leak figures from
    // the first showing.
    sheet.GetPages()->setCurrentIndex(1);
    sheet.GetPages()->setCurrentIndex(0);

    EXPECT_EQ(Edit(sheet, IDC_REGISTERED_COUNT), QStringLiteral("2"));
    EXPECT_EQ(Edit(sheet, IDC_NEW_COUNT), QStringLiteral("1"));
    EXPECT_EQ(Edit(sheet, IDC_LEAK_COUNT), QStringLiteral("2"));
    // The recount also refreshes the registered serials held in the shared SummaryState, in this
    // order.
    EXPECT_EQ(sheet.GetSummaryState().m_RegisteredSerials, QStringList({"00000001 (a)", "00000002 (a)"}));
}

TEST_F(SummaryStatusPageTest, TheButtonsOpenTheirPagesAndTheFlagsAreTaken)
{
    CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
    sheet.show();
    QApplication::processEvents();
    const SummaryState& summary = sheet.GetSummaryState();

    // Each list button must switch to device administration (index 2). Any open-list flag it
    // raises in SummaryState must already be cleared when click returns.
    for (int button : {IDC_SHOW_REGISTERED, IDC_SHOW_NEW, IDC_SHOW_ALL}) {
        // Return to the status tab before each click so that every switch is observed from index
        // 0.
        sheet.GetPages()->setCurrentIndex(0);
        Click(sheet, button);
        EXPECT_EQ(sheet.GetPages()->currentIndex(), 2) << button;
        EXPECT_FALSE(summary.m_SummaryOpenRegisteredList || summary.m_SummaryOpenNewList
                     || summary.m_SummaryOpenAllList)
            << button;
    }
    sheet.GetPages()->setCurrentIndex(0);
    // The leak button goes to the sensors tab instead.
    Click(sheet, IDC_SHOW_IN_LEAK);
    EXPECT_EQ(sheet.GetPages()->currentIndex(), 1);
}

TEST_F(SummaryStatusPageTest, ADatabaseThatCannotBeOpenedLeavesTheEditsEmptyAndNoLeaks)
{
    // Pointing the settings at a database file that does not exist makes opening fail. The count
    // and date edits stay empty, yet the leak count still reads 0.
    app.GetSettings().SetDatabaseName(copy.PathOf(QStringLiteral("gone.mdb")));
    CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
    sheet.show();
    QApplication::processEvents();
    EXPECT_TRUE(Edit(sheet, IDC_ACTIVE_COUNT).isEmpty());
    EXPECT_TRUE(Edit(sheet, IDC_REGISTERED_COUNT).isEmpty());
    EXPECT_EQ(Edit(sheet, IDC_LEAK_COUNT), QStringLiteral("0"));
    EXPECT_TRUE(Edit(sheet, IDC_NEWEST_LEAK).isEmpty());
}

TEST_F(SummaryStatusPageTest, OnlyTheGroupTitlesAndLabelsAreUnderlined)
{
    // The sheet is never shown here: the fonts are expected to be set when the page is built.
    CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
    QWidget* page = sheet.GetStatusPage();
    const QString underlined[] = {ControlName("group", IDC_LOGGERS_GROUP), ControlName("group", IDC_LEAKS_GROUP),
                                  ControlName("label", IDC_NEWEST_LEAK_LABEL),
                                  ControlName("label", IDC_OLDEST_LEAK_LABEL)};
    for (const QString& name : underlined)
        EXPECT_TRUE(page->findChild<QWidget*>(name)->font().underline()) << name.toStdString();
    const QString plain[] = {ControlName("edit", IDC_REGISTERED_COUNT),  ControlName("edit", IDC_NEWEST_LEAK),
                             ControlName("edit", IDC_OLDEST_LEAK),       ControlName("edit", IDC_NEW_COUNT),
                             ControlName("edit", IDC_ACTIVE_COUNT),      ControlName("edit", IDC_LEAK_COUNT),
                             ControlName("button", IDC_SHOW_REGISTERED), ControlName("button", IDC_SHOW_NEW),
                             ControlName("button", IDC_SHOW_ALL),        ControlName("button", IDC_SHOW_IN_LEAK)};
    for (const QString& name : plain)
        EXPECT_FALSE(page->findChild<QWidget*>(name)->font().underline()) << name.toStdString();
}

} // namespace
