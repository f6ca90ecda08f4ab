/*
 * Edits one event's notes. OnInitDialog shows the stored text with the cursor at the end. On OK,
 * if the notes are editable, the stored text is replaced by what was typed. Both old and new texts
 * then go with the event id to EventNotes::Save.
 */
#include "Ui/Dialogs/NotesDialog.h"

#include "Core/Dialogs/EventNotes.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/EntryDialogFrame.h"

#include <QPlainTextEdit>

CNotesDialog::CNotesDialog(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Document(document)
{
    setWindowTitle(QStringLiteral("Notes"));
    m_Edit = DialogControls::MultiLineEdit(this, IDC_NOTES);
    // Tab types into the notes instead of moving focus.
    m_Edit->setTabChangesFocus(false);
    // Enter writes a new line into the notes, so no button is the default.
    using DialogButtons::Role;
    QDialogButtonBox* buttons = DialogButtons::Make(
        this,
        {{DialogButtons::IDOK, Role::Accept, QStringLiteral("OK")},
         {DialogButtons::IDCANCEL, Role::Reject, QStringLiteral("Cancel")}},
        [this] { OnOK(); }, DialogButtons::DefaultButton::None);
    EntryDialogFrame::Arrange(this, m_Edit, buttons);
    resize(380, 220);
}

void CNotesDialog::OnInitDialog()
{
    m_Edit->setPlainText(m_Notes);
    m_Edit->setFocus();
    m_Edit->moveCursor(QTextCursor::End);
}

void CNotesDialog::OnOK()
{
    // Notes that are not editable are left as they are, and OK just closes.
    if (m_bEditable) {
        const QString typed = m_Edit->toPlainText();
        // The old text is kept before m_Notes is overwritten, so Save receives both texts.
        const QString stored = m_Notes;
        m_Notes = typed;
        EventNotes::Save(m_Document, m_EventId, stored, typed);
    }
    accept();
}
