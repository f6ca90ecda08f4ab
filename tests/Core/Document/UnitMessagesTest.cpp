// The dispatcher with the messages of units, installers and the operator.

#include "Core/Reports/MessageType.h"
#include "Core/Shell/StringIds.h"
#include "DispatcherFixture.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/Reports/SentSmsRecord.h"
#include "Core/Shell/StringTable.h"

namespace {

// True only when the last line ends with tail; an empty list gives false, so the tests check the
// most recent log entry.
bool EndsWith(const QStringList& lines, const QString& tail)
{
    return !lines.isEmpty() && lines.last().endsWith(tail);
}

} // namespace

TEST_F(DispatcherTest, InstallConfirmsToTheInstallerAndAsksTheUnitForItsConfiguration)
{
    // An install sent from the unit's number that names the installer.
    ReceiveText(kUnit, QStringLiteral("LOGGER:12345678 UNIT:K0001 INS:%1 DMA:Norte loc:LOC-001").arg(kInstaller));
    // The modem requests queued by the dispatcher, in order.
    const QList<CThreadMessage> requests = TakeRequests();
    // The first request confirms to the installer; the second asks the unit's own number for its
    // configuration.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(requests[0].m_Number, kInstaller);
    EXPECT_EQ(requests[0].m_Text, QStringLiteral("Unidad Instalada Completa. Serie:K0001"));
    EXPECT_EQ(requests[1].m_Number, kUnit);
    EXPECT_EQ(requests[1].m_Text, QStringLiteral("kcmd:config"));
    // Both outgoing texts are logged.
    EXPECT_EQ(LogLines(QStringLiteral("OutgoingSMSLog.log")).size(), 2);
    EXPECT_EQ(Count(QStringLiteral("tKalvo"), QStringLiteral("SerialNumber = 'K0001'")), 1);
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 0);

    // The views follow the new unit.
    ASSERT_FALSE(hints.isEmpty());
    const Hint& shown = hints.last();
    EXPECT_EQ(shown.code, HINT_SHOW);
    EXPECT_EQ(shown.kind, DisplayKind::MessageHandled);
    EXPECT_EQ(shown.type, MT_INSTALL);
    EXPECT_EQ(shown.first, QStringLiteral("LOC-001"));
    EXPECT_EQ(shown.second, QStringLiteral("Norte"));
}

TEST_F(DispatcherTest, AFailedInstallAnswersForTheKnownReasonsAndIsStoredAsUnrecognisedOnce)
{
    InstallUnit();
    // The same serial again.
    ReceiveText(kOther, QStringLiteral("LOGGER:12345679 UNIT:K0001 INS:%1 DMA:Norte loc:LOC-002").arg(kInstaller));
    const QList<CThreadMessage> requests = TakeRequests();
    // Only the installer gets a reply; no configuration request is sent.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].m_Number, kInstaller);
    EXPECT_EQ(
        requests[0].m_Text,
        StringTable::Format(IDS_INSTALL_FAILED_REPLY, {QStringLiteral("K0001"), StringTable::Text(IDS_SERIAL_IN_USE)}));
    // The error entry names the handler, the reason and the serial.
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|InstallNewUnitHandler|") + StringTable::Text(IDS_SERIAL_IN_USE)
                             + QStringLiteral("|K0001")));
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 1);
    EXPECT_EQ(Count(QStringLiteral("tIncomingMessage")), 1);
}

