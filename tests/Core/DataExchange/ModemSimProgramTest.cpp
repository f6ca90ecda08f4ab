/*
 * Drives the modem simulator in two ways: as a separate program steered line by line through its
 * standard input, and as an in-process ModemSimulator held by SimulatedModem, while CModemHandler
 * or a raw SerialLine talks AT commands to its pseudo-terminal. The program fixture starts the
 * simulator with a link path in a temporary folder and reads its "PTY" line. Each test then
 * alternates control commands, sent through Ask and answered up to an OK or ERROR line, with modem
 * traffic. On the serial side, AskModem collects lines up to a final result, while Put only waits
 * until the simulator has recorded the command line. Parameterised suites cover restarts and
 * resets against a stored profile, the deliveries whose status a program could not know, held
 * answers and spoilt PDU listings.
 */
#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemHandler.h"
#include "Core/DataExchange/SmsPdu.h"
#include "Core/Platform/SerialLine.h"
#include "ModemTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// "hola" from +34600111222 at the default time stamp as a PDU-mode read gives
// it: the service centre, then 23 octets of SMS-DELIVER.
const QByteArray kHolaPdu = "07914306000000F0040B914306101122F200004250607080904004E8373B0C";

// The next line the modem wrote that is not blank; empty when none came.
QByteArray ModemLine(SerialLine& line)
{
    // Blank lines, which a modem puts around its answers, are skipped. A negative result from
    // ReadWholeLine, given 5000 as its wait, ends the search with an empty array, so an empty
    // result from here always means that no line came, never a blank one.
    for (;;) {
        QByteArray text;
        if (line.ReadWholeLine(text, 5000) < 0)
            return {};
        if (!text.isEmpty())
            return text;
    }
}

// The next count lines the modem wrote that are not blank.
QList<QByteArray> ModemLines(SerialLine& line, int count)
{
    // An empty entry from ModemLine, meaning nothing came, is still appended. The list therefore
    // always has count entries, and a missing line shows as an empty entry in the comparison
    // instead of a short list; a count of zero or less gives an empty list.
    QList<QByteArray> lines;
    while (lines.size() < count)
        lines << ModemLine(line);
    return lines;
}

// The next count lines the modem wrote, blank ones included.
QList<QByteArray> RawLines(SerialLine& line, int count)
{
    QList<QByteArray> lines;
    // Unlike ModemLines, this stops early when a read fails, so the list may be shorter than
    // count. Blank lines are kept, which the empty-text tests need in order to see the blank lines
    // around a header.
    for (QByteArray text; lines.size() < count && line.ReadWholeLine(text, 5000) >= 0;)
        lines << text;
    return lines;
}

// Writes a command line to the modem and gives the lines that came back up to
// its final result, the echo included.
QList<QByteArray> AskModem(SerialLine& line, const QByteArray& command)
{
    QList<QByteArray> lines;
    // A modem command line ends with a carriage return, where the control commands sent by Ask end
    // with a newline. A failed write returns an empty list.
    if (!line.Write(command + '\r'))
        return lines;
    // The echo, unsolicited lines and information lines are all kept in order. An empty line from
    // ModemLine means the wait ran out and also ends the loop, so a modem that never answers gives
    // a list with no final result in it rather than a hang.
    for (QByteArray text = ModemLine(line); !text.isEmpty(); text = ModemLine(line)) {
        lines << text;
        // OK and ERROR must match the whole line, while "+CMS ERROR" is matched by its start, so
        // "+CMS ERROR: 314" also ends the answer. A line such as the inner "OK" of a stored text
        // ends it too, which is why tests that expect such lines read them with ModemLines
        // instead.
        if (text == "OK" || text == "ERROR" || text.startsWith("+CMS ERROR"))
            break;
    }
    return lines;
}

// The last line of an answer, usually its final result. For an empty list the index is -1, and
// value() then gives an empty array instead of failing.
QByteArray Final(const QList<QByteArray>& lines)
{
    return lines.value(lines.size() - 1);
}

// The simulator program, driven through its standard input as a whole run
// of the program is.
class ModemSimProgramTest : public ::testing::Test
{
protected:
    // Holds the simulator's link and the configuration file. QTemporaryDir removes it with its
    // contents when the fixture is destroyed.
    QTemporaryDir folder;
    QProcess program;
    // Declared after folder because its path is taken from folder: members are built in
    // declaration order, so moving this line above folder would read an unbuilt object.
    ApplicationState app{folder.filePath(QStringLiteral("Tavrin.conf"))};

    void SetUp() override
    {
        // The simulator path comes from the MODEMSIM_PROGRAM macro. --link names the path the
        // program gives its pseudo-terminal, and each test expects its first output line to be
        // "PTY " followed by that same path.
        program.start(QStringLiteral(MODEMSIM_PROGRAM),
                      {QStringLiteral("--link"), folder.filePath(QStringLiteral("ttySIM0"))});
        // An ASSERT in SetUp skips the test body when the program does not start within 10 s.
        ASSERT_TRUE(program.waitForStarted(10000));
    }
    void TearDown() override
    {
        // Closing standard input before waiting lets a program that stops at end of input finish
        // even when a test ended without sending quit. The result of the wait is not checked.
        program.closeWriteChannel();
        program.waitForFinished(10000);
    }

    // Waits in steps of up to 10 s until a whole line is buffered. A wait that runs out gives an
    // empty array, which Ask treats as the end of an answer. trimmed() drops the newline and any
    // carriage return, so the expectations compare bare text.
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
        // Control commands end with a newline; escapes such as \n or \x20 inside them stay as
        // backslash sequences here, for the program to turn into the characters they name.
        program.write(command + '\n');
        QList<QByteArray> lines;
        for (;;) {
            const QByteArray line = Line();
            lines << line;
            // An empty line also ends the list, so a program that stops answering gives a list
            // ending in an empty entry instead of blocking for ever. ERROR is matched by its start
            // because control errors carry a message, for example "ERROR timeout" or a usage line.
            if (line.isEmpty() || line == "OK" || line.startsWith("ERROR"))
                return lines;
        }
    }
};

