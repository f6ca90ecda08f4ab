/*
 * Declares the alarm window as a QDialog that owns a RepeaterAlarmEditor. The constructor builds
 * the controls from the editor's form, and the overridden accept returns the control values to it
 * before the editor allows closing.
 */
#pragma once
// Dialog 259, "Configuracion Alarmas Sendra SMS": which alarms and extra data
// sends a repeater raises; OK, after the higher access code, sends
// "SET ALARMS" and stores it. The window shows RepeaterAlarmEditor's form.

#include "Core/Dialogs/RepeaterAlarmEditor.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

class CSMSRepeaterAlarmConfiguration : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDC_SERIAL = 1053,
        IDC_SIM = 1054,
        IDC_LAST_SENT = 1055,
        IDC_ALARM_CODE = 1056,
        IDC_LAST_ACTIVATION = 1057,
        IDC_RF_THRESHOLD = 1119,
        IDC_EXTRA_ON_LOGGER_LOW_BATTERY = 1120,
        IDC_EXTRA_ON_LOGGER_LOW_RADIO = 1121,
        IDC_EXTRA_ON_REPEATER_LOW_BATTERY = 1122,
        IDC_CONFIGURATION_BY_RADIO = 1123,
        IDC_CONFIGURATION_BY_SMS = 1124,
        IDC_UNRECOGNISED_MESSAGE_WARNING = 1125,
        IDC_LOW_GSM_ALARM = 1126,
        IDC_GSM_THRESHOLD = 1127,
        IDC_LEAK_WARNING = 1129,
        IDC_NO_LEAK_WARNING = 1130,
        IDC_CANCEL = 1215,
    };

    CSMSRepeaterAlarmConfiguration(const CoreServices& services, const QString& serial, const QString& smsNumber,
                                   QWidget* parent = nullptr);

    // Lets the caller reach the editor, and through it the form, after the dialog has run.
    RepeaterAlarmEditor& Editor() { return m_Editor; }

    void accept() override;

private:
    void CheckRange(QComboBox* combo, bool gsm);

    // A copy made from the constructor's argument, so the caller's object need not outlive the
    // dialog.
    CoreServices m_Services;
    RepeaterAlarmEditor m_Editor;
    // Indexed by RepeaterAlarmOption; each entry is null until the constructor creates its tick.
    QCheckBox* m_options[RepeaterAlarmOptionCount] = {};
    QCheckBox* m_checkLeak = nullptr;
    QCheckBox* m_checkNoLeak = nullptr;
    QCheckBox* m_checkLowGsm = nullptr;
    QComboBox* m_comboRfThreshold = nullptr;
    QComboBox* m_comboGsmThreshold = nullptr;
    QLineEdit* m_editAlarmCode = nullptr;
};
