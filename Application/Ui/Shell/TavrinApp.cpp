#include "Ui/Shell/TavrinApp.h"

#include "Core/Shell/CommandIds.h"
#include "Core/Shell/LogFileCommands.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringTable.h"
#include "Ui/Shell/LogFilesPath.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

CTavrinApp* g_instance = nullptr;

constexpr int kExitQuestion = 61517; // "Esto cerrara la aplicacion Tavrin.\n\n¿Esta seguro?"

// The data folder of this user: ~/.local/share/Velmor Vudozuradozid/Tavrin/.
QString UserDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base + QStringLiteral("/Velmor Vudozuradozid/Tavrin/");
}

} // namespace

CTavrinApp::CTavrinApp(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_State(settingsFile)
{
    m_State.SetUserInterface(&m_UserInterface);
    g_instance = this;
}

CTavrinApp::~CTavrinApp()
{
    m_MainFrame.reset();
    m_State.GetSettings().Save();
    m_State.SetUserInterface(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

CTavrinApp* CTavrinApp::Instance()
{
    return g_instance;
}

bool CTavrinApp::InitInstance()
{
    CRegistrySettings& settings = m_State.GetSettings();
    settings.Load();
    if (settings.GetInstallationDirectory().isEmpty())
        settings.SetInstallationDirectory(UserDataFolder());
    SetLogAndImportDefaults();
    m_State.m_DateFormatIndex = settings.GetDateTimeFormat() - CRegistrySettings::kDateFormatFirstCommand;

    m_MainFrame = std::make_unique<CMainFrame>(m_State);
    m_UserInterface.SetOwner(m_MainFrame.get());
    connect(&m_MainFrame->GetMenu(), &CMainMenu::Command, this, &CTavrinApp::OnCommand);
    m_MainFrame->showMaximized();
    return true;
}

QString CTavrinApp::GetLogFolder()
{
    const QString folder = m_State.GetSettings().GetInstallationDirectory() + QStringLiteral("Logfiles");
    return QDir().mkpath(folder) ? folder : QString();
}

void CTavrinApp::SetLogAndImportDefaults()
{
    const QString folder = GetLogFolder();
    if (folder.isEmpty())
        return;
    CRegistrySettings& settings = m_State.GetSettings();
    const auto name = [&folder](int log) { return folder + u'/' + LogFileCommands::DefaultFileName(log); };
    if (settings.GetAppLogFileLoc().isEmpty())
        settings.SetAppLogFileLoc(name(LogFileCommands::AppLogNumber));
    if (settings.GetErrLogFileLoc().isEmpty())
        settings.SetErrLogFileLoc(name(LogFileCommands::ErrorLogNumber));
    if (settings.GetIncomingSMSLogFileLoc().isEmpty())
        settings.SetIncomingSMSLogFileLoc(name(LogFileCommands::IncomingSmsLogNumber));
    if (settings.GetSentSMSLogFileLoc().isEmpty())
        settings.SetSentSMSLogFileLoc(name(LogFileCommands::SentSmsLogNumber));
    if (settings.GetActivityLogFileLoc().isEmpty())
        settings.SetActivityLogFileLoc(name(LogFileCommands::ActivityLogNumber));
    if (settings.GetCoronisXmlAutoImportFolder().isEmpty())
        settings.SetCoronisXmlAutoImportFolder(settings.GetInstallationDirectory() + QStringLiteral("Coronis XML"));
}

void CTavrinApp::OnCommand(int commandId)
{
    switch (commandId) {
    case ID_APP_EXIT:
        OnAppExit();
        break;
    case ID_LOG_NEW_APPLICATION:
        OnSettingsLogfilesNewtavrinapplicationlogfile();
        break;
    case ID_LOG_NEW_ERROR:
        OnSettingsLogfilesNewtavrinerrorlogfile();
        break;
    case ID_LOG_NEW_SENT_SMS:
        OnSettingsLogfilesNewoutgoingsmslogfile();
        break;
    case ID_LOG_NEW_INCOMING_SMS:
        OnSettingsLogfilesNewincomingsmslogfile();
        break;
    case ID_LOG_NEW_ACTIVITY:
        OnSettingsLogfilesNewactivitylogfile();
        break;
    case ID_LOG_CLEAR_APPLICATION:
        OnSettingsLogfilesClearlogfilesCleartavrinapplicationlogfile();
        break;
    case ID_LOG_CLEAR_ERROR:
        OnSettingsLogfilesClearlogfilesCleartavrinerrorlogfile();
        break;
    case ID_LOG_CLEAR_SENT_SMS:
        OnSettingsLogfilesClearlogfilesClearoutgoingsmslogfile();
        break;
    case ID_LOG_CLEAR_INCOMING_SMS:
        OnSettingsLogfilesClearlogfilesClearincomingsmslogfile();
        break;
    case ID_LOG_CLEAR_ACTIVITY:
        OnSettingsLogfilesClearactivitylogfile();
        break;
    case ID_VIEW_LOG_FILE_PATHS:
        OnViewLogFilePaths();
        break;
    default:
        break;
    }
}

void CTavrinApp::OnAppExit()
{
    if (m_State.GetUserInterface().Ask(StringTable::Text(kExitQuestion), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return;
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

void CTavrinApp::OnSettingsLogfilesNewtavrinapplicationlogfile()
{
    m_State.GetLogFileCommands().NewLogFile(LogFileCommands::AppLogNumber);
}

void CTavrinApp::OnSettingsLogfilesNewtavrinerrorlogfile()
{
    m_State.GetLogFileCommands().NewLogFile(LogFileCommands::ErrorLogNumber);
}

void CTavrinApp::OnSettingsLogfilesNewoutgoingsmslogfile()
{
    m_State.GetLogFileCommands().NewLogFile(LogFileCommands::SentSmsLogNumber);
}

void CTavrinApp::OnSettingsLogfilesNewincomingsmslogfile()
{
    m_State.GetLogFileCommands().NewLogFile(LogFileCommands::IncomingSmsLogNumber);
}

void CTavrinApp::OnSettingsLogfilesNewactivitylogfile()
{
    m_State.GetLogFileCommands().NewLogFile(LogFileCommands::ActivityLogNumber);
}

void CTavrinApp::OnSettingsLogfilesClearlogfilesCleartavrinapplicationlogfile()
{
    m_State.GetLogFileCommands().ClearLogFile(LogFileCommands::AppLogNumber);
}

void CTavrinApp::OnSettingsLogfilesClearlogfilesCleartavrinerrorlogfile()
{
    m_State.GetLogFileCommands().ClearLogFile(LogFileCommands::ErrorLogNumber);
}

void CTavrinApp::OnSettingsLogfilesClearlogfilesClearoutgoingsmslogfile()
{
    m_State.GetLogFileCommands().ClearLogFile(LogFileCommands::SentSmsLogNumber);
}

void CTavrinApp::OnSettingsLogfilesClearlogfilesClearincomingsmslogfile()
{
    m_State.GetLogFileCommands().ClearLogFile(LogFileCommands::IncomingSmsLogNumber);
}

void CTavrinApp::OnSettingsLogfilesClearactivitylogfile()
{
    m_State.GetLogFileCommands().ClearLogFile(LogFileCommands::ActivityLogNumber);
}

void CTavrinApp::OnViewLogFilePaths()
{
    CLogFilesPath dialog(m_State.GetSettings(), m_MainFrame.get());
    dialog.exec();
}
