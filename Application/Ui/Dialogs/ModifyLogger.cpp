/*
 * Builds the logger edit dialog around a ModifyLoggerForm, which loads, locks and saves. The
 * common edits live in LoggerFieldEdits; this dialog adds activity, the install date parts and the
 * repeater serial. The key setters must run first. OnInitDialog then loads the logger into the
 * controls and applies the lock state through ShowLock. Authorise asks the form for access and
 * applies the lock again. OK gathers all fields and closes only when Save succeeds.
 */
#include "Ui/Dialogs/ModifyLogger.h"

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
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogControls;

CModifyLogger::CModifyLogger(CTavrinDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_Form(document)
{
    setWindowTitle(QStringLiteral("Modificar Noctal"));
    setWindowIcon(TavrinIcon(257));

    m_Edits.serial = Edit(this, IDC_SERIAL, true);
    m_Activity = Edit(this, IDC_ACTIVITY, true);
    m_Edits.locationNumber = DigitEdit(this, IDC_LOCATION_NUMBER);
    m_Edits.address1 = Edit(this, IDC_ADDRESS_1);
    m_Edits.address2 = Edit(this, IDC_ADDRESS_2);
    m_Edits.notes = MultiLineEdit(this, IDC_NOTES);
    m_Edits.notes->setMaximumHeight(70);
    // Held as a QLineEdit pointer, so Read takes its text like the other line edits.
    m_Edits.repeaterNumber = new CPhoneNumberEdit(this);
    m_Edits.repeaterNumber->setObjectName(QString::number(IDC_REPEATER_NUMBER));
    m_RepeaterSerial = Edit(this, IDC_REPEATER_SERIAL, true);
    m_Month = Edit(this, IDC_MONTH, true);
    m_Day = Edit(this, IDC_DAY, true);
    m_Year = Edit(this, IDC_YEAR, true);
    for (QLineEdit* part : {m_Month, m_Day})
        part->setMaximumWidth(40);
    m_Year->setMaximumWidth(60);
    m_Edits.sensitivity = SensitivityList(this, IDC_SENSITIVITY);
    // Locked until ShowLock applies the form's answer.
    m_Edits.sensitivity->setEnabled(false);
    m_Authorise = Button(this, IDC_AUTHORISE, QStringLiteral("Autorizar para Habilitar"));
    connect(m_Authorise, &QPushButton::clicked, this, &CModifyLogger::OnAuthorise);

    auto* serialRow = new QHBoxLayout;
    serialRow->addWidget(m_Edits.serial);
    serialRow->addWidget(m_Activity);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_Month);
    dateRow->addWidget(new QLabel(QStringLiteral("/"), this));
    dateRow->addWidget(m_Day);
    dateRow->addWidget(new QLabel(QStringLiteral("/"), this));
    dateRow->addWidget(m_Year);
    dateRow->addStretch();
    auto* sensitivityRow = new QHBoxLayout;
    sensitivityRow->addWidget(m_Edits.sensitivity);
    sensitivityRow->addWidget(m_Authorise);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Numero Serie"), serialRow);
    form->addRow(QStringLiteral("Numero Localizacion"), m_Edits.locationNumber);
    form->addRow(QStringLiteral("Direccion 1"), m_Edits.address1);
    form->addRow(QStringLiteral("Direccion 2"), m_Edits.address2);
    form->addRow(QStringLiteral("Fecha Instalacion (MM/DD/YYYY)"), dateRow);
    form->addRow(QStringLiteral("Numero Telefono Repetidor SMS"), m_Edits.repeaterNumber);
    form->addRow(QStringLiteral("Serie Sendra SMS "), m_RepeaterSerial);
    form->addRow(QStringLiteral("Sensibilidad Tub."), sensitivityRow);
    form->addRow(QStringLiteral("Notas"), m_Edits.notes);

    QDialogButtonBox* buttons = DialogButtons::OkCancel(this, [this] { OnOK(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Width fixed at 520; height follows the layout.
    resize(520, sizeHint().height());
}

void CModifyLogger::OnInitDialog()
{
    const LoggerFields fields = m_Form.Load();
    m_Edits.serial->setText(fields.serial);
    m_Edits.locationNumber->setText(fields.locationNumber);
    m_Edits.address1->setText(fields.address1);
    m_Edits.address2->setText(fields.address2);
    m_Edits.notes->setPlainText(fields.notes);
    m_Edits.repeaterNumber->setText(fields.repeaterNumber);
    m_Activity->setText(fields.activityStatus);
    m_RepeaterSerial->setText(m_Form.GetRepeaterSerial());
    m_Month->setText(fields.month);
    m_Day->setText(fields.day);
    m_Year->setText(fields.year);
    // The stored sensitivity is shown even while the list is still locked.
    m_Edits.sensitivity->setCurrentIndex(fields.sensitivityIndex);
    // Runs last, so the lock reflects the form after loading.
    ShowLock();
}

void CModifyLogger::ShowLock()
{
    // Three separate answers from the form: whether the list is usable, whether Authorise is
    // shown, and whether it can be pressed.
    m_Edits.sensitivity->setEnabled(m_Form.IsListEnabled());
    m_Authorise->setVisible(m_Form.IsAuthoriseShown());
    m_Authorise->setEnabled(m_Form.IsAuthoriseEnabled());
}

void CModifyLogger::OnAuthorise()
{
    // The lock is shown again after the attempt, so an accepted code unlocks the list at once.
    m_Form.Authorise();
    ShowLock();
}

void CModifyLogger::OnOK()
{
    // Read covers only the shared edits; the date parts and activity are added here. The texts go
    // as typed, and Save alone decides.
    LoggerFields fields = m_Edits.Read();
    fields.day = m_Day->text();
    fields.month = m_Month->text();
    fields.year = m_Year->text();
    fields.activityStatus = m_Activity->text();
    // When Save refuses, the dialog stays open with the operator's input.
    if (m_Form.Save(fields))
        accept();
}