TEST_F(ModemSimProgramTest, PlaysTheModemForTheProgramAndReportsWhatItWasAsked)
{
    // The first output line announces the pseudo-terminal, here the link path in the folder, as
    // local 8-bit text.
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    // The escaped \n reaches the stored text as a real line feed, as the read further down shows
    // with "hola\nque tal". The answer names the slot the message went to, 1 for the first one.
    EXPECT_EQ(Ask("receive +34600111222 hola\\nque tal"), (QList<QByteArray>{"STORED 1", "OK"}));
    // Sets what the modem reports for its signal; the first number, 12, is the quality the handler
    // reads back below.
    EXPECT_EQ(Ask("signal 12 0"), QList<QByteArray>{"OK"});

    CModemHandler handler(ShortTimings());
    // InitialiseOn, from the support header, is given a path pattern with %1 in place of the
    // number, while the link made by the program is ttySIM0.
    ASSERT_TRUE(InitialiseOn(handler, folder.filePath(QStringLiteral("ttySIM%1"))));
    int quality = 0;
    ASSERT_TRUE(handler.GetSignalQuality(&quality));
    EXPECT_EQ(quality, 12);
    QByteArray header;
    QByteArray body;
    // TEXT_MODE asks for the text-mode read, whose body keeps the stored line feed.
    ASSERT_TRUE(handler.ReadMessage(1, CModemHandler::TEXT_MODE, header, body));
    EXPECT_EQ(body, QByteArray("hola\nque tal"));
    ASSERT_TRUE(handler.SendTextMessage(QStringLiteral("+34600999888"), QStringLiteral("kcmd:ack 3")));
    ASSERT_TRUE(handler.DeleteMessage(1));

    // "sent" reports each message the modem sent as a SENT line with its recipient and text, here
    // the one SendTextMessage wrote.
    EXPECT_EQ(Ask("sent"), (QList<QByteArray>{"SENT +34600999888 kcmd:ack 3", "OK"}));
    // "slots" lists the occupied slots; only OK here shows that the delete emptied slot 1.
    EXPECT_EQ(Ask("slots"), QList<QByteArray>{"OK"});
    // "commands" gives every recorded command line as a COMMAND line. contains() is used because
    // the handler's start-up commands also appear and their order is not fixed here.
    const QList<QByteArray> commands = Ask("commands");
    EXPECT_TRUE(commands.contains("COMMAND AT+CMGS=\"+34600999888\""));
    EXPECT_TRUE(commands.contains("COMMAND AT+CMGD=1"));
    // The arguments are a prefix, a count and a wait in ms; the delete has already come once, so
    // the answer is OK at once.
    EXPECT_EQ(Ask("wait-command AT+CMGD 1 1000"), QList<QByteArray>{"OK"});
    // Only one message was sent, so waiting 50 ms for a second one ends in "ERROR timeout".
    EXPECT_EQ(Ask("wait-sent 2 50"), QList<QByteArray>{"ERROR timeout"});
    EXPECT_EQ(Ask("frobnicate"), QList<QByteArray>{"ERROR unknown command frobnicate"});
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
    // "quit" makes the program end by itself, with exit code 0.
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(ModemSimProgramTest, PlaysTheFaultsOfAModemWhoseAnswersGoAstray)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    // The escaped CR LF pairs give the stored text an inner line that is just OK, the kind of line
    // a reader could take for a read's final result.
    EXPECT_EQ(Ask("store +34600111222 uno\\r\\nOK\\r\\ndos"), (QList<QByteArray>{"STORED 1", "OK"}));
    // A pause of 120 ms, which the read below meets while its answer comes line by line.
    EXPECT_EQ(Ask("readpause 120"), QList<QByteArray>{"OK"});
    // The fault is set for the delete prefix with 200 as its time: the test expects the delete to
    // fail, slot 1 to stay, and a stray OK to come later, ahead of the read's answer.
    EXPECT_EQ(Ask("fault AT+CMGD errorok 200"), QList<QByteArray>{"OK"});

    CModemHandler handler(ShortTimings());
    ASSERT_TRUE(InitialiseOn(handler, folder.filePath(QStringLiteral("ttySIM%1"))));
    // The handler is expected to report failure for the refused delete.
    EXPECT_FALSE(handler.DeleteMessage(1));
    // The stray OK comes first, then the read's answer, line by line.
    QByteArray header;
    QByteArray body;
    ASSERT_TRUE(handler.ReadMessage(1, CModemHandler::TEXT_MODE, header, body));
    // The inner OK line is kept in the body, so the handler did not stop the read at it or at the
    // stray OK before it.
    EXPECT_EQ(body, QByteArray("uno\nOK\ndos"));
    // The refused delete left the message in slot 1.
    EXPECT_EQ(Ask("slots"), (QList<QByteArray>{"SLOT 1", "OK"}));

    // Carried out at once, answered after the delete's wait.
    EXPECT_EQ(Ask("fault AT+CMGD late " + QByteArray::number(ShortTimings().deleteReplyWait + 500)),
              QList<QByteArray>{"OK"});
    // The late answer arrives 500 ms after the handler stops waiting, so the test expects a
    // failure although the modem carried the delete out; the next line shows slot 1 empty. A false
    // result here does not prove that the message is still there.
    EXPECT_FALSE(handler.DeleteMessage(1));
    EXPECT_EQ(Ask("slots"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysAModemsPaceNamesTimeStampsAndADeliveryTwice)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    // "again" repeats the last delivery and is refused while nothing has been stored yet.
    EXPECT_EQ(Ask("again receive"), QList<QByteArray>{"ERROR nothing stored yet"});
    // The phonebook name appears as the third field of the text-mode header read below.
    EXPECT_EQ(Ask("name +34600111222 Unit 7"), QList<QByteArray>{"OK"});
    // The time stamp given here is the one the header of the message stored next carries, in place
    // of the default seen in the other tests.
    EXPECT_EQ(Ask("stamp 09/03/17,14:05:09+04"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("store +34600111222 tavr:level 1"), (QList<QByteArray>{"STORED 1", "OK"}));
    // A service centre that delivers the same message twice.
    EXPECT_EQ(Ask("again store"), (QList<QByteArray>{"STORED 2", "OK"}));
    // Set before the handler starts, so both reads below meet this delay of 200 ms within the
    // handler's short timings.
    EXPECT_EQ(Ask("delay 200"), QList<QByteArray>{"OK"});

    CModemHandler handler(ShortTimings());
    ASSERT_TRUE(InitialiseOn(handler, folder.filePath(QStringLiteral("ttySIM%1"))));
    // Both slots hold the same delivery, so both reads expect the same header and body, each still
    // REC UNREAD.
    for (int slot : {1, 2}) {
        QByteArray header;
        QByteArray body;
        ASSERT_TRUE(handler.ReadMessage(slot, CModemHandler::TEXT_MODE, header, body)) << slot;
        EXPECT_EQ(header, QByteArray("+CMGR: \"REC UNREAD\",\"+34600111222\",\"Unit 7\",\"09/03/17,14:05:09+04\""));
        EXPECT_EQ(body, QByteArray("tavr:level 1"));
    }
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysAModemThatRestartsWithItsStoredProfile)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    EXPECT_EQ(Ask("store +34600111222 hola"), (QList<QByteArray>{"STORED 1", "OK"}));
    // The stored profile a restart brings back: no echo, a start-up line and no new-message
    // indications.
    EXPECT_EQ(Ask("profile noecho sysstart noindications"), QList<QByteArray>{"OK"});
    // An unknown word makes the whole profile command fail with its usage line.
    EXPECT_EQ(
        Ask("profile echo sometimes"),
        QList<QByteArray>{"ERROR profile echo|noecho [sysstart] [noindications] [textmode] [silent=MS] [speed=BAUD]"});
    // A restart fault on the delete prefix with no time or count given.
    EXPECT_EQ(Ask("fault AT+CMGD restart"), QList<QByteArray>{"OK"});

    SerialLine line;
    // The link is opened directly, with no handler, so every line the modem writes can be checked.
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    // Echo is still on before the restart, so the command comes back ahead of its OK.
    EXPECT_EQ(AskModem(line, "AT+CMGF=1"), (QList<QByteArray>{"AT+CMGF=1", "OK"}));
    // The delete restarts the modem before it is carried out: no answer, the
    // start-up line, then no echo and PDU mode.
    ASSERT_TRUE(line.Write("AT+CMGD=1\r"));
    // The echo still comes, because the line was echoed as it arrived and the restart came before
    // the delete was carried out.
    EXPECT_EQ(ModemLine(line), QByteArray("AT+CMGD=1"));
    // The start-up line comes because the profile asked for one.
    EXPECT_EQ(ModemLine(line), QByteArray("^SYSSTART"));
    // After the restart there is no echo and PDU mode is back: a header with stat 0, which the PDU
    // form uses for a received unread message, and a length of 23 octets that does not count the
    // service centre, then the PDU line itself.
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: 0,,23", kHolaPdu, "OK"}));
    // The message is still in slot 1: the restart came before the delete was carried out.
    EXPECT_EQ(Ask("slots"), (QList<QByteArray>{"SLOT 1", "OK"}));

    // Back to text mode, now with no echo.
    EXPECT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
    // A restart asked through the control channel instead of by a fault.
    EXPECT_EQ(Ask("restart"), QList<QByteArray>{"OK"});
    EXPECT_EQ(ModemLine(line), QByteArray("^SYSSTART"));
    // The restart brought PDU mode back, so the text-mode listing is refused with a plain ERROR.
    EXPECT_EQ(AskModem(line, "AT+CMGL=\"ALL\""), QList<QByteArray>{"ERROR"});
    EXPECT_EQ(Ask("receive +34600111333 dos"), (QList<QByteArray>{"STORED 2", "OK"}));
    // With noindications in the profile, the new message brings no +CMTI line ahead of this OK.
    EXPECT_EQ(AskModem(line, "AT"), QList<QByteArray>{"OK"});
    // A modem that stored text mode comes back in it.
    EXPECT_EQ(Ask("profile noecho textmode"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("restart"), QList<QByteArray>{"OK"});
    EXPECT_EQ(AskModem(line, "AT+CMGF?"), (QList<QByteArray>{"+CMGF: 1", "OK"}));
    const QList<QByteArray> commands = Ask("commands");
    // The delete that caused the restart is still in the record of command lines.
    EXPECT_TRUE(commands.contains("COMMAND AT+CMGD=1"));
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysOtherSimEntriesLinesSentUnaskedAndOrdinaryRefusals)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    // Stores a status report from that number; it takes slot 1, the stored unsent message slot 2
    // and the received one slot 3.
    EXPECT_EQ(Ask("report +34600999888"), (QList<QByteArray>{"STORED 1", "OK"}));
    EXPECT_EQ(Ask("unsent +34600999888 hola"), (QList<QByteArray>{"STORED 2", "OK"}));
    EXPECT_EQ(Ask("store +34600111222 hola"), (QList<QByteArray>{"STORED 3", "OK"}));
    // "before" gives a line the modem writes ahead of each answer, here a registration line.
    EXPECT_EQ(Ask("unsolicited before +CREG: 1"), QList<QByteArray>{"OK"});
    // "inside" gives a line written within answers, after each listed entry and within reads, as
    // the expectations below show.
    EXPECT_EQ(Ask("unsolicited inside RING"), QList<QByteArray>{"OK"});
    // Only before or inside is accepted as the place, so "around" gets the usage line.
    EXPECT_EQ(Ask("unsolicited around RING"), QList<QByteArray>{"ERROR unsolicited before|inside [LINE]"});
    // The answer for a read of an empty slot, used by AT+CMGR=9 below.
    EXPECT_EQ(Ask("emptyslot ERROR"), QList<QByteArray>{"OK"});
    // Sets the answer to AT+CMGS in place of its prompt, used below.
    EXPECT_EQ(Ask("promptrefusal +CMS ERROR: 330"), QList<QByteArray>{"OK"});

    SerialLine line;
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    // ATE0 is still echoed because echo goes off only once the command is carried out; the line
    // set with "before" comes ahead of the OK.
    EXPECT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "+CREG: 1", "OK"}));
    EXPECT_EQ(AskModem(line, "AT+CMGF=1"), (QList<QByteArray>{"+CREG: 1", "OK"}));
    // Each entry in its form, the lines sent unasked between them.
    const QByteArray stamp = "\"24/05/06,07:08:09+04\"";
    // A status report entry has the first octet 6 and the reference 42 in its fields and no text
    // line; the unsent entry has an empty field after its number and no stamp; RING follows each
    // entry.
    EXPECT_EQ(AskModem(line, "AT+CMGL=\"ALL\""),
              (QList<QByteArray>{"+CREG: 1",
                                 "+CMGL: 1,\"REC UNREAD\",6,42,\"+34600999888\",145," + stamp + ',' + stamp + ",0",
                                 "RING", "+CMGL: 2,\"STO UNSENT\",\"+34600999888\",", "hola", "RING",
                                 "+CMGL: 3,\"REC UNREAD\",\"+34600111222\",," + stamp, "hola", "RING", "OK"}));
    // A text-mode read keeps its text whole.
    EXPECT_EQ(AskModem(line, "AT+CMGR=3"),
              (QList<QByteArray>{"+CREG: 1", "+CMGR: \"REC UNREAD\",\"+34600111222\",," + stamp, "hola", "OK"}));
    // A status report read has no text line, so RING comes straight after the header.
    EXPECT_EQ(
        AskModem(line, "AT+CMGR=1"),
        (QList<QByteArray>{"+CREG: 1", "+CMGR: \"REC UNREAD\",6,42,\"+34600999888\",145," + stamp + ',' + stamp + ",0",
                           "RING", "OK"}));
    // The empty slot answer set by emptyslot.
    EXPECT_EQ(AskModem(line, "AT+CMGR=9"), (QList<QByteArray>{"+CREG: 1", "ERROR"}));
    // The refusal comes in place of the prompt, and AskModem stops at it as a final result.
    EXPECT_EQ(AskModem(line, "AT+CMGS=\"+34600111222\""), (QList<QByteArray>{"+CREG: 1", "+CMS ERROR: 330"}));
    // promptrefusal and unsolicited without a value clear the refusal and the line before answers;
    // the RING lines set with inside stay on.
    EXPECT_EQ(Ask("promptrefusal"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("unsolicited before"), QList<QByteArray>{"OK"});
    // PDU mode: a status report and a stored message have PDUs of their kinds.
    EXPECT_EQ(AskModem(line, "AT+CMGF=0"), (QList<QByteArray>{"OK"}));
    const QList<QByteArray> report = AskModem(line, "AT+CMGR=1");
    // Five lines: the header, a RING, the PDU, and two more lines ending with OK.
    ASSERT_EQ(report.size(), 5);
    // stat 1 and a length of 25 octets for the status report PDU.
    EXPECT_EQ(report[0], "+CMGR: 1,,25");
    EXPECT_EQ(report[1], "RING");
    // Skipping 16 hex digits passes the 8 octets of the service centre; the next two octets, 06
    // and 2A, are the 6 and 42 shown in the text-mode fields, since 2A is 42 in hex.
    EXPECT_EQ(report[2].mid(16, 4), "062A");
    // Two hex digits for each of the 8 service centre octets and the 25 octets the header counts:
    // 66 digits.
    EXPECT_EQ(report[2].size(), 2 * (8 + 25));
    const QList<QByteArray> unsent = AskModem(line, "AT+CMGR=2");
    ASSERT_EQ(unsent.size(), 5);
    EXPECT_TRUE(unsent[0].startsWith("+CMGR: 2,,"));
    // A stored unsent message begins with the first octet 01, as the PDU listing test below also
    // expects, followed by an octet of 00.
    EXPECT_EQ(unsent[2].mid(16, 4), "0100");
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysRefusedDeletesHeldAnswersAndASilentBootAtAnotherSpeed)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    EXPECT_EQ(Ask("store +34600111222 uno"), (QList<QByteArray>{"STORED 1", "OK"}));
    EXPECT_EQ(Ask("store +34600111222 dos"), (QList<QByteArray>{"STORED 2", "OK"}));
    // \x20 stands for a space so that the refusal with its spaces stays one word; the last word,
    // 1, is how many deletes it refuses.
    EXPECT_EQ(Ask("deleterefusal +CMS\\x20ERROR:\\x20314 1"), QList<QByteArray>{"OK"});
    // With its spaces left bare the refusal splits into extra words, and the command fails with
    // its usage line.
    EXPECT_EQ(Ask("deleterefusal +CMS ERROR: 314"), QList<QByteArray>{"ERROR deleterefusal [REFUSAL [TIMES]]"});
    // A line count of 0, a place other than before or after, and no arguments all get the same
    // usage line.
    for (const QByteArray wrong : {"hold AT+CMGD 0 after", "hold AT+CMGD 1 sideways", "hold"})
        EXPECT_EQ(Ask(wrong), QList<QByteArray>{"ERROR hold PREFIX LINES before|after"}) << wrong.constData();
    // silent= needs a number of ms.
    EXPECT_EQ(
        Ask("profile echo silent=soon"),
        QList<QByteArray>{"ERROR profile echo|noecho [sysstart] [noindications] [textmode] [silent=MS] [speed=BAUD]"});

    SerialLine line;
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    // The line runs at 19200 here, and the profile set at the end of the test moves the modem to
    // another speed.
    ASSERT_TRUE(line.SetBaudRate(19200));
    // The refusal counted once is used up by this delete.
    EXPECT_EQ(AskModem(line, "AT+CMGD=1"), (QList<QByteArray>{"AT+CMGD=1", "+CMS ERROR: 314"}));
    // Holds the next delete's answer until one later line, and sends it before that line's answer.
    EXPECT_EQ(Ask("hold AT+CMGD 1 before"), QList<QByteArray>{"OK"});
    ASSERT_TRUE(line.Write("AT+CMGD=1\r"));
    EXPECT_EQ(ModemLine(line), QByteArray("AT+CMGD=1"));
    // The delete was carried out at once, though its answer is held: only slot 2 is left.
    EXPECT_EQ(Ask("slots"), (QList<QByteArray>{"SLOT 2", "OK"}));
    ASSERT_TRUE(line.Write("AT+CSQ\r"));
    // The echo of AT+CSQ, then the held OK of the delete, then the CSQ answer and its own OK.
    EXPECT_EQ(ModemLines(line, 4), (QList<QByteArray>{"AT+CSQ", "OK", "+CSQ: 21,99", "OK"}));
    // A refusal with no count refuses every delete until it is cleared on the next lines.
    EXPECT_EQ(Ask("deleterefusal ERROR"), QList<QByteArray>{"OK"});
    EXPECT_EQ(AskModem(line, "AT+CMGD=2"), (QList<QByteArray>{"AT+CMGD=2", "ERROR"}));
    EXPECT_EQ(Ask("deleterefusal"), QList<QByteArray>{"OK"});
    // deleterefusal with no value clears it, and the delete goes through.
    EXPECT_EQ(AskModem(line, "AT+CMGD=2"), (QList<QByteArray>{"AT+CMGD=2", "OK"}));

    // The profile: echo, a start-up line, a silent boot of 200 ms and a stored speed of 115200.
    EXPECT_EQ(Ask("profile echo sysstart silent=200 speed=115200"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("restart"), QList<QByteArray>{"OK"});
    // The modem comes back at the profile's speed, so the line follows it there.
    ASSERT_TRUE(line.SetBaudRate(115200));
    // Heard in the silent boot, and left unanswered.
    ASSERT_TRUE(line.Write("AT+CMGF=1\r"));
    // The modem records the line sent during its silent boot, though it neither answers nor
    // carries it out.
    EXPECT_EQ(Ask("wait-command AT+CMGF=1 1 5000"), QList<QByteArray>{"OK"});
    // The start-up line comes once the silent time is over.
    EXPECT_EQ(ModemLine(line), QByteArray("^SYSSTART"));
    // Still PDU mode (0): the AT+CMGF=1 sent during the boot was not carried out.
    EXPECT_EQ(AskModem(line, "AT+CMGF?"), (QList<QByteArray>{"AT+CMGF?", "+CMGF: 0", "OK"}));
    ASSERT_TRUE(line.SetBaudRate(19200));
    ASSERT_TRUE(line.Write("AT\r"));
    // Back at 19200 the modem hears nothing and writes nothing within 200 ms.
    EXPECT_FALSE(line.WaitForInput(200));
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysACommandRefusedInWordsOfItsOwn)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    // Refuses the next line starting with AT+CMGF=0 with the given words, once; \x20 keeps the
    // spaces inside one word.
    EXPECT_EQ(Ask("refuse AT+CMGF=0 +CMS\\x20ERROR:\\x20304 1"), QList<QByteArray>{"OK"});
    // A missing refusal, a count that is no number, and no arguments all get the usage line.
    for (const QByteArray wrong : {"refuse AT+CMGF=0", "refuse AT+CMGF=0 ERROR twice", "refuse"})
        EXPECT_EQ(Ask(wrong), QList<QByteArray>{"ERROR refuse PREFIX REFUSAL [TIMES]"}) << wrong.constData();

    SerialLine line;
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    EXPECT_EQ(AskModem(line, "AT+CMGF=0"), (QList<QByteArray>{"AT+CMGF=0", "+CMS ERROR: 304"}));
    // The single refusal is used up, so the same command now gets OK.
    EXPECT_EQ(AskModem(line, "AT+CMGF=0"), (QList<QByteArray>{"AT+CMGF=0", "OK"}));
    // With no count this refusal lasts until it is cleared.
    EXPECT_EQ(Ask("refuse AT+CMGL=4 ERROR"), QList<QByteArray>{"OK"});
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), (QList<QByteArray>{"AT+CMGL=4", "ERROR"}));
    // A fault of none on the same prefix ends the refusal set with refuse, so the next listing is
    // answered.
    EXPECT_EQ(Ask("fault AT+CMGL=4 none"), QList<QByteArray>{"OK"});
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), (QList<QByteArray>{"AT+CMGL=4", "OK"}));
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysAModemThatShowsTextsInItsCharacterSet)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    // The stored text holds characters outside ASCII, shown below in two character sets.
    EXPECT_EQ(Ask("store +34600111222 Peña @ 5€"), (QList<QByteArray>{"STORED 1", "OK"}));
    // Switches the current set to GSM; UTF-8 is not among the sets offered.
    EXPECT_EQ(Ask("charset GSM"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("charset UTF-8"), QList<QByteArray>{"ERROR charset GSM|IRA|8859-1"});
    // The profile accepts only the three sets named in its error line.
    EXPECT_EQ(Ask("profile noecho charset=UCS2"), QList<QByteArray>{"ERROR profile charset=GSM|IRA|8859-1"});
    // Stores 8859-1 in the profile, which only a restart brings into use.
    EXPECT_EQ(Ask("profile noecho charset=8859-1"), QList<QByteArray>{"OK"});

    SerialLine line;
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    EXPECT_EQ(AskModem(line, "AT+CMGF=1"), (QList<QByteArray>{"AT+CMGF=1", "OK"}));
    const QByteArray header = "\"+34600111222\",,\"24/05/06,07:08:09+04\"";
    // In the GSM set the text comes as GSM alphabet bytes, € as the two bytes 1B 65.
    // QByteArrayLiteral is needed because the @ becomes a zero byte, where a literal read as a C
    // string would stop; the literal is split so that the hex escapes do not take the letters
    // after them.
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"),
              (QList<QByteArray>{"AT+CMGR=1", "+CMGR: \"REC UNREAD\"," + header,
                                 QByteArrayLiteral("Pe\x7d"
                                                   "a \x00 5\x1b\x65"),
                                 "OK"}));
    // The stored profile comes back with its set.
    EXPECT_EQ(Ask("restart"), QList<QByteArray>{"OK"});
    // The restart brought back the set stored in the profile.
    EXPECT_EQ(AskModem(line, "AT+CSCS?"), (QList<QByteArray>{"+CSCS: \"8859-1\"", "OK"}));
    EXPECT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
    // The first read marked the message REC READ. In 8859-1 ñ is one byte and € is lacking, so it
    // becomes "?"; the literal is split so that \xf1 does not take the following "a".
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"),
              (QList<QByteArray>{"+CMGR: \"REC READ\"," + header,
                                 "Pe\xf1"
                                 "a @ 5?",
                                 "OK"}));
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysMessagesInOtherCodingsAndAfterAHeader)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    // The arguments are the sender, the coding, an optional udh word for a user data header, then
    // the text.
    EXPECT_EQ(Ask("storecoded +34600111222 ucs2 udh h€"), (QList<QByteArray>{"STORED 1", "OK"}));
    EXPECT_EQ(Ask("storecoded +34600111222 8bit hé"), (QList<QByteArray>{"STORED 2", "OK"}));
    EXPECT_EQ(Ask("storecoded +34600111222 gsm7 uno\\r\\ndos"), (QList<QByteArray>{"STORED 3", "OK"}));
    // The copy keeps the coding of slot 3, and its CR LF gives two lines in the listing too.
    EXPECT_EQ(Ask("again store"), (QList<QByteArray>{"STORED 4", "OK"}));
    // An unknown coding and no arguments get the usage line.
    for (const QByteArray wrong : {"storecoded +34600111222 utf8 hola", "storecoded"})
        EXPECT_EQ(Ask(wrong), QList<QByteArray>{"ERROR storecoded SENDER gsm7|8bit|ucs2 [udh] TEXT"})
            << wrong.constData();

    SerialLine line;
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    EXPECT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    EXPECT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
    const QByteArray header = "\"REC UNREAD\",\"+34600111222\",,\"24/05/06,07:08:09+04\"";
    // UCS2 with its header and 8-bit data come as hex digits instead of text, while the 7-bit
    // text's CR LF splits it into two lines.
    EXPECT_EQ(AskModem(line, "AT+CMGL=\"ALL\""),
              (QList<QByteArray>{"+CMGL: 1," + header, "0500032A0101006820AC", "+CMGL: 2," + header, "68E9",
                                 "+CMGL: 3," + header, "uno", "dos", "+CMGL: 4," + header, "uno", "dos", "OK"}));
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysEmptyTextsTextsAfterAHeaderAndTheQuestionOfTheSetUnansweredOrLate)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    // A message with no text at all.
    EXPECT_EQ(Ask("store +34600111222"), (QList<QByteArray>{"STORED 1", "OK"}));
    // A 7-bit text after a user data header, whose text has an inner line that is just OK.
    EXPECT_EQ(Ask("storecoded +34600111222 gsm7 udh uno\\r\\nOK"), (QList<QByteArray>{"STORED 2", "OK"}));
    // Sets how a text-mode read shows an empty text: here the result follows the header at once.
    EXPECT_EQ(Ask("emptytext resultatonce"), QList<QByteArray>{"OK"});
    // Shows the text after a header as text, where the default shows it as hex, as the end of this
    // test expects.
    EXPECT_EQ(Ask("headertext text"), QList<QByteArray>{"OK"});
    // Leaves AT+CSCS? unanswered until told otherwise.
    EXPECT_EQ(Ask("cscs silent"), QList<QByteArray>{"OK"});
    for (const QByteArray wrong : {"emptytext none", "emptytext"})
        EXPECT_EQ(Ask(wrong), QList<QByteArray>{"ERROR emptytext dataline|blankline|resultatonce"})
            << wrong.constData();
    EXPECT_EQ(Ask("headertext both"), QList<QByteArray>{"ERROR headertext hex|text"});
    // late needs a number of ms, silent takes none, and never is no form at all.
    for (const QByteArray wrong : {"cscs late", "cscs late soon", "cscs silent 200", "cscs never"})
        EXPECT_EQ(Ask(wrong), QList<QByteArray>{"ERROR cscs answered|silent|late MS"}) << wrong.constData();

    SerialLine line;
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    EXPECT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    EXPECT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
    const QByteArray header = "+CMGR: \"REC UNREAD\",\"+34600111222\",,\"24/05/06,07:08:09+04\"";
    ASSERT_TRUE(line.Write("AT+CMGR=1\r"));
    // RawLines keeps the blank line ahead of the header; no text line comes between the header and
    // OK.
    EXPECT_EQ(RawLines(line, 3), (QList<QByteArray>{"", header, "OK"}));
    ASSERT_TRUE(line.Write("AT+CMGR=2\r"));
    // The text comes without its header, and its inner OK arrives ahead of the real one;
    // ModemLines reads both, where AskModem would stop at the first.
    EXPECT_EQ(ModemLines(line, 4), (QList<QByteArray>{header, "uno", "OK", "OK"}));
    // Unanswered, and the next command answered as ever.
    ASSERT_TRUE(line.Write("AT+CSCS?\r"));
    // No answer to AT+CSCS? within 300 ms.
    EXPECT_FALSE(line.WaitForInput(300));
    // The unanswered question leaves the modem ready for the next command.
    EXPECT_EQ(AskModem(line, "AT"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("cscs late 300"), QList<QByteArray>{"OK"});
    QElapsedTimer late;
    late.start();
    EXPECT_EQ(AskModem(line, "AT+CSCS?"), (QList<QByteArray>{"+CSCS: \"IRA\"", "OK"}));
    // The late answer comes no sooner than the 300 ms given.
    EXPECT_GE(late.elapsed(), 300);
    EXPECT_EQ(Ask("cscs answered"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("emptytext blankline"), QList<QByteArray>{"OK"});
    EXPECT_EQ(Ask("headertext hex"), QList<QByteArray>{"OK"});
    // answered brings back the immediate answer.
    EXPECT_EQ(AskModem(line, "AT+CSCS?"), (QList<QByteArray>{"+CSCS: \"IRA\"", "OK"}));
    // The expected text is built with ShownText in the IRA set, the hex form of the text with its
    // header, instead of being written out.
    ModemSimulator::StoredMessage uno = Sms("+34600111222", "uno\r\nOK");
    uno.userDataHeader = true;
    // The earlier read marked the message REC READ; header is copied before replace() because it
    // is const.
    EXPECT_EQ(AskModem(line, "AT+CMGR=2"),
              (QList<QByteArray>{QByteArray(header).replace("UNREAD", "READ"),
                                 ModemSimulator::ShownText(uno, ModemSimulator::CharacterSet::Ira), "OK"}));
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysAListingThatSpoilsAnEntry)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    EXPECT_EQ(Ask("store +34600111222 hola"), (QList<QByteArray>{"STORED 1", "OK"}));
    // Spoils slot 1 in the next PDU listing only, giving it an empty PDU.
    EXPECT_EQ(Ask("listing 1 emptypdu 1"), QList<QByteArray>{"OK"});
    // A listing fault needs a stored message in the slot.
    EXPECT_EQ(Ask("listing 9 cutpdu"), QList<QByteArray>{"ERROR no message in slot 9"});
    // An unknown fault, a slot that is no number, a count that is no number, and no arguments all
    // get the usage line.
    for (const QByteArray wrong : {"listing 1 sideways", "listing one cutpdu", "listing 1 cutpdu twice", "listing"})
        EXPECT_EQ(Ask(wrong), QList<QByteArray>{"ERROR listing SLOT wronglength|emptypdu|cutpdu|none [TIMES]"})
            << wrong.constData();

    SerialLine line;
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    EXPECT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    // The spoilt entry: a length of 0 and a PDU of "00".
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), (QList<QByteArray>{"+CMGL: 1,0,,0", "00", "OK"}));
    // The one time used, the entry lists right.
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), (QList<QByteArray>{"+CMGL: 1,0,,23", kHolaPdu, "OK"}));
    // With no count, the wrong length lasts until "listing 1 none".
    EXPECT_EQ(Ask("listing 1 wronglength"), QList<QByteArray>{"OK"});
    // The length says 27 octets while the PDU line still holds 23.
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), (QList<QByteArray>{"+CMGL: 1,0,,27", kHolaPdu, "OK"}));
    EXPECT_EQ(Ask("listing 1 none"), QList<QByteArray>{"OK"});
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), (QList<QByteArray>{"+CMGL: 1,0,,23", kHolaPdu, "OK"}));
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

