/*
 * Edits the SMS repeater configuration held in the form of a RepeaterConfigurationEditor, with the
 * patrolled-logger details on the left and the repeater settings on the right. ControlsToForm
 * copies the widgets into the form before the editor acts on them, and FormToControls copies the
 * form back after actions that may change it. ApplyControls separately sets which controls are
 * enabled or editable from the editor's Controls(). The constructor builds every widget before
 * opening the editor, because the first FormToControls and ApplyControls write into all of them.
 */
#include "Ui/Dialogs/SMSRepeaterConfiguration.h"

#include "Core/Shell/StringTable.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

using DialogControls::Named;

namespace {

// Labels for the day ticks, indexed 0 to 6 in the same order as kDayLetters.
const char* const kDayLabels[] = {"DOM", "LUN", "MART", "MIE", "JUEV", "VIE", "SAB"};
// The letter a ticked day takes at its own position in a seven-character days string. The same
// letter can appear at two positions because only the position is compared.
const QString kDayLetters = QStringLiteral("SMTWTFS");

// Returns the numbers from first to last as decimal text, zero-padded to width, with suffix
// appended. Numbers(0, 23, 2) gives "00" to "23", and Numbers(0, 9, 1) gives "0" to "9"; the list
// is empty when first is above last.
QStringList Numbers(int first, int last, int width, const QString& suffix = QString())
{
    QStringList entries;
    for (int value = first; value <= last; value += 1)
        entries << QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) + suffix;
    return entries;
}

// Telephone-number fields take digits and "+" only.
QLineEdit* PhoneNumberEdit(int id, QWidget* parent)
{
    auto* edit = Named(new QLineEdit(parent), id);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+]*")), edit));
    return edit;
}

// Shows a value in a list: the entry of the same number when there is one,
// else the text as typed.
void ShowComboText(QComboBox* combo, const QString& text)
{
    // Only text starting with a digit is matched. The match compares LeadingNumber of the text
    // with LeadingNumber of each entry rather than the strings, so an unpadded value can still
    // select the padded entry when both give the same number.
    if (!text.isEmpty() && text[0].isDigit()) {
        const int value = LeadingNumber(text);
        for (int i = 0; i < combo->count(); ++i) {
            if (LeadingNumber(combo->itemText(i)) == value) {
                combo->setCurrentIndex(i);
                return;
            }
        }
    }
    // With no match, the selection is cleared and the text goes into the editable field as it is;
    // every combo passed here is editable.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QString DaysFromTicks(const QList<QCheckBox*>& ticks)
{
    // Builds one character per day, '-' when unticked: with only ticks 1 and 3 checked the result
    // is "-M-W---". It expects at least seven ticks, as DayGroup makes.
    QString days(7, QLatin1Char('-'));
    for (int day = 0; day < 7; ++day) {
        if (ticks[day]->isChecked())
            days[day] = kDayLetters[day];
    }
    return days;
}

// A days string shorter than seven leaves the missing days unticked. A day is ticked only when its
// own letter sits at its own position, so "SM" ticks days 0 and 1, while "MS" ticks none.
void TicksFromDays(const QList<QCheckBox*>& ticks, const QString& days)
{
    for (int day = 0; day < 7; ++day)
        ticks[day]->setChecked(day < days.size() && days[day] == kDayLetters[day]);
}

// Appends seven ticks to ticks without clearing it, with consecutive control ids from firstId to
// firstId + 6.
QGroupBox* DayGroup(const QString& title, int firstId, QList<QCheckBox*>& ticks, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(group);
    for (int day = 0; day < 7; ++day) {
        auto* tick = Named(new QCheckBox(QString::fromLatin1(kDayLabels[day]), group), firstId + day);
        ticks << tick;
        row->addWidget(tick);
    }
    return group;
}

} // namespace

