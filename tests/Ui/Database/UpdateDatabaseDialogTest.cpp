/*
 * Drives the database upgrade dialog through its automatic, first-start and manual runs against
 * real copies of older databases. The fixture builds a temporary folder holding the settings file
 * and the new installation folder with the template database, and routes every file choice and
 * notice through a recording user interface. Each test places an older database, optionally
 * records its path under an earlier version's settings key, runs the dialog, then checks the
 * edits, progress text and bar, visible buttons, notices and the database name left in the
 * settings. In manual mode the buttons appear one step at a time: choose old, choose new (or the
 * installation folder), start, then another or exit.
 */
#include "Core/Shell/StringIds.h"
#include "Ui/Database/UpdateDatabaseDialog.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringTable.h"

#include "Support/OldDatabases.h"
#include "Support/RecordingUserInterface.h"
#include "Ui/Dialogs/DialogDriver.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Dialog = CUpdateDatabaseDialog;

// Owns the temporary folder, the application state whose settings file lives in it, the recording
// user interface, and the two installation folders handed to each dialog.
class UpdateDatabaseDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        // Routing the user interface to the recorder makes every file choice come from chosenPaths
        // and every notice land in notices.
        m_App.SetUserInterface(&m_Ui);
        m_Folders = {m_Dir.filePath("share/Velmor Vudozuradozid/Tavrin"), m_Dir.filePath("share/Brontal Ltd/Tavrin")};
        // Only the new folder is created and given the template database as TVDB.dat; the
        // missing-template test points the installation directory elsewhere and then chooses this
        // folder.
        ASSERT_TRUE(QDir().mkpath(m_Folders.newFolder));
        ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::TemplatePath(), m_Folders.newFolder + "/TVDB.dat"));
    }

    // Copies the stored older database with the given version label into the temporary folder
    // under the given file name and returns its path.
    QString PlaceOld(const QString& label, const QString& name)
    {
        const QString path = m_Dir.filePath(name);
        // EXPECT rather than ASSERT, because ASSERT_* can only return from a function that returns
        // void.
        EXPECT_TRUE(OldDatabases::CopyFile(OldDatabases::PathOf(label), path));
        return path;
    }

    // The dialog's controls are found by an object name equal to their numeric id.
    static QPushButton* Button(Dialog& dialog, int id) { return dialog.findChild<QPushButton*>(QString::number(id)); }
    static QString EditText(Dialog& dialog, int id)
    {
        return dialog.findChild<QLineEdit*>(QString::number(id))->text();
    }
    static QString ProgressText(Dialog& dialog)
    {
        return dialog.findChild<QPlainTextEdit*>(QString::number(Dialog::IDC_PROGRESS_TEXT))->toPlainText();
    }
    static int ProgressPosition(Dialog& dialog)
    {
        return dialog.findChild<QProgressBar*>(QString::number(Dialog::IDC_PROGRESS))->value();
    }
    // The buttons the operator sees, by id.
    static QList<int> ShownButtons(Dialog& dialog)
    {
        // isHidden is true only for a button hidden itself, so the list reflects what the dialog
        // chose to show whether or not it is on screen.
        QList<int> shown;
        for (int id : {Dialog::IDC_SELECT_OLD, Dialog::IDC_SELECT_NEW, Dialog::IDC_SELECT_FOLDER, Dialog::IDC_START,
                       Dialog::IDC_ANOTHER, Dialog::IDOK_EXIT}) {
            if (!Button(dialog, id)->isHidden())
                shown << id;
        }
        return shown;
    }
    // A line of the progress text as the edit shows it.
    static QString Shown(int id, const QStringList& args)
    {
        // String-table texts use CR LF line ends while the plain-text edit returns LF only, so the
        // expected text is converted to compare.
        return StringTable::Format(id, args).replace("\r\n", "\n");
    }

    int RunModal(Dialog& dialog)
    {
        // A dialog that never closes fails the test instead of hanging it.
        QTimer::singleShot(60000, &dialog, [&dialog] { dialog.reject(); });
        // A rejected result from the timer makes the tests' Accepted checks fail.
        return dialog.exec();
    }

    QTemporaryDir m_Dir;
    // Declared after m_Dir, so the temporary folder exists before the settings file path is taken
    // from it.
    ApplicationState m_App{m_Dir.filePath("Tavrin.conf")};
    RecordingUserInterface m_Ui;
    CDatabaseUpdater::InstallationFolders m_Folders;
};

