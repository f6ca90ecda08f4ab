/*
 * Drives CTavrinApp end to end through MainWindowFixture. Each test writes keys into a temporary
 * settings file under the "v4.3/" group, starts the application, then triggers menu actions and
 * inspects the frame, the settings object, the log files and the fake user interface ui. That
 * fake's queues (answers, chosenPaths, dialogAnswers) play the operator's replies, and its lists
 * (questions, notices, dialogs, fileCaptions, fileFilters) record what was asked. The tests cover
 * start-up layout and logging, exit confirmation, start-ups that end or are refused, log commands,
 * dialog requests, first-start column widths and pane sizes kept across runs.
 */
#include "Ui/Shell/TavrinApp.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/FixedClock.h"
#include "Support/MainWindowFixture.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/Dialogs/NewAreas.h"
#include "Ui/GraphPane/GraphPane.h"
#include "Ui/LocationPane/LocationPane.h"
#include "Ui/Shell/LogFilesPath.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing log makes the following
// checks fail instead of crashing.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TavrinAppTest : public MainWindowFixture
{
protected:
    // Runs before each test body. A test that wants another database, or no installation folder,
    // must overwrite or remove these keys, as several below do.
    TavrinAppTest()
    {
        Store(QStringLiteral("InstallationDirectory"), Folder());
        // A fresh database, so that start-up does not ask for one.
        Store(QStringLiteral("DatabaseName"), MakeDatabase(QStringLiteral("TVDB.mdb")));
    }
};

TEST_F(TavrinAppTest, StartsWithTheTitleThreePanesAndTheStartedLine)
{
    // Opening with WriteOnly empties the file the fixture made, and the test then names that path
    // explicitly in the settings.
    QFile database(folder.filePath(QStringLiteral("TVDB.mdb")));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    {
        QSettings stored(SettingsFile(), QSettings::NativeFormat);
        stored.setValue(QStringLiteral("v4.3/DatabaseName"), database.fileName());
    }
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // The title is the program name followed by the path of the open database.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavrin - ") + database.fileName());

    // The outer horizontal splitter holds the location tree on the left and the inner splitter on
    // the right. The inner vertical splitter stacks the data list above the graph.
    QSplitter& outer = frame->GetOuterSplitter();
    ASSERT_EQ(outer.count(), 2);
    EXPECT_EQ(outer.orientation(), Qt::Horizontal);
    EXPECT_EQ(outer.widget(0)->objectName(), QStringLiteral("LocationPane"));
    EXPECT_EQ(outer.widget(1), &frame->GetInnerSplitter());
    QSplitter& inner = frame->GetInnerSplitter();
    ASSERT_EQ(inner.count(), 2);
    EXPECT_EQ(inner.orientation(), Qt::Vertical);
    EXPECT_EQ(inner.widget(0)->objectName(), QStringLiteral("DataPane"));
    EXPECT_EQ(inner.widget(1)->objectName(), QStringLiteral("GraphPane"));
    // The graph pane is not squeezed out below the list.
    EXPECT_NE(qobject_cast<CGraphPane*>(inner.widget(1)), nullptr);
    // A zero second size would mean the splitter had collapsed the graph pane.
    EXPECT_GT(inner.sizes().value(1), 0);

    const CRegistrySettings& settings = app->GetState().GetSettings();
    // No log paths are stored, so each one is built from the installation folder. The names are
    // appended directly, so Folder() must end with a separator.
    EXPECT_EQ(settings.GetAppLogFileLoc(), Folder() + QStringLiteral("Logfiles/TavrinAppLog.log"));
    EXPECT_EQ(settings.GetActivityLogFileLoc(), Folder() + QStringLiteral("Logfiles/ActivityLog.log"));
    EXPECT_EQ(settings.GetCoronisXmlAutoImportFolder(), Folder() + QStringLiteral("Coronis XML"));
    const QByteArray log = ReadAll(settings.GetAppLogFileLoc());
    // Log lines are pipe-separated and end in CRLF. The date and time fields come first, so only
    // the tail is compared.
    EXPECT_TRUE(log.endsWith("|APP|Tavrin Application|Started|\r\n")) << log.constData();
}