CSMSRepeaterConfiguration::CSMSRepeaterConfiguration(const CoreServices& services, const QString& areaRegion,
                                                     const QString& loggerSerialAlphabet, const QString& repeaterTel,
                                                     QWidget* parent)
    : QDialog(parent)
    , m_Services(services)
    , m_Editor(services, areaRegion, loggerSerialAlphabet, repeaterTel)
{
    setWindowTitle(QStringLiteral("Configurar Repetidor SMS"));
    setWindowIcon(TavrinIcon(257));
    setSizeGripEnabled(true);

    // The content widget is created without a parent; setWidget below hands it to the scroll area.
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    // The right column gets three parts of the width for every two on the left.
    columns->addWidget(BuildLoggerDetails(), 2);
    columns->addWidget(BuildConfiguration(), 3);

    // The dialog may be made smaller than its content, which then scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    QDialogButtonBox* buttons = DialogButtons::OkCancel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    // The first size follows the content's size hint, with the height capped at 900 so a tall
    // layout starts scrolled rather than running off the screen.
    resize(content->sizeHint().width() + 40, qMin(content->sizeHint().height() + 80, 900));

    // Open runs only now, after BuildLoggerDetails and BuildConfiguration have created every
    // control that the refresh calls below write into.
    m_Editor.Open();
    {
        // Filling the list is not the operator choosing a logger.
        const QSignalBlocker quiet(m_listPatrolled);
        // The blocker stops currentRowChanged, so neither adding rows nor selecting SelectedLogger
        // reaches OnSelchangePatrolledList; the blocking ends at the closing brace.
        for (const QString& logger : m_Editor.PatrolledLoggers())
            m_listPatrolled->addItem(logger);
        m_listPatrolled->setCurrentRow(m_Editor.SelectedLogger());
    }
    // FormToControls fills in the values first; ApplyControls then sets enablement and the
    // current/pending radios.
    FormToControls();
    ApplyControls();
}

QWidget* CSMSRepeaterConfiguration::BuildLoggerDetails()
{
    auto* group = new QGroupBox(QStringLiteral("Actualizar Informacion Repetidor SMS."));
    auto* layout = new QVBoxLayout(group);

    auto* patrolled = new QGroupBox(QStringLiteral("Noctals Patrullados"), group);
    auto* patrolledLayout = new QVBoxLayout(patrolled);
    m_listPatrolled = Named(new QListWidget(patrolled), IDC_PATROLLED);
    patrolledLayout->addWidget(m_listPatrolled);
    layout->addWidget(patrolled);
    connect(m_listPatrolled, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 means there is no current row, and that is not passed to the editor.
        if (row < 0)
            return;
        m_Editor.OnSelchangePatrolledList(row);
        FormToControls();
    });
    // The row of the double-clicked item is passed on; the controls are not refreshed afterwards.
    connect(m_listPatrolled, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { m_Editor.OnDblclkPatrolledList(m_listPatrolled->row(item)); });

    auto* form = new QFormLayout;
    m_editAreaRegion = Named(new QLineEdit(group), IDC_AREA_REGION);
    // Read-only and filled from form.areaRegion; ControlsToForm never reads it back.
    m_editAreaRegion->setReadOnly(true);
    m_editAddress1 = Named(new QLineEdit(group), IDC_ADDRESS_1);
    m_editAddress2 = Named(new QLineEdit(group), IDC_ADDRESS_2);
    m_editNotes = Named(new QPlainTextEdit(group), IDC_NOTES);
    m_editNotes->setMaximumHeight(90);
    form->addRow(QStringLiteral("ID Localizacion (Area/Region):"), m_editAreaRegion);
    form->addRow(QStringLiteral("Direccion 1:"), m_editAddress1);
    form->addRow(QStringLiteral("Direccion 2:"), m_editAddress2);
    form->addRow(QStringLiteral("Notas:"), m_editNotes);
    layout->addLayout(form);

    m_buttonDeleteLinked =
        Named(new QPushButton(QStringLiteral("Borrar Informacion Repetidor SMS"), group), IDC_DELETE_LINKED);
    m_buttonConfirmLinked =
        Named(new QPushButton(QStringLiteral("Confirmar Actualizacion Informacion Repetidor SMS"), group),
              IDC_CONFIRM_LINKED);
    layout->addWidget(m_buttonDeleteLinked);
    layout->addWidget(m_buttonConfirmLinked);
    layout->addStretch();
    // The form is updated from the controls first so the editor sees what is typed; nothing is
    // copied back to the controls afterwards.
    connect(m_buttonConfirmLinked, &QPushButton::clicked, this, [this] {
        ControlsToForm();
        m_Editor.OnButtonSmsDatabaseInformation();
    });
    // The refresh after deleting shows whatever the editor left in the form.
    connect(m_buttonDeleteLinked, &QPushButton::clicked, this, [this] {
        ControlsToForm();
        m_Editor.OnButtonDeleteSmsrepeaterUniqueinfo();
        FormToControls();
    });
    return group;
}

