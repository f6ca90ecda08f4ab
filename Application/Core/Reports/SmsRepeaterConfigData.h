#pragma once
// One Sendra repeater configuration as a configuration reply gives it or as
// the repeater configuration dialog collects it.

#include <QString>
#include <QtGlobal>

class CSmsRepeaterConfigData
{
public:
    QString RepeaterType;            // "VELMOR", or "VELMOR_OLD" for firmware older than 2.12
    QString RegionSettings;          // "EU", "US" or "HK"
    QString NplusRSSIAlarmThreshold; // decimal 0-255
    QString SMSReceiveWindow;        // decimal 0-255
    QString GSMBandSelNum;           // one digit 0-3
    QString ECUOptions = QStringLiteral("00000000");
    QString AlarmReportFlags = QStringLiteral("00000000");
    QString NplusChangeOfLeakStateAlarm = QStringLiteral("0"); // "0", "L", "N" or "B"
    QString SecondTime;                                        // "HH:MM" after the patrol start; stored nowhere
    QString ReplyDate;                                         // "DD-MM-YY HH:MM"
    QString SerialNumber;                                      // 8 digits
    QString SMSTelNumber;                                      // the repeater's own number (the reply's sender)
    QString HostPCModemTel_NUM1;
    QString NUM2;
    QString PatrolDuration = QStringLiteral("30");
    QString PatrolStartTime = QStringLiteral("10:00");
    QString PatrolDays = QStringLiteral("-------"); // Sunday to Saturday, "SMTWTFS" letter or "-"
    QString DataReport_DayofWeek = QStringLiteral("-------");
    QString KSRECUNumber; // four characters
    QString DataReportTime = QStringLiteral("11:00");
    QString SendAttemptNumber;
    QString PendingStatus;
    qint32 StaggeringSerialDigits = 0;
    qint32 StaggeringTimeOffset = 0;

    bool operator==(const CSmsRepeaterConfigData&) const = default;
};
