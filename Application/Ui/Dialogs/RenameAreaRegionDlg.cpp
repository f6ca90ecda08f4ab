/*
 * Shows the selected area/region name beside an edit for the new one. On OK it hands both to
 * AreaRegionNaming::Rename and keeps its outcome for the caller.
 */
#include "Ui/Dialogs/RenameAreaRegionDlg.h"

#include "Core/Dialogs/AreaRegionNaming.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/EntryDialogFrame.h"
#include "Ui/Widgets/DialogButtons.h"

#include <QFormLayout>
#include <QLineEdit>

CRenameAreaRegionDlg::CRenameAreaRegionDlg(CTavrinDoc& document, const QString& selected, QWidget* parent)
    : QDialog(parent)
    , m_Document(document)
    , m_Selected(selected)
{
    QLineEdit* shown = DialogControls::Edit(this, IDC_SELECTED, true);
    shown->setText(selected);
    m_NewNameEdit = DialogControls::Edit(this, IDC_NEW_NAME);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nombre Area/Region Seleccionada:"), shown);
    form->addRow(QStringLiteral("Renombrar Area/Region:"), m_NewNameEdit);
    EntryDialogFrame::Build(this, QStringLiteral("Renombrar Area/Region"), form,
                            DialogButtons::OkCancel(this, [this] { OnOK(); }));
    // Sets the width to 420 while keeping the height the layout asks for.
    resize(420, sizeHint().height());
}

void CRenameAreaRegionDlg::OnOK()
{
    const AreaRegionNaming::RenameOutcome outcome =
        AreaRegionNaming::Rename(m_Document, m_Selected, m_NewNameEdit->text());
    m_NewName = outcome.newName;
    m_bDone = outcome.done;
    // The dialog is accepted whatever Rename reported, so callers must check m_bDone rather than
    // the exec result to know whether anything changed.
    accept();
}