TEST_F(UpdateDatabaseDialogTest, AutomaticModeUpgradesAndClosesByItself)
{
    const QString oldPath = PlaceOld("3.90", "Red v3.90.mdb");
    {
        // The scope closes the QSettings, writing the key out before the dialog reads the
        // settings.
        QSettings storage(m_Dir.filePath("Tavrin.conf"), QSettings::NativeFormat);
        storage.setValue("v3.90/DatabaseName", oldPath);
    }
    Dialog dialog(m_App.Services(), m_Folders);
    dialog.SetAutoStart(true);

    // In automatic mode the dialog runs the upgrade and accepts itself, with no button pressed.
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);

    // The new name replaces the version in the old file name: "Red v3.90.mdb" becomes "Red
    // v4.20.mdb".
    const QString newPath = m_Dir.filePath("Red v4.20.mdb");
    EXPECT_TRUE(dialog.WasUpdated());
    EXPECT_EQ(m_App.GetSettings().GetDatabaseName(), newPath);
    EXPECT_EQ(EditText(dialog, Dialog::IDC_OLD_VERSION), "v3.90");
    EXPECT_EQ(EditText(dialog, Dialog::IDC_OLD_PATH), oldPath);
    EXPECT_EQ(EditText(dialog, Dialog::IDC_NEW_PATH), newPath);
    // Formatting with "@" and keeping the section after the first "@" gives the message's fixed
    // tail, which must appear whatever argument the dialog used.
    EXPECT_TRUE(ProgressText(dialog).startsWith(Shown(IDS_UPDATE_AUTO_START, {"1"})));
    EXPECT_TRUE(ProgressText(dialog).contains(Shown(IDS_UPDATE_DELETING_OLD_SETTINGS, {"@"}).section('@', 1)));
    EXPECT_EQ(ProgressPosition(dialog), 100);
    // One notice only, shown for five seconds.
    ASSERT_EQ(m_Ui.notices.size(), 1);
    EXPECT_EQ(m_Ui.notices[0].text, StringTable::Text(IDS_UPDATE_AUTO_DONE_NOTICE));
    EXPECT_EQ(m_Ui.notices[0].seconds, 5);
}

// With no earlier settings key the automatic run still accepts, but upgrades nothing and shows the
// not-done notice.
TEST_F(UpdateDatabaseDialogTest, AutomaticModeWithoutEarlierSettingsEndsWithoutUpgrade)
{
    Dialog dialog(m_App.Services(), m_Folders);
    dialog.SetAutoStart(true);

    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);

    EXPECT_FALSE(dialog.WasUpdated());
    EXPECT_TRUE(ProgressText(dialog).contains(Shown(IDS_UPDATE_NO_EARLIER_SETTINGS, {"@"}).section('@', 1)));
    ASSERT_EQ(m_Ui.notices.size(), 1);
    EXPECT_EQ(m_Ui.notices[0].text, StringTable::Text(IDS_UPDATE_AUTO_NOT_DONE_NOTICE));
}

