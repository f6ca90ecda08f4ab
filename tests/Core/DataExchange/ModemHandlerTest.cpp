#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemHandler.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "DeliverPdu.h"
#include "ModemTestSupport.h"

#include "Core/Shell/AppLog.h"
#include "Core/Shell/ErrorLog.h"
#include "Core/Shell/RegistrySettings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// After the speed change the modem is brought back in step: its echo on,
// then a line of blanks that switches it off again. Last, the question of
// the character set it shows texts in.
const QList<QByteArray> kFalcomInit = {"ATZ",   "ATX0 E0 S0=0 V1", "AT+IPR=19200",       "ATE1",
                                       "AT E0", "AT+CMGF=1",       "AT+CSMP=17,180,0,0", "AT+CSCS?"};
const QList<QByteArray> kSambaInit = {"ATZ",       "ATX0 E0 S0=0 V1",    "AT+IPR=19200", "ATE1",
                                      "AT E0",     "AT+CPMS=\"SM\"",     "AT^SSMSS=1",   "AT+CNMI=2,1,0,0,1",
                                      "AT+CMGF=1", "AT+CSMP=17,180,0,0", "AT+CSCS?"};

class ModemHandlerTest : public ::testing::Test
{
protected:
    ApplicationState app;
    SimulatedModem sim;
    CModemHandler handler{ShortTimings()};

    void SetUp() override { handler.SetDeviceTemplate(sim.DeviceTemplate()); }

    bool Initialise(int type = 0)
    {
        handler.SetModemType(type);
        return handler.OpenPort(0) && handler.InitSerialLink() && handler.InitModem();
    }
    // A listing, a read and a delete the modem took, as one that has been
    // running a while did.
    void TakeTheMessageCommands()
    {
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
        QList<int> indexes;
        QByteArray header;
        QByteArray body;
        ASSERT_TRUE(handler.ListStoredMessages(indexes));
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        ASSERT_TRUE(handler.DeleteMessage(slot));
    }
};

TEST_F(ModemHandlerTest, InitialisesEachModemTypeWithItsCommandsInOrder)
{
    struct Case
    {
        int type;
        QList<QByteArray> commands;
    };
    for (const Case& c : {Case{0, kFalcomInit}, Case{2, kSambaInit}}) {
        sim.modem->ClearRecords();
        {
            CModemHandler fresh(ShortTimings());
            fresh.SetDeviceTemplate(sim.DeviceTemplate());
            fresh.SetModemType(c.type);
            ASSERT_TRUE(fresh.OpenPort(0) && fresh.InitSerialLink() && fresh.InitModem()) << c.type;
            EXPECT_TRUE(fresh.IsInitialised());
            EXPECT_EQ(fresh.GetMessageMode(), CModemHandler::TEXT_MODE);
            EXPECT_EQ(fresh.GetLastError(), IDS_MODEM_NO_ERROR);
            EXPECT_EQ(sim.modem->Commands(), c.commands) << c.type;
            EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
        }
        // Releasing the handler resets the modem; that ATZ must reach the
        // simulator before the next case clears its records.
        ASSERT_TRUE(sim.modem->WaitForCommand("ATZ", 2, 10000)) << c.type;
    }
}

TEST_F(ModemHandlerTest, ProbesTheBaudRatesInOrderAndSwitchesTheModemTo19200)
{
    sim.modem->SetAnswerRate(38400);
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(sim.modem->LineSpeeds(), (QList<int>{115200, 9600, 19200, 38400, 19200}));
    EXPECT_EQ(sim.modem->Commands(), kFalcomInit);
}

TEST_F(ModemHandlerTest, AModemThatNeverAnswersFailsTheProbeAfter76800)
{
    sim.modem->SetAnswerRate(57600); // a rate the probe never tries
    handler.SetModemType(0);
    ASSERT_TRUE(handler.OpenPort(0));
    ASSERT_TRUE(handler.InitSerialLink());
    EXPECT_FALSE(handler.InitModem());
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_INIT_FAILED);
    EXPECT_FALSE(handler.IsInitialised());
    EXPECT_EQ(sim.modem->LineSpeeds(), (QList<int>{115200, 9600, 19200, 38400, 76800}));
    EXPECT_TRUE(sim.modem->Commands().isEmpty());
}

TEST_F(ModemHandlerTest, PortOutsideTheRangeIsRefusedAndAMissingDeviceFailsTheOpen)
{
    for (int port : {-1, 35}) {
        EXPECT_FALSE(handler.OpenPort(port));
        EXPECT_EQ(handler.GetLastError(), IDS_MODEM_INVALID_PORT);
    }
    // Port 3 names a device that does not exist: the open fails, is logged
    // with the device, and nothing can be set up on it.
    QTemporaryDir folder;
    app.GetSettings().SetAppLogFileLoc(folder.filePath(QStringLiteral("TavrinAppLog.log")));
    handler.SetServices(app.GetExchangeServices());
    EXPECT_FALSE(handler.OpenPort(3));
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_PORT_ACCESS_FAILED);
    EXPECT_EQ(handler.GetLastErrorText(), StringTable::Text(IDS_MODEM_PORT_ACCESS_FAILED));
    EXPECT_FALSE(handler.InitSerialLink());
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_LINK_FAILED);
    EXPECT_FALSE(handler.InitModem());
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_LINK_NOT_INITIALISED);

    QFile log(app.GetAppLog().Path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_FALSE(lines.contains(QStringLiteral("Modem COM Port Initialisation|Initialised Successfully")))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Modem COM Port Initialisation|Failed to Initialise|")
                               + handler.GetDevicePath(3)))
        << lines.toStdString();
}

TEST_F(ModemHandlerTest, SendsATextSmsWithTheExactBytes)
{
    ASSERT_TRUE(Initialise());
    sim.modem->ClearRecords();
    ASSERT_TRUE(handler.SendTextMessage(QStringLiteral("+34600111222"), QStringLiteral("kcmd:config")));
    EXPECT_EQ(sim.modem->Received(), QByteArray("AT+CMGS=\"+34600111222\"\rkcmd:config\x1a\r"));
    ASSERT_EQ(sim.modem->Sent().size(), 1);
    EXPECT_EQ(sim.modem->Sent()[0].number, QByteArray("+34600111222"));
    EXPECT_EQ(sim.modem->Sent()[0].text, QByteArray("kcmd:config"));
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_NO_ERROR);
}

TEST_F(ModemHandlerTest, NumbersThatCouldBreakTheCommandNeverReachTheLine)
{
    ASSERT_TRUE(Initialise());
    sim.modem->ClearRecords();
    for (const char* number : {"+34600\";ATD112;", "600;111", "+34 600", "", "+", "34600\"", "abc"}) {
        EXPECT_FALSE(handler.SendTextMessage(QString::fromLatin1(number), QStringLiteral("hola"))) << number;
        EXPECT_EQ(handler.GetLastError(), IDS_MODEM_BAD_PARAMETER) << number;
    }
    EXPECT_FALSE(handler.SendTextMessage(QStringLiteral("+34600111222"), QString()));
    EXPECT_TRUE(sim.modem->Received().isEmpty());
    EXPECT_TRUE(handler.SendTextMessage(QStringLiteral("600111222"), QStringLiteral("hola")));
}

TEST_F(ModemHandlerTest, CharactersThatEndOrAbortTheTextAreLeftOut)
{
    ASSERT_TRUE(Initialise());
    sim.modem->ClearRecords();
    ASSERT_TRUE(handler.SendTextMessage(QStringLiteral("+34600111222"),
                                        QStringLiteral("a\x1a"
                                                       "b\x1b"
                                                       "c")));
    ASSERT_EQ(sim.modem->Sent().size(), 1);
    EXPECT_EQ(sim.modem->Sent()[0].text, QByteArray("abc"));
}

TEST_F(ModemHandlerTest, ASendWithoutPromptIsTriedThreeTimesThenFails)
{
    ASSERT_TRUE(Initialise());
    sim.modem->ClearRecords();
    sim.modem->SetFault("AT+CMGS", ModemSimulator::Fault::Silent);
    EXPECT_FALSE(handler.SendTextMessage(QStringLiteral("+34600111222"), QStringLiteral("hola")));
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_SEND_FAILED);
    EXPECT_EQ(sim.modem->Commands().count("AT+CMGS=\"+34600111222\""), 3);
    EXPECT_TRUE(sim.modem->Sent().isEmpty());
}

