#pragma once
// Dialog 320, "Introducir Historial de Fuga Manualmente (Se requiere
// Autorizacion)": adds or overwrites one day of a logger's history by hand,
// behind the higher access code; stays open for further days.

#include "Core/Dialogs/ManualLeakHistoryForm.h"

#include <QDialog>

class CTavrinDoc;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class CManualLeakHistoryEntry : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDOK_CONFIRM = 1,
        IDCANCEL_CLOSE = 2,
        IDC_SERIAL = 1053,
        IDC_AREA_REGION = 1054,
        IDC_CODE = 1056,
        IDC_DATE = 1099,
        IDC_LEVEL = 1119,
        IDC_OVERWRITE = 1120,
        IDC_SPREAD = 1121,
        IDC_STORED_DAY = 1202,
    };

    // dateFormatIndex: the operator's date form (0 day first, 1 month
    // first, 2 year first); today: the latest date that can be chosen.
    CManualLeakHistoryEntry(CTavrinDoc& document, int dateFormatIndex, const QDate& today, QWidget* parent = nullptr);

    void SetSerial(const QString& serialAlphabet) { m_Form.SetSerial(serialAlphabet); }
    void SetText(const QString& areaRegion) { m_Form.SetText(areaRegion); }

    // Shows the logger and the day stored on the chosen date; run once the
    // logger is set.
    void OnInitDialog();

private:
    void CheckDay();
    void OnLevelChanged(const QString& text);
    void OnSpreadChanged(const QString& text);
    void OnConfirm();

    ManualLeakHistoryForm m_Form;
    QPushButton* m_Confirm;
    QCheckBox* m_Overwrite;
    QLabel* m_StoredDay;
    QLineEdit* m_Code;
    QComboBox* m_Spread;
    QComboBox* m_Level;
    QDateEdit* m_Date;
    QLineEdit* m_AreaRegion;
    QLineEdit* m_Serial;
};