TEST_F(ModemSimProgramTest, PlaysAReadThatLosesItsTextLine)
{
    EXPECT_EQ(Line(), "PTY " + folder.filePath(QStringLiteral("ttySIM0")).toLocal8Bit());
    EXPECT_EQ(Ask("store +34600111222 hola"), (QList<QByteArray>{"STORED 1", "OK"}));
    // The next text-mode read loses its text line.
    EXPECT_EQ(Ask("losttext 1"), QList<QByteArray>{"OK"});
    // Only a number of times or off is accepted.
    EXPECT_EQ(Ask("losttext sometimes"), QList<QByteArray>{"ERROR losttext [TIMES|off]"});

    SerialLine line;
    ASSERT_TRUE(line.Open(folder.filePath(QStringLiteral("ttySIM0"))));
    EXPECT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    EXPECT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
    const QByteArray header = "\"+34600111222\",,\"24/05/06,07:08:09+04\"";
    // Only the header and the result; the read still marked the message read, as the next read's
    // REC READ shows.
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: \"REC UNREAD\"," + header, "OK"}));
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: \"REC READ\"," + header, "hola", "OK"}));
    // With no argument every read loses its text, until off.
    EXPECT_EQ(Ask("losttext"), QList<QByteArray>{"OK"});
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: \"REC READ\"," + header, "OK"}));
    EXPECT_EQ(Ask("losttext off"), QList<QByteArray>{"OK"});
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: \"REC READ\"," + header, "hola", "OK"}));
    EXPECT_EQ(Ask("quit"), QList<QByteArray>{"OK"});
}

