// The main window and the application's commands as the operator meets
// them: toolbar, status bar and signal bar, minimising, check marks and the
// settings they write, and the start-up refusals.

#include "Core/Shell/StringIds.h"
#include "Ui/Shell/TavrinApp.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringTable.h"
#include "Support/MainWindowFixture.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Starts each test from a fresh database file named in the stored settings, with the modem set to
// come up unless a test says otherwise.
class MainFrameTest : public MainWindowFixture
{
protected:
    MainFrameTest()
    {
        // Decides whether the modem's initialisation succeeds; tests flip it between Start and
        // menu commands to see which settings change only on success.
        modemComesUp = true;
        database = MakeDatabase(QStringLiteral("Tavrin.mdb"));
        Store(QStringLiteral("InstallationDirectory"), Folder());
        Store(QStringLiteral("DatabaseName"), database);
    }

    // Path of the database the constructor made, which the start-up and missing-file tests use as
    // the valid choice.
    QString database;
};

// Returns each checked port as its offset from ID_MODEM_PORT_FIRST, so port 3 comes back as 3 and
// nothing checked gives an empty list.
QList<int> CheckedPorts(CMainMenu& menu)
{
    QList<int> ports;
    for (int id = ID_MODEM_PORT_FIRST; id <= ID_MODEM_PORT_LAST; ++id)
        if (menu.IsChecked(id))
            ports.append(id - ID_MODEM_PORT_FIRST);
    return ports;
}

} // namespace

TEST_F(MainFrameTest, StartUpInitialisesTheModemShowsTheSummaryAndChecksTheStoredPort)
{
    // The stored port is read at start-up; with the modem coming up it becomes the only checked
    // port and the exchange's COM port.
    Store(QStringLiteral("InModemPort"), 3);
    auto app = Start();
    CMainMenu& menu = app->GetMainFrame()->GetMenu();
    EXPECT_EQ(summarySheets, 1);
    EXPECT_EQ(CheckedPorts(menu), QList<int>{3});
    EXPECT_TRUE(menu.IsChecked(ID_MODEM_TYPE_FALCOM_A2D));
    EXPECT_FALSE(menu.IsChecked(ID_MODEM_TYPE_FALCOM_SAMBA));
    EXPECT_TRUE(menu.IsChecked(ID_DATE_FORMAT_MMDDYY));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("Modem Inicializado Correctamente!!!"));
    EXPECT_EQ(ui.notices[0].seconds, 10);
    // The exchange got the port and the type before the worker would run.
    EXPECT_EQ(app->GetState().GetIncomingExchange().GetComPort(), 3);
    CThreadMessage request;
    // The first queued message for the worker is the modem initialisation, queued before any
    // worker thread could take it.
    ASSERT_TRUE(app->GetState().GetIncomingExchange().GetThreadMessage(&request));
    EXPECT_EQ(request.m_Type, TM_INIT_MODEM);
}

TEST_F(MainFrameTest, AModemThatDoesNotComeUpLeavesNoPortChecked)
{
    // When initialisation fails no port is checked and the success notice is not shown, but the
    // summary sheet still appears once.
    modemComesUp = false;
    auto app = Start();
    EXPECT_TRUE(CheckedPorts(app->GetMainFrame()->GetMenu()).isEmpty());
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_EQ(summarySheets, 1);
}

TEST_F(MainFrameTest, ToolbarHoldsTheButtonsInOrderAndSaveStaysDisabled)
{
    auto app = Start();
    QStringList names;
    for (QAction* action : app->GetMainFrame()->GetToolBar().actions())
        names.append(action->isSeparator() ? QStringLiteral("|") : action->objectName().mid(7));
    EXPECT_EQ(names.join(u' '), QStringLiteral("57600 57601 57603 | 57635 57634 57637 | 57607 | 57664 | 33024 33054"));
    EXPECT_FALSE(app->GetMainFrame()->GetMenu().Action(ID_FILE_SAVE)->isEnabled());
    // No filter on: the Filters button is off.
    EXPECT_FALSE(app->GetMainFrame()->GetToolBar().actions()[12]->isEnabled());
}

