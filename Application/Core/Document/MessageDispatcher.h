#pragma once
// The main-thread side of what the modem worker hands over: each received
// report is taken from the exchange and given to the handler of its type,
// which stores it through the document, answers the unit or installer through
// the modem, logs failures and, while the window is minimised, raises the
// new-SMS indicator and shows a balloon. Sent and failed SMS records are
// stored the same way.
//
// Nothing is lost: all that one report writes is committed as one whole, and
// only then is the worker told that its SIM message may be deleted (and are
// the replies queued and the views told). A report that could not be stored
// stays on the SIM for the worker's sweep; the failure reaches the error log
// and the operator once until a report is stored again. A database that
// another program holds is waited for without blocking the window.

#include "Core/DataExchange/ThreadMessage.h"

#include "Core/Platform/Clock.h"
#include "Core/Shell/CoreServices.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CModemExchange;
class CSmsMessage;
class CTavrinDatabase;
class CTavrinDoc;
class NewSmsIndicator;

class MessageDispatcher : public QObject
{
    Q_OBJECT
public:
    // incomingExchange: exchange 0, served by the modem worker; its
    // announcements reach the dispatcher directly. Every reply goes out
    // through the services' sender, which queues on that exchange; failures
    // go to their logs and notices and balloons through their door. clock
    // gives the PC's local time.
    MessageDispatcher(CModemExchange* incomingExchange, NewSmsIndicator& indicator, const CoreServices& services,
                      const Clock& clock = Clock::System());
    ~MessageDispatcher() override;

    // One announcement of the exchange: WM_SMS_RECEIVED, WM_SMS_SENT or
    // WM_SMS_FAILED (others are the window's).
    void OnExchangeMessage(int message, qintptr wParam, qintptr lParam);

    // While another program holds the database, the reports taken wait here
    // and are tried again every busyRetryMs; once the wait has lasted
    // busyReportMs it is told as a failure to store.
    void SetBusyWait(int busyRetryMs, int busyReportMs);
    int GetWaitingCount() const { return static_cast<int>(m_Waiting.size()); }
    // Stores the waiting reports in order, as far as the database lets it.
    void HandleWaitingReports();

    // The active document; null while there is none.
    void SetDocument(CTavrinDoc* document) { m_pDoc = document; }
    CTavrinDoc* GetDocument() const { return m_pDoc; }

    // WM_SMS_RECEIVED, WM_SMS_SENT and WM_SMS_FAILED; the argument is the
    // exchange number the message names. Each takes one element.
    int OnMessageReceived(qintptr exchangeNumber);
    int OnSentMessage(qintptr exchangeNumber);
    int OnFailedMessage(qintptr exchangeNumber);

    // Queues every stored outgoing message of the location of the sender.
    bool SendPendingMessages(const CSmsMessage* message);

    // The handlers, one per message type. Each returns true when the message
    // was stored (or needed no storing), false when its handling failed and
    // the message went among the unrecognised ones instead.
    bool UpdateConfigHandler(const CSmsMessage* message);
    bool InstallNewUnitHandler(const CSmsMessage* message);
    bool ReplaceUnitHandler(const CSmsMessage* message);
    bool DeleteUnitHandler(const CSmsMessage* message);
    bool AddReportHandler(const CSmsMessage* message);
    bool AddHistogramHandler(const CSmsMessage* message);
    bool UnrecognisedMessageHandler(const CSmsMessage* message);
    bool TavrinStatusHandler(const CSmsMessage* message);
    bool SyncTimeHandler(const CSmsMessage* message);
    bool KalvoLockCommandHandler(const CSmsMessage* message);
    bool KalvoFreeCommandHandler(const CSmsMessage* message);
    bool AddNetReportHandler(const CSmsMessage* message);
    bool AddGnetReportHandler(const CSmsMessage* message);
    bool AddSmsConfigReportHandler(const CSmsMessage* message);
    bool AddSmsLevelReportHandler(const CSmsMessage* message);
    bool AddSmsFWVersionReportHandler(const CSmsMessage* message);
    bool AddSmsRepeaterConfigPreVer212ReportHandler(const CSmsMessage* message);

private:
    enum class Outcome { Stored, NotStored, Busy };
    using Handler = bool (MessageDispatcher::*)(const CSmsMessage*);

    CModemExchange* ExchangeOf(qintptr exchangeNumber) const;
    QDateTime Now() const;
    CTavrinDatabase& Database() const;
    // The handler of a message type code; unknown codes are unrecognised.
    static Handler HandlerOf(int type);
    Outcome HandleReport(CSmsMessage& message);
    // Runs the handler and the common steps after it; true when the report
    // (or its unrecognised row) was stored.
    bool StoreReport(CSmsMessage& message);
    void ReportStoreFailure(const QString& reason);

    // Replies and acknowledgements go out on the exchange this dispatcher serves.
    SmsSender& Sender() const { return m_Services.smsSender; }
    // Runs a send now, or, while a report is being stored, once it is
    // committed (and never when it is not).
    void AfterCommit(std::function<void()> send);
    void Reply(const QString& number, const QString& text);
    void ErrorLine(const QString& routine, const QString& error, const QString& notes);
    bool HasDocument(const QString& routine);
    bool StoreAsUnrecognised(const CSmsMessage* message);
    void Balloon(const QString& title, const QString& text, int kind);
    void NoteNewMessage();
    bool LockOrFree(const CSmsMessage* message, bool lock);

    // The repeater handlers share one shape: store, or log and keep the
    // message as unrecognised.
    bool StoreRepeaterReport(const CSmsMessage* message, const QString& routine, int errorId,
                             const std::function<bool(CTavrinDatabase&)>& store);

    CModemExchange* m_pIncomingExchange;
    NewSmsIndicator& m_Indicator;
    const CoreServices m_Services;
    const Clock& m_Clock;
    CTavrinDoc* m_pDoc = nullptr;

    std::deque<std::unique_ptr<CSmsMessage>> m_Waiting;
    QTimer m_BusyTimer;
    int m_BusyReportMs = 5000;
    QDateTime m_BusySince;
    // Inside one report's write: the requests that wait for its commit, and
    // whether its unrecognised row was stored.
    bool m_bInReport = false;
    bool m_bUnrecognisedStored = false;
    std::vector<std::function<void()>> m_HeldSends;
    // A failure to store was told and no report was stored since: further
    // failures of the same episode are not logged or shown again.
    bool m_bStoreFailing = false;
};