// One way back to a profile: a name for the test and for failure messages, the profile the modem
// stores, and whether it is restarted from outside rather than reset by ATZ.
struct ProfileCase
{
    const char* name;
    ModemSimulator::Profile profile;
    bool restart; // else ATZ
};

// Lets gtest print the case by its name in failure messages.
void PrintTo(const ProfileCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModemSimulatorProfileTest : public ::testing::TestWithParam<ProfileCase>
{ };

// A modem that restarts, or is reset, comes back with its stored profile and
// in PDU mode, whatever the program had set: a read then has the PDU form,
// the text-mode listing and send are refused.
TEST_P(ModemSimulatorProfileTest, ComesBackWithItsStoredProfileInPduMode)
{
    // Each case gets its own simulator, so no state passes from one profile case to the next.
    const ProfileCase& c = GetParam();
    SimulatedModem sim;
    // Stored with false, so no new-message notice is sent for it.
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    sim.modem->SetProfile(c.profile);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    // Text mode, and echo and indications the other way round from the profile.
    ASSERT_EQ(Final(AskModem(line, c.profile.echo ? "ATE0" : "ATE1")), QByteArray("OK"));
    ASSERT_EQ(Final(AskModem(line, "AT+CMGF=1")), QByteArray("OK"));
    // AT+CNMI=2,1 turns the new-message indications on and 2,0 turns them off, again the opposite
    // of the profile.
    ASSERT_EQ(Final(AskModem(line, c.profile.indications ? "AT+CNMI=2,0" : "AT+CNMI=2,1")), QByteArray("OK"));

    if (c.restart)
        sim.modem->Restart();
    else
        ASSERT_EQ(Final(AskModem(line, "ATZ")), QByteArray("OK"));
    // Gives the echo of a command only when the profile has echo on.
    const auto echoed = [&](const QByteArray& command) {
        return c.profile.echo ? QList<QByteArray>{command} : QList<QByteArray>{};
    };
    QList<QByteArray> read;
    // Only a restart writes the start-up line; a reset with ATZ does not.
    if (c.restart && c.profile.startUpLine)
        read << "^SYSSTART";
    read << echoed("AT+CMGR=1") << "+CMGR: 0,,23" << kHolaPdu << "OK";
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), read);
    // The text-mode listing is refused in PDU mode.
    EXPECT_EQ(AskModem(line, "AT+CMGL=\"ALL\""), echoed("AT+CMGL=\"ALL\"") << "ERROR");
    const QList<QByteArray> listing = AskModem(line, "AT+CMGL=4");
    EXPECT_TRUE(listing.contains(kHolaPdu));
    EXPECT_EQ(Final(listing), QByteArray("OK"));
    // A text-mode send is refused with +CMS ERROR: 304 in PDU mode, and nothing is sent.
    EXPECT_EQ(AskModem(line, "AT+CMGS=\"+34600999888\""), echoed("AT+CMGS=\"+34600999888\"") << "+CMS ERROR: 304");

    // Stored with true, asking for a notice; the slot it went to is returned.
    const int slot = sim.modem->StoreMessage(Sms("+34600111333", "dos"), true);
    QList<QByteArray> notice;
    if (c.profile.indications)
        notice << "+CMTI: \"SM\"," + QByteArray::number(slot);
    // The notice, when the profile has indications, comes ahead of the echo and answer of the next
    // command.
    EXPECT_EQ(AskModem(line, "AT"), notice << echoed("AT") << "OK");
    EXPECT_TRUE(sim.modem->Sent().isEmpty());
    // RestartCount counts restarts only, not resets.
    EXPECT_EQ(sim.modem->RestartCount(), c.restart ? 1 : 0);
}

// The empty profile is the one as shipped; the quiet profiles differ only in the restart flag, so
// a reset and a restart are compared with the same settings.
INSTANTIATE_TEST_SUITE_P(Profiles, ModemSimulatorProfileTest,
                         ::testing::Values(ProfileCase{"RestartAsShipped", {}, true},
                                           ProfileCase{"RestartQuietWithStartUpLine", {false, false, true}, true},
                                           ProfileCase{"ResetQuiet", {false, false, true}, false}),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) {
                             // gtest needs test names of letters, digits and underscores, which
                             // each case name here keeps.
                             return std::string(info.param.name);
                         });

// A restart loses what was in flight: an answer not yet written out, a
// command line half received, a text at its prompt.
TEST(ModemSimulatorTest, ARestartLosesWhatWasInFlight)
{
    // A fresh simulator, whose restarts are all counted by the check at the end.
    SimulatedModem sim;
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(Final(AskModem(line, "AT+CMGF=1")), QByteArray("OK"));
    // Answers go out in order: one still owed would come before this OK.
    sim.modem->SetFault("AT+CSQ", ModemSimulator::Fault::Late, 1000, 1);
    // WaitForCommand makes sure the modem has the line before the restart; without it the restart
    // could come before the command arrived.
    ASSERT_TRUE(line.Write("AT+CSQ\r"));
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CSQ", 1, 5000));
    sim.modem->Restart();
    // The AT+CSQ echo went out before the restart and is read first; its late answer never comes,
    // and OK for AT follows straight away.
    EXPECT_EQ(AskModem(line, "AT"), (QList<QByteArray>{"AT+CSQ", "AT", "OK"}));

    // Its echo shows that the modem has the start of the line.
    ASSERT_TRUE(line.Write("AT+CMG"));
    // The echo of the half line shows that it arrived before the restart.
    ASSERT_TRUE(line.WaitForInput(5000));
    sim.modem->Restart();
    // The rest of the line, "F=1", arrives alone after the restart and is refused.
    EXPECT_EQ(Final(AskModem(line, "F=1")), QByteArray("ERROR"));
    // The only AT+CMGF line recorded is the one sent at the start; the half line is not counted as
    // one.
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGF"), 1);

    ASSERT_EQ(Final(AskModem(line, "AT+CMGF=1")), QByteArray("OK"));
    ASSERT_TRUE(line.Write("AT+CMGS=\"+34600999888\"\r"));
    // The modem is at the text prompt of the send when it restarts.
    ASSERT_TRUE(sim.modem->WaitForCommand("AT+CMGS", 1, 5000));
    sim.modem->Restart();
    // The text with its Ctrl-Z (0x1A), which ends a text at the prompt, now meets a modem with no
    // send under way and gets ERROR.
    EXPECT_EQ(Final(AskModem(line, "hola\x1a")), QByteArray("ERROR"));
    EXPECT_TRUE(sim.modem->Sent().isEmpty());
    // Three restarts: after the late answer, the half line and the prompt.
    EXPECT_EQ(sim.modem->RestartCount(), 3);
}

// What the fuzzing's judge asks of the simulator: a delivery a program may
// store twice, because the modem kept it after a delete and then marked it
// read in a read whose answer came late.
TEST(ModemSimulatorTest, TellsTheDeliveriesWhoseStatusAProgramCouldNotKnow)
{
    SimulatedModem sim;
    CModemHandler handler(ShortTimings());
    // DeviceTemplate gives the path pattern that InitialiseOn expects.
    ASSERT_TRUE(InitialiseOn(handler, sim.DeviceTemplate()));
    // Both stored with false, so no notice reaches the handler.
    const int kept = sim.modem->StoreMessage(Sms("+34600111222", "uno"), false);
    const int emptied = sim.modem->StoreMessage(Sms("+34600111333", "dos"), false);
    // Refused, so not carried out; then read, its answer a little late.
    sim.modem->SetFault("AT+CMGD=" + QByteArray::number(kept), ModemSimulator::Fault::Error, 0, 1);
    EXPECT_FALSE(handler.DeleteMessage(kept));
    sim.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Late, 100, 1);
    QByteArray header;
    QByteArray body;
    // The result of the late read is not checked; only what the modem did matters to the judge.
    handler.ReadMessage(kept, CModemHandler::TEXT_MODE, header, body);
    // Carried out, though answered late: the slot is empty, nothing uncertain.
    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Late, 100, 1);
    handler.DeleteMessage(emptied);
    handler.ReadMessage(emptied, CModemHandler::TEXT_MODE, header, body);
    // Only the kept message is uncertain: it stayed after a delete and was marked read in a late
    // read, while the emptied slot's delete was carried out.
    const QList<ModemSimulator::StoredMessage> uncertain = sim.modem->UncertainDeliveries();
    ASSERT_EQ(uncertain.size(), 1);
    EXPECT_EQ(uncertain[0].text, QByteArray("uno"));
}

// Writes a command line and waits until the modem has it, not for its answer.
void Put(ModemSimulator& modem, SerialLine& line, const QByteArray& command)
{
    // The count is taken before writing, so waiting for count + 1 finds this very line even when
    // the same command came before.
    const int count = modem.CountCommands(command);
    EXPECT_TRUE(line.Write(command + '\r'));
    EXPECT_TRUE(modem.WaitForCommand(command, count + 1, 5000)) << command.constData();
}

// One fate of the message stored in slot 1: the steps run against the simulator and an open line,
// and uncertain tells whether that message must be reported.
struct DeliveryFateCase
{
    const char* name;
    std::function<void(ModemSimulator&, SerialLine&)> steps;
    bool uncertain;
};

