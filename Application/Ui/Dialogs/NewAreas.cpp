#include "Ui/Dialogs/NewAreas.h"

#include "Core/Dialogs/AreaRegionNaming.h"
#include "Ui/Dialogs/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Shell/AppIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CNewAreas::CNewAreas(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Document(document)
{
    setWindowTitle(QStringLiteral("Nuevas Areas/Regiones"));
    setWindowIcon(TavrinIcon(257));
    m_Name = DialogControls::Edit(this, IDC_NAME);
    m_Name->setMinimumWidth(220);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Nuevas Areas/Regiones:"), this));
    row->addWidget(m_Name);
    QDialogButtonBox* buttons = DialogButtons::OkCancel(
        this, [this] { OnOK(); }, [this] { OnCancel(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CNewAreas::OnOK()
{
    const QString name = m_Name->text();
    const AreaRegionNaming::NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(m_Document, name);
    if (!outcome.close)
        return;
    if (outcome.handOver)
        m_HandedOver = name;
    accept();
}

void CNewAreas::OnCancel()
{
    m_HandedOver = QLatin1String("");
    reject();
}
