#pragma once
// Dialog 318, "Codigo Autorizacion Sensibilidad Tuberia": asks for an access
// code and tells its caller which one was typed.

#include <QDialog>

struct CoreServices;
class QLineEdit;

class CPipeSensitivityAuthorisationDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_CODE = 1053 };

    explicit CPipeSensitivityAuthorisationDlg(const CoreServices& services, QWidget* parent = nullptr);

    // At most one is set, and only after OK.
    bool m_bHigherCode = false;
    bool m_bLowerCode = false;

private:
    void OnOK();

    const CoreServices& m_Services;
    QLineEdit* m_Code;
};
