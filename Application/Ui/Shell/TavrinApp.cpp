/*
 * Runs the application. The constructor joins the shared state to the Qt user interface.
 * InitInstance loads the settings, settles on a writable database and takes the per-database lock.
 * It then builds the document, the main window and the message dispatcher, starts the modem
 * worker, runs the start-up dialogs and finally starts the XML import thread. Commands reach
 * OnCommand, which hands port items, log-file commands and the rows of kAppCommands to their
 * handlers. The menu's check marks mirror the filter, modem and date-format state in m_State, and
 * each handler brings the two back in step after a change.
 */
#include "Ui/Shell/TavrinApp.h"

#include "Core/Application/ApplicationCommands.h"
#include "Core/Application/ApplicationStartup.h"
#include "Core/Application/LogFileCommands.h"
#include "Core/DataExchange/CoronisXMLExchange.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemWorker.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/DataExchange/XmlAutoImport.h"
#include "Core/Document/MessageDispatcher.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/CommandTable.h"
#include "Core/Shell/DatabaseCompatibility.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/ShippedTemplate.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/WindowMessages.h"
#include "Ui/DataExchange/ModemInitDlg.h"
#include "Ui/Database/UpdateDatabaseDialog.h"
#include "Ui/Printing/PrintDriver.h"
#include "Ui/Shell/CommandDialogs.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"
#include "Ui/Shell/QtTranslations.h"
#include "Ui/Shell/TrayIcon.h"
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

// Set by the latest constructor; the destructor clears it only while it still points to that
// object, so Instance returns null once it is gone.
CTavrinApp* g_instance = nullptr;

// Adapts a handler without parameters to the table's function type, dropping the command id.
template <void (CTavrinApp::*Handler)()>
void Run(CTavrinApp& app, int)
{
    (app.*Handler)();
}

// For the items of a group, which the handler tells apart by their id.
template <void (CTavrinApp::*Handler)(int)>
void RunWithId(CTavrinApp& app, int commandId)
{
    (app.*Handler)(commandId);
}

// One row of the command table: the command id and a plain function. The function wraps a member
// handler through Run or RunWithId, or a lambda that calls the document or the print driver.
struct AppCommand
{
    int id;
    void (*run)(CTavrinApp& app, int commandId);
};

// The menu and toolbar commands the application answers, one row each.
const AppCommand kAppCommands[] = {
    {ID_APP_EXIT, Run<&CTavrinApp::OnAppExit>},
    {ID_APP_ABOUT, Run<&CTavrinApp::OnAppAbout>},
    {ID_FILE_NEW, [](CTavrinApp& app, int) { app.GetDocument()->OnFileNew(); }},
    {ID_FILE_OPEN, [](CTavrinApp& app, int) { app.GetDocument()->OnFileOpen(); }},
    {ID_FILE_SAVE_AS, [](CTavrinApp& app, int) { app.GetDocument()->OnFileSaveAs(); }},
    {ID_FILE_PRINT, Run<&CTavrinApp::OnFilePrint>},
    {ID_FILE_PRINT_SETUP, [](CTavrinApp& app, int) { PrintDriver::OnFilePrintSetup(app.GetMainFrame()); }},
    {ID_MODEM_TYPE_FALCOM_A2D, RunWithId<&CTavrinApp::OnIncomingModemType>},
    {ID_MODEM_TYPE_FALCOM_SAMBA, RunWithId<&CTavrinApp::OnIncomingModemType>},
    {ID_DATE_FORMAT_DDMMYY, RunWithId<&CTavrinApp::OnDateFormat>},
    {ID_DATE_FORMAT_MMDDYY, RunWithId<&CTavrinApp::OnDateFormat>},
    {ID_DATE_FORMAT_YYYYMMDD, RunWithId<&CTavrinApp::OnDateFormat>},
    {ID_FILTER_DATE_RANGE, Run<&CTavrinApp::OnFilterDateRange>},
    {ID_FILTER_REPEATER_NUMBER, Run<&CTavrinApp::OnFilterRepeaterNumber>},
    {ID_FILTER_LEAK_ONLY, Run<&CTavrinApp::OnFilterLeakOnly>},
    {ID_FILTER_NO_LEAK_ONLY, Run<&CTavrinApp::OnFilterNoLeakOnly>},
    {ID_FILTER_ACTIVE_ONLY, Run<&CTavrinApp::OnFilterActiveOnly>},
    {ID_FILTER_INACTIVE_ONLY, Run<&CTavrinApp::OnFilterInactiveOnly>},
    {ID_FILTER_LOCATION_NUMBER, Run<&CTavrinApp::OnFilterLocationNumber>},
    {ID_FILTERS, Run<&CTavrinApp::OnFilters>},
    {ID_AUTO_SEND_GET_CONFIG, Run<&CTavrinApp::OnAutoSendGetConfig>},
    {ID_AUTO_IMPORT_CORONIS_XML, Run<&CTavrinApp::OnAutoImportCoronisXml>},
    {ID_SUMMARY_SCREENS, Run<&CTavrinApp::OnSummaryScreens>},
    {ID_UPDATE_DATABASE, Run<&CTavrinApp::OnUpdateDatabase>},
    {ID_IMPORT_CORONIS_XML_FILE, Run<&CTavrinApp::OnImportCoronisXmlFile>},
    {ID_NEW_AREAS, Run<&CTavrinApp::OnNewAreas>},
    {ID_SET_CORONIS_XML_AUTO_IMPORT_FOLDER, Run<&CTavrinApp::OnSetCoronisXmlAutoImportFolder>},
    {ID_VIEW_LOG_FILE_PATHS, Run<&CTavrinApp::OnViewLogFilePaths>},
};

} // namespace

