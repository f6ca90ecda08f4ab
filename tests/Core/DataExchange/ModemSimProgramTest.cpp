#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemHandler.h"
#include "ModemTestSupport.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The simulator program, driven through its standard input as a whole run
// of the program is.
class ModemSimProgramTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QProcess program;
    ApplicationState app{folder.filePath(QStringLiteral("Tavrin.conf"))};

    void SetUp() override
    {
        program.start(QStringLiteral(MODEMSIM_PROGRAM),
                      {QStringLiteral("--link"), folder.filePath(QStringLiteral("ttySIM0"))});
        ASSERT_TRUE(program.waitForStarted(10000));
    }
    void TearDown() override
    {
        program.closeWriteChannel();
        program.waitForFinished(10000);
    }

    QByteArray Line()
    {
        while (!program.canReadLine())
            if (!program.waitForReadyRead(10000))
                return {};
        return program.readLine().trimmed();
    }
    // The answer lines of one command, up to its "OK" or "ERROR ..." line.
    QList<QByteArray> Ask(const QByteArray& command)
    {
        program.write(command + '\n');
        QList<QByteArray> lines;
        for (;;) {
            const QByteArray line = Line();
            lines << line;
            if (line.isEmpty() || line == "OK" || line.startsWith("ERROR"))
                return lines;
        }
    }
};

TEST_F(ModemSimProgramTest, PlaysTheModemForTheProgramAndReportsWhatItWasAsked)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    EXPECT_EQ(Ask("receive +34600111222 hola\\nque tal"), (QList<QByteArray>{"STORED 1", "OK"}));
    EXPECT_EQ(Ask("signal 12 0"), QList<QByteArray>{"OK"});

    CModemHandler handler(ShortTimings());
    ASSERT_TRUE(InitialiseOn(handler, folder.filePath(QStringLiteral("ttySIM%1"))));
    int quality = 0;
    ASSERT_TRUE(handler.GetSignalQuality(&quality));
    EXPECT_EQ(quality, 12);
    QByteArray header;
    QByteArray body;
    ASSERT_TRUE(handler.ReadMessage(1, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("hola\nque tal"));
    ASSERT_TRUE(handler.SendTextMessage(QStringLiteral("+34600999888"), QStringLiteral("kcmd:ack 3")));
    ASSERT_TRUE(handler.DeleteMessage(1));

    EXPECT_EQ(Ask("sent"), (QList<QByteArray>{"SENT +34600999888 kcmd:ack 3", "OK"}));
    EXPECT_EQ(Ask("slots"), QList<QByteArray>{"OK"});
    const QList<QByteArray> commands = Ask("commands");
    EXPECT_TRUE(commands.contains("COMMAND AT+CMGS=\"+34600999888\""));
    EXPECT_TRUE(commands.contains("COMMAND AT+CMGD=1"));
    EXPECT_EQ(Ask("wait-command AT+CMGD 1 1000"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("wait-sent 2 50"), QList<QByteArray>{"ERROR timeout"});
    EXPECT_EQ(Ask("frobnicate"), QList<QByteArray>{"ERROR unknown command frobnicate"});
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(ModemSimProgramTest, PlaysTheFaultsOfAModemWhoseAnswersGoAstray)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    EXPECT_EQ(Ask("store +34600111222 uno\\r\\nOK\\r\\ndos"), (QList<QByteArray>{"STORED 1", "OK"}));
    EXPECT_EQ(Ask("readpause 120"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("fault AT+CMGD errorok 200"), QList<QByteArray>{"OK"});

    CModemHandler handler(ShortTimings());
    ASSERT_TRUE(InitialiseOn(handler, folder.filePath(QStringLiteral("ttySIM%1"))));
    EXPECT_FALSE(handler.DeleteMessage(1));
    // The stray OK comes first, then the read's answer, line by line.
    QByteArray header;
    QByteArray body;
    ASSERT_TRUE(handler.ReadMessage(1, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("uno\nOK\ndos"));
    EXPECT_EQ(Ask("slots"), (QList<QByteArray>{"SLOT 1", "OK"}));

    // Carried out at once, answered after the delete's wait.
    EXPECT_EQ(Ask("fault AT+CMGD late " + QByteArray::number(ShortTimings().deleteReplyWait + 500)),
              QList<QByteArray>{"OK"});
    EXPECT_FALSE(handler.DeleteMessage(1));
    EXPECT_EQ(Ask("slots"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysAModemsPaceNamesTimeStampsAndADeliveryTwice)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    EXPECT_EQ(Ask("again receive"), QList<QByteArray>{"ERROR nothing stored yet"});
    EXPECT_EQ(Ask("name +34600111222 Unit 7"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("stamp 09/03/17,14:05:09+04"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("store +34600111222 tavr:level 1"), (QList<QByteArray>{"STORED 1", "OK"}));
    // A service centre that delivers the same message twice.
    EXPECT_EQ(Ask("again store"), (QList<QByteArray>{"STORED 2", "OK"}));
    EXPECT_EQ(Ask("delay 200"), QList<QByteArray>{"OK"});

    CModemHandler handler(ShortTimings());
    ASSERT_TRUE(InitialiseOn(handler, folder.filePath(QStringLiteral("ttySIM%1"))));
    for (int slot : {1, 2}) {
        QByteArray header;
        QByteArray body;
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body)) << slot;
        EXPECT_EQ(header, QByteArray("+CMGR: \"REC UNREAD\",\"+34600111222\",\"Unit 7\",\"09/03/17,14:05:09+04\""));
        EXPECT_EQ(body, QByteArray("tavr:level 1"));
    }
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

// What the fuzzing's judge asks of the simulator: a delivery a program may
// store twice, because the modem kept it after a delete and then marked it
// read in a read whose answer came late.
TEST(ModemSimulatorTest, TellsTheDeliveriesWhoseStatusAProgramCouldNotKnow)
{
    SimulatedModem sim;
    CModemHandler handler(ShortTimings());
    ASSERT_TRUE(InitialiseOn(handler, sim.DeviceTemplate()));
    const int kept = sim.modem->StoreMessage(Sms("+34600111222", "uno"), false);
    const int emptied = sim.modem->StoreMessage(Sms("+34600111333", "dos"), false);
    // Refused, so not carried out; then read, its answer a little late.
    sim.modem->SetFault("AT+CMGD=" + QByteArray::number(kept), ModemSimulator::Fault::Error, 0, 1);
    EXPECT_FALSE(handler.DeleteMessage(kept));
    sim.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Late, 100, 1);
    QByteArray header;
    QByteArray body;
    handler.ReadMessage(kept, CModemHandler::TEXT_MODE, header, body);
    // Carried out, though answered late: the slot is empty, nothing uncertain.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Late, 100, 1);
    handler.DeleteMessage(emptied);
    handler.ReadMessage(emptied, CModemHandler::TEXT_MODE, header, body);
    const QList<ModemSimulator::StoredMessage> uncertain = sim.modem->UncertainDeliveries();
    ASSERT_EQ(uncertain.size(), 1);
    EXPECT_EQ(uncertain[0].text, QByteArray("uno"));
}

} // namespace
