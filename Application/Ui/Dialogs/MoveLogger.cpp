/*
 * Shows the logger, its current area and its database as fixed text, with a list of target areas
 * that the opener fills. OK hands the chosen area and the without-data choice to
 * MoveLoggerCommand. It keeps whatever destination the command returns and closes the dialog
 * either way.
 */
#include "Ui/Dialogs/MoveLogger.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace DialogControls;

CMoveLogger::CMoveLogger(CTavrinDoc& document, const QString& databaseLabel, const QString& areaRegion,
                         const QString& serialAlphabet, QWidget* parent)
    : QDialog(parent)
    , m_Command(document, serialAlphabet, areaRegion)
{
    setWindowTitle(QStringLiteral("Mover Noctal a Otra Area/Region"));
    setWindowIcon(TavrinIcon(257));

    QLineEdit* logger = Edit(this, IDC_SELECTED_LOGGER, true);
    logger->setText(serialAlphabet);
    QLineEdit* current = Edit(this, IDC_CURRENT_AREA, true);
    current->setText(areaRegion);
    QLineEdit* database = Edit(this, IDC_DATABASE, true);
    database->setText(databaseLabel);
    m_Available = new QComboBox(this);
    m_Available->setObjectName(QString::number(IDC_AVAILABLE_AREAS));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Noctal Seleccionado"), logger);
    form->addRow(QStringLiteral("Area/Region Actual del Noctal"), current);
    form->addRow(QStringLiteral("Base Datos del Noctal"), database);
    form->addRow(QStringLiteral("Area/Region Disponible"), m_Available);

    auto* group = new QGroupBox(QStringLiteral("Aceptar/Cancelar marcando la opcion inferior"), this);
    m_WithoutData = new QCheckBox(QStringLiteral("Marcar para mover sin transferir Datos "), group);
    m_WithoutData->setObjectName(QString::number(IDC_WITHOUT_DATA));
    // OK and Cancel sit inside the group, beside the checkbox.
    QDialogButtonBox* buttons = DialogButtons::OkCancel(this, [this] { OnOK(); });
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_WithoutData);
    groupLayout->addStretch();
    groupLayout->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);
    resize(520, sizeHint().height());
}

void CMoveLogger::AddAvailableAreaRegion(const QString& name)
{
    // The list sorts as it fills and shows its first entry.
    int position = 0;
    // Finds the first entry not below the name, ignoring case. For example, with "Centro" and
    // "Norte", adding "este" lands at position 1. An equal name goes before the entry it matches.
    while (position < m_Available->count() && m_Available->itemText(position).compare(name, Qt::CaseInsensitive) < 0)
        ++position;
    m_Available->insertItem(position, name);
    // The first entry is chosen again after every insert.
    m_Available->setCurrentIndex(0);
}

void CMoveLogger::OnOK()
{
    // The text is empty when the list has no entries. The dialog is accepted whatever Move
    // returns.
    m_Destination = m_Command.Move(m_Available->currentText(), m_WithoutData->isChecked());
    accept();
}
