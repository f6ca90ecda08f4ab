#pragma once
// Dialog 205, "Configurar Repetidor SMS": the configuration of one Sendra
// repeater, stored as current or sent by "SET" and stored as pending, its
// configuration files, and the notes on the loggers it patrols. The window
// only shows RepeaterConfigurationEditor's form and calls its actions.

#include "Core/Dialogs/RepeaterConfigurationEditor.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CSMSRepeaterConfiguration : public QDialog
{
    Q_OBJECT
public:
    // The day ticks follow their first, Sunday to Saturday.
    enum ControlId {
        IDC_AREA_REGION = 1053,
        IDC_REPEATER_TEL = 1054,
        IDC_SERIAL = 1055,
        IDC_ADDRESS_1 = 1056,
        IDC_ADDRESS_2 = 1057,
        IDC_IDENTITY = 1058,
        IDC_NUM1 = 1069,
        IDC_NUM2 = 1070,
        IDC_FIRST_PATROL_DAY = 1072,
        IDC_PATROL_START_HOUR = 1079,
        IDC_PATROL_DURATION = 1080,
        IDC_FIRST_REPORT_DAY = 1081,
        IDC_UPDATE_DATABASE_ONLY = 1088,
        IDC_OPEN_FILE = 1089,
        IDC_SAVE_FILE = 1090,
        IDC_PATROLLED = 1091,
        IDC_CONFIRM_LINKED = 1092,
        IDC_UPDATE_AND_SEND = 1093,
        IDC_REPORT_HOUR = 1094,
        IDC_CURRENT = 1096,
        IDC_PENDING = 1097,
        IDC_NOTES = 1098,
        IDC_DELETE_CONFIGURATION = 1100,
        IDC_DELETE_LINKED = 1105,
        IDC_PATROL_START_MINUTE = 1107,
        IDC_REPORT_MINUTE = 1108,
        IDC_STAGGER_DIGITS = 1119,
        IDC_TYPE_VELMOR = 1125,
        IDC_TYPE_VELMOR_OLD = 1126,
        IDC_TYPE_RADIO_TECH = 1127,
        IDC_STAGGER_OFFSET = 1136,
        IDC_STAGGER = 1138,
        IDC_STAGGER_DIGITS_LABEL = 1139,
        IDC_STAGGER_OFFSET_LABEL = 1140,
        IDC_STAGGER_EXAMPLE = 1141,
    };

    // The texts as the openers give them: the repeater's number alone, none,
    // or a logger's area/region and serial alphabet.
    CSMSRepeaterConfiguration(const CoreServices& services, const QString& areaRegion,
                              const QString& loggerSerialAlphabet, const QString& repeaterTel,
                              QWidget* parent = nullptr);

    RepeaterConfigurationEditor& Editor() { return m_Editor; }

    void accept() override;

private:
    QWidget* BuildLoggerDetails();
    QWidget* BuildConfiguration();
    QComboBox* AddCombo(int id, const QStringList& entries);
    void CheckRange(QComboBox* combo, RepeaterCombo which);

    // The dialog's data exchange: controls into the form, form into controls.
    void ControlsToForm();
    void FormToControls();
    void ApplyControls();
    void OnTypeRadio(const QString& type);

    CoreServices m_Services;
    RepeaterConfigurationEditor m_Editor;
    QListWidget* m_listPatrolled = nullptr;
    QLineEdit* m_editAreaRegion = nullptr;
    QLineEdit* m_editAddress1 = nullptr;
    QLineEdit* m_editAddress2 = nullptr;
    QPlainTextEdit* m_editNotes = nullptr;
    QPushButton* m_buttonDeleteLinked = nullptr;
    QPushButton* m_buttonConfirmLinked = nullptr;
    QLineEdit* m_editSerial = nullptr;
    QLineEdit* m_editIdentity = nullptr;
    QRadioButton* m_radioCurrent = nullptr;
    QRadioButton* m_radioPending = nullptr;
    QList<QRadioButton*> m_typeRadios;
    QLineEdit* m_editRepeaterTel = nullptr;
    QLineEdit* m_editNum1 = nullptr;
    QLineEdit* m_editNum2 = nullptr;
    QList<QCheckBox*> m_patrolDays;
    QList<QCheckBox*> m_reportDays;
    QComboBox* m_comboPatrolStartHour = nullptr;
    QComboBox* m_comboPatrolStartMinute = nullptr;
    QComboBox* m_comboPatrolDuration = nullptr;
    QComboBox* m_comboReportHour = nullptr;
    QComboBox* m_comboReportMinute = nullptr;
    QComboBox* m_comboStaggerDigits = nullptr;
    QComboBox* m_comboStaggerOffset = nullptr;
    QCheckBox* m_checkUpdateDatabaseOnly = nullptr;
    QCheckBox* m_checkUpdateAndSend = nullptr;
};
