/*
 * Runs the repeater filter with RepeaterNumberFilter, which holds the option state and the SIM and
 * serial lists. Each option click tells the logic which option was chosen, and ShowEnabledLists
 * then reads back which lists to enable, so the enabled state of the lists always comes from the
 * logic. OK hands both lists' current texts to Accept and leaves it to the logic which one to use.
 */
#include "Ui/Dialogs/FilterSendraSmsNumber.h"

#include "Core/Application/ApplicationState.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Makes an editable list whose typed text is never added to its items; the preselected index is
// set only when there are entries, so an empty list shows no text.
QComboBox* MakeList(int id, const QStringList& entries, int selected, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(id));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMinimumWidth(180);
    list->addItems(entries);
    if (!entries.isEmpty())
        list->setCurrentIndex(selected);
    return list;
}

} // namespace

CFilterSendraSmsNumber::CFilterSendraSmsNumber(ApplicationState& app, CTavrinDoc* doc, QWidget* parent)
    : QDialog(parent)
    , m_Logic(app.GetListFilter(), app.Services(), doc)
{
    setWindowTitle(QStringLiteral("Filtrar por Numero Sendra SMS (SIM/Serie)"));
    setWindowIcon(TavrinIcon(257));

    auto* explanation = new QLabel(QStringLiteral("Elija la opcion de filtrado con los botones de seleccion.\n"
                                                  "Al elegir una opcion se desactiva la otra."),
                                   this);
    m_SimOption = new QRadioButton(QStringLiteral("Filtrar por Numero SIM Sendra SMS"), this);
    m_SimOption->setObjectName(QString::number(IDC_SIM_OPTION));
    m_SerialOption = new QRadioButton(QStringLiteral("Filtrar por Num Serie Sendra SMS"), this);
    m_SerialOption->setObjectName(QString::number(IDC_SERIAL_OPTION));
    // The group makes the two options exclusive. Neither option is checked here, so at first the
    // logic's starting state shows only through which lists are enabled.
    auto* options = new QButtonGroup(this);
    options->addButton(m_SimOption);
    options->addButton(m_SerialOption);
    m_Sims = MakeList(CFilterSendraSmsNumber::IDC_SIMS, m_Logic.m_Sims, m_Logic.InitialSimIndex(), this);
    m_Serials = MakeList(CFilterSendraSmsNumber::IDC_SERIALS, m_Logic.m_Serials, m_Logic.InitialSerialIndex(), this);
    // This runs once before the connections, so the lists open enabled or disabled as the logic
    // starts out.
    ShowEnabledLists();

    // clicked fires only on the operator's press, including a press on the option already chosen,
    // and never on a change made by code.
    connect(m_SimOption, &QRadioButton::clicked, this, [this] {
        m_Logic.ChooseSimOption();
        ShowEnabledLists();
    });
    connect(m_SerialOption, &QRadioButton::clicked, this, [this] {
        m_Logic.ChooseSerialOption();
        ShowEnabledLists();
    });

    auto* grid = new QGridLayout;
    grid->addWidget(m_SimOption, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("SIMs SDRA Activas:"), this), 1, 0);
    grid->addWidget(m_Sims, 1, 1);
    grid->addWidget(m_SerialOption, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Series SDRA Activos:"), this), 3, 0);
    grid->addWidget(m_Serials, 3, 1);
    QDialogButtonBox* buttons = DialogButtons::StandardOkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void CFilterSendraSmsNumber::ShowEnabledLists()
{
    m_Sims->setEnabled(m_Logic.IsSimListEnabled());
    m_Serials->setEnabled(m_Logic.IsSerialListEnabled());
}

void CFilterSendraSmsNumber::OnOK()
{
    // Both texts are passed whatever the option; a disabled list still reports its current text.
    m_Logic.Accept(m_Sims->currentText(), m_Serials->currentText());
    accept();
}
