/*
 * Tests reading received messages off a simulated modem's SIM and passing them on. ReadSIMMessage
 * reads a slot in text mode and, in some cases, again in PDU mode; it fills an optional
 * SimSlotRead and leaves the message stored. CreateSmsMessage, ParseMessage and DispatchMessage
 * turn a read into a report queued on a CModemExchange, and ListStoredSIMMessages with
 * ProcessMissedMessages sweep the stored slots. The fixture initialises the handler on the
 * simulator and then clears the simulator's command record, so that each test counts only the
 * commands it causes. Every MessagePosted signal of the exchange is recorded in posts.
 */
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemHandler.h"
#include "Core/DataExchange/SimReading.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/WindowMessages.h"

#include "ModemTestSupport.h"
#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

#include <QDir>

namespace {

class SimReadingTest : public ParsingTest
{
protected:
    // Through sim.modem the tests store messages, read back the commands the handler sent and
    // inject faults; DeviceTemplate gives the device the handler is initialised on.
    SimulatedModem sim;
    CModemHandler handler{ShortTimings()};
    // Built with exchange number 0; the dispatch test sets number 1 and expects that number as the
    // posted lParam.
    CModemExchange exchange{0};
    // One pair per MessagePosted signal, in the order posted: the window message and its lParam.
    // The wParam is dropped.
    std::vector<std::pair<int, qintptr>> posts;

    void SetUp() override
    {
        // The trailing slash matters because SMSLog.txt is looked for directly inside this folder
        // by SmsLog.
        m_App.GetSettings().SetInstallationDirectory(m_Folder.path() + QLatin1Char('/'));
        QObject::connect(&exchange, &CModemExchange::MessagePosted,
                         [this](int message, qintptr, qintptr lParam) { posts.emplace_back(message, lParam); });
        // Services are set before InitialiseOn so the handler has them during initialisation.
        handler.SetServices(m_Services);
        exchange.SetServices(m_Services);
        ASSERT_TRUE(InitialiseOn(handler, sim.DeviceTemplate()));
        // Without this clear, the initialisation commands would inflate the AT+CMGR counts and
        // break the empty-command check in the modem-type test.
        sim.modem->ClearRecords();
    }

