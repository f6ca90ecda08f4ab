/*
 * Builds a dialog whose only content is a standard OK button box.
 */
#include "Ui/Dialogs/SpareDialog.h"

#include "Ui/Widgets/DialogButtons.h"

#include <QVBoxLayout>

CSpareDialog::CSpareDialog(QWidget* parent)
    : QDialog(parent)
{
    QDialogButtonBox* buttons = DialogButtons::StandardOk(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}
