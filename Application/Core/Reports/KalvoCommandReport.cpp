#include "Core/Reports/KalvoCommandReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"

bool CKalvoCommandReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    ColonValueReader reader(sms->GetText());
    if (!reader.NextColon())
        return false;
    m_LoggerSerial = reader.ReadToBlank();
    if (!reader.NextColon())
        return false;
    m_Serial = reader.ReadToBlank();

    TakeSenderAndTimeStamp(*sms);
    m_RawText = sms->GetBody();
    LogIncoming(*sms);
    return true;
}
