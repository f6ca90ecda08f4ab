#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemWorker.h"
#include "Core/Platform/Windows1252.h"
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/UnrecognisedReport.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/WindowMessages.h"
#include "ModemTestSupport.h"
#include "Support/RecordingUserInterface.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// The messages the worker posts, recorded on its own thread.
class PostedMessages
{
public:
    struct Post
    {
        int message;
        qintptr wParam;
        qintptr lParam;
    };

    void Watch(CModemExchange& exchange)
    {
        QObject::connect(&exchange, &CModemExchange::MessagePosted, [this](int message, qintptr w, qintptr l) {
            std::lock_guard guard(m_Lock);
            m_Posts.push_back({message, w, l});
            m_Changed.notify_all();
        });
    }
    bool WaitFor(int message, int count, int timeoutMs = 10000)
    {
        std::unique_lock guard(m_Lock);
        return m_Changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                  [&] { return CountLocked(message) >= count; });
    }
    std::vector<Post> Of(int message)
    {
        std::lock_guard guard(m_Lock);
        std::vector<Post> found;
        for (const Post& post : m_Posts)
            if (post.message == message)
                found.push_back(post);
        return found;
    }

private:
    int CountLocked(int message) const
    {
        int count = 0;
        for (const Post& post : m_Posts)
            count += post.message == message;
        return count;
    }

    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<Post> m_Posts;
};

// The text that the main thread stores of a report.
QString TextOf(const CSmsMessage& report)
{
    if (const auto* unrecognised = dynamic_cast<const CUnrecognisedReport*>(&report))
        return unrecognised->GetMessageText();
    return report.GetRawText();
}

// Short waits, and no sweep unless a test asks for one, so that the commands
// on the line are those of the test's own requests.
ModemTimings WorkerTimings()
{
    ModemTimings timings = ShortTimings();
    timings.sweepPeriod = 600000;
    return timings;
}

// After the speed change the modem is brought back in step: its echo on,
// then a line of blanks that switches it off again. Last, the question of
// the character set it shows texts in.
const QList<QByteArray> kFalcomInit = {"ATZ",   "ATX0 E0 S0=0 V1", "AT+IPR=19200",       "ATE1",
                                       "AT E0", "AT+CMGF=1",       "AT+CSMP=17,180,0,0", "AT+CSCS?"};

class ModemWorkerTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    ApplicationState app{folder.filePath(QStringLiteral("Tavrin.conf"))};
    RecordingUserInterface ui;
    SimulatedModem sim;
    CModemExchange& exchange = app.GetIncomingExchange();
    PostedMessages posted;
    std::unique_ptr<CModemWorkerThread> worker;

    void SetUp() override
    {
        app.SetUserInterface(&ui);
        CRegistrySettings& settings = app.GetSettings();
        settings.SetErrLogFileLoc(folder.filePath(QStringLiteral("ErrorLog.log")));
        settings.SetIncomingSMSLogFileLoc(folder.filePath(QStringLiteral("IncomingSMSLog.log")));
        settings.SetAppLogFileLoc(folder.filePath(QStringLiteral("TavrinAppLog.log")));
        settings.SetInstallationDirectory(folder.path() + QLatin1Char('/'));
        settings.SetSerialDeviceTemplate(sim.DeviceTemplate());
        exchange.SetComPort(0);
        posted.Watch(exchange);
    }

    void TearDown() override
    {
        app.m_bClosing = 1;
        if (worker) {
            EXPECT_TRUE(worker->Wait(5000));
        }
    }

    void StartWorker(const ModemTimings& timings = WorkerTimings())
    {
        worker = std::make_unique<CModemWorkerThread>(exchange, timings);
        ASSERT_TRUE(worker->Start());
    }

    // Starts the worker and brings the modem up.
    void StartInitialised(const ModemTimings& timings = WorkerTimings())
    {
        StartWorker(timings);
        exchange.RequestModemInit();
        ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, 1));
        ASSERT_TRUE(exchange.IsModemRunning());
    }

    // Starts with sweeps that come every sweepPeriod, right after the first,
    // over the empty SIM.
    void StartAfterASweep(int sweepPeriod)
    {
        ModemTimings timings = ShortTimings();
        timings.sweepPeriod = sweepPeriod;
        StartInitialised(timings);
        ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGL", 1, 10000));
        WaitForWorker();
    }

    void Queue(const CThreadMessage& request) { ASSERT_TRUE(exchange.AddThreadMessage(&request)); }

    // Waits until the worker has finished everything queued before: it
    // serves one request at a time, in order.
    void WaitForWorker()
    {
        const int before = int(posted.Of(WM_SIGNAL_STRENGTH).size());
        Queue(CThreadMessage(TM_GET_SIGNAL_STRENGTH));
        ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, before + 1));
    }

    QStringList FileLines(const QString& name) const
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return Windows1252::Decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Error-log lines without their date and time.
    QStringList ErrorLog() const
    {
        QStringList lines;
        for (const QString& line : FileLines(QStringLiteral("ErrorLog.log")))
            lines << line.section(QLatin1Char('|'), 2);
        return lines;
    }
};

TEST_F(ModemWorkerTest, InitialisesEitherModemTypeAndReportsTheSignal)
{
    struct Case
    {
        int type;
        QList<QByteArray> commands;
    };
    const Case cases[] = {
        {0, kFalcomInit + QList<QByteArray>{"AT+CSQ"}},
        {2,
         {"ATZ", "ATX0 E0 S0=0 V1", "AT+IPR=19200", "ATE1", "AT E0", "AT+CPMS=\"SM\"", "AT^SSMSS=1",
          "AT+CNMI=2,1,0,0,1", "AT+CMGF=1", "AT+CSMP=17,180,0,0", "AT+CSCS?", "AT+CSQ"}},
    };
    StartWorker();
    int inits = 0;
    for (const Case& c : cases) {
        // The type is taken from the exchange at every initialisation.
        sim.modem->ClearRecords();
        exchange.SetModemType(c.type);
        exchange.RequestModemInit();
        EXPECT_FALSE(exchange.IsPortOpen());
        ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, ++inits)) << c.type;
        EXPECT_TRUE(exchange.IsPortOpen());
        EXPECT_TRUE(exchange.IsLinkUp());
        EXPECT_TRUE(exchange.IsModemRunning());
        EXPECT_TRUE(exchange.GetModemInfo().isEmpty());
        QList<QByteArray> commands = sim.modem->Commands();
        if (inits > 1)
            commands.removeFirst(); // the reset that releases the previous modem
        EXPECT_EQ(commands, c.commands) << c.type;
    }
    EXPECT_EQ(posted.Of(WM_SIGNAL_STRENGTH).back().wParam, 21);
}

TEST_F(ModemWorkerTest, TheValidityPeriodNoticeIsShownFromTheMainThread)
{
    sim.modem->SetFault("AT+CSMP", ModemSimulator::Fault::Error);
    StartInitialised();
    // The worker only hands the notice over; it shows when the main thread
    // runs its events.
    EXPECT_TRUE(ui.notices.isEmpty());
    QDeadlineTimer deadline(10000);
    while (ui.notices.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_SMS_EXPIRY_NOT_SET));
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Information);
    // The modem runs all the same.
    EXPECT_TRUE(exchange.IsModemRunning());
}

TEST_F(ModemWorkerTest, AFailedInitialisationKeepsTheReasonForTheDialog)
{
    exchange.SetComPort(5); // no such device
    StartWorker();
    exchange.RequestModemInit();
    // The port does not open: no stage is reached, and the reason names the
    // device tried after the text that tells the open failed.
    WaitForWorker();
    EXPECT_FALSE(exchange.IsPortOpen());
    EXPECT_FALSE(exchange.IsLinkUp());
    EXPECT_FALSE(exchange.IsModemRunning());
    const QString device = sim.folder.filePath(QStringLiteral("ttySIM5"));
    EXPECT_EQ(exchange.GetModemInfo(),
              StringTable::Text(IDS_MODEM_PORT_ACCESS_FAILED) + QStringLiteral(" (") + device + QLatin1Char(')'));
    const QString appLog = FileLines(QStringLiteral("TavrinAppLog.log")).join(QLatin1Char('\n'));
    EXPECT_FALSE(appLog.contains(QStringLiteral("Modem COM Port Initialisation|Initialised Successfully")))
        << appLog.toStdString();
    EXPECT_TRUE(appLog.contains(QStringLiteral("Modem COM Port Initialisation|Failed to Initialise|") + device))
        << appLog.toStdString();

    // A later initialisation on the right port succeeds and polling starts.
    exchange.SetComPort(0);
    exchange.RequestModemInit();
    ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, 2)); // after the one of WaitForWorker
    EXPECT_TRUE(exchange.IsModemRunning());
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), true);
    EXPECT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
}

