/*
 * Shows a KalvoStatus as a read-only table where one whole row at a time can be selected. A double
 * click on a row asks the status which user field the row holds. It then runs the
 * ModifyUserFieldData dialog through the UserInterface with that field's current text, and writes
 * the accepted text back. KalvoStatusUpdated is emitted only when that write succeeds, so the
 * owner refills the list only after a real store.
 */
#include "Ui/Dialogs/KalvoStatusListCtrl.h"

#include "Core/Dialogs/KalvoStatus.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/UserInterface.h"

#include <QHeaderView>

CKalvoStatusListCtrl::CKalvoStatusListCtrl(KalvoStatus& status, UserInterface& userInterface, QWidget* parent)
    : QTableWidget(parent)
    , m_Status(status)
    , m_UserInterface(userInterface)
{
    setObjectName(QString::number(IDC_LIST));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // Rows are sized from the font height plus 6 pixels, so the row height follows the font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnDblclk(row); });
}

void CKalvoStatusListCtrl::OnDblclk(int row)
{
    // A negative index means the row is not a user field, so the double click does nothing.
    const int index = m_Status.GetUserFieldIndex(row);
    if (index < 0)
        return;
    QString text;
    if (!m_Status.GetUserField(index, text))
        return;
    const DialogResult result =
        m_UserInterface.RunDialog({DialogName::ModifyUserFieldData, {{DialogInput::Text, text}}});
    if (!result.accepted)
        return;
    // A cancelled dialog has already returned above, so the status is only written for an accepted
    // dialog.
    if (m_Status.SetUserField(index, result.outputs.value(DialogInput::Text).toString()))
        emit KalvoStatusUpdated();
}
