#include "Core/Reports/UnrecognisedReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/MessageType.h"

CUnrecognisedReport::CUnrecognisedReport(const CSmsMessage& other)
{
    m_Type = MT_UNRECOGNISED;
    m_Sender = other.GetSender();
    m_TimeStamp = other.GetTimeStamp();
    m_RawText = other.GetRawText();
    m_MessageText = other.GetRawText();
}

// A message read in PDU mode has no text: its PDU in hexadecimal is kept
// instead, so that what arrived is stored rather than an empty row.
bool CUnrecognisedReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    m_MessageText = sms->IsPdu() ? sms->GetBody() : sms->GetText();
    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return true;
}