TEST_F(DispatcherTest, ADataReportIsStoredAcknowledgedAndFollowedByTheLocationsQueuedMessages)
{
    InstallUnit();
    // A queued command for LOC-001, which should go out after this unit's report.
    ASSERT_TRUE(doc.GetDatabase().AddOutgoingMessage(QStringLiteral("LOC-001"), kUnit, QStringLiteral("kcmd:lock")));
    // The first argument, 3, is the acknowledgement value expected in the ack request.
    ReceivePdu(kUnit, DataReport(3, 1770000000u));

    const QList<CThreadMessage> requests = TakeRequests();
    // The ack comes before the queued text, and the queue is then empty.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].m_Type, TM_SEND_ACK);
    EXPECT_EQ(requests[0].m_Number, kUnit);
    EXPECT_EQ(requests[0].m_Value, 3);
    EXPECT_EQ(requests[1].m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(requests[1].m_Text, QStringLiteral("kcmd:lock"));
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 0);
    EXPECT_GE(Count(QStringLiteral("tHistory"), QStringLiteral("LocationRef = 'LOC-001'")), 1);
    const QStringList sent = LogLines(QStringLiteral("OutgoingSMSLog.log"));
    ASSERT_GE(sent.size(), 2);
    // The ack is logged as the text "kcmd:ack 3", just before the queued command.
    EXPECT_TRUE(sent[sent.size() - 2].endsWith(kUnit + QStringLiteral("|kcmd:ack 3")));
    EXPECT_TRUE(sent.last().endsWith(kUnit + QStringLiteral("|kcmd:lock")));

    // Exactly one outgoing-changed hint, and one hint that shows the report for LOC-001.
    int outgoingChanged = 0;
    bool shownReport = false;
    for (const Hint& hint : hints) {
        outgoingChanged += hint.code == HINT_OUTGOING_CHANGED;
        shownReport = shownReport
            || (hint.code == HINT_SHOW && hint.kind == DisplayKind::MessageHandled && hint.type == MT_KALVO_REPORT
                && hint.first == QStringLiteral("LOC-001"));
    }
    EXPECT_EQ(outgoingChanged, 1);
    EXPECT_TRUE(shownReport);
}

TEST_F(DispatcherTest, AReportWithoutAcknowledgementOrKnownUnitQueuesNothing)
{
    // A report with ack value 0 from an unknown sender gets no ack and sends no queued messages.
    ReceivePdu(kOther, DataReport(0, 1770000000u));
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 1);
    const QStringList errors = LogLines(QStringLiteral("ErrorLog.log"));
    ASSERT_FALSE(errors.isEmpty());
    // The store failure is logged exactly once; the failed read of pending messages is logged at
    // least once.
    EXPECT_TRUE(
        errors.filter(QStringLiteral("|MF|AddReportHandler|") + StringTable::Text(IDS_REPORT_STORE_FAILED)).size()
        == 1);
    EXPECT_FALSE(
        errors.filter(QStringLiteral("|MF|SendPendingMessages|") + StringTable::Text(IDS_PENDING_SMS_READ_FAILED))
            .isEmpty());
}

TEST_F(DispatcherTest, HistogramScalesAboveFiveAreRefused)
{
    InstallUnit();
    // Scale 6 is refused: no histogram row is added, the message is stored as unrecognised, and
    // the scale is logged.
    ReceivePdu(kUnit, Histogram(50, 6));
    EXPECT_EQ(Count(QStringLiteral("tHistogram")), 0);
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 1);
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|AddHistogramHandler|Scale value is too large|Scale = 6")));

    // Scales 5 and 0 are both stored, and the unrecognised count stays at one.
    ReceivePdu(kUnit, Histogram(50, 5));
    ReceivePdu(kUnit, Histogram(51, 0));
    EXPECT_EQ(Count(QStringLiteral("tHistogram")), 2);
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 1);
}

TEST_F(DispatcherTest, StatusRequestIsAnsweredWithVersionsAndTimeAndAlwaysLogged)
{
    ReceiveText(kOther, QStringLiteral("tavr:status"));
    const QList<CThreadMessage> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].m_Number, kOther);
    // Time and date are fixed in the expected text, so they rely on the fixture's clock; the reply
    // ends with the database's version text.
    EXPECT_EQ(requests[0].m_Text,
              QStringLiteral("tavr:status version:v4.3  time:14:05:09 date:03/02/2026 database:")
                  + doc.GetDatabase().GetVersionText());
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|TavrinStatusHandler|Peticion Estado Tavrin|") + kOther));
    // The window is not minimised, so no balloon is shown and no new message is counted.
    EXPECT_TRUE(ui.balloons.isEmpty());
    EXPECT_FALSE(indicator.HasNewSms());
}

