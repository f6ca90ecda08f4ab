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
    enum ControlId { IDC_CANCEL = 1215 };

    CSMSRepeaterAlarmConfiguration(const CoreServices& services, const QString& serial, const QString& smsNumber,
                                   QWidget* parent = nullptr);

    RepeaterAlarmEditor& Editor() { return m_Editor; }

    void accept() override;

private:
    void CheckRange(QComboBox* combo, bool gsm);

    CoreServices m_Services;
    RepeaterAlarmEditor m_Editor;
    QCheckBox* m_options[RepeaterAlarmOptionCount] = {};
    QCheckBox* m_checkLeak = nullptr;
    QCheckBox* m_checkNoLeak = nullptr;
    QCheckBox* m_checkLowGsm = nullptr;
    QComboBox* m_comboRfThreshold = nullptr;
    QComboBox* m_comboGsmThreshold = nullptr;
    QLineEdit* m_editAlarmCode = nullptr;
};
