#pragma once
// Type 0: a unit's configuration report,
// "LOGGER:x UNIT:y DAY:d TIME:hh:mm RETRY-CNT:n RETRY-HRS:n ACK-MODE:m TV1:n TV2:n".

#include "Core/Reports/SmsMessage.h"

class CKalvoConfigReport : public CSmsMessage
{
public:
    bool ExtractData(const CIncomingSms* sms) override;

    QString GetReportDay() const { return m_ReportDay; }
    SystemTime GetReportTime() const { return m_ReportTime; } // hour and minute only
    int GetRetryCount() const { return m_RetryCount; }
    int GetRetryHours() const { return m_RetryHours; }
    // 0: acknowledged by delivery report ("SMS"), 1: by a message from the host, 2: not parsed.
    int GetAckMode() const { return m_AckMode; }
    QString GetHostNumber1() const { return m_HostNumber1; }
    QString GetHostNumber2() const { return m_HostNumber2; }

private:
    QString m_ReportDay;
    SystemTime m_ReportTime;
    int m_RetryCount = 0;
    int m_RetryHours = 0;
    int m_AckMode = 2;
    QString m_HostNumber1;
    QString m_HostNumber2;
};