TEST_F(MainFrameTest, EditAndPrintButtonsHavePicturesOfTheirOwn)
{
    auto app = Start();
    const CMainMenu& menu = app->GetMainFrame()->GetMenu();
    QList<QImage> pictures;
    for (int id : {ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT}) {
        const QIcon icon = menu.Action(id)->icon();
        ASSERT_FALSE(icon.isNull()) << id;
        // Icons are compared as 16 by 16 ARGB32 images, so two commands sharing one picture would
        // compare equal.
        pictures.append(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // Print is no second Save, and no two edit commands look alike.
    for (qsizetype i = 0; i < pictures.size(); ++i)
        for (qsizetype j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
}

TEST_F(MainFrameTest, QtsOwnButtonsSpeakTheProgramsLanguage)
{
    // The check depends on Qt's Spanish catalogue, so without it the test is skipped instead of
    // failing.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm")))
        GTEST_SKIP() << "Qt's Spanish translation is not installed";
    auto app = Start();
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok
                         | QDialogButtonBox::Cancel);
    const auto text = [&box](QDialogButtonBox::StandardButton button) {
        // Ampersands are removed so the shortcut markers do not take part in the comparison.
        return box.button(button)->text().remove(u'&');
    };
    EXPECT_EQ(text(QDialogButtonBox::Cancel), "Cancelar");
    EXPECT_EQ(text(QDialogButtonBox::Yes), QString::fromUtf8("Sí"));
    EXPECT_EQ(text(QDialogButtonBox::No), "No");
    EXPECT_EQ(text(QDialogButtonBox::Ok), "Aceptar");
}

TEST_F(MainFrameTest, SignalBarComesWithTheFirstTickAndShowsLevels)
{
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    CModemExchange& exchange = app->GetState().GetIncomingExchange();
    exchange.ClearThreadMessages();
    EXPECT_NE(frame->statusBar()->findChild<QLabel*>(QStringLiteral("SignalLabel")), nullptr);
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("SignalLabel"))->text(), QStringLiteral("Señal Modem:"));

    // The signal bar is only made by the first signal-timer tick, so a level reported before it
    // leaves no bar.
    frame->UpdateSignalStrength(0, 31); // before the bar: ignored
    EXPECT_EQ(frame->GetSignalBar(), nullptr);
    // That same tick also queues a signal-strength request to the worker, read back below.
    frame->OnTimer(CMainFrame::kSignalTimer);
    ASSERT_NE(frame->GetSignalBar(), nullptr);
    CThreadMessage request;
    ASSERT_TRUE(exchange.GetThreadMessage(&request));
    EXPECT_EQ(request.m_Type, TM_GET_SIGNAL_STRENGTH);

    exchange.SetModemRunning(true);
    frame->UpdateSignalStrength(0, 31);
    // With the modem running a level of 31 shows 5, a level of 99 still leaves 5 shown, and 13
    // shows 2.
    EXPECT_EQ(frame->GetSignalBar()->value(), 5);
    frame->UpdateSignalStrength(0, 99);
    EXPECT_EQ(frame->GetSignalBar()->value(), 5);
    frame->UpdateSignalStrength(0, 13);
    EXPECT_EQ(frame->GetSignalBar()->value(), 2);
    exchange.SetModemRunning(false);
    // Once the modem is no longer running any level shows 0.
    frame->UpdateSignalStrength(0, 13);
    EXPECT_EQ(frame->GetSignalBar()->value(), 0);
}

TEST_F(MainFrameTest, WithoutATrayMinimisingAndTheCloseBoxLeaveTheWindowMinimised)
{
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    // With no tray, closing does not end the program: the window stays visible but minimised, and
    // the closing flag stays 0.
    frame->close();
    QApplication::processEvents();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_TRUE(frame->GetNewSmsIndicator().IsMinimised());

    frame->GetNewSmsIndicator().NoteNewMessage();
    EXPECT_TRUE(frame->GetNewSmsIndicator().HasNewSms());
    // Restoring the window clears both the minimised state and the new-SMS mark the indicator
    // noted while minimised.
    frame->showMaximized();
    QApplication::processEvents();
    EXPECT_FALSE(frame->GetNewSmsIndicator().IsMinimised());
    EXPECT_FALSE(frame->GetNewSmsIndicator().HasNewSms());
    EXPECT_EQ(app->GetState().m_bClosing.load(), 0);
}