TEST_F(UpdateDatabaseDialogTest, FirstStartLeavesTheDatabaseNameToTheUpgrade)
{
    // Without earlier settings the start-up goes on to choose a database.
    m_App.GetSettings().SetDatabaseName(m_Dir.filePath("chosen before.mdb"));
    // False here, with the stored database name cleared and nothing written under the v4.3 group's
    // DatabaseName.
    EXPECT_FALSE(Dialog::RunAtFirstStart(m_App.Services(), m_Folders));
    EXPECT_TRUE(m_App.GetSettings().GetDatabaseName().isEmpty());
    EXPECT_EQ(QSettings(m_Dir.filePath("Tavrin.conf"), QSettings::NativeFormat).value("v4.3/DatabaseName").toString(),
              QString());

    // With them it starts on the upgraded database.
    const QString oldPath = PlaceOld("4.00", "Net.mdb");
    // The temporary QSettings is destroyed at the end of the statement, so the key is written
    // before RunAtFirstStart reads it.
    QSettings(m_Dir.filePath("Tavrin.conf"), QSettings::NativeFormat).setValue("v4.1/DatabaseName", oldPath);
    EXPECT_TRUE(Dialog::RunAtFirstStart(m_App.Services(), m_Folders));
    // "Net.mdb" has no version in its name, so the version is appended: "Net(v4.20).mdb".
    EXPECT_EQ(m_App.GetSettings().GetDatabaseName(), m_Dir.filePath("Net(v4.20).mdb"));
}

TEST_F(UpdateDatabaseDialogTest, ManualModeWalksTheOperatorThroughOneUpgradeAndTheNext)
{
    // The installation directory holds the template, so the start step is reached without asking
    // for a folder.
    m_App.GetSettings().SetInstallationDirectory(m_Folders.newFolder + "/");
    const QString oldPath = PlaceOld("3.70", "old.mdb");
    const QString newPath = m_Dir.filePath("new.mdb");
    Dialog dialog(m_App.Services(), m_Folders);
    dialog.SetAutoStart(false);
    dialog.show();
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_SELECT_OLD, Dialog::IDOK_EXIT}));

    m_Ui.chosenPaths.enqueue(oldPath);
    Button(dialog, Dialog::IDC_SELECT_OLD)->click();
    EXPECT_EQ(EditText(dialog, Dialog::IDC_OLD_PATH), oldPath);
    EXPECT_EQ(EditText(dialog, Dialog::IDC_OLD_VERSION), "v3.70");
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_SELECT_NEW, Dialog::IDOK_EXIT}));

    m_Ui.chosenPaths.enqueue(m_Dir.filePath("new")); // the extension comes by itself
    Button(dialog, Dialog::IDC_SELECT_NEW)->click();
    EXPECT_EQ(EditText(dialog, Dialog::IDC_NEW_PATH), newPath);
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_START, Dialog::IDOK_EXIT}));

    // The upgrade runs synchronously within the click; the progress text and bar are complete
    // right after it.
    Button(dialog, Dialog::IDC_START)->click();
    EXPECT_TRUE(ProgressText(dialog).startsWith(Shown(IDS_UPDATE_MANUAL_START, {"1"})));
    EXPECT_TRUE(ProgressText(dialog).endsWith(Shown(IDS_UPDATE_MANUAL_DONE, {"@"}).section('@', 1)));
    EXPECT_EQ(ProgressPosition(dialog), 100);
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_ANOTHER, Dialog::IDOK_EXIT}));
    ASSERT_EQ(m_Ui.notices.size(), 1);
    EXPECT_EQ(m_Ui.notices[0].text, StringTable::Format(IDS_UPDATE_MANUAL_DONE_NOTICE, {"v4.20", oldPath, newPath}));
    // The new database holds the two alarm-history rows of the placed older database.
    EXPECT_EQ(OldDatabases::Rows(newPath, "SELECT COUNT(*) FROM tAlarmHistory"), (QList<QStringList>{{"2"}}));

    // Another clears every field and the progress and returns to the first step.
    Button(dialog, Dialog::IDC_ANOTHER)->click();
    EXPECT_TRUE(ProgressText(dialog).isEmpty());
    EXPECT_TRUE(EditText(dialog, Dialog::IDC_OLD_PATH).isEmpty());
    EXPECT_TRUE(EditText(dialog, Dialog::IDC_NEW_PATH).isEmpty());
    EXPECT_TRUE(EditText(dialog, Dialog::IDC_OLD_VERSION).isEmpty());
    EXPECT_EQ(ProgressPosition(dialog), 0);
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_SELECT_OLD, Dialog::IDOK_EXIT}));

    Button(dialog, Dialog::IDOK_EXIT)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After Another, WasUpdated reports false although one upgrade ran in this dialog.
    EXPECT_FALSE(dialog.WasUpdated());
}

