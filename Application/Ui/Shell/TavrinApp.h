#pragma once
// The application: owns the program-wide state, the operator's door, the
// document and the main window, and the modem worker and XML auto-import
// threads. InitInstance chooses and checks the database, refuses a second
// program on the same database, builds the window, starts the worker,
// initialises the modem, shows the summary sheet and starts the XML thread;
// the destructor stops both threads and saves the settings. It also answers
// the commands that concern the whole program: ports and modem type, date
// format, list filters, the automatic behaviours, the summary, the log-file
// commands, Exit and About.

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/AppVersion.h"
#include "Core/Shell/SingleInstanceLock.h"
#include "Ui/Shell/QtUserInterface.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

class CMainFrame;
class CModemWorkerThread;
class CTavrinDoc;
class MessageDispatcher;
class XmlAutoImportThread;

class CTavrinApp : public QObject
{
    Q_OBJECT
public:
    // The user's own settings, or those of one settings file (tests).
    explicit CTavrinApp(const QString& settingsFile = QString(), QObject* parent = nullptr);
    ~CTavrinApp() override;

    // The one instance, or null.
    static CTavrinApp* Instance();

    // The whole start-up; false ends the program.
    bool InitInstance();

    ApplicationState& GetState() { return m_State; }
    CMainFrame* GetMainFrame() { return m_MainFrame.get(); }
    CTavrinDoc* GetDocument() { return m_Document.get(); }
    MessageDispatcher* GetDispatcher() { return m_Dispatcher.get(); }

    QString GetVersionString() const { return m_Version.GetVersionText(); }
    void GetAppVersion(int& major, int& minor) const { m_Version.GetVersion(major, minor); }
    QString GetUptimeText() const;

    // The folder of the logs, made when missing; empty when it cannot be made.
    QString GetLogFolder();
    QString ChooseDatabaseFile();
    static bool IsDatabaseCompatible(const QString& path);

    // The modem-initialisation dialog over the exchange; true when the modem
    // came up, which a 10-second notice then says.
    bool RunModemInitDialog();
    bool SetIncomingModemPort(int port);
    void SetModemType(int type);
    // Checks the item of the state's date form and has the views rebuilt
    // with it.
    void ShowDateFormat(int command);
    void ResetDateFormatMenu();
    void ResetPortMenu();
    void CheckPortMenu(int port);
    // The check marks of the two modem types follow the state's
    // m_IncomingModemType.
    void UpdateModemTypeMenu();

    // The steps of start-up that wait for the modem or the operator, and the
    // threads; tests put their own in place before InitInstance.
    std::function<bool()> m_RunModemInitDialog;
    std::function<void()> m_RunSummarySheet;
    bool m_bStartThreads = true;

    void OnAppExit();
    void OnAppAbout();
    void OnFilePrint();
    // The session ends (SIGTERM): leaves as a confirmed Exit does.
    void EndSession();
    void OnIncomingModemPort(int commandId);
    void OnIncomingModemType(int commandId);
    void OnDateFormat(int commandId);
    void OnFilterDateRange();
    void OnFilterRepeaterNumber();
    void OnFilterLeakOnly();
    void OnFilterNoLeakOnly();
    void OnFilterActiveOnly();
    void OnFilterInactiveOnly();
    void OnFilterLocationNumber();
    void OnFilters();
    void OnAutoSendGetConfig();
    void OnAutoImportCoronisXml();
    void OnSummaryScreens();
    void OnUpdateDatabase();
    void OnImportCoronisXmlFile();
    // File > "Nuevas Areas/Regiones".
    void OnNewAreas();
    void OnSetCoronisXmlAutoImportFolder();
    void OnViewLogFilePaths();

signals:
    // Exit was confirmed; the event loop is asked to end.
    void Exited();

private:
    // A menu item or toolbar button was chosen.
    void OnCommand(int commandId);
    void SetLogAndImportDefaults();
    void LoadMenuStateFromSettings();
    bool StartModemThread();
    bool StartXmlThread();
    void StopThreads();
    void RunSummarySheet();
    bool IsChecked(int commandId) const;
    void SetChecked(int commandId, bool checked);
    // Refills the lists after a filter or date-format change.
    void RefreshLists();
    // The check marks of a pair of filters that exclude each other follow
    // their flags.
    void UpdateFilterPairMenu(int commandId, int otherCommandId);
    // Every filter item's check mark follows its filter.
    void UpdateFilterMenu();

    ApplicationState m_State;
    QtUserInterface m_UserInterface;
    CAppVersion m_Version;
    QDateTime m_StartTime;
    SingleInstanceLock m_InstanceLock;
    bool m_bAutoClose = false;
    std::unique_ptr<CTavrinDoc> m_Document;
    std::unique_ptr<CMainFrame> m_MainFrame;
    std::unique_ptr<MessageDispatcher> m_Dispatcher;
    std::unique_ptr<CModemWorkerThread> m_ModemThread;
    std::unique_ptr<XmlAutoImportThread> m_XmlThread;
};
