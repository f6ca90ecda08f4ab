#pragma once
// Dialog 217, "Numero Telefono PC": sets, changes or deletes the phone number
// of the host PC's SIM.

#include "Core/Dialogs/HostPCSIMNumberForm.h"

#include <QDialog>

class CTavrinDoc;
class QLineEdit;

class CHostPCSIMNumber : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_NUMBER = 1053 };

    explicit CHostPCSIMNumber(CTavrinDoc& document, QWidget* parent = nullptr);

private:
    void OnOK();

    HostPCSIMNumberForm m_Form;
    QLineEdit* m_Number;
};