TEST_F(TavrinAppTest, TheStartedLineIsDatedInTheChosenForm)
{
    {
        QSettings stored(SettingsFile(), QSettings::NativeFormat);
        // The format is stored as the command id of the chosen date-format menu item.
        stored.setValue(QStringLiteral("v4.3/DateTimeFormat"), ID_DATE_FORMAT_YYYYMMDD);
    }
    FixedClock clock(QDateTime(QDate(2024, 5, 14), QTime(9, 30, 5)));
    // MakeApp returns an application that is not yet initialised, so the fixed clock can be set
    // before InitInstance writes the Started line.
    auto app = MakeApp();
    app->GetState().SetClock(&clock);
    ASSERT_TRUE(app->InitInstance());

    const QByteArray log = ReadAll(app->GetState().GetSettings().GetAppLogFileLoc());
    // With the clock at 2024-05-14 09:30:05 the line reads 2024/05/14|09:30:05. The day-first form
    // would give 14/05/24, which must not appear.
    EXPECT_TRUE(log.contains("2024/05/14|09:30:05|APP|Tavrin Application|Started|\r\n")) << log.constData();
    EXPECT_FALSE(log.contains("14/05/24")) << log.constData();
    app.reset();
}

TEST_F(TavrinAppTest, ExitAsksAndEndsOnlyOnYes)
{
    auto app = Start();
    int exited = 0;
    QObject::connect(app.get(), &CTavrinApp::Exited, [&exited] { ++exited; });
    CMainFrame* frame = app->GetMainFrame();
    QAction* exitItem = frame->GetMenu().Action(ID_APP_EXIT);

    // The fake UI takes one queued answer per question. No must leave m_bClosing at 0 and the
    // frame shown.
    ui.answers.enqueue(UserInterface::Answer::No);
    exitItem->trigger();
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Esto cerrara la aplicacion Tavrin.\n\n¿Esta seguro?")});
    EXPECT_EQ(app->GetState().m_bClosing.load(), 0);
    EXPECT_TRUE(frame->isVisible());

    ui.answers.enqueue(UserInterface::Answer::Yes);
    // Yes sets m_bClosing to 1, emits Exited once, hides the frame and appends an Exited line to
    // the application log.
    exitItem->trigger();
    EXPECT_EQ(app->GetState().m_bClosing.load(), 1);
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(
        ReadAll(app->GetState().GetSettings().GetAppLogFileLoc()).endsWith("|APP|Tavrin Application|Exited|\r\n"));
}

TEST_F(TavrinAppTest, AnEndWhileAStartUpDialogIsOpenEndsTheStartUp)
{
    // Runs twice: once ending the session from inside the modem-initialisation hook, and once from
    // inside the summary-sheet hook.
    for (const bool inSummary : {false, true}) {
        SCOPED_TRACE(inSummary ? "summary sheet" : "modem dialog");
        auto app = std::make_unique<CTavrinApp>(SettingsFile());
        app->m_bStartThreads = false;
        CTavrinApp* running = app.get();
        int summaries = 0;
        // The modem hook returns false in both runs, and in the summary run start-up still reaches
        // the sheet. So a false return alone does not stop start-up; only EndSession does, which
        // is why the modem run expects no summary.
        app->m_RunModemInitDialog = [running, inSummary] {
            if (!inSummary)
                running->EndSession();
            return false;
        };
        app->m_RunSummarySheet = [running, inSummary, &summaries] {
            ++summaries;
            if (inSummary)
                running->EndSession();
        };
        app->GetState().SetUserInterface(&ui);
        // Whichever hook ends it, InitInstance reports failure and m_bClosing is 1.
        EXPECT_FALSE(app->InitInstance());
        EXPECT_EQ(summaries, inSummary ? 1 : 0);
        EXPECT_EQ(app->GetState().m_bClosing.load(), 1);
    }
}