TEST_F(MainFrameTest, LeakFiltersExcludeEachOtherAndWriteTheirSettings)
{
    auto app = Start();
    CMainMenu& menu = app->GetMainFrame()->GetMenu();
    menu.Action(ID_FILTER_LEAK_ONLY)->trigger();
    EXPECT_TRUE(menu.IsChecked(ID_FILTER_LEAK_ONLY));
    EXPECT_EQ(Stored(QStringLiteral("FilterLeakOnlyStatusFlag")).toInt(), 1);
    EXPECT_TRUE(app->GetMainFrame()->GetToolBar().actions()[12]->isEnabled());

    // Choosing the opposite filter unchecks the first and writes 0 for its flag, so at most one of
    // the two is on.
    menu.Action(ID_FILTER_NO_LEAK_ONLY)->trigger();
    EXPECT_FALSE(menu.IsChecked(ID_FILTER_LEAK_ONLY));
    EXPECT_TRUE(menu.IsChecked(ID_FILTER_NO_LEAK_ONLY));
    EXPECT_EQ(Stored(QStringLiteral("FilterLeakOnlyStatusFlag")).toInt(), 0);
    EXPECT_EQ(Stored(QStringLiteral("FilterNoLeakOnlyStatusFlag")).toInt(), 1);
    EXPECT_EQ(app->GetState().GetListFilter().m_bFilterLeakOnly, 0);
    EXPECT_EQ(app->GetState().GetListFilter().m_bFilterNoLeakOnly, 1);

    // Choosing a checked filter again turns it off and writes 0.
    menu.Action(ID_FILTER_NO_LEAK_ONLY)->trigger();
    EXPECT_FALSE(menu.IsChecked(ID_FILTER_NO_LEAK_ONLY));
    EXPECT_EQ(Stored(QStringLiteral("FilterNoLeakOnlyStatusFlag")).toInt(), 0);
}

TEST_F(MainFrameTest, StoredFiltersAreCheckedAtStartUpAndCanBeSwitchedOff)
{
    Store(QStringLiteral("FilterByActiveLoggerStatusFlag"), 1);
    Store(QStringLiteral("FilterSendraSMSSerialStatusFlag"), 1);
    // The stored serial and SIM strings are read back at start-up; the SIM lands in the list
    // filter as stored.
    Store(QStringLiteral("FilterSendraSMSSerialString"), QStringLiteral("00012345"));
    Store(QStringLiteral("FilterSendraSMSSIMString"), QStringLiteral("+34600000020"));
    Store(QStringLiteral("AutoSendGETCONFIGSMSStatusFlag"), 0);
    auto app = Start();
    CMainMenu& menu = app->GetMainFrame()->GetMenu();
    EXPECT_TRUE(menu.IsChecked(ID_FILTER_ACTIVE_ONLY));
    EXPECT_TRUE(menu.IsChecked(ID_FILTER_REPEATER_NUMBER));
    EXPECT_FALSE(menu.IsChecked(ID_AUTO_SEND_GET_CONFIG));
    EXPECT_EQ(app->GetState().GetListFilter().m_FilterSendraSim, QStringLiteral("+34600000020"));

    // Switching the serial filter off also forgets the SIM it looked up.
    menu.Action(ID_FILTER_REPEATER_NUMBER)->trigger();
    EXPECT_FALSE(menu.IsChecked(ID_FILTER_REPEATER_NUMBER));
    EXPECT_TRUE(app->GetState().GetListFilter().m_FilterSendraSim.isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("FilterSendraSMSSerialStatusFlag")).toInt(), 0);
    EXPECT_TRUE(Stored(QStringLiteral("FilterSendraSMSSIMString")).toString().isEmpty());

    menu.Action(ID_AUTO_SEND_GET_CONFIG)->trigger();
    EXPECT_TRUE(menu.IsChecked(ID_AUTO_SEND_GET_CONFIG));
    EXPECT_EQ(app->GetState().m_bAutoSendGetConfig, 1);
    EXPECT_EQ(Stored(QStringLiteral("AutoSendGETCONFIGSMSStatusFlag")).toInt(), 1);
}

