/*
 * A one-edit dialog. OK passes the name to AreaRegionNaming::AddNewArea, which decides both
 * whether the dialog closes and whether a name is handed over.
 */
#include "Ui/Dialogs/NewAreas.h"

#include "Core/Dialogs/AreaRegionNaming.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/EntryDialogFrame.h"
#include "Ui/Widgets/DialogButtons.h"

#include <QLineEdit>

CNewAreas::CNewAreas(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Document(document)
{
    m_Name = DialogControls::Edit(this, IDC_NAME);
    m_Name->setMinimumWidth(220);
    EntryDialogFrame::Build(this, QStringLiteral("Nuevas Areas/Regiones"),
                            EntryDialogFrame::PromptRow(this, QStringLiteral("Nuevas Areas/Regiones:"), m_Name),
                            DialogButtons::OkCancel(
                                this, [this] { OnOK(); }, [this] { OnCancel(); }));
}

void CNewAreas::OnOK()
{
    const AreaRegionNaming::NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(m_Document, m_Name->text());
    // The dialog stays open when the outcome does not close it, so the name can be corrected.
    if (!outcome.close)
        return;
    if (outcome.handOver)
        m_HandedOver = outcome.name;
    accept();
}

void CNewAreas::OnCancel()
{
    // An empty but non-null string, unlike the default null one, lets the caller tell Cancel apart
    // from nothing being handed over.
    m_HandedOver = QLatin1String("");
    reject();
}
