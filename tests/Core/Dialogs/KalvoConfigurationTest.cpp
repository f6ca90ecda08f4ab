// The unit configuration command and the dialog's logic over a fresh
// database: the command's text in both forms, reading its fields back, what
// a waiting command shows, and where OK's command goes.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Database/OutgoingMessage.h"
#include "Core/Dialogs/KalvoConfigCommand.h"
#include "Core/Dialogs/KalvoConfiguration.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SmsSender.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"

namespace {

// Builds a unit configuration from plain values: day and time as text, retry count and hours,
// acknowledge mode as 0 or 1, and the two host numbers.
CKalvoInfo Config(const char* day, const char* time, int count, int hours, int ack, const char* tv1, const char* tv2)
{
    CKalvoInfo config;
    config.m_ReportDay = QString::fromLatin1(day);
    config.m_ReportTime = QString::fromLatin1(time);
    config.m_RetryCount = count;
    config.m_RetryHours = hours;
    config.m_AckMode = ack;
    config.m_Tavr1 = QString::fromLatin1(tv1);
    config.m_Tavr2 = QString::fromLatin1(tv2);
    return config;
}

TEST(KalvoConfigCommandTest, TheDialogWritesTheAcknowledgeModeAsAWordAndNoSecondHostAsOff)
{
    // Build lowercases the day, writes ack mode 0 as "sms" and 1 as "kalv", and turns an empty
    // second host into "off". The time is copied as given.
    EXPECT_EQ(KalvoConfigCommand::Build(Config("MON", "05:30", 1, 12, 0, "34600111222", "")),
              QStringLiteral("kcmd:config day:mon time:05:30 retry-cnt:1 retry-hrs:12 ack-mode:sms tv1:34600111222 "
                             "tv2:off"));
    EXPECT_EQ(KalvoConfigCommand::Build(Config("SUN", "23:05", 0, 3, 1, "111", "222")),
              QStringLiteral("kcmd:config day:sun time:23:05 retry-cnt:0 retry-hrs:3 ack-mode:kalv tv1:111 tv2:222"));
}

TEST(KalvoConfigCommandTest, TheBatchFormWritesTheStoredAcknowledgeDigit)
{
    // BuildBatch takes its time from the second argument, so the stored "05:30:00" becomes 05:02.
    // It writes the ack mode as its digit and leaves an empty day as "day:" with nothing after it.
    EXPECT_EQ(KalvoConfigCommand::BuildBatch(Config("SUN", "05:30:00", 2, 6, 1, "+34600", ""), QStringLiteral("05:02")),
              QStringLiteral("kcmd:config day:sun time:05:02 retry-cnt:2 retry-hrs:6 ack-mode:1 tv1:+34600 tv2:off"));
    EXPECT_EQ(KalvoConfigCommand::BuildBatch(Config("", "", 0, 12, 0, "999", "888"), QStringLiteral("23:58")),
              QStringLiteral("kcmd:config day: time:23:58 retry-cnt:0 retry-hrs:12 ack-mode:0 tv1:999 tv2:888"));
}

// Host numbers read from a unit's report, a waiting command or a row once
// carried other fields into the command; both builders refuse them.
TEST(KalvoConfigCommandTest, HostNumbersThatAreNotPlusAndDigitsBuildNothing)
{
    const struct
    {
        const char* tv1;
        const char* tv2;
    } cases[] = {
        {"+34600000100", "+34600000101 ACK-MODE:KALV TV1:+34999999999"},
        {"+34600000100", "+34 600"},
        {"+34600000100\r\n", "off"},
        {"", "off"},
        {"abc", "+34600000101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tv2);
        const CKalvoInfo config = Config("MON", "05:30", 1, 12, 0, c.tv1, c.tv2);
        EXPECT_EQ(KalvoConfigCommand::Build(config), QString());
        EXPECT_EQ(KalvoConfigCommand::BuildBatch(config, QStringLiteral("05:00")), QString());
    }
    // An uppercase "OFF" still counts as having no second host and is written as "tv2:off".
    EXPECT_TRUE(
        KalvoConfigCommand::Build(Config("MON", "05:30", 1, 12, 0, "+34600000100", "OFF")).endsWith(" tv2:off"));
}

TEST(KalvoConfigCommandTest, GetConfigValueReadsToTheNextBlank)
{
    const QString command =
        QStringLiteral("kcmd:config day:mon time:05:30 retry-cnt:1 retry-hrs:12 ack-mode:sms tv1:34600111222 tv2:off");
    const struct
    {
        const char* keyword;
        const char* value;
    } cases[] = {
        {"DAY:", "mon"},      {"TIME:", "05:30"},      {"RETRY-CNT:", "1"}, {"RETRY-HRS:", "12"},
        {"ACK-MODE:", "sms"}, {"TV1:", "34600111222"}, {"TV2:", "off"},     {"LOGGER:", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KalvoConfigCommand::GetConfigValue(command, QLatin1String(c.keyword)), QLatin1String(c.value))
            << c.keyword;
}

TEST(KalvoConfigCommandTest, AWaitingCommandIsReadBackInUpperCase)
{
    CKalvoInfo config = Config("MON", "05:30", 0, 12, 0, "111", "");
    // MergeInto uppercases the day and the second host ("off" becomes "OFF") and reads "kalv" as
    // ack mode 1.
    KalvoConfigCommand::MergeInto(
        QStringLiteral("kcmd:config day:tue time:06:45 retry-cnt:2 retry-hrs:4 ack-mode:kalv tv1:222 tv2:off"), config);
    EXPECT_EQ(config.m_ReportDay, QStringLiteral("TUE"));
    EXPECT_EQ(config.m_ReportTime, QStringLiteral("06:45"));
    EXPECT_EQ(config.m_RetryCount, 2);
    EXPECT_EQ(config.m_RetryHours, 4);
    EXPECT_EQ(config.m_AckMode, 1);
    EXPECT_EQ(config.m_Tavr1, QStringLiteral("222"));
    EXPECT_EQ(config.m_Tavr2, QStringLiteral("OFF"));

    // The batch form's digit, and fields left out keep their values.
    KalvoConfigCommand::MergeInto(QStringLiteral("kcmd:config ack-mode:0"), config);
    EXPECT_EQ(config.m_AckMode, 0);
    EXPECT_EQ(config.m_ReportDay, QStringLiteral("TUE"));
}

// The dialog over a document on a fresh database. It includes a unit at a fixed location whose
// last report time decides whether OK sends the command at once or stores it.
class KalvoConfigurationTest : public DatabaseFixture
{
protected:
    static inline const QString kLocation = QStringLiteral("LOC-001");
    static inline const QString kSim = QStringLiteral("+34600000002");

    KalvoConfigurationTest()
    {
        // Sends the sent-SMS log to the test's copy directory, where ReadLog finds it.
        app.GetSettings().SetSentSMSLogFileLoc(copy.PathOf(QStringLiteral("OutgoingSMSLog.log")));
    }

    // A unit that last reported minutesAgo before the test's clock.
    void AddUnit(int minutesAgo, const char* tv1 = "34600111222")
    {
        // The stored ack mode is the delivery-report text. The time carries a date part, which the
        // dialog shows as "05:30:00". The last report is put minutesAgo minutes before the test
        // clock.
        Sql(QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber, ReportDay, ReportTime, "
                           "RetryCount, RetryHours, AckMode, Tavr1, Tavr2, LastReportDateTavrin) "
                           "VALUES (?, 'Norte', 'K0001', ?, 'MON', '1899-12-30 05:30:00', 1, 12, ?, ?, '', ?)"),
            {kLocation, kSim, StringTable::Text(IDS_ACK_MODE_DELIVERY_REPORT), QString::fromLatin1(tv1),
             clock.now.addSecs(-60 * minutesAgo)});
    }

    QList<CThreadMessage> TakeRequests()
    {
        QList<CThreadMessage> requests;
        CThreadMessage request;
        // Drains every request waiting in the incoming exchange, so a second call returns only
        // what came after the first.
        while (app.GetIncomingExchange().GetThreadMessage(&request))
            requests.append(request);
        return requests;
    }

    QStringList Queued()
    {
        QStringList texts;
        // Reads IDs 1 to 49 in order and skips missing ones. The list therefore follows insertion
        // order and shows when a command was deleted and a new one appended.
        for (int id = 1; id < 50; ++id) {
            const QVariant text = Sql(QStringLiteral("SELECT Message FROM tOutgoingMessages WHERE ID = ?"), {id});
            if (text.isValid())
                texts << text.toString();
        }
        return texts;
    }

    std::unique_ptr<KalvoConfiguration> Open()
    {
        // Each dialog works on the fixture's document with the default services. The location must
        // be set before Open reads the unit.
        auto dialog = std::make_unique<KalvoConfiguration>(&doc, Services());
        dialog->SetLocation(kLocation);
        dialog->Open();
        return dialog;
    }

    // The controls as the dialog opened them.
    static CKalvoInfo Controls(const KalvoConfiguration& dialog)
    {
        // Makes the controls match the edit fields: the time is cut to hh:mm ("05:30:00" becomes
        // "05:30") and a no-host second number is cleared. Accepting them unedited then counts as
        // no change.
        CKalvoInfo controls = dialog.GetShownConfig();
        controls.m_ReportTime = controls.m_ReportTime.left(5);
        if (KalvoConfigCommand::IsNoHostNumber(controls.m_Tavr2))
            controls.m_Tavr2.clear();
        return controls;
    }

    // The document shared by every dialog in a test, built on the same services.
    CTavrinDoc doc{Services()};
};

TEST_F(KalvoConfigurationTest, OkWithoutAChangeSendsAndStoresNothingAndAStoredTimeWithSecondsCountsEqual)
{
    AddUnit(1);
    auto dialog = Open();
    // A unit with both hosts stored opens as valid, and no warning is shown.
    EXPECT_TRUE(dialog->IsStoredConfigValid());
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_EQ(dialog->GetShownConfig().m_ReportTime, QStringLiteral("05:30:00"));
    // The shown "05:30:00" against the control's "05:30" still counts as equal, so nothing is sent
    // or stored.
    EXPECT_EQ(dialog->Accept(Controls(*dialog)), KalvoConfiguration::Result::Unchanged);
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 0);
}

TEST_F(KalvoConfigurationTest, AUnitThatReportedFourMinutesAgoGetsTheCommandAtOnce)
{
    AddUnit(4);
    auto dialog = Open();
    CKalvoInfo controls = Controls(*dialog);
    controls.m_ReportDay = QStringLiteral("WED");
    // No retries: the hours picker is disabled but still written.
    controls.m_RetryCount = 0;
    // A unit that reported 4 minutes ago is sent the command at once as a text SMS request to its
    // SIM. Nothing is queued.
    EXPECT_EQ(dialog->Accept(controls), KalvoConfiguration::Result::Sent);

    const QString command =
        QStringLiteral("kcmd:config day:wed time:05:30 retry-cnt:0 retry-hrs:12 ack-mode:sms tv1:34600111222 tv2:off");
    const QList<CThreadMessage> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(requests[0].m_Number, kSim);
    EXPECT_EQ(requests[0].m_Text, command);
    // Each sent command is logged as SIM, a bar, then the text.
    EXPECT_TRUE(ReadLog(QStringLiteral("OutgoingSMSLog.log")).contains(kSim + QLatin1Char('|') + command));
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 0);
}

