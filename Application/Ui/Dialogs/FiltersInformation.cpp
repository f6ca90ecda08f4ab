/*
 * Shows every list filter as a tick box, plus read-only fields with the values filtered by, all
 * held in FiltersInformation. The box and field lambdas register each control in a hash by its id.
 * A click on a box is passed to the logic's Click, and ShowState then redraws every box and field
 * from the logic rather than trusting the clicked box's own state. The button box has no OK
 * handler, so closing adds no change of its own.
 */
#include "Ui/Dialogs/FiltersInformation.h"

#include "Core/Application/ApplicationState.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using Box = FiltersInformation::Box;

CFiltersInformation::CFiltersInformation(ApplicationState& app, CTavrinDoc* doc, QWidget* parent)
    : QDialog(parent)
    , m_Logic(app.GetListFilter(), app.Services(), app.m_DateFormatIndex, doc)
{
    setWindowTitle(QStringLiteral("Informacion Filtros"));
    setWindowIcon(TavrinIcon(257));

    // Each box is keyed in m_Boxes by its FiltersInformation::Box value, which is also its object
    // name.
    const auto box = [this](Box id, const char* text) {
        auto* check = new QCheckBox(QString::fromUtf8(text), this);
        check->setObjectName(QString::number(id));
        // clicked is not emitted by the setChecked calls in ShowState, so redrawing the boxes
        // never feeds back into Click.
        connect(check, &QCheckBox::clicked, this, [this, id](bool checked) {
            m_Logic.Click(id, checked);
            ShowState();
        });
        m_Boxes.insert(id, check);
        return check;
    };
    // Each field is keyed in m_Fields by its ControlId, which is also its object name.
    const auto field = [this](int id) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(id));
        edit->setReadOnly(true);
        edit->setMinimumWidth(160);
        m_Fields.insert(id, edit);
        return edit;
    };

    auto* dates = new QGroupBox(QStringLiteral("Filtrar por Fecha"), this);
    auto* datesLayout = new QFormLayout(dates);
    datesLayout->addRow(box(FiltersInformation::DateRange, "Filtrar por Fecha"));
    datesLayout->addRow(QStringLiteral("Fecha inicio:"), field(IDC_START_DATE));
    datesLayout->addRow(QStringLiteral("Fecha fin:"), field(IDC_END_DATE));

    auto* repeater = new QGroupBox(QStringLiteral("Filtrado Numero SIM o Serie Sendra SMS"), this);
    auto* repeaterLayout = new QFormLayout(repeater);
    repeaterLayout->addRow(box(FiltersInformation::RepeaterSim, "Filtrar por Num Telefono"));
    repeaterLayout->addRow(QStringLiteral("Numero SIM Sendra SMS:"), field(IDC_REPEATER_SIM));
    repeaterLayout->addRow(box(FiltersInformation::RepeaterSerial, "Filtrar por Num Serie Sendra SMS"));
    repeaterLayout->addRow(QStringLiteral("Numero Serie Sendra SMS:"), field(IDC_REPEATER_SERIAL));

    auto* loggers = new QGroupBox(QStringLiteral("Filtros Especificos Noktals"), this);
    auto* location = new QGroupBox(QStringLiteral("Filtrar por Numero Localizacion"), loggers);
    auto* locationLayout = new QFormLayout(location);
    locationLayout->addRow(box(FiltersInformation::LocationNumber, "Filtrar por Num Lugar"));
    locationLayout->addRow(QStringLiteral("Numero Localizacion:"), field(IDC_LOCATION_NUMBER));
    auto* leak = new QGroupBox(QStringLiteral("Filtrar por Fuga/No Fuga"), loggers);
    auto* leakLayout = new QVBoxLayout(leak);
    leakLayout->addWidget(box(FiltersInformation::LeakOnly, "Filtrar Fuga"));
    leakLayout->addWidget(box(FiltersInformation::NoLeakOnly, "Filtrar No Fuga"));
    auto* activity = new QGroupBox(QStringLiteral("Filtrado Activo/Inactivo"), loggers);
    auto* activityLayout = new QVBoxLayout(activity);
    activityLayout->addWidget(box(FiltersInformation::ActiveOnly, "Filtrar por Noctal Activos"));
    activityLayout->addWidget(box(FiltersInformation::InactiveOnly, "Filtrar por Noctals Inactivos"));
    auto* loggersLayout = new QVBoxLayout(loggers);
    loggersLayout->addWidget(location);
    auto* pairs = new QHBoxLayout;
    pairs->addWidget(leak);
    pairs->addWidget(activity);
    loggersLayout->addLayout(pairs);

    // Without a handler, OK and Cancel only close; every change was already made when its box was
    // clicked.
    QDialogButtonBox* buttons = DialogButtons::StandardOkCancel(this);

    auto* top = new QHBoxLayout;
    top->addWidget(dates);
    top->addWidget(repeater);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(loggers);
    layout->addWidget(buttons);
    // ShowState runs only once every box and field exists, because it dereferences the five
    // fields.
    ShowState();
}

void CFiltersInformation::ShowState()
{
    // Each key is cast back to Box; it is safe because the box lambda is the only thing that
    // inserts into m_Boxes.
    for (auto it = m_Boxes.cbegin(); it != m_Boxes.cend(); ++it)
        it.value()->setChecked(m_Logic.IsChecked(static_cast<Box>(it.key())));
    // QHash::value returns null for a missing id; all five ids are inserted in the constructor
    // before the first ShowState.
    m_Fields.value(IDC_START_DATE)->setText(m_Logic.m_StartDate);
    m_Fields.value(IDC_END_DATE)->setText(m_Logic.m_EndDate);
    m_Fields.value(IDC_LOCATION_NUMBER)->setText(m_Logic.m_LocationNumber);
    m_Fields.value(IDC_REPEATER_SIM)->setText(m_Logic.m_RepeaterSim);
    m_Fields.value(IDC_REPEATER_SERIAL)->setText(m_Logic.m_RepeaterSerial);
}