TEST_F(ModemWorkerTest, SendsQueuedSmsWithTheExactBytesAndRecordsThem)
{
    StartInitialised();
    sim.modem->ClearRecords();
    Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("+34600111222"), QStringLiteral("kcmd:config")));
    Queue(CThreadMessage(TM_SEND_ACK, QStringLiteral("+34600111333"), QString(), 7));
    ASSERT_TRUE(posted.WaitFor(WM_SMS_SENT, 2));
    EXPECT_EQ(sim.modem->Received(),
              QByteArray("AT+CMGS=\"+34600111222\"\rkcmd:config\x1a\r"
                         "AT+CMGS=\"+34600111333\"\rkcmd:ack 7\x1a\r"));
    for (const PostedMessages::Post& post : posted.Of(WM_SMS_SENT)) {
        EXPECT_EQ(post.wParam, 0);
        EXPECT_EQ(post.lParam, 0);
    }
    CSentSmsRecord record;
    ASSERT_TRUE(exchange.GetSentMessage(&record));
    EXPECT_EQ(record.Number, QStringLiteral("+34600111222"));
    EXPECT_EQ(record.Text, QStringLiteral("kcmd:config"));
    EXPECT_LE(qAbs(record.Time.secsTo(QDateTime::currentDateTime())), 60);
    ASSERT_TRUE(exchange.GetSentMessage(&record));
    EXPECT_EQ(record.Text, QStringLiteral("kcmd:ack 7"));
    EXPECT_FALSE(exchange.GetSentMessage(&record));
}

TEST_F(ModemWorkerTest, AFailedSendIsRecordedAndLoggedWithItsText)
{
    StartInitialised();
    sim.modem->SetFault("AT+CMGS", ModemSimulator::Fault::Error);
    Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("+34600111222"), QStringLiteral("kcmd:lock")));
    ASSERT_TRUE(posted.WaitFor(WM_SMS_FAILED, 1));
    CSentSmsRecord record;
    ASSERT_TRUE(exchange.GetFailedMessage(&record));
    EXPECT_EQ(record.Number, QStringLiteral("+34600111222"));
    EXPECT_EQ(record.Text, QStringLiteral("kcmd:lock"));
    EXPECT_EQ(exchange.GetSentCount(), 0);
    WaitForWorker();
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("OG|OutgoingThreadProc|") + StringTable::Text(IDS_MODEM_SEND_FAILED)
                                    + QStringLiteral("|+34600111222 - kcmd:lock")));
}

TEST_F(ModemWorkerTest, ASendBeforeInitialisationFailsWithTheHandlersReason)
{
    StartWorker();
    Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("+34600111222"), QStringLiteral("hola")));
    ASSERT_TRUE(posted.WaitFor(WM_SMS_FAILED, 1));
    EXPECT_EQ(exchange.GetFailedCount(), 1);
    WaitForWorker();
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("OG|OutgoingThreadProc|")
                                    + StringTable::Text(IDS_MODEM_NOT_INITIALISED)
                                    + QStringLiteral("|+34600111222 - hola")));
}

TEST_F(ModemWorkerTest, ANumberWithAQuoteOrSemicolonNeverReachesTheLine)
{
    StartInitialised();
    sim.modem->ClearRecords();
    Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("+34600\";ATD112;"), QStringLiteral("hola")));
    Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("600111222;"), QStringLiteral("hola")));
    ASSERT_TRUE(posted.WaitFor(WM_SMS_FAILED, 2));
    EXPECT_TRUE(sim.modem->Received().isEmpty());
    EXPECT_EQ(exchange.GetFailedCount(), 2);
}

TEST_F(ModemWorkerTest, ANotifiedMessageIsReadHandedOverAndDeletedOnlyOnceStored)
{
    StartInitialised(); // no sweep: only the notice may find it
    sim.modem->ClearRecords();
    const QByteArray text = "LOGGER:12345678 UNIT:87654321 INS:+34600999888 DMA:Centro loc:L-12";
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", text), true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));

    // Read in text mode, then in PDU mode (no keyword of the text messages),
    // and used in text form; not deleted while its report is not stored.
    // The text ends where the modem is back in step.
    const QList<QByteArray> expected = {"AT+CMGR=" + QByteArray::number(slot),
                                        "ATE1",
                                        "AT  E0",
                                        "AT+CMGF=0",
                                        "AT+CMGR=" + QByteArray::number(slot),
                                        "AT+CMGF=1",
                                        "AT+CSMP=17,180,0,0"};
    WaitForWorker();
    EXPECT_EQ(sim.modem->Commands().mid(0, expected.size()), expected);
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGD"), 0);
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});

    EXPECT_EQ(posted.Of(WM_SMS_RECEIVED)[0].lParam, 0);
    ASSERT_EQ(exchange.PeekReportType(), 1);
    const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
    auto* install = dynamic_cast<CInstallerCommandReport*>(report.get());
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->GetSIMIndex(), slot);
    EXPECT_EQ(install->GetSender(), QStringLiteral("+34600111222"));
    EXPECT_EQ(install->GetInstallerNumber(), QStringLiteral("+34600999888"));
    EXPECT_EQ(install->GetRawText(), QString::fromLatin1(text));

    // Stored: the slot is emptied without waiting for a request.
    exchange.ReportHandled(slot, true);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGD=" + QByteArray::number(slot), 1, 5000));
    EXPECT_TRUE(sim.modem->WaitUntil([](const ModemSimulator& modem) { return modem.SlotsUnlocked().empty(); }, 5000));

    const QStringList raw = FileLines(QStringLiteral("RawMessages.txt"));
    ASSERT_EQ(raw.size(), 2);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] \\d\\d:\\d\\d:\\d\\d \\d{4}$"))
            .match(raw[0])
            .hasMatch())
        << raw[0].toStdString();
    EXPECT_EQ(raw[1], QStringLiteral(" Received message from +34600111222: ") + QString::fromLatin1(text));
    // The first read in text mode creates the diagnostic file with its body only.
    EXPECT_EQ(FileLines(QStringLiteral("SMSLog.txt")), QStringList{QString::fromLatin1(text)});
}

TEST_F(ModemWorkerTest, AMessageOfSeveralLinesIsHandedOverWhole)
{
    StartInitialised();
    sim.modem->StoreMessage(Sms("+34600111222", "hola\nque tal"), true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    ASSERT_EQ(exchange.PeekReportType(), 7);
    const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
    EXPECT_EQ(static_cast<CUnrecognisedReport&>(*report).GetMessageText(), QStringLiteral("hola\nque tal"));
}

TEST_F(ModemWorkerTest, AMessageNoParserTakesIsHandedOverAsUnrecognised)
{
    StartInitialised();
    const QByteArray text = "GNET0042,4F,D2303927400A000F070A190E1E#01"; // a wrong check value
    sim.modem->StoreMessage(Sms("+34600111222", text), true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    ASSERT_EQ(exchange.PeekReportType(), 7);
    const std::unique_ptr<CSmsMessage> taken = exchange.TakeReport();
    const CUnrecognisedReport& report = static_cast<CUnrecognisedReport&>(*taken);
    EXPECT_EQ(report.GetMessageText(), QString::fromLatin1(text));
    EXPECT_EQ(report.GetRawText(), QString::fromLatin1(text));
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("IT|IncomingThreadProc|") + StringTable::Text(IDS_SMS_PROCESS_FAILED)
                                    + u'|' + QString::fromLatin1(text)));
}

TEST_F(ModemWorkerTest, TheSweepFindsMessagesLeftOnTheSim)
{
    sim.modem->StoreMessageAt(3, Sms("+34600111222", "uno"), false);
    sim.modem->StoreMessageAt(9, Sms("+34600111333", "TAVR:STATUS"), false);
    StartInitialised(ShortTimings());
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 2));
    EXPECT_EQ(exchange.GetReportCount(), 2);
    EXPECT_EQ(exchange.PeekReportType(), 7);
    const std::unique_ptr<CSmsMessage> first = exchange.TakeReport();
    EXPECT_EQ(static_cast<CUnrecognisedReport&>(*first).GetMessageText(), QStringLiteral("uno"));
    EXPECT_EQ(exchange.PeekReportType(), 8);
    const std::unique_ptr<CSmsMessage> second = exchange.TakeReport();
    // Messages found by the sweep are not written to the raw-message file.
    EXPECT_TRUE(FileLines(QStringLiteral("RawMessages.txt")).isEmpty());

    // Handed over and not answered: later sweeps leave them alone.
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGL", 2, 5000));
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGR=3"), 2); // text and PDU form, once
    // The first could not be stored: it stays and is read again; the second
    // was stored and is deleted.
    exchange.ReportHandled(first->GetSIMIndex(), false);
    exchange.ReportHandled(second->GetSIMIndex(), true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 3));
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGD=9", 1, 5000));
    const std::unique_ptr<CSmsMessage> again = exchange.TakeReport();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSIMIndex(), 3);
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{3});
}

TEST_F(ModemWorkerTest, SignalQueriesPostTheQualityOrZeroAndLogTheMissingModemOnce)
{
    StartWorker();
    for (int i = 0; i < 5; ++i)
        Queue(CThreadMessage(TM_GET_SIGNAL_STRENGTH));
    ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, 5));
    for (const PostedMessages::Post& post : posted.Of(WM_SIGNAL_STRENGTH))
        EXPECT_EQ(post.wParam, 0);
    EXPECT_EQ(ErrorLog().count(QStringLiteral("TC|UpdateSignalStrength|Modem is not initialised|")), 1);

    exchange.RequestModemInit();
    ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, 6));
    sim.modem->SetSignal(17, 99);
    Queue(CThreadMessage(TM_GET_SIGNAL_STRENGTH));
    ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, 7));
    EXPECT_EQ(posted.Of(WM_SIGNAL_STRENGTH).back().wParam, 17);
    EXPECT_EQ(posted.Of(WM_SIGNAL_STRENGTH).back().lParam, 0);
}

