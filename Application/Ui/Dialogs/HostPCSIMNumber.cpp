/*
 * Edits the host PC's SIM number through HostPCSIMNumberForm, which supplies the current number
 * for the phone-number edit and judges the typed one on OK.
 */
#include "Ui/Dialogs/HostPCSIMNumber.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/EntryDialogFrame.h"
#include "Ui/Dialogs/PhoneNumberEdit.h"

CHostPCSIMNumber::CHostPCSIMNumber(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Form(document)
{
    m_Number = new CPhoneNumberEdit(this);
    m_Number->setObjectName(QString::number(IDC_NUMBER));
    m_Number->setText(m_Form.GetNumber());
    m_Number->setMinimumWidth(180);
    EntryDialogFrame::Build(this, QStringLiteral("Numero Telefono PC"),
                            EntryDialogFrame::PromptRow(this, QStringLiteral("Numero Telefono PC:"), m_Number),
                            DialogButtons::OkCancel(this, [this] { OnOK(); }));
}

void CHostPCSIMNumber::OnOK()
{
    // When Submit returns false, the dialog stays open with the text as it was typed.
    if (m_Form.Submit(m_Number->text()))
        accept();
}
