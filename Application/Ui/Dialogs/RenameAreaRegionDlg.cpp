#include "Ui/Dialogs/RenameAreaRegionDlg.h"

#include "Core/Dialogs/AreaRegionNaming.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CRenameAreaRegionDlg::CRenameAreaRegionDlg(CTavrinDoc& document, const QString& selected, QWidget* parent)
    : QDialog(parent)
    , m_Document(document)
    , m_Selected(selected)
{
    setWindowTitle(QStringLiteral("Renombrar Area/Region"));
    setWindowIcon(TavrinIcon(257));
    QLineEdit* shown = DialogControls::Edit(this, IDC_SELECTED, true);
    shown->setText(selected);
    m_NewNameEdit = DialogControls::Edit(this, IDC_NEW_NAME);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nombre Area/Region Seleccionada:"), shown);
    form->addRow(QStringLiteral("Renombrar Area/Region:"), m_NewNameEdit);
    QPushButton* ok = DialogControls::Button(this, 1, QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = DialogControls::Button(this, 2, QStringLiteral("Cancelar"));
    connect(ok, &QPushButton::clicked, this, &CRenameAreaRegionDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(420, sizeHint().height());
}

void CRenameAreaRegionDlg::OnOK()
{
    m_NewName = m_NewNameEdit->text();
    m_bDone = AreaRegionNaming::Rename(m_Document, m_Selected, m_NewName);
    accept();
}
