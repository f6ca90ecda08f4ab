#pragma once
// Type 7 (and every code above 17): a message no other class takes, kept with
// its text so that it is stored, not lost. Also made from a report whose
// handling failed.

#include "Core/Reports/SmsMessage.h"

class CUnrecognisedReport : public CSmsMessage
{
public:
    CUnrecognisedReport() = default;
    // Type 7 with the other report's sender, time stamp and raw text, which
    // becomes the message text.
    explicit CUnrecognisedReport(const CSmsMessage& other);

    bool ExtractData(const CIncomingSms* sms) override;

    QString GetMessageText() const { return m_MessageText; }

private:
    QString m_MessageText;
};
