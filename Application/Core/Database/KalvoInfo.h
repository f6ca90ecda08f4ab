#pragma once
// One unit of a location (one tKalvo row) as the program carries it: the
// unit's identity, its last reported status, its report configuration, notes
// and five free fields. Dates and times are display texts.

#include <QString>

class CKalvoInfo
{
public:
    CKalvoInfo() = default;
    explicit CKalvoInfo(const QString& locationRef);

    // True when the operator left the unit's report configuration as it was:
    // day, time, retries, acknowledge mode and both host numbers.
    bool IsSameConfiguration(const CKalvoInfo& other) const;

    QString m_LocationRef;
    QString m_DMA;
    QString m_SerialNumber;
    QString m_SIMNumber;
    QString m_HostReportDate; // LastReportDateTavrin, "MM/dd/yy"
    QString m_HostReportTime; // LastReportDateTavrin, "HH:mm:ss"
    QString m_UnitReportDate; // LastReportDateKalvo, "MM/dd/yy"
    QString m_UnitReportTime; // LastReportTimeKalvo, "HH:mm:ss"
    int m_GSMSignal = 0;
    float m_KalvoBattery = 0.0f;
    bool m_Dormant = false;
    bool m_ChangedState = false;
    QString m_NoctalSerial;
    float m_NoctalBattery = 0.0f;
    bool m_LoggerConnected = false;
    QString m_ReportDay;
    QString m_ReportTime; // "HH:mm:ss"
    int m_RetryCount = 0;
    int m_RetryHours = 0;
    int m_AckMode = 2; // 1 by message, 0 by delivery report, 2 not read
    QString m_Tavr1;
    QString m_Tavr2;
    bool m_ReportingLocked = false;
    QString m_Notes;
    QString m_UserField[5];
};
