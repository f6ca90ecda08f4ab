#include "Ui/Dialogs/SMSRepeaterInformation.h"

#include "Core/Dialogs/RepeaterInformation.h"
#include "Ui/Dialogs/DialogButtons.h"
#include "Ui/Shell/AppIcons.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Field
{
    int id;
    const char* label;
};

// In the order of RepeaterInformationTexts.
const Field kFields[] = {
    {1070, "Numero Serie Repetidor:"},
    {1071, "Numero SIM Sendra SMS:"},
    {1122, "Estado Bateria Sendra SMS (Bajo/Bueno):"},
    {1069, "Version Firmware Sendra SMS: "},
    {1068, "Ultima Lectura:"},
    {1121, "Nivel señal GSM Sendra SMS (%):"},
    {1056, "Voltaje Bateria Sendra SMS:"},
    {1055, "Ultima Lectura:"},
    {1065, "Contador Fallos Config Modem GSM:"},
    {1063, "Contador Fallos Registro GSM:"},
    {1062, "Contador Fallos Radio Sendra SMS:"},
    {1067, "Contador cambios de configuracion mediante RF:"},
    {1066, "Contador mensajes de cambio de configuracion:"},
    {1064, "Contador Fallos SIM:"},
    {1061, "Numero Total SMS Extras Enviados:"},
    {1060, "Numero Total SMS Recibidos:"},
    {1058, "Numero Total SMS Eviados:"},
    {1059, "Numero Fallos Totales SMS Eviados:"},
    {1123, "Fecha Ultima Lectura:"},
    {1124, "Tipo Mensaje GNET: "},
};

// Which fields stand in which group: the firmware group holds the version and
// its reading date, the status group the rest below the two identities.
bool InFirmwareGroup(int index)
{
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
    const QStringList texts = RepeaterInformationTexts(services, serial, smsNumber);

    auto* identity = new QFormLayout;
    auto* status = new QGroupBox(QStringLiteral("Estado Sendra SMS"), this);
    auto* statusLayout = new QVBoxLayout(status);
    statusLayout->addWidget(new QLabel(
        QStringLiteral("Para obtener una actualizacion de los valores inferiores, por favor pulse el boton [Enviar GET "
                       "STATUS Sendra SMS]\nLos valores no seran actualizados hasta el siguiente día de envio de "
                       "datos programado."),
        status));
    auto* statusFields = new QGridLayout;
    statusLayout->addLayout(statusFields);
    auto* getStatus = new QPushButton(QStringLiteral("Enviar GET STATUS Sendra SMS"), status);
    getStatus->setObjectName(QStringLiteral("1117"));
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
    getVersion->setObjectName(QStringLiteral("1118"));
    firmwareLayout->addWidget(getVersion, 0, Qt::AlignLeft);

    int statusRow = 0;
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        auto* edit = new QLineEdit(texts.value(i), this);
        edit->setObjectName(QString::number(kFields[i].id));
        edit->setReadOnly(true);
        m_Fields << edit;
        const QString label = QString::fromUtf8(kFields[i].label);
        if (i < 2) {
            identity->addRow(label, edit);
        } else if (InFirmwareGroup(i)) {
            firmwareFields->addRow(label, edit);
        } else {
            // Two columns of label and value.
            const int column = (statusRow % 2) * 2;
            statusFields->addWidget(new QLabel(label, status), statusRow / 2, column);
            statusFields->addWidget(edit, statusRow / 2, column + 1);
            ++statusRow;
        }
    }

    connect(getStatus, &QPushButton::clicked, this,
            [this] { SendRepeaterQuery(m_Services, m_SmsNumber, RepeaterQuery::Levels); });
    connect(getVersion, &QPushButton::clicked, this,
            [this] { SendRepeaterQuery(m_Services, m_SmsNumber, RepeaterQuery::Version); });

    QDialogButtonBox* buttons = DialogButtons::StandardOk(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(identity);
    layout->addWidget(status);
    layout->addWidget(firmware);
    layout->addWidget(buttons);
}

QString CSMSRepeaterInformation::Shown(int id) const
{
    for (const QLineEdit* edit : m_Fields) {
        if (edit->objectName() == QString::number(id))
            return edit->text();
    }
    return {};
}