TEST_F(ModemWorkerTest, RequestsWithoutWorkAreTakenAndDiscarded)
{
    StartInitialised();
    sim.modem->ClearRecords();
    Queue(CThreadMessage(9, QStringLiteral("+34600111222"), QStringLiteral("x")));
    Queue(CThreadMessage(TM_STOP_POLLING));
    Queue(CThreadMessage(TM_GET_SIGNAL_STRENGTH));
    ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, 2));
    EXPECT_FALSE(exchange.HasThreadMessage());
    EXPECT_EQ(sim.modem->Commands(), QList<QByteArray>{"AT+CSQ"});
    // Polling is off: an announced message waits on the SIM.
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), true);
    Queue(CThreadMessage(TM_GET_SIGNAL_STRENGTH));
    ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, 3));
    EXPECT_EQ(sim.modem->StoredIndexes().size(), 1);
    EXPECT_EQ(exchange.GetReportCount(), 0);
}

TEST_F(ModemWorkerTest, ALineDroppedDuringAReadIsReportedAndTheModemComesBack)
{
    StartInitialised();
    sim.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Drop);
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), true);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGR=", 1, 5000));
    // The failure reaches the error log and the message stays on the SIM.
    const QString readFailed = QStringLiteral("IT|IncomingThreadProc|") + StringTable::Text(IDS_SIM_READ_FAILED) + u'|'
        + StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR);
    WaitForWorker();
    EXPECT_TRUE(ErrorLog().contains(readFailed));
    EXPECT_EQ(sim.modem->StoredIndexes().size(), 1);
    EXPECT_TRUE(worker->IsRunning());

    sim.modem->ClearFaults();
    exchange.RequestModemInit();
    ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, 3)); // start, WaitForWorker, this one
    EXPECT_TRUE(exchange.IsModemRunning());
    sim.modem->Announce(sim.modem->StoredIndexes().first());
    EXPECT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
}

TEST_F(ModemWorkerTest, ALostLineIsLoggedOnceAndOpenedAgainWithoutTheOperator)
{
    ModemTimings timings = WorkerTimings();
    timings.reopenPeriod = 50;
    StartInitialised(timings);
    sim.modem->DropLine();
    // Opened and initialised again by the worker alone.
    ASSERT_TRUE(sim.modem->WaitForCommand("ATZ", 2, 10000));
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CSMP", 2, 10000));
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    EXPECT_TRUE(exchange.IsModemRunning());
    EXPECT_EQ(ErrorLog().filter(QStringLiteral("IT|IncomingThreadProc|Modem line lost|")).size(), 1);
}

TEST_F(ModemWorkerTest, AModemThatRefusesItsSetUpOnceWhileComingBackIsTriedAgain)
{
    ModemTimings timings = WorkerTimings();
    timings.reopenPeriod = 50;
    timings.reopenPeriodMax = 100;
    StartInitialised(timings);
    sim.modem->SetFault("AT+CMGF", ModemSimulator::Fault::Error, 0, 1);
    sim.modem->DropLine();
    // The first initialisation after the drop fails at the message mode; a
    // later one brings the modem back.
    ASSERT_TRUE(sim.modem->WaitForCommand("ATZ", 3, 10000));
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    EXPECT_TRUE(exchange.IsModemRunning());
}

TEST_F(ModemWorkerTest, AModemSilentAtStartIsInitialisedOnceItAnswersAndItsMessagesRead)
{
    ModemTimings timings = WorkerTimings();
    timings.probeReplyWait = 200;
    timings.reopenPeriod = 20;
    timings.reopenPeriodMax = 100;
    sim.modem->SetSilent(true);
    sim.modem->StoreMessageAt(4, Sms("+34600111222", "TAVR:STATUS"), false);
    StartWorker(timings);
    exchange.RequestModemInit();
    WaitForWorker();
    EXPECT_FALSE(exchange.IsModemRunning());
    EXPECT_EQ(exchange.GetModemInfo(), StringTable::Text(IDS_MODEM_INIT_FAILED));

    // Switched on: taken up without the operator, and what waited on the
    // SIM is read at once.
    sim.modem->SetSilent(false);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    EXPECT_TRUE(exchange.IsModemRunning());
    EXPECT_EQ(exchange.TakeReport()->GetSIMIndex(), 4);
}

TEST_F(ModemWorkerTest, ANoticeForASlotTheSweepHandledNeitherReadsItAgainNorLogsAnError)
{
    sim.modem->StoreMessageAt(3, Sms("+34600111222", "TAVR:STATUS"), false);
    // Its notice comes while the sweep is at work.
    sim.modem->AnnounceAfter("AT+CMGL", 3);
    StartInitialised(ShortTimings());
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    const std::unique_ptr<CSmsMessage> swept = exchange.TakeReport();
    ASSERT_EQ(swept->GetSIMIndex(), 3);
    const int reads = sim.modem->CountCommands("AT+CMGR=3");

    // Notices are looked at in order: once a message announced later is
    // handed over, the notice of slot 3 was seen while its report was still
    // being stored, and it was not read again.
    sim.modem->StoreMessageAt(5, Sms("+34600111333", "TAVR:STATUS"), true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 2));
    EXPECT_EQ(exchange.TakeReport()->GetSIMIndex(), 5);
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGR=3"), reads);

    // A notice seen only once the report was stored and the slot emptied
    // finds the slot empty, which is no failure.
    exchange.ReportHandled(3, true);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGD=3", 1, 5000));
    sim.modem->Announce(3);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGR=3", reads + 1, 5000));
    WaitForWorker();
    EXPECT_TRUE(ErrorLog().filter(StringTable::Text(IDS_SIM_READ_FAILED)).isEmpty())
        << ErrorLog().join(u'\n').toStdString();
    EXPECT_EQ(exchange.GetReportCount(), 0);
}

// A first message is handed over and stored; the fault is set for its delete.
class ModemWorkerDeleteTest : public ModemWorkerTest
{
protected:
    int slot = 0;

    void HandOverFirst(ModemTimings timings = WorkerTimings())
    {
        StartInitialised(timings);
        slot = sim.modem->StoreMessage(Sms("+34600111222", "TAVR:STATUS"), true);
        ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
        ASSERT_NE(exchange.TakeReport(), nullptr);
    }
    bool SlotsEmpty(int timeoutMs = 5000)
    {
        return sim.modem->WaitUntil([](const ModemSimulator& modem) { return modem.SlotsUnlocked().empty(); },
                                    timeoutMs);
    }
    // Another sender's message, which the modem puts in the lowest free slot.
    static ModemSimulator::StoredMessage Next()
    {
        ModemSimulator::StoredMessage next = Sms("+34600111333", "hola");
        next.timestamp = "24/05/06,07:09:10+04";
        return next;
    }
    void ExpectNextHandedOverAndKept()
    {
        ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 2));
        const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->GetSender(), QStringLiteral("+34600111333"));
        EXPECT_EQ(report->GetSIMIndex(), slot);
        // Not deleted unread: it waits on the SIM for its report to be stored.
        WaitForWorker();
        EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});
        EXPECT_EQ(sim.modem->CountCommands("AT+CMGD="), 1);
        exchange.ReportHandled(slot, true);
        EXPECT_TRUE(SlotsEmpty());
        EXPECT_EQ(exchange.GetReportCount(), 0);
    }
};

TEST_F(ModemWorkerDeleteTest, AMessageInASlotWhoseDeleteWentUnansweredIsReadNotDeleted)
{
    HandOverFirst();
    // The modem empties the slot at once; its OK comes after the delete's wait.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Late, WorkerTimings().deleteReplyWait + 1000, 1);
    exchange.ReportHandled(slot, true);
    ASSERT_TRUE(SlotsEmpty());
    ASSERT_EQ(sim.modem->StoreMessage(Next(), true), slot);
    ExpectNextHandedOverAndKept();
}

TEST_F(ModemWorkerDeleteTest, AMessageThatTookTheSlotWhileTheLineWasDownIsReadNotDeleted)
{
    ModemTimings timings = WorkerTimings();
    timings.reopenPeriod = 50;
    HandOverFirst(timings);
    // The slot is emptied and the line drops before the OK; the new
    // message's notice is lost with the line.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Drop, 0, 1);
    exchange.ReportHandled(slot, true);
    ASSERT_TRUE(SlotsEmpty());
    ASSERT_EQ(sim.modem->StoreMessage(Next(), false), slot);
    ExpectNextHandedOverAndKept();
    EXPECT_EQ(sim.modem->DropCount(), 1);
}

struct RefusedDelete
{
    const char* name;
    int readDelay;    // how late the read after the refusal answers: later than the stray OK, or not
    int failureLines; // "Fallo al borrar mensaje SIM" lines
};

void PrintTo(const RefusedDelete& c, std::ostream* out)
{
    *out << c.name;
}

class ModemWorkerRefusedDeleteTest : public ModemWorkerDeleteTest, public ::testing::WithParamInterface<RefusedDelete>
{ };

