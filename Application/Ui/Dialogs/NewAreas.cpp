#include "Ui/Dialogs/NewAreas.h"

#include "Core/Dialogs/AreaRegionNaming.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    QPushButton* ok = DialogControls::Button(this, 1, QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = DialogControls::Button(this, 2, QStringLiteral("Cancelar"));
    connect(ok, &QPushButton::clicked, this, &CNewAreas::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CNewAreas::OnCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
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