// The combo is created without a parent and is reparented when a layout adds it. Editable with
// NoInsert, so a typed value stays in the field, readable through currentText, without adding an
// entry.
QComboBox* CSMSRepeaterConfiguration::AddCombo(int id, const QStringList& entries)
{
    auto* combo = Named(new QComboBox, id);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(entries);
    return combo;
}

QWidget* CSMSRepeaterConfiguration::BuildConfiguration()
{
    auto* group = new QGroupBox(QStringLiteral("Actualizar Configuracion Repetidor SMS para Noctals Patrullados"));
    auto* layout = new QVBoxLayout(group);

    auto* identity = new QGridLayout;
    m_editSerial = Named(new QLineEdit(group), IDC_SERIAL);
    m_editSerial->setReadOnly(true);
    m_editSerial->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editSerial));
    m_editIdentity = Named(new QLineEdit(group), IDC_IDENTITY);
    m_editIdentity->setReadOnly(true);
    // Spans both identity rows in the third column.
    auto* deleteConfiguration =
        Named(new QPushButton(QStringLiteral("Borrar Configuracion Repetidor"), group), IDC_DELETE_CONFIGURATION);
    identity->addWidget(new QLabel(QStringLiteral("Numero Serie Repetidor:"), group), 0, 0);
    identity->addWidget(m_editSerial, 0, 1);
    identity->addWidget(new QLabel(QStringLiteral("Numero Identidad:"), group), 1, 0);
    identity->addWidget(m_editIdentity, 1, 1);
    identity->addWidget(deleteConfiguration, 0, 2, 2, 1);
    layout->addLayout(identity);
    // Deleting can change both the values and which controls are usable, so both refreshes follow.
    connect(deleteConfiguration, &QPushButton::clicked, this, [this] {
        ControlsToForm();
        m_Editor.OnButtonDeleteSmsrepeatersettings();
        FormToControls();
        ApplyControls();
    });

    auto* views = new QGroupBox(QStringLiteral("Seleccion Configuracion Actual/Pendiente"), group);
    auto* viewsLayout = new QHBoxLayout(views);
    m_radioCurrent = Named(new QRadioButton(QStringLiteral("Cfg. Actual"), views), IDC_CURRENT);
    m_radioPending = Named(new QRadioButton(QStringLiteral("Cfg Pendiente"), views), IDC_PENDING);
    auto* open = Named(new QPushButton(QStringLiteral("Abrir Fichero Configuracion"), views), IDC_OPEN_FILE);
    auto* save = Named(new QPushButton(QStringLiteral("Guardar Fichero Configuracion"), views), IDC_SAVE_FILE);
    viewsLayout->addWidget(m_radioCurrent);
    viewsLayout->addWidget(m_radioPending);
    viewsLayout->addStretch();
    viewsLayout->addWidget(open);
    viewsLayout->addWidget(save);
    layout->addWidget(views);
    // After the editor switches between the current and pending configuration, values and
    // enablement are both redrawn; typed text is not copied to the form first.
    connect(m_radioCurrent, &QRadioButton::clicked, this, [this] {
        m_Editor.OnRadioCurrentConfiguration();
        FormToControls();
        ApplyControls();
    });
    connect(m_radioPending, &QRadioButton::clicked, this, [this] {
        m_Editor.OnRadioPendingConfiguration();
        FormToControls();
        ApplyControls();
    });
    connect(open, &QPushButton::clicked, this, [this] {
        ControlsToForm();
        // Controls are refreshed only when loading reports success; otherwise the values already
        // on screen stay.
        if (m_Editor.LoadConfigurationFile())
            FormToControls();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        ControlsToForm();
        m_Editor.SaveConfigurationFile();
    });

    auto* types =
        new QGroupBox(QStringLiteral("Tipo Sendra SMS (Necesario para saber como manejar los mensajes SMS)"), group);
    auto* typesLayout = new QHBoxLayout(types);
    // Index i of typeRadios and typeKeywords describes the same type. FormToControls and
    // OnTypeRadio rely on m_typeRadios keeping this keyword order.
    const std::pair<int, QString> typeRadios[] = {{IDC_TYPE_VELMOR, QStringLiteral("VELMOR")},
                                                  {IDC_TYPE_VELMOR_OLD, QStringLiteral("VELMOR PRE SENDRA 2.13")},
                                                  {IDC_TYPE_RADIO_TECH, QStringLiteral("RADIO-TECH")}};
    const QString typeKeywords[] = {kRepeaterTypeVelmor, kRepeaterTypeVelmorOld, kRepeaterTypeRadioTech};
    for (int i = 0; i < 3; ++i) {
        auto* radio = Named(new QRadioButton(typeRadios[i].second, types), typeRadios[i].first);
        // With auto-exclusion off, a click does not uncheck the other type radios, and a click on
        // the checked one unchecks it; OnTypeRadio and FormToControls set all three states
        // themselves.
        radio->setAutoExclusive(false);
        m_typeRadios << radio;
        typesLayout->addWidget(radio);
        // Copied so that each lambda captures its own keyword by value.
        const QString keyword = typeKeywords[i];
        connect(radio, &QRadioButton::clicked, this, [this, keyword] { OnTypeRadio(keyword); });
    }
    layout->addWidget(types);

    auto* note = new QLabel(
        QStringLiteral("NOTA: Por favor, introduzca el numero de telefono del Repetidor comenzando por +34"), group);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    auto* numbers = new QFormLayout;
    m_editRepeaterTel = PhoneNumberEdit(IDC_REPEATER_TEL, group);
    m_editNum1 = PhoneNumberEdit(IDC_NUM1, group);
    m_editNum2 = PhoneNumberEdit(IDC_NUM2, group);
    numbers->addRow(QStringLiteral("Numero Telefono Repetidor SMS:"), m_editRepeaterTel);
    numbers->addRow(QStringLiteral("Numero Modem PC (NUM1): "), m_editNum1);
    numbers->addRow(QStringLiteral("Numero Movil (NUM2):"), m_editNum2);
    layout->addLayout(numbers);

    auto* patrol = new QGroupBox(QStringLiteral("Configuracion Patrulla"), group);
    auto* patrolLayout = new QVBoxLayout(patrol);
    patrolLayout->addWidget(DayGroup(QStringLiteral("Dias Patrulla"), IDC_FIRST_PATROL_DAY, m_patrolDays, patrol));
    auto* patrolTimes = new QHBoxLayout;
    m_comboPatrolStartHour = AddCombo(IDC_PATROL_START_HOUR, Numbers(0, 23, 2));
    m_comboPatrolStartMinute = AddCombo(IDC_PATROL_START_MINUTE, Numbers(0, 59, 2));
    QStringList durations;
    // Builds one entry every 10 seconds from kRepeaterMinimumDuration to kRepeaterMaximumDuration
    // inclusive, each reading as "N seconds". This list is not among those range-checked while
    // typing.
    for (int seconds = kRepeaterMinimumDuration; seconds <= kRepeaterMaximumDuration; seconds += 10)
        durations << QStringLiteral("%1 seconds").arg(seconds);
    m_comboPatrolDuration = AddCombo(IDC_PATROL_DURATION, durations);
    patrolTimes->addWidget(new QLabel(QStringLiteral("Inicio Patrulla\n(Hora):"), patrol));
    patrolTimes->addWidget(m_comboPatrolStartHour);
    patrolTimes->addWidget(new QLabel(QStringLiteral("Inicio Patrulla\n(Minuto):"), patrol));
    patrolTimes->addWidget(m_comboPatrolStartMinute);
    patrolTimes->addWidget(new QLabel(QStringLiteral("Duracion Patrulla:"), patrol));
    patrolTimes->addWidget(m_comboPatrolDuration);
    patrolLayout->addLayout(patrolTimes);
    layout->addWidget(patrol);

    auto* report = new QGroupBox(QStringLiteral("Configuracion Envio Datos"), group);
    auto* reportLayout = new QVBoxLayout(report);
    reportLayout->addWidget(
        DayGroup(QStringLiteral("Envio Datos: Dia de la Semana"), IDC_FIRST_REPORT_DAY, m_reportDays, report));
    auto* reportTimes = new QHBoxLayout;
    m_comboReportHour = AddCombo(IDC_REPORT_HOUR, Numbers(0, 23, 2));
    m_comboReportMinute = AddCombo(IDC_REPORT_MINUTE, Numbers(0, 59, 2));
    reportTimes->addWidget(new QLabel(QStringLiteral("Envio Datos\n(Hora):"), report));
    reportTimes->addWidget(m_comboReportHour);
    reportTimes->addWidget(new QLabel(QStringLiteral("Envio Datos (Minutos):"), report));
    reportTimes->addWidget(m_comboReportMinute);
    reportTimes->addStretch();
    reportLayout->addLayout(reportTimes);
    layout->addWidget(report);

    auto* stagger = Named(new QGroupBox(QStringLiteral("Espaciado Envio"), group), IDC_STAGGER);
    auto* staggerLayout = new QGridLayout(stagger);
    // The digits and offset lists run from 0 to their maximums as unpadded numbers.
    m_comboStaggerDigits = AddCombo(IDC_STAGGER_DIGITS, Numbers(0, kRepeaterMaximumStaggerDigits, 1));
    m_comboStaggerOffset = AddCombo(IDC_STAGGER_OFFSET, Numbers(0, kRepeaterMaximumStaggerOffset, 1));
    staggerLayout->addWidget(
        Named(new QLabel(QStringLiteral("Numero digitos significativos del num serie para usar:"), stagger),
              IDC_STAGGER_DIGITS_LABEL),
        0, 0);
    staggerLayout->addWidget(m_comboStaggerDigits, 0, 1);
    staggerLayout->addWidget(
        Named(new QLabel(QStringLiteral("Tiempo offset (seg):"), stagger), IDC_STAGGER_OFFSET_LABEL), 1, 0);
    staggerLayout->addWidget(m_comboStaggerOffset, 1, 1);
    auto* example = Named(new QLabel(QStringLiteral("Si Numero Serie es 12345678. El numero significativo es 1 y el "
                                                    "tiempo de offset es 10. \nEspaciamiento de envios  = 8 x 10 = 80 "
                                                    "segundos.\nHora Envio Datos = Espaciado + Hora Envio Datos."),
                                     stagger),
                          IDC_STAGGER_EXAMPLE);
    example->setWordWrap(true);
    staggerLayout->addWidget(example, 2, 0, 1, 2);
    layout->addWidget(stagger);

    // The six lists checked on every keystroke, each paired with the RepeaterCombo that tells
    // RepeaterComboRangeMessage which list it is checking.
    const std::pair<QComboBox*, RepeaterCombo> checked[] = {
        {m_comboPatrolStartHour, RepeaterCombo::PatrolStartHour},
        {m_comboPatrolStartMinute, RepeaterCombo::PatrolStartMinute},
        {m_comboReportHour, RepeaterCombo::ReportHour},
        {m_comboReportMinute, RepeaterCombo::ReportMinute},
        {m_comboStaggerDigits, RepeaterCombo::StaggerDigits},
        {m_comboStaggerOffset, RepeaterCombo::StaggerOffset},
    };
    for (const auto& [combo, which] : checked) {
        // Structured bindings cannot be captured by a lambda in C++17, so the pair's members are
        // copied to ordinary locals first.
        QComboBox* target = combo;
        const RepeaterCombo kind = which;
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, target, kind] { CheckRange(target, kind); });
    }

    m_checkUpdateDatabaseOnly =
        Named(new QCheckBox(QStringLiteral("Cambiar Configuracion Repetidor (Solo Actualizar Base Datos)"), group),
              IDC_UPDATE_DATABASE_ONLY);
    m_checkUpdateAndSend = Named(
        new QCheckBox(QStringLiteral("Cambiar Configuracion Repetidor (Actualizar Base Datos y enviar SMS)"), group),
        IDC_UPDATE_AND_SEND);
    layout->addWidget(m_checkUpdateDatabaseOnly);
    layout->addWidget(m_checkUpdateAndSend);
    return group;
}