// Lets gtest print the case by its name.
void PrintTo(const DeliveryFateCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModemSimulatorDeliveryFateTest : public ::testing::TestWithParam<DeliveryFateCase>
{ };

// A restart at a read cannot be told from one right after it, and one that
// lost an answer in flight (a held one too) is a dropped line to the judge;
// an idle restart changes nothing. A refused delete leaves the message there,
// and a held read is a late one.
TEST_P(ModemSimulatorDeliveryFateTest, TellsWhetherADeliveryBecameUncertain)
{
    // A fresh simulator for each case, with "uno" stored in slot 1 and no notice.
    SimulatedModem sim;
    sim.modem->StoreMessage(Sms("+34600111222", "uno"), false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    GetParam().steps(*sim.modem, line);
    QList<QByteArray> texts;
    for (const ModemSimulator::StoredMessage& message : sim.modem->UncertainDeliveries())
        texts << message.text;
    // Compares texts, so a report of the wrong message or of two messages fails as clearly as a
    // missing one.
    EXPECT_EQ(texts, GetParam().uncertain ? QList<QByteArray>{"uno"} : QList<QByteArray>{});
}

// Name generator shared by the suites below; each case name is made of letters only and is
// distinct within its suite, as gtest needs.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, ModemSimulatorDeliveryFateTest,
    ::testing::Values(DeliveryFateCase{"AtAReadAfterAnUnansweredDelete",
                                       [](ModemSimulator& modem, SerialLine& line) {
                                           // The delete gets no answer, so the program cannot know
                                           // whether it was carried out.
                                           modem.SetFault("AT+CMGD", ModemSimulator::Fault::Silent, 0, 1);
                                           Put(modem, line, "AT+CMGD=1");
                                           // A restart as the read arrives, so its answer never
                                           // comes.
                                           modem.SetFault("AT+CMGR", ModemSimulator::Fault::Restart, 0, 1);
                                           Put(modem, line, "AT+CMGR=1");
                                       },
                                       true},
                      DeliveryFateCase{"AtAReadAfterOneAtTheDelete",
                                       [](ModemSimulator& modem, SerialLine& line) {
                                           // Here the delete itself restarts the modem before it
                                           // is carried out.
                                           modem.SetFault("AT+CMGD", ModemSimulator::Fault::Restart, 0, 1);
                                           Put(modem, line, "AT+CMGD=1");
                                           modem.SetFault("AT+CMGR", ModemSimulator::Fault::Restart, 0, 1);
                                           Put(modem, line, "AT+CMGR=1");
                                       },
                                       true},
                      DeliveryFateCase{"IdleBeforeALateRead",
                                       [](ModemSimulator& modem, SerialLine& line) {
                                           // With echo on and PDU mode the lines are the echo, the
                                           // header, the PDU and OK, so index 3 is the final
                                           // result of a complete read.
                                           EXPECT_EQ(AskModem(line, "AT+CMGR=1").value(3), QByteArray("OK"));
                                           // A restart with nothing in flight, before the late
                                           // read.
                                           modem.Restart();
                                           modem.SetFault("AT+CMGR", ModemSimulator::Fault::Late, 100, 1);
                                           Put(modem, line, "AT+CMGR=1");
                                       },
                                       false},
                      DeliveryFateCase{"WithAnAnswerInFlightBeforeALateRead",
                                       [](ModemSimulator& modem, SerialLine& line) {
                                           EXPECT_EQ(AskModem(line, "AT+CMGR=1").value(3), QByteArray("OK"));
                                           // The CSQ answer is still owed when the restart comes.
                                           modem.SetFault("AT+CSQ", ModemSimulator::Fault::Late, 1000, 1);
                                           Put(modem, line, "AT+CSQ");
                                           modem.Restart();
                                           modem.SetFault("AT+CMGR", ModemSimulator::Fault::Late, 100, 1);
                                           Put(modem, line, "AT+CMGR=1");
                                       },
                                       true},
                      DeliveryFateCase{"WithAHeldAnswerBeforeALateRead",
                                       [](ModemSimulator& modem, SerialLine& line) {
                                           EXPECT_EQ(AskModem(line, "AT+CMGR=1").value(3), QByteArray("OK"));
                                           // A held answer counts as one in flight for the
                                           // restart.
                                           modem.HoldAnswer("AT+CSQ", 5, ModemSimulator::Release::AfterAnswer);
                                           Put(modem, line, "AT+CSQ");
                                           modem.Restart();
                                           modem.SetFault("AT+CMGR", ModemSimulator::Fault::Late, 100, 1);
                                           Put(modem, line, "AT+CMGR=1");
                                       },
                                       true}),
    CaseName<DeliveryFateCase>);

INSTANTIATE_TEST_SUITE_P(HeldAndRefused, ModemSimulatorDeliveryFateTest,
                         ::testing::Values(DeliveryFateCase{"AHeldReadAfterARefusedDelete",
                                                            [](ModemSimulator& modem, SerialLine& line) {
                                                                // One refused delete, so the message stays.
                                                                modem.SetDeleteRefusal("+CMS ERROR: 314", 1);
                                                                Put(modem, line, "AT+CMGD=1");
                                                                // The read's answer is held until after the answer
                                                                // of the next line, which is the AT sent below.
                                                                modem.HoldAnswer("AT+CMGR", 1,
                                                                                 ModemSimulator::Release::AfterAnswer);
                                                                Put(modem, line, "AT+CMGR=1");
                                                                Put(modem, line, "AT");
                                                            },
                                                            true},
                                           DeliveryFateCase{"AReadInTimeAfterARefusedDelete",
                                                            [](ModemSimulator& modem, SerialLine& line) {
                                                                modem.SetDeleteRefusal("+CMS ERROR: 314", 1);
                                                                Put(modem, line, "AT+CMGD=1");
                                                                // A read answered in time after the refused delete
                                                                // leaves nothing uncertain.
                                                                Put(modem, line, "AT+CMGR=1");
                                                            },
                                                            false}),
                         CaseName<DeliveryFateCase>);

// A line the modem took no notice of (silent, booting silently, deaf at the
// line's speed) is to a program one whose answer a restart lost.
INSTANTIATE_TEST_SUITE_P(Unheard, ModemSimulatorDeliveryFateTest,
                         ::testing::Values(DeliveryFateCase{"AReadWhileItBootsAfterARefusedDelete",
                                                            [](ModemSimulator& modem, SerialLine& line) {
                                                                modem.SetDeleteRefusal("+CMS ERROR: 314", 1);
                                                                Put(modem, line, "AT+CMGD=1");
                                                                ModemSimulator::Profile profile;
                                                                // A silent boot of 5000 ms, longer than the wait for
                                                                // the read, so the read is heard only by being
                                                                // recorded.
                                                                profile.silentMs = 5000;
                                                                modem.SetProfile(profile);
                                                                modem.Restart();
                                                                Put(modem, line, "AT+CMGR=1");
                                                            },
                                                            true},
                                           DeliveryFateCase{"AReadWhileItIsSilentAfterARefusedDelete",
                                                            [](ModemSimulator& modem, SerialLine& line) {
                                                                modem.SetDeleteRefusal("+CMS ERROR: 314", 1);
                                                                Put(modem, line, "AT+CMGD=1");
                                                                // The read is recorded but gets no answer.
                                                                modem.SetSilent(true);
                                                                Put(modem, line, "AT+CMGR=1");
                                                            },
                                                            true},
                                           DeliveryFateCase{"ADeleteAndAReadAtASpeedItDoesNotHear",
                                                            [](ModemSimulator& modem, SerialLine& line) {
                                                                EXPECT_EQ(AskModem(line, "AT+CMGR=1").value(3),
                                                                          QByteArray("OK"));
                                                                // The modem now answers only at 115200 while the
                                                                // line stays at its speed, so it takes no notice of
                                                                // the two commands written together.
                                                                modem.SetAnswerRate(115200);
                                                                EXPECT_TRUE(line.Write("AT+CMGD=1\rAT+CMGR=1\r"));
                                                                // Waits until the judge reports something uncertain,
                                                                // instead of a fixed sleep.
                                                                EXPECT_TRUE(modem.WaitUntil(
                                                                    [](const ModemSimulator& m) {
                                                                        return !m.UncertainUnlocked().empty();
                                                                    },
                                                                    5000));
                                                                // The delete was not carried out: slot 1 still holds
                                                                // the message.
                                                                EXPECT_EQ(modem.StoredIndexes(), QList<int>{1});
                                                            },
                                                            true},
                                           DeliveryFateCase{"AReadWhileItIsSilentWithNoDeleteInDoubt",
                                                            [](ModemSimulator& modem, SerialLine& line) {
                                                                // Silence with no delete in doubt leaves nothing
                                                                // uncertain.
                                                                modem.SetSilent(true);
                                                                Put(modem, line, "AT+CMGR=1");
                                                            },
                                                            false}),
                         CaseName<DeliveryFateCase>);

// A refused delete, then a read queued behind an answer lateMs late.
std::function<void(ModemSimulator&, SerialLine&)> ReadBehindAnAnswerLateBy(int lateMs)
{
    // lateMs is captured by value, since the function returns before the steps run.
    return [lateMs](ModemSimulator& modem, SerialLine& line) {
        // The 200 ms is the same in every case; a CSQ answer 1000 ms late makes the read uncertain
        // and one 20 ms late does not, as the cases below expect.
        modem.SetSlowAnswer(200);
        modem.SetDeleteRefusal("+CMS ERROR: 314", 1);
        Put(modem, line, "AT+CMGD=1");
        modem.SetFault("AT+CSQ", ModemSimulator::Fault::Late, lateMs, 1);
        Put(modem, line, "AT+CSQ");
        Put(modem, line, "AT+CMGR=1");
    };
}

// A delete refused with a stray OK a second after, its answer held until
// the answer of the next line or the one after, then the lines before the
// read, and the read.
std::function<void(ModemSimulator&, SerialLine&)> ReadAfterAHeldRefusedDelete(ModemSimulator::Release release,
                                                                              const QList<QByteArray>& before)
{
    // Both arguments are captured by value for the same reason.
    return [release, before](ModemSimulator& modem, SerialLine& line) {
        modem.SetSlowAnswer(200);
        // The delete gets an error, then an OK 1000 ms later.
        modem.SetFault("AT+CMGD", ModemSimulator::Fault::ErrorThenOk, 1000, 1);
        // This count fits only an empty list or one of two lines: with ATE1 and ATE0 ahead, the
        // held answer goes out with ATE0's answer, the line just ahead of the read; with none,
        // with the read's own.
        modem.HoldAnswer("AT+CMGD", before.isEmpty() ? 1 : 2, release);
        Put(modem, line, "AT+CMGD=1");
        for (const QByteArray& command : before)
            Put(modem, line, command);
        Put(modem, line, "AT+CMGR=1");
    };
}

// Answers go out in order: a read's answer queued behind one that goes out
// late (with a held refusal's stray result too) is as late as it.
INSTANTIATE_TEST_SUITE_P(
    QueuedBehind, ModemSimulatorDeliveryFateTest,
    ::testing::Values(DeliveryFateCase{"ALateAnswerAfterARefusedDelete", ReadBehindAnAnswerLateBy(1000), true},
                      DeliveryFateCase{"AnAnswerALittleLateAfterARefusedDelete", ReadBehindAnAnswerLateBy(20), false},
                      DeliveryFateCase{
                          "AHeldRefusedDeleteReleasedBeforeTheLineAhead",
                          ReadAfterAHeldRefusedDelete(ModemSimulator::Release::BeforeAnswer, {"ATE1", "ATE0"}), true},
                      DeliveryFateCase{"AHeldRefusedDeleteReleasedBeforeTheRead",
                                       ReadAfterAHeldRefusedDelete(ModemSimulator::Release::BeforeAnswer, {}), true},
                      DeliveryFateCase{"AHeldRefusedDeleteReleasedAfterTheRead",
                                       ReadAfterAHeldRefusedDelete(ModemSimulator::Release::AfterAnswer, {}), false}),
    CaseName<DeliveryFateCase>);

// One held delete: how many later lines until it goes out, whether before or after that line's
// answer, the lines sent, an optional setting that keeps them unanswered, and the lines expected.
struct HeldCase
{
    const char* name;
    // Which later line releases the hold: 1 for the next line, 2 for the one after, echo switches
    // included.
    int laterLines;
    ModemSimulator::Release release;
    QList<QByteArray> later; // the command lines after the held delete
    // What keeps the later lines from being answered, if anything.
    std::function<void(ModemSimulator&)> silence;
    QList<QByteArray> expected; // what the modem says after the delete's echo
};

// Lets gtest print the case by its name.
void PrintTo(const HeldCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModemSimulatorHeldAnswerTest : public ::testing::TestWithParam<HeldCase>
{ };

// A delete carried out at once whose "OK" comes before or after the answer
// of a later line, the echo switches counted; a later line that gets no
// answer (its fault, or the modem silent) lets it out all the same.
TEST_P(ModemSimulatorHeldAnswerTest, SendsTheHeldAnswerAgainstALaterOne)
{
    const HeldCase& c = GetParam();
    SimulatedModem sim;
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    // A prefix in lower case still holds the AT+CMGD=1 sent in upper case.
    sim.modem->HoldAnswer("at+cmgd", c.laterLines, c.release);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));

    ASSERT_TRUE(line.Write("AT+CMGD=1\r"));
    EXPECT_EQ(ModemLine(line), QByteArray("AT+CMGD=1"));
    // The delete was carried out at once, although its answer is held.
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
    // Nothing comes for 200 ms, so the answer is really held.
    EXPECT_FALSE(line.WaitForInput(200));
    // Applied after the delete, so only the later lines are affected.
    if (c.silence)
        c.silence(*sim.modem);
    for (const QByteArray& command : c.later)
        Put(*sim.modem, line, command);
    EXPECT_EQ(ModemLines(line, int(c.expected.size())), c.expected);
    // Nothing beyond the expected lines, so the held answer went out once.
    EXPECT_FALSE(line.WaitForInput(200));
    // Silence and faults are undone before the check that only one line was held.
    sim.modem->SetSilent(false);
    sim.modem->ClearFaults();
    // Only the next such line was held.
    EXPECT_EQ(AskModem(line, "AT+CMGD=1"), (QList<QByteArray>{"AT+CMGD=1", "OK"}));
}