TEST_F(TavrinAppTest, ADamagedDatabaseIsRefusedAtStartUpLikeAMissingOne)
{
    const QString database = folder.filePath(QStringLiteral("TVDB.mdb"));
    {
        QFile file(database);
        // ReadWrite keeps the file's length, so only the first 100 bytes of the fixture's database
        // are replaced with 'x'.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(0);
        file.write(QByteArray(100, 'x'));
    }
    auto app = std::make_unique<CTavrinApp>(SettingsFile());
    app->m_bStartThreads = false;
    bool modemDialog = false;
    app->m_RunModemInitDialog = [&modemDialog] {
        modemDialog = true;
        return false;
    };
    app->m_RunSummarySheet = [] {};
    app->GetState().SetUserInterface(&ui);
    ui.chosenPaths.enqueue(QString()); // the operator chooses none
    EXPECT_FALSE(app->InitInstance());
    // The refusal comes before the modem hook is reached, and the last notice is the one given
    // when no database is chosen.
    EXPECT_FALSE(modemDialog);
    ASSERT_FALSE(ui.notices.isEmpty());
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_NO_DATABASE_CHOSEN));
}

TEST_F(TavrinAppTest, ADamagedDatabaseIsLoggedAndStaysNamedUntilAGoodCopyIsBack)
{
    const QString database = folder.filePath(QStringLiteral("TVDB.mdb"));
    // Keeps the intact bytes so they can be written back for the second start.
    const QByteArray good = ReadAll(database);
    ASSERT_FALSE(good.isEmpty());
    // Opens without truncating, so each call overwrites the file from its start and leaves the
    // rest as it was.
    const auto overwrite = [&database](const QByteArray& bytes) {
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(bytes);
    };
    overwrite(QByteArray(100, 'x'));
    {
        auto app = std::make_unique<CTavrinApp>(SettingsFile());
        app->m_bStartThreads = false;
        app->m_RunModemInitDialog = [] { return false; };
        app->m_RunSummarySheet = [] {};
        app->GetState().SetUserInterface(&ui);
        ui.chosenPaths.enqueue(QString()); // the operator chooses none
        EXPECT_FALSE(app->InitInstance());
        const QByteArray errors = ReadAll(app->GetState().GetSettings().GetErrLogFileLoc());
        // The error line names the failing method, the message and then the database path.
        EXPECT_TRUE(errors.contains("|APP|InitInstance|Fallo al abrir Base Datos|" + database.toLatin1()))
            << errors.constData();
    }
    // The refused path stays in the settings, so a later start tries it again.
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::NativeFormat).value(QStringLiteral("v4.3/DatabaseName")).toString(),
              database);

    // The operator puts the good copy back: the next start opens it unasked.
    overwrite(good);
    // No file dialog may appear on this start: the number of recorded file filters is unchanged,
    // and the repaired database is the one opened.
    const qsizetype choices = ui.fileFilters.size();
    auto app = Start();
    EXPECT_EQ(ui.fileFilters.size(), choices);
    EXPECT_EQ(app->GetDocument()->GetDatabase().GetPath(), database);
}

TEST_F(TavrinAppTest, TheCloseBoxDoesNotEndTheProgram)
{
    auto app = Start();
    // Closing the main window does not end the program. The frame stays visible and nothing is
    // flagged as closing.
    app->GetMainFrame()->close();
    EXPECT_TRUE(app->GetMainFrame()->isVisible());
    EXPECT_EQ(app->GetState().m_bClosing.load(), 0);
}

