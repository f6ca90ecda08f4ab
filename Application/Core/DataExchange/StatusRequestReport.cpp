/*
 * Fills a status request report from a received SMS, keeping its sender, time stamp and whole body
 * as raw text, then logs it.
 */
#include "Core/DataExchange/StatusRequestReport.h"

#include "Core/DataExchange/IncomingSms.h"
#include "Core/DataExchange/MessageType.h"

bool CStatusRequestReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    m_Type = MT_STATUS_REQUEST;
    TakeSenderAndTimeStamp(*sms);
    m_RawText = sms->GetBody();
    LogIncoming(*sms);
    return true;
}
