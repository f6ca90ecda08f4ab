/*
 * Reads the logger and unit serials from a unit's command message, then records its sender, time
 * stamp and raw body, and logs it.
 */
#include "Core/Reports/KalvoCommandReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"

bool CKalvoCommandReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    // A missing serial rejects the message before anything is logged.
    ColonValueReader reader(sms->GetText());
    if (!reader.NextValue(m_LoggerSerial))
        return false;
    if (!reader.NextValue(m_Serial))
        return false;

    TakeSenderAndTimeStamp(*sms);
    m_RawText = sms->GetBody();
    LogIncoming(*sms);
    return true;
}
