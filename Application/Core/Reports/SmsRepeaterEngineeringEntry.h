#pragma once
// The engineering values of one repeater's levels reply ("GET LEVELS"); the
// database writes each field to the engineering-information column of its name.

#include "Core/Reports/ZeroDateTime.h"

#include <QDateTime>
#include <QString>

class CSmsRepeaterEngineeringEntry
{
public:
    QString KSRConfigChangeviaRadioCounter;
    QString KSRConfigChangeviaSMSCounter;
    QString GSMModemConfigFailureCounter;
    QString SIMCardFailureCounter;
    QString NetworkLogonFailureCounter;
    QString RadioConfigErrorCounter;
    QString TotalSMSReceived;
    QString TotalSMSSentFailure;
    QString TotalExtraOSMSSent;
    QString TotalSMSSent;
    QString KSRBatteryVoltage;        // millivolts followed by "mV"
    QString NetworkTimeText;          // "DD/MM/YY hh:mm:ss"; empty when the entry carries no reading
    QString KSRTel;                   // the repeater's SMS number
    QString GsmNetworkSignalStrength; // percentage followed by "%"
    QDateTime KSRStatusReadDate = ZeroDateTime();

    bool operator==(const CSmsRepeaterEngineeringEntry&) const = default;
};
