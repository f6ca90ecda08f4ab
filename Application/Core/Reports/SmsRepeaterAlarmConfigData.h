#pragma once
// One Sendra repeater's alarm configuration, as the alarm-configuration table
// keeps it (the column of each field is noted where its name differs).

#include <QString>
#include <QtGlobal>

class CSmsRepeaterAlarmConfigData
{
public:
    virtual ~CSmsRepeaterAlarmConfigData() = default;
    CSmsRepeaterAlarmConfigData() = default;
    CSmsRepeaterAlarmConfigData(const CSmsRepeaterAlarmConfigData&) = default;
    CSmsRepeaterAlarmConfigData& operator=(const CSmsRepeaterAlarmConfigData&) = default;

    QString SMSReceiveWindow;       // decimal 0-255
    QString RegionSettings;         // [N+RegionSettings]: "EU", "US" or "HK"
    QString GSMBandSelNum;          // one digit 0-3
    QString ECUOptions;             // eight "0"/"1"
    quint8 KSRLowGSMAlarmState = 0; // 1: the low-GSM alarm is on
    QString KSRLowGSMAlarmThreshold;
    QString NplusChangeOfLeakStateAlarm; // [N+ChangeofLeakStateAlarm]: "0", "L", "N" or "B"
    QString NplusRSSIAlarmThreshold;     // [N+RSSIAlarmThreshold]
    QString AlarmReportFlags;            // KSRALARMReportFlags: one "0"/"1" per flag
    QString AlarmConfigActiveDate;       // date-time text
    QString AlarmConfigSMSSentDate;      // date-time text
    QString KSRTel;
    QString KSRSerial;

    bool operator==(const CSmsRepeaterAlarmConfigData&) const = default;
};
