// The list filter dialogs as the operator meets them: opened from the View
// menu's filter items and the Filters button, filled in and confirmed, and
// the menu's check marks and the settings afterwards.

#include "Ui/Shell/TavrinApp.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "DialogDriving.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"
#include "Support/TestSql.h"
#include "Ui/Dialogs/FilterDateRange.h"
#include "Ui/Dialogs/FilterLocationNumber.h"
#include "Ui/Dialogs/FilterSendraSmsNumber.h"
#include "Ui/Dialogs/FiltersInformation.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Unlike the DialogFixture tests, this builds a whole app. It copies the template database into a
// temporary folder, writes a settings file there, and starts a CTavrinApp on that file, so each
// test has its own database and settings.
class ListFilterDialogsTest : public ::testing::Test
{
protected:
    ListFilterDialogsTest()
    {
        database = folder.filePath(QStringLiteral("Tavrin.mdb"));
        QFile::copy(TemplateDatabase::TemplatePath(), database);
        // The copy is made readable and writable by the owner so the started app can write to it.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        // The installation directory is stored with a trailing '/'.
        Store(QStringLiteral("InstallationDirectory"), folder.path() + u'/');
        Store(QStringLiteral("DatabaseName"), database);
        // The tests below expect this format to reach the date-range dialog as DateFormatIndex 0,
        // with a dd/MM/yy display.
        Store(QStringLiteral("DateTimeFormat"), ID_DATE_FORMAT_DDMMYY);
    }

    QString SettingsFile() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }
    void Store(const QString& name, const QVariant& value)
    {
        // Every key goes under the "v4.3/" group. A fresh QSettings is used for each call, and its
        // destruction writes the value to the file, so the app started afterwards reads it.
        QSettings(SettingsFile(), QSettings::NativeFormat).setValue(QStringLiteral("v4.3/") + name, value);
    }
    QVariant Stored(const QString& name) const
    {
        // A fresh QSettings reads the file as it is now, so values the app wrote during a test are
        // seen here.
        return QSettings(SettingsFile(), QSettings::NativeFormat).value(QStringLiteral("v4.3/") + name);
    }

    void Sql(const QString& sql) { TestSql::Exec(database, sql); }

    std::unique_ptr<CTavrinApp> Start()
    {
        // Threads are kept off, the modem-init dialog reports false, and the summary sheet does
        // nothing. The recording UI is attached before InitInstance, so every dialog request,
        // question and notice from startup onwards reaches it.
        auto started = std::make_unique<CTavrinApp>(SettingsFile());
        started->m_bStartThreads = false;
        started->m_RunModemInitDialog = [] { return false; };
        started->m_RunSummarySheet = [] {};
        started->GetState().SetUserInterface(&ui);
        EXPECT_TRUE(started->InitInstance());
        return started;
    }

    CMainMenu& Menu() { return app->GetMainFrame()->GetMenu(); }
    ListFilter& Filter() { return app->GetState().GetListFilter(); }
    QAction* FiltersButton()
    {
        // The toolbar action is found by its object name, "command" followed by ID_FILTERS. A null
        // return means it is missing, and the tests dereference the result without checking.
        for (QAction* action : app->GetMainFrame()->GetToolBar().actions()) {
            if (action->objectName() == QStringLiteral("command%1").arg(ID_FILTERS))
                return action;
        }
        return nullptr;
    }

    // The operator picks 7 to 9 March 2026 in the real date-range dialog.
    DialogResult ChooseMarchRange(const DialogRequest& request)
    {
        // The real dialog is built with the format index the request carries and a fixed "today"
        // of 11 Feb 2026. Return in the start picker is what enables the end picker. The result
        // carries only the accepted flag.
        CFilterDateRange dialog(Filter(), request.inputs.value(DialogInput::DateFormatIndex).toInt(),
                                QDate(2026, 2, 11));
        dialog.show();
        dialog.GetStartPicker()->setDate(QDate(2026, 3, 7));
        PressKey(dialog.GetStartPicker(), Qt::Key_Return);
        dialog.GetEndPicker()->setDate(QDate(2026, 3, 9));
        ClickButton(&dialog, QDialogButtonBox::Ok);
        return {dialog.result() == QDialog::Accepted, {}};
    }

    // Members are destroyed in reverse order, so app goes before ui, which it points to, and
    // before the temporary folder that holds its files.
    QTemporaryDir folder;
    QString database;
    RecordingUserInterface ui;
    std::unique_ptr<CTavrinApp> app;
};

