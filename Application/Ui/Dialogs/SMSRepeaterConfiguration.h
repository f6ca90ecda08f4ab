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
