#pragma once
// The one way the program sends an SMS: a request on the main exchange for
// the modem worker, then a line in the sent-SMS log. The worker sends it
// later; its outcome comes back through the exchange's sent and failed lists.

#include <QString>
#include <QtGlobal>

class CErrorLog;
class CModemExchange;
class CSentSmsLog;

class TextSmsSender
{
public:
    // The error-log line written when the exchange refuses a request.
    struct RefusedLine
    {
        QString module;
        QString routine;
        QString error;
        QString notes;
    };

    // exchange may be null: then every request is refused.
    TextSmsSender(CModemExchange* exchange, CSentSmsLog& sentSmsLog, CErrorLog& errorLog);

    // Whether the worker has initialised the modem. The repeater commands look
    // before they build a configuration; most senders queue regardless, and
    // the worker reports a request it could not send as a failed message.
    bool IsModemRunning() const;

    // The usual refusal line: error "TM_SEND_TEXT_SMS", notes "Fallo al añadir
    // mensaje a la cola.".
    static RefusedLine QueueRefused(const QString& module, const QString& routine);

    // Queued: the sent-SMS log line (number, text) and true. Refused: the
    // given error-log line and false.
    bool Send(const QString& number, const QString& text, const RefusedLine& refused);

    // A reply to a received message. Its queueing is not checked: the
    // sent-SMS log line is written either way, as it always was.
    void Reply(const QString& number, const QString& text);

    // The acknowledgement a unit asked for in its report; the worker sends it
    // as "kcmd:ack <value>", the text the sent-SMS log shows.
    void Acknowledge(const QString& number, quint8 value);

private:
    CModemExchange* m_pExchange;
    CSentSmsLog& m_SentSmsLog;
    CErrorLog& m_ErrorLog;
};
