/*
 * Tests the modem initialisation dialog by calling its OnTimer directly, one call per tick. The
 * first fixture sets flags on the incoming exchange (port open, link up, modem running, worker
 * info) to pick the stage the dialog reaches. Tick counts pin its limits: 30 ticks for the port
 * and link stages, 29 ticks per modem attempt across three restarts. The second fixture runs the
 * real worker thread over a device template that points into an empty folder. It waits for the
 * worker by queuing a signal-strength query, then checks the dialog text, the notices and the
 * application log.
 */
#include "Core/Shell/StringIds.h"
#include "Ui/DataExchange/ModemInitDlg.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemWorker.h"
#include "Core/Shell/AppLog.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/WindowMessages.h"
#include "Support/RecordingUserInterface.h"
#include "Ui/Widgets/DialogButtons.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

class ModemInitDlgTest : public ::testing::Test
{
protected:
    ApplicationState app;
    RecordingUserInterface ui;
    CModemExchange exchange{0};
    CModemExchange second{1};
    CModemInitDlg dialog{nullptr, 0};

    void SetUp() override
    {
        app.SetUserInterface(&ui);
        // Both exchanges must be set before the dialog is shown and ticked.
        ASSERT_TRUE(dialog.SetExchange(&exchange, &second));
        // Port 4 appears as "5" in the texts checked below.
        exchange.SetComPort(4);
        dialog.show();
    }

    // Ticks until the dialog stops; the number of ticks it took.
    int TickUntilStopped(int limit = 400)
    {
        // The limit stops a dialog that never ends; in that case the count equals the limit.
        int ticks = 0;
        while (dialog.IsRunning() && ticks < limit) {
            dialog.OnTimer();
            ++ticks;
        }
        return ticks;
    }

    // The close button is found by the object name DialogButtons::IDOK.
    QPushButton* CloseButton() { return dialog.findChild<QPushButton*>(QString::number(DialogButtons::IDOK)); }

    // String-table texts use CRLF line breaks; the dialog's shown text uses "\n".
    static QString Plain(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }
};

TEST_F(ModemInitDlgTest, RefusesAMissingExchange)
{
    CModemInitDlg other(nullptr, 0);
    // Either exchange missing is refused; the same dialog then accepts both.
    EXPECT_FALSE(other.SetExchange(nullptr, &second));
    EXPECT_FALSE(other.SetExchange(&exchange, nullptr));
    EXPECT_TRUE(other.SetExchange(&exchange, &second));
}

