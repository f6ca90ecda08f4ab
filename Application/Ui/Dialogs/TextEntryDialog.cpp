/*
 * Builds a one-line text prompt: a label and an edit, laid out by EntryDialogFrame above Ok and
 * Cancel. The caller sets the caption, prompt and initial text with SetTexts or SetTextsById, then
 * reads m_EnteredText after the dialog closes.
 */
#include "Ui/Dialogs/TextEntryDialog.h"

#include "Core/Shell/StringTable.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/EntryDialogFrame.h"

#include <QLabel>
#include <QLineEdit>

CTextEntryDialog::CTextEntryDialog(QWidget* parent)
    : QDialog(parent)
{
    m_Prompt = new QLabel(this);
    m_Prompt->setObjectName(QString::number(IDC_PROMPT));
    m_Text = DialogControls::Edit(this, IDC_TEXT);
    m_Text->setMinimumWidth(200);
    using DialogButtons::Role;
    QDialogButtonBox* buttons = DialogButtons::Make(this,
                                                    {{DialogButtons::IDOK, Role::Accept, QStringLiteral("Ok")},
                                                     {DialogButtons::IDCANCEL, Role::Reject, QStringLiteral("Cancel")}},
                                                    [this] {
                                                        // Copied only on Ok, so Cancel leaves m_EnteredText
                                                        // at the initial text.
                                                        m_EnteredText = m_Text->text();
                                                        accept();
                                                    });
    EntryDialogFrame::Arrange(this, EntryDialogFrame::PromptRow(m_Prompt, m_Text), buttons);
}

void CTextEntryDialog::SetTexts(const QString& caption, const QString& prompt, const QString& initialText)
{
    setWindowTitle(caption);
    m_Prompt->setText(prompt);
    m_Text->setText(initialText);
    // Stored here as well, so a dialog cancelled or closed without Ok still reports the initial
    // text.
    m_EnteredText = initialText;
}

void CTextEntryDialog::SetTextsById(int captionId, int promptId, const QString& initialText)
{
    // Both texts come from the string table by id, then take the same path as SetTexts.
    SetTexts(StringTable::Text(captionId), StringTable::Text(promptId), initialText);
}