TEST_F(ModemHandlerTest, ATextTheModemTookIsNeverSentAgain)
{
    // A plain command's reply wait far shorter than the network's answer to
    // the text: the send waits for the final result all the same.
    ModemTimings timings = ShortTimings();
    timings.replyWait = 250;
    timings.sendResultWait = 1000;
    struct Case
    {
        const char* name;
        int resultDelay;
        QByteArray refusal;
        bool sent;
    } cases[] = {
        {"slow network", 600, {}, true},
        {"refused by the network", 0, "+CMS ERROR: 500", false},
        {"plain error", 0, "ERROR", false},
        {"no result within the send's wait", 1500, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.modem->SetSendResult(0);
        CModemHandler slow(timings);
        ASSERT_TRUE(InitialiseOn(slow, sim.DeviceTemplate()));
        sim.modem->ClearRecords();
        sim.modem->SetSendResult(c.resultDelay, c.refusal);
        EXPECT_EQ(slow.SendTextMessage(QStringLiteral("+34600111222"), QStringLiteral("kcmd:ack 3")), c.sent);
        EXPECT_EQ(slow.GetLastError(), c.sent ? 61447 : 61488);
        EXPECT_EQ(sim.modem->Commands().count("AT+CMGS=\"+34600111222\""), 1);
        EXPECT_EQ(sim.modem->Sent().size(), 1);
    }
}

TEST_F(ModemHandlerTest, InitialisedSuccessfullyIsLoggedOnlyOnSuccess)
{
    QTemporaryDir folder;
    app.GetSettings().SetAppLogFileLoc(folder.filePath(QStringLiteral("TavrinAppLog.log")));
    // Types 1 and 3 have no message-mode command: their initialisation fails.
    for (const auto& [type, initialised] : {std::pair{0, true}, std::pair{1, false}, std::pair{3, false}}) {
        SCOPED_TRACE(type);
        QFile::remove(app.GetAppLog().Path());
        CModemHandler fresh(ShortTimings());
        fresh.SetServices(app.GetExchangeServices());
        fresh.SetDeviceTemplate(sim.DeviceTemplate());
        fresh.SetModemType(type);
        ASSERT_TRUE(fresh.OpenPort(0) && fresh.InitSerialLink());
        EXPECT_EQ(fresh.InitModem(), initialised);
        if (!initialised) {
            EXPECT_EQ(fresh.GetLastError(), 61457);
        }
        QFile log(app.GetAppLog().Path());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray lines = log.readAll();
        EXPECT_EQ(lines.contains("Modem Main Initialisation"), initialised) << lines.toStdString();
    }
}

TEST_F(ModemHandlerTest, ReadsAWholeMessageInTextAndInPduMode)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "first line\nsecond line"), false);
    QByteArray header;
    QByteArray body;
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(header, QByteArray("+CMGR: \"REC UNREAD\",\"+34600111222\",,\"24/05/06,07:08:09+04\""));
    EXPECT_EQ(body, QByteArray("first line\nsecond line"));

    sim.modem->ClearRecords();
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::PDU_MODE, header, body));
    EXPECT_TRUE(header.startsWith("+CMGR: 1,,"));
    EXPECT_TRUE(body.startsWith("07914306000000F0040B914306101122F2"));
    // The read switched to PDU mode and back.
    EXPECT_EQ(sim.modem->Commands(), (QList<QByteArray>{"AT+CMGF=0", "AT+CMGR=1", "AT+CMGF=1", "AT+CSMP=17,180,0,0"}));
    EXPECT_EQ(handler.GetMessageMode(), CModemHandler::TEXT_MODE);

    EXPECT_FALSE(handler.ReadMessage(7, CModemHandler::TEXT_MODE, header, body));
    EXPECT_FALSE(handler.ReadMessage(0, CModemHandler::TEXT_MODE, header, body));
}

TEST_F(ModemHandlerTest, ATextModeBodyIsReadWholeWhateverItsLinesHold)
{
    ASSERT_TRUE(Initialise());
    QByteArray longText;
    for (int i = 0; longText.size() < 1500; ++i)
        longText += "palabra" + QByteArray::number(i) + ' ';
    longText.truncate(1500);
    const struct
    {
        const char* name;
        QByteArray text;
        QByteArray body; // as the read gives it: lines joined by line feeds
    } cases[] = {
        {"a line OK inside", "uno\r\nOK\r\ndos", "uno\nOK\ndos"},
        {"a text that ends in OK", "todo\r\nOK", "todo\nOK"},
        {"an indication inside", "uno\r\n+CMTI: \"SM\",5\r\ndos", "uno\n+CMTI: \"SM\",5\ndos"},
        {"longer than a serial line", longText, longText},
        {"a cut before a line feed", QByteArray(1023, 'a') + "\nb", QByteArray(1023, 'a') + "\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", c.text), false);
        QByteArray header;
        QByteArray body;
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, c.body);
        // A line of the text is never taken for a new-message indication.
        int index = 0;
        EXPECT_FALSE(handler.PollNewMessage(&index));
        ASSERT_TRUE(handler.DeleteMessage(slot));
    }
}

TEST_F(ModemHandlerTest, AMessageWithCrLfLineEndsIsReadWithoutWaitingOutALine)
{
    ASSERT_TRUE(Initialise());
    // The modem ends every line with CR LF, inside the text too.
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "uno\r\ndos"), false);
    QByteArray header;
    QByteArray body;
    // No wait runs its time: a text ends where the modem is back in step,
    // a PDU at the first final result.
    const int before = handler.GetExpiredWaits();
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("uno\ndos"));
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::PDU_MODE, header, body));
    EXPECT_TRUE(body.startsWith("07914306000000F0040B914306101122F2"));
    EXPECT_EQ(handler.GetExpiredWaits() - before, 0);
}

TEST_F(ModemHandlerTest, ATextIsReadWholeWhenTheModemPausesWithinIt)
{
    ASSERT_TRUE(Initialise());
    // Each line of the text comes after a pause, which leaves what looks
    // like the end of the answer on its own for a while.
    sim.modem->SetReadPause(120);
    const struct
    {
        const char* name;
        QByteArray text;
        QByteArray body;
    } cases[] = {
        {"a line OK right after a line of text", "uno\r\nOK\r\ndos", "uno\nOK\ndos"},
        {"a text that ends in a line OK", "todo\r\nOK", "todo\nOK"},
        {"an empty line, then OK", "uno\r\n\r\nOK\r\ndos", "uno\n\nOK\ndos"},
        {"an empty line, then ERROR", "uno\r\n\r\nERROR\r\ndos", "uno\n\nERROR\ndos"},
        {"an empty line, then OK, then an indication", "uno\r\n\r\nOK\r\n\r\n+CMTI: \"SM\",4",
         "uno\n\nOK\n\n+CMTI: \"SM\",4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", c.text), false);
        QByteArray header;
        QByteArray body;
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, c.body);
        ASSERT_TRUE(handler.DeleteMessage(slot));
        int index = 0;
        EXPECT_FALSE(handler.PollNewMessage(&index));
    }
}

TEST_F(ModemHandlerTest, ARefusalEndsACommandAndAStrayOkAfterItIsNotTakenForAnAnswer)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    // The modem refuses the delete, and an "OK" follows well within the wait.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::ErrorThenOk, 300, 1);
    EXPECT_FALSE(handler.DeleteMessage(slot));
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});
    // The read that follows at once gets the stray OK first, then its answer.
    QByteArray header;
    QByteArray body;
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("hola"));
    EXPECT_TRUE(handler.DeleteMessage(slot));
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