// A result of 0 means the text is acceptable; any other value is a string-table id. The list then
// returns to its first entry, "00" for the hour and minute lists and "0" for the stagger lists,
// and the message is shown as a timed warning. setEditText does not emit textEdited, so the reset
// does not run this check again.
void CSMSRepeaterConfiguration::CheckRange(QComboBox* combo, RepeaterCombo which)
{
    const int message = RepeaterComboRangeMessage(which, combo->currentText());
    if (message == 0)
        return;
    combo->setCurrentIndex(0);
    combo->setEditText(combo->itemText(0));
    m_Services.userInterface.ShowTimedNotice(StringTable::Text(message), 5, UserInterface::Icon::Warning);
}

// Copies every editable field into the form. The area/region and the repeater type are not copied
// here; the type reaches the editor through OnTypeChanged as soon as a type radio is clicked.
void CSMSRepeaterConfiguration::ControlsToForm()
{
    RepeaterConfigurationForm& form = m_Editor.Form();
    form.serial = m_editSerial->text();
    form.identity = m_editIdentity->text();
    form.repeaterTel = m_editRepeaterTel->text();
    form.num1 = m_editNum1->text();
    form.num2 = m_editNum2->text();
    form.patrolDays = DaysFromTicks(m_patrolDays);
    form.reportDays = DaysFromTicks(m_reportDays);
    form.patrolStartHour = m_comboPatrolStartHour->currentText();
    form.patrolStartMinute = m_comboPatrolStartMinute->currentText();
    form.reportHour = m_comboReportHour->currentText();
    form.reportMinute = m_comboReportMinute->currentText();
    form.duration = m_comboPatrolDuration->currentText();
    form.staggerDigits = m_comboStaggerDigits->currentText();
    form.staggerOffset = m_comboStaggerOffset->currentText();
    form.address1 = m_editAddress1->text();
    form.address2 = m_editAddress2->text();
    form.notes = m_editNotes->toPlainText();
    // The two option ticks are copied independently; nothing here stops both being set.
    form.updateDatabaseOnly = m_checkUpdateDatabaseOnly->isChecked();
    form.updateAndSend = m_checkUpdateAndSend->isChecked();
}

