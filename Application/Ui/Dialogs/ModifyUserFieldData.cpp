/*
 * A one-line edit for a user field. SetText keeps the original and shows it selected. OK records
 * whether the text changed and keeps the new text only then. The caller reads IsChanged and
 * GetText after the dialog closes.
 */
#include "Ui/Dialogs/ModifyUserFieldData.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QLineEdit>
#include <QVBoxLayout>

CModifyUserFieldData::CModifyUserFieldData(QWidget* parent)
    : QDialog(parent)
{
    setWindowIcon(TavrinIcon(257));
    m_Edit = new QLineEdit(this);
    m_Edit->setObjectName(QString::number(IDC_TEXT));
    // Holds at most 50 characters.
    m_Edit->setMaxLength(50);
    m_Edit->setMinimumWidth(320);
    using DialogButtons::Role;
    QDialogButtonBox* buttons =
        DialogButtons::Make(this,
                            {{DialogButtons::IDOK, Role::Accept, QString(), QDialogButtonBox::Ok},
                             {IDC_CANCEL, Role::Reject, QStringLiteral("&Cancel")}},
                            [this] { OnOK(); });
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
    // Set again on every OK. For example, an original "Pump" confirmed unchanged leaves the flag
    // false and GetText "Pump".
    m_bChanged = m_Edit->text() != m_Text;
    if (m_bChanged)
        m_Text = m_Edit->text();
    accept();
}