TEST_F(MainFrameTest, DateFormatFromTheMenuIsWrittenAtOnce)
{
    auto app = Start();
    CMainMenu& menu = app->GetMainFrame()->GetMenu();
    // The stored value is the menu command itself, while the state keeps the index 2 for this
    // format.
    menu.Action(ID_DATE_FORMAT_YYYYMMDD)->trigger();
    EXPECT_EQ(Stored(QStringLiteral("DateTimeFormat")).toInt(), ID_DATE_FORMAT_YYYYMMDD);
    EXPECT_EQ(app->GetState().m_DateFormatIndex.load(), 2);
    EXPECT_TRUE(menu.IsChecked(ID_DATE_FORMAT_YYYYMMDD));
    EXPECT_FALSE(menu.IsChecked(ID_DATE_FORMAT_MMDDYY));
}

TEST_F(MainFrameTest, PortAndModemTypeChangeOnlyWhenTheModemComesUp)
{
    auto app = Start();
    CMainMenu& menu = app->GetMainFrame()->GetMenu();
    modemComesUp = false;
    // With the modem failing, the port choice checks nothing and the stored port keeps 1.
    menu.Action(ID_MODEM_PORT_FIRST + 4)->trigger();
    EXPECT_TRUE(CheckedPorts(menu).isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("InModemPort")).toInt(), 1);

    modemComesUp = true;
    // Only when the modem comes up is the port checked, stored and handed to the exchange.
    menu.Action(ID_MODEM_PORT_FIRST + 4)->trigger();
    EXPECT_EQ(CheckedPorts(menu), QList<int>{4});
    EXPECT_EQ(Stored(QStringLiteral("InModemPort")).toInt(), 4);
    EXPECT_EQ(app->GetState().GetIncomingExchange().GetComPort(), 4);

    menu.Action(ID_MODEM_TYPE_FALCOM_SAMBA)->trigger();
    EXPECT_TRUE(menu.IsChecked(ID_MODEM_TYPE_FALCOM_SAMBA));
    EXPECT_FALSE(menu.IsChecked(ID_MODEM_TYPE_FALCOM_A2D));
    EXPECT_EQ(Stored(QStringLiteral("InModemType")).toInt(), 2);

    modemComesUp = false;
    // A failed switch back leaves the previous modem type checked and stored as 2.
    menu.Action(ID_MODEM_TYPE_FALCOM_A2D)->trigger();
    EXPECT_TRUE(menu.IsChecked(ID_MODEM_TYPE_FALCOM_SAMBA));
    EXPECT_EQ(Stored(QStringLiteral("InModemType")).toInt(), 2);
}

TEST_F(MainFrameTest, ASecondProgramOnTheSameDatabaseIsRefused)
{
    auto first = Start();
    RecordingUserInterface secondUi;
    // The second instance shares the settings file and so the same database, which the first
    // instance already holds.
    CTavrinApp second(SettingsFile());
    second.m_bStartThreads = false;
    // Stubs stand in for the modem dialog and the summary sheet so that only the database check
    // decides the outcome.
    second.m_RunModemInitDialog = [] { return false; };
    second.m_RunSummarySheet = [] {};
    second.GetState().SetUserInterface(&secondUi);
    EXPECT_FALSE(second.InitInstance());
    ASSERT_EQ(secondUi.notices.size(), 1);
    EXPECT_EQ(secondUi.notices[0].text, QStringLiteral("¡Ya esta activa una ventana de Tavrin!"));
    EXPECT_EQ(second.GetMainFrame(), nullptr);
}

TEST_F(MainFrameTest, ADatabaseMissingAtStartUpIsAskedForButNotForgotten)
{
    const QString missing = folder.filePath(QStringLiteral("away.mdb"));
    Store(QStringLiteral("DatabaseName"), missing);
    {
        // The stored file is missing, so start-up asks for a file once; with no path queued the
        // choice fails and start-up stops.
        auto app = MakeApp();
        EXPECT_FALSE(app->InitInstance());
        EXPECT_EQ(ui.fileCaptions.size(), 1);
        ASSERT_FALSE(ui.notices.isEmpty());
        EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_NO_DATABASE_CHOSEN));
    }
    // The failed choice does not overwrite the stored name, so the missing file is tried again
    // next time.
    EXPECT_EQ(Stored(QStringLiteral("DatabaseName")).toString(), missing);

    // A compatible choice replaces it.
    ui.chosenPaths.enqueue(database);
    {
        auto app = MakeApp();
        EXPECT_TRUE(app->InitInstance());
    }
    EXPECT_EQ(Stored(QStringLiteral("DatabaseName")).toString(), database);
}