void CSMSRepeaterConfiguration::FormToControls()
{
    const RepeaterConfigurationForm& form = m_Editor.Form();
    m_editSerial->setText(form.serial);
    m_editIdentity->setText(form.identity);
    m_editRepeaterTel->setText(form.repeaterTel);
    m_editNum1->setText(form.num1);
    m_editNum2->setText(form.num2);
    TicksFromDays(m_patrolDays, form.patrolDays);
    TicksFromDays(m_reportDays, form.reportDays);
    // Combo values go through ShowComboText, so a stored value with no matching entry is still
    // shown as typed text.
    ShowComboText(m_comboPatrolStartHour, form.patrolStartHour);
    ShowComboText(m_comboPatrolStartMinute, form.patrolStartMinute);
    ShowComboText(m_comboReportHour, form.reportHour);
    ShowComboText(m_comboReportMinute, form.reportMinute);
    ShowComboText(m_comboPatrolDuration, form.duration);
    ShowComboText(m_comboStaggerDigits, form.staggerDigits);
    ShowComboText(m_comboStaggerOffset, form.staggerOffset);
    m_editAreaRegion->setText(form.areaRegion);
    m_editAddress1->setText(form.address1);
    m_editAddress2->setText(form.address2);
    m_editNotes->setPlainText(form.notes);
    m_checkUpdateDatabaseOnly->setChecked(form.updateDatabaseOnly);
    m_checkUpdateAndSend->setChecked(form.updateAndSend);
    // Uses the same keyword order as m_typeRadios; a repeaterType that matches none of the three
    // leaves every type radio unticked.
    const QString keywords[] = {kRepeaterTypeVelmor, kRepeaterTypeVelmorOld, kRepeaterTypeRadioTech};
    for (int i = 0; i < m_typeRadios.size(); ++i)
        m_typeRadios[i]->setChecked(form.repeaterType == keywords[i]);
    // The stagger lists are enabled only when the editor's IsStaggerEnabled is true; OnTypeRadio
    // checks this again after a type change.
    m_comboStaggerDigits->setEnabled(m_Editor.IsStaggerEnabled());
    m_comboStaggerOffset->setEnabled(m_Editor.IsStaggerEnabled());
}

