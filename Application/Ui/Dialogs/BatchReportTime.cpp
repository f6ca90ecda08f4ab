/*
 * Shows a time picker that starts at 05:00. OK copies its hour and minute into m_ReportTime and
 * accepts. Cancel leaves m_ReportTime at its 05:00 start.
 */
#include "Ui/Dialogs/BatchReportTime.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QFormLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

CBatchReportTime::CBatchReportTime(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Batch Report Time"));
    setWindowIcon(TavrinIcon(257));
    m_Picker = new QTimeEdit(QTime(5, 0), this);
    m_Picker->setObjectName(QString::number(IDC_TIME));
    m_Picker->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Report time"), m_Picker);
    QDialogButtonBox* buttons = DialogButtons::StandardOkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_Picker->setFocus();
}

void CBatchReportTime::OnOK()
{
    // Rebuilt from hour and minute only, so any seconds or milliseconds the picker's time holds
    // are dropped; for example, 07:30:15 is stored as 07:30.
    m_ReportTime = QTime(m_Picker->time().hour(), m_Picker->time().minute());
    accept();
}
