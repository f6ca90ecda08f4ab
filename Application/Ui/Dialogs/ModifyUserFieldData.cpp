#include "Ui/Dialogs/ModifyUserFieldData.h"

#include "Ui/Widgets/AppIcons.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CModifyUserFieldData::CModifyUserFieldData(QWidget* parent)
    : QDialog(parent)
{
    setWindowIcon(TavrinIcon(257));
    m_Edit = new QLineEdit(this);
    m_Edit->setObjectName(QStringLiteral("1023"));
    m_Edit->setMaxLength(50);
    m_Edit->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("1022"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CModifyUserFieldData::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Edit);
    layout->addWidget(buttons);
}

void CModifyUserFieldData::SetText(const QString& text)
{
    m_Text = text;
    m_Edit->setText(text);
    m_Edit->selectAll();
    m_Edit->setFocus();
}

void CModifyUserFieldData::OnOK()
{
    m_bChanged = m_Edit->text() != m_Text;
    if (m_bChanged)
        m_Text = m_Edit->text();
    accept();
}