TEST_F(ModemInitDlgTest, ClosesWithSuccessAsSoonAsTheModemRuns)
{
    // Stage 0 is not shown until the port reports open.
    dialog.OnTimer();
    EXPECT_FALSE(dialog.IsStageShownReached(0));
    exchange.SetPortOpen(true);
    dialog.OnTimer();
    EXPECT_TRUE(dialog.IsStageShownReached(0));
    EXPECT_FALSE(dialog.IsStageShownReached(1));
    EXPECT_EQ(dialog.GetShownText(),
              Plain(StringTable::Format(IDS_INIT_PORT_CHOSEN, {QStringLiteral("5")})
                    + StringTable::Format(IDS_INIT_LINKING_PORT, {QStringLiteral("5")})));
    exchange.SetLinkUp(true);
    dialog.OnTimer();
    EXPECT_TRUE(dialog.IsStageShownReached(1));
    EXPECT_TRUE(dialog.GetShownText().endsWith(Plain(StringTable::Text(IDS_INIT_LINK_OK))));
    EXPECT_TRUE(dialog.isVisible());
    // The close button stays disabled while the initialisation is still running.
    EXPECT_FALSE(CloseButton()->isEnabled());

    exchange.SetModemRunning(true);
    // Once the modem runs, a single tick closes the dialog as accepted, with no notice.
    dialog.OnTimer();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsModemInitialised());
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(ModemInitDlgTest, APortThatNeverOpensShowsTheWorkersReasonWithoutAWarning)
{
    exchange.SetModemInfo(StringTable::Text(IDS_MODEM_PORT_ACCESS_FAILED));
    // The port stage gives up after 30 ticks. The progress stands at 30 and the worker's reason is
    // shown under the incoming-modem heading.
    EXPECT_EQ(TickUntilStopped(), 30);
    EXPECT_FALSE(dialog.IsModemInitialised());
    EXPECT_TRUE(CloseButton()->isEnabled());
    EXPECT_EQ(dialog.GetProgress(), 30);
    EXPECT_EQ(dialog.GetShownText(),
              Plain(StringTable::Format(IDS_INIT_INCOMING_MODEM, {StringTable::Text(IDS_MODEM_PORT_ACCESS_FAILED)})));
    EXPECT_TRUE(dialog.GetShownText().startsWith(QStringLiteral("Modem Entrante:\n")));
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    CloseButton()->click();
    // The dialog stays open after a failure until the close button is clicked.
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ModemInitDlgTest, ALinkThatNeverComesUpNamesThePortAndItsDeviceWithoutRestarting)
{
    // An open port whose link never comes up times out after 30 ticks without a restart. One
    // warning is raised, naming the port and the device path.
    exchange.SetDevicePath(QStringLiteral("/dev/ttyUSB4"));
    exchange.SetPortOpen(true);
    EXPECT_EQ(TickUntilStopped(), 30);
    EXPECT_EQ(dialog.GetRestarts(), 0);
    ASSERT_EQ(ui.notices.size(), 1);
    // The warning as it always read, then the device (its last line ends in a blank).
    const QString warning = StringTable::Format(IDS_INIT_PORT_LINK_FAILED, {QStringLiteral("5")});
    ASSERT_TRUE(warning.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(ui.notices[0].text, warning + QStringLiteral("(/dev/ttyUSB4)"));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    // One dot per tick after the port was reported, 28 of them.
    EXPECT_TRUE(dialog.GetShownText().contains(Plain(StringTable::Format(IDS_INIT_LINKING_PORT, {QStringLiteral("5")}))
                                               + QString(28, QLatin1Char('.'))));
}

TEST_F(ModemInitDlgTest, AModemThatNeverRunsIsRestartedThreeTimesThenReported)
{
    exchange.SetPortOpen(true);
    exchange.SetLinkUp(true);
    exchange.SetModemInfo(StringTable::Text(IDS_MODEM_INIT_FAILED));
    // Four attempts of 29 ticks each, plus one tick: 117 ticks, with three restarts.
    EXPECT_EQ(TickUntilStopped(), 4 * 29 + 1);
    EXPECT_EQ(dialog.GetRestarts(), 3);
    const QString shown = dialog.GetShownText();
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_TRUE(shown.contains(Plain(StringTable::Format(IDS_INIT_RETRYING, {QString::number(attempt)}))))
            << attempt;
    // No fourth retry is announced.
    EXPECT_FALSE(shown.contains(Plain(StringTable::Format(IDS_INIT_RETRYING, {QStringLiteral("4")}))));
    EXPECT_TRUE(shown.endsWith(
        Plain(StringTable::Format(IDS_INIT_INCOMING_MODEM, {StringTable::Text(IDS_MODEM_INIT_FAILED)}))));
    ASSERT_EQ(ui.notices.size(), 1);
    // After the restarts, a single notice reports the modem failure.
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_INIT_MODEM_FAILED));
    EXPECT_FALSE(dialog.IsModemInitialised());
}

// The dialog over the worker itself, started without a modem: the device
// template points into an empty folder.
class ModemInitWithoutModemTest : public ::testing::Test
{
protected:
    // The folder is declared first, so it exists before the application state takes its
    // configuration path from it, and it outlives that state.
    QTemporaryDir folder;
    ApplicationState app{folder.filePath(QStringLiteral("Tavrin.conf"))};
    RecordingUserInterface ui;
    // Taken from app, which must therefore be constructed before this member.
    CModemExchange& exchange = app.GetIncomingExchange();
    std::mutex lock;
    std::condition_variable changed;
    int signalReports = 0;

