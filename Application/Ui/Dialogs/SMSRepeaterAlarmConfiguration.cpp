/*
 * Builds the repeater alarm window from the form of a RepeaterAlarmEditor and writes the
 * operator's choices back into that form on OK. The constructor opens the editor before reading
 * its form, so the controls start from the stored alarm settings. Both threshold lists are
 * range-checked on every keystroke and fall back to their first entry, with a timed warning, when
 * out of range. accept copies every tick, both threshold texts and the access code into the form,
 * then lets the editor's OnOK decide whether the window closes.
 */
#include "Ui/Dialogs/SMSRepeaterAlarmConfiguration.h"

#include "Core/Shell/StringTable.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using DialogControls::Named;

namespace {

// Gives the edit its control id through Named and makes it read-only, for identity fields the
// operator can see but not change.
QLineEdit* ReadOnlyEdit(int id, const QString& text, QWidget* parent)
{
    auto* edit = Named(new QLineEdit(text, parent), id);
    edit->setReadOnly(true);
    return edit;
}

// Fills the list with one entry per value from 0 to last, so the entry at index n reads n: with
// last 3 the entries are "0" to "3". Editable with NoInsert, so typed text stays in the field
// without adding an entry. A negative selected index leaves no entry chosen and an empty field.
QComboBox* ThresholdCombo(int id, int last, int selected, QWidget* parent)
{
    auto* combo = Named(new QComboBox(parent), id);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (int value = 0; value <= last; ++value)
        combo->addItem(QString::number(value));
    combo->setCurrentIndex(selected);
    if (selected < 0)
        combo->setEditText(QString());
    return combo;
}

} // namespace

