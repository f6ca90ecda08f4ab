#pragma once
// Dialog 258, "Informacion Sendra SMS (Usuarios Avanzados)": the stored
// engineering status of one repeater, as it was when the dialog opened, and
// the two buttons that ask the repeater for fresh values by SMS.

#include "Core/Shell/CoreServices.h"

#include <QDialog>

class QLineEdit;

class CSMSRepeaterInformation : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDC_STATUS_READ = 1055,
        IDC_BATTERY_VOLTAGE = 1056,
        IDC_SMS_SENT = 1058,
        IDC_SMS_SEND_FAILURES = 1059,
        IDC_SMS_RECEIVED = 1060,
        IDC_EXTRA_SMS_SENT = 1061,
        IDC_RADIO_FAILURES = 1062,
        IDC_GSM_REGISTRATION_FAILURES = 1063,
        IDC_SIM_FAILURES = 1064,
        IDC_MODEM_CONFIGURATION_FAILURES = 1065,
        IDC_SMS_CONFIGURATION_CHANGES = 1066,
        IDC_RF_CONFIGURATION_CHANGES = 1067,
        IDC_FIRMWARE_READ = 1068,
        IDC_FIRMWARE_VERSION = 1069,
        IDC_SERIAL = 1070,
        IDC_SIM = 1071,
        IDC_GET_STATUS = 1117,
        IDC_GET_VERSION = 1118,
        IDC_GSM_LEVEL = 1121,
        IDC_BATTERY_STATE = 1122,
        IDC_LAST_READING_DATE = 1123,
        IDC_GNET_MESSAGE_TYPE = 1124,
    };

    CSMSRepeaterInformation(const CoreServices& services, const QString& serial, const QString& smsNumber,
                            QWidget* parent = nullptr);

    // The text shown in the field of that control id.
    QString Shown(int id) const;

private:
    CoreServices m_Services;
    QString m_SmsNumber;
    QList<QLineEdit*> m_Fields;
};