TEST_F(DispatcherTest, WhileMinimisedHandledMessagesCountAndShowBalloons)
{
    indicator.SetMinimised(true);
    InstallUnit();
    ReceiveText(kOther, QStringLiteral("hola"));
    // The upper-case status request is still handled as a status request: it gets its own balloon
    // and is not stored as unrecognised.
    ReceiveText(kOther, QStringLiteral("TAVR:STATUS"));
    EXPECT_EQ(indicator.GetNewSmsCount(), 2u); // the status request does not count
    // One balloon per message: the install, the unrecognised "hola" and the status request.
    ASSERT_EQ(ui.balloons.size(), 3);
    EXPECT_EQ(ui.balloons[0].title, QStringLiteral("Nueva Unidad Instalada"));
    EXPECT_EQ(ui.balloons[0].kind, 1);
    EXPECT_EQ(ui.balloons[0].milliseconds, 5000);
    EXPECT_EQ(ui.balloons[1].title, QStringLiteral("Mensaje No reconocido Recibido"));
    EXPECT_EQ(ui.balloons[1].text, QStringLiteral("Desde: ") + kOther);
    EXPECT_EQ(ui.balloons[2].title, QStringLiteral("Peticion Estado Tavrin"));
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 1);
}

TEST_F(DispatcherTest, ConfigurationLockFreeAndSyncOfAUnit)
{
    InstallUnit();
    // A configuration from the unit's own number is stored, not kept as unrecognised.
    ReceiveText(kUnit,
                QStringLiteral("LOGGER:12345678 UNIT:K0001 DAY:MON TIME:06:30 RETRY-CNT:3 RETRY-HRS:2 "
                               "ACK-MODE:SMS TV1:+34600000100 TV2:+34600000101"));
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 0);

    // Lock and free are logged with their command and the unit's location.
    ReceiveText(kUnit, QStringLiteral("LOGGER:12345678 UNIT:K0001 LOCK"));
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|KalvoLockCommandHandler|kcmd:lock|LOC-001")));
    ReceiveText(kUnit, QStringLiteral("LOGGER:12345678 UNIT:K0001 FREE"));
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|KalvoFreeCommandHandler|kcmd:free|LOC-001")));
    // For a known unit, synctime logs its location, DMA and sender.
    ReceiveText(kUnit, QStringLiteral("LOGGER:12345678 UNIT:K0001 SYNCTIME"));
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|OnMessageReceived|kcmd:synctime|LOC-001 - Norte - ") + kUnit));
    // For an unknown serial, synctime logs only the sender.
    ReceiveText(kOther, QStringLiteral("LOGGER:1 UNIT:K9999 SYNCTIME"));
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|OnMessageReceived|kcmd:synctime|") + kOther));
    // Lock for an unknown serial logs the database's last error text.
    ReceiveText(kOther, QStringLiteral("LOGGER:1 UNIT:K9999 LOCK"));
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|KalvoLockCommandHandler|Failed to get location ref from serial|")
                             + doc.GetDatabase().GetLastErrorText()));
    // None of these messages queues a modem request.
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 0);
}

// The unit's serial is only text in the message: a configuration from
// another sender, or with host numbers that carry other fields, changes
// nothing and is kept as unrecognised.
TEST_F(DispatcherTest, AUnitConfigurationFromAnotherSenderOrWithForeignNumbersIsNotStored)
{
    InstallUnit();
    // The installed unit's serial, but sent from another number.
    ReceiveTextAsRead(kOther,
                QStringLiteral("LOGGER:12345678 UNIT:K0001 DAY:FRI TIME:06:30 RETRY-CNT:3 RETRY-HRS:2 "
                               "ACK-MODE:SMS TV1:+34999999999 TV2:off"));
    // From the unit's number, but ACK-MODE and TV1 appear a second time with another number.
    ReceiveTextAsRead(kUnit,
                QStringLiteral("LOGGER:12345678 UNIT:K0001 DAY:FRI TIME:06:30 RETRY-CNT:3 RETRY-HRS:2 "
                               "ACK-MODE:SMS TV1:+34600000100 TV2:+34600000101 ACK-MODE:KALV TV1:+34999999999"));
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 2);
    // Neither the day FRI nor the foreign number reached the unit's row.
    EXPECT_EQ(Count(QStringLiteral("tKalvo"), QStringLiteral("ReportDay = 'FRI' OR Tavr1 = '+34999999999'")), 0);
}

