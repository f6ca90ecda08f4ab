/*
 * Runs the date-range filter with DateRangeFilter, which supplies the first start and end dates
 * and receives the chosen range on OK. The end picker stays disabled until OnStartChosen runs.
 * That happens when the start's calendar popup hides, caught by the event filter, or when editing
 * of the start finishes. OnStartChosen then enables the end and stops it from going before the
 * start. The destructor undoes the filter and the connection before the pickers are torn down.
 */
#include "Ui/Dialogs/FilterDateRange.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QVBoxLayout>

CFilterDateRange::CFilterDateRange(ListFilter& filter, int dateFormatIndex, const QDate& today, QWidget* parent)
    : QDialog(parent)
    , m_Logic(filter)
{
    setWindowTitle(QStringLiteral("Filtrar por Rango de Fechas"));
    setWindowIcon(TavrinIcon(257));

    const QString format = DateRangeFilter::PickerFormat(dateFormatIndex);
    const auto makePicker = [this, &format](int id) {
        auto* picker = new QDateEdit(this);
        picker->setObjectName(QString::number(id));
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(format);
        picker->setMinimumWidth(140);
        return picker;
    };
    m_Start = makePicker(IDC_START);
    m_End = makePicker(IDC_END);
    const QDate start = m_Logic.InitialStart(today);
    m_Start->setDate(start);
    // The end is derived from the start already worked out, so both pickers open as one consistent
    // range.
    m_End->setDate(m_Logic.InitialEnd(start));
    m_End->setEnabled(false);

    // A Hide event on the popup window catches a date picked with the mouse in the calendar.
    m_Start->calendarWidget()->window()->installEventFilter(this);
    connect(m_Start, &QDateEdit::editingFinished, this, &CFilterDateRange::OnStartChosen);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Desde:"), m_Start);
    form->addRow(QStringLiteral("Hasta:"), m_End);
    QDialogButtonBox* buttons = DialogButtons::StandardOkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// The pickers hide and lose the focus while the dialog is taken down.
CFilterDateRange::~CFilterDateRange()
{
    // Removing the filter and the editingFinished connection first keeps those teardown events
    // from calling OnStartChosen on a half-destroyed dialog.
    m_Start->calendarWidget()->window()->removeEventFilter(this);
    disconnect(m_Start, nullptr, this, nullptr);
}

bool CFilterDateRange::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == m_Start->calendarWidget()->window())
        OnStartChosen();
    // The Hide event is only observed, not swallowed; the base class decides what happens to it.
    return QDialog::eventFilter(watched, event);
}

void CFilterDateRange::OnStartChosen()
{
    // For example, a start of 10 March makes 10 March the earliest end, and QDateEdit moves an end
    // already set before it up to 10 March.
    m_End->setMinimumDate(m_Start->date());
    m_End->setEnabled(true);
}

void CFilterDateRange::OnOK()
{
    m_Logic.Accept(m_Start->date(), m_End->date());
    accept();
}