TEST_F(ModemHandlerTest, AStrayResultAfterARefusalIsNeverTakenForTheNextReadsAnswer)
{
    ASSERT_TRUE(Initialise());
    const int first = sim.modem->StoreMessage(Sms("+34600111222", "uno"), false);
    const int second = sim.modem->StoreMessage(Sms("+34600111333", "dos"), false);
    // Every answer comes 300 ms after its command; the delete is refused, and
    // a stray OK follows 100 ms later, well before the next read's answer.
    sim.modem->SetReplyDelay(300);
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::ErrorThenOk, 100, 1);
    EXPECT_FALSE(handler.DeleteMessage(first));
    QByteArray header;
    QByteArray body;
    ASSERT_TRUE(handler.ReadMessage(first, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("uno"));
    ASSERT_TRUE(handler.ReadMessage(second, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("dos"));
    EXPECT_TRUE(header.contains("+34600111333")) << header.toStdString();
}

TEST_F(ModemHandlerTest, AReadsLateAnswerIsTakenForItsOwnReadOrForNoneWhateverThePace)
{
    struct Case
    {
        const char* name;
        int late;             // how much later than the pace the first read is answered
        bool firstReadAtOnce; // whether the first read still takes its answer
    };
    // Answers come 300 ms after their commands; the first read's answer comes
    // after the read's wait: within the wait for the modem to be back in
    // step, or so late that the read gives up on it.
    const Case cases[] = {
        {"late, within the wait for the modem to be back in step", ShortTimings().readTimeout - 175, true},
        {"later than the read waits for it", ShortTimings().readTimeout + ShortTimings().replyWait + 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedModem fresh;
        CModemHandler reader(ShortTimings());
        ASSERT_TRUE(InitialiseOn(reader, fresh.DeviceTemplate()));
        const int first = fresh.modem->StoreMessage(Sms("+34600111222", "uno"), false);
        const int second = fresh.modem->StoreMessage(Sms("+34600111333", "dos"), false);
        fresh.modem->SetReplyDelay(300);
        fresh.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Late, c.late, 1);
        QByteArray header;
        QByteArray body;
        EXPECT_EQ(reader.ReadMessage(first, CModemHandler::TEXT_MODE, header, body), c.firstReadAtOnce);
        if (c.firstReadAtOnce) {
            EXPECT_EQ(body, QByteArray("uno"));
        } else {
            // Carried out, so the message may now count as read.
            EXPECT_EQ(reader.GetReadOutcome(), CModemHandler::ReadOutcome::Unknown);
        }
        // Until the modem is back in step no read goes out; then each read
        // gets its own slot's answer.
        bool read = false;
        for (int attempt = 0; attempt < 20 && !read; ++attempt)
            read = reader.ReadMessage(second, CModemHandler::TEXT_MODE, header, body);
        ASSERT_TRUE(read);
        EXPECT_EQ(body, QByteArray("dos"));
        ASSERT_TRUE(reader.ReadMessage(first, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, QByteArray("uno"));
        EXPECT_TRUE(header.contains("+34600111222")) << header.toStdString();
    }
}

TEST_F(ModemHandlerTest, ADeleteIsSentOnlyOnceTheModemIsBackInStep)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    // Refused: it reached the modem, and a stray result may follow.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Error, 0, 1);
    EXPECT_FALSE(handler.DeleteMessage(slot));
    EXPECT_TRUE(handler.WasDeleteSent());
    // A modem that answers nothing cannot be brought back in step: the
    // delete does not go out, and the slot holds what it held.
    sim.modem->SetSilent(true);
    EXPECT_FALSE(handler.DeleteMessage(slot));
    EXPECT_FALSE(handler.WasDeleteSent());
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGD"), 1);
    sim.modem->SetSilent(false);
    EXPECT_TRUE(handler.DeleteMessage(slot));
    EXPECT_TRUE(handler.WasDeleteSent());
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

TEST_F(ModemHandlerTest, AnEchoSwitchAnsweredAfterAWholeWaitIsAModemThatStoppedAnswering)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Error, 0, 1);
    EXPECT_FALSE(handler.DeleteMessage(slot));
    EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
    // A modem that switches its echo on at once and says nothing for a
    // whole wait: the delete is not sent, and the late "OK" is read while
    // the worker looks for notices. What state it is in is not known.
    sim.modem->SetFault("ATE1", ModemSimulator::Fault::Late, ShortTimings().deleteReplyWait + 300, 1);
    EXPECT_FALSE(handler.DeleteMessage(slot));
    EXPECT_FALSE(handler.WasDeleteSent());
    EXPECT_EQ(handler.GetRestartSign(), QStringLiteral("the modem stopped answering"));
    // A poll that read a line other than a notice leaves the index as it was.
    bool lineRead = false;
    for (const QDeadlineTimer deadline(5000); !lineRead && !deadline.hasExpired();) {
        int index = 99;
        EXPECT_FALSE(handler.PollNewMessage(&index));
        lineRead = index == 99;
    }
    ASSERT_TRUE(lineRead);
    // The next switch is echoed, and the delete goes out.
    EXPECT_TRUE(handler.DeleteMessage(slot));
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

TEST_F(ModemHandlerTest, AReadWhoseSwitchToPduModeIsRefusedReadsNothing)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    sim.modem->SetFault("AT+CMGF=0", ModemSimulator::Fault::Error, 0, 1);
    sim.modem->ClearRecords();
    QByteArray header;
    QByteArray body;
    EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::PDU_MODE, header, body));
    EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::NotRead);
    EXPECT_TRUE(body.isEmpty());
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGR"), 0);
    // Left in text mode, in which the modem is read and listed.
    EXPECT_EQ(handler.GetMessageMode(), CModemHandler::TEXT_MODE);
    EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::PDU_MODE, header, body));
    EXPECT_TRUE(body.startsWith("07914306000000F0040B914306101122F2"));
}

TEST_F(ModemHandlerTest, TellsAReadHeadersStatusAndWhatItSaysOfTheMessage)
{
    const struct
    {
        QByteArray header;
        QByteArray status;
        bool unread;
        QByteArray identity;
    } cases[] = {
        {"+CMGR: \"REC UNREAD\",\"+34600111444\",,\"09/03/17,14:05:09+04\"", "REC UNREAD", true,
         "\"+34600111444\",\"09/03/17,14:05:09+04\""},
        // The phonebook's name is no part of the message.
        {"+CMGR: \"REC READ\",\"+34600111444\",\"Unit 7\",\"09/03/17,14:05:09+04\"", "REC READ", false,
         "\"+34600111444\",\"09/03/17,14:05:09+04\""},
        {"+CMGR: \"REC READ\",\"+34600111444\",\"A, B\",\"09/03/17,14:05:09+04\",145,4", "REC READ", false,
         "\"+34600111444\",\"09/03/17,14:05:09+04\",145,4"},
        {"+CMGR: 0,,23", "0", true, ",23"},
        {"+CMGR: 1,,23", "1", false, ",23"},
        {"+CMGR:", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        EXPECT_EQ(CModemHandler::HeaderStatus(c.header), c.status);
        EXPECT_EQ(CModemHandler::IsUnreadHeader(c.header), c.unread);
        EXPECT_EQ(CModemHandler::HeaderIdentity(c.header), c.identity);
    }
}

TEST_F(ModemHandlerTest, AfterASwitchThatFailedReadsLeaveTheModemInTextModeAndListingWorks)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    sim.modem->SetFault("AT+CMGF", ModemSimulator::Fault::Error, 0, 1);
    EXPECT_FALSE(handler.SetMessageMode(CModemHandler::PDU_MODE));
    EXPECT_EQ(handler.GetMessageMode(), CModemHandler::MODE_UNSET);
    QByteArray header;
    QByteArray body;
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(handler.GetMessageMode(), CModemHandler::TEXT_MODE);
    EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
    QList<int> indexes;
    ASSERT_TRUE(handler.ListStoredMessages(indexes));
    EXPECT_EQ(indexes, QList<int>{slot});
}

TEST_F(ModemHandlerTest, AnIndicationRightAfterTheAnswerIsKeptNotRead)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    QByteArray header;
    QByteArray body;
    // The indication follows the final OK on the line.
    sim.modem->AnnounceAfter("AT+CMGR", 9);
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("hola"));
    int index = 0;
    ASSERT_TRUE(handler.PollNewMessage(&index));
    EXPECT_EQ(index, 9);
}

TEST_F(ModemHandlerTest, ReadsTheSignalQualityAsTheModemGivesIt)
{
    ASSERT_TRUE(Initialise());
    int value = -5;
    sim.modem->SetSignal(99, 99);
    ASSERT_TRUE(handler.GetSignalQuality(&value));
    EXPECT_EQ(value, 99);
    sim.modem->SetSignal(17, 0);
    ASSERT_TRUE(handler.GetSignalQuality(&value));
    EXPECT_EQ(value, 17);
    sim.modem->SetFault("AT+CSQ", ModemSimulator::Fault::Error);
    EXPECT_FALSE(handler.GetSignalQuality(&value));
    EXPECT_EQ(value, 0);
}

TEST_F(ModemHandlerTest, ListsTheStoredMessagesAndDeletesOne)
{
    ASSERT_TRUE(Initialise());
    QList<int> indexes;
    EXPECT_FALSE(handler.HasStoredMessages());
    EXPECT_FALSE(handler.ListStoredMessages(indexes));
    sim.modem->StoreMessageAt(2, Sms("+34600111222", "uno"), false);
    sim.modem->StoreMessageAt(15, Sms("+34600111333", "dos"), false);
    EXPECT_TRUE(handler.HasStoredMessages());
    ASSERT_TRUE(handler.ListStoredMessages(indexes));
    EXPECT_EQ(indexes, (QList<int>{2, 15}));

    EXPECT_TRUE(handler.DeleteMessage(2));
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{15});
    EXPECT_FALSE(handler.DeleteMessage(0));
}

