#pragma once
// The program-wide state that every part of Tavrin reaches: settings, the five
// logs, the list filters, the closing flag and the door to the operator.
// CTavrinApp owns the one instance; tests make their own.

#include "Core/Shell/CoreServices.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class CActivityLog;
class CAppLog;
class CCoronisXMLExchange;
class CErrorLog;
class CIncomingSmsLog;
class CModemExchange;
class CRegistrySettings;
struct ExchangeServices;
class CSentSmsLog;
class CTavrinDatabase;
class ListFilter;
class LogFileCommands;
class TextSmsSender;
class UserInterface;

class ApplicationState : public CoreLogs, public SharedState
{
public:
    // The settings of this user, or those of one settings file (tests).
    explicit ApplicationState(const QString& settingsFile = QString());
    ~ApplicationState() override;
    ApplicationState(const ApplicationState&) = delete;
    ApplicationState& operator=(const ApplicationState&) = delete;

    // The instance made last and not yet destroyed.
    static ApplicationState* Current();

    CRegistrySettings& GetSettings();

    // Exchange 0, served by the modem worker; exchange 1, served by no thread.
    CModemExchange& GetIncomingExchange();
    CModemExchange& GetOutgoingExchange();
    // Every SMS the program sends goes through this: exchange 0 and the sent-SMS log.
    TextSmsSender& GetSmsSender();
    // The hand-over point of the XML auto-import thread; the import dialog
    // announces changed logger lists through it too.
    CCoronisXMLExchange& GetXmlExchange();

    // What the lower floors of Core are handed when they are made. The
    // references stay valid for this object's life, whatever door or clock
    // is set later.
    CoreServices Services();
    // What the modem worker, the SIM reading and the parsers are handed; the
    // two exchanges carry it. Its notices reach the operator from any thread.
    ExchangeServices GetExchangeServices();

    // The document's database while a document is open: the summary pages
    // read through it rather than through a cold connection of their own.
    // Null (the default) when there is none; whoever sets it clears it.
    void SetDocumentDatabase(CTavrinDatabase* database) { m_pDocumentDatabase = database; }
    CTavrinDatabase* GetDocumentDatabase() const { return m_pDocumentDatabase; }

    // The operator's door; a silent one until the window layer sets its own.
    // The door returned passes everything on to the one set last.
    UserInterface& GetUserInterface();
    void SetUserInterface(UserInterface* userInterface);

    void WriteErrorLog(const QString& module, const QString& routine, const QString& error,
                       const QString& notes) override;
    void WriteAppLog(const QString& module, const QString& routine, const QString& event,
                     const QString& detail) override;
    void WriteActivityLog(const QString& routine, const QString& event, const QString& detail) override;
    void WriteIncomingSmsLog(const QString& sender, const QString& text) override;
    void WriteSentSmsLog(const QString& number, const QString& text) override;

    CErrorLog& GetErrorLog();
    CAppLog& GetAppLog();
    CSentSmsLog& GetSentSmsLog();
    CIncomingSmsLog& GetIncomingSmsLog();
    CActivityLog& GetActivityLog();
    // The log-file commands: new file, clear, move all logs.
    LogFileCommands& GetLogFileCommands();
    // Run when the application log cannot open its file: moves all logs into
    // the database's folder. Only the main thread does so (it opens a
    // database and shows notices); another thread's line is dropped.
    bool LogFallback();

    // Dates travel inside the program as "MM/DD/YYYY" (with " hh:mm:ss" for a
    // date and time) and are turned into the operator's chosen form just
    // before they are shown or written: 0 "DD/MM/YY", 1 "MM/DD/YY",
    // 2 "YYYY/MM/DD". A two-digit year ("MM/DD/YY") is accepted too and is
    // taken as 20YY in the year-first form. Text of another shape is left as it is.
    static QString DateText(const QDate& date);
    static QString DateTimeText(const QDateTime& dateTime);
    QString FormatDate(const QString& source) const override;
    QString FormatDateTime(const QString& source) const override;
    QDateTime ReadShownDateTime(const QString& shown) const override;
    void FormatDate(const QString& source, QString& result) const { result = FormatDate(source); }
    void FormatDateTime(const QString& source, QString& result) const { result = FormatDateTime(source); }

    // The program's clock: the PC's own until another is set (tests);
    // null sets the PC's own again. The clock returned passes on to the
    // one set last; a clock set must outlive its use.
    const Clock& GetClock() const;
    void SetClock(const Clock* clock);
    QDateTime CurrentDateTime() const;

    // The rest of what the lower floors read or refill.
    bool IsAutoSendGetConfig() const override { return m_bAutoSendGetConfig != 0; }

    // The thread that made this object: the one that shows windows.
    bool IsMainThread() const;

    // Closing flag: 0 until Exit is confirmed; read by the worker threads.
    std::atomic<int> m_bClosing{0};

    // The list filters, read by the database lists and the panes.
    ListFilter& GetListFilter();
    const ListFilter& GetListFilter() const override;
    // The text of the area or region last selected in the location pane.
    QString m_SelectedAreaName;

    int m_bAutoSendGetConfig = 0;
    int m_bAutoImportXml = 0;
    // The modem type the two type items show; 4 (none) until start-up.
    int m_IncomingModemType = 4;
    QString m_NewAreaName;
    // The chosen date form, the date-format command minus
    // ID_DATE_FORMAT_DDMMYY; any other value shows them month first, as they
    // are kept.
    std::atomic<int> m_DateFormatIndex{0};

private:
    CTavrinDatabase* m_pDocumentDatabase = nullptr;
    struct Private;
    std::unique_ptr<Private> d;
};

// Shorthand for ApplicationState::Current(), which must exist.
ApplicationState& TheApp();