TEST_P(ModemWorkerRefusedDeleteTest, AStrayOkAfterTheRefusalLeavesTheMessageStoredOnce)
{
    HandOverFirst(ShortTimings());
    const int sweeps = sim.modem->CountCommands("AT+CMGL");
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::ErrorThenOk, 300, 1);
    if (GetParam().readDelay > 0)
        sim.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Late, GetParam().readDelay, 1);
    exchange.ReportHandled(slot, true);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGD=", 2, 5000));
    ASSERT_TRUE(SlotsEmpty());
    // Sweeps after the delete hand nothing over again.
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGL", sweeps + 2, 5000));
    WaitForWorker();
    EXPECT_EQ(posted.Of(WM_SMS_RECEIVED).size(), 1u);
    EXPECT_EQ(exchange.GetReportCount(), 0);
    const QString failed = QStringLiteral("IT|IncomingThreadProc|") + StringTable::Text(IDS_SIM_DELETE_FAILED) + u'|'
        + StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR);
    EXPECT_EQ(ErrorLog().count(failed), GetParam().failureLines);
}

// The slot is read before the delete is tried again: the message is still
// there, as read, so the failure is logged and the delete tried again.
INSTANTIATE_TEST_SUITE_P(Cases, ModemWorkerRefusedDeleteTest,
                         ::testing::Values(RefusedDelete{"the read's answer follows the stray OK", 0, 1},
                                           RefusedDelete{"the stray OK comes before the read's answer", 600, 1}));

// What lands in the slot a stored message left is a message of its own,
// however much it looks like the one stored.
struct LandsInTheFreedSlot
{
    const char* name;
    QByteArray firstText;
    QByteArray secondText;
    QByteArray secondStamp;
    QByteArray phonebookName; // the name text-mode headers show for the sender
    bool announced;
};

void PrintTo(const LandsInTheFreedSlot& c, std::ostream* out)
{
    *out << c.name;
}

class ModemWorkerFreedSlotTest : public ModemWorkerDeleteTest, public ::testing::WithParamInterface<LandsInTheFreedSlot>
{ };

TEST_P(ModemWorkerFreedSlotTest, IsHandedOverNotDeletedUnread)
{
    const LandsInTheFreedSlot& c = GetParam();
    const QByteArray sender = "+34600111444";
    sim.modem->SetPhonebookName(sender, c.phonebookName);
    StartInitialised(ShortTimings());
    slot = sim.modem->StoreMessage(Sms(sender, c.firstText), true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    ASSERT_NE(exchange.TakeReport(), nullptr);
    exchange.ReportHandled(slot, true);
    ASSERT_TRUE(SlotsEmpty());

    ModemSimulator::StoredMessage second = Sms(sender, c.secondText);
    second.timestamp = c.secondStamp;
    ASSERT_EQ(sim.modem->StoreMessage(second, c.announced), slot);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 2));
    const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetSender(), QString::fromLatin1(sender));
    EXPECT_EQ(TextOf(*report), QString::fromLatin1(c.secondText));
    EXPECT_EQ(report->GetSIMIndex(), slot);
    // Each notice goes to the raw-message file.
    EXPECT_EQ(FileLines(QStringLiteral("RawMessages.txt")).filter(QStringLiteral("Received message from")).size(),
              c.announced ? 2 : 1);
    exchange.ReportHandled(slot, true);
    EXPECT_TRUE(SlotsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModemWorkerFreedSlotTest,
    ::testing::Values(LandsInTheFreedSlot{"a text that starts like the stored one, in the same second",
                                          "tavr:level 1",
                                          "tavr:level 12",
                                          "24/05/06,07:08:09+04",
                                          {},
                                          false},
                      LandsInTheFreedSlot{"the same text two minutes later, the sender named by the phonebook",
                                          "TAVR:STATUS", "TAVR:STATUS", "24/05/06,07:10:09+04", "Unit 7", false},
                      LandsInTheFreedSlot{"the same message again, as a service centre delivers twice",
                                          "TAVR:STATUS",
                                          "TAVR:STATUS",
                                          "24/05/06,07:08:09+04",
                                          {},
                                          true},
                      LandsInTheFreedSlot{"the same message again, its notice lost",
                                          "TAVR:STATUS",
                                          "TAVR:STATUS",
                                          "24/05/06,07:08:09+04",
                                          {},
                                          false}));

TEST_F(ModemWorkerTest, TwoMessagesArrivingTogetherAreBothHandedOverAtOnce)
{
    const struct
    {
        const char* name;
        QByteArray first;
        QByteArray second;
    } cases[] = {
        {"one text the start of the other", "tavr:gauge 7", "tavr:gauge 70"},
        {"the same message twice", "TAVR:STATUS", "TAVR:STATUS"},
    };
    StartInitialised();
    int reports = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Same sender, same second; no sweep runs meanwhile.
        const int first = sim.modem->StoreMessage(Sms("+34600111444", c.first), true);
        const int second = sim.modem->StoreMessage(Sms("+34600111444", c.second), true);
        ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, reports + 2));
        reports += 2;
        QMap<int, QString> texts;
        for (int i = 0; i < 2; ++i) {
            const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
            ASSERT_NE(report, nullptr);
            texts[report->GetSIMIndex()] = TextOf(*report);
        }
        EXPECT_EQ(texts.value(first), QString::fromLatin1(c.first));
        EXPECT_EQ(texts.value(second), QString::fromLatin1(c.second));
        exchange.ReportHandled(first, true);
        exchange.ReportHandled(second, true);
        ASSERT_TRUE(
            sim.modem->WaitUntil([](const ModemSimulator& modem) { return modem.SlotsUnlocked().empty(); }, 5000));
    }
}

// Reports answered as stored as soon as they come, until count came.
class ModemWorkerPaceTest : public ModemWorkerTest
{
protected:
    QMap<QString, int> handedOver; // by text
    int slotMismatches = 0;
    int senderMismatches = 0;
    std::map<int, QString> stored;           // what each slot held, as a report holds it
    std::map<QString, QString> senderOfText; // who sent each text

    // Kept as a report holds it: the lines of a text joined by line feeds.
    void Store(const QByteArray& sender, const QByteArray& text, bool announce)
    {
        Store(Sms(sender, text), QString::fromUtf8(text), announce);
    }
    // A message whose report holds the text handed (lines ended by CR LF).
    void Store(const ModemSimulator::StoredMessage& message, QString handed, bool announce)
    {
        handed.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        stored[sim.modem->StoreMessage(message, announce)] = handed;
        senderOfText[handed] = QString::fromUtf8(message.sender);
    }
    // Three messages from three senders, and how each is handed over once.
    void StoreUnoDosTres(bool announce)
    {
        Store("+34600111222", "tavr:uno", announce);
        Store("+34600111333", "tavr:dos", announce);
        Store("+34600111444", "tavr:tres", announce);
    }
    const QMap<QString, int> unoDosTres{{"tavr:uno", 1}, {"tavr:dos", 1}, {"tavr:tres", 1}};
    // Takes a report posted, counts what it holds and answers it as stored,
    // as the main thread does once it committed it.
    void TakeReport()
    {
        const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
        ASSERT_NE(report, nullptr);
        ++handedOver[TextOf(*report)];
        if (stored[report->GetSIMIndex()] != TextOf(*report))
            ++slotMismatches;
        if (senderOfText[TextOf(*report)] != report->GetSender())
            ++senderMismatches;
        exchange.ReportHandled(report->GetSIMIndex(), true);
    }
    // Takes and answers reports until expected came in all, the SIM holds no
    // received message and two more sweeps found nothing.
    void Drain(int expected)
    {
        const QDeadlineTimer deadline(30000);
        int taken = int(posted.Of(WM_SMS_RECEIVED).size());
        while (!deadline.hasExpired()) {
            if (posted.WaitFor(WM_SMS_RECEIVED, taken + 1, 100)) {
                ++taken;
                TakeReport();
            }
            if (taken >= expected && sim.modem->ReceivedIndexes().isEmpty())
                break;
        }
        const int sweeps = sim.modem->CountCommands("AT+CMGL");
        ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGL", sweeps + 2, 10000));
        WaitForWorker();
        EXPECT_EQ(int(posted.Of(WM_SMS_RECEIVED).size()), taken);
    }
};

TEST_F(ModemWorkerPaceTest, ARefusedDeleteWhoseStrayOkComesWithTheNextReadLosesNothing)
{
    StartInitialised(ShortTimings());
    // Every answer comes 300 ms after its command; the first delete is
    // refused, and a stray OK follows 100 ms later.
    sim.modem->SetReplyDelay(300);
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::ErrorThenOk, 100, 1);
    StoreUnoDosTres(true);
    Drain(3);
    EXPECT_EQ(handedOver, unoDosTres);
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

TEST_F(ModemWorkerPaceTest, ASweepWhoseFirstReadIsAnsweredLateHandsEachMessageOverOnceUnderItsOwnSlot)
{
    sim.modem->SetReplyDelay(300);
    // The first read's answer comes after the read's wait.
    sim.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Late, ShortTimings().readTimeout - 175, 1);
    StoreUnoDosTres(false);
    StartInitialised(ShortTimings());
    Drain(3);
    EXPECT_EQ(handedOver, unoDosTres);
    EXPECT_EQ(slotMismatches, 0);
}