    QByteArray SmsLog() const
    {
        QFile file(QDir(m_Folder.path()).filePath(QStringLiteral("SMSLog.txt")));
        // A missing log reads as an empty array, so a test can tell "nothing written" from a
        // failed open only by content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// A unit data report: the binary form carries the packed "kcmd:pdu" marker.
QString UnitReportHex()
{
    // Nineteen octets of fixed fields, 38 hex digits, then 14 blocks of seven zero octets: 19 + 98
    // = 117 octets, or 234 hex digits.
    QString hex = QStringLiteral("01") + QStringLiteral("3132333435363738") + QStringLiteral("05")
        + QStringLiteral("11") + QStringLiteral("2C0E") + QStringLiteral("AC0D") + QStringLiteral("00000001");
    for (int i = 0; i < 14; ++i)
        hex += QStringLiteral("00000000000000");
    return hex;
}

TEST_F(SimReadingTest, ChoosesTheTextOrThePduFormOfAMessage)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        QByteArray pdu; // empty: the simulator's own PDU of the text
        int reads;      // AT+CMGR commands: 1 text only, 2 read again in PDU mode
        bool pduForm;
        int type;
    };
    // The same report wrapped as a received PDU in Latin-1 bytes, the form the simulator stores
    // and returns.
    const QByteArray unitPdu = ReceivedSms::Pdu(UnitReportHex()).toLatin1();
    const Case cases[] = {
        {"GNET in capitals is text at once", "GNET0042,4F", "", 1, false, MT_GNET_REPORT},
        {"gnet in lower case is read twice and kept as text", "gnet0042,4F", "", 2, false, MT_GNET_REPORT},
        {"unit command text", "kcmd:config LOGGER:1", "", 1, false, MT_UNRECOGNISED},
        {"binary report showing both keywords", "kcmd:pdu sdra:report", unitPdu, 2, true, MT_KALVO_REPORT},
        {"plain text from anyone", "hola", "", 2, false, MT_UNRECOGNISED},
        {"no keyword but a PDU with the marker", "@@@", unitPdu, 2, true, MT_KALVO_REPORT},
        {"a PDU written in lower-case hex", "@@@", unitPdu.toLower(), 2, true, MT_KALVO_REPORT},
    };
    for (const Case& c : cases) {
        // Cleared per case so that the AT+CMGR count checked below covers only this case's reads.
        sim.modem->ClearRecords();
        ModemSimulator::StoredMessage message = Sms("+34600111222", c.text);
        message.pdu = c.pdu;
        const int slot = sim.modem->StoreMessage(message, false);
        std::unique_ptr<CIncomingSms> sms;
        ASSERT_TRUE(ReadSIMMessage(slot, &handler, sms)) << c.name;
        ASSERT_TRUE(sms) << c.name;
        // QList::count counts exact matches, so for slot 3 only commands equal to "AT+CMGR=3" are
        // counted.
        EXPECT_EQ(sim.modem->Commands().count("AT+CMGR=" + QByteArray::number(slot)), c.reads) << c.name;
        EXPECT_EQ(sms->IsPdu(), c.pduForm) << c.name;
        EXPECT_EQ(sms->GetType(), c.type) << c.name;
        EXPECT_EQ(sms->GetSIMIndex(), slot) << c.name;
        EXPECT_EQ(sms->GetSender(), QStringLiteral("+34600111222")) << c.name;
        // Reading leaves the message on the SIM.
        EXPECT_TRUE(sim.modem->StoredIndexes().contains(slot)) << c.name;
    }
}

TEST_F(SimReadingTest, ATextWithAFinalResultInsideIsReadWholeInOneReadWhateverTheModemsPauses)
{
    // The modem pauses after each line, and the texts hold an empty line and
    // a line "OK", as the end of an answer looks.
    sim.modem->SetReadPause(120);
    const struct
    {
        const char* name;
        QByteArray text;
        int reads;
    } cases[] = {
        {"a text with a keyword, read in text mode only", "kcmd:uno\r\n\r\nOK\r\ndos", 1},
        {"a text without, read in PDU mode too", "uno\r\n\r\nOK\r\ndos", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.modem->ClearRecords();
        const int slot = sim.modem->StoreMessage(Sms("+34600111222", c.text), false);
        std::unique_ptr<CIncomingSms> sms;
        ASSERT_TRUE(ReadSIMMessage(slot, &handler, sms));
        // The body keeps every line with CRLF turned into LF; for example, "uno\r\n\r\nOK\r\ndos"
        // becomes "uno\n\nOK\ndos".
        EXPECT_EQ(sms->GetBody(), QString::fromLatin1(c.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        EXPECT_EQ(sim.modem->CountCommands("AT+CMGR="), c.reads);
        // The slot is emptied before the next case stores its message.
        ASSERT_TRUE(handler.DeleteMessage(slot));
    }
}

TEST_F(SimReadingTest, AReadingTellsTheStatusTheMessageHadAndWhatItIsExactly)
{
    // The phonebook name adds a field to the modem's answer that the identity must leave out.
    sim.modem->SetPhonebookName("+34600111444", "Unit 7");
    sim.modem->StoreMessageAt(1, Sms("+34600111444", "tavr:level 1"), false);
    sim.modem->StoreMessageAt(2, Sms("+34600111444", "tavr:level 12"), false);
    std::unique_ptr<CIncomingSms> sms;
    SimSlotRead first;
    ASSERT_TRUE(ReadSIMMessage(1, &handler, sms, &first));
    EXPECT_EQ(first.outcome, CModemHandler::ReadOutcome::Read);
    EXPECT_TRUE(first.seen);
    // The first read finds the message unread; the second read below no longer does, yet its
    // identity is equal, so the read status is no part of the identity.
    EXPECT_TRUE(first.unread);
    // The number and time stamp as the modem wrote them (the phonebook's
    // name, which the time stamp parse cannot read past, left out), and the
    // whole text.
    EXPECT_EQ(first.identity, QByteArray("\"+34600111444\",\"24/05/06,07:08:09+04\"\ntavr:level 1"));
    SimSlotRead again;
    ASSERT_TRUE(ReadSIMMessage(1, &handler, sms, &again));
    EXPECT_FALSE(again.unread);
    EXPECT_EQ(again.identity, first.identity);
    // A text that starts like another is another message.
    SimSlotRead other;
    ASSERT_TRUE(ReadSIMMessage(2, &handler, sms, &other));
    // "tavr:level 1" is a prefix of "tavr:level 12", so equal identities here would mean the text
    // was cut short.
    EXPECT_NE(other.identity, first.identity);
    // A text without keyword is told by its PDU as well.
    sim.modem->StoreMessageAt(3, Sms("+34600111444", "hola"), false);
    SimSlotRead plain;
    ASSERT_TRUE(ReadSIMMessage(3, &handler, sms, &plain));
    const QList<QByteArray> parts = plain.identity.split('\n');
    // A keywordless text gets a second read in PDU mode, so its identity holds three lines:
    // header, text and that PDU.
    ASSERT_EQ(parts.size(), 3) << plain.identity.toStdString();
    EXPECT_EQ(parts[1], QByteArray("hola"));
    // Only the start of the PDU is compared.
    EXPECT_TRUE(parts[2].startsWith("07914306000000F0040B914306101144F4")) << parts[2].toStdString();
    // An empty slot is told for sure.
    SimSlotRead empty;
    // Slot 9 was never stored: the read fails with the outcome Empty, and seen stays false.
    EXPECT_FALSE(ReadSIMMessage(9, &handler, sms, &empty));
    EXPECT_EQ(empty.outcome, CModemHandler::ReadOutcome::Empty);
    EXPECT_FALSE(empty.seen);
}

TEST_F(SimReadingTest, AUnitReportWhosePduReadCannotSwitchModeStaysForALaterRead)
{
    // The modem shows the binary report's user data as hexadecimal in text
    // mode, the marker included.
    const QString data = UnitReportHex();
    ModemSimulator::StoredMessage message =
        Sms("+34600111222", ReceivedSms::kPackedMarker.toLatin1() + data.toLatin1());
    message.pdu = ReceivedSms::Pdu(data).toLatin1();
    const int slot = sim.modem->StoreMessage(message, false);
    // The error on the switch to PDU mode hits the first read only, since the second read below
    // switches and succeeds.
    sim.modem->SetFault("AT+CMGF=0", ModemSimulator::Fault::Error, 0, 1);
    std::unique_ptr<CIncomingSms> sms;
    SimSlotRead read;
    EXPECT_FALSE(ReadSIMMessage(slot, &handler, sms, &read));
    EXPECT_EQ(read.outcome, CModemHandler::ReadOutcome::NotRead);
    // On NotRead no message is handed out; the slot stays and is read whole on the next call.
    EXPECT_EQ(sms, nullptr);
    ASSERT_TRUE(ReadSIMMessage(slot, &handler, sms, &read));
    EXPECT_TRUE(sms->IsPdu());
    EXPECT_EQ(sms->GetType(), MT_KALVO_REPORT);
    EXPECT_EQ(sms->GetSender(), QStringLiteral("+34600111222"));
}

TEST_F(SimReadingTest, ThePduFormOfATextMessageDecodesToTheSameSender)
{
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    CIncomingSms sms;
    // Reading straight in PDU mode keeps the raw PDU; Parse then takes the sender and time stamp
    // out of it.
    ASSERT_TRUE(handler.ReadMessage(slot, &sms, CModemHandler::PDU_MODE));
    EXPECT_TRUE(sms.IsPdu());
    sms.Parse();
    EXPECT_EQ(sms.GetSender(), QStringLiteral("+34600111222"));
    // Hour 7 is the simulator's stamp "07:08:09", the same stamp shown in the identity in the test
    // above.
    EXPECT_EQ(sms.GetTimeStamp().Time.wHour, 7);
}

TEST_F(SimReadingTest, ModemTypesWithoutReceivedSmsReadNothing)
{
    const int slot = sim.modem->StoreMessage(Sms("+34600111222", "hola"), false);
    // With type 1 nothing is read and no command is sent at all.
    handler.SetModemType(1);
    // The pointer starts filled to show that a refused read resets it to null.
    std::unique_ptr<CIncomingSms> sms(new CIncomingSms);
    EXPECT_FALSE(ReadSIMMessage(slot, &handler, sms));
    EXPECT_EQ(sms, nullptr);
    EXPECT_TRUE(sim.modem->Commands().isEmpty());
    // Slot 0 and a null handler are refused as well.
    EXPECT_FALSE(ReadSIMMessage(0, &handler, sms));
    EXPECT_FALSE(ReadSIMMessage(slot, nullptr, sms));
    // Types 0 and 2 get a message object; 1, 3 and 4 get none and leave the pointer null. Type 1
    // is the type that read nothing above.
    for (int type : {0, 2}) {
        EXPECT_TRUE(CreateSmsMessage(type, sms));
        EXPECT_NE(sms, nullptr);
    }
    for (int type : {1, 3, 4}) {
        EXPECT_FALSE(CreateSmsMessage(type, sms));
        EXPECT_EQ(sms, nullptr);
    }
}

TEST_F(SimReadingTest, AMessageThatCannotBeReadStaysAndIsNotHandedOver)
{
    std::unique_ptr<CIncomingSms> sms;
    // Nothing is stored at slot 4 in this test, so the read fails without a message or a post.
    EXPECT_FALSE(ReadSIMMessage(4, &handler, sms));
    EXPECT_EQ(sms, nullptr);
    EXPECT_TRUE(posts.empty());
}

TEST_F(SimReadingTest, TheDiagnosticFileStartsWithTheFirstBodyAlone)
{
    sim.modem->StoreMessageAt(1, Sms("+34600111222", "kcmd:uno"), false);
    sim.modem->StoreMessageAt(2, Sms("+34600111333", "kcmd:dos\ntres"), false);
    std::unique_ptr<CIncomingSms> sms;
    ASSERT_TRUE(ReadSIMMessage(1, &handler, sms));
    // The first body is written with no line end or stamp after it.
    EXPECT_EQ(SmsLog(), QByteArray("kcmd:uno"));
    ASSERT_TRUE(ReadSIMMessage(2, &handler, sms));
    const QByteArray log = SmsLog();
    // The second line follows the first body on the same line; a line break
    // of the body becomes a blank.
    EXPECT_TRUE(log.startsWith("kcmd:unokcmd:dos tres  +34600111333  ")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("\r\n"));
    // The part after the last double blank is a stamp of two comma-separated parts: the first
    // holds a colon, the second a backslash.
    const QList<QByteArray> stamp = log.mid(log.lastIndexOf("  ") + 2).trimmed().split(',');
    ASSERT_EQ(stamp.size(), 2);
    EXPECT_TRUE(stamp[0].contains(':'));
    EXPECT_TRUE(stamp[1].contains('\\'));
}

TEST_F(SimReadingTest, DispatchingQueuesTheReportAndAnnouncesItOnce)
{
    // This number comes back as the lParam of WM_SMS_RECEIVED below.
    exchange.SetExchangeNumber(1);
    const CIncomingSms sms = ReceivedSms::Text(QStringLiteral("TAVR:STATUS"));
    std::unique_ptr<CSmsMessage> report;
    ASSERT_TRUE(ParseMessage(&sms, report));
    // Type 8 is also what PeekReportType reports once the report is queued.
    EXPECT_EQ(report->GetType(), 8);
    EXPECT_FALSE(DispatchMessage(nullptr, &exchange));
    std::unique_ptr<CSmsMessage> unqueued;
    ASSERT_TRUE(ParseMessage(&sms, unqueued));
    // The report is moved in even though dispatch is refused, so it is gone afterwards.
    EXPECT_FALSE(DispatchMessage(std::move(unqueued), nullptr));
    // Neither refusal posts anything.
    EXPECT_TRUE(posts.empty());
    ASSERT_TRUE(DispatchMessage(std::move(report), &exchange));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0], (std::pair<int, qintptr>(WM_SMS_RECEIVED, 1)));
    // PeekReportType reads the front report's type without taking it off the queue.
    EXPECT_EQ(exchange.PeekReportType(), 8);
}

TEST_F(SimReadingTest, TheSweepHandsOverEveryListedMessageAndLeavesItOnTheSim)
{
    QList<int> indexes;
    // With nothing stored, listing fails and leaves the list empty.
    EXPECT_FALSE(ListStoredSIMMessages(&handler, indexes));
    EXPECT_TRUE(indexes.isEmpty());

    sim.modem->StoreMessageAt(2, Sms("+34600111222", "TAVR:STATUS"), false);
    sim.modem->StoreMessageAt(5, Sms("+34600111333", "hola"), false);
    ASSERT_TRUE(ListStoredSIMMessages(&handler, indexes));
    EXPECT_EQ(indexes, (QList<int>{2, 5}));
    indexes.append(9); // listed but gone by the time it is read
    QList<int> handedOver;
    // The sweep succeeds overall although slot 9 fails; the callback runs only for slots that were
    // read, and the list is emptied.
    EXPECT_TRUE(ProcessMissedMessages(&handler, &exchange, indexes,
                                      [&](int index, const SimSlotRead&) { handedOver.append(index); }));
    EXPECT_TRUE(indexes.isEmpty());
    EXPECT_EQ(handedOver, (QList<int>{2, 5}));
    // Deleted only once the main thread has stored them.
    EXPECT_EQ(sim.modem->StoredIndexes(), (QList<int>{2, 5}));
    EXPECT_EQ(exchange.GetReportCount(), 2);
    EXPECT_EQ(posts.size(), 2u);
    EXPECT_EQ(exchange.PeekReportType(), 8);
    // Reports come off the queue in slot order, each with its SIM index.
    EXPECT_EQ(exchange.TakeReport()->GetSIMIndex(), 2);
    EXPECT_EQ(exchange.TakeReport()->GetSIMIndex(), 5);
    // Slot 9's failure is written to the error log as a line naming the sweep and both message
    // texts.
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("TC|ProcessMissedMessages|") + StringTable::Text(IDS_SIM_READ_FAILED)
                                    + u'|' + StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR)));
}

TEST_F(SimReadingTest, TheSweepStopsWhenTheProgramCloses)
{
    sim.modem->StoreMessageAt(2, Sms("+34600111222", "TAVR:STATUS"), false);
    QList<int> indexes{2};
    QList<int> handedOver;
    // The closing flag is set before the sweep starts, so not even the first slot is read or
    // queued.
    m_App.m_bClosing = 1;
    EXPECT_FALSE(ProcessMissedMessages(&handler, &exchange, indexes,
                                       [&](int index, const SimSlotRead&) { handedOver.append(index); }));
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_EQ(sim.modem->StoredIndexes(), QList<int>{2});
    EXPECT_EQ(exchange.GetReportCount(), 0);
}

} // namespace
