#pragma once
// The one way the program sends an SMS, as the code that sends sees it: the
// database, the document and the dialogs are handed one of these; the modem
// side implements it (TextSmsSender) over the main exchange.

#include <QString>
#include <QtGlobal>

class SmsSender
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

    virtual ~SmsSender() = default;

    // The usual refusal line: error "TM_SEND_TEXT_SMS", notes "Fallo al añadir
    // mensaje a la cola.".
    static RefusedLine QueueRefused(const QString& module, const QString& routine);

    // Whether the worker has initialised the modem. The repeater commands look
    // before they build a configuration; most senders queue regardless, and
    // the worker reports a request it could not send as a failed message.
    virtual bool IsModemRunning() const = 0;

    // Queued: the sent-SMS log line (number, text) and true. Refused: the
    // given error-log line and false.
    virtual bool Send(const QString& number, const QString& text, const RefusedLine& refused) = 0;

    // A reply to a received message. Its queueing is not checked: the
    // sent-SMS log line is written either way, as it always was.
    virtual void Reply(const QString& number, const QString& text) = 0;

    // The acknowledgement a unit asked for in its report; the worker sends it
    // as "kcmd:ack <value>", the text the sent-SMS log shows.
    virtual void Acknowledge(const QString& number, quint8 value) = 0;
};