    void SetUp() override
    {
        app.SetUserInterface(&ui);
        app.GetSettings().SetAppLogFileLoc(folder.filePath(QStringLiteral("TavrinAppLog.log")));
        app.GetSettings().SetErrLogFileLoc(folder.filePath(QStringLiteral("ErrorLog.log")));
        app.GetSettings().SetSerialDeviceTemplate(folder.filePath(QStringLiteral("ttyUSB%1")));
        // Connected without a context object, so the slot runs on whichever thread posts the
        // message, possibly the worker's. It counts signal-strength posts under the lock and wakes
        // WaitForWorker.
        QObject::connect(&exchange, &CModemExchange::MessagePosted, [this](int message, qintptr, qintptr) {
            std::lock_guard guard(lock);
            signalReports += message == WM_SIGNAL_STRENGTH;
            changed.notify_all();
        });
    }

    // The worker serves one request at a time: once the signal query queued
    // after the initialisation is answered, the initialisation is over.
    bool WaitForWorker()
    {
        const CThreadMessage query(TM_GET_SIGNAL_STRENGTH);
        // Queued after the initialisation request, so its answer marks the end of the
        // initialisation.
        exchange.AddThreadMessage(&query);
        std::unique_lock guard(lock);
        // Gives up after 10 seconds, and returns false then.
        return changed.wait_for(guard, std::chrono::seconds(10), [this] { return signalReports > 0; });
    }

    QString AppLog()
    {
        // An empty string when the log cannot be opened.
        QFile log(app.GetAppLog().Path());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

TEST_F(ModemInitWithoutModemTest, APortThatDoesNotOpenIsShownFailedAndItsDeviceNamed)
{
    // Port 1 maps through the template to ttyUSB1 in the empty folder, so the device does not
    // exist.
    exchange.SetComPort(1);
    const QString device = folder.filePath(QStringLiteral("ttyUSB1"));
    ModemTimings timings;
    timings.passPeriod = 20;
    CModemWorkerThread worker(exchange, timings);
    ASSERT_TRUE(worker.Start());
    CModemInitDlg dialog(nullptr, 0);
    ASSERT_TRUE(dialog.SetExchange(&exchange, &app.GetOutgoingExchange()));
    dialog.show();
    // The initialisation is requested only after the dialog is shown and the worker started.
    exchange.RequestModemInit();
    const bool served = WaitForWorker();
    // With m_bClosing set, the test expects the worker to end within 5000 ms.
    app.m_bClosing = 1;
    EXPECT_TRUE(worker.Wait(5000));
    // served is asserted only after the worker has been told to close, so a failure leaves no
    // running request behind.
    ASSERT_TRUE(served);

    int ticks = 0;
    // No stage is ever reached on any tick, and the dialog stops after 30 ticks.
    for (; dialog.IsRunning() && ticks < 400; ++ticks) {
        dialog.OnTimer();
        EXPECT_FALSE(dialog.IsStageShownReached(0)) << ticks;
    }
    EXPECT_EQ(ticks, 30);
    EXPECT_FALSE(dialog.IsModemInitialised());
    for (int stage = 0; stage < 3; ++stage)
        EXPECT_FALSE(dialog.IsStageShownReached(stage)) << stage;
    // The worker's reason, followed by the device path in parentheses.
    const QString reason = StringTable::Text(IDS_MODEM_PORT_ACCESS_FAILED) + QStringLiteral(" (") + device + u')';
    EXPECT_EQ(
        dialog.GetShownText(),
        StringTable::Format(IDS_INIT_INCOMING_MODEM, {reason}).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // A port that never opened is told in the box alone.
    EXPECT_TRUE(ui.notices.isEmpty());

    const QString log = AppLog();
    // The application log records the failure with the device path, and no success line.
    EXPECT_FALSE(log.contains(QStringLiteral("Modem COM Port Initialisation|Initialised Successfully")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Modem COM Port Initialisation|Failed to Initialise|") + device))
        << log.toStdString();
}

TEST_F(ModemInitDlgTest, EnterAndEscapeDoNotEndTheDialog)
{
    // Each key is sent straight to the dialog; none of them closes it or stops the initialisation.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
        EXPECT_TRUE(dialog.isVisible()) << key;
    }
    EXPECT_TRUE(dialog.IsRunning());
}

} // namespace