TEST_F(ModemHandlerTest, AListingTakesEachSlotOnceFromItsHeaderWhateverTheTextsHold)
{
    ASSERT_TRUE(Initialise());
    const QByteArray header2 = "+CMGL: 2,\"REC READ\",\"+34600111222\",,\"24/05/06,07:08:09+04\"";
    const struct
    {
        const char* name;
        QByteArray text2;
        QByteArray text15;
    } cases[] = {
        {"a text that starts with its own header", header2, "dos"},
        {"a later line naming another listed slot", "uno", "hola\r\n" + header2 + "\r\nadios"},
        {"a line OK inside a text", "uno\r\nOK\r\nmas", "dos"},
        {"a new-message indication inside a text", "uno\r\n+CMTI: \"SM\",15", "dos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.modem->StoreMessageAt(2, Sms("+34600111222", c.text2), false);
        sim.modem->StoreMessageAt(15, Sms("+34600111333", c.text15), false);
        QList<int> indexes;
        ASSERT_TRUE(handler.ListStoredMessages(indexes));
        EXPECT_EQ(indexes, (QList<int>{2, 15}));
        // A line of a text is never taken for an indication.
        int index = 0;
        EXPECT_FALSE(handler.PollNewMessage(&index));
        ASSERT_TRUE(handler.DeleteMessage(2));
        ASSERT_TRUE(handler.DeleteMessage(15));
    }
}

TEST_F(ModemHandlerTest, NoticesTheNewMessageIndicationInAnyLetterCase)
{
    ASSERT_TRUE(Initialise());
    int index = -7;
    EXPECT_FALSE(handler.PollNewMessage(&index));
    EXPECT_EQ(index, 0);
    sim.modem->SendUnsolicited("\r\n+cmti: \"SM\",12\r\n");
    // Each look reads one line: the blank one before the indication first.
    bool noticed = false;
    const QDeadlineTimer deadline(5000);
    while (!noticed && !deadline.hasExpired())
        noticed = handler.PollNewMessage(&index);
    ASSERT_TRUE(noticed);
    EXPECT_EQ(index, 12);
}

TEST_F(ModemHandlerTest, AnIndicationThatArrivesDuringACommandIsNotLost)
{
    ASSERT_TRUE(Initialise());
    sim.modem->SetReplyDelay(100);
    sim.modem->Announce(4); // goes out before the delayed answer
    int value = 0;
    ASSERT_TRUE(handler.GetSignalQuality(&value));
    int index = 0;
    ASSERT_TRUE(handler.PollNewMessage(&index));
    EXPECT_EQ(index, 4);
}

TEST_F(ModemHandlerTest, ADroppedLineFailsTheReadAtOnceAndTheModemCanBeInitialisedAgain)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    sim.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Drop);
    QByteArray header;
    QByteArray body;
    EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(sim.modem->DropCount(), 1);
    int value = 0;
    EXPECT_FALSE(handler.GetSignalQuality(&value));

    sim.modem->ClearFaults();
    sim.modem->ClearRecords();
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(sim.modem->Commands(), kFalcomInit);
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("hola"));
}

TEST_F(ModemHandlerTest, AModemLeftWaitingForTheTextOfAnSmsIsInitialisedWithoutSendingIt)
{
    // A program that ended in the middle of a send left the modem at its
    // "> " prompt: it takes whatever comes as the text of the SMS.
    {
        SerialLine line;
        ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
        ASSERT_TRUE(line.Write("AT+CMGS=\"+34600111222\"\r"));
        ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGS", 1, 5000));
    }
    sim.modem->ClearRecords();
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(sim.modem->Commands(), kFalcomInit);
    EXPECT_TRUE(sim.modem->Sent().isEmpty());
}

TEST_F(ModemHandlerTest, ReinitialisingSwitchesToTextModeAgainAfterTheReset)
{
    ASSERT_TRUE(Initialise());
    sim.modem->ClearRecords();
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(sim.modem->Commands(), (QList<QByteArray>{"ATZ"} + kFalcomInit));
    EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
}

TEST_F(ModemHandlerTest, OperationsBeforeInitialisationFail)
{
    int index = 5;
    EXPECT_FALSE(handler.PollNewMessage(&index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(handler.SendTextMessage(QStringLiteral("+34600111222"), QStringLiteral("hola")));
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_NOT_INITIALISED);
    EXPECT_FALSE(handler.SetMessageMode(2));
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_INVALID_MESSAGE_MODE);
    EXPECT_FALSE(handler.SetMessageMode(1));
    EXPECT_EQ(handler.GetLastError(), IDS_MODEM_NOT_INITIALISED);
    int value = 3;
    EXPECT_FALSE(handler.GetSignalQuality(&value));
    EXPECT_FALSE(handler.HasStoredMessages());
    EXPECT_FALSE(handler.DeleteMessage(1));
}

// A modem that restarted on its own with the line left open comes back with
// its stored profile: PDU mode, and its echo as the profile keeps it.
ModemSimulator::Profile RestartProfile(bool echo, bool startUpLine = false)
{
    ModemSimulator::Profile profile;
    profile.echo = echo;
    profile.startUpLine = startUpLine;
    return profile;
}

TEST_F(ModemHandlerTest, AReadAnsweredInTheOtherModeIsNotUsedAndTheModeIsSetBeforeTheNextRead)
{
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo on" : "echo off");
        ASSERT_TRUE(Initialise());
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", "tavr:level 1"), false);
        sim.modem->SetProfile(RestartProfile(echo));
        sim.modem->Restart();
        sim.modem->ClearRecords();
        QByteArray header;
        QByteArray body;
        EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_TRUE(header.isEmpty());
        EXPECT_TRUE(body.isEmpty());
        EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Unknown);
        // The PDU-mode header still tells the status the message had.
        EXPECT_TRUE(CModemHandler::IsUnreadHeader(handler.GetReadHeader()));
        EXPECT_TRUE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
        EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});

        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(CModemHandler::HeaderStatus(header), QByteArray("REC READ"));
        EXPECT_EQ(body, QByteArray("tavr:level 1"));
        const QList<QByteArray> commands = sim.modem->Commands();
        const QByteArray read = "AT+CMGR=" + QByteArray::number(slot);
        ASSERT_EQ(sim.modem->CountCommands(read), 2);
        EXPECT_TRUE(commands.mid(commands.indexOf(read) + 1).contains("AT+CMGF=1"));
        EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
        ASSERT_TRUE(handler.DeleteMessage(slot));
    }
}

TEST_F(ModemHandlerTest, APduReadWhoseLineDisagreesWithItsHeaderIsNotUsed)
{
    ASSERT_TRUE(Initialise());
    const ModemSimulator::StoredMessage good = Sms("+34600111222", "hola");
    // An odd count of digits, and a character that is no hexadecimal digit.
    const QByteArray pdu = "07914306000000F0040B914306101122F20000420560700890400468F79B0E";
    for (const QByteArray& wrong : {pdu.chopped(1), pdu.chopped(2) + "G0"}) {
        SCOPED_TRACE(wrong.toStdString());
        ModemSimulator::StoredMessage message = good;
        message.pdu = wrong;
        const int slot = sim.modem->StoreMessage(message, false);
        QByteArray header;
        QByteArray body;
        EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::PDU_MODE, header, body));
        EXPECT_TRUE(body.isEmpty());
        EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Unknown);
        EXPECT_EQ(sim.modem->StoredIndexes().count(slot), 1);
    }
}

TEST_F(ModemHandlerTest, AModemBackInPduModeTellsItsRestartWhenAskedAndIsListedInEitherMode)
{
    ASSERT_TRUE(Initialise());
    QList<int> indexes;
    // An empty SIM is no failure.
    EXPECT_FALSE(handler.ListStoredMessages(indexes));
    EXPECT_EQ(handler.GetListOutcome(), CModemHandler::ListOutcome::Empty);
    EXPECT_TRUE(handler.ConfirmMessageMode());
    EXPECT_FALSE(handler.IsRestartNoticed());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    // Its echo off, no start-up line: only the mode it came back in tells.
    sim.modem->SetProfile(RestartProfile(false));
    sim.modem->Restart();
    EXPECT_FALSE(handler.ConfirmMessageMode());
    EXPECT_TRUE(handler.GetRestartSign().endsWith(QLatin1String("message mode 0")))
        << handler.GetRestartSign().toStdString();
    // The listing is taken in PDU mode, whatever mode the modem is in.
    ASSERT_TRUE(handler.ListStoredMessages(indexes));
    EXPECT_EQ(indexes, QList<int>{slot});
    EXPECT_EQ(handler.GetListOutcome(), CModemHandler::ListOutcome::Listed);
    EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
}

