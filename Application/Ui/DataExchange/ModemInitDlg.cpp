/*
 * Follows an initialisation run of a CModemExchange through ticks of a timer, or through OnTimer
 * calls from the caller when the period is 0. Each tick moves the bar one step and sets the three
 * stage icons from the exchange's port, link and modem checks. It also adds to m_Information, the
 * cumulative text that Show puts in the box each time. If the modem is running, the dialog records
 * success and accepts itself. When the bar reaches its last step after the port and the link were
 * reported, the bar starts again, up to three times. A tick that starts from the last step ends
 * the run as failed: Close is enabled and a warning may be shown. Enter and Escape are swallowed,
 * so Close is the only way out.
 */
#include "Ui/DataExchange/ModemInitDlg.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The failure tick moves the bar from 29 to the top of its range, 30. With the port and link up
// early and a 500 ms period, three restarts of 29 ticks and a final 30 ticks make 117 ticks, about
// 58.5 seconds.
constexpr int kLastStep = 29; // the bar holds 0 to 30
constexpr int kMaxRestarts = 3;

// Icon 131 marks a stage that is reached, 132 one that is still open.
QPixmap StageIcon(bool reached)
{
    // Draws a 16 by 16 pixel mark with a transparent background: a green disc with a tick, or a
    // red disc with a cross.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(reached ? QColor(0x2e, 0x9e, 0x3e) : QColor(0xc0, 0x30, 0x30));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(QPen(Qt::white, 2));
    if (reached) {
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    } else {
        painter.drawLine(QPointF(5, 5), QPointF(11, 11));
        painter.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return pixmap;
}

} // namespace

CModemInitDlg::CModemInitDlg(QWidget* parent, int periodMs)
    : QDialog(parent)
    , m_Period(periodMs)
{
    setWindowTitle(QStringLiteral("Inicializando Modem..."));
    // The progress bar, stage rows, information box and Close button are stacked in one vertical
    // layout.
    setWindowIcon(TavrinIcon(257));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Iniciando Modem Full Duplex...")));
    m_Progress = new QProgressBar;
    m_Progress->setObjectName(QStringLiteral("progress"));
    m_Progress->setRange(0, 30);
    m_Progress->setValue(0);
    m_Progress->setTextVisible(false);
    layout->addWidget(m_Progress);

    auto* stages = new QGridLayout;
    const QString labels[3] = {QStringLiteral("Iniciando Puerto Comunicaciones..."),
                               QStringLiteral("Iniciando Enlace Comunicaciones..."),
                               QStringLiteral("Iniciando Modem...")};
    for (int stage = 0; stage < 3; ++stage) {
        m_StageIcons[stage] = new QLabel;
        m_StageIcons[stage]->setFixedSize(16, 16);
        // Every stage starts as not reached, with its flag and its icon set together.
        SetStageIcon(stage, false);
        stages->addWidget(m_StageIcons[stage], stage, 0);
        stages->addWidget(new QLabel(labels[stage]), stage, 1);
    }
    stages->setColumnStretch(1, 1);
    layout->addLayout(stages);

    layout->addWidget(new QLabel(QStringLiteral("Informacion")));
    m_InfoBox = new QPlainTextEdit;
    m_InfoBox->setObjectName(QStringLiteral("information"));
    m_InfoBox->setReadOnly(true);
    // The operator can neither select nor edit the text; OnTimer alone moves the cursor to keep
    // the end in view.
    m_InfoBox->setTextInteractionFlags(Qt::NoTextInteraction);
    m_InfoBox->setMinimumHeight(110);
    layout->addWidget(m_InfoBox);

    QDialogButtonBox* buttons =
        DialogButtons::Make(this, {{DialogButtons::IDOK, DialogButtons::Role::Accept, QStringLiteral("&Cerrar")}});
    m_CloseButton = DialogButtons::Find(buttons, DialogButtons::IDOK);
    // Enabled only by the failure branch of OnTimer. On success the dialog accepts itself instead.
    m_CloseButton->setEnabled(false);
    layout->addWidget(buttons);

    // The timer is only created here; showEvent starts it.
    m_Timer = new QTimer(this);
    connect(m_Timer, &QTimer::timeout, this, &CModemInitDlg::OnTimer);
    resize(420, 300);
}

CModemInitDlg::~CModemInitDlg() = default;

bool CModemInitDlg::SetExchange(CModemExchange* exchange, CModemExchange* secondExchange)
{
    // Both pointers must be non-null, otherwise neither is stored.
    if (!exchange || !secondExchange)
        return false;
    m_pExchange = exchange;
    m_pSecondExchange = secondExchange;
    return true;
}

bool CModemInitDlg::IsModemInitialised() const
{
    return m_bSuccess;
}