void CSMSRepeaterConfiguration::ApplyControls()
{
    // Only enablement, read-only states and the current/pending radios come from Controls(); no
    // values are written here.
    const RepeaterConfigurationControls& controls = m_Editor.Controls();
    m_checkUpdateDatabaseOnly->setEnabled(controls.optionTicksEnabled);
    m_checkUpdateAndSend->setEnabled(controls.optionTicksEnabled);
    m_buttonConfirmLinked->setEnabled(controls.linkedButtonsEnabled);
    m_buttonDeleteLinked->setEnabled(controls.linkedButtonsEnabled);
    m_editAddress1->setReadOnly(!controls.linkedFieldsEditable);
    m_editAddress2->setReadOnly(!controls.linkedFieldsEditable);
    m_editNotes->setReadOnly(!controls.linkedFieldsEditable);
    for (QRadioButton* radio : m_typeRadios)
        radio->setEnabled(controls.typeRadiosEnabled);
    m_editRepeaterTel->setReadOnly(!controls.repeaterTelEditable);
    m_radioPending->setEnabled(controls.pendingRadioEnabled);
    // Both radios are set explicitly, so the current radio is checked exactly when the pending one
    // is not.
    m_radioPending->setChecked(controls.pendingRadioChecked);
    m_radioCurrent->setChecked(!controls.pendingRadioChecked);
}

// The editor learns the new type first. Then the three radios are redrawn so only the clicked type
// is checked, even after a click that had unchecked it.
void CSMSRepeaterConfiguration::OnTypeRadio(const QString& type)
{
    m_Editor.OnTypeChanged(type);
    const QString keywords[] = {kRepeaterTypeVelmor, kRepeaterTypeVelmorOld, kRepeaterTypeRadioTech};
    for (int i = 0; i < m_typeRadios.size(); ++i)
        m_typeRadios[i]->setChecked(type == keywords[i]);
    // Stagger availability is read again because it is checked after the type change.
    m_comboStaggerDigits->setEnabled(m_Editor.IsStaggerEnabled());
    m_comboStaggerOffset->setEnabled(m_Editor.IsStaggerEnabled());
}

// Copies the controls into the form so OnOK sees the entered values. When it returns false, the
// dialog stays open.
void CSMSRepeaterConfiguration::accept()
{
    ControlsToForm();
    if (m_Editor.OnOK())
        QDialog::accept();
}
