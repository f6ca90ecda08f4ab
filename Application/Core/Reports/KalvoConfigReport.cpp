#include "Core/Reports/KalvoConfigReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"
#include "Core/Shell/TelephoneNumber.h"

// The keywords are not looked at: the values follow the successive colons in
// the order of the format, and every value is kept in capitals.
bool CKalvoConfigReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    m_RawText = sms->GetBody();
    ColonValueReader reader(UpperCased(sms->GetText()));

    if (!reader.NextValue(m_LoggerSerial))
        return false;
    if (!reader.NextValue(m_Serial))
        return false;
    if (!reader.NextValue(m_ReportDay))
        return false;
    if (!reader.NextColon())
        return false;
    int hour = 0;
    int minute = 0;
    ScanDecimalFields(reader.ViewToBlank(), "%d:%d", {&hour, &minute});
    m_ReportTime = SystemTime();
    m_ReportTime.wHour = static_cast<quint16>(hour);
    m_ReportTime.wMinute = static_cast<quint16>(minute);
    if (!reader.NextColon())
        return false;
    m_RetryCount = DecimalValue(reader.ViewToBlank());
    if (!reader.NextColon())
        return false;
    m_RetryHours = DecimalValue(reader.ViewToBlank());
    if (!reader.NextColon())
        return false;
    m_AckMode = IndexOfKey(reader.ViewToBlank(), QLatin1StringView("SMS")) >= 0 ? 0 : 1;
    if (!reader.NextValue(m_HostNumber1))
        return false;
    if (!reader.NextColon())
        return false;
    m_HostNumber2 = TrimmedRight(reader.ReadRest());
    // The host numbers go back to the unit inside the next configuration
    // command: a report whose numbers are anything else is not taken.
    if (!IsTelephoneNumber(m_HostNumber1) || !IsUnitSecondHostNumber(m_HostNumber2))
        return false;

    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return true;
}