int CModemInitDlg::GetProgress() const
{
    return m_Progress->value();
}

QString CModemInitDlg::GetShownText() const
{
    return m_InfoBox->toPlainText();
}

bool CModemInitDlg::IsStageShownReached(int stage) const
{
    // Stages outside 0 to 2 answer false rather than reading past the array.
    return stage >= 0 && stage < 3 && m_StageReached[stage];
}

void CModemInitDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_InfoBox->setFocus();
    // The timer starts only when it has a positive period, the run has not ended and it is not
    // already running, so showing the dialog again does not restart a finished run.
    if (m_Period > 0 && m_bRunning && !m_Timer->isActive())
        m_Timer->start(m_Period);
}

void CModemInitDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape would end the dialog while the worker still runs.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CModemInitDlg::SetStageIcon(int stage, bool reached)
{
    // Kept apart from the pixmap so IsStageShownReached can report what is shown.
    m_StageReached[stage] = reached;
    m_StageIcons[stage]->setPixmap(StageIcon(reached));
}

void CModemInitDlg::Show(const QString& text)
{
    // The texts carry Windows line ends; the box wants plain ones.
    m_InfoBox->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void CModemInitDlg::OnTimer()
{
    if (!m_bRunning || !m_pExchange)
        return;
    const int before = m_Progress->value();
    m_Progress->setValue(qMin(before + 1, 30));
    // The port number is shown counting from 1, so port 0 appears as "1".
    const QString port = QString::number(m_pExchange->GetComPort() + 1);

    // Checks the value from before this tick's step, so the failure comes one tick after the bar
    // reached its last step without a restart.
    if (before == kLastStep) {
        m_bRunning = false;
        m_Timer->stop();
        m_CloseButton->setEnabled(true);
        m_bSuccess = false;
        // The modem information is only shown here and is not added to m_Information.
        Show(m_Information + StringTable::Format(IDS_INIT_INCOMING_MODEM, {m_pExchange->GetModemInfo()}));
        QString warning;
        // With the port reported but no link, the warning names the failed port. With both
        // reported, the modem failed. With neither, no warning is shown.
        if (m_bPortReported && !m_bLinkReported)
            warning = m_pExchange->NamingDevice(StringTable::Format(IDS_INIT_PORT_LINK_FAILED, {port}));
        else if (m_bPortReported && m_bLinkReported)
            warning = StringTable::Text(IDS_INIT_MODEM_FAILED);
        if (!warning.isEmpty()) {
            // The warning is skipped when no application state exists.
            if (ApplicationState* app = ApplicationState::Current())
                app->GetUserInterface().ShowNotice(warning, UserInterface::Icon::Warning);
        }
    } else {
        const bool portOpen = m_pExchange->IsPortOpen();
        // The icon follows the port on each tick and can go back to not reached, while the text
        // reports it only once.
        SetStageIcon(0, portOpen);
        if (portOpen && !m_bPortReported) {
            m_Information = StringTable::Format(IDS_INIT_PORT_CHOSEN, {port});
            Show(m_Information);
            m_bPortReported = true;
            m_Information += StringTable::Format(IDS_INIT_LINKING_PORT, {port});
            Show(m_Information);
        } else if (m_bPortReported && !m_bLinkReported) {
            m_Information += QLatin1Char('.');
            Show(m_Information);
        }

        const bool linkUp = m_pExchange->IsLinkUp();
        SetStageIcon(1, linkUp);
        if (linkUp && !m_bLinkReported) {
            m_Information += StringTable::Text(IDS_INIT_LINK_OK);
            Show(m_Information);
            m_bLinkReported = true;
        } else if (m_bLinkReported && m_Restarts == 0) {
            m_Information += QLatin1Char('.');
            Show(m_Information);
        }

        const bool running = m_pExchange->IsModemRunning();
        SetStageIcon(2, running);
        // Success is checked before the restart test, so a modem that comes up on the last step
        // still ends the run as a success.
        if (running) {
            m_bSuccess = true;
            m_bRunning = false;
            m_Timer->stop();
            accept();
        } else if (m_Progress->value() == kLastStep && m_bPortReported && m_bLinkReported
                   && m_Restarts < kMaxRestarts) {
            m_Progress->setValue(0);
            ++m_Restarts;
            m_Information += StringTable::Format(IDS_INIT_RETRYING, {QString::number(m_Restarts)});
            Show(m_Information);
        } else if (m_Restarts >= 1) {
            m_Information += QLatin1Char('.');
            Show(m_Information);
        }
    }
    // Keeps the end of the growing text in view after each tick.
    m_InfoBox->moveCursor(QTextCursor::End);
    m_InfoBox->ensureCursorVisible();
}
