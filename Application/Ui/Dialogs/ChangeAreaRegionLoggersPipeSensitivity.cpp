/*
 * Collects which of an area/region's loggers to change (active, inactive or all), the new pipe
 * sensitivity and, when the form needs it, an authorisation code, then passes them to
 * AreaRegionSensitivityForm::Submit. Controls unlock in order: a radio choice enables the
 * sensitivity list, and a chosen sensitivity enables the code edit. A TryAgain outcome clears the
 * code and keeps the dialog open; any other outcome accepts.
 */
#include "Ui/Dialogs/ChangeAreaRegionLoggersPipeSensitivity.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace DialogControls;

CChangeAreaRegionLoggersPipeSensitivity::CChangeAreaRegionLoggersPipeSensitivity(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Form(document)
{
    setWindowTitle(QStringLiteral("Cambiar Sensibilidad Tuberia a los Noctals+ en el Area/Region Seleccionada"));
    setWindowIcon(TavrinIcon(257));

    m_AreaRegion = Edit(this, IDC_AREA_REGION, true);
    auto* group = new QGroupBox(QStringLiteral("Aplicar Cambios a Noctals+ ACTIVOS INACTIVOS TODOS"), this);
    auto* groupLayout = new QHBoxLayout(group);
    const std::pair<int, const char*> radios[] = {
        {IDC_ACTIVE, "ACTIVO "}, {IDC_INACTIVE, "INACTIVO "}, {IDC_ALL, "TODOS"}};
    for (const auto& [id, text] : radios) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), group);
        radio->setObjectName(QString::number(id));
        groupLayout->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this, id = id] {
            m_bIncludeActive = id != IDC_INACTIVE;
            m_bIncludeInactive = id != IDC_ACTIVE;
            m_Sensitivity->setEnabled(true);
        });
    }
    m_Sensitivity = SensitivityList(this, IDC_SENSITIVITY);
    // Index -1 leaves no sensitivity chosen, so the code edit stays disabled until one is picked.
    m_Sensitivity->setCurrentIndex(-1);
    m_Sensitivity->setEnabled(false);
    m_CodeLabel = new QLabel(QStringLiteral("Codigo Autorizacion:"), this);
    m_CodeLabel->setObjectName(QString::number(IDC_CODE_LABEL));
    m_Code = Edit(this, IDC_CODE);
    m_Code->setEchoMode(QLineEdit::Password);
    m_Code->setEnabled(false);
    connect(m_Sensitivity, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_Code->setEnabled(index >= 0); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Area Region Seleccionada: "), this), 0, 0);
    grid->addWidget(m_AreaRegion, 0, 1);
    grid->addWidget(group, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Seleccionar Sensibilidad Tuberia a Aplicar"), this), 2, 0);
    grid->addWidget(m_Sensitivity, 2, 1);
    grid->addWidget(m_CodeLabel, 3, 0);
    grid->addWidget(m_Code, 3, 1);

    QDialogButtonBox* buttons = DialogButtons::OkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Whether a code is asked for is decided once, at construction. When the edit is hidden,
    // Submit gets its empty text.
    const bool codeNeeded = m_Form.IsCodeNeeded();
    m_CodeLabel->setVisible(codeNeeded);
    m_Code->setVisible(codeNeeded);
}

void CChangeAreaRegionLoggersPipeSensitivity::SetAreaRegion(const QString& name)
{
    m_Form.SetAreaRegion(name);
    m_AreaRegion->setText(name);
}

void CChangeAreaRegionLoggersPipeSensitivity::OnOK()
{
    // Before a radio is picked the list is still disabled, so -1 is submitted whatever its index.
    const int index = m_Sensitivity->isEnabled() ? m_Sensitivity->currentIndex() : -1;
    if (m_Form.Submit(m_Code->text(), index, m_bIncludeActive, m_bIncludeInactive)
        == AreaRegionSensitivityForm::Outcome::TryAgain) {
        // The rejected code is cleared and the focus returned for a fresh attempt, without
        // closing.
        m_Code->clear();
        m_Code->setFocus();
        return;
    }
    accept();
}