TEST_F(TavrinAppTest, LogCommandsRunFromTheirMenuItems)
{
    // Logs change files only while the database of the settings opens.
    const QString database = folder.filePath(QStringLiteral("TVDB.mdb"));
    {
        // Builds a SQLite file with a tVersion table under a temporary connection name. The scope
        // ends first because Qt requires that no QSqlDatabase copy is alive when removeDatabase is
        // called.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        connection.setDatabaseName(database);
        ASSERT_TRUE(connection.open());
        QSqlQuery(connection).exec(QStringLiteral("CREATE TABLE tVersion (MagicNumber TEXT)"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    QSettings(SettingsFile(), QSettings::NativeFormat).setValue(QStringLiteral("v4.3/DatabaseName"), database);

    auto app = Start();
    CMainMenu& menu = app->GetMainFrame()->GetMenu();
    const CRegistrySettings& settings = app->GetState().GetSettings();
    // Writes one error line so that the error log exists before it is cleared.
    app->GetState().WriteErrorLog(QStringLiteral("MF"), QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("N"));
    ASSERT_TRUE(QFile::exists(settings.GetErrLogFileLoc()));

    // Clearing asks first. Yes deletes the file, gives one notice naming it and logs the command
    // in the activity log.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    menu.Action(ID_LOG_CLEAR_ERROR)->trigger();
    EXPECT_FALSE(QFile::exists(settings.GetErrLogFileLoc()));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, settings.GetErrLogFileLoc() + QStringLiteral(" ha sido borrado de sus registros."));
    EXPECT_TRUE(ReadAll(settings.GetActivityLogFileLoc())
                    .endsWith("|OnSettingsLogfilesClearlogfilesCleartavrinerrorlogfile|DeleteTavrinErrorLog|\r\n"));

    // Each "Nuevo Fichero" item asks for a file of the log it names.
    const std::pair<int, QString (CRegistrySettings::*)() const> items[] = {
        {ID_LOG_NEW_APPLICATION, &CRegistrySettings::GetAppLogFileLoc},
        {ID_LOG_NEW_ERROR, &CRegistrySettings::GetErrLogFileLoc},
        {ID_LOG_NEW_SENT_SMS, &CRegistrySettings::GetSentSMSLogFileLoc},
        {ID_LOG_NEW_INCOMING_SMS, &CRegistrySettings::GetIncomingSMSLogFileLoc},
        {ID_LOG_NEW_ACTIVITY, &CRegistrySettings::GetActivityLogFileLoc},
    };
    // The queued path answers each item's file dialog, and the matching getter must then return
    // it. For example, ID_LOG_NEW_ERROR should leave GetErrLogFileLoc reporting nuevo<id>.log in
    // the test folder.
    for (const auto& [id, path] : items) {
        SCOPED_TRACE(id);
        const QString chosen = folder.filePath(QStringLiteral("nuevo%1.log").arg(id));
        ui.chosenPaths.enqueue(chosen);
        menu.Action(id)->trigger();
        EXPECT_EQ((settings.*path)(), chosen);
    }
    // Five file-dialog captions in all, one for each of the five log items.
    EXPECT_EQ(ui.fileCaptions.size(), 5);
}

TEST_F(TavrinAppTest, TheLogPathDialogShowsTheFivePaths)
{
    // The dialog reads the five paths from the settings object it is given, so no application
    // needs to run.
    CRegistrySettings settings(SettingsFile());
    settings.SetAppLogFileLoc(QStringLiteral("/l/app.log"));
    settings.SetErrLogFileLoc(QStringLiteral("/l/err.log"));
    settings.SetIncomingSMSLogFileLoc(QStringLiteral("/l/in.log"));
    settings.SetSentSMSLogFileLoc(QStringLiteral("/l/out.log"));
    settings.SetActivityLogFileLoc(QStringLiteral("/l/act.log"));
    CLogFilesPath dialog(settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ruta Archivos Registro Tavrin"));
    EXPECT_EQ(dialog.ShownPath(QStringLiteral("Fichero Aplicacion:")), QStringLiteral("/l/app.log"));
    EXPECT_EQ(dialog.ShownPath(QStringLiteral("Fichero Errores:")), QStringLiteral("/l/err.log"));
    // Labels are matched as written, spelling included, so any change to the dialog's label text
    // must be made here as well.
    EXPECT_EQ(dialog.ShownPath(QStringLiteral("Fichero SMS Entrantres:")), QStringLiteral("/l/in.log"));
    EXPECT_EQ(dialog.ShownPath(QStringLiteral("Fichero SMS Salientes:")), QStringLiteral("/l/out.log"));
    EXPECT_EQ(dialog.ShownPath(QStringLiteral("Fichero Actividad:")), QStringLiteral("/l/act.log"));
}

// The menu's dialogs are run through the user interface: a test sees which
// dialog a command asked for, with its inputs, and answers it without a window.
TEST_F(TavrinAppTest, MenuCommandsRunTheirDialogsThroughTheUserInterface)
{
    auto app = Start();
    CMainMenu& menu = app->GetMainFrame()->GetMenu();
    // The fake UI records each request without opening a window, so the indexes below follow the
    // order of this list.
    const int commands[] = {ID_APP_ABOUT, ID_VIEW_LOG_FILE_PATHS, ID_UPDATE_DATABASE, ID_IMPORT_CORONIS_XML_FILE};
    for (int id : commands)
        menu.Action(id)->trigger();

    ASSERT_EQ(ui.dialogs.size(), 4);
    EXPECT_EQ(ui.dialogs[0].name, DialogName::About);
    // The About request carries the version and database-version texts. The uptime is only checked
    // for presence because it depends on elapsed time.
    EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::VersionText).toString(), app->GetVersionString());
    EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::DatabaseVersionText).toString(),
              app->GetDocument()->GetDatabase().GetVersionText());
    EXPECT_TRUE(ui.dialogs[0].inputs.contains(DialogInput::UptimeText));
    EXPECT_EQ(ui.dialogs[1].name, DialogName::LogFilesPath);
    EXPECT_EQ(ui.dialogs[2].name, DialogName::UpdateDatabase);
    EXPECT_EQ(ui.dialogs[3].name, DialogName::ImportCoronisXMLFile);
}

