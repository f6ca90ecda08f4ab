#pragma once
// One repeater configuration row (current or pending table), or one row of
// the notes kept on a logger reached through a repeater.

#include <QString>
#include <QtGlobal>

// Which configuration table an operation works on.
constexpr int TVDB_GENERAL_CURRENT = 0; // tSMSRepeaterConfiguration
constexpr int TVDB_GENERAL_PENDING = 1; // tSMSRepeaterConfigurationPending

class CSmsRepeaterConfig
{
public:
    QString SerialAlphabet; // linked logger: NoctalSerialAlphabet
    QString AreaRegion;     // linked logger: NoctalAreaRegion
    QString SerialNumber;   // repeater serial
    QString SMSTelNumber;   // the key of the look-ups by number
    QString Address1;       // linked logger
    QString Address2;       // linked logger
    QString HostPCModemTel_NUM1;
    QString NUM2;
    QString PatrolDuration;
    QString PatrolStartTime;
    QString PatrolDays = QStringLiteral("0000000");
    QString DataReport_DayofWeek = QStringLiteral("0000000");
    QString NoctalSerial; // linked logger
    QString Notes;        // linked logger
    QString KSRECUNumber;
    QString DataReportTime;
    QString PendingStatusOrSendAttempts; // PendingStatus (current) or SendAttemptNumber (pending)
    QString RepeaterType;
    qint32 StaggeringSerialDigits = 0;
    qint32 StaggeringTimeOffset = 0;
};

// What went with a repeater's current configuration.
struct RepeaterRowsDeleted
{
    bool pending = false;     // its pending configuration
    bool engineering = false; // its engineering-information row
    bool alarm = false;       // its alarm-configuration row
};