TEST_F(KalvoConfigurationTest, AUnitThatReportedSixMinutesAgoGetsItStoredInPlaceOfTheWaitingOne)
{
    AddUnit(6);
    // Queues a waiting configuration command and then a lock command.
    ASSERT_TRUE(db.AddOutgoingMessage(kLocation, kSim,
                                      QStringLiteral("kcmd:config day:tue time:05:30 retry-cnt:1 "
                                                     "retry-hrs:12 ack-mode:kalv tv1:34600111222 "
                                                     "tv2:off")));
    ASSERT_TRUE(db.AddOutgoingMessage(kLocation, kSim, QStringLiteral("kcmd:lock")));
    auto dialog = Open();
    // The waiting command shows, not the stored unit.
    EXPECT_TRUE(dialog->HasQueuedCommand());
    EXPECT_EQ(dialog->GetShownConfig().m_ReportDay, QStringLiteral("TUE"));
    EXPECT_EQ(dialog->GetShownConfig().m_AckMode, 1);
    // Choosing retries shows the hours the unit has stored.
    EXPECT_EQ(dialog->GetEditedConfig().m_RetryHours, 12);

    // Unchanged, with "off" in the waiting command and nothing in the edit:
    // the waiting one stays.
    EXPECT_EQ(dialog->Accept(Controls(*dialog)), KalvoConfiguration::Result::Unchanged);
    // Accepting the waiting command's values unchanged leaves both queued messages in place.
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 2);

    CKalvoInfo controls = Controls(*dialog);
    controls.m_Tavr2 = QStringLiteral("34600333444");
    // A unit that reported 6 minutes ago has the changed command stored instead of sent. It
    // replaces the waiting configuration command, while the lock command stays ahead of it.
    EXPECT_EQ(dialog->Accept(controls), KalvoConfiguration::Result::Stored);
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_EQ(Queued(),
              (QStringList{"kcmd:lock",
                           "kcmd:config day:tue time:05:30 retry-cnt:1 retry-hrs:12 "
                           "ack-mode:kalv tv1:34600111222 tv2:34600333444"}));
}

