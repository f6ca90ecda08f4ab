/*
 * Builds the read-only information dialog for one repeater. RepeaterInformationTexts supplies the
 * texts, and each kFields entry gets one line edit, placed by its index into the identity form,
 * the firmware group or the two-column status grid. Each edit is named by its control id, so Shown
 * can find its text later. The two query buttons send a Levels or a Version query to the SMS
 * number given at construction. They do not refresh the fields on show, as the dialog's own
 * notices say.
 */
#include "Ui/Dialogs/SMSRepeaterInformation.h"

#include "Core/Dialogs/RepeaterInformation.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of the dialog: the control id that names its line edit, and the label shown beside it.
struct Field
{
    int id;
    const char* label;
};

// In the order of RepeaterInformationTexts.
const Field kFields[] = {
    {CSMSRepeaterInformation::IDC_SERIAL, "Numero Serie Repetidor:"},
    {CSMSRepeaterInformation::IDC_SIM, "Numero SIM Sendra SMS:"},
    {CSMSRepeaterInformation::IDC_BATTERY_STATE, "Estado Bateria Sendra SMS (Bajo/Bueno):"},
    {CSMSRepeaterInformation::IDC_FIRMWARE_VERSION, "Version Firmware Sendra SMS: "},
    {CSMSRepeaterInformation::IDC_FIRMWARE_READ, "Ultima Lectura:"},
    {CSMSRepeaterInformation::IDC_GSM_LEVEL, "Nivel señal GSM Sendra SMS (%):"},
    {CSMSRepeaterInformation::IDC_BATTERY_VOLTAGE, "Voltaje Bateria Sendra SMS:"},
    {CSMSRepeaterInformation::IDC_STATUS_READ, "Ultima Lectura:"},
    {CSMSRepeaterInformation::IDC_MODEM_CONFIGURATION_FAILURES, "Contador Fallos Config Modem GSM:"},
    {CSMSRepeaterInformation::IDC_GSM_REGISTRATION_FAILURES, "Contador Fallos Registro GSM:"},
    {CSMSRepeaterInformation::IDC_RADIO_FAILURES, "Contador Fallos Radio Sendra SMS:"},
    {CSMSRepeaterInformation::IDC_RF_CONFIGURATION_CHANGES, "Contador cambios de configuracion mediante RF:"},
    {CSMSRepeaterInformation::IDC_SMS_CONFIGURATION_CHANGES, "Contador mensajes de cambio de configuracion:"},
    {CSMSRepeaterInformation::IDC_SIM_FAILURES, "Contador Fallos SIM:"},
    {CSMSRepeaterInformation::IDC_EXTRA_SMS_SENT, "Numero Total SMS Extras Enviados:"},
    {CSMSRepeaterInformation::IDC_SMS_RECEIVED, "Numero Total SMS Recibidos:"},
    {CSMSRepeaterInformation::IDC_SMS_SENT, "Numero Total SMS Eviados:"},
    {CSMSRepeaterInformation::IDC_SMS_SEND_FAILURES, "Numero Fallos Totales SMS Eviados:"},
    {CSMSRepeaterInformation::IDC_LAST_READING_DATE, "Fecha Ultima Lectura:"},
    {CSMSRepeaterInformation::IDC_GNET_MESSAGE_TYPE, "Tipo Mensaje GNET: "},
};

// Which fields stand in which group: the firmware group holds the version and
// its reading date, the status group the rest below the two identities.
bool InFirmwareGroup(int index)
{
    // Indices 0 and 1 have already gone to the identity form before this is asked, so every index
    // other than these two lands in the status grid. Moving an entry in kFields moves it out of
    // its group unless these indices move with it.
    return index == 3 || index == 4;
}

} // namespace

