#include "Ui/Dialogs/SpareDialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

CSpareDialog::CSpareDialog(QWidget* parent)
    : QDialog(parent)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}
