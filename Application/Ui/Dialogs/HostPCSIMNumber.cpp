#include "Ui/Dialogs/HostPCSIMNumber.h"

#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/PhoneNumberEdit.h"
#include "Ui/Widgets/AppIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    QPushButton* ok = DialogControls::Button(this, 1, QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = DialogControls::Button(this, 2, QStringLiteral("Cancelar"));
    connect(ok, &QPushButton::clicked, this, &CHostPCSIMNumber::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

void CHostPCSIMNumber::OnOK()
{
    if (m_Form.Submit(m_Number->text()))
        accept();
}
