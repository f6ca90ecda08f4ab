#pragma once
// The application: owns the program-wide state, the operator's door and the
// main window, starts the program and answers the application's own menu
// commands (Exit, the log-file commands).

#include "Core/Shell/ApplicationState.h"
#include "Ui/Shell/QtUserInterface.h"

#include <QObject>
#include <memory>

class CMainFrame;

class CTavrinApp : public QObject
{
    Q_OBJECT
public:
    // The user's own settings, or those of one settings file (tests).
    explicit CTavrinApp(const QString& settingsFile = QString(), QObject* parent = nullptr);
    ~CTavrinApp() override;

    // The one instance, or null.
    static CTavrinApp* Instance();

    // Loads the settings, fills in the installation and log folders and shows
    // the main window. False ends the program.
    bool InitInstance();

    ApplicationState& GetState() { return m_State; }
    CMainFrame* GetMainFrame() { return m_MainFrame.get(); }

    // The folder of the logs, made when missing; empty when it cannot be made.
    QString GetLogFolder();

    void OnAppExit();
    void OnSettingsLogfilesNewtavrinapplicationlogfile();
    void OnSettingsLogfilesNewtavrinerrorlogfile();
    void OnSettingsLogfilesNewoutgoingsmslogfile();
    void OnSettingsLogfilesNewincomingsmslogfile();
    void OnSettingsLogfilesNewactivitylogfile();
    void OnSettingsLogfilesClearlogfilesCleartavrinapplicationlogfile();
    void OnSettingsLogfilesClearlogfilesCleartavrinerrorlogfile();
    void OnSettingsLogfilesClearlogfilesClearoutgoingsmslogfile();
    void OnSettingsLogfilesClearlogfilesClearincomingsmslogfile();
    void OnSettingsLogfilesClearactivitylogfile();
    void OnViewLogFilePaths();

signals:
    // Exit was confirmed; the event loop is asked to end.
    void Exited();

private:
    // A menu item or toolbar button was chosen.
    void OnCommand(int commandId);
    void SetLogAndImportDefaults();

    ApplicationState m_State;
    QtUserInterface m_UserInterface;
    std::unique_ptr<CMainFrame> m_MainFrame;
};