TEST_F(UpdateDatabaseDialogTest, EnterPressesTheFocusedButtonNotSalir)
{
    m_App.GetSettings().SetInstallationDirectory(m_Folders.newFolder + "/");
    const QString oldPath = PlaceOld("3.70", "old.mdb");
    Dialog dialog(m_App.Services(), m_Folders);
    dialog.SetAutoStart(false);
    // The dialog has to be the active window for the key presses below to reach its focused
    // control.
    DialogDriver::ShowActive(dialog);
    ASSERT_TRUE(DialogDriver::TabTo(dialog, Dialog::IDC_SELECT_OLD));
    m_Ui.chosenPaths.enqueue(oldPath);
    // Enter on the focused select-old button clicks that button, which takes the queued path; the
    // dialog stays open.
    DialogDriver::Key(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(EditText(dialog, Dialog::IDC_OLD_PATH), oldPath);
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_SELECT_NEW, Dialog::IDOK_EXIT}));

    // With the focus in no button, SALIR takes Enter.
    dialog.findChild<QLineEdit*>(QString::number(Dialog::IDC_OLD_PATH))->setFocus();
    DialogDriver::Key(dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.WasUpdated());
}

TEST_F(UpdateDatabaseDialogTest, ManualModeAsksForTheInstallationFolderWhenTheTemplateIsMissing)
{
    // This folder does not hold the template, so the start step cannot be offered.
    m_App.GetSettings().SetInstallationDirectory(m_Dir.filePath("elsewhere") + "/");
    Dialog dialog(m_App.Services(), m_Folders);
    dialog.show();

    // A database of this version is refused and the choice stays open.
    m_Ui.chosenPaths.enqueue(OldDatabases::TemplatePath());
    Button(dialog, Dialog::IDC_SELECT_OLD)->click();
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_SELECT_OLD, Dialog::IDOK_EXIT}));
    ASSERT_EQ(m_Ui.notices.size(), 1);
    // The refusal notice names the chosen file and the version it already has.
    EXPECT_EQ(m_Ui.notices[0].text, StringTable::Format(IDS_UPDATE_REFUSED, {OldDatabases::TemplatePath(), "v4.20"}));

    m_Ui.chosenPaths.enqueue(PlaceOld("3.80", "old.mdb"));
    Button(dialog, Dialog::IDC_SELECT_OLD)->click();
    m_Ui.chosenPaths.enqueue(m_Dir.filePath("new.mdb"));
    Button(dialog, Dialog::IDC_SELECT_NEW)->click();
    // Choosing the new file while the template is missing shows the folder button instead of
    // start, along with a notice.
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_SELECT_FOLDER, Dialog::IDOK_EXIT}));
    EXPECT_EQ(m_Ui.notices.last().text, StringTable::Text(IDS_UPDATE_USE_INSTALLATION_FOLDER));

    m_Ui.chosenPaths.enqueue(m_Folders.newFolder);
    Button(dialog, Dialog::IDC_SELECT_FOLDER)->click();
    EXPECT_EQ(m_Ui.fileCaptions.last(), StringTable::Text(IDS_UPDATE_CHOOSE_INSTALLATION_FOLDER));
    // The chosen folder is stored with a trailing slash added.
    EXPECT_EQ(m_App.GetSettings().GetInstallationDirectory(), m_Folders.newFolder + "/");
    // The new file has to be chosen again after the folder is set before start appears.
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_SELECT_NEW, Dialog::IDOK_EXIT}));

    m_Ui.chosenPaths.enqueue(m_Dir.filePath("new.mdb"));
    Button(dialog, Dialog::IDC_SELECT_NEW)->click();
    EXPECT_EQ(ShownButtons(dialog), (QList<int>{Dialog::IDC_START, Dialog::IDOK_EXIT}));
}

} // namespace
