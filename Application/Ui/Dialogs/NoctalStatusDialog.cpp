/*
 * Shows one logger's details as label and value pairs from NoctalStatusForm, followed by its
 * notes. The key setters must run before OnInitDialog, which loads the list and notes. OK saves
 * the notes text and closes; closing any other way saves nothing.
 */
#include "Ui/Dialogs/NoctalStatusDialog.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

CNoctalStatusDialog::CNoctalStatusDialog(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Form(document)
{
    setWindowTitle(QStringLiteral("Estado Noctal"));
    setWindowIcon(TavrinIcon(257));

    m_List = new QTreeWidget(this);
    m_List->setObjectName(QString::number(IDC_LIST));
    m_List->setRootIsDecorated(false);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No columns until rows arrive, so an empty load leaves a blank list.
    m_List->setColumnCount(0);
    m_List->setHeaderHidden(true);
    m_List->setMinimumSize(420, 230);

    auto* notesLabel = new QLabel(QStringLiteral("Notas"), this);
    notesLabel->setObjectName(QString::number(IDC_NOTES_LABEL));
    m_Notes = DialogControls::MultiLineEdit(this, IDC_NOTES);
    // Tab types into the notes instead of moving focus.
    m_Notes->setTabChangesFocus(false);
    m_Notes->setMaximumHeight(90);

    QDialogButtonBox* buttons = DialogButtons::Make(
        this, {{DialogButtons::IDOK, DialogButtons::Role::Accept, QStringLiteral("OK")}}, [this] { OnOK(); },
        DialogButtons::DefaultButton::None);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    layout->addWidget(notesLabel);
    layout->addWidget(m_Notes);
    layout->addWidget(buttons);
}

void CNoctalStatusDialog::OnInitDialog()
{
    const QList<NoctalStatusForm::Row> rows = m_Form.Load();
    // With no rows, the notes are not loaded either and the edit stays empty.
    if (!rows.isEmpty()) {
        // Two columns without heading, half the width each.
        m_List->setColumnCount(2);
        m_List->header()->setSectionResizeMode(QHeaderView::Stretch);
        for (const NoctalStatusForm::Row& row : rows)
            m_List->addTopLevelItem(new QTreeWidgetItem(QStringList{row.first, row.second}));
        m_Notes->setPlainText(m_Form.GetNotes());
    }
    // The cursor goes to the end so that typing adds to the notes.
    m_Notes->setFocus();
    m_Notes->moveCursor(QTextCursor::End);
}

void CNoctalStatusDialog::OnOK()
{
    // The notes are saved on every OK, changed or not.
    m_Form.SaveNotes(m_Notes->toPlainText());
    accept();
}