CSMSRepeaterAlarmConfiguration::CSMSRepeaterAlarmConfiguration(const CoreServices& services, const QString& serial,
                                                               const QString& smsNumber, QWidget* parent)
    : QDialog(parent)
    , m_Services(services)
    , m_Editor(services, serial, smsNumber)
{
    setWindowTitle(QStringLiteral("Configuracion Alarmas Sendra SMS"));
    setWindowIcon(TavrinIcon(257));
    // Open must run before Form() is read, since every control below is filled from that form.
    m_Editor.Open();
    const RepeaterAlarmForm& form = m_Editor.Form();

    auto* identity = new QFormLayout;
    identity->addRow(QStringLiteral("Numero Serie Repetidor:"), ReadOnlyEdit(IDC_SERIAL, form.serial, this));
    identity->addRow(QStringLiteral("Numero SIM Sendra SMS:"), ReadOnlyEdit(IDC_SIM, form.sim, this));
    identity->addRow(QStringLiteral("Ultimo SMS Cfg. Alarma Enviado:"),
                     ReadOnlyEdit(IDC_LAST_SENT, form.lastSent, this));
    identity->addRow(QStringLiteral("Ultima Act. Config Alarma:"),
                     ReadOnlyEdit(IDC_LAST_ACTIVATION, form.lastActivation, this));

    auto* alarms =
        new QGroupBox(QStringLiteral("Configuracion Alarmas para enviar a Sendra SMS despues de confirmacion"), this);
    auto* alarmsLayout = new QVBoxLayout(alarms);
    auto* rf = new QFormLayout;
    // The stored threshold is used directly as the starting index, which lines up with the value
    // because entry n is the number n.
    m_comboRfThreshold =
        ThresholdCombo(IDC_RF_THRESHOLD, kRepeaterMaximumRfThreshold, m_Editor.StoredRfThreshold(), alarms);
    rf->addRow(QStringLiteral("Umbral Nivel Bajo Señal RF:"), m_comboRfThreshold);
    alarmsLayout->addLayout(rf);

    // Each row ties an alarm option to its control id and label; the option also indexes
    // form.options and m_options.
    const std::tuple<RepeaterAlarmOption, int, QString> options[] = {
        {ExtraSendOnLoggerLowBattery, IDC_EXTRA_ON_LOGGER_LOW_BATTERY,
         QStringLiteral("Envio Datos Extra por Alarma bateria baja Habilitado")},
        {ExtraSendOnLoggerLowRadio, IDC_EXTRA_ON_LOGGER_LOW_RADIO,
         QStringLiteral("Envio Datos Extra por Alarma de Radio Baja Habilitado")},
        {ExtraSendOnRepeaterLowBattery, IDC_EXTRA_ON_REPEATER_LOW_BATTERY,
         QStringLiteral("Envio Datos Extra por Alarma bateria baja Sendra SMS")},
        {ConfigurationByRadio, IDC_CONFIGURATION_BY_RADIO,
         QStringLiteral("Cambio Configuracion a traves de RF Habilitado")},
        {ConfigurationBySms, IDC_CONFIGURATION_BY_SMS,
         QStringLiteral("Cambio Configuracion a traves de SMS Habilitado")},
        {UnrecognisedMessageWarning, IDC_UNRECOGNISED_MESSAGE_WARNING,
         QStringLiteral("Aviso Mensaje NO Reconocido Habilitado")},
    };
    auto* extra = new QGroupBox(QStringLiteral("Envio Datos N+ Extra (Habilitado al marcarlo)"), alarms);
    auto* extraLayout = new QVBoxLayout(extra);
    alarmsLayout->addWidget(extra);
    for (const auto& [option, id, label] : options) {
        auto* tick = Named(new QCheckBox(label, alarms), id);
        tick->setChecked(form.options[option]);
        m_options[option] = tick;
        // Options at or below ExtraSendOnRepeaterLowBattery go in the extra-data group and the
        // rest directly in the alarms group, so the split follows the order of
        // RepeaterAlarmOption, not the order of this table.
        if (option <= ExtraSendOnRepeaterLowBattery)
            extraLayout->addWidget(tick);
        else
            alarmsLayout->addWidget(tick);
    }
    // The leak-change ticks and the low-GSM tick have their own members and their own fields in
    // the form, outside the options array.
    auto* leak = new QGroupBox(QStringLiteral("Alarma Cambio Estado Noctal+"), alarms);
    auto* leakLayout = new QVBoxLayout(leak);
    m_checkLeak = Named(new QCheckBox(QStringLiteral("Aviso Cambio a Fuga Habilitado"), leak), IDC_LEAK_WARNING);
    m_checkNoLeak =
        Named(new QCheckBox(QStringLiteral("Aviso Cambio a NO Fuga Habilitado"), leak), IDC_NO_LEAK_WARNING);
    m_checkLeak->setChecked(form.leakWarning);
    m_checkNoLeak->setChecked(form.noLeakWarning);
    leakLayout->addWidget(m_checkLeak);
    leakLayout->addWidget(m_checkNoLeak);
    alarmsLayout->addWidget(leak);

    auto* gsm = new QGroupBox(QStringLiteral("Configuracion Alarma Nivel Señal GSM Sendra SMS"), alarms);
    auto* gsmLayout = new QFormLayout(gsm);
    m_comboGsmThreshold =
        ThresholdCombo(IDC_GSM_THRESHOLD, kRepeaterMaximumGsmThreshold, m_Editor.StoredGsmThreshold(), gsm);
    m_checkLowGsm =
        Named(new QCheckBox(QStringLiteral("Alarma Baja Señal GSM Sendra SMS Habilitada"), gsm), IDC_LOW_GSM_ALARM);
    m_checkLowGsm->setChecked(form.lowGsmAlarm);
    gsmLayout->addRow(QStringLiteral("Umbral Nivel Bajo Señal GSM Sendra SMS:"), m_comboGsmThreshold);
    gsmLayout->addRow(m_checkLowGsm);
    alarmsLayout->addWidget(gsm);

    // textEdited fires only on the operator's typing, not on setEditText, so the reset inside
    // CheckRange does not trigger this check again.
    connect(m_comboRfThreshold->lineEdit(), &QLineEdit::textEdited, this,
            [this] { CheckRange(m_comboRfThreshold, false); });
    connect(m_comboGsmThreshold->lineEdit(), &QLineEdit::textEdited, this,
            [this] { CheckRange(m_comboGsmThreshold, true); });

    auto* code = new QFormLayout;
    m_editAlarmCode = Named(new QLineEdit(this), IDC_ALARM_CODE);
    // Shown as password dots; its text goes into form.accessCode on OK.
    m_editAlarmCode->setEchoMode(QLineEdit::Password);
    code->addRow(QStringLiteral("Codigo Autorizacion:"), m_editAlarmCode);

    using DialogButtons::Role;
    QDialogButtonBox* buttons = DialogButtons::Make(this,
                                                    {{DialogButtons::IDOK, Role::Accept, QStringLiteral("OK")},
                                                     {IDC_CANCEL, Role::Reject, QStringLiteral("Cancelar")}});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(identity);
    layout->addWidget(alarms);
    layout->addLayout(code);
    layout->addWidget(buttons);
}

// RepeaterAlarmRangeMessage returns 0 for acceptable text and otherwise a string-table id. In that
// case the list goes back to its first entry, "0", and the message is shown as a timed warning.
void CSMSRepeaterAlarmConfiguration::CheckRange(QComboBox* combo, bool gsm)
{
    const int message = RepeaterAlarmRangeMessage(gsm, combo->currentText());
    if (message == 0)
        return;
    combo->setCurrentIndex(0);
    combo->setEditText(combo->itemText(0));
    m_Services.userInterface.ShowTimedNotice(StringTable::Text(message), 5, UserInterface::Icon::Warning);
}

// Copies every control into the editor's form before calling OnOK, so OnOK sees the operator's
// current choices.
void CSMSRepeaterAlarmConfiguration::accept()
{
    RepeaterAlarmForm& form = m_Editor.Form();
    for (int option = 0; option < RepeaterAlarmOptionCount; ++option)
        form.options[option] = m_options[option]->isChecked();
    form.leakWarning = m_checkLeak->isChecked();
    form.noLeakWarning = m_checkNoLeak->isChecked();
    form.lowGsmAlarm = m_checkLowGsm->isChecked();
    form.rfThreshold = m_comboRfThreshold->currentText();
    form.gsmThreshold = m_comboGsmThreshold->currentText();
    form.accessCode = m_editAlarmCode->text();
    // When OnOK returns false the dialog stays open with everything the operator entered.
    if (m_Editor.OnOK())
        QDialog::accept();
}