TEST_F(ModemHandlerTest, NoticesARestartFromWhatTheModemSaysUntilItIsSetUpAgain)
{
    const struct
    {
        const char* what;
        std::function<void()> happen;
        bool noticed;
    } cases[] = {
        {"its echo, in the answer of a command",
         [this] {
             sim.modem->SetProfile(RestartProfile(true));
             sim.modem->Restart();
             int value = 0;
             EXPECT_TRUE(handler.GetSignalQuality(&value));
             EXPECT_EQ(value, 21);
         },
         true},
        {"its start-up line, while idle",
         [this] {
             sim.modem->SetProfile(RestartProfile(false, true));
             sim.modem->Restart();
             int index = 0;
             const QDeadlineTimer deadline(5000);
             while (!handler.IsRestartNoticed() && !deadline.hasExpired())
                 EXPECT_FALSE(handler.PollNewMessage(&index));
         },
         true},
        {"a refusal of a command it took, and the mode it came back in",
         [this] {
             const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
             EXPECT_TRUE(handler.DeleteMessage(slot));
             sim.modem->SetProfile(RestartProfile(false));
             sim.modem->Restart();
             sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Error, 0, 1);
             EXPECT_FALSE(handler.DeleteMessage(slot));
             EXPECT_TRUE(handler.GetRestartSign().endsWith(QLatin1String("message mode 0")))
                 << handler.GetRestartSign().toStdString();
         },
         true},
        {"no refusal of a command it took, in the mode it was set to",
         [this] {
             int value = 0;
             EXPECT_TRUE(handler.GetSignalQuality(&value));
             sim.modem->SetFault("AT+CSQ", ModemSimulator::Fault::Error, 0, 1);
             EXPECT_FALSE(handler.GetSignalQuality(&value));
         },
         false},
        {"no refusal of a listing never taken before, in the mode it was set to",
         [this] {
             // In PDU mode, then in text mode.
             sim.modem->SetFault("AT+CMGL", ModemSimulator::Fault::Error, 0, 2);
             QList<int> indexes;
             EXPECT_FALSE(handler.ListStoredMessages(indexes));
             EXPECT_EQ(handler.GetListOutcome(), CModemHandler::ListOutcome::Failed);
         },
         false},
        {"no read of an empty slot",
         [this] {
             const int slot = sim.modem->StoreMessage(Sms("+34600111222", "tavr:level 1"), false);
             QByteArray header;
             QByteArray body;
             EXPECT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
             EXPECT_TRUE(handler.DeleteMessage(slot));
             EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
             EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Empty);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.modem->SetProfile(ModemSimulator::Profile());
        ASSERT_TRUE(Initialise());
        EXPECT_FALSE(handler.IsRestartNoticed());
        c.happen();
        EXPECT_EQ(handler.IsRestartNoticed(), c.noticed) << handler.GetRestartSign().toStdString();
        sim.modem->ClearFaults();
        ASSERT_TRUE(handler.InitModem());
        EXPECT_FALSE(handler.IsRestartNoticed());
    }
}

TEST_F(ModemHandlerTest, ASendRefusedByAModemBackInPduModeSetsTextModeAndGoesOutOnce)
{
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo on" : "echo off");
        ASSERT_TRUE(Initialise());
        sim.modem->SetProfile(RestartProfile(echo));
        sim.modem->Restart();
        sim.modem->ClearRecords();
        ASSERT_TRUE(handler.SendTextMessage(QStringLiteral("+34600111222"), QStringLiteral("tavr:status")));
        ASSERT_EQ(sim.modem->Sent().size(), 1);
        EXPECT_EQ(sim.modem->Sent()[0].text, QByteArray("tavr:status"));
        const QList<QByteArray> commands = sim.modem->Commands();
        const QByteArray send = "AT+CMGS=\"+34600111222\"";
        ASSERT_EQ(sim.modem->CountCommands(send), 2);
        EXPECT_TRUE(commands.mid(commands.indexOf(send) + 1, commands.lastIndexOf(send)).contains("AT+CMGF=1"));
    }
}

// A listing names every entry on the SIM; only received messages are read.
ModemSimulator::StoredMessage OtherEntry(ModemSimulator::StoredMessage::Kind kind, const QByteArray& text = {})
{
    ModemSimulator::StoredMessage entry = Sms("+34600999888", text);
    entry.kind = kind;
    return entry;
}

TEST_F(ModemHandlerTest, AListingTakesEachReceivedSmsAndLeavesTheEntriesOfOtherFormsAlone)
{
    using Kind = ModemSimulator::StoredMessage::Kind;
    ASSERT_TRUE(Initialise());
    // A SIM with nothing but a status report has no message to read, and
    // its listing did not fail.
    const int report = sim.modem->StoreMessage(OtherEntry(Kind::StatusReport), false);
    QList<int> indexes;
    EXPECT_FALSE(handler.ListStoredMessages(indexes));
    EXPECT_EQ(handler.GetListOutcome(), CModemHandler::ListOutcome::Empty);
    const QByteArray reportPdu = BuildStatusReportPdu("+34600999888", "24/05/06,07:08:09+04");
    EXPECT_EQ(handler.GetOtherEntries(),
              QList<QByteArray>{"+CMGL: 1,0,," + QByteArray::number(reportPdu.size() / 2 - 8) + ' ' + reportPdu});
    // The text of a stored message comes right after its header, whatever it
    // looks like.
    const int unsent = sim.modem->StoreMessage(
        OtherEntry(Kind::StoredUnsent, "+CMGL: 7,\"REC UNREAD\",\"+34600111999\",,\"24/05/06,07:08:09+04\""), false);
    const int first = sim.modem->StoreMessage(Sms("+34600111222", "uno"), false);
    const int secondReport = sim.modem->StoreMessage(OtherEntry(Kind::StatusReport), false);
    const int second = sim.modem->StoreMessage(Sms("+34600111333", "dos"), false);
    ASSERT_TRUE(handler.ListStoredMessages(indexes));
    EXPECT_EQ(indexes, (QList<int>{first, second}));
    EXPECT_EQ(handler.GetListOutcome(), CModemHandler::ListOutcome::Listed);
    QList<int> others;
    for (const QByteArray& entry : handler.GetOtherEntries())
        others << entry.mid(7, entry.indexOf(',') - 7).toInt();
    EXPECT_EQ(others, (QList<int>{report, unsent, secondReport}));
    EXPECT_TRUE(handler.GetOtherEntries()[1].startsWith("+CMGL: 2,2,,")) << handler.GetOtherEntries()[1].toStdString();
    // Read on their own, they are not taken for messages either.
    for (const int slot : {report, unsent}) {
        QByteArray header;
        QByteArray body;
        EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body)) << slot;
        EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Other) << slot;
        EXPECT_TRUE(body.isEmpty());
    }
    EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
    EXPECT_EQ(sim.modem->StoredIndexes().size(), 5);
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGD"), 0);
}

TEST_F(ModemHandlerTest, LinesTheModemSendsUnaskedNeitherEndNorSpoilAnAnswer)
{
    for (const QByteArray unasked : {"+CREG: 1", "RING", "+CDSI: \"SM\",4"}) {
        SCOPED_TRACE(unasked.toStdString());
        ASSERT_TRUE(Initialise());
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
        QByteArray header;
        QByteArray pdu;
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::PDU_MODE, header, pdu));
        sim.modem->SetUnsolicited(unasked, ModemSimulator::Placement::Before);
        sim.modem->SetUnsolicited(unasked, ModemSimulator::Placement::Inside);
        sim.modem->ClearRecords();

        QList<int> indexes;
        ASSERT_TRUE(handler.ListStoredMessages(indexes));
        EXPECT_EQ(indexes, QList<int>{slot});
        QByteArray body;
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, QByteArray("hola"));
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::PDU_MODE, header, body));
        EXPECT_EQ(body, pdu);
        int quality = 0;
        ASSERT_TRUE(handler.GetSignalQuality(&quality));
        EXPECT_EQ(quality, 21);
        ASSERT_TRUE(handler.SendTextMessage(QStringLiteral("+34600111222"), QStringLiteral("tavr:status")));
        EXPECT_EQ(sim.modem->Sent().size(), 1);
        ASSERT_TRUE(handler.DeleteMessage(slot));
        EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
        // Nothing was refused, so nothing needed asking.
        EXPECT_EQ(sim.modem->CountCommands("AT+CMGF?"), 0);
        sim.modem->SetUnsolicited({}, ModemSimulator::Placement::Before);
        sim.modem->SetUnsolicited({}, ModemSimulator::Placement::Inside);
    }
}

