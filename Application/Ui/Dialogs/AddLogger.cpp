/*
 * Builds a form for one logger's fields and sends them, read through m_Edits.Read, to
 * AddLoggerCommand for the area/region given at construction. Each press of "Añadir" runs OnOK,
 * which adds at most one logger and never closes the dialog. A wrong serial length or invalid
 * fields leave everything as typed. Every other outcome empties the text fields for the next entry
 * and leaves the sensitivity choice unchanged.
 */
#include "Ui/Dialogs/AddLogger.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/PhoneNumberEdit.h"
#include "Ui/Widgets/AppIcons.h"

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

    // A read-only edit (third argument true) that shows the command's result line after each
    // successful add.
    m_Result = Edit(this, IDC_RESULT, true);
    m_Edits.serial = DigitEdit(this, IDC_SERIAL);
    m_Edits.locationNumber = DigitEdit(this, IDC_LOCATION_NUMBER);
    m_Edits.address1 = Edit(this, IDC_ADDRESS_1);
    m_Edits.address2 = Edit(this, IDC_ADDRESS_2);
    // The repeater number uses its own edit class, named by its id like the other controls.
    m_Edits.repeaterNumber = new CPhoneNumberEdit(this);
    m_Edits.repeaterNumber->setObjectName(QString::number(IDC_REPEATER_NUMBER));
    m_Edits.notes = MultiLineEdit(this, IDC_NOTES);
    m_Edits.notes->setMaximumHeight(70);
    m_Edits.sensitivity = SensitivityList(this, IDC_SENSITIVITY);
    // Starts at index 10 of the sensitivity list; OnOK never resets it, so the choice carries over
    // to the next logger.
    m_Edits.sensitivity->setCurrentIndex(10);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Numero Serie"), m_Edits.serial);
    form->addRow(QStringLiteral("Numero Localizacion"), m_Edits.locationNumber);
    form->addRow(QStringLiteral("Direccion 1"), m_Edits.address1);
    form->addRow(QStringLiteral("Direccion 2"), m_Edits.address2);
    form->addRow(QStringLiteral("Numero Telefono Repetidor SMS"), m_Edits.repeaterNumber);
    form->addRow(QStringLiteral("Notas"), m_Edits.notes);

    auto* sensitivity = new QVBoxLayout;
    sensitivity->addWidget(new QLabel(QStringLiteral("Ajuste Umbral Fuga\n(Sensibilidad Tuberia:\nNormal = 100%\n"
                                                     "Maxima = 150%\nMinima = 50%)"),
                                      this));
    sensitivity->addWidget(m_Edits.sensitivity);
    sensitivity->addStretch();

    auto* fields = new QHBoxLayout;
    fields->addLayout(form, 1);
    fields->addLayout(sensitivity);

    // "Añadir" keeps the dialog open for the next logger.
    using DialogButtons::Role;
    // OnOK never calls accept, so only the reject button ("Cerrar") closes the dialog.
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
    const LoggerFields fields = m_Edits.Read();
    const AddLoggerCommand::Outcome outcome = m_Command.Add(fields);
    // These two outcomes keep every field as typed, so the operator can correct the entry and
    // press "Añadir" again.
    if (outcome == AddLoggerCommand::Outcome::WrongSerialLength || outcome == AddLoggerCommand::Outcome::NotValid)
        return;
    // Any other outcome that is not Added still clears the fields but leaves the previous result
    // line shown.
    if (outcome == AddLoggerCommand::Outcome::Added)
        m_Result->setText(m_Command.GetResultLine());
    // Ready for the next logger; the list keeps its choice.
    for (QLineEdit* edit :
         {m_Edits.serial, m_Edits.locationNumber, m_Edits.address1, m_Edits.address2, m_Edits.repeaterNumber})
        edit->clear();
    m_Edits.notes->clear();
}
