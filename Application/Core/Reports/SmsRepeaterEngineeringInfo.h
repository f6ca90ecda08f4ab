/*
 * Holds one engineering row with every column, dates included, as text, so rows compare exactly as
 * stored.
 */
#pragma once
// One repeater's engineering-information row as read, every column as text.

#include <QString>

class CSmsRepeaterEngineeringInfo
{
public:
    QString KSRGnetMsgType;
    QString KSRGnetUpdateDate;
    QString KSRFWVersion;
    QString KSRFWVersionReadDate;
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
    QString KSRBatteryVoltage;
    QString KSRStatusReadDate;
    QString KSRBatteryStatus;
    QString KSRSerial; // look-up key
    QString KSRTel;    // look-up key
    QString GsmNetworkSignalStrength;

    // Two rows are equal only when all twenty strings match exactly, letter case included.
    bool operator==(const CSmsRepeaterEngineeringInfo&) const = default;
};