TEST_F(ModemHandlerTest, AMessagesTextIsTextWhateverItsLinesReadLike)
{
    ASSERT_TRUE(Initialise());
    // Commands whose refusal would be answered by a question.
    TakeTheMessageCommands();
    QList<int> indexes;
    QByteArray header;
    QByteArray body;
    const QByteArray texts[] = {
        "uno\r\nERROR\r\ndos",
        "ERROR",
        "tavr:uno\r\n+CMS ERROR: 500",
        "RDY\r\nhola",
        "kcmd:uno\r\n^SYSSTART",
        "+CMGR: \"REC UNREAD\",\"+34600111999\",,\"24/05/06,07:08:09+04\"\r\nhola",
        "uno\r\n+CMGL: 1,0,,23\r\n07914306000000F0040B9143",
        "+CMTI: \"SM\",9\r\nOK\r\nfin",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const int slot = sim.modem->StoreMessage(Sms("+34600111333", text), false);
        indexes.clear();
        ASSERT_TRUE(handler.ListStoredMessages(indexes));
        EXPECT_EQ(indexes, QList<int>{slot});
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, QByteArray(text).replace("\r\n", "\n"));
        EXPECT_EQ(CModemHandler::HeaderIdentity(header), QByteArray("\"+34600111333\",\"24/05/06,07:08:09+04\""));
        ASSERT_TRUE(handler.DeleteMessage(slot));
        EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
    }
    int index = 0;
    EXPECT_FALSE(handler.PollNewMessage(&index));
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGF?"), 0);
}

// What a modem in good order refuses: a slot with nothing in it, a message
// the network will not take, a listing now and then.
TEST_F(ModemHandlerTest, ARefusalOfAModemInGoodOrderIsAskedAboutOnceAndIsNoRestart)
{
    const struct
    {
        const char* what;
        std::function<void()> refused;
    } cases[] = {
        {"a read of an empty slot answered ERROR",
         [this] {
             sim.modem->SetEmptySlotAnswer("ERROR");
             QByteArray header;
             QByteArray body;
             EXPECT_FALSE(handler.ReadMessage(9, CModemHandler::TEXT_MODE, header, body));
             EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::NotRead);
         }},
        {"a read of an empty slot answered +CMS ERROR: 517",
         [this] {
             sim.modem->SetEmptySlotAnswer("+CMS ERROR: 517");
             QByteArray header;
             QByteArray body;
             EXPECT_FALSE(handler.ReadMessage(9, CModemHandler::TEXT_MODE, header, body));
         }},
        {"a send the network refuses before its prompt",
         [this] {
             sim.modem->SetPromptRefusal("+CMS ERROR: 330", 1);
             EXPECT_TRUE(handler.SendTextMessage(QStringLiteral("+34600111222"), QStringLiteral("kcmd:ack 2")));
             ASSERT_EQ(sim.modem->Sent().size(), 1);
             EXPECT_EQ(sim.modem->Sent()[0].text, QByteArray("kcmd:ack 2"));
             // The mode it gave is kept: the attempt after goes out without a switch.
             const QList<QByteArray> commands = sim.modem->Commands();
             EXPECT_FALSE(commands.mid(commands.indexOf("AT+CMGF?")).contains("AT+CMGF=1"));
         }},
        {"a listing refused",
         [this] {
             // Then listed in text mode: the SIM is empty.
             sim.modem->SetFault("AT+CMGL=4", ModemSimulator::Fault::Error, 0, 1);
             QList<int> indexes;
             EXPECT_FALSE(handler.ListStoredMessages(indexes));
             EXPECT_EQ(handler.GetListOutcome(), CModemHandler::ListOutcome::Empty);
             EXPECT_EQ(handler.GetPduListingRefusal(), QStringLiteral("AT+CMGL=4 refused: ERROR"));
             EXPECT_EQ(sim.modem->CountCommands("AT+CMGL=\"ALL\""), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Initialise());
        // The commands it refuses, taken once before.
        TakeTheMessageCommands();
        ASSERT_TRUE(handler.SendTextMessage(QStringLiteral("+34600111222"), QStringLiteral("kcmd:ack 1")));
        sim.modem->ClearRecords();
        c.refused();
        EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
        EXPECT_EQ(sim.modem->CountCommands("AT+CMGF?"), 1);
        sim.modem->ClearFaults();
        sim.modem->SetEmptySlotAnswer("+CMS ERROR: 321");
    }
}

} // namespace

namespace {

// A text-mode read answers the header, the text, a blank line and "OK": a
// text whose last line reads like a result could end there too.
TEST_F(ModemHandlerTest, ATextThatCouldEndAtMoreThanOneResultEndsWhereItsPduSays)
{
    ASSERT_TRUE(Initialise());
    const struct
    {
        QByteArray text;
        bool askedThePdu;
    } cases[] = {
        {"uno\r\nOK", true},
        {"OK", true},
        {"uno\r\n\r\nOK", true},
        {"hola\r\nERROR\r\nOK\r\n", true},
        {"tavr:uno\r\nOK\r\n+CMTI: \"SM\",9", true},
        // A line "OK" with a line of text after it ends nothing.
        {"uno\r\nOK\r\ndos", false},
        {"uno\r\nERROR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const int slot = sim.modem->StoreMessage(Sms("+34600111333", c.text), false);
        sim.modem->ClearRecords();
        QByteArray header;
        QByteArray body;
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, QByteArray(c.text).replace("\r\n", "\n"));
        EXPECT_EQ(CModemHandler::HeaderStatus(header), QByteArray("REC UNREAD"));
        EXPECT_EQ(sim.modem->CountCommands("AT+CMGR="), c.askedThePdu ? 2 : 1);
        EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
        EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
        ASSERT_TRUE(handler.DeleteMessage(slot));
    }
}

TEST_F(ModemHandlerTest, ATextItsPduDoesNotSettleIsNotUsed)
{
    ASSERT_TRUE(Initialise());
    // The PDU holds another text than the one text mode shows.
    ModemSimulator::StoredMessage message = Sms("+34600111333", "uno\r\nOK");
    message.pdu = BuildDeliverPdu(message.sender, message.timestamp, "uno\r\nOK\r\nX");
    const int slot = sim.modem->StoreMessage(message, false);
    QByteArray header;
    QByteArray body;
    EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_TRUE(body.isEmpty());
    EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Unknown);
    // Its status was seen.
    EXPECT_TRUE(CModemHandler::IsUnreadHeader(handler.GetReadHeader()));
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});
    EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
}

// No text can add, hide or settle a slot: the listing names each entry
// once, by its form, whatever the texts around it hold.
TEST_F(ModemHandlerTest, AListingNamesEverySlotWhateverLinesLikeListingHeadersTheTextsHold)
{
    using Kind = ModemSimulator::StoredMessage::Kind;
    ASSERT_TRUE(Initialise());
    const QByteArray headers[] = {
        "+CMGL: 7,\"REC READ\",\"+34600000007\",,\"09/03/17,14:05:09+04\"",
        "+CMGL: 2,\"REC UNREAD\",6,42,\"+34600999888\",145,\"24/05/06,07:08:09+04\",\"24/05/06,07:08:09+04\",0",
        "+CMGL: 3,\"STO UNSENT\",\"+34600999888\",",
        "+CMGL: 4,1,,23\r\n07914306000000F0040B914306101122F20000",
    };
    for (const QByteArray& line : headers) {
        SCOPED_TRACE(line.toStdString());
        // A draft and a message whose texts end in such a line, each
        // before a message, and a status report.
        ModemSimulator::StoredMessage draft = OtherEntry(Kind::StoredUnsent, "borrador\r\n" + line);
        const int draftSlot = sim.modem->StoreMessage(draft, false);
        const int first = sim.modem->StoreMessage(Sms("+34600111222", "uno"), false);
        const int tricky = sim.modem->StoreMessage(Sms("+34600111333", "dos\r\n" + line), false);
        const int report = sim.modem->StoreMessage(OtherEntry(Kind::StatusReport), false);
        const int last = sim.modem->StoreMessage(Sms("+34600111444", "tres"), false);
        QList<int> indexes;
        ASSERT_TRUE(handler.ListStoredMessages(indexes));
        EXPECT_EQ(indexes, (QList<int>{first, tricky, last}));
        QList<int> others;
        for (const QByteArray& entry : handler.GetOtherEntries())
            others << entry.mid(7, entry.indexOf(',') - 7).toInt();
        EXPECT_EQ(others, (QList<int>{draftSlot, report}));
        EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
        for (const int slot : {draftSlot, first, tricky, report, last})
            EXPECT_TRUE(handler.DeleteMessage(slot));
    }
}

// A modem whose mode cannot be learned is taken for one that restarted.
TEST_F(ModemHandlerTest, AQuestionRefusedUnansweredOrAnsweredLateIsARestartSign)
{
    const struct
    {
        ModemSimulator::Fault fault;
        int delay;
        const char* sign;
    } cases[] = {
        {ModemSimulator::Fault::Error, 0, "message mode question refused"},
        {ModemSimulator::Fault::Silent, 0, "message mode question not answered in time"},
        {ModemSimulator::Fault::Late, ShortTimings().replyWait + 500, "message mode question not answered in time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign);
        sim.modem->ClearFaults();
        ASSERT_TRUE(Initialise());
        TakeTheMessageCommands();
        EXPECT_TRUE(handler.ConfirmMessageMode());
        sim.modem->SetFault("AT+CMGF?", c.fault, c.delay, 1);
        EXPECT_FALSE(handler.ConfirmMessageMode());
        EXPECT_TRUE(handler.IsRestartNoticed());
        EXPECT_TRUE(handler.GetRestartSign().endsWith(QLatin1String(c.sign))) << handler.GetRestartSign().toStdString();
        // The same comes of a refusal that the question answers.
        ASSERT_TRUE(handler.InitModem());
        TakeTheMessageCommands();
        sim.modem->SetFault("AT+CMGF?", c.fault, c.delay, 1);
        sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Error, 0, 1);
        EXPECT_FALSE(handler.DeleteMessage(1));
        EXPECT_TRUE(handler.GetRestartSign().endsWith(QLatin1String(c.sign))) << handler.GetRestartSign().toStdString();
    }
}

} // namespace