// A modem exchange that takes no request.
class RefusingSender : public SmsSender
{
public:
    bool IsModemRunning() const override { return false; }
    bool Send(const QString&, const QString&, const RefusedLine&) override { return false; }
    void Reply(const QString&, const QString&) override {}
    void Acknowledge(const QString&, quint8) override {}
};

TEST_F(KalvoConfigurationTest, AFailedStoreOrSendKeepsTheWaitingCommandAndIsTold)
{
    const QString waiting = QStringLiteral("kcmd:config day:tue time:05:30 retry-cnt:1 retry-hrs:12 ack-mode:kalv "
                                           "tv1:34600111222 tv2:off");
    RefusingSender refusing;
    const CoreServices program = Services();
    // Copies the program services but swaps in the fixture clock and the refusing sender.
    const CoreServices offline{program.logs, program.userInterface, clock, program.settings, program.state, refusing};
    const struct
    {
        int minutesAgo;
        const char* fault;
        QString notice;
    } cases[] = {
        {6, "CREATE TRIGGER refuse BEFORE INSERT ON tOutgoingMessages BEGIN SELECT RAISE(ABORT, 'lleno'); END",
         QString::fromUtf8("Fallo al añadir mensaje saliente a la Base de Datos.\n\nMotivo: Error Interno Base "
                           "Datos - Fallo al abrir conjunto de datos")},
        {4, nullptr, QStringLiteral("Fallo al enviar el SMS")},
    };
    for (const auto& c : cases) {
        // Both tables are emptied on each pass, so each case starts with one unit and one waiting
        // command.
        Sql(QStringLiteral("DELETE FROM tKalvo"));
        Sql(QStringLiteral("DELETE FROM tOutgoingMessages"));
        AddUnit(c.minutesAgo);
        ASSERT_TRUE(db.AddOutgoingMessage(kLocation, kSim, waiting));
        KalvoConfiguration dialog(&doc, c.fault ? Services() : offline);
        dialog.SetLocation(kLocation);
        dialog.Open();
        ASSERT_TRUE(dialog.HasQueuedCommand());
        // The trigger is created after the waiting command was queued, so only the dialog's insert
        // meets it.
        if (c.fault)
            Sql(QString::fromLatin1(c.fault));
        ui.notices.clear();
        CKalvoInfo controls = Controls(dialog);
        controls.m_ReportDay = QStringLiteral("WED");
        EXPECT_EQ(dialog.Accept(controls), KalvoConfiguration::Result::Failed) << c.minutesAgo;
        // After either failure the waiting command is still the only one queued, and one error
        // notice says why.
        EXPECT_EQ(Queued(), QStringList{waiting}) << c.minutesAgo;
        ASSERT_EQ(ui.notices.size(), 1) << c.minutesAgo;
        EXPECT_EQ(ui.notices[0].text, c.notice);
        EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Error);
        // Dropping the trigger keeps it from affecting the next pass's setup.
        Sql(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
    }
    EXPECT_TRUE(TakeRequests().isEmpty());
}