// The read comes after the delete emptied slot 1, hence the +CMS ERROR: 321 in the expected lines;
// a silenced line leaves only its echo, if any, and the released OK.
INSTANTIATE_TEST_SUITE_P(Holds, ModemSimulatorHeldAnswerTest,
                         ::testing::Values(HeldCase{"BeforeTheNextAnswer",
                                                    1,
                                                    ModemSimulator::Release::BeforeAnswer,
                                                    {"AT+CMGR=1"},
                                                    {},
                                                    {"AT+CMGR=1", "OK", "+CMS ERROR: 321"}},
                                           HeldCase{"AfterTheNextAnswer",
                                                    1,
                                                    ModemSimulator::Release::AfterAnswer,
                                                    {"AT+CMGR=1"},
                                                    {},
                                                    {"AT+CMGR=1", "+CMS ERROR: 321", "OK"}},
                                           HeldCase{"BeforeTheAnswerAfterAnEchoSwitch",
                                                    2,
                                                    ModemSimulator::Release::BeforeAnswer,
                                                    {"ATE1", "AT+CSQ"},
                                                    {},
                                                    {"ATE1", "OK", "AT+CSQ", "OK", "+CSQ: 21,99", "OK"}},
                                           HeldCase{"WhereALineGetsNoAnswer",
                                                    1,
                                                    ModemSimulator::Release::AfterAnswer,
                                                    {"AT+CMGR=1"},
                                                    [](ModemSimulator& modem) {
                                                        // With no time and no count given, this fault lasts
                                                        // until ClearFaults in the test.
                                                        modem.SetFault("AT+CMGR", ModemSimulator::Fault::Silent);
                                                    },
                                                    {"AT+CMGR=1", "OK"}},
                                           HeldCase{"WhileTheModemIsSilent",
                                                    1,
                                                    ModemSimulator::Release::BeforeAnswer,
                                                    {"AT+CSQ"},
                                                    [](ModemSimulator& modem) { modem.SetSilent(true); },
                                                    {"OK"}}),
                         CaseName<HeldCase>);

// A held answer keeps to the time of the answer it goes out with: against a
// late one it is late too, not sent as soon as the later line arrives.
TEST(ModemSimulatorTest, AHeldAnswerGoesOutAtTheLaterAnswersTime)
{
    SimulatedModem sim;
    // The CSQ answer is held until the next line's answer and goes out before it.
    sim.modem->HoldAnswer("AT+CSQ", 1, ModemSimulator::Release::BeforeAnswer);
    // The read's answer goes out 500 ms late, once.
    sim.modem->SetFault("AT+CMGR", ModemSimulator::Fault::Late, 500, 1);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    Put(*sim.modem, line, "AT+CSQ");
    EXPECT_EQ(ModemLine(line), QByteArray("AT+CSQ"));
    Put(*sim.modem, line, "AT+CMGR=1");
    EXPECT_EQ(ModemLine(line), QByteArray("AT+CMGR=1"));
    // 250 ms after the read, neither the held answer nor the read's has come.
    EXPECT_FALSE(line.WaitForInput(250));
    // The held CSQ answer and its OK, then the read's error for the empty slot.
    EXPECT_EQ(ModemLines(line, 3), (QList<QByteArray>{"+CSQ: 21,99", "OK", "+CMS ERROR: 321"}));
}

// A restart or a dropped line loses a held answer with the rest in flight.
TEST(ModemSimulatorTest, AHeldAnswerIsLostWithTheModemOrItsLine)
{
    // The same steps with a restart and with a dropped line.
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "drop" : "restart");
        SimulatedModem sim;
        SerialLine line;
        ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
        sim.modem->HoldAnswer("AT+CSQ", 1, ModemSimulator::Release::AfterAnswer);
        Put(*sim.modem, line, "AT+CSQ");
        EXPECT_EQ(ModemLine(line), QByteArray("AT+CSQ"));
        if (drop) {
            // A dropped line needs the line closed and opened again.
            sim.modem->DropLine();
            line.Close();
            ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
        } else {
            sim.modem->Restart();
        }
        EXPECT_EQ(AskModem(line, "AT"), (QList<QByteArray>{"AT", "OK"}));
        // The held CSQ answer never arrives after the AT answer.
        EXPECT_FALSE(line.WaitForInput(200));
    }
}

// A SIM busy for a while: the deletes are refused and the message stays,
// other commands are answered as ever.
TEST(ModemSimulatorTest, RefusesDeletesForAWhileWithoutCarryingThemOut)
{
    SimulatedModem sim;
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    // Refuses the next two deletes.
    sim.modem->SetDeleteRefusal("+CMS ERROR: 314", 2);
    for (int refused = 0; refused < 2; ++refused) {
        EXPECT_EQ(AskModem(line, "AT+CMGD=1"), (QList<QByteArray>{"AT+CMGD=1", "+CMS ERROR: 314"}));
        // The message stays after each refusal.
        EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});
        // Reads are answered as ever while deletes are refused.
        EXPECT_EQ(Final(AskModem(line, "AT+CMGR=1")), QByteArray("OK"));
    }
    EXPECT_EQ(AskModem(line, "AT+CMGD=1"), (QList<QByteArray>{"AT+CMGD=1", "OK"}));
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());

    // Until told otherwise.
    sim.modem->StoreMessage(Sms("+34600111222", "dos"), false);
    // With no count, every delete is refused until the refusal is cleared.
    sim.modem->SetDeleteRefusal("+CMS ERROR: 314");
    for (int refused = 0; refused < 3; ++refused)
        EXPECT_EQ(Final(AskModem(line, "AT+CMGD=1,4")), QByteArray("+CMS ERROR: 314"));
    // The second message took the slot the first one left, so the same slot number is expected.
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{slot});
    // An empty refusal clears it.
    sim.modem->SetDeleteRefusal({});
    EXPECT_EQ(Final(AskModem(line, "AT+CMGD=1,4")), QByteArray("OK"));
    EXPECT_TRUE(sim.modem->StoredIndexes().isEmpty());
}

// A modem that restarts as a command arrives and boots silently: the lines
// that come meanwhile are recorded, not echoed, answered or carried out, and a
// message stored meanwhile is not announced. A reset boots at once.
TEST(ModemSimulatorTest, BootsSilentlyAfterARestartNotAfterAReset)
{
    SimulatedModem sim;
    ModemSimulator::Profile profile;
    // A start-up line and 300 ms of silence after a restart.
    profile.startUpLine = true;
    profile.silentMs = 300;
    sim.modem->SetProfile(profile);
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    // A reset answers at once, with no silence and no start-up line.
    EXPECT_EQ(AskModem(line, "ATZ"), (QList<QByteArray>{"ATZ", "OK"}));

    sim.modem->SetFault("AT+CMGD", ModemSimulator::Fault::Restart, 0, 1);
    QElapsedTimer booting;
    booting.start();
    ASSERT_TRUE(line.Write("AT+CMGD=1\r"));
    EXPECT_EQ(ModemLine(line), QByteArray("AT+CMGD=1"));
    // The record held two lines, ATZ and the delete, when the restart came.
    EXPECT_EQ(sim.modem->CommandsAtLastRestart(), 2);
    // The read is recorded during the boot, which Put waits for.
    Put(*sim.modem, line, "AT+CMGR=1");
    // Asked to be announced, but stored during the boot.
    sim.modem->StoreMessage(Sms("+34600111333", "dos"), true);
    // No echo, answer or notice during the boot.
    EXPECT_FALSE(line.WaitForInput(100));
    EXPECT_EQ(ModemLine(line), QByteArray("^SYSSTART"));
    // The start-up line comes no sooner than the silent time.
    EXPECT_GE(booting.elapsed(), profile.silentMs);
    // Still unread, and no notice of the second message before the answer.
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"AT+CMGR=1", "+CMGR: 0,,23", kHolaPdu, "OK"}));
    // The message stored during the boot is in slot 2.
    EXPECT_EQ(sim.modem->StoredIndexes(), (QList<int>{1, 2}));
}

// A modem that comes back at its stored line speed: deaf at the program's,
// it answers the baud probe at its own, and AT+IPR moves it. Where it
// restarted shows in the record of command lines.
TEST(ModemSimulatorTest, RestartsAtItsStoredLineSpeedUntilTheProgramMovesIt)
{
    SimulatedModem sim;
    ModemSimulator::Profile profile;
    profile.lineSpeed = 115200;
    sim.modem->SetProfile(profile);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    // Before any restart the modem still hears at 19200.
    ASSERT_TRUE(line.SetBaudRate(19200));
    EXPECT_EQ(AskModem(line, "AT"), (QList<QByteArray>{"AT", "OK"}));
    EXPECT_EQ(AskModem(line, "ATZ"), (QList<QByteArray>{"ATZ", "OK"}));
    // A reset is no restart, so the mark stays at 0.
    EXPECT_EQ(sim.modem->CommandsAtLastRestart(), 0);

    sim.modem->Restart();
    // Two lines had been recorded when the restart came.
    EXPECT_EQ(sim.modem->CommandsAtLastRestart(), 2);
    ASSERT_TRUE(line.Write("AT\r"));
    // Deaf at 19200 after the restart, at its stored 115200.
    EXPECT_FALSE(line.WaitForInput(200));
    ASSERT_TRUE(line.SetBaudRate(115200));
    EXPECT_EQ(AskModem(line, "AT"), (QList<QByteArray>{"AT", "OK"}));
    // The answer still comes at the old speed, the next command must not.
    EXPECT_EQ(AskModem(line, "AT+IPR=19200"), (QList<QByteArray>{"AT+IPR=19200", "OK"}));
    ASSERT_TRUE(line.Write("AT\r"));
    EXPECT_FALSE(line.WaitForInput(200));
    ASSERT_TRUE(line.SetBaudRate(19200));
    EXPECT_EQ(AskModem(line, "AT"), (QList<QByteArray>{"AT", "OK"}));
    const QList<QByteArray> commands = sim.modem->Commands();
    // The lines since the restart are the ones at 115200: AT, AT+IPR=19200 and the AT at 19200.
    EXPECT_EQ(commands.mid(sim.modem->CommandsAtLastRestart()), (QList<QByteArray>{"AT", "AT+IPR=19200", "AT"}));

    sim.modem->DropLine();
    // A dropped line also sets the mark, here to every line so far.
    EXPECT_EQ(sim.modem->CommandsAtLastRestart(), commands.size());
    sim.modem->ClearRecords();
    // ClearRecords empties the record and sets the mark back to 0.
    EXPECT_EQ(sim.modem->CommandsAtLastRestart(), 0);
}

// A PDU-mode listing shows every entry as its PDU, whose first octet after
// the service centre tells a received SMS, a status report and a message
// stored to be sent apart.
TEST(ModemSimulatorTest, APduListingShowsEachEntryAsItsPdu)
{
    using Kind = ModemSimulator::StoredMessage::Kind;
    SimulatedModem sim;
    // A status report with no text.
    ModemSimulator::StoredMessage report = Sms("+34600999888", {});
    report.kind = Kind::StatusReport;
    ModemSimulator::StoredMessage unsent = Sms("+34600999888", "hola");
    unsent.kind = Kind::StoredUnsent;
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    sim.modem->StoreMessage(report, false);
    sim.modem->StoreMessage(unsent, false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    ASSERT_EQ(AskModem(line, "AT+CMGF=0"), QList<QByteArray>{"OK"});

    const QList<QByteArray> listing = AskModem(line, "AT+CMGL=4");
    // Three entries of two lines each, then OK.
    ASSERT_EQ(listing.size(), 7);
    const struct
    {
        QByteArray header;
        QByteArray firstOctet;
    } entries[] = {{"+CMGL: 1,0,,23", "04"}, {"+CMGL: 2,0,,25", "06"}, {"+CMGL: 3,2,,17", "01"}};
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        const QByteArray pdu = listing[2 * entry + 1];
        // The first octet gives the length of the service centre in octets; one more counts that
        // octet itself. A leading 07 gives 8, so the first octet of the message starts at hex
        // digit 16.
        const int centre = pdu.left(2).toInt(nullptr, 16) + 1;
        EXPECT_EQ(listing[2 * entry], entries[entry].header);
        EXPECT_EQ(pdu.mid(2 * centre, 2), entries[entry].firstOctet);
    }
    EXPECT_EQ(listing[1], kHolaPdu);
    EXPECT_EQ(listing[6], QByteArray("OK"));
}

