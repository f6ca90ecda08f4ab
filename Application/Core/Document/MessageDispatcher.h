#pragma once
// The main-thread side of what the modem worker hands over: each received
// report is taken from the exchange into an object of its class and given to
// the handler of its type, which stores it through the document, answers the
// unit or installer through the modem, logs failures and, while the window is
// minimised, raises the new-SMS indicator and shows a balloon. Sent and
// failed SMS records are stored the same way.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>

class CModemExchange;
class CSmsMessage;
class CTavrinDatabase;
class CTavrinDoc;
class NewSmsIndicator;
class TextSmsSender;

class MessageDispatcher
{
public:
    using Clock = std::function<QDateTime()>;

    // incomingExchange: exchange 0, served by the modem worker. Every reply
    // goes out through it. clock gives the PC's local time (now by default).
    MessageDispatcher(CModemExchange* incomingExchange, NewSmsIndicator& indicator, Clock clock = {});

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
    CModemExchange* ExchangeOf(qintptr exchangeNumber) const;
    QDateTime Now() const;
    CTavrinDatabase& Database() const;
    bool RunHandler(int type, const CSmsMessage* message);

    // Replies and acknowledgements go out on the exchange this dispatcher serves.
    TextSmsSender Sender() const;
    void Reply(const QString& number, const QString& text);
    void ErrorLine(const QString& routine, const QString& error, const QString& notes);
    bool HasDocument(const QString& routine);
    void StoreAsUnrecognised(const CSmsMessage* message);
    void Balloon(const QString& title, const QString& text, int kind);
    void NoteNewMessage();
    bool LockOrFree(const CSmsMessage* message, bool lock);

    // The repeater handlers share one shape: store, or log and keep the
    // message as unrecognised.
    bool StoreRepeaterReport(const CSmsMessage* message, const QString& routine, int errorId,
        const std::function<bool(CTavrinDatabase&)>& store);

    CModemExchange* m_pIncomingExchange;
    NewSmsIndicator& m_Indicator;
    Clock m_Clock;
    CTavrinDoc* m_pDoc = nullptr;
};
