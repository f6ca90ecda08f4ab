#pragma once
// Dialog 319, "Cambiar Sensibilidad Tuberia a los Noctals+ en el Area/Region
// Seleccionada": one pipe sensitivity for the active, inactive or all
// loggers of an area/region, behind an access code.

#include "Core/Dialogs/AreaRegionSensitivityForm.h"

#include <QDialog>

class CTavrinDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CChangeAreaRegionLoggersPipeSensitivity : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDC_AREA_REGION = 1053,
        IDC_CODE = 1054,
        IDC_SENSITIVITY = 1119,
        IDC_ACTIVE = 1196,
        IDC_INACTIVE = 1198,
        IDC_ALL = 1199,
        IDC_CODE_LABEL = 1222,
    };

    explicit CChangeAreaRegionLoggersPipeSensitivity(CTavrinDoc& document, QWidget* parent = nullptr);

    void SetAreaRegion(const QString& name);

private:
    void OnOK();

    AreaRegionSensitivityForm m_Form;
    QLineEdit* m_Code;
    QLabel* m_CodeLabel;
    QComboBox* m_Sensitivity;
    QLineEdit* m_AreaRegion;
    bool m_bIncludeInactive = false;
    bool m_bIncludeActive = false;
};