TEST_F(TavrinAppTest, AFirstStartThroughTheFileDialogWritesTheFirstStartColumnWidths)
{
    const QString database = folder.filePath(QStringLiteral("TVDB.mdb"));
    // Reads a key straight from the file, not from the application's settings in memory, to prove
    // the value was written out.
    const auto stored = [this](const char* name) {
        return QSettings(SettingsFile(), QSettings::NativeFormat).value(QStringLiteral("v4.3/") + QLatin1String(name));
    };
    {
        // With both keys gone, start-up must ask for the database through the file dialog, and the
        // queued path answers it.
        QSettings settings(SettingsFile(), QSettings::NativeFormat);
        settings.remove(QStringLiteral("v4.3/InstallationDirectory"));
        settings.remove(QStringLiteral("v4.3/DatabaseName"));
    }
    ui.chosenPaths.enqueue(database);
    {
        auto app = Start();
        EXPECT_EQ(app->GetState().GetSettings().GetDatabaseName(), database);
        // First-start widths: column 4 of the sent list gets 453 and column 10 of the history list
        // gets 365.
        EXPECT_EQ(app->GetState().GetSettings().GetSentColumnWidth(4), 453);
        EXPECT_EQ(app->GetState().GetSettings().GetHistoryColumnWidth(10), 365);
        // Written at once, before anything else could fail.
        EXPECT_EQ(stored("SM_MESSAGE").toInt(), 453);
        // The installation folder holds the template, so File New works.
        const QString created = folder.filePath(QStringLiteral("Fresh.mdb"));
        ui.chosenPaths.enqueue(created);
        // File New asks for its path through the file dialog and creates the database there.
        app->GetDocument()->OnFileNew();
        EXPECT_EQ(app->GetDocument()->GetDatabase().GetPath(), created);
    }

    // A later start that asks for the database again keeps the operator's widths.
    {
        QSettings settings(SettingsFile(), QSettings::NativeFormat);
        // An operator width of 300 and no database name. The second start asks for the database
        // again but must not reapply 453.
        settings.setValue(QStringLiteral("v4.3/SM_MESSAGE"), 300);
        settings.remove(QStringLiteral("v4.3/DatabaseName"));
    }
    ui.chosenPaths.enqueue(database);
    {
        auto app = Start();
        EXPECT_EQ(app->GetState().GetSettings().GetSentColumnWidth(4), 300);
    }
    // After that application ends, the file still holds 300.
    EXPECT_EQ(stored("SM_MESSAGE").toInt(), 300);
}