CTavrinApp::CTavrinApp(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_State(settingsFile)
    , m_StartTime(QDateTime::currentDateTime())
{
    // The state only points at this object's m_UserInterface, so the destructor withdraws that
    // pointer before the member goes.
    m_State.SetUserInterface(&m_UserInterface);
    RegisterCommandDialogs(m_UserInterface, m_State);
    g_instance = this;
    // Whole-program test runs close the start-up notices and the summary
    // sheet at once, as an operator would.
    m_bAutoClose = qEnvironmentVariableIntValue("TAVRIN_TEST_AUTOCLOSE") == 1;
}

CTavrinApp::~CTavrinApp()
{
    // The threads stop first, because they use the exchanges of the state. The dispatcher and the
    // window go before the document. The state's database pointer is cleared before the document
    // that owns that database is destroyed.
    StopThreads();
    m_Dispatcher.reset();
    m_MainFrame.reset();
    m_State.SetDocumentDatabase(nullptr);
    m_Document.reset();
    // The settings are saved on every destruction, so also after InitInstance returned false.
    m_State.GetSettings().Save();
    m_State.SetUserInterface(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

CTavrinApp* CTavrinApp::Instance()
{
    return g_instance;
}

// Uptime is whole seconds since construction, for example 3725 seconds after start, handed to
// FormatUptimeText.
QString CTavrinApp::GetUptimeText() const
{
    return FormatUptimeText(m_StartTime.secsTo(QDateTime::currentDateTime()));
}

QString CTavrinApp::GetLogFolder()
{
    return ::GetLogFolder(m_State.GetSettings().GetInstallationDirectory());
}

QString CTavrinApp::ChooseDatabaseFile()
{
    return ::ChooseDatabaseFile(m_State.GetUserInterface());
}

bool CTavrinApp::IsDatabaseCompatible(const QString& path)
{
    return ::IsDatabaseCompatible(path);
}

void CTavrinApp::SetLogAndImportDefaults()
{
    FillDefaultPaths(m_State.GetSettings());
}

bool CTavrinApp::InitInstance()
{
    // Before the first dialog, the database choice among them.
    InstallQtTranslations();
    CRegistrySettings& settings = m_State.GetSettings();
    UserInterface& ui = m_State.GetUserInterface();
    // The settings must be loaded before the date format, the installation folder and the database
    // name are read from them below.
    settings.Load();
    // Every log line, the first included, is dated in the operator's form.
    ApplyDateFormat(m_State, settings.GetDateTimeFormat());
    // firstStart is kept until the window exists, where it makes the location pane fit its items.
    const bool firstStart = ApplyInstallationFolderDefault(settings);
    // New databases and the upgrade copy the template found there.
    InstallTemplateDatabase(settings.GetInstallationDirectory());

    // The logs have their places before anything below can fail.
    SetLogAndImportDefaults();

    // A database that cannot be written is refused like a missing one,
    // before the modem is started: what it reads could not be stored. The
    // setting keeps naming it until the operator chooses another file, so a
    // good copy put back in its place is opened at the next start.
    QString database = settings.GetDatabaseName();
    // There are three cases. A database that is named but cannot be written is logged and dropped.
    // No name at all runs the first-start upgrade, which may set one. A writable name is kept as
    // it is.
    if (!database.isEmpty() && !IsDatabaseWritable(database)) {
        m_State.WriteErrorLog(QStringLiteral("APP"), QStringLiteral("InitInstance"),
                              StringTable::Text(IDS_DB_OPEN_FAILED), database);
        database.clear();
    } else if (database.isEmpty()) {
        // An earlier installation is upgraded first; when it was not, the
        // operator chooses.
        CUpdateDatabaseDialog::RunAtFirstStart(m_State.Services());
        database = settings.GetDatabaseName();
    }
    // With still no database the operator is asked for a file. Cancelling ends start-up with an
    // error notice, before the lock is taken or any window exists.
    if (database.isEmpty()) {
        const QString path = ChooseDatabaseFile();
        if (path.isEmpty()) {
            ui.ShowNoticeAndWait(StringTable::Text(IDS_NO_DATABASE_CHOSEN), UserInterface::Icon::Error);
            return false;
        }
        // The lock and the document below read the name from the settings, not from path.
        AdoptChosenDatabase(settings, path);
    }

    // One program per database.
    if (!m_InstanceLock.Acquire(settings.GetDatabaseName())) {
        // A second start on the same database shows this notice and returns false, with no
        // document or window built.
        ui.ShowNoticeAndWait(StringTable::Text(IDS_ALREADY_RUNNING), UserInterface::Icon::Information);
        return false;
    }

    // Main window and document.
    m_Document = std::make_unique<CTavrinDoc>(m_State.Services());
    m_Document->SetInstanceLock(&m_InstanceLock);
    m_Document->OpenDatabase(settings.GetDatabaseName());
    // The state's database pointer refers to the document's own database object and stays valid
    // until the destructor clears it, before the document is deleted.
    m_State.SetDocumentDatabase(&m_Document->GetDatabase());
    // The check keeps a signal that arrives after the document is reset from reaching it.
    connect(&m_State.GetXmlExchange(), &CCoronisXMLExchange::NoctalListsChanged, this, [this] {
        if (m_Document)
            m_Document->UpdateNoctalListViews();
    });
    m_MainFrame = std::make_unique<CMainFrame>(m_State);
    // The folder's files are imported off the main thread; the window
    // shows how far the current one is.
    connect(&m_State.GetXmlExchange(), &CCoronisXMLExchange::ImportProgress, m_MainFrame.get(),
            [this](const QString& name, int done, int total) {
                const QString text =
                    QStringLiteral("Importar Fichero Coronis XML: %1 (%2/%3)").arg(name).arg(done).arg(total);
                // A timeout of 0 keeps the message while files remain. The last file, for example
                // 3 of 3, leaves it up for five seconds.
                m_MainFrame->statusBar()->showMessage(text, done < total ? 0 : 5000);
            });
    // Only from here on do notices and dialogs get the main window as parent; those shown earlier
    // have none.
    m_UserInterface.SetOwner(m_MainFrame.get());
    m_UserInterface.SetBalloonHandler([this](const QString& title, const QString& text, int kind, int milliseconds) {
        if (m_MainFrame)
            m_MainFrame->GetTrayIcon().ShowBalloon(text, title, milliseconds, kind);
    });
    // The dispatcher is built after the window because it takes the window's new-SMS indicator.
    m_Dispatcher = std::make_unique<MessageDispatcher>(
        &m_State.GetIncomingExchange(), m_MainFrame->GetNewSmsIndicator(), m_State.Services(), m_State.GetClock());
    m_Dispatcher->SetDocument(m_Document.get());
    connect(&m_MainFrame->GetMenu(), &CMainMenu::Command, this, &CTavrinApp::OnCommand);
    // The document switches databases; the window's title follows it.
    connect(m_Document.get(), &CTavrinDoc::TitleChanged, m_MainFrame.get(), &QWidget::setWindowTitle);
    m_MainFrame->AttachDocument(*m_Document);
    // Without a window manager (a bare X server) maximising is not done for
    // us: the window takes the screen itself first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_MainFrame->setGeometry(screen->availableGeometry());
    m_MainFrame->showMaximized();

    // The modem worker reads the port and type from the exchange when it
    // starts, so both are there first.
    PrepareIncomingExchange(m_State);
    // StartModemThread returns true without starting anything when m_bStartThreads is off.
    if (!StartModemThread()) {
        ui.ShowNoticeAndWait(StringTable::Text(IDS_INCOMING_MODEM_LINK_FAILED), UserInterface::Icon::Error);
        return false;
    }

    // Check marks are set only now, once the window and its menu exist; SetChecked does nothing
    // while m_MainFrame is null.
    LoadMenuStateFromSettings();
    m_Document->UpdateAllViews(nullptr, HINT_DATABASE_CHANGED);
    if (firstStart)
        m_MainFrame->FitLocationPaneToItems();

    // Modem initialisation.
    m_State.GetIncomingExchange().RequestModemInit();
    // A false result leaves no port item checked.
    if (!FinishStartupModemInit(m_State, RunModemInitDialog()))
        ResetPortMenu();

    // Exit or SIGTERM while a start-up dialog was open ended its loop: the
    // program ends here rather than running a loop nobody will end.
    if (m_State.m_bClosing)
        return false;

    // The sheet runs modally before the XML thread starts, so imports begin only after it is
    // closed.
    RunSummarySheet();
    if (m_State.m_bClosing)
        return false;

    if (!StartXmlThread()) {
        ui.ShowNoticeAndWait(StringTable::Text(IDS_INCOMING_MODEM_LINK_FAILED), UserInterface::Icon::Error);
        return false;
    }
    return true;
}

bool CTavrinApp::StartModemThread()
{
    if (!m_bStartThreads)
        return true;
    m_ModemThread = std::make_unique<CModemWorkerThread>(m_State.GetIncomingExchange());
    return m_ModemThread->Start();
}

bool CTavrinApp::StartXmlThread()
{
    m_XmlThread = MakeXmlAutoImportThread(m_State.Services(), m_State.GetXmlExchange());
    m_XmlThread->Start();
    return true;
}

// The worker ends at its next pass once the closing flag is set, or when it
// takes the quit request; every modem wait is cut short by either, so even a
// modem that no longer answers holds the exit up for moments only.
void CTavrinApp::StopThreads()
{
    if (m_ModemThread) {
        const CThreadMessage quit(TM_QUIT);
        m_State.GetIncomingExchange().AddThreadMessage(&quit);
        m_ModemThread->RequestStop();
        // After ten seconds the wait gives up with an error log line, and the thread object is
        // still released.
        if (!m_ModemThread->Wait(10000))
            m_State.WriteErrorLog(QStringLiteral("APP"), QStringLiteral("StopThreads"),
                                  QStringLiteral("Modem thread did not end"), QString());
        m_ModemThread.reset();
    }
    // The XML thread is stopped after the modem thread; no time limit is given to its Stop call
    // here.
    if (m_XmlThread)
        m_XmlThread->Stop();
}

// m_RunModemInitDialog, when set, takes the place of the real dialog and supplies the result.
bool CTavrinApp::RunModemInitDialog()
{
    bool initialised = false;
    if (m_RunModemInitDialog) {
        initialised = m_RunModemInitDialog();
    } else {
        CModemInitDlg dialog;
        dialog.SetExchange(&m_State.GetIncomingExchange(), &m_State.GetOutgoingExchange());
        dialog.exec();
        initialised = dialog.GetInitResult();
    }
    // Only success shows the timed notice: for ten seconds normally, or 0 under the auto-close
    // test run.
    if (initialised)
        m_State.GetUserInterface().ShowTimedNotice(StringTable::Text(IDS_MODEM_INITIALISED), m_bAutoClose ? 0 : 10,
                                                   UserInterface::Icon::Information);
    return initialised;
}

// m_RunSummarySheet takes the place of the sheet when set. Under auto-close, a zero-delay timer
// queued before exec accepts the sheet as soon as its loop starts.
void CTavrinApp::RunSummarySheet()
{
    if (m_RunSummarySheet) {
        m_RunSummarySheet();
        return;
    }
    CSummaryScreenMainPropertySheet sheet(StringTable::Text(IDS_SUMMARY_TITLE), nullptr, 0);
    if (m_bAutoClose)
        QTimer::singleShot(0, &sheet, &QDialog::accept);
    sheet.exec();
}

// Copies the settings into the state, then makes the check marks show the port, modem type, date
// format, filters and automatic options.
void CTavrinApp::LoadMenuStateFromSettings()
{
    const CRegistrySettings& settings = m_State.GetSettings();
    CopySettingsIntoState(m_State);
    ResetPortMenu();
    CheckPortMenu(settings.GetInModemPort());
    UpdateModemTypeMenu();
    ShowDateFormat(settings.GetDateTimeFormat());

    const ListFilter& filter = m_State.GetListFilter();
    if (filter.m_bFilterDate)
        SetChecked(ID_FILTER_DATE_RANGE, true);
    UpdateFilterPairMenu(ID_FILTER_LEAK_ONLY, ID_FILTER_NO_LEAK_ONLY);
    if (filter.m_bFilterLocationNumber)
        SetChecked(ID_FILTER_LOCATION_NUMBER, true);
    if (filter.IsRepeaterOn())
        SetChecked(ID_FILTER_REPEATER_NUMBER, true);
    UpdateFilterPairMenu(ID_FILTER_ACTIVE_ONLY, ID_FILTER_INACTIVE_ONLY);
    // Unlike the pairs, these marks move one way only here: auto-send is only ever cleared, and
    // date range, location, repeater and auto-import are only ever set. Any other item keeps the
    // mark the menu already had.
    if (!m_State.m_bAutoSendGetConfig)
        SetChecked(ID_AUTO_SEND_GET_CONFIG, false);
    if (m_State.m_bAutoImportXml)
        SetChecked(ID_AUTO_IMPORT_CORONIS_XML, true);
    m_MainFrame->OnUpdateFilters();
}

bool CTavrinApp::IsChecked(int commandId) const
{
    return m_MainFrame && m_MainFrame->GetMenu().IsChecked(commandId);
}

void CTavrinApp::SetChecked(int commandId, bool checked)
{
    if (m_MainFrame)
        m_MainFrame->GetMenu().SetChecked(commandId, checked);
}

void CTavrinApp::ResetPortMenu()
{
    // Treats the ids from ID_MODEM_PORT_FIRST to ID_MODEM_PORT_LAST as one unbroken range.
    // CheckPortMenu picks an item by adding the port, so port 3 checks ID_MODEM_PORT_FIRST + 3.
    for (int id = ID_MODEM_PORT_FIRST; id <= ID_MODEM_PORT_LAST; ++id)
        SetChecked(id, false);
}

void CTavrinApp::CheckPortMenu(int port)
{
    SetChecked(ID_MODEM_PORT_FIRST + port, true);
}

void CTavrinApp::UpdateModemTypeMenu()
{
    // Type 0 checks the A2D item and type 2 the Samba item; any other type leaves both unchecked.
    SetChecked(ID_MODEM_TYPE_FALCOM_A2D, m_State.m_IncomingModemType == 0);
    SetChecked(ID_MODEM_TYPE_FALCOM_SAMBA, m_State.m_IncomingModemType == 2);
}

void CTavrinApp::ResetDateFormatMenu()
{
    // The three date-format ids are taken as consecutive, DDMMYY first and YYYYMMDD last.
    for (int id = ID_DATE_FORMAT_DDMMYY; id <= ID_DATE_FORMAT_YYYYMMDD; ++id)
        SetChecked(id, false);
}

// Used at start-up. Besides setting the marks, it redraws every view with the database-changed
// hint, whereas OnDateFormat only refreshes the lists.
void CTavrinApp::ShowDateFormat(int command)
{
    ResetDateFormatMenu();
    SetChecked(command, true);
    if (m_Document)
        m_Document->UpdateAllViews(nullptr, HINT_DATABASE_CHANGED);
}

// ChooseDateFormat stores the format first, so the refreshed lists use it; the three items are
// then made to show only the chosen one.
void CTavrinApp::OnDateFormat(int command)
{
    ChooseDateFormat(m_State, command);
    ResetDateFormatMenu();
    SetChecked(command, true);
    RefreshLists();
}

// Either part may be missing, so this can run before the document or the window exists.
void CTavrinApp::RefreshLists()
{
    if (m_Document)
        m_Document->UpdateNoctalListViews();
    if (m_MainFrame)
        m_MainFrame->OnUpdateFilters();
}

bool CTavrinApp::SetIncomingModemPort(int port)
{
    return ::SetIncomingModemPort(m_State, port);
}

// The port is the item's offset in the range, so the fourth item is port 3. Every item is cleared
// first, and the new one is checked only if the change succeeds, so a failure leaves none checked.
void CTavrinApp::OnIncomingModemPort(int commandId)
{
    const int port = commandId - ID_MODEM_PORT_FIRST;
    ResetPortMenu();
    if (ChooseIncomingModemPort(m_State, port, [this] { return RunModemInitDialog(); }))
        CheckPortMenu(port);
}

void CTavrinApp::OnIncomingModemType(int commandId)
{
    ChooseIncomingModemType(m_State, ModemTypeOfCommand(commandId), [this] { return RunModemInitDialog(); });
    // The marks are redrawn from m_IncomingModemType whether or not the change succeeded.
    UpdateModemTypeMenu();
}

// Works like OnIncomingModemType, but takes the type directly instead of a menu id.
void CTavrinApp::SetModemType(int type)
{
    ::SetModemType(m_State, type, [this] { return RunModemInitDialog(); });
    UpdateModemTypeMenu();
}

// Sets both items of a filter pair from the filter's flags. Any id other than the first three
// reads the inactive-only flag.
void CTavrinApp::UpdateFilterPairMenu(int commandId, int otherCommandId)
{
    const ListFilter& filter = m_State.GetListFilter();
    const auto flagOf = [&filter](int id) {
        switch (id) {
        case ID_FILTER_LEAK_ONLY:
            return filter.m_bFilterLeakOnly;
        case ID_FILTER_NO_LEAK_ONLY:
            return filter.m_bFilterNoLeakOnly;
        case ID_FILTER_ACTIVE_ONLY:
            return filter.m_bFilterActiveOnly;
        default:
            return filter.m_bFilterInactiveOnly;
        }
    };
    SetChecked(commandId, flagOf(commandId) != 0);
    SetChecked(otherCommandId, flagOf(otherCommandId) != 0);
}

// The toggle is given the item's current mark. Both items of the pair are then redrawn from the
// filter flags, not flipped, so the menu shows whatever the filter now holds for both.
void CTavrinApp::OnFilterLeakOnly()
{
    m_State.GetListFilter().ToggleLeakOnly(IsChecked(ID_FILTER_LEAK_ONLY));
    UpdateFilterPairMenu(ID_FILTER_LEAK_ONLY, ID_FILTER_NO_LEAK_ONLY);
    RefreshLists();
}

void CTavrinApp::OnFilterNoLeakOnly()
{
    m_State.GetListFilter().ToggleNoLeakOnly(IsChecked(ID_FILTER_NO_LEAK_ONLY));
    UpdateFilterPairMenu(ID_FILTER_LEAK_ONLY, ID_FILTER_NO_LEAK_ONLY);
    RefreshLists();
}

void CTavrinApp::OnFilterActiveOnly()
{
    m_State.GetListFilter().ToggleActiveOnly(IsChecked(ID_FILTER_ACTIVE_ONLY));
    UpdateFilterPairMenu(ID_FILTER_ACTIVE_ONLY, ID_FILTER_INACTIVE_ONLY);
    RefreshLists();
}

void CTavrinApp::OnFilterInactiveOnly()
{
    m_State.GetListFilter().ToggleInactiveOnly(IsChecked(ID_FILTER_INACTIVE_ONLY));
    UpdateFilterPairMenu(ID_FILTER_ACTIVE_ONLY, ID_FILTER_INACTIVE_ONLY);
    RefreshLists();
}

// Each of the three filters that needs a value opens its dialog while its
// item is unchecked and is switched off without one while it is checked.
// The dialog sets and writes the filter; the item follows.
void CTavrinApp::OnFilterDateRange()
{
    ListFilter& filter = m_State.GetListFilter();
    if (IsChecked(ID_FILTER_DATE_RANGE)) {
        SetChecked(ID_FILTER_DATE_RANGE, false);
        filter.SwitchOffDateRange();
        RefreshLists();
        return;
    }
    m_State.GetUserInterface().RunDialog(
        {DialogName::FilterDateRange, {{DialogInput::DateFormatIndex, m_State.m_DateFormatIndex.load()}}});
    // The filter flag decides whether the item gets checked; the dialog's own result is ignored.
    if (!filter.m_bFilterDate)
        return;
    SetChecked(ID_FILTER_DATE_RANGE, true);
    RefreshLists();
}

void CTavrinApp::OnFilterLocationNumber()
{
    ListFilter& filter = m_State.GetListFilter();
    if (IsChecked(ID_FILTER_LOCATION_NUMBER)) {
        SetChecked(ID_FILTER_LOCATION_NUMBER, false);
        filter.SwitchOffLocationNumber();
        RefreshLists();
        return;
    }
    m_State.GetUserInterface().RunDialog({DialogName::FilterLocationNumber, {}});
    if (!filter.m_bFilterLocationNumber)
        return;
    SetChecked(ID_FILTER_LOCATION_NUMBER, true);
    RefreshLists();
}

void CTavrinApp::OnFilterRepeaterNumber()
{
    ListFilter& filter = m_State.GetListFilter();
    if (IsChecked(ID_FILTER_REPEATER_NUMBER)) {
        SetChecked(ID_FILTER_REPEATER_NUMBER, false);
        filter.SwitchOffRepeaterNumber();
        RefreshLists();
        return;
    }
    // The repeater filter is set through the SENDRA SMS number dialog and counts as on by
    // IsRepeaterOn, not by a single flag.
    m_State.GetUserInterface().RunDialog({DialogName::FilterSendraSmsNumber, {}});
    if (!filter.IsRepeaterOn())
        return;
    SetChecked(ID_FILTER_REPEATER_NUMBER, true);
    RefreshLists();
}

// The filters-information dialog switches any filter and refreshes the
// lists itself; the menu's check marks follow it afterwards.
void CTavrinApp::OnFilters()
{
    m_State.GetUserInterface().RunDialog({DialogName::FiltersInformation, {}});
    UpdateFilterMenu();
    if (m_MainFrame)
        m_MainFrame->OnUpdateFilters();
}

// Redraws every filter item from the filter in both directions, unlike the one-way marks set at
// start-up.
void CTavrinApp::UpdateFilterMenu()
{
    const ListFilter& filter = m_State.GetListFilter();
    SetChecked(ID_FILTER_DATE_RANGE, filter.m_bFilterDate != 0);
    SetChecked(ID_FILTER_LOCATION_NUMBER, filter.m_bFilterLocationNumber != 0);
    SetChecked(ID_FILTER_REPEATER_NUMBER, filter.IsRepeaterOn());
    UpdateFilterPairMenu(ID_FILTER_LEAK_ONLY, ID_FILTER_NO_LEAK_ONLY);
    UpdateFilterPairMenu(ID_FILTER_ACTIVE_ONLY, ID_FILTER_INACTIVE_ONLY);
}

void CTavrinApp::OnAutoSendGetConfig()
{
    // The toggle gets the current mark and returns the new setting, which becomes the mark.
    SetChecked(ID_AUTO_SEND_GET_CONFIG, ToggleAutoSendGetConfig(m_State, IsChecked(ID_AUTO_SEND_GET_CONFIG)) != 0);
}

void CTavrinApp::OnAutoImportCoronisXml()
{
    SetChecked(ID_AUTO_IMPORT_CORONIS_XML, ToggleAutoImportXml(m_State, IsChecked(ID_AUTO_IMPORT_CORONIS_XML)) != 0);
}

// Unlike at start-up, the sheet here is never auto-closed and cannot be replaced.
void CTavrinApp::OnSummaryScreens()
{
    CSummaryScreenMainPropertySheet sheet(StringTable::Text(IDS_SUMMARY_TITLE), nullptr, 0);
    sheet.exec();
}

void CTavrinApp::OnUpdateDatabase()
{
    m_State.GetUserInterface().RunDialog({DialogName::UpdateDatabase, {}});
}

void CTavrinApp::OnImportCoronisXmlFile()
{
    m_State.GetUserInterface().RunDialog({DialogName::ImportCoronisXMLFile, {}});
}

void CTavrinApp::OnNewAreas()
{
    m_State.GetUserInterface().RunDialog({DialogName::NewAreas, {}});
}

void CTavrinApp::OnSetCoronisXmlAutoImportFolder()
{
    CRegistrySettings& settings = m_State.GetSettings();
    const QString folder = m_State.GetUserInterface().ChooseFolder(StringTable::Text(IDS_CHOOSE_XML_AUTO_IMPORT_FOLDER),
                                                                   settings.GetCoronisXmlAutoImportFolder());
    // An empty choice, as from a cancelled dialog, keeps the current folder.
    if (!folder.isEmpty())
        settings.SetCoronisXmlAutoImportFolder(folder);
}

void CTavrinApp::OnAppExit()
{
    // Any answer but Yes, including closing the box, keeps the program running.
    if (m_State.GetUserInterface().Ask(StringTable::Text(IDS_CONFIRM_EXIT), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return;
    EndSession();
}

// m_bClosing is set first, and InitInstance checks it after its start-up dialogs. The exit is then
// logged and the window is marked as exiting before it is closed. Exited is emitted last, just
// before the event loop ends with code 0.
void CTavrinApp::EndSession()
{
    m_State.m_bClosing = 1;
    m_State.WriteAppLog(QStringLiteral("APP"), QStringLiteral("Tavrin Application"), QStringLiteral("Exited"),
                        QString());
    if (m_MainFrame) {
        m_MainFrame->m_bExiting = true;
        m_MainFrame->close();
    }
    emit Exited();
    QCoreApplication::exit(0);
}

void CTavrinApp::OnAppAbout()
{
    const QString databaseVersion = m_Document ? m_Document->GetDatabase().GetVersionText() : QString();
    m_State.GetUserInterface().RunDialog({DialogName::About,
                                          {{DialogInput::VersionText, GetVersionString()},
                                           {DialogInput::DatabaseVersionText, databaseVersion},
                                           {DialogInput::UptimeText, GetUptimeText()}}});
}

// Port items are matched by range first, then the log-file commands get their turn, and only then
// is the id looked up in kAppCommands.
void CTavrinApp::OnCommand(int commandId)
{
    if (commandId >= ID_MODEM_PORT_FIRST && commandId <= ID_MODEM_PORT_LAST) {
        OnIncomingModemPort(commandId);
        return;
    }
    if (m_State.GetLogFileCommands().OnCommand(commandId))
        return;
    // A command of no row is not the application's: nothing happens.
    if (const AppCommand* command = FindCommandRow(kAppCommands, commandId))
        command->run(*this, commandId);
}

// With no focused printable pane, printing does nothing.
void CTavrinApp::OnFilePrint()
{
    // Printing is the job of the pane that has the focus.
    if (CPrintable* printable = PrintDriver::FocusedPrintable())
        PrintDriver::OnFilePrint(*printable, m_MainFrame.get());
}

void CTavrinApp::OnViewLogFilePaths()
{
    m_State.GetUserInterface().RunDialog({DialogName::LogFilesPath, {}});
}