TEST_F(ModemWorkerPaceTest, ANoticeForASlotWhoseDeleteWentUnansweredReadWhileAnotherAnswerIsLateRepeatsNothing)
{
    const ModemTimings timings = ShortTimings();
    StartInitialised(timings);
    sim.modem->SetReplyDelay(300);
    Store("+34600111222", "tavr:uno", true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    const std::unique_ptr<CSmsMessage> first = exchange.TakeReport();
    ++handedOver[TextOf(*first)];
    // Its delete goes unanswered (and is not carried out).
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Silent, 0, 1);
    exchange.ReportHandled(first->GetSIMIndex(), true);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGD=", 1, 5000));
    // The next message's read is answered late, and the first slot's notice
    // comes again meanwhile.
    sim.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Late, timings.readTimeout - 175, 1);
    Store("+34600111333", "tavr:dos", true);
    sim.modem->Announce(first->GetSIMIndex());
    Drain(2);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{"tavr:uno", 1}, {"tavr:dos", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

// A modem that restarts on its own with the line left open, idle or at a
// command, and comes back with its stored profile: PDU mode, and its echo,
// start-up line and new-message indications as the profile has them.
struct Restart
{
    const char* name;
    bool echo;
    bool startUpLine;
    bool indications;
    QByteArray at; // the command it restarts at; none: while idle
};

class ModemWorkerRestartTest : public ModemWorkerPaceTest, public ::testing::WithParamInterface<Restart>
{ };

TEST_P(ModemWorkerRestartTest, StoresEveryMessageOnceUnderItsOwnSenderAndLeavesNoneOnTheSim)
{
    const Restart& c = GetParam();
    StartInitialised(ShortTimings());
    // Reads, deletes and listings the modem took before it restarts.
    Store("+34600111222", "tavr:uno", true);
    Drain(1);
    const int setUps = sim.modem->CountCommands("ATZ");
    ModemSimulator::Profile profile;
    profile.echo = c.echo;
    profile.startUpLine = c.startUpLine;
    profile.indications = c.indications;
    sim.modem->SetProfile(profile);
    if (c.at.isEmpty())
        sim.modem->Restart();
    else
        sim.modem->SetFault(c.at, ModemSimulator::Fault::Restart, 0, 1);
    const QByteArray gnet = "GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000";
    Store("+34600111333", gnet, false);
    Store("+34600111444", "TAVR:STATUS", true);
    Drain(3);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{"tavr:uno", 1}, {QString::fromLatin1(gnet), 1}, {"TAVR:STATUS", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_EQ(senderMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    EXPECT_EQ(sim.modem->RestartCount(), 1);
    // Set up again as at start-up, and said why.
    EXPECT_GT(sim.modem->CountCommands("ATZ"), setUps);
    const QStringList log = ErrorLog();
    EXPECT_FALSE(log.filter(QStringLiteral("IT|IncomingThreadProc|Modem restart noticed|")).isEmpty())
        << log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Restarts, ModemWorkerRestartTest,
                         ::testing::Values(Restart{"IdleEchoOn", true, false, true, {}},
                                           Restart{"IdleEchoOff", false, false, true, {}},
                                           Restart{"IdleStartUpLine", false, true, true, {}},
                                           Restart{"IdleIndicationsOff", false, false, false, {}},
                                           Restart{"AtARead", true, false, true, "AT+CMGR"},
                                           Restart{"AtADelete", false, false, true, "AT+CMGD"},
                                           Restart{"AtTheListing", false, false, true, "AT+CMGL"}),
                         [](const ::testing::TestParamInfo<Restart>& info) { return std::string(info.param.name); });

TEST_F(ModemWorkerPaceTest, ARestartInTheMiddleOfASendLeavesTheNextStatusRequestReadWhole)
{
    for (const int type : {0, 2}) {
        SCOPED_TRACE(type);
        exchange.SetModemType(type);
        const int signalPosts = int(posted.Of(WM_SIGNAL_STRENGTH).size());
        if (!worker)
            StartInitialised(ShortTimings());
        else
            exchange.RequestModemInit();
        ASSERT_TRUE(posted.WaitFor(WM_SIGNAL_STRENGTH, signalPosts + 1));
        ModemSimulator::Profile profile;
        profile.echo = false;
        sim.modem->SetProfile(profile);
        sim.modem->SetFault("AT+CMGS", ModemSimulator::Fault::Restart, 0, 1);
        const size_t sent = posted.Of(WM_SMS_SENT).size();
        const size_t failed = posted.Of(WM_SMS_FAILED).size();
        Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("+34600111999"), QStringLiteral("tavr:status")));
        WaitForWorker();
        // Recorded once, and never sent twice.
        EXPECT_EQ(posted.Of(WM_SMS_SENT).size() + posted.Of(WM_SMS_FAILED).size(), sent + failed + 1);
        EXPECT_EQ(size_t(sim.modem->Sent().size()), posted.Of(WM_SMS_SENT).size());
        const QByteArray status = "TAVR:STATUS";
        Store("+34600111444", status, true);
        handedOver.clear();
        Drain(int(posted.Of(WM_SMS_RECEIVED).size()) + 1);
        EXPECT_EQ(handedOver, (QMap<QString, int>{{"TAVR:STATUS", 1}}));
        EXPECT_EQ(senderMismatches, 0);
        EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    }
}

TEST_F(ModemWorkerTest, ASweepThatCannotListTheSimIsLoggedAndListedAgainAtTheNextSweepWithoutASetUp)
{
    StartAfterASweep(1500);
    // A sweep over the empty SIM is no failure.
    EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().join(u'\n').toStdString();
    // The listing refused in PDU mode, and then in text mode.
    sim.modem->SetFault("AT+CMGL", ModemSimulator::Fault::Error, 0, 2);
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "TAVR:STATUS"), false);
    sim.modem->ClearRecords();
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetSIMIndex(), slot);
    EXPECT_EQ(report->GetSender(), QStringLiteral("+34600111222"));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("IT|IncomingThreadProc|Failed to list SIM messages|ERROR")))
        << ErrorLog().join(u'\n').toStdString();
    // The listing that failed, the question that shows the modem did not
    // restart, then the next sweep's listing; no set-up. The refusals are
    // logged as the sweep's failure, not as a listing taken in text mode.
    EXPECT_TRUE(ErrorLog().filter(QStringLiteral("SIM listed in text mode")).isEmpty())
        << ErrorLog().join(u'\n').toStdString();
    const QList<QByteArray> commands = sim.modem->Commands();
    const qsizetype failed = commands.indexOf("AT+CMGL=4");
    ASSERT_GE(failed, 0);
    const qsizetype asked = commands.indexOf("AT+CMGF?", failed);
    EXPECT_GT(asked, failed);
    EXPECT_GT(commands.indexOf("AT+CMGL=4", failed + 1), asked);
    EXPECT_FALSE(commands.contains("ATZ"));
}

// Entries that are no received SMS, or that the listing shows not in the
// form asked (a status report whose length is not its PDU's, an empty PDU, a
// cut one), which a sweep finds before the messages whose notices were
// missed.
struct OtherEntryCase
{
    const char* name;
    ModemSimulator::StoredMessage::Kind kind;
    ModemSimulator::StoredMessage::ListingFault listed;
    const char* told;
};

class ModemWorkerOtherEntryTest : public ModemWorkerPaceTest, public ::testing::WithParamInterface<OtherEntryCase>
{ };

TEST_P(ModemWorkerOtherEntryTest, StaysOnTheSimLoggedOnceWhileTheMessagesBesideItAreStored)
{
    ModemSimulator::StoredMessage other = Sms("+34600999888", "tavr:pendiente");
    other.kind = GetParam().kind;
    other.listingFault = GetParam().listed;
    const int otherSlot = sim.modem->StoreMessage(other, false);
    StoreUnoDosTres(false);
    StartInitialised(ShortTimings());
    Drain(3);
    EXPECT_EQ(handedOver, unoDosTres);
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{otherSlot});
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGD=" + QByteArray::number(otherSlot)), 0);
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGR=" + QByteArray::number(otherSlot)), 0);
    // Set up once, and the entry told once over the sweeps.
    EXPECT_EQ(sim.modem->CountCommands("AT+IPR="), 1);
    EXPECT_GE(sim.modem->CountCommands("AT+CMGL"), 3);
    const QStringList log = ErrorLog();
    const QStringList told = log.filter(QStringLiteral("IT|IncomingThreadProc|SIM entry %1, left on the SIM|+CMGL: %2,")
                                            .arg(QLatin1String(GetParam().told))
                                            .arg(otherSlot));
    EXPECT_EQ(told.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ModemWorkerOtherEntryTest,
    ::testing::Values(OtherEntryCase{"StatusReport", ModemSimulator::StoredMessage::Kind::StatusReport,
                                     ModemSimulator::StoredMessage::ListingFault::None, "is not a received SMS"},
                      OtherEntryCase{"StoredUnsent", ModemSimulator::StoredMessage::Kind::StoredUnsent,
                                     ModemSimulator::StoredMessage::ListingFault::None, "is not a received SMS"},
                      OtherEntryCase{"WrongLength", ModemSimulator::StoredMessage::Kind::StatusReport,
                                     ModemSimulator::StoredMessage::ListingFault::WrongLength, "not in the form asked"},
                      OtherEntryCase{"EmptyPdu", ModemSimulator::StoredMessage::Kind::StatusReport,
                                     ModemSimulator::StoredMessage::ListingFault::EmptyPdu, "not in the form asked"},
                      OtherEntryCase{"CutPdu", ModemSimulator::StoredMessage::Kind::StatusReport,
                                     ModemSimulator::StoredMessage::ListingFault::CutPdu, "not in the form asked"}),
    [](const ::testing::TestParamInfo<OtherEntryCase>& info) { return std::string(info.param.name); });