TEST_F(ListFilterDialogsTest, TheDateRangeItemOpensItsDialogWhileUncheckedAndSwitchesOffWhileChecked)
{
    app = Start();
    // With no filter on, the Filters button is disabled.
    EXPECT_FALSE(FiltersButton()->isEnabled());
    ui.dialogAnswers[DialogName::FilterDateRange] = [this](const DialogRequest& r) { return ChooseMarchRange(r); };
    Menu().Action(ID_FILTER_DATE_RANGE)->trigger();

    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::DateFormatIndex).toInt(), 0);
    EXPECT_TRUE(Menu().IsChecked(ID_FILTER_DATE_RANGE));
    EXPECT_TRUE(FiltersButton()->isEnabled());
    // The start and end are stored in different forms: "03/07/26" for the start string and
    // "2026/3/9" for the end query string.
    EXPECT_EQ(Stored(QStringLiteral("FilterDateStatusFlag")).toInt(), 1);
    EXPECT_EQ(Stored(QStringLiteral("FilterDateStartString")).toString(), QStringLiteral("03/07/26"));
    EXPECT_EQ(Stored(QStringLiteral("FilterDateEndtQueryString")).toString(), QStringLiteral("2026/3/9"));

    // Triggering the item while it is checked opens no dialog (the count stays 1). It clears the
    // filter flag, unchecks the item and disables the button.
    Menu().Action(ID_FILTER_DATE_RANGE)->trigger();
    EXPECT_EQ(ui.dialogs.size(), 1);
    EXPECT_FALSE(Menu().IsChecked(ID_FILTER_DATE_RANGE));
    EXPECT_EQ(Filter().m_bFilterDate, 0);
    EXPECT_EQ(Stored(QStringLiteral("FilterDateStatusFlag")).toInt(), 0);
    EXPECT_FALSE(FiltersButton()->isEnabled());
}

TEST_F(ListFilterDialogsTest, CancellingTheDateRangeLeavesTheItemUnchecked)
{
    app = Start();
    // This dialog is cancelled, so the menu item must not become checked and no flag is stored.
    ui.dialogAnswers[DialogName::FilterDateRange] = [this](const DialogRequest&) {
        CFilterDateRange dialog(Filter(), 0, QDate(2026, 2, 11));
        dialog.show();
        ClickButton(&dialog, QDialogButtonBox::Cancel);
        return DialogResult{dialog.result() == QDialog::Accepted, {}};
    };
    Menu().Action(ID_FILTER_DATE_RANGE)->trigger();
    EXPECT_EQ(ui.dialogs.size(), 1);
    EXPECT_FALSE(Menu().IsChecked(ID_FILTER_DATE_RANGE));
    EXPECT_EQ(Stored(QStringLiteral("FilterDateStatusFlag")).toInt(), 0);
}

TEST_F(ListFilterDialogsTest, TheEndDateOpensOnlyOnceAStartIsChosenAndNotBeforeIt)
{
    app = Start();
    CFilterDateRange dialog(Filter(), 0, QDate(2026, 2, 11));
    dialog.show();
    // Both pickers open on the "today" passed in, and the end picker stays disabled until a start
    // is confirmed with Return.
    EXPECT_EQ(dialog.GetStartPicker()->date(), QDate(2026, 2, 11));
    EXPECT_EQ(dialog.GetEndPicker()->date(), QDate(2026, 2, 11));
    EXPECT_EQ(dialog.GetStartPicker()->displayFormat(), QStringLiteral("dd'/'MM'/'yy"));
    EXPECT_FALSE(dialog.GetEndPicker()->isEnabled());

    dialog.GetStartPicker()->setDate(QDate(2026, 3, 7));
    PressKey(dialog.GetStartPicker(), Qt::Key_Return);
    EXPECT_TRUE(dialog.GetEndPicker()->isEnabled());
    // An end date before the start is raised to the start, so 2 March becomes 7 March.
    dialog.GetEndPicker()->setDate(QDate(2026, 3, 2));
    EXPECT_EQ(dialog.GetEndPicker()->date(), QDate(2026, 3, 7));
}

