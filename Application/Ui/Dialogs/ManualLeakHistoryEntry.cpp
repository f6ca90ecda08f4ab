/*
 * Builds the manual history dialog and unlocks it one step at a time. Picking a date makes
 * ManualLeakHistoryForm report whether that day is already stored. Choosing a level enables the
 * spread list, and choosing a spread enables the code edit and Confirm. Confirm hands the code,
 * level, spread and overwrite choice to the form. The form holds the state and the dialog mirrors
 * it, so SetSerial and SetText must come before OnInitDialog. A rejected level or spread resets
 * that list to its first entry and locks the steps after it.
 */
#include "Ui/Dialogs/ManualLeakHistoryEntry.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace DialogControls;

namespace {

QLabel* Underlined(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

// Editable with NoInsert, so typed text never joins the list but still reaches currentTextChanged,
// where the form checks it.
QComboBox* NumberList(QWidget* parent, int id)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(id));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    for (int value = 0; value <= 99; ++value)
        list->addItem(QString::number(value));
    return list;
}

} // namespace

CManualLeakHistoryEntry::CManualLeakHistoryEntry(CTavrinDoc& document, int dateFormatIndex, const QDate& today,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_Form(document)
{
    setWindowTitle(QStringLiteral("Introducir Historial de Fuga Manualmente (Se requiere Autorizacion)"));
    setWindowIcon(TavrinIcon(257));

    m_Serial = Edit(this, IDC_SERIAL, true);
    m_AreaRegion = Edit(this, IDC_AREA_REGION, true);
    m_Date = new QDateEdit(today, this);
    m_Date->setObjectName(QString::number(IDC_DATE));
    m_Date->setCalendarPopup(true);
    // Future days cannot be picked.
    m_Date->setMaximumDate(today);
    const char* const formats[] = {"dd'/'MM'/'yy", "MM'/'dd'/'yy", "yyyy'/'MM'/'dd"};
    // Any index outside 0..2 falls back to day first; for example, 5 uses "dd'/'MM'/'yy". The
    // quoted slashes are literal separators.
    m_Date->setDisplayFormat(
        QString::fromLatin1(formats[dateFormatIndex >= 0 && dateFormatIndex <= 2 ? dateFormatIndex : 0]));
    m_StoredDay = new QLabel(this);
    m_StoredDay->setObjectName(QString::number(IDC_STORED_DAY));
    m_StoredDay->setMinimumHeight(50);
    m_Overwrite = new QCheckBox(this);
    m_Overwrite->setObjectName(QString::number(IDC_OVERWRITE));
    m_Overwrite->setText(QStringLiteral("Sobreescribir Historico para la Fecha Seleccionada"));
    QFont underlined = m_Overwrite->font();
    underlined.setUnderline(true);
    m_Overwrite->setFont(underlined);
    // Stays hidden until CheckDay finds a stored day.
    m_Overwrite->hide();
    m_Level = NumberList(this, IDC_LEVEL);
    m_Spread = NumberList(this, IDC_SPREAD);
    m_Spread->setEnabled(false);
    m_Code = Edit(this, IDC_CODE);
    m_Code->setEchoMode(QLineEdit::Password);
    m_Code->setEnabled(false);

    auto* identity = new QFormLayout;
    identity->addRow(Underlined(QStringLiteral("Serie Noctal+:"), this), m_Serial);
    identity->addRow(Underlined(QStringLiteral("Area/Region:"), this), m_AreaRegion);
    identity->addRow(Underlined(QStringLiteral("Seleccionar Fecha para Crear Entrada Manual"), this), m_Date);

    auto* group = new QGroupBox(QStringLiteral("Historico Nivel && Dispersion (Mas Codigo Autorizacion)"), this);
    QFont groupFont = group->font();
    groupFont.setUnderline(true);
    group->setFont(groupFont);
    auto* values = new QFormLayout(group);
    values->addRow(QStringLiteral("NIVEL:"), m_Level);
    values->addRow(QStringLiteral("DISPERSION:"), m_Spread);
    values->addRow(QStringLiteral("Codigo Autorizacion:"), m_Code);
    // The group's underlined font would pass to its labels; giving them the dialog font keeps only
    // the title underlined.
    for (QWidget* child : group->findChildren<QLabel*>())
        child->setFont(font());

    using DialogButtons::Role;
    QDialogButtonBox* buttons = DialogButtons::Make(
        this,
        {{IDOK_CONFIRM, Role::Accept, QStringLiteral("Confirmar")},
         {IDCANCEL_CLOSE, Role::Reject, QStringLiteral("Cerrar")}},
        [this] { OnConfirm(); }, DialogButtons::DefaultButton::None);
    m_Confirm = DialogButtons::Find(buttons, IDOK_CONFIRM);
    // Stays disabled until a spread is chosen.
    m_Confirm->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(identity);
    layout->addWidget(m_StoredDay);
    layout->addWidget(m_Overwrite);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // These connections exist before the lists are cleared below, so clearing them already passes
    // empty text through both handlers.
    connect(m_Date, &QDateEdit::dateChanged, this, &CManualLeakHistoryEntry::CheckDay);
    connect(m_Level, &QComboBox::currentTextChanged, this, &CManualLeakHistoryEntry::OnLevelChanged);
    connect(m_Spread, &QComboBox::currentTextChanged, this, &CManualLeakHistoryEntry::OnSpreadChanged);
    // Nothing is chosen until the operator chooses.
    m_Level->setCurrentIndex(-1);
    m_Spread->setCurrentIndex(-1);
}

void CManualLeakHistoryEntry::OnInitDialog()
{
    m_AreaRegion->setText(m_Form.GetAreaRegion());
    m_Serial->setText(m_Form.GetSerialAlphabet());
    // Reports the day for the starting date, which is today.
    CheckDay();
}

void CManualLeakHistoryEntry::CheckDay()
{
    m_Overwrite->hide();
    // IsDayStored is read only after the form has checked the new date.
    m_StoredDay->setText(m_Form.CheckDay(m_Date->date()));
    m_Overwrite->setVisible(m_Form.IsDayStored());
}

void CManualLeakHistoryEntry::OnLevelChanged(const QString& text)
{
    // An accepted but empty level means nothing is chosen, so spread stays disabled.
    if (m_Form.CheckLevel(text)) {
        m_Spread->setEnabled(!text.isEmpty());
        return;
    }
    m_Spread->setEnabled(false);
    m_Code->clear();
    m_Code->setEnabled(false);
    m_Confirm->setEnabled(false);
    // Blocking stops the reset from running this handler again. The edit text is set too, so
    // rejected typed text does not stay visible; for example, text the form rejects goes back to
    // "0".
    const QSignalBlocker blocker(m_Level);
    m_Level->setCurrentIndex(0);
    m_Level->setEditText(m_Level->itemText(0));
}

void CManualLeakHistoryEntry::OnSpreadChanged(const QString& text)
{
    if (m_Form.CheckSpread(text)) {
        // Choosing a spread enables the code edit and Confirm and moves focus to the code; an
        // empty spread disables both.
        const bool chosen = !text.isEmpty();
        m_Code->setEnabled(chosen);
        m_Confirm->setEnabled(chosen);
        if (chosen)
            m_Code->setFocus();
        return;
    }
    m_Code->clear();
    m_Code->setEnabled(false);
    m_Confirm->setEnabled(false);
    // Same reset as for the level, but only the code and Confirm are locked.
    const QSignalBlocker blocker(m_Spread);
    m_Spread->setCurrentIndex(0);
    m_Spread->setEditText(m_Spread->itemText(0));
}

void CManualLeakHistoryEntry::OnConfirm()
{
    // toInt gives 0 for text that is not a number.
    switch (m_Form.Confirm(m_Code->text(), m_Level->currentText().toInt(), m_Spread->currentText().toInt(),
                           m_Overwrite->isChecked())) {
    // A wrong code is cleared for another try, and the dialog stays open.
    case ManualLeakHistoryForm::Outcome::TryAgain:
        m_Code->clear();
        m_Code->setFocus();
        return;
    case ManualLeakHistoryForm::Outcome::Close:
        accept();
        return;
    // A day was written and the dialog stays open for further dates, so the day text and the
    // overwrite box are refreshed from the form.
    case ManualLeakHistoryForm::Outcome::Done:
        break;
    }
    m_StoredDay->setText(m_Form.GetDayText());
    m_Overwrite->setVisible(m_Form.IsDayStored());
}
