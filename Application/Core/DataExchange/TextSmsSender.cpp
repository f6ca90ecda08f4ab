/*
 * Puts SMS requests for the modem worker on the modem exchange and writes each one to the sent-SMS
 * log. Only Send reports a refused request, through the error log and its result; Reply and
 * Acknowledge log the message whether or not it was queued.
 */
#include "Core/DataExchange/TextSmsSender.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/ErrorLog.h"
#include "Core/Shell/SentSmsLog.h"

TextSmsSender::TextSmsSender(CModemExchange* exchange, CSentSmsLog& sentSmsLog, CErrorLog& errorLog)
    : m_pExchange(exchange)
    , m_SentSmsLog(sentSmsLog)
    , m_ErrorLog(errorLog)
{
}

bool TextSmsSender::IsModemRunning() const
{
    // With no exchange this is false, so a null exchange reads as a stopped modem.
    return m_pExchange && m_pExchange->IsModemRunning();
}

bool TextSmsSender::Send(const QString& number, const QString& text, const RefusedLine& refused)
{
    const CThreadMessage request(TM_SEND_TEXT_SMS, number, text);
    // The null check short-circuits, so AddThreadMessage is only called on an existing exchange.
    if (!m_pExchange || !m_pExchange->AddThreadMessage(&request)) {
        m_ErrorLog.Write(refused.module, refused.routine, refused.error, refused.notes);
        return false;
    }
    m_SentSmsLog.Write(number, text);
    return true;
}

void TextSmsSender::Reply(const QString& number, const QString& text)
{
    const CThreadMessage request(TM_SEND_TEXT_SMS, number, text);
    if (m_pExchange)
        m_pExchange->AddThreadMessage(&request);
    // This is written even when nothing was queued.
    m_SentSmsLog.Write(number, text);
}

void TextSmsSender::Acknowledge(const QString& number, quint8 value)
{
    const CThreadMessage request(TM_SEND_ACK, number, QString(), value);
    if (m_pExchange)
        m_pExchange->AddThreadMessage(&request);
    // The int cast makes the value print as a number, so 7 is logged as "kcmd:ack 7".
    m_SentSmsLog.Write(number, QStringLiteral("kcmd:ack %1").arg(int(value)));
}