// Lines sent unasked around every answer, texts with lines like results,
// indications and headers, an empty slot's read refused, a send refused by
// the network: all a modem in good order may say.
TEST_F(ModemWorkerPaceTest, AModemInGoodOrderIsSetUpOnceWhateverItSays)
{
    StartInitialised(ShortTimings());
    sim.modem->SetUnsolicited("+CREG: 1", ModemSimulator::Placement::Before);
    sim.modem->SetUnsolicited("RING", ModemSimulator::Placement::Inside);
    sim.modem->SetEmptySlotAnswer("ERROR");
    const QByteArray texts[] = {
        "uno\r\nERROR\r\ndos",
        "tavr:uno\r\n+CMS ERROR: 500",
        "ERROR",
        "RDY\r\nhola",
        "+CMGR: \"REC READ\",\"+34600111999\",,\"24/05/06,07:08:09+04\"\r\nhola",
        "kcmd:uno\r\n^SYSSTART",
        "+CMTI: \"SM\",9\r\nOK\r\nfin",
    };
    const QByteArray senders[] = {"+34600111222", "+34600111333"};
    QMap<QString, int> expected;
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        Store(senders[i % 2], texts[i], i % 2 == 0);
        expected[QString::fromLatin1(QByteArray(texts[i]).replace("\r\n", "\n"))] = 1;
    }
    Drain(int(std::size(texts)));
    EXPECT_EQ(handedOver, expected);
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_EQ(senderMismatches, 0);

    // A notice of a slot emptied already: its read is refused.
    const int reads = sim.modem->CountCommands("AT+CMGR=1");
    sim.modem->Announce(1);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGR=1", reads + 1, 10000));
    Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("+34600111222"), QStringLiteral("kcmd:ack 1")));
    WaitForWorker();
    sim.modem->SetPromptRefusal("+CMS ERROR: 330", 1);
    Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("+34600111222"), QStringLiteral("kcmd:ack 2")));
    WaitForWorker();
    ASSERT_EQ(sim.modem->Sent().size(), 2);
    EXPECT_EQ(sim.modem->Sent()[1].text, QByteArray("kcmd:ack 2"));
    // Each sweep asks the modem its mode before it switches to list; beyond
    // those, one question for each refusal.
    const QList<QByteArray> commands = sim.modem->Commands();
    int sweeps = 0;
    for (qsizetype i = 0; i + 1 < commands.size(); ++i)
        sweeps += commands[i] == "AT+CMGF?" && commands[i + 1] == "AT+CMGF=0";
    EXPECT_GT(sweeps, 0);
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGF?") - sweeps, 2);
    EXPECT_EQ(sim.modem->CountCommands("AT+IPR="), 1);
    EXPECT_TRUE(ErrorLog().filter(QStringLiteral("Modem restart noticed")).isEmpty())
        << ErrorLog().join(u'\n').toStdString();
}

TEST_F(ModemWorkerDeleteTest, AClosingRightAfterAReportWasStoredFinishesItsDeleteAndLogsNoFailure)
{
    HandOverFirst();
    // The OK comes well within the delete's wait, but after the close began.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Late, 300, 1);
    exchange.ReportHandled(slot, true);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGD=", 1, 5000));
    app.m_bClosing = 1;
    ASSERT_TRUE(worker->Wait(5000));
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    EXPECT_TRUE(ErrorLog().filter(StringTable::Text(IDS_SIM_DELETE_FAILED)).isEmpty())
        << ErrorLog().join(u'\n').toStdString();
}

TEST_F(ModemWorkerDeleteTest, AClosingThatCannotEmptyAStoredReportsSlotLogsItOnce)
{
    ModemTimings timings = WorkerTimings();
    timings.exitDeleteTime = 300;
    HandOverFirst(timings);
    // The modem no longer answers deletes: the message stays, and the next
    // run will read it again.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Silent);
    exchange.ReportHandled(slot, true);
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGD=", 1, 5000));
    app.m_bClosing = 1;
    ASSERT_TRUE(worker->Wait(5000));
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});
    EXPECT_EQ(ErrorLog().filter(StringTable::Text(IDS_SIM_DELETE_FAILED)).size(), 1);
}

TEST_F(ModemWorkerTest, ClosingInTheMiddleOfACommandEndsTheThreadWithinSeconds)
{
    // The program's own waits for the prompt: three attempts of five seconds.
    ModemTimings timings = WorkerTimings();
    timings.promptTimeout = ModemTimings().promptTimeout;
    timings.promptLineRead = ModemTimings().promptLineRead;
    StartInitialised(timings);
    sim.modem->SetFault("AT+CMGS", ModemSimulator::Fault::Silent);
    Queue(CThreadMessage(TM_SEND_TEXT_SMS, QStringLiteral("+34600111222"), QStringLiteral("hola")));
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGS", 1, 5000));
    app.m_bClosing = 1;
    EXPECT_TRUE(worker->Wait(2000));
}

TEST_F(ModemWorkerTest, QuitEndsTheThreadAndANullExchangeReturnsAtOnce)
{
    EXPECT_EQ(IncomingThreadProc(nullptr), 0);
    StartWorker();
    Queue(CThreadMessage(TM_QUIT));
    EXPECT_TRUE(worker->Wait(5000));
}

// A modem that restarted into PDU mode with its echo off, no start-up line
// and its indications off, and that refuses the question of its mode, leaves
// it unanswered or answers it late: what state it is in is not known, so it
// is set up again, and what it held is stored.
struct QuestionFault
{
    const char* name;
    ModemSimulator::Fault fault;
    int delay;
};

class ModemWorkerQuestionTest : public ModemWorkerPaceTest, public ::testing::WithParamInterface<QuestionFault>
{ };