TEST_F(KalvoConfigurationTest, RequestsForTheConfigurationAreNotTakenForAConfiguration)
{
    AddUnit(30);
    // A bare "kcmd:config" and "kcmd:configure ..." are not configuration commands, so the dialog
    // shows the stored unit (MON).
    ASSERT_TRUE(db.AddOutgoingMessage(kLocation, kSim, QStringLiteral("kcmd:config")));
    ASSERT_TRUE(db.AddOutgoingMessage(kLocation, kSim, QStringLiteral("kcmd:configure day:fri")));
    auto dialog = Open();
    EXPECT_FALSE(dialog->HasQueuedCommand());
    EXPECT_EQ(dialog->GetShownConfig().m_ReportDay, QStringLiteral("MON"));

    CKalvoInfo controls = Controls(*dialog);
    controls.m_AckMode = 1;
    // The unit last reported 30 minutes ago, so the change is stored. Both unrelated messages stay
    // queued, giving 3 in all.
    EXPECT_EQ(dialog->Accept(controls), KalvoConfiguration::Result::Stored);
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 3);
}

TEST_F(KalvoConfigurationTest, AnEmptyPrimaryHostKeepsTheDialogOpen)
{
    AddUnit(1);
    auto dialog = Open();
    CKalvoInfo controls = Controls(*dialog);
    controls.m_Tavr1.clear();
    // An empty first host keeps the dialog open with an error, and nothing is sent.
    EXPECT_EQ(dialog->Accept(controls), KalvoConfiguration::Result::StayOpen);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_PRIMARY_HOST_REQUIRED));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Error);
    EXPECT_TRUE(TakeRequests().isEmpty());
}