namespace {

// A text-mode read is framed; when the modem cannot be brought back in step
// then, what it still owes comes before the next answer, which is framed
// in turn.
TEST_F(ModemHandlerTest, AFramingThatCouldNotBringTheModemBackInStepLeavesItOutOfStep)
{
    ASSERT_TRUE(Initialise());
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "tavr:uno"), false);
    // The echo switch is refused, and a stray "OK" holds back all that
    // follows past the wait for the mark.
    sim.modem->SetFault("ATE1", ModemSimulator::Fault::ErrorThenOk, ShortTimings().replyWait + 300, 1);
    QByteArray header;
    QByteArray body;
    EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Unknown);
    sim.modem->ClearRecords();
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("tavr:uno"));
    const QList<QByteArray> commands = sim.modem->Commands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first(), QByteArray("ATE1"));
    EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
}

// While a late result may still come, the question's answer is framed; a
// late refusal among its results does not hide the mode it gave.
TEST_F(ModemHandlerTest, AQuestionAnsweredWithItsLineIsTakenWhateverLateResultCameBesideIt)
{
    ASSERT_TRUE(Initialise());
    TakeTheMessageCommands();
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    // The delete is refused, and its "ERROR" held back until right before
    // the answer of the echo switch that frames the question: the echo
    // switch and the mark before the question, the question, that switch.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Error, 0, 1);
    sim.modem->HoldAnswer("AT+CMGD", 4, ModemSimulator::Release::BeforeAnswer);
    EXPECT_FALSE(handler.DeleteMessage(slot));
    EXPECT_TRUE(handler.ConfirmMessageMode());
    EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});
}

} // namespace

namespace {

using CharacterSet = ModemSimulator::CharacterSet;

// A modem whose stored profile shows texts in the set, from its next reset.
void ShowTextsIn(ModemSimulator& modem, CharacterSet set)
{
    ModemSimulator::Profile profile;
    profile.characterSet = set;
    modem.SetProfile(profile);
}

// The set is asked once the modem is set up, and decides how the bytes of
// a text are read; a modem that does not name one is read as Latin-1.
TEST_F(ModemHandlerTest, AsksTheCharacterSetOnceSetUpAndReadsATextInTheSetItNamed)
{
    const QByteArray text = "Año @ $_ 5€\r\nfin";
    const struct
    {
        const char* what;
        CharacterSet set;
        ModemSimulator::Fault question;
        QByteArray named;
        QString read;
    } cases[] = {
        {"GSM", CharacterSet::Gsm, ModemSimulator::Fault::None, "GSM", QStringLiteral("Año @ $_ 5€\nfin")},
        {"8859-1", CharacterSet::Latin1, ModemSimulator::Fault::None, "8859-1", QStringLiteral("Año @ $_ 5?\nfin")},
        {"IRA", CharacterSet::Ira, ModemSimulator::Fault::None, "IRA", QStringLiteral("A?o @ $_ 5?\nfin")},
        // Its bytes read as they always were, as Latin-1, cut at the byte 0
        // that '@' is in the set.
        {"GSM, the question refused", CharacterSet::Gsm, ModemSimulator::Fault::Error, "", QStringLiteral("A}o ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowTextsIn(*sim.modem, c.set);
        sim.modem->ClearFaults();
        sim.modem->SetFault("AT+CSCS?", c.question);
        sim.modem->ClearRecords();
        ASSERT_TRUE(Initialise());
        EXPECT_EQ(handler.GetCharacterSet(), c.named);
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", text), false);
        CIncomingSms sms;
        ASSERT_TRUE(handler.ReadMessage(slot, &sms, CModemHandler::TEXT_MODE));
        sms.Parse();
        EXPECT_EQ(sms.GetText(), c.read);
        EXPECT_EQ(sms.GetSender(), QStringLiteral("+34600111222"));
        EXPECT_EQ(sim.modem->CountCommands("AT+CSCS?"), 1);
        ASSERT_TRUE(handler.DeleteMessage(slot));
    }
}

// The question of the set never holds a read. An answer that comes after
// the wait is taken before the modem is back in step; a question left
// unanswered is asked once more before a text is read, and a modem that
// answers neither is read as one that names no set (its bytes as Latin-1),
// told once, until it is set up again.
TEST_F(ModemHandlerTest, TheQuestionOfTheSetNeverHoldsARead)
{
    QTemporaryDir folder;
    app.GetSettings().SetErrLogFileLoc(folder.filePath(QStringLiteral("ErrorLog.log")));
    handler.SetServices(app.GetExchangeServices());
    ShowTextsIn(*sim.modem, CharacterSet::Gsm);
    const auto read = [&](const QByteArray& text) {
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", text), false);
        CIncomingSms sms;
        EXPECT_TRUE(handler.ReadMessage(slot, &sms, CModemHandler::TEXT_MODE));
        EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Read);
        EXPECT_TRUE(handler.DeleteMessage(slot));
        sms.Parse();
        return sms.GetText();
    };
    using Question = ModemSimulator::SetQuestion;

    sim.modem->SetCharacterSetQuestion(Question::Late, ShortTimings().replyWait + 500);
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(handler.GetCharacterSet(), QByteArray("GSM"));
    EXPECT_EQ(read("user@host.es"), QStringLiteral("user@host.es"));
    EXPECT_EQ(sim.modem->CountCommands("AT+CSCS?"), 1);

    // Unanswered at set-up, answered the second time.
    sim.modem->SetCharacterSetQuestion(Question::Answered);
    sim.modem->SetFault("AT+CSCS?", ModemSimulator::Fault::Silent, 0, 1);
    sim.modem->ClearRecords();
    ASSERT_TRUE(handler.InitModem());
    EXPECT_TRUE(handler.GetCharacterSet().isEmpty());
    EXPECT_EQ(read("user@host.es"), QStringLiteral("user@host.es"));
    EXPECT_EQ(handler.GetCharacterSet(), QByteArray("GSM"));
    EXPECT_EQ(sim.modem->CountCommands("AT+CSCS?"), 2);

    // Never answered: read as Latin-1, cut at the byte 0 that '@' is in the
    // set; asked again at the next set-up, and told once all the same.
    sim.modem->SetCharacterSetQuestion(Question::Silent);
    sim.modem->ClearRecords();
    for (int setUp = 1; setUp <= 2; ++setUp) {
        SCOPED_TRACE(setUp);
        ASSERT_TRUE(handler.InitModem());
        EXPECT_EQ(read("user@host.es"), QStringLiteral("user"));
        EXPECT_EQ(read("Año\r\nOK"), QStringLiteral("A}o\nOK"));
        EXPECT_TRUE(handler.GetCharacterSet().isEmpty());
        EXPECT_EQ(sim.modem->CountCommands("AT+CSCS?"), 2 * setUp);
    }
    EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
    QFile log(app.GetErrorLog().Path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    EXPECT_EQ(lines.count(QByteArray()), 1);
    EXPECT_EQ(lines.first().split('|').mid(2).join('|').trimmed(),
              QByteArray("MH|ReadMessage|Character set not named, texts read as Latin-1|AT+CSCS? not answered"));
}

// Where a text could end at more than one line "OK", its PDU says how many
// lines it has, whatever bytes the set shows its characters in; the slot is
// read again only when that PDU read fails.
TEST_F(ModemHandlerTest, ATextThePduSettlesIsReadOnceWhateverBytesItsCharactersTake)
{
    const QByteArray texts[] = {
        "Saldo [5€]\r\nOK", "cfg {a=1}\r\nOK", "user@host.es\r\nOK", "€\r\nOK\r\n\r\nOK", "ñ ¿\r\n\r\nOK",
    };
    for (const CharacterSet set : {CharacterSet::Gsm, CharacterSet::Latin1, CharacterSet::Ira}) {
        ShowTextsIn(*sim.modem, set);
        ASSERT_TRUE(Initialise());
        for (const QByteArray& text : texts) {
            SCOPED_TRACE(text.toStdString());
            const ModemSimulator::StoredMessage message = Sms("Movistar", text);
            const int slot = sim.modem->StoreMessage(message, false);
            sim.modem->ClearRecords();
            CIncomingSms sms;
            ASSERT_TRUE(handler.ReadMessage(slot, &sms, CModemHandler::TEXT_MODE));
            sms.Parse();
            const QString written = set == CharacterSet::Gsm
                ? QString::fromUtf8(text)
                : QString::fromLatin1(ModemSimulator::ShownText(message, set));
            EXPECT_EQ(sms.GetText(), QString(written).replace(QLatin1String("\r\n"), QLatin1String("\n")));
            EXPECT_EQ(sms.GetSender(), QStringLiteral("Movistar"));
            EXPECT_EQ(sim.modem->CountCommands("AT+CMGR="), 2);
            ASSERT_TRUE(handler.DeleteMessage(slot));
        }
    }
    // A PDU read that fails settles nothing: the text is read again.
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "5€\r\nOK"), false);
    sim.modem->SetFault("AT+CMGF=0", ModemSimulator::Fault::Error, 0, 1, "+CMS ERROR: 304");
    QByteArray header;
    QByteArray body;
    EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Unknown);
    ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("5?\nOK"));
}