CSMSRepeaterInformation::CSMSRepeaterInformation(const CoreServices& services, const QString& serial,
                                                 const QString& smsNumber, QWidget* parent)
    : QDialog(parent)
    , m_Services(services)
    , m_SmsNumber(smsNumber)
{
    setWindowTitle(QStringLiteral("Informacion Sendra SMS (Usuarios Avanzados)"));
    setWindowIcon(TavrinIcon(257));
    // Texts are matched to fields by position. texts.value(i) gives an empty string where the list
    // is shorter than kFields, so a short list leaves the last fields blank rather than failing.
    const QStringList texts = RepeaterInformationTexts(services, serial, smsNumber);

    auto* identity = new QFormLayout;
    auto* status = new QGroupBox(QStringLiteral("Estado Sendra SMS"), this);
    auto* statusLayout = new QVBoxLayout(status);
    statusLayout->addWidget(new QLabel(
        QStringLiteral("Para obtener una actualizacion de los valores inferiores, por favor pulse el boton [Enviar GET "
                       "STATUS Sendra SMS]\nLos valores no seran actualizados hasta el siguiente día de envio de "
                       "datos programado."),
        status));
    // Added between the notice label and the button, so the fields the loop places here sit above
    // the button.
    auto* statusFields = new QGridLayout;
    statusLayout->addLayout(statusFields);
    auto* getStatus = new QPushButton(QStringLiteral("Enviar GET STATUS Sendra SMS"), status);
    // Named by its control id, as the line edits are, so every control can be found by id through
    // its object name.
    getStatus->setObjectName(QString::number(CSMSRepeaterInformation::IDC_GET_STATUS));
    statusLayout->addWidget(getStatus, 0, Qt::AlignLeft);

    auto* firmware = new QGroupBox(QStringLiteral("Version Firmware Sendra SMS"), this);
    auto* firmwareLayout = new QVBoxLayout(firmware);
    firmwareLayout->addWidget(new QLabel(
        QStringLiteral("Para obterner la version de Firmware de un Sendra SMS por favor, pulse sobre el boton [Enviar "
                       "GET FMW version Sendra SMS]\nEl numero de version no sera actualizado hasta el proximo envio "
                       "de datos programado."),
        firmware));
    auto* firmwareFields = new QFormLayout;
    firmwareLayout->addLayout(firmwareFields);
    auto* getVersion = new QPushButton(QStringLiteral("Enviar GET FMW version Sendra SMS"), firmware);
    getVersion->setObjectName(QString::number(CSMSRepeaterInformation::IDC_GET_VERSION));
    firmwareLayout->addWidget(getVersion, 0, Qt::AlignLeft);

    // Counts only the fields placed in the status grid, so the grid's rows and columns leave no
    // gaps for the identity and firmware indices.
    int statusRow = 0;
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        auto* edit = new QLineEdit(texts.value(i), this);
        edit->setObjectName(QString::number(kFields[i].id));
        edit->setReadOnly(true);
        m_Fields << edit;
        const QString label = QString::fromUtf8(kFields[i].label);
        // The first two fields, the serial and the SIM, head the dialog outside both groups.
        if (i < 2) {
            identity->addRow(label, edit);
        } else if (InFirmwareGroup(i)) {
            firmwareFields->addRow(label, edit);
        } else {
            // Two columns of label and value.
            const int column = (statusRow % 2) * 2;
            // Each status field takes half a row: statusRow 0 goes to row 0, columns 0 and 1;
            // statusRow 1 to row 0, columns 2 and 3; statusRow 2 to row 1, columns 0 and 1.
            statusFields->addWidget(new QLabel(label, status), statusRow / 2, column);
            statusFields->addWidget(edit, statusRow / 2, column + 1);
            ++statusRow;
        }
    }

    // The lambdas read m_SmsNumber, the number given at construction. Each click sends another
    // query and leaves the shown fields as they were.
    connect(getStatus, &QPushButton::clicked, this,
            [this] { SendRepeaterQuery(m_Services, m_SmsNumber, RepeaterQuery::Levels); });
    connect(getVersion, &QPushButton::clicked, this,
            [this] { SendRepeaterQuery(m_Services, m_SmsNumber, RepeaterQuery::Version); });

    // Only an OK button: the dialog edits nothing, so there is nothing to cancel.
    QDialogButtonBox* buttons = DialogButtons::StandardOk(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(identity);
    layout->addWidget(status);
    layout->addWidget(firmware);
    layout->addWidget(buttons);
}

QString CSMSRepeaterInformation::Shown(int id) const
{
    // A linear search over the edits by object name. An id with no field, such as either button's
    // id, returns an empty string, because the buttons are not in m_Fields.
    for (const QLineEdit* edit : m_Fields) {
        if (edit->objectName() == QString::number(id))
            return edit->text();
    }
    return {};
}
