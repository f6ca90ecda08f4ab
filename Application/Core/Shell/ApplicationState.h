#pragma once
// The program-wide state that every part of Tavrin reaches: settings, the five
// logs, the list filters, the closing flag and the door to the operator.
// CTavrinApp owns the one instance; tests make their own.

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class CModemExchange;
class CRegistrySettings;
class UserInterface;

class ApplicationState
{
public:
    ApplicationState();
    ~ApplicationState();
    ApplicationState(const ApplicationState&) = delete;
    ApplicationState& operator=(const ApplicationState&) = delete;

    // The instance made last and not yet destroyed.
    static ApplicationState* Current();

    CRegistrySettings& GetSettings();

    // Exchange 0, served by the modem worker; exchange 1, served by no thread.
    CModemExchange& GetIncomingExchange();
    CModemExchange& GetOutgoingExchange();

    // The operator's door; a silent one until the window layer sets its own.
    UserInterface& GetUserInterface();
    void SetUserInterface(UserInterface* userInterface);

    void WriteErrorLog(const QString& module, const QString& routine, const QString& error, const QString& notes);
    void WriteAppLog(const QString& module, const QString& routine, const QString& event, const QString& detail);
    void WriteActivityLog(const QString& routine, const QString& event, const QString& detail);
    void WriteIncomingSmsLog(const QString& sender, const QString& text);
    void WriteSentSmsLog(const QString& number, const QString& text);

    // Closing flag: 0 until Exit is confirmed; read by the worker threads.
    std::atomic<int> m_bClosing{0};

    // List filters, read by the database lists and the menu commands.
    QString m_FilterDateStartQuery;
    QString m_FilterDateEndQuery;
    QString m_SelectedAreaName;
    QString m_FilterLocationNumber;
    QString m_FilterSendraSim;
    QString m_FilterSendraSerial;
    int m_bFilterInactiveOnly = 0;
    int m_bFilterActiveOnly = 0;
    int m_bFilterSendraSim = 0;
    int m_bFilterSendraSerial = 0;
    int m_bFilterLocationNumber = 0;
    int m_bFilterNoLeakOnly = 0;
    int m_bFilterLeakOnly = 0;
    int m_bFilterDate = 0;
    QString m_FilterDateEnd;
    QString m_FilterDateStart;

    int m_bAutoSendGetConfig = 0;
    int m_bAutoImportXml = 0;
    QString m_NewAreaName;
    std::atomic<int> m_DateFormatIndex{0};

    // Shared by the summary pages and the database's logger split.
    QString m_SummarySelectedSerial;
    QStringList m_SummarySearchResults;
    QStringList m_RegisteredSerials;
    QStringList m_NewSerials;
    bool m_SummaryOpenLeakList = false;
    bool m_SummaryOpenNewList = false;
    bool m_SummaryOpenAllList = false;
    bool m_SummaryOpenRegisteredList = false;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Shorthand for ApplicationState::Current(), which must exist.
ApplicationState& TheApp();
