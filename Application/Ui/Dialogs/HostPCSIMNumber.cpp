#include "Ui/Dialogs/HostPCSIMNumber.h"

#include "Ui/Dialogs/DialogButtons.h"
#include "Ui/Dialogs/PhoneNumberEdit.h"
#include "Ui/Shell/AppIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CHostPCSIMNumber::CHostPCSIMNumber(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Form(document)
{
    setWindowTitle(QStringLiteral("Numero Telefono PC"));
    setWindowIcon(TavrinIcon(257));
    m_Number = new CPhoneNumberEdit(this);
    m_Number->setObjectName(QString::number(IDC_NUMBER));
    m_Number->setText(m_Form.GetNumber());
    m_Number->setMinimumWidth(180);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Numero Telefono PC:"), this));
    row->addWidget(m_Number);
    QDialogButtonBox* buttons = DialogButtons::OkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CHostPCSIMNumber::OnOK()
{
    if (m_Form.Submit(m_Number->text()))
        accept();
}
