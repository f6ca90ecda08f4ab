/*
 * Shows a unit's status through KalvoStatus. The table is filled at the first showing and again
 * each time the list control signals KalvoStatusUpdated. Each refill empties the table, has the
 * logic Refill from the database, and writes its label and value rows into two columns. OK hands
 * the notes text to SaveNotes.
 */
#include "Ui/Dialogs/KalvoStatusDlg.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/KalvoStatusListCtrl.h"
#include "Ui/Widgets/AppIcons.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CKalvoStatusDlg::CKalvoStatusDlg(CTavrinDoc* doc, const CoreServices& services, QWidget* parent)
    : QDialog(parent)
    , m_Status(doc, services)
{
    setWindowTitle(QStringLiteral("Kalvo Status"));
    setWindowIcon(TavrinIcon(257));
    m_List = new CKalvoStatusListCtrl(m_Status, services.userInterface, this);
    m_List->setMinimumSize(520, 420);
    connect(m_List, &CKalvoStatusListCtrl::KalvoStatusUpdated, this, &CKalvoStatusDlg::OnKalvoStatusUpdated);
    auto* notesLabel = new QLabel(QStringLiteral("Notes"), this);
    notesLabel->setObjectName(QString::number(IDC_NOTES_LABEL));
    m_Notes = new QPlainTextEdit(this);
    m_Notes->setObjectName(QString::number(IDC_NOTES));
    m_Notes->setMaximumHeight(90);
    // OK only: there is nothing to cancel.
    QDialogButtonBox* buttons = DialogButtons::StandardOk(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    layout->addWidget(notesLabel);
    layout->addWidget(m_Notes);
    layout->addWidget(buttons);
}

void CKalvoStatusDlg::SetLocation(const QString& location)
{
    m_Status.SetLocation(location);
}

void CKalvoStatusDlg::showEvent(QShowEvent* event)
{
    if (!m_bFilled) {
        // The flag is set before filling, so showEvent fills only once; later refills come only
        // from the list's signal.
        m_bFilled = true;
        OnKalvoStatusUpdated();
    }
    QDialog::showEvent(event);
}

void CKalvoStatusDlg::OnKalvoStatusUpdated()
{
    // Notes the operator is still typing survive a refill after a user
    // field was changed; OK stores them.
    const bool notesTyped = m_Status.GetRows().size() > 0 && m_Notes->toPlainText() != m_Status.GetNotes();
    // The text is captured before Refill replaces the stored notes. While no rows are shown, the
    // stored notes always win.
    const QString typed = m_Notes->toPlainText();
    m_List->clear();
    m_List->setRowCount(0);
    // Dropping the columns as well means a failed read leaves an empty table rather than the
    // previous rows.
    m_List->setColumnCount(0);
    const bool read = m_Status.Refill();
    m_Notes->setPlainText(notesTyped ? typed : m_Status.GetNotes());
    // After a failed read the table stays empty, but the notes have still been set.
    if (!read)
        return;
    m_List->setColumnCount(2);
    // Both headers are blank; each row carries its own label in the first column.
    m_List->setHorizontalHeaderLabels({QString(), QString()});
    const QList<KalvoStatusRow>& rows = m_Status.GetRows();
    m_List->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        m_List->setItem(i, 0, new QTableWidgetItem(rows[i].label));
        m_List->setItem(i, 1, new QTableWidgetItem(rows[i].value));
    }
}

void CKalvoStatusDlg::OnOK()
{
    // The current text is passed even when it was not changed.
    m_Status.SaveNotes(m_Notes->toPlainText());
    accept();
}