// A read answered with its header and no text: the PDU says whether the
// text was empty or lost on the way, whichever way the modem shows an empty
// text.
TEST_F(ModemHandlerTest, AReadWhoseTextWasLostIsReadAgainNotTakenForAnEmptyText)
{
    using Empty = ModemSimulator::EmptyText;
    using Coding = ModemSimulator::StoredMessage::Coding;
    ASSERT_TRUE(Initialise());
    for (const Empty form : {Empty::DataLine, Empty::BlankLine, Empty::ResultAtOnce}) {
        SCOPED_TRACE(int(form));
        sim.modem->SetEmptyText(form);
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
        sim.modem->SetLostText(1);
        QByteArray header;
        QByteArray body;
        EXPECT_FALSE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(handler.GetReadOutcome(), CModemHandler::ReadOutcome::Unknown);
        EXPECT_TRUE(body.isEmpty());
        // Its status was seen.
        EXPECT_TRUE(CModemHandler::IsUnreadHeader(handler.GetReadHeader()));
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, QByteArray("hola"));
        ASSERT_TRUE(handler.DeleteMessage(slot));
        // An empty text is one, in any coding, and after a header.
        for (const auto& [coding, udh] : {std::pair{Coding::Gsm7, false}, std::pair{Coding::EightBit, false},
                                          std::pair{Coding::Ucs2, false}, std::pair{Coding::Gsm7, true}}) {
            ModemSimulator::StoredMessage message = Sms("+34600111222", "");
            message.coding = coding;
            message.userDataHeader = udh;
            sim.modem->SetHeaderTextShown(true);
            const int empty = sim.modem->StoreMessage(message, false);
            sim.modem->ClearRecords();
            ASSERT_TRUE(handler.ReadMessage(empty, CModemHandler::TEXT_MODE, header, body));
            EXPECT_TRUE(body.isEmpty());
            EXPECT_EQ(sim.modem->CountCommands("AT+CMGR="), 2);
            ASSERT_TRUE(handler.DeleteMessage(empty));
        }
    }
    EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
}

// A text after a user-data header, shown as hexadecimal digits as 27.005
// asks or as its text as some modems do, is read whole in either form: no
// line "OK" inside cuts it.
TEST_F(ModemHandlerTest, ATextAfterAHeaderIsReadWholeInTheFormTheModemShowsIt)
{
    ASSERT_TRUE(Initialise());
    ModemSimulator::StoredMessage message = Sms("+34600111222", "parte uno\r\nOK");
    message.userDataHeader = true;
    for (const bool shownAsText : {false, true}) {
        SCOPED_TRACE(shownAsText);
        sim.modem->SetHeaderTextShown(shownAsText);
        const int slot = sim.modem->StoreMessage(message, false);
        QByteArray header;
        QByteArray body;
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, ModemSimulator::ShownText(message, CharacterSet::Ira, shownAsText).replace("\r\n", "\n"));
        ASSERT_TRUE(handler.DeleteMessage(slot));
    }
}

// An entry the listing shows not in the form asked is passed over: neither
// named to read nor said to be empty; every other entry is taken.
TEST_F(ModemHandlerTest, AListingPassesOverAnEntryNotInTheFormAskedAndTakesTheOthers)
{
    using Fault = ModemSimulator::StoredMessage::ListingFault;
    const struct
    {
        const char* what;
        Fault fault;
    } cases[] = {
        {"a length that is not its PDU's", Fault::WrongLength},
        {"an empty PDU", Fault::EmptyPdu},
        {"a PDU cut short", Fault::CutPdu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Initialise());
        sim.modem->ClearRecords();
        ModemSimulator::StoredMessage report = OtherEntry(ModemSimulator::StoredMessage::Kind::StatusReport);
        report.listingFault = c.fault;
        const int reportSlot = sim.modem->StoreMessage(report, false);
        const int first = sim.modem->StoreMessage(Sms("+34600111222", "uno"), false);
        ModemSimulator::StoredMessage shownWrong = Sms("+34600111333", "dos");
        shownWrong.listingFault = c.fault;
        shownWrong.listingFaultTimes = 1;
        const int second = sim.modem->StoreMessage(shownWrong, false);
        const int last = sim.modem->StoreMessage(Sms("+34600111444", "tres"), false);
        QList<int> indexes;
        ASSERT_TRUE(handler.ListStoredMessages(indexes));
        EXPECT_EQ(indexes, (QList<int>{first, last}));
        EXPECT_EQ(handler.GetUnreadableEntries().size(), 2);
        EXPECT_TRUE(handler.GetOtherEntries().isEmpty());
        for (const int slot : {reportSlot, first, second, last})
            EXPECT_FALSE(handler.ListingShowsNoMessageIn(slot)) << slot;
        EXPECT_TRUE(handler.ListingShowsNoMessageIn(last + 1));
        // Shown right once more, the message is named.
        ASSERT_TRUE(handler.ListStoredMessages(indexes));
        EXPECT_EQ(indexes, (QList<int>{first, second, last}));
        EXPECT_EQ(handler.GetUnreadableEntries().size(), 1);
        EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
        EXPECT_EQ(sim.modem->CountCommands("AT+CMGD"), 0);
        for (const int slot : {reportSlot, first, second, last})
            ASSERT_TRUE(handler.DeleteMessage(slot));
    }
}

// A modem without PDU mode, or that refuses the listing in it, is listed in
// text mode. There a text may hold a line like a header: the listing names
// slots to read, and tells of no slot that it is empty.
TEST_F(ModemHandlerTest, AModemThatRefusesPduModeOrItsListingIsListedInTextModeWhichSettlesNothing)
{
    for (const QByteArray refused : {"AT+CMGF=0", "AT+CMGL=4"}) {
        SCOPED_TRACE(refused.toStdString());
        sim.modem->ClearFaults();
        ASSERT_TRUE(Initialise());
        sim.modem->SetFault(refused, ModemSimulator::Fault::Error, 0, 0, "+CMS ERROR: 304");
        const int first = sim.modem->StoreMessage(Sms("+34600111222", "uno"), false);
        sim.modem->StoreMessage(OtherEntry(ModemSimulator::StoredMessage::Kind::StatusReport), false);
        sim.modem->StoreMessage(OtherEntry(ModemSimulator::StoredMessage::Kind::StoredUnsent, "borrador"), false);
        const int second = sim.modem->StoreMessage(
            Sms("+34600111333", "dos\r\n+CMGL: 9,\"REC READ\",\"+34600000009\",,\"24/05/06,07:08:09+04\"\r\nOK"),
            false);
        QList<int> indexes;
        ASSERT_TRUE(handler.ListStoredMessages(indexes));
        EXPECT_EQ(indexes, (QList<int>{first, second, 9}));
        EXPECT_EQ(handler.GetPduListingRefusal(), QString::fromLatin1(refused + " refused: +CMS ERROR: 304"));
        EXPECT_TRUE(handler.GetOtherEntries().isEmpty());
        for (const int slot : {first, 3, 7, 9})
            EXPECT_FALSE(handler.ListingShowsNoMessageIn(slot)) << slot;
        EXPECT_FALSE(handler.IsRestartNoticed()) << handler.GetRestartSign().toStdString();
        EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
        // The messages are read in text mode all the same.
        QByteArray header;
        QByteArray body;
        ASSERT_TRUE(handler.ReadMessage(first, CModemHandler::TEXT_MODE, header, body));
        EXPECT_EQ(body, QByteArray("uno"));
        for (int slot = 1; slot <= 4; ++slot)
            handler.DeleteMessage(slot);
    }
}

} // namespace