// A modem without PDU mode refuses its switch and its listing in words of its
// own; the text-mode listing, which only starts alike, is answered as ever.
TEST(ModemSimulatorTest, RefusesACommandInWordsOfItsOwnLeavingOtherFormsAlone)
{
    SimulatedModem sim;
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    // Times 0 refuses every switch to PDU mode, as the last line of the test expects.
    sim.modem->SetFault("AT+CMGF=0", ModemSimulator::Fault::Error, 0, 0, "+CMS ERROR: 304");
    // A lower-case prefix, refused once.
    sim.modem->SetFault("at+cmgl=4", ModemSimulator::Fault::Error, 0, 1, "+CMS ERROR: 304");
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    ASSERT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});

    EXPECT_EQ(AskModem(line, "AT+CMGF=0"), QList<QByteArray>{"+CMS ERROR: 304"});
    // The refused switch leaves text mode (1).
    EXPECT_EQ(sim.modem->CurrentMessageMode(), 1);
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), QList<QByteArray>{"+CMS ERROR: 304"});
    // The text-mode listing starts with "AT+CMGL=" but not with the prefix "AT+CMGL=4", so it is
    // answered.
    EXPECT_EQ(AskModem(line, "AT+CMGL=\"ALL\""),
              (QList<QByteArray>{"+CMGL: 1,\"REC UNREAD\",\"+34600111222\",,\"24/05/06,07:08:09+04\"", "hola", "OK"}));
    // Its one time used, the listing meets text mode's own refusal.
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), QList<QByteArray>{"ERROR"});
    EXPECT_EQ(AskModem(line, "AT+CMGF=0"), QList<QByteArray>{"+CMS ERROR: 304"});
}

// The PDU of a stored text, a PDU listing shows, carries it in the GSM 7-bit
// default alphabet and its extension table: "é€" is the septets 05, 1B 65,
// packed into 85 4D 19.
TEST(ModemSimulatorTest, CarriesAStoredTextInTheGsmAlphabet)
{
    const struct
    {
        QString text;
        QString carried; // as the PDU gives it back
    } cases[] = {
        {QStringLiteral("@$_ ¿¡ ñé"), QStringLiteral("@$_ ¿¡ ñé")},
        {QStringLiteral("€[]{}~^\\|"), QStringLiteral("€[]{}~^\\|")},
        {QStringLiteral("£¥èùìòÇØøÅåΔΦΓΛΩΠΨΣΘΞÆæßÉ¤ÄÖÑÜ§äöüà"), QStringLiteral("£¥èùìòÇØøÅåΔΦΓΛΩΠΨΣΘΞÆæßÉ¤ÄÖÑÜ§äöüà")},
        {QStringLiteral("uno\r\ndos\fx"), QStringLiteral("uno\r\ndos\fx")},
        // Characters the alphabet lacks.
        {QStringLiteral("`ж\t☺"), QStringLiteral("????")},
    };
    SimulatedModem sim;
    // The five cases fill slots 1 to 5, so the text for the check by hand takes slot 6.
    for (const auto& c : cases)
        sim.modem->StoreMessage(Sms("+34600111222", c.text.toUtf8()), false);
    const int hand = sim.modem->StoreMessage(Sms("+34600111222", QStringLiteral("é€").toUtf8()), false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));

    const QList<QByteArray> listing = AskModem(line, "AT+CMGL=4");
    // Two lines for each of the six entries, then OK: 13.
    ASSERT_EQ(listing.size(), 2 * hand + 1);
    for (int entry = 0; entry < int(std::size(cases)); ++entry) {
        SCOPED_TRACE(cases[entry].text.toStdString());
        QString text;
        // DeliverText decodes the PDU line back to text, which is compared with what it should
        // carry.
        ASSERT_TRUE(SmsPdu::DeliverText(listing[2 * entry + 1], text));
        EXPECT_EQ(text, cases[entry].carried);
    }
    // The PDU line of entry hand is at index 2 * hand - 1, 11 here; its last digits are the user
    // data length 03 and the packed octets.
    EXPECT_TRUE(listing[2 * hand - 1].endsWith("03854D19")) << listing[2 * hand - 1].constData();
}

// A program asks the modem which character sets it has and switches among
// them; a reset, a restart and the new line after a drop bring back the one
// the profile stored.
TEST(ModemSimulatorTest, AnswersAndSwitchesItsCharacterSetAsAProgramSeesIt)
{
    using Set = ModemSimulator::CharacterSet;
    SimulatedModem sim;
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    // The question of the sets lists the three the modem has.
    EXPECT_EQ(AskModem(line, "AT+CSCS=?"), (QList<QByteArray>{"+CSCS: (\"GSM\",\"IRA\",\"8859-1\")", "OK"}));
    // IRA is the set the modem starts with.
    EXPECT_EQ(AskModem(line, "AT+CSCS?"), (QList<QByteArray>{"+CSCS: \"IRA\"", "OK"}));
    // Names are taken in any case, and the command itself in lower case too; the refused ones
    // leave the set as it was.
    const struct
    {
        QByteArray command;
        QByteArray result;
        QByteArray name; // as AT+CSCS? gives it after the command
        Set set;
    } steps[] = {
        {"AT+CSCS=\"GSM\"", "OK", "\"GSM\"", Set::Gsm},
        {"at+cscs=\"8859-1\"", "OK", "\"8859-1\"", Set::Latin1},
        {"AT+CSCS=\"ira\"", "OK", "\"IRA\"", Set::Ira},
        {"AT+CSCS=\"Gsm\"", "OK", "\"GSM\"", Set::Gsm},
        // A set it lacks, a name out of quotes, no name: refused, the set kept.
        {"AT+CSCS=\"UCS2\"", "ERROR", "\"GSM\"", Set::Gsm},
        {"AT+CSCS=IRA", "ERROR", "\"GSM\"", Set::Gsm},
        {"AT+CSCS=", "ERROR", "\"GSM\"", Set::Gsm},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command.toStdString());
        EXPECT_EQ(AskModem(line, step.command), QList<QByteArray>{step.result});
        EXPECT_EQ(AskModem(line, "AT+CSCS?"), (QList<QByteArray>{"+CSCS: " + step.name, "OK"}));
        EXPECT_EQ(sim.modem->CurrentCharacterSet(), step.set);
    }

    ModemSimulator::Profile profile;
    profile.echo = false;
    profile.characterSet = Set::Latin1;
    // The profile stores 8859-1, which each way back below must restore.
    sim.modem->SetProfile(profile);
    const struct
    {
        const char* name;
        std::function<void(ModemSimulator&, SerialLine&)> comeBack;
    } ways[] = {
        {"reset", [](ModemSimulator&, SerialLine& line) { EXPECT_EQ(AskModem(line, "ATZ"), QList<QByteArray>{"OK"}); }},
        {"restart", [](ModemSimulator& modem, SerialLine&) { modem.Restart(); }},
        {"restart as a command arrives",
         [](ModemSimulator& modem, SerialLine& line) {
             modem.SetFault("AT+CSQ", ModemSimulator::Fault::Restart, 0, 1);
             Put(modem, line, "AT+CSQ");
         }},
        {"dropped line",
         [](ModemSimulator& modem, SerialLine& line) {
             modem.DropLine();
             line.Close();
             EXPECT_TRUE(line.Open(modem.DevicePath()));
         }},
    };
    // Each way starts from GSM, so an 8859-1 answer shows that the stored set came back.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        sim.modem->SetCharacterSet(Set::Gsm);
        way.comeBack(*sim.modem, line);
        EXPECT_EQ(AskModem(line, "AT+CSCS?"), (QList<QByteArray>{"+CSCS: \"8859-1\"", "OK"}));
    }
}

// The lines a text gives a line reader: its CR LF ends a line, a lone line
// feed stays inside one.
QList<QByteArray> TextLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    // Splitting at CR leaves a leading line feed on each later piece: "uno\r\nOK\r\ndos" gives
    // "uno", "\nOK" and "\ndos", and then "uno", "OK" and "dos". Empty pieces are dropped, as
    // ModemLine skips blank lines.
    for (const QByteArray& line : text.split('\r'))
        if (const QByteArray kept = line.startsWith('\n') ? line.mid(1) : line; !kept.isEmpty())
            lines << kept;
    return lines;
}

// Text mode shows a text, and the phonebook's name in its header, in the
// current character set, in a read and in a listing alike.
TEST(ModemSimulatorTest, ShowsTextsInItsCharacterSet)
{
    using Set = ModemSimulator::CharacterSet;
    const Set sets[] = {Set::Gsm, Set::Ira, Set::Latin1};
    const struct
    {
        const char* name;
        QString text;
        QByteArray shown[3]; // in the GSM, IRA and 8859-1 sets
    } cases[] = {
        {"Signs", QStringLiteral("@$_ 1"), {QByteArrayLiteral("\x00\x02\x11 1"), "@$_ 1", "@$_ 1"}},
        {"ExtensionTable",
         QStringLiteral("€[]{}~^\\|\f"),
         {"\x1b\x65\x1b\x3c\x1b\x3e\x1b\x28\x1b\x29\x1b\x3d\x1b\x14\x1b\x2f\x1b\x40\x1b\x0a", "?[]{}~^\\|\f",
          "?[]{}~^\\|\f"}},
        // 'í' is no character of the GSM alphabet.
        {"Accents",
         QStringLiteral("¿Qué tal, Señor? ¡Sí!"),
         {"\x60Qu\x05 tal, Se\x7dor? \x40S?!", "?Qu? tal, Se?or? ?S?!", "\xbfQu\xe9 tal, Se\xf1or? \xa1S\xed!"}},
        {"LineReadingOk",
         QStringLiteral("uno\r\nOK\r\ndos"),
         {"uno\r\nOK\r\ndos", "uno\r\nOK\r\ndos", "uno\r\nOK\r\ndos"}},
        {"Lacking", QStringLiteral("ΔΩ ж€"), {"\x10\x15 ?\x1b\x65", "?? ??", "?? ??"}},
    };
    // Split literals, so the hex escapes do not take the "a" after them.
    const QByteArray names[] = {"Pe\x7d"
                                "a",
                                "Pe?a",
                                "Pe\xf1"
                                "a"};
    SimulatedModem sim;
    // The name appears as the header's third field, shown in the current set like the text.
    sim.modem->SetPhonebookName("+34600111222", QStringLiteral("Peña").toUtf8());
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    ASSERT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});

    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        // SetCharacterSet changes the set from outside, without an AT command.
        sim.modem->SetCharacterSet(sets[set]);
        const QByteArray header = ",\"+34600111222\",\"" + names[set] + "\",\"24/05/06,07:08:09+04\"";
        QList<QByteArray> listing;
        for (int slot = 1; slot <= int(std::size(cases)); ++slot) {
            const auto& c = cases[slot - 1];
            const ModemSimulator::StoredMessage message = Sms("+34600111222", c.text.toUtf8());
            EXPECT_EQ(ModemSimulator::ShownText(message, sets[set]), c.shown[set]) << c.name;
            // Each round stores the messages afresh in slots 1 to 5, so the reads find them unread
            // again.
            sim.modem->StoreMessageAt(slot, message, false);
            // The listing leaves each entry unread, as the reads after it still expect REC UNREAD.
            listing << "+CMGL: " + QByteArray::number(slot) + ",\"REC UNREAD\"" + header << TextLines(c.shown[set]);
        }
        listing << "OK";
        ASSERT_TRUE(line.Write("AT+CMGL=\"ALL\"\r"));
        EXPECT_EQ(ModemLines(line, int(listing.size())), listing);
        for (int slot = 1; slot <= int(std::size(cases)); ++slot) {
            SCOPED_TRACE(cases[slot - 1].name);
            const QList<QByteArray> read = QList<QByteArray>{"+CMGR: \"REC UNREAD\"" + header}
                << TextLines(cases[slot - 1].shown[set]) << "OK";
            ASSERT_TRUE(line.Write("AT+CMGR=" + QByteArray::number(slot) + '\r'));
            EXPECT_EQ(ModemLines(line, int(read.size())), read);
        }
    }
}

// A text from the fixed sender in the given coding, with a user data header or without.
ModemSimulator::StoredMessage Coded(const QString& text, ModemSimulator::StoredMessage::Coding coding, bool header)
{
    ModemSimulator::StoredMessage message = Sms("+34600111222", text.toUtf8());
    message.coding = coding;
    message.userDataHeader = header;
    return message;
}