TEST_F(DispatcherTest, ReplaceAndDeleteAnswerTheInstallerEitherWay)
{
    InstallUnit();
    // A replacement from a new number: the confirmation goes to the installer, and the
    // configuration request goes to that new number.
    ReceiveText(QStringLiteral("+34600000003"),
                QStringLiteral("LOGGER:12345679 UNIT:K0002 REP:%1 DMA:Norte loc:LOC-001").arg(kInstaller));
    QList<CThreadMessage> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].m_Text, QStringLiteral("Unidades K0002 reemplazadas."));
    EXPECT_EQ(requests[1].m_Number, QStringLiteral("+34600000003"));
    EXPECT_EQ(requests[1].m_Text, QStringLiteral("kcmd:config"));

    // The delete is answered to the installer, whichever number sent it.
    ReceiveText(kOther, QStringLiteral("LOGGER:12345679 UNIT:K0002 DEL:%1 DMA:Norte loc:LOC-001").arg(kInstaller));
    requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].m_Text, QStringLiteral("Unidad K0002 borrar de Base Datos."));

    // A unit that is not there: the reason stands where the unit would.
    ReceiveText(kOther, QStringLiteral("LOGGER:1 UNIT:K9999 DEL:%1 DMA:Norte loc:LOC-999").arg(kInstaller));
    requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1);
    // The failure reply carries the database's last error text.
    EXPECT_EQ(requests[0].m_Text, StringTable::Format(IDS_DELETE_FAILED_REPLY, {doc.GetDatabase().GetLastErrorText()}));
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|DeleteUnitHandler|Failed to delete unit|")
                             + doc.GetDatabase().GetLastErrorText()));
    // Only the failed delete is stored as unrecognised.
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 1);
}

TEST_F(DispatcherTest, SentAndFailedRecordsAreStoredAndAnEmptyListIsLogged)
{
    // The same record is put in the sent list and then in the failed list, each read at index 0.
    CSentSmsRecord record(dispatchClock.now, kUnit, QStringLiteral("kcmd:config"));
    app.GetIncomingExchange().AddSentMessage(&record);
    dispatcher.OnSentMessage(0);
    EXPECT_EQ(Count(QStringLiteral("tSentMessages")), 1);
    app.GetIncomingExchange().AddFailedMessage(&record);
    dispatcher.OnFailedMessage(0);
    EXPECT_EQ(Count(QStringLiteral("tFailedMessages")), 1);
    // One hint for each stored record: sent, then failed.
    EXPECT_EQ(hints.size(), 2);
    EXPECT_EQ(hints[0].code, HINT_SENT_CHANGED);
    EXPECT_EQ(hints[1].code, HINT_FAILED_CHANGED);

    // With no sent record left, the read failure is logged together with the critical error text.
    dispatcher.OnSentMessage(0);
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|OnSentMessage|") + StringTable::Text(IDS_PENDING_SMS_READ_FAILED)
                             + QLatin1Char('|') + StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR)));
    // With no incoming exchange at index 1, the internal error is logged with the null-exchange
    // text.
    dispatcher.OnMessageReceived(1);
    EXPECT_TRUE(EndsWith(LogLines(QStringLiteral("ErrorLog.log")),
                         QStringLiteral("|MF|OnMessageReceived|") + StringTable::Text(IDS_INTERNAL_APPLICATION_ERROR)
                             + QStringLiteral("|pExchange == NULL")));
}