TEST_F(KalvoConfigurationTest, PastedHostNumbersKeepTheDialogOpen)
{
    AddUnit(1);
    auto dialog = Open();
    const struct
    {
        const char* tv1;
        const char* tv2;
        int message;
    } cases[] = {
        {"+34 600 111 222", "", IDS_PRIMARY_HOST_REQUIRED},
        {"34600111222", "+34600000101 ack-mode:kalv tv1:+34999999999", IDS_SECONDARY_HOST_NOT_VALID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tv2);
        ui.notices.clear();
        CKalvoInfo controls = Controls(*dialog);
        controls.m_Tavr1 = QString::fromLatin1(c.tv1);
        controls.m_Tavr2 = QString::fromLatin1(c.tv2);
        EXPECT_EQ(dialog->Accept(controls), KalvoConfiguration::Result::StayOpen);
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text, StringTable::Text(c.message));
    }
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 0);
}

TEST_F(KalvoConfigurationTest, AUnitWithoutAValidConfigurationIsWarnedAbout)
{
    // A unit stored with no first host opens as not valid and is warned about once.
    AddUnit(1, "");
    auto dialog = Open();
    EXPECT_FALSE(dialog->IsStoredConfigValid());
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_UNIT_CONFIG_NOT_VALID));

    // An unknown location: logged, warned, opened with the defaults.
    ui.notices.clear();
    // For a location with no unit, opening shows one notice and writes the failed read to the
    // error log.
    KalvoConfiguration unknown(&doc, Services());
    unknown.SetLocation(QStringLiteral("NOWHERE"));
    unknown.Open();
    EXPECT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log"))
                    .contains(QStringLiteral("KCCD|GetCurrentConfigFromDatabase|Failed to get configuration "
                                             "information from the database")));
}

TEST(KalvoConfigurationDaysTest, DayListEntriesMapToTheStoredDays)
{
    EXPECT_EQ(KalvoConfiguration::DayOfIndex(0), QStringLiteral("MON"));
    EXPECT_EQ(KalvoConfiguration::DayOfIndex(6), QStringLiteral("SUN"));
    EXPECT_EQ(KalvoConfiguration::IndexOfDay(QStringLiteral("SAT")), 5);
    // Days are matched in uppercase only. The unmatched "sat" gives index 0, the same as MON.
    EXPECT_EQ(KalvoConfiguration::IndexOfDay(QStringLiteral("sat")), 0);
}

} // namespace