// A text's PDU in each coding, octet by octet, and what text mode shows of
// it: 8-bit data, UCS2 and any user data after a header as hex.
TEST(ModemSimulatorTest, CarriesATextInEachCodingAndShowsWhatIsNoTextAsHex)
{
    using Coding = ModemSimulator::StoredMessage::Coding;
    // The service centre, the first octet, the sender, the protocol, then the
    // coding scheme, the service centre's time stamp and the user data.
    const QByteArray sender = "0B914306101122F200";
    // The time stamp octets every stored message carries here.
    const QByteArray stamp = "42506070809040";
    const struct
    {
        const char* name;
        ModemSimulator::StoredMessage message;
        QByteArray firstOctet;
        QByteArray userData; // the coding scheme, then the user data after the time stamp
        QByteArray shown;    // in text mode
    } cases[] = {
        {"hola", Coded(QStringLiteral("hola"), Coding::Gsm7, false), "04", "00" + stamp + "04E8373B0C", "hola"},
        {"8-bit", Coded(QStringLiteral("hé€"), Coding::EightBit, false), "04", "04" + stamp + "0368E93F", "68E93F"},
        {"UCS2", Coded(QStringLiteral("h€"), Coding::Ucs2, false), "04", "08" + stamp + "04006820AC", "006820AC"},
        // Six octets of header, one fill bit, then 'h' and 'i': nine septets.
        {"7-bit after a header", Coded(QStringLiteral("hi"), Coding::Gsm7, true), "44",
         "00" + stamp + "090500032A0101D069", "0500032A0101D069"},
        {"8-bit after a header", Coded(QStringLiteral("ok"), Coding::EightBit, true), "44",
         "04" + stamp + "080500032A01016F6B", "0500032A01016F6B"},
    };
    SimulatedModem sim;
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModemSimulator::ShownText(c.message, ModemSimulator::CharacterSet::Gsm), c.shown);
        sim.modem->StoreMessageAt(1, c.message, false);
        // The fixed service centre, then the first octet, the sender and the protocol, the coding
        // scheme, the stamp and the user data.
        const QByteArray pdu = "07914306000000F0" + c.firstOctet + sender + c.userData;
        ASSERT_EQ(AskModem(line, "AT+CMGF=0"), QList<QByteArray>{"OK"});
        EXPECT_EQ(AskModem(line, "AT+CMGR=1"),
                  (QList<QByteArray>{"+CMGR: 0,," + QByteArray::number(pdu.size() / 2 - 8), pdu, "OK"}));
        ASSERT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
        // The PDU read before it marked the message REC READ.
        EXPECT_EQ(AskModem(line, "AT+CMGR=1"),
                  (QList<QByteArray>{"+CMGR: \"REC READ\",\"+34600111222\",,\"24/05/06,07:08:09+04\"", c.shown, "OK"}));
    }
}

// Each coding, with a header or without, decodes back to the text less what
// it cannot carry.
TEST(ModemSimulatorTest, APduOfEachCodingDecodesBackToItsText)
{
    using Coding = ModemSimulator::StoredMessage::Coding;
    const QString text = QStringLiteral("¿Qué tal? 5€ [ok] ж\r\nadiós");
    const struct
    {
        Coding coding;
        QString carried;
    } codings[] = {
        {Coding::Gsm7, QStringLiteral("¿Qué tal? 5€ [ok] ?\r\nadi?s")},
        {Coding::EightBit, QStringLiteral("¿Qué tal? 5? [ok] ?\r\nadiós")},
        {Coding::Ucs2, text},
    };
    for (const auto& c : codings) {
        for (const bool header : {false, true}) {
            // The trace names the coding by its number and notes the header.
            SCOPED_TRACE(testing::Message() << int(c.coding) << (header ? " with a header" : ""));
            SimulatedModem sim;
            sim.modem->StoreMessage(Coded(text, c.coding, header), false);
            SerialLine line;
            ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
            ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
            const QList<QByteArray> read = AskModem(line, "AT+CMGR=1");
            // With no echo, the header, the PDU and OK.
            ASSERT_EQ(read.size(), 3);
            QString decoded;
            ASSERT_TRUE(SmsPdu::DeliverText(read[1], decoded));
            EXPECT_EQ(decoded, c.carried);
            // The length is the last field of the header, after its last comma.
            EXPECT_TRUE(SmsPdu::AgreesWithLength(read[1], read[0].mid(read[0].lastIndexOf(',') + 1).toInt()));
        }
    }
}

// A sender named, not numbered: the PDU gives its address the alphanumeric
// type and the name in the default alphabet, packed ("Tavrin": 11 useful
// semi-octets); text mode shows the name in the current set.
TEST(ModemSimulatorTest, GivesANamedSenderAnAlphanumericAddress)
{
    SimulatedModem sim;
    sim.modem->StoreMessage(Sms("Tavrin", "hola"), false);
    sim.modem->StoreMessage(Sms(QStringLiteral("Señal").toUtf8(), "hola"), false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));

    const QList<QByteArray> listing = AskModem(line, "AT+CMGL=4");
    ASSERT_EQ(listing.size(), 5);
    const QByteArray addresses[] = {"0BD0D4B05D9E7603", "09D0D3723FCC06"};
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        const QByteArray pdu = listing[2 * entry + 1];
        // Skipping 16 digits of service centre and 2 of the first octet puts the sender address at
        // digit 18.
        EXPECT_EQ(pdu.mid(18, addresses[entry].size()), addresses[entry]);
        EXPECT_TRUE(
            SmsPdu::AgreesWithLength(pdu, listing[2 * entry].mid(listing[2 * entry].lastIndexOf(',') + 1).toInt()));
        QString text;
        ASSERT_TRUE(SmsPdu::DeliverText(pdu, text));
        EXPECT_EQ(text, QStringLiteral("hola"));
    }
    ASSERT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
    sim.modem->SetCharacterSet(ModemSimulator::CharacterSet::Gsm);
    EXPECT_EQ(AskModem(line, "AT+CMGR=2").value(0),
              "+CMGR: \"REC UNREAD\",\"Se\x7d"
              "al\",,\"24/05/06,07:08:09+04\"");
    sim.modem->SetCharacterSet(ModemSimulator::CharacterSet::Ira);
    // The first read marked the message REC READ; in IRA ñ is lacking and becomes "?".
    EXPECT_EQ(AskModem(line, "AT+CMGR=2").value(0), "+CMGR: \"REC READ\",\"Se?al\",,\"24/05/06,07:08:09+04\"");
}

// One listing fault: a name, the fault, how many listings it spoils (0 for every one), and the
// lines the spoilt entry shows.
struct ListingFaultCase
{
    const char* name;
    ModemSimulator::StoredMessage::ListingFault fault;
    int times;
    QList<QByteArray> shown; // the entry's lines while the fault lasts
};

// Lets gtest print the case by its name.
void PrintTo(const ListingFaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModemSimulatorListingFaultTest : public ::testing::TestWithParam<ListingFaultCase>
{ };

// An entry that a PDU listing spoils for a number of listings, then lists
// right; its neighbour, a PDU read of its slot and a text-mode listing are
// untouched, and count none of the times.
TEST_P(ModemSimulatorListingFaultTest, SpoilsAnEntryOfAPduListingAsManyTimesAsTold)
{
    const ListingFaultCase& c = GetParam();
    SimulatedModem sim;
    ModemSimulator::StoredMessage spoilt = Sms("+34600111222", "hola");
    // REC READ gives stat 1 in the PDU form.
    spoilt.status = "REC READ";
    spoilt.listingFault = c.fault;
    spoilt.listingFaultTimes = c.times;
    sim.modem->StoreMessage(spoilt, false);
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));

    for (int listing = 0; listing < 3; ++listing) {
        SCOPED_TRACE(listing);
        // A count of 0 spoils every listing.
        const bool spoils = c.times == 0 || listing < c.times;
        const QList<QByteArray> first = spoils ? c.shown : QList<QByteArray>{"+CMGL: 1,1,,23", kHolaPdu};
        EXPECT_EQ(AskModem(line, "AT+CMGL=4"), first + QList<QByteArray>({"+CMGL: 2,0,,23", kHolaPdu, "OK"}));
        // A PDU read of the spoilt slot shows it right and uses up none of the times.
        EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: 1,,23", kHolaPdu, "OK"}));
        ASSERT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
        // Only the first entry's two lines of the text-mode listing are compared.
        EXPECT_EQ(AskModem(line, "AT+CMGL=\"ALL\"").mid(0, 2),
                  (QList<QByteArray>{"+CMGL: 1,\"REC READ\",\"+34600111222\",,\"24/05/06,07:08:09+04\"", "hola"}));
        ASSERT_EQ(AskModem(line, "AT+CMGF=0"), QList<QByteArray>{"OK"});
    }
}

// The PDU line of "hola" has 62 digits, 23 octets after the service centre.
INSTANTIATE_TEST_SUITE_P(
    Faults, ModemSimulatorListingFaultTest,
    ::testing::Values(
        ListingFaultCase{
            "WrongLength", ModemSimulator::StoredMessage::ListingFault::WrongLength, 2, {"+CMGL: 1,1,,27", kHolaPdu}},
        ListingFaultCase{"EmptyPdu", ModemSimulator::StoredMessage::ListingFault::EmptyPdu, 1, {"+CMGL: 1,1,,0", "00"}},
        ListingFaultCase{"CutPduInEveryListing",
                         ModemSimulator::StoredMessage::ListingFault::CutPdu,
                         0,
                         {"+CMGL: 1,1,,23", "07914306000000F0040B9143061011"}}),
    CaseName<ListingFaultCase>);

// A text-mode read of a message with no text, in each of the forms a modem
// shows it in: the PDU read and the listings show it as ever.
TEST(ModemSimulatorTest, ShowsAnEmptyTextInTheFormTold)
{
    using Empty = ModemSimulator::EmptyText;
    SimulatedModem sim;
    const QByteArray header = "+CMGR: \"REC READ\",\"+34600111222\",,\"24/05/06,07:08:09+04\"";
    // A message with no text, already read.
    ModemSimulator::StoredMessage message = Sms("+34600111222", "");
    message.status = "REC READ";
    sim.modem->StoreMessage(message, false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    ASSERT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
    const struct
    {
        Empty form;
        QList<QByteArray> lines;
    } cases[] = {
        {Empty::DataLine, {"", header, "", "", "OK"}},
        {Empty::BlankLine, {"", header, "", "OK"}},
        {Empty::ResultAtOnce, {"", header, "OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.form));
        sim.modem->SetEmptyText(c.form);
        ASSERT_TRUE(line.Write("AT+CMGR=1\r"));
        EXPECT_EQ(RawLines(line, int(c.lines.size())), c.lines);
        // Nothing more after each form's result.
        EXPECT_FALSE(line.WaitForInput(100));
    }
    // mid(7) drops "+CMGR: " from the header. AskModem skips blank lines, so the listing's form of
    // the empty text does not show here.
    EXPECT_EQ(AskModem(line, "AT+CMGL=\"ALL\""), (QList<QByteArray>{"+CMGL: 1," + header.mid(7), "OK"}));
}

// A text-mode read whose text line never arrived: the header, then the
// result. The read was carried out and the program saw the status, so even
// after a delete in doubt the delivery is not uncertain. PDU reads and the
// text-mode listing lose nothing and use up none of the times.
TEST(ModemSimulatorTest, LosesTheTextLineOfATextModeRead)
{
    SimulatedModem sim;
    const QByteArray header = "\"+34600111222\",,\"24/05/06,07:08:09+04\"";
    sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    SerialLine line;
    ASSERT_TRUE(line.Open(sim.modem->DevicePath()));
    ASSERT_EQ(AskModem(line, "ATE0"), (QList<QByteArray>{"ATE0", "OK"}));
    // The next text-mode read loses its text line.
    sim.modem->SetLostText(1);
    sim.modem->SetDeleteRefusal("+CMS ERROR: 314", 1);
    // A refused delete puts the message's fate in doubt.
    EXPECT_EQ(AskModem(line, "AT+CMGD=1"), QList<QByteArray>{"+CMS ERROR: 314"});
    // The PDU listing is not affected by the lost text.
    EXPECT_EQ(AskModem(line, "AT+CMGL=4"), (QList<QByteArray>{"+CMGL: 1,0,,23", kHolaPdu, "OK"}));
    ASSERT_EQ(AskModem(line, "AT+CMGF=1"), QList<QByteArray>{"OK"});
    EXPECT_EQ(AskModem(line, "AT+CMGL=\"ALL\""),
              (QList<QByteArray>{"+CMGL: 1,\"REC UNREAD\"," + header, "hola", "OK"}));

    ASSERT_TRUE(line.Write("AT+CMGR=1\r"));
    // The header, a blank line, then the result, with no text between them.
    EXPECT_EQ(RawLines(line, 4), (QList<QByteArray>{"", "+CMGR: \"REC UNREAD\"," + header, "", "OK"}));
    EXPECT_FALSE(line.WaitForInput(200));
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: \"REC READ\"," + header, "hola", "OK"}));
    // The read was carried out and the status seen, so nothing is uncertain.
    EXPECT_TRUE(sim.modem->UncertainDeliveries().isEmpty());

    // Every read, until told otherwise.
    sim.modem->SetLostText(0);
    // With 0 every read loses its text.
    for (int read = 0; read < 2; ++read)
        EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: \"REC READ\"," + header, "OK"}));
    // -1 turns it off.
    sim.modem->SetLostText(-1);
    EXPECT_EQ(AskModem(line, "AT+CMGR=1"), (QList<QByteArray>{"+CMGR: \"REC READ\"," + header, "hola", "OK"}));
}

} // namespace
