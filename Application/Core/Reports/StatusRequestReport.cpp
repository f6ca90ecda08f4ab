/*
 * Accepts a status request without reading its text, recording type, sender, time stamp and raw
 * body; fails only on a null SMS.
 */
#include "Core/Reports/StatusRequestReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/MessageType.h"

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
