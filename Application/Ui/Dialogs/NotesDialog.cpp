#include "Ui/Dialogs/NotesDialog.h"

#include "Core/Dialogs/EventNotes.h"
#include "Ui/Dialogs/DialogControls.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CNotesDialog::CNotesDialog(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Document(document)
{
    setWindowTitle(QStringLiteral("Notes"));
    m_Edit = DialogControls::MultiLineEdit(this, IDC_NOTES);
    m_Edit->setTabChangesFocus(false);
    QPushButton* ok = DialogControls::Button(this, 1, QStringLiteral("OK"));
    QPushButton* cancel = DialogControls::Button(this, 2, QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &CNotesDialog::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Edit);
    layout->addLayout(buttons);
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
    if (m_bEditable) {
        const QString typed = m_Edit->toPlainText();
        const QString stored = m_Notes;
        m_Notes = typed;
        EventNotes::Save(m_Document, m_EventId, stored, typed);
    }
    accept();
}
