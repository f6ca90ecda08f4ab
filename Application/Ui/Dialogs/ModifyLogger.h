#pragma once
// Dialog 183, "Modificar Noctal": the details and pipe sensitivity of one
// logger; the sensitivity list stays locked until an access code is given.

#include "Core/Dialogs/ModifyLoggerForm.h"

#include "Ui/Dialogs/LoggerFieldEdits.h"

#include <QDialog>

class CTavrinDoc;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CModifyLogger : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDC_SERIAL = 1053,
        IDC_LOCATION_NUMBER = 1054,
        IDC_ADDRESS_1 = 1055,
        IDC_ADDRESS_2 = 1056,
        IDC_NOTES = 1057,
        IDC_MONTH = 1058,
        IDC_DAY = 1059,
        IDC_YEAR = 1060,
        IDC_ACTIVITY = 1061,
        IDC_REPEATER_NUMBER = 1103,
        IDC_SENSITIVITY = 1119,
        IDC_REPEATER_SERIAL = 1134,
        IDC_AUTHORISE = 1195,
    };

    explicit CModifyLogger(CTavrinDoc& document, QWidget* parent = nullptr);

    void SetSerialAlphabet(const QString& text) { m_Form.SetSerialAlphabet(text); }
    void SetSerial(const QString& text) { m_Form.SetSerial(text); }
    void SetDatabase(const QString& text) { m_Form.SetDatabase(text); }

    // Reads the logger into the controls; run once the key is set.
    void OnInitDialog();

private:
    void OnAuthorise();
    void OnOK();
    void ShowLock();

    ModifyLoggerForm m_Form;
    LoggerFieldEdits m_Edits;
    QLineEdit* m_RepeaterSerial;
    QLineEdit* m_Year;
    QLineEdit* m_Month;
    QLineEdit* m_Day;
    QLineEdit* m_Activity;
    QPushButton* m_Authorise;
};
