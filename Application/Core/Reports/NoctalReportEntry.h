#pragma once
// One Noctal logger as a multi-logger report, an XML or CSV import or a logger
// dialog delivers it: identity, location texts, up to 50 daily readings and
// the status values a repeater reports for the logger and for itself.

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <array>

class CNoctalReportEntry
{
public:
    static constexpr int DayCount = 50;

    CNoctalReportEntry();

    qint32 SensitivityFilter = 15;  // pipe sensitivity n; a day is leak when level - spread > n
    quint8 RepeaterUnscheduled = 0; // GNET status bit 0x40
    quint8 RepeaterBatteryLow = 0;  // GNET status bit 0x80
    QString RepeaterGsmSignal;      // percentage text, "71%"
    QString SerialAlphabet;
    QString LoggerActivityStatus;
    QString Serial;
    QString LocationNumber;
    QString Address1;
    QString Address2;
    qint64 Deployed = 0; // seconds since 1970-01-01 UTC
    qint64 DeployedTime = 0;
    std::array<qint64, DayCount> DayDate{};     // seconds since 1970-01-01 UTC
    std::array<QString, DayCount> DayLeakState; // "L", "N", empty: no reading
    std::array<qint32, DayCount> DayLevel{};
    std::array<qint32, DayCount> DaySpread{};
    QString SMSRepeaterTEL;
    QString AdditionalInformation;
    qint32 RfSignalPercent = 0; // two-digit hex value x 100 / 255
    qint32 RfSignalTens = 0;    // one hex digit x 10
    quint8 Unscheduled = 0;
    quint8 BatteryLow = 0;
    quint8 LowRfSignal = 0;
    quint8 LeakStateChanged = 0;
    QString RepeaterIdNumber;
    QDateTime ReceivedTime; // host time of reception; zero date-time when made
    QString Database;       // area/region
};
