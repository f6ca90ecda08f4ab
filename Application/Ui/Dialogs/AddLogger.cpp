#include "Ui/Dialogs/AddLogger.h"

#include "Ui/Dialogs/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/PhoneNumberEdit.h"
#include "Ui/Shell/AppIcons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace DialogControls;

CAddLogger::CAddLogger(CTavrinDoc& document, const QString& areaRegion, QWidget* parent)
    : QDialog(parent)
    , m_Command(document, areaRegion)
{
    setWindowTitle(QString::fromUtf8("Añadir Noctal"));
    setWindowIcon(TavrinIcon(257));

    m_Result = Edit(this, IDC_RESULT, true);
    m_Serial = DigitEdit(this, IDC_SERIAL);
    m_LocationNumber = DigitEdit(this, IDC_LOCATION_NUMBER);
    m_Address1 = Edit(this, IDC_ADDRESS_1);
    m_Address2 = Edit(this, IDC_ADDRESS_2);
    m_RepeaterNumber = new CPhoneNumberEdit(this);
    m_RepeaterNumber->setObjectName(QString::number(IDC_REPEATER_NUMBER));
    m_Notes = MultiLineEdit(this, IDC_NOTES);
    m_Notes->setMaximumHeight(70);
    m_Sensitivity = SensitivityList(this, IDC_SENSITIVITY);
    m_Sensitivity->setCurrentIndex(10);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Numero Serie"), m_Serial);
    form->addRow(QStringLiteral("Numero Localizacion"), m_LocationNumber);
    form->addRow(QStringLiteral("Direccion 1"), m_Address1);
    form->addRow(QStringLiteral("Direccion 2"), m_Address2);
    form->addRow(QStringLiteral("Numero Telefono Repetidor SMS"), m_RepeaterNumber);
    form->addRow(QStringLiteral("Notas"), m_Notes);

    auto* sensitivity = new QVBoxLayout;
    sensitivity->addWidget(new QLabel(QStringLiteral("Ajuste Umbral Fuga\n(Sensibilidad Tuberia:\nNormal = 100%\n"
                                                     "Maxima = 150%\nMinima = 50%)"),
                                      this));
    sensitivity->addWidget(m_Sensitivity);
    sensitivity->addStretch();

    auto* fields = new QHBoxLayout;
    fields->addLayout(form, 1);
    fields->addLayout(sensitivity);

    // "Añadir" keeps the dialog open for the next logger.
    using DialogButtons::Role;
    QDialogButtonBox* buttons = DialogButtons::Make(this,
                                                    {{IDOK_ADD, Role::Accept, QString::fromUtf8("Añadir")},
                                                     {IDCANCEL_CLOSE, Role::Reject, QStringLiteral("Cerrar")}},
                                                    [this] { OnOK(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Result);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    resize(560, sizeHint().height());
}

void CAddLogger::OnOK()
{
    LoggerFields fields;
    fields.serial = m_Serial->text();
    fields.locationNumber = m_LocationNumber->text();
    fields.address1 = m_Address1->text();
    fields.address2 = m_Address2->text();
    fields.notes = m_Notes->toPlainText();
    fields.repeaterNumber = m_RepeaterNumber->text();
    fields.sensitivityIndex = m_Sensitivity->currentIndex();
    const AddLoggerCommand::Outcome outcome = m_Command.Add(fields);
    if (outcome == AddLoggerCommand::Outcome::WrongSerialLength || outcome == AddLoggerCommand::Outcome::NotValid)
        return;
    if (outcome == AddLoggerCommand::Outcome::Added)
        m_Result->setText(m_Command.GetResultLine());
    // Ready for the next logger; the list keeps its choice.
    for (QLineEdit* edit : {m_Serial, m_LocationNumber, m_Address1, m_Address2, m_RepeaterNumber})
        edit->clear();
    m_Notes->clear();
}
