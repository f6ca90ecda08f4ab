#pragma once
// The program's SMS sender: a request on the main exchange for the modem
// worker, then a line in the sent-SMS log. The worker sends it later; its
// outcome comes back through the exchange's sent and failed lists.

#include "Core/Shell/SmsSender.h"

class CErrorLog;
class CModemExchange;
class CSentSmsLog;

class TextSmsSender final : public SmsSender
{
public:
    // exchange may be null: then every request is refused.
    TextSmsSender(CModemExchange* exchange, CSentSmsLog& sentSmsLog, CErrorLog& errorLog);

    bool IsModemRunning() const override;
    bool Send(const QString& number, const QString& text, const RefusedLine& refused) override;
    void Reply(const QString& number, const QString& text) override;
    void Acknowledge(const QString& number, quint8 value) override;

private:
    CModemExchange* m_pExchange;
    CSentSmsLog& m_SentSmsLog;
    CErrorLog& m_ErrorLog;
};