TEST_P(ModemWorkerQuestionTest, ARestartOnlyTheQuestionCouldTellIsSetUpAndItsMessagesStored)
{
    StartInitialised(ShortTimings());
    Store("+34600111222", "tavr:uno", true);
    Drain(1);
    const int setUps = sim.modem->CountCommands("AT+IPR=");
    ModemSimulator::Profile profile;
    profile.echo = false;
    profile.indications = false;
    sim.modem->SetProfile(profile);
    sim.modem->Restart();
    sim.modem->SetFault("AT+CMGF?", GetParam().fault, GetParam().delay);
    Store("+34600111333", "tavr:dos", false);
    Store("+34600111444", "tavr:tres", false);
    Store("+34600111555", "tavr:cuatro", false);
    Drain(4);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{"tavr:uno", 1}, {"tavr:dos", 1}, {"tavr:tres", 1}, {"tavr:cuatro", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_EQ(senderMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    EXPECT_GT(sim.modem->CountCommands("AT+IPR="), setUps);
    EXPECT_FALSE(ErrorLog().filter(QStringLiteral("IT|IncomingThreadProc|Modem restart noticed|")).isEmpty())
        << ErrorLog().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ModemWorkerQuestionTest,
    ::testing::Values(QuestionFault{"Refused", ModemSimulator::Fault::Error, 0},
                      QuestionFault{"Unanswered", ModemSimulator::Fault::Silent, 0},
                      QuestionFault{"AnsweredLate", ModemSimulator::Fault::Late, ShortTimings().replyWait + 500}),
    [](const ::testing::TestParamInfo<QuestionFault>& info) { return std::string(info.param.name); });

// A draft whose text ends in a line like a received message's header, right
// before a message whose notice was missed: the message is stored, the
// draft stays.
TEST_F(ModemWorkerPaceTest, ADraftWhoseTextEndsLikeAHeaderHidesNoMessage)
{
    ModemSimulator::StoredMessage draft =
        Sms("+34600999888", "borrador\r\n+CMGL: 7,\"REC READ\",\"+34600000007\",,\"09/03/17,14:05:09+04\"");
    draft.kind = ModemSimulator::StoredMessage::Kind::StoredUnsent;
    const int draftSlot = sim.modem->StoreMessage(draft, false);
    Store("+34600111222", "tavr:uno", false);
    StartInitialised(ShortTimings());
    Drain(1);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{"tavr:uno", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{draftSlot});
}

// A delete the modem carries out at once, holding its "OK" back while it
// goes on answering: the late "OK" comes right before or right after the
// answer of the next read of the slot, where a new message landed.
class ModemWorkerHeldDeleteTest : public ModemWorkerDeleteTest,
                                  public ::testing::WithParamInterface<ModemSimulator::Release>
{ };

TEST_P(ModemWorkerHeldDeleteTest, ALateResultAroundTheNextReadIsNoneOfItsText)
{
    HandOverFirst();
    // After the delete, the echo switch and the mark that bring the modem
    // back in step, then the read of the slot.
    sim.modem->HoldAnswer("AT+CMGD=", 3, GetParam());
    exchange.ReportHandled(slot, true);
    ASSERT_TRUE(SlotsEmpty());
    ModemSimulator::StoredMessage next = Next();
    next.text = "second message";
    ASSERT_EQ(sim.modem->StoreMessage(next, true), slot);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 2));
    const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(TextOf(*report), QStringLiteral("second message"));
    EXPECT_EQ(report->GetSender(), QStringLiteral("+34600111333"));
    exchange.ReportHandled(slot, true);
    EXPECT_TRUE(SlotsEmpty());
    WaitForWorker();
    EXPECT_EQ(posted.Of(WM_SMS_RECEIVED).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Releases, ModemWorkerHeldDeleteTest,
                         ::testing::Values(ModemSimulator::Release::BeforeAnswer, ModemSimulator::Release::AfterAnswer),
                         [](const ::testing::TestParamInfo<ModemSimulator::Release>& info) {
                             return std::string(info.param == ModemSimulator::Release::BeforeAnswer ? "Before"
                                                                                                    : "After");
                         });

// A message whose notice was missed, whose text ends in a line like a
// listing's header, lies before a stored report's slot whose deletes the
// SIM refuses while it is busy: the listing never settles that delete.
struct LineLikeAHeader
{
    const char* name;
    QByteArray line;
};

class ModemWorkerBusySimTest : public ModemWorkerPaceTest, public ::testing::WithParamInterface<LineLikeAHeader>
{ };

TEST_P(ModemWorkerBusySimTest, AnUnsureDeleteIsSettledOnlyByWhatTheModemSaysOfItsSlot)
{
    StartAfterASweep(1500);
    sim.modem->SetDeleteRefusal("+CMS ERROR: 314");
    const QByteArray tricky = "uno\r\n" + GetParam().line;
    Store("+34600111222", tricky, false);
    Store("+34600111333", "tavr:dos", true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 1));
    std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
    ASSERT_NE(report, nullptr);
    ++handedOver[TextOf(*report)];
    exchange.ReportHandled(report->GetSIMIndex(), true);
    // The next sweep lists the SIM while the deletes are refused; once it
    // read the first slot they go through.
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGR=1", 1, 10000));
    sim.modem->SetDeleteRefusal({});
    Drain(2);
    EXPECT_EQ(
        handedOver,
        (QMap<QString, int>{{QString::fromLatin1(QByteArray(tricky).replace("\r\n", "\n")), 1}, {"tavr:dos", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ModemWorkerBusySimTest,
    ::testing::Values(LineLikeAHeader{"ReceivedMessage",
                                      "+CMGL: 7,\"REC READ\",\"+34600000007\",,\"09/03/17,14:05:09+04\""},
                      LineLikeAHeader{"StatusReportNamingTheSlot",
                                      "+CMGL: 2,\"REC UNREAD\",6,42,\"+34600999888\",145,"
                                      "\"24/05/06,07:08:09+04\",\"24/05/06,07:08:09+04\",0"}),
    [](const ::testing::TestParamInfo<LineLikeAHeader>& info) { return std::string(info.param.name); });

// A modem that boots again without a word: silent for a while, then in text
// mode with its echo on and its new-message indications off. What it lost
// is known only from a set-up.
TEST_F(ModemWorkerPaceTest, AModemThatBootsSilentlyIsSetUpAgainOnceItAnswers)
{
    exchange.SetModemType(2);
    ModemTimings timings = ShortTimings();
    timings.sweepPeriod = 1500;
    StartInitialised(timings);
    Store("+34600111222", "tavr:uno", true);
    Drain(1);
    const int indications = sim.modem->CountCommands("AT+CNMI=");
    ModemSimulator::Profile profile;
    profile.textMode = true;
    profile.indications = false;
    profile.silentMs = 8000;
    sim.modem->SetProfile(profile);
    sim.modem->Restart();
    Store("+34600111333", "tavr:dos", false);
    Store("+34600111444", "tavr:tres", false);
    Drain(3);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{"tavr:uno", 1}, {"tavr:dos", 1}, {"tavr:tres", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    // Set up again, its indications on again.
    EXPECT_GT(sim.modem->CountCommands("AT+CNMI="), indications);
    EXPECT_FALSE(ErrorLog().filter(QStringLiteral("IT|IncomingThreadProc|Modem restart noticed|")).isEmpty())
        << ErrorLog().join(u'\n').toStdString();
}

// A modem that restarts at the speed it stored (the set-up's "+IPR" was not
// stored) hears nothing at the program's: while the window goes on asking
// for the signal, it is set up again at each line speed in turn, and what
// it holds is stored.
TEST_F(ModemWorkerPaceTest, AModemThatRestartsAtAnotherSpeedIsSetUpAgainWhileTheWindowAsksForTheSignal)
{
    ModemTimings timings = ShortTimings();
    timings.sweepPeriod = 1500;
    StartInitialised(timings);
    Store("+34600111222", "tavr:uno", true);
    Drain(1);
    const int setUps = sim.modem->CountCommands("AT+IPR=");
    ModemSimulator::Profile profile;
    profile.lineSpeed = 115200;
    sim.modem->SetProfile(profile);
    sim.modem->Restart();
    Store("+34600111333", "tavr:dos", false);
    Store("+34600111444", "tavr:tres", false);
    // A signal request always waits behind the one served, as the window's
    // timer keeps one coming while each costs a whole wait.
    const QDeadlineTimer deadline(30000);
    int asked = int(posted.Of(WM_SIGNAL_STRENGTH).size());
    int taken = int(posted.Of(WM_SMS_RECEIVED).size());
    while (handedOver.size() < 3 && !deadline.hasExpired()) {
        if (int(posted.Of(WM_SIGNAL_STRENGTH).size()) + 2 > asked) {
            Queue(CThreadMessage(TM_GET_SIGNAL_STRENGTH));
            ++asked;
        }
        if (posted.WaitFor(WM_SMS_RECEIVED, taken + 1, 50)) {
            const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
            ASSERT_NE(report, nullptr);
            ++taken;
            ++handedOver[TextOf(*report)];
            exchange.ReportHandled(report->GetSIMIndex(), true);
        }
    }
    EXPECT_EQ(handedOver, (QMap<QString, int>{{"tavr:uno", 1}, {"tavr:dos", 1}, {"tavr:tres", 1}}));
    EXPECT_GT(sim.modem->CountCommands("AT+IPR="), setUps);
    EXPECT_TRUE(sim.modem->LineSpeeds().contains(115200));
    EXPECT_EQ(sim.modem->AnswerRate(), 19200);
}
} // namespace

namespace {

using CharacterSet = ModemSimulator::CharacterSet;
using Coding = ModemSimulator::StoredMessage::Coding;

class ModemWorkerCharacterSetTest : public ModemWorkerPaceTest
{
protected:
    // What the reports should hold, by text, and how many were stored.
    QMap<QString, int> expected;
    int storedCount = 0;

    // Stores a message whose report holds the text read, every other one
    // announced (a sweep finds the others), and expects that text once more.
    void StoreExpecting(const ModemSimulator::StoredMessage& message, const QString& read)
    {
        Store(message, read, storedCount++ % 2 == 0);
        ++expected[QString(read).replace(QLatin1String("\r\n"), QLatin1String("\n"))];
    }
    // A modem that shows texts in the set, from the start.
    void ShowTextsIn(CharacterSet set)
    {
        ModemSimulator::Profile profile;
        profile.characterSet = set;
        sim.modem->SetProfile(profile);
        sim.modem->SetCharacterSet(set);
    }
    // Stores the texts from two senders in turn, every other one announced,
    // in a modem that shows them in the GSM set, and drains the SIM.
    void StoreAndDrainInTheGsmSet(const QList<QByteArray>& texts)
    {
        ShowTextsIn(CharacterSet::Gsm);
        StartInitialised(ShortTimings());
        const QByteArray senders[] = {"+34600111222", "Movistar"};
        for (qsizetype i = 0; i < texts.size(); ++i)
            StoreExpecting(Sms(senders[i % 2], texts[i]), QString::fromUtf8(texts[i]));
        Drain(int(texts.size()));
        EXPECT_EQ(handedOver, expected);
        EXPECT_EQ(slotMismatches, 0);
        EXPECT_EQ(senderMismatches, 0);
        EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
        EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().join(u'\n').toStdString();
    }
};

// A character of the extension table is two bytes in the GSM set and one
// character in the PDU: the PDU settles where a text with lines like
// results ends all the same.
TEST_F(ModemWorkerCharacterSetTest, ATextWhoseCharactersTakeTwoBytesInTheGsmSetIsStoredOnce)
{
    StoreAndDrainInTheGsmSet({"Saldo [5€]\r\nOK", "Tu saldo es 5€\r\nOK", "cfg {a=1}\r\nOK", "~^|\\\r\n\r\nOK"});
}

TEST_F(ModemWorkerCharacterSetTest, AnAtSignCutsNoText)
{
    StoreAndDrainInTheGsmSet({"user@host.es\r\nOK", "tavr:@@", "@"});
}

TEST_F(ModemWorkerCharacterSetTest, ATextInTheGsmSetIsStoredWithItsOwnCharacters)
{
    StoreAndDrainInTheGsmSet({"Año ñÑüé ¿si? ¡ya!", "$5", "a_b", "5€", "tavr:ñ$_€"});
}

struct SetCase
{
    const char* name;
    CharacterSet set;
};

class ModemWorkerSetTableTest : public ModemWorkerCharacterSetTest, public ::testing::WithParamInterface<SetCase>
{ };

// Texts of each kind in each set: the program stores what its sender wrote
// where the modem shows the GSM set, and what the modem shows, as before,
// where it shows another set or hexadecimal digits.
TEST_P(ModemWorkerSetTableTest, StoresEachTextOnceAsItsSenderWroteItOrAsTheModemShowedIt)
{
    const CharacterSet set = GetParam().set;
    ShowTextsIn(set);
    StartInitialised(ShortTimings());
    const struct
    {
        QByteArray text;
        Coding coding;
        bool header;
    } texts[] = {
        {"Saldo [5€] {a=1} ~^|\\", Coding::Gsm7, false},
        {"user@host.es $5 a_b\r\nOK", Coding::Gsm7, false},
        {"Año ñÑüé ¿si? ¡ya!\r\n\r\nOK", Coding::Gsm7, false},
        {"tavr:uno\r\nERROR", Coding::Gsm7, false},
        {"hola\r\nOK", Coding::EightBit, false},
        {"Año €\r\nOK", Coding::Ucs2, false},
        {"parte 1", Coding::Gsm7, true},
        {"", Coding::Gsm7, false},
    };
    const QByteArray senders[] = {"+34600111222", "+34600111333"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        ModemSimulator::StoredMessage message = Sms(senders[i % 2], texts[i].text);
        message.coding = texts[i].coding;
        message.userDataHeader = texts[i].header;
        // In the GSM set the text its sender wrote; otherwise what the modem
        // showed, read as Latin-1 as it always was.
        StoreExpecting(message, ModemSimulator::ReadText(message, set));
    }
    Drain(int(std::size(texts)));
    EXPECT_EQ(handedOver, expected);
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_EQ(senderMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sets, ModemWorkerSetTableTest,
                         ::testing::Values(SetCase{"Gsm", CharacterSet::Gsm}, SetCase{"Ira", CharacterSet::Ira},
                                           SetCase{"Latin1", CharacterSet::Latin1}),
                         [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

// A modem that refuses PDU mode, or the listing in it, is swept in text
// mode; the refusal is told once, not at every sweep. The texts are read in
// text mode alone.
class ModemWorkerPduRefusedTest : public ModemWorkerPaceTest, public ::testing::WithParamInterface<const char*>
{ };

TEST_P(ModemWorkerPduRefusedTest, IsStillSweptAndTellsTheRefusalOnce)
{
    sim.modem->SetFault(GetParam(), ModemSimulator::Fault::Error, 0, 0, "+CMS ERROR: 304");
    Store("+34600111222", "tavr:uno", false);
    Store("+34600111333", "kcmd:dos", false);
    Store("+34600111444", "tavr:tres", false);
    StartInitialised(ShortTimings());
    Drain(3);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{"tavr:uno", 1}, {"kcmd:dos", 1}, {"tavr:tres", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    EXPECT_GE(sim.modem->CountCommands("AT+CMGL=\"ALL\""), 3);
    EXPECT_EQ(sim.modem->CountCommands("AT+IPR="), 1);
    const QStringList log = ErrorLog();
    EXPECT_EQ(log,
              QStringList{QStringLiteral("IT|IncomingThreadProc|SIM listed in text mode|%1 refused: +CMS ERROR: 304")
                              .arg(QLatin1String(GetParam()))})
        << log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Refusals, ModemWorkerPduRefusedTest, ::testing::Values("AT+CMGF=0", "AT+CMGL=4"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(QByteArray(info.param).mid(3, 4).replace('+', ""));
                         });

// A text line lost on the serial line shows as a read with no text; its PDU
// holds one: the slot is read again, and the message stored whole, once.
TEST_F(ModemWorkerPaceTest, ATextLineLostOnTheWayIsReadAgainNotStoredEmpty)
{
    StartInitialised(ShortTimings());
    sim.modem->SetLostText(2);
    Store("+34600111222", "hola", true);
    Store("+34600111333", "tavr:dos", true);
    Drain(2);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{"hola", 1}, {"tavr:dos", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

// A message with no text, read with an empty data line, a blank line only
// or its result right after the header, in any coding and after a header:
// its PDU holds no character, so it is stored once, empty, and deleted, and
// no read of it fails. A text whose line is lost afterwards shows the same
// and is read again.
struct EmptyTextCase
{
    const char* name;
    ModemSimulator::EmptyText form;
};

class ModemWorkerEmptyTextTest : public ModemWorkerPaceTest, public ::testing::WithParamInterface<EmptyTextCase>
{ };

TEST_P(ModemWorkerEmptyTextTest, IsStoredOnceEmptyAndDeleted)
{
    sim.modem->SetEmptyText(GetParam().form);
    sim.modem->SetHeaderTextShown(true);
    StartInitialised(ShortTimings());
    int count = 0;
    for (const auto& [coding, header] : {std::pair{Coding::Gsm7, false}, std::pair{Coding::EightBit, false},
                                         std::pair{Coding::Ucs2, false}, std::pair{Coding::Gsm7, true}}) {
        ModemSimulator::StoredMessage message = Sms("+34600111222", "");
        message.coding = coding;
        message.userDataHeader = header;
        Store(message, QString(), count++ % 2 == 0);
    }
    Drain(count);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{QString(), count}}));
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().join(u'\n').toStdString();

    sim.modem->SetLostText(1);
    Store("+34600111333", "hola", true);
    Drain(count + 1);
    EXPECT_EQ(handedOver, (QMap<QString, int>{{QString(), count}, {"hola", 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_EQ(senderMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Forms, ModemWorkerEmptyTextTest,
                         ::testing::Values(EmptyTextCase{"DataLine", ModemSimulator::EmptyText::DataLine},
                                           EmptyTextCase{"BlankLine", ModemSimulator::EmptyText::BlankLine},
                                           EmptyTextCase{"ResultAtOnce", ModemSimulator::EmptyText::ResultAtOnce}),
                         [](const ::testing::TestParamInfo<EmptyTextCase>& info) {
                             return std::string(info.param.name);
                         });

// A modem that shows the 7-bit text after a user-data header as its text,
// not as the hexadecimal digits 27.005 asks for: no line "OK" inside cuts it.
TEST_F(ModemWorkerCharacterSetTest, ATextAfterAHeaderThatTheModemShowsAsTextIsStoredWhole)
{
    ShowTextsIn(CharacterSet::Gsm);
    sim.modem->SetHeaderTextShown(true);
    StartInitialised(ShortTimings());
    const QByteArray texts[] = {"parte uno\r\nOK", "Año ¿si?\r\n\r\nOK", "parte dos"};
    for (const QByteArray& text : texts) {
        ModemSimulator::StoredMessage message = Sms("+34600111222", text);
        message.userDataHeader = true;
        StoreExpecting(message, ModemSimulator::ReadText(message, CharacterSet::Gsm, true));
    }
    Drain(int(std::size(texts)));
    EXPECT_EQ(handedOver, expected);
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().join(u'\n').toStdString();
}

// A modem that never answers the question of its set is asked it at set-up
// and once more, then read as one that names none, its bytes as Latin-1 as
// before the set was asked; told once. Every message is stored, once.
TEST_F(ModemWorkerCharacterSetTest, AModemSilentOnItsSetIsReadAsLatin1AndEveryMessageStored)
{
    ShowTextsIn(CharacterSet::Gsm);
    sim.modem->SetCharacterSetQuestion(ModemSimulator::SetQuestion::Silent);
    StartInitialised(ShortTimings());
    const QByteArray texts[] = {"user@host.es\r\nOK", "tavr:uno", "Año ñ 5€", ""};
    for (const QByteArray& text : texts) {
        const ModemSimulator::StoredMessage message = Sms("+34600111222", text);
        StoreExpecting(message, ModemSimulator::ReadAsLatin1(message, CharacterSet::Gsm));
    }
    Drain(int(std::size(texts)));
    EXPECT_EQ(handedOver, expected);
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    EXPECT_EQ(sim.modem->CountCommands("AT+CSCS?"), 2);
    EXPECT_EQ(sim.modem->CountCommands("AT+IPR="), 1);
    const QStringList log = ErrorLog();
    EXPECT_EQ(log,
              QStringList{QStringLiteral(
                  "MH|ReadMessage|Character set not named, texts read as Latin-1|AT+CSCS? not answered")})
        << log.join(u'\n').toStdString();
}

// A modem that answers the question of its set after the program's wait:
// the answer is taken when it comes, and messages announced meanwhile are
// read at once, in that set, with no failed read and no sweep.
TEST_F(ModemWorkerCharacterSetTest, AModemLateOnItsSetHasTheMessagesAnnouncedMeanwhileReadAtOnceInIt)
{
    ShowTextsIn(CharacterSet::Gsm);
    sim.modem->SetCharacterSetQuestion(ModemSimulator::SetQuestion::Late, ShortTimings().replyWait + 600);
    StartWorker();
    exchange.RequestModemInit();
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CSCS?", 1, 10000));
    Store("+34600111222", "user@host.es\r\nOK", true);
    Store("Movistar", "Año ¿si? 5€", true);
    ASSERT_TRUE(posted.WaitFor(WM_SMS_RECEIVED, 2));
    TakeReport();
    TakeReport();
    EXPECT_TRUE(sim.modem->WaitUntil([](const ModemSimulator& modem) { return modem.SlotsUnlocked().empty(); }, 10000));
    EXPECT_EQ(handedOver,
              (QMap<QString, int>{{QStringLiteral("user@host.es\nOK"), 1}, {QStringLiteral("Año ¿si? 5€"), 1}}));
    EXPECT_EQ(slotMismatches, 0);
    EXPECT_EQ(senderMismatches, 0);
    EXPECT_EQ(sim.modem->CountCommands("AT+CSCS?"), 1);
    EXPECT_EQ(sim.modem->CountCommands("AT+IPR="), 1);
    EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().join(u'\n').toStdString();
}

} // namespace