TEST_F(TavrinAppTest, StartsAndExitsKeepTheListHeightAndTheTreeWidth)
{
    {
        QSettings stored(SettingsFile(), QSettings::NativeFormat);
        stored.setValue(QStringLiteral("v4.3/DataPaneHeight"), 300);
        stored.setValue(QStringLiteral("v4.3/LocPaneWidth"), 240);
    }
    // Three runs in a row: each start must show the stored 300 and 240, and each exit must store
    // them unchanged, so the sizes never drift between runs.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        {
            auto app = Start();
            // Lets the pending layout events run before the pane sizes are read.
            QApplication::processEvents();
            CMainFrame* frame = app->GetMainFrame();
            EXPECT_EQ(frame->GetDataPane()->height(), 300);
            EXPECT_EQ(frame->GetLocationPane()->width(), 240);
            ui.answers.enqueue(UserInterface::Answer::Yes);
            frame->GetMenu().Action(ID_APP_EXIT)->trigger();
        }
        QSettings stored(SettingsFile(), QSettings::NativeFormat);
        EXPECT_EQ(stored.value(QStringLiteral("v4.3/DataPaneHeight")).toInt(), 300);
        EXPECT_EQ(stored.value(QStringLiteral("v4.3/LocPaneWidth")).toInt(), 240);
    }
}

// A database named beforehand (as run.sh or an installer does) on a first start.
TEST_F(TavrinAppTest, AFirstStartOnANamedDatabaseAppliesTheFirstStartWidths)
{
    // Only the installation folder is removed. The database stays named, so no file dialog is
    // expected.
    QSettings(SettingsFile(), QSettings::NativeFormat).remove(QStringLiteral("v4.3/InstallationDirectory"));
    auto app = Start();
    QApplication::processEvents();
    EXPECT_TRUE(ui.fileFilters.isEmpty());
    const CRegistrySettings& settings = app->GetState().GetSettings();
    // First-start widths also reach the unrecognised and alarm-history lists, and TV_ALARMSTATUS
    // is written to the file at once.
    EXPECT_EQ(settings.GetUnrecognisedColumnWidth(3), 780);
    EXPECT_EQ(settings.GetSentColumnWidth(4), 453);
    EXPECT_EQ(settings.GetAlarmHistoryColumnWidth(7), 203);
    EXPECT_EQ(settings.GetHistoryColumnWidth(10), 365);
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::NativeFormat).value(QStringLiteral("v4.3/TV_ALARMSTATUS")).toInt(),
              365);

    // The operator opens the database: the tree is wide enough for its
    // folders and their counts.
    CLocationPane* tree = app->GetMainFrame()->GetLocationPane();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    // Expanding the first folder must show at least six children, and the widest row must still
    // fit the viewport, so names and counts are not cut off.
    tree->topLevelItem(0)->setExpanded(true);
    QApplication::processEvents();
    EXPECT_GE(tree->topLevelItem(0)->childCount(), 6);
    const QAbstractItemView* rows = tree;
    EXPECT_LE(rows->sizeHintForColumn(0), tree->viewport()->width());
}

// The operator types a name into the dialog that File > New Areas opens.
TEST_F(TavrinAppTest, FileNewAreasAddsAnArea)
{
    auto app = Start();
    // The answer builds a real CNewAreas on the document, fills the name field found by its
    // control id and clicks the button named "1". It reports accepted only if that click accepted
    // the dialog.
    ui.dialogAnswers[DialogName::NewAreas] = [&app](const DialogRequest&) {
        CNewAreas dialog(*app->GetDocument());
        dialog.findChild<QLineEdit*>(QString::number(CNewAreas::IDC_NAME))->setText(QStringLiteral("Levante"));
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        return DialogResult{dialog.result() == QDialog::Accepted, {}};
    };
    app->GetMainFrame()->GetMenu().Action(ID_NEW_AREAS)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].name, DialogName::NewAreas);
    bool available = false;
    // The lookup must succeed and report Levante through its out parameter.
    ASSERT_TRUE(app->GetDocument()->IsAreaRegionAvailable(QStringLiteral("Levante"), available));
    EXPECT_TRUE(available);
}

TEST_F(TavrinAppTest, SettingsInMemoryAreSavedWhenTheApplicationEnds)
{
    {
        auto app = Start();
        // The width changes only in memory. The application then ends by leaving scope, not
        // through the Exit item, and the value must still reach the file.
        app->GetState().GetSettings().SetLocPaneWidth(321);
    }
    QSettings stored(SettingsFile(), QSettings::NativeFormat);
    EXPECT_EQ(stored.value(QStringLiteral("v4.3/LocPaneWidth")).toInt(), 321);
}

} // namespace
