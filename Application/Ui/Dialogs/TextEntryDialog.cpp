#include "Ui/Dialogs/TextEntryDialog.h"

#include "Core/Shell/StringTable.h"
#include "Ui/Dialogs/DialogControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTextEntryDialog::CTextEntryDialog(QWidget* parent)
    : QDialog(parent)
{
    m_Prompt = new QLabel(this);
    m_Prompt->setObjectName(QString::number(IDC_PROMPT));
    m_Text = DialogControls::Edit(this, IDC_TEXT);
    m_Text->setMinimumWidth(200);
    auto* row = new QHBoxLayout;
    row->addWidget(m_Prompt);
    row->addWidget(m_Text);
    QPushButton* ok = DialogControls::Button(this, 1, QStringLiteral("Ok"));
    ok->setDefault(true);
    QPushButton* cancel = DialogControls::Button(this, 2, QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, [this] {
        m_EnteredText = m_Text->text();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

void CTextEntryDialog::SetTexts(const QString& caption, const QString& prompt, const QString& initialText)
{
    setWindowTitle(caption);
    m_Prompt->setText(prompt);
    m_Text->setText(initialText);
    m_EnteredText = initialText;
}

void CTextEntryDialog::SetTextsById(int captionId, int promptId, const QString& initialText)
{
    SetTexts(StringTable::Text(captionId), StringTable::Text(promptId), initialText);
}