TEST_F(ListFilterDialogsTest, TheLocationNumberItemFiltersByTheNumberChosen)
{
    // Three rows hold only two distinct numbers. The dialog offers each number once, so "12" and
    // "7" are its entries.
    Sql(QStringLiteral("INSERT INTO tNoctal (Serial, LocationNumber) VALUES ('00000001', '12'), ('00000002', '7'), "
                       "('00000003', '12')"));
    app = Start();
    QStringList offered;
    ui.dialogAnswers[DialogName::FilterLocationNumber] = [this, &offered](const DialogRequest&) {
        CFilterLocationNumber dialog(Filter(), app->GetDocument());
        dialog.show();
        for (int i = 0; i < dialog.GetNumbers()->count(); ++i)
            offered << dialog.GetNumbers()->itemText(i);
        // Index 1 is "7", which becomes both the filter value and the stored string.
        dialog.GetNumbers()->setCurrentIndex(1);
        ClickButton(&dialog, QDialogButtonBox::Ok);
        return DialogResult{dialog.result() == QDialog::Accepted, {}};
    };
    Menu().Action(ID_FILTER_LOCATION_NUMBER)->trigger();
    EXPECT_EQ(offered, (QStringList{"12", "7"}));
    EXPECT_TRUE(Menu().IsChecked(ID_FILTER_LOCATION_NUMBER));
    EXPECT_EQ(Filter().m_FilterLocationNumber, QStringLiteral("7"));
    EXPECT_EQ(Stored(QStringLiteral("FilterLocationNumberStatusFlag")).toInt(), 1);
    EXPECT_EQ(Stored(QStringLiteral("FilterLocationNumberString")).toString(), QStringLiteral("7"));

    // Switching the item off also clears the stored number, leaving an empty string.
    Menu().Action(ID_FILTER_LOCATION_NUMBER)->trigger();
    EXPECT_FALSE(Menu().IsChecked(ID_FILTER_LOCATION_NUMBER));
    EXPECT_TRUE(Stored(QStringLiteral("FilterLocationNumberString")).toString().isEmpty());
}

TEST_F(ListFilterDialogsTest, TheRepeaterItemFiltersBySerialThroughItsSimNumber)
{
    // One SIM row has an empty serial. Both SIMs are offered, but only the serial "00012345" is.
    Sql(QStringLiteral("INSERT INTO tSMSRepeaterConfiguration (SMSTelNumber, SerialNumber) VALUES "
                       "('+34600000020', '00012345'), ('+34600000021', '')"));
    app = Start();
    ui.dialogAnswers[DialogName::FilterSendraSmsNumber] = [this](const DialogRequest&) {
        CFilterSendraSmsNumber dialog(app->GetState(), app->GetDocument());
        dialog.show();
        // Both lists start disabled. Choosing the serial option enables only the serial list.
        EXPECT_FALSE(dialog.GetSims()->isEnabled());
        EXPECT_FALSE(dialog.GetSerials()->isEnabled());
        EXPECT_EQ(dialog.GetSims()->count(), 2);
        EXPECT_EQ(dialog.GetSerials()->count(), 1);
        dialog.GetSerialOption()->click();
        EXPECT_TRUE(dialog.GetSerials()->isEnabled());
        EXPECT_FALSE(dialog.GetSims()->isEnabled());
        ClickButton(&dialog, QDialogButtonBox::Ok);
        return DialogResult{dialog.result() == QDialog::Accepted, {}};
    };
    Menu().Action(ID_FILTER_REPEATER_NUMBER)->trigger();
    EXPECT_TRUE(Menu().IsChecked(ID_FILTER_REPEATER_NUMBER));
    // Filtering by serial also stores the SIM number recorded for that serial.
    EXPECT_EQ(Stored(QStringLiteral("FilterSendraSMSSerialStatusFlag")).toInt(), 1);
    EXPECT_EQ(Stored(QStringLiteral("FilterSendraSMSSerialString")).toString(), QStringLiteral("00012345"));
    EXPECT_EQ(Stored(QStringLiteral("FilterSendraSMSSIMString")).toString(), QStringLiteral("+34600000020"));
}

