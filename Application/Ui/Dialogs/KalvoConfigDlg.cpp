/*
 * Edits a unit's Kalvo configuration through KalvoConfiguration. The location is set first. At the
 * first showing, OnInitDialog has the logic Open the unit and ShowConfig copies the shown
 * configuration into the controls; later showings do not read the unit again. OK gathers every
 * control into a CKalvoInfo for Accept and keeps the result for GetResult. It closes unless that
 * result is StayOpen.
 */
#include "Ui/Dialogs/KalvoConfigDlg.h"

#include "Core/Dialogs/KalvoConfigCommand.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The hours picker is a 12-hour clock: 0 o'clock shows as 12, 13 as 1.
int TwelveHourOf(int hours)
{
    // The double modulo keeps negative hours in range, since C++ % can give a negative result. For
    // example, -1 becomes 23, then 11; 24 becomes 0 and shows as 12; 13 becomes 1.
    const int hour = ((hours % 24) + 24) % 24 % 12;
    return hour == 0 ? 12 : hour;
}

} // namespace

CKalvoConfigDlg::CKalvoConfigDlg(CTavrinDoc* doc, const CoreServices& services, QWidget* parent)
    : QDialog(parent)
    , m_Logic(doc, services)
{
    setWindowTitle(QStringLiteral("Kalvo Configuration"));
    setWindowIcon(TavrinIcon(257));

    m_ReportTime = new QTimeEdit(this);
    m_ReportTime->setObjectName(QString::number(IDC_REPORT_TIME));
    m_ReportTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_ReportDay = new QComboBox(this);
    m_ReportDay->setObjectName(QString::number(IDC_REPORT_DAY));
    // The day names use consecutive string ids from Monday, so index 0 is Monday; IndexOfDay and
    // DayOfIndex convert between the stored day and this index.
    for (int i = 0; i < 7; ++i)
        m_ReportDay->addItem(StringTable::Text(IDS_DAY_MONDAY + i));
    m_RetryHours = new QSpinBox(this);
    m_RetryHours->setObjectName(QString::number(IDC_RETRY_HOURS));
    // The range 1 to 12 matches TwelveHourOf, which never returns 0.
    m_RetryHours->setRange(1, 12);
    m_RetryHours->setValue(12);
    m_AckMode = new QComboBox(this);
    m_AckMode->setObjectName(QString::number(IDC_ACK_MODE));
    m_AckMode->addItem(StringTable::Text(IDS_ACK_MODE_DELIVERY_REPORT));
    m_AckMode->addItem(StringTable::Text(IDS_ACK_MODE_KALVO));
    m_Primary = DialogControls::DigitEdit(this, IDC_PRIMARY);
    m_Secondary = DialogControls::DigitEdit(this, IDC_SECONDARY);
    m_RetryCount = new QComboBox(this);
    m_RetryCount->setObjectName(QString::number(IDC_RETRY_COUNT));
    m_RetryCount->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    // activated fires only on the operator's choice, not on setCurrentIndex in ShowConfig, so
    // filling the controls does not reload the hours.
    connect(m_RetryCount, &QComboBox::activated, this, &CKalvoConfigDlg::OnSelchangeRetryCount);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Report day"), m_ReportDay);
    form->addRow(QStringLiteral("Report time"), m_ReportTime);
    form->addRow(QStringLiteral("Number of retries"), m_RetryCount);
    form->addRow(QStringLiteral("Hours between retries"), m_RetryHours);
    form->addRow(QStringLiteral("Acknowledge mode"), m_AckMode);
    form->addRow(QStringLiteral("Primary Tavrin"), m_Primary);
    form->addRow(QStringLiteral("Secondary Tavrin"), m_Secondary);
    QDialogButtonBox* buttons = DialogButtons::StandardOkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CKalvoConfigDlg::SetLocation(const QString& location)
{
    m_Logic.SetLocation(location);
}

void CKalvoConfigDlg::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CKalvoConfigDlg::OnInitDialog()
{
    // showEvent calls this at every showing; the flag makes it read the unit only once, so the
    // edits survive a hide and show.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    m_Logic.Open();
    ShowConfig();
    m_ReportDay->setFocus();
}

void CKalvoConfigDlg::ShowConfig()
{
    const CKalvoInfo& config = m_Logic.GetShownConfig();
    m_ReportDay->setCurrentIndex(KalvoConfiguration::IndexOfDay(config.m_ReportDay));
    // An empty stored time leaves the picker as it is. A missing or non-numeric part of "HH:mm"
    // becomes 0, because value() gives an empty string and toInt gives 0 for it.
    if (!config.m_ReportTime.isEmpty()) {
        const QStringList parts = config.m_ReportTime.split(QLatin1Char(':'));
        m_ReportTime->setTime(QTime(parts.value(0).toInt(), parts.value(1).toInt()));
    }
    // A stored count outside the list is clamped to it; for example, 5 shows as 2 and -1 as 0.
    m_RetryCount->setCurrentIndex(std::clamp(config.m_RetryCount, 0, 2));
    m_RetryHours->setValue(TwelveHourOf(config.m_RetryHours));
    m_RetryHours->setEnabled(config.m_RetryCount != 0);
    // Any nonzero mode shows as the second entry.
    m_AckMode->setCurrentIndex(config.m_AckMode != 0 ? 1 : 0);
    m_Primary->setText(config.m_Tavr1);
    // A secondary number that KalvoConfigCommand treats as no host number shows as an empty field.
    m_Secondary->setText(KalvoConfigCommand::IsNoHostNumber(config.m_Tavr2) ? QString() : config.m_Tavr2);
}

void CKalvoConfigDlg::OnSelchangeRetryCount()
{
    if (m_RetryCount->currentIndex() == 0) {
        m_RetryHours->setEnabled(false);
        return;
    }
    m_RetryHours->setEnabled(true);
    // The hours are reloaded from the edited configuration rather than kept from the spinner, so
    // re-enabling restores the value held there.
    m_RetryHours->setValue(TwelveHourOf(m_Logic.GetEditedConfig().m_RetryHours));
}

void CKalvoConfigDlg::OnOK()
{
    CKalvoInfo controls;
    controls.m_ReportDay = KalvoConfiguration::DayOfIndex(m_ReportDay->currentIndex());
    controls.m_ReportTime = m_ReportTime->time().toString(QStringLiteral("HH:mm"));
    // The index equals the retry count because the list holds 0, 1 and 2 in that order; the hours
    // are read even while their spinner is disabled.
    controls.m_RetryCount = m_RetryCount->currentIndex();
    controls.m_RetryHours = m_RetryHours->value();
    controls.m_AckMode = m_AckMode->currentIndex();
    controls.m_Tavr1 = m_Primary->text();
    controls.m_Tavr2 = m_Secondary->text();
    m_Result = m_Logic.Accept(controls);
    // StayOpen keeps the dialog up with the operator's entries. Any other result closes it and can
    // be read through GetResult.
    if (m_Result == KalvoConfiguration::Result::StayOpen)
        return;
    accept();
}