TEST_F(ListFilterDialogsTest, AnUnknownSerialTypedInStopsTheFilterWithANotice)
{
    app = Start();
    ui.dialogAnswers[DialogName::FilterSendraSmsNumber] = [this](const DialogRequest&) {
        CFilterSendraSmsNumber dialog(app->GetState(), app->GetDocument());
        dialog.show();
        dialog.GetSerialOption()->click();
        // The template database has no repeater rows, so the typed serial matches none. The filter
        // then stays off and the last notice is the stopped-filter text.
        dialog.GetSerials()->setEditText(QStringLiteral("99999999"));
        ClickButton(&dialog, QDialogButtonBox::Ok);
        return DialogResult{dialog.result() == QDialog::Accepted, {}};
    };
    Menu().Action(ID_FILTER_REPEATER_NUMBER)->trigger();
    EXPECT_FALSE(Menu().IsChecked(ID_FILTER_REPEATER_NUMBER));
    ASSERT_FALSE(ui.notices.isEmpty());
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_FILTER_SERIAL_STOPPED));
}

TEST_F(ListFilterDialogsTest, TheFiltersButtonSwitchesFiltersAndTheMenuFollows)
{
    // The flag is stored before Start, so the app comes up with the item checked and the Filters
    // button enabled.
    Store(QStringLiteral("FilterNoLeakOnlyStatusFlag"), 1);
    app = Start();
    ASSERT_TRUE(Menu().IsChecked(ID_FILTER_NO_LEAK_ONLY));
    ASSERT_TRUE(FiltersButton()->isEnabled());

    ui.dialogAnswers[DialogName::FilterDateRange] = [this](const DialogRequest& r) { return ChooseMarchRange(r); };
    ui.dialogAnswers[DialogName::FiltersInformation] = [this](const DialogRequest&) {
        CFiltersInformation dialog(app->GetState(), app->GetDocument());
        dialog.show();
        EXPECT_TRUE(dialog.GetBox(FiltersInformation::NoLeakOnly)->isChecked());
        // Leak-only and no-leak-only exclude each other: ticking one clears the other.
        dialog.GetBox(FiltersInformation::LeakOnly)->click();
        EXPECT_TRUE(dialog.GetBox(FiltersInformation::LeakOnly)->isChecked());
        EXPECT_FALSE(dialog.GetBox(FiltersInformation::NoLeakOnly)->isChecked());

        // Ticking the date range runs the date-range dialog through the registered answer. Fields
        // 1054 and 1055 then show the chosen range in dd/MM/yy form.
        dialog.GetBox(FiltersInformation::DateRange)->click();
        EXPECT_TRUE(dialog.GetBox(FiltersInformation::DateRange)->isChecked());
        EXPECT_EQ(dialog.GetField(1054)->text(), QStringLiteral("07/03/26"));
        EXPECT_EQ(dialog.GetField(1055)->text(), QStringLiteral("09/03/26"));

        // The location-number dialog cancelled: its box stays clear.
        dialog.GetBox(FiltersInformation::LocationNumber)->click();
        EXPECT_FALSE(dialog.GetBox(FiltersInformation::LocationNumber)->isChecked());
        ClickButton(&dialog, QDialogButtonBox::Ok);
        return DialogResult{dialog.result() == QDialog::Accepted, {}};
    };
    FiltersButton()->trigger();

    // After OK the menu checks and the stored flags follow the boxes as they were left in the
    // dialog.
    EXPECT_TRUE(Menu().IsChecked(ID_FILTER_LEAK_ONLY));
    EXPECT_FALSE(Menu().IsChecked(ID_FILTER_NO_LEAK_ONLY));
    EXPECT_TRUE(Menu().IsChecked(ID_FILTER_DATE_RANGE));
    EXPECT_FALSE(Menu().IsChecked(ID_FILTER_LOCATION_NUMBER));
    EXPECT_EQ(Stored(QStringLiteral("FilterLeakOnlyStatusFlag")).toInt(), 1);
    EXPECT_EQ(Stored(QStringLiteral("FilterNoLeakOnlyStatusFlag")).toInt(), 0);
    EXPECT_EQ(Stored(QStringLiteral("FilterDateStatusFlag")).toInt(), 1);
}

} // namespace
