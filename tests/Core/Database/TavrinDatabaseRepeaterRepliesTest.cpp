/*
 * Drives CTavrinDatabase with configuration replies from a repeater and checks how it settles or
 * resends the pending configuration. Tests store pending and current rows with
 * AddRepeaterConfiguration and feed a reply through AddSmsConfig or AddSmsConfig_preVer212. They
 * then read the tables, the ui notices, the log files and the requests queued on the application's
 * incoming exchange. A reply equal to the pending row replaces the current row and drops the
 * pending one; a differing reply is stored and a SET command built from the pending row is queued,
 * up to three attempts. Automatic GET CONFIG requests are tracked in a monitor table that a reply
 * clears.
 */
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Shell/StringIds.h"
#include "LoggerDatabaseFixture.h"

namespace {

const QString kRepeater = QStringLiteral("+34600000001");

class RepeaterRepliesTest : public LoggerDatabaseFixture
{
protected:
    // Each test starts with no queued requests and the modem marked running; with the modem down
    // nothing is queued, as the modem-down test shows. TearDown marks it stopped again.
    void SetUp() override
    {
        LoggerDatabaseFixture::SetUp();
        app.GetIncomingExchange().ClearThreadMessages();
        app.GetIncomingExchange().SetModemRunning(true);
    }
    void TearDown() override { app.GetIncomingExchange().SetModemRunning(false); }

    // A complete configuration for the given number, with the serial already at eight digits.
    static CSmsRepeaterConfigData Configuration(const QString& number = kRepeater)
    {
        CSmsRepeaterConfigData data;
        data.RepeaterType = "VELMOR";
        data.SerialNumber = "00001234";
        data.SMSTelNumber = number;
        data.KSRECUNumber = "A1B2";
        data.HostPCModemTel_NUM1 = "+34911111111";
        data.PatrolDuration = "30";
        data.PatrolStartTime = "10:00";
        data.PatrolDays = "S-T-T-S";
        data.DataReport_DayofWeek = "-M-----";
        data.DataReportTime = "11:00";
        data.StaggeringSerialDigits = 3;
        data.StaggeringTimeOffset = 20;
        return data;
    }

    // Takes a copy, so the caller's data keeps its own attempt count.
    void StorePending(CSmsRepeaterConfigData data, const QString& attempts)
    {
        data.SendAttemptNumber = attempts;
        ASSERT_TRUE(db.AddRepeaterConfiguration(data, TVDB_GENERAL_PENDING));
    }

    // Feeds the data to the database as if the repeater had replied with it.
    bool Reply(const CSmsRepeaterConfigData& data)
    {
        CSmsRepeaterConfigReport report;
        report.Config = data;
        return db.AddSmsConfig(report);
    }

    // Drains the queue, so each call returns only the requests made since the previous call.
    QList<CThreadMessage> Requests()
    {
        QList<CThreadMessage> requests;
        CThreadMessage request;
        while (app.GetIncomingExchange().GetThreadMessage(&request))
            requests << request;
        return requests;
    }
};

// The reply's "030" is taken as equal to the pending "30". The current row then takes the pending
// values, including "30" and "S-T-T-S", its PendingStatus becomes No, and nothing is sent.
TEST_F(RepeaterRepliesTest, AReplyEqualToThePendingConfigurationSettlesIt)
{
    StorePending(Configuration(), "1");
    CSmsRepeaterConfigData current = Configuration();
    current.PatrolDays = "-------";
    ASSERT_TRUE(db.AddRepeaterConfiguration(current, TVDB_GENERAL_CURRENT));

    CSmsRepeaterConfigData reply = Configuration();
    reply.PatrolDuration = "030";
    ASSERT_TRUE(Reply(reply));
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
    EXPECT_EQ(Text("SELECT PatrolDays FROM tSMSRepeaterConfiguration"), "S-T-T-S");
    EXPECT_EQ(Text("SELECT PatrolDuration FROM tSMSRepeaterConfiguration"), "30");
    EXPECT_EQ(Text("SELECT PendingStatus FROM tSMSRepeaterConfiguration"), "No");
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].text.contains("Configuracion Actual borrada correctamente"));
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(LogLines("activity").filter("UpdateSMSRepeaterConfiguration").size(), 1);
}

// From attempt 2, the differing reply raises the count to 3 and queues one text SMS to the
// repeater, built from the pending row rather than the reply. The next differing reply sends
// nothing and tells the operator the limit was reached.
TEST_F(RepeaterRepliesTest, ADifferingReplySendsThePendingConfigurationAgainAtMostThreeTimes)
{
    StorePending(Configuration(), "2");
    CSmsRepeaterConfigData reply = Configuration();
    reply.PatrolDays = "-------";

    ASSERT_TRUE(Reply(reply));
    EXPECT_EQ(Text("SELECT PendingStatus FROM tSMSRepeaterConfiguration"), "Yes");
    EXPECT_EQ(Text("SELECT SendAttemptNumber FROM tSMSRepeaterConfigurationPending"), "3");
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(sent[0].m_Number, kRepeater);
    EXPECT_EQ(sent[0].m_Text,
              "SET NUM1 +34911111111 NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 1100 PAT-DAYS 55 RPT-DAYS 02 "
              "STAGGER 03 14");
    EXPECT_EQ(LogLines("sent").size(), 1);

    ASSERT_TRUE(Reply(reply));
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(Text("SELECT SendAttemptNumber FROM tSMSRepeaterConfigurationPending"), "3");
    EXPECT_TRUE(ui.notices.last().text.contains("¡Estado Pendiente ha sido enviado 3 veces!"));
}

// The same resend through AddSmsConfig_preVer212 leaves the STAGGER part out of the command.
TEST_F(RepeaterRepliesTest, AnOlderRepeaterGetsThePendingConfigurationAgainWithoutStagger)
{
    StorePending(Configuration(), "1");
    CSmsRepeaterConfigData reply = Configuration();
    reply.RepeaterType = "VELMOR_OLD";
    reply.PatrolDays = "-------";
    CSmsRepeaterConfigPreVer212Report report;
    report.Config = reply;
    ASSERT_TRUE(db.AddSmsConfig_preVer212(report));
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Text,
              "SET NUM1 +34911111111 NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 1100 PAT-DAYS 55 RPT-DAYS 02");
}

// Nothing can be sent, so the call fails; the reply still becomes the current configuration and
// the attempt count stays at 1.
TEST_F(RepeaterRepliesTest, ADifferingReplyWithTheModemDownStoresTheCurrentConfigurationOnly)
{
    app.GetIncomingExchange().SetModemRunning(false);
    StorePending(Configuration(), "1");
    CSmsRepeaterConfigData reply = Configuration();
    reply.DataReportTime = "12:00";
    EXPECT_FALSE(Reply(reply));
    EXPECT_EQ(Text("SELECT DataReportTime FROM tSMSRepeaterConfiguration"), "12:00");
    EXPECT_EQ(Text("SELECT SendAttemptNumber FROM tSMSRepeaterConfigurationPending"), "1");
    EXPECT_TRUE(Requests().isEmpty());
}

// The stored rows use the national number. A reply from the +34 form matches them, so no second
// current row appears, the stored number is kept, and the equal reply clears the pending row.
TEST_F(RepeaterRepliesTest, AnInternationalSenderMatchesTheNationalNumberStored)
{
    StorePending(Configuration("600000001"), "1");
    CSmsRepeaterConfigData national = Configuration("600000001");
    ASSERT_TRUE(db.AddRepeaterConfiguration(national, TVDB_GENERAL_CURRENT));
    ASSERT_TRUE(Reply(Configuration("+34600000001")));
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 1);
    EXPECT_EQ(Text("SELECT SMSTelNumber FROM tSMSRepeaterConfiguration"), "600000001");
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
}

// With automatic requests on, the first call sends one GET CONFIG and records it, and a second
// call for the same number sends nothing and returns false. The reply then deletes the record.
TEST_F(RepeaterRepliesTest, TheReplyOfAnAutomaticGetConfigRemovesItsRecord)
{
    app.m_bAutoSendGetConfig = 1;
    ASSERT_TRUE(db.AddorUpdateSendraSMSConfigTableforGNETMsg(kRepeater));
    EXPECT_FALSE(db.AddorUpdateSendraSMSConfigTableforGNETMsg(kRepeater));
    EXPECT_EQ(Requests().size(), 1);
    ASSERT_TRUE(Reply(Configuration()));
    EXPECT_EQ(Count("tKSRAutoConfigMsgSentMonitor"), 0);
    EXPECT_EQ(LogLines("activity").filter("|AddSmsConfig|DeleteKSRAutoSentGETCONFIGLogBySMSTel|").size(), 1);
    // A repeater with a configuration is not asked again.
    EXPECT_FALSE(db.AddorUpdateSendraSMSConfigTableforGNETMsg(kRepeater));
    EXPECT_TRUE(Requests().isEmpty());
}

// With the flag off, an existing record is deleted and logged with the number appended straight to
// the message, and no request is sent.
TEST_F(RepeaterRepliesTest, SwitchingTheAutomaticRequestOffRemovesTheRecordAtTheNextEvent)
{
    Sql("INSERT INTO tKSRAutoConfigMsgSentMonitor (SMSTelNumber, DateConfigMsgSent) VALUES (?, '2024-05-01 10:00:00')",
        {kRepeater});
    app.m_bAutoSendGetConfig = 0;
    EXPECT_TRUE(db.AddorUpdateSendraSMSConfigTableforGNETMsg(kRepeater));
    EXPECT_EQ(Count("tKSRAutoConfigMsgSentMonitor"), 0);
    const QStringList lines = LogLines("activity").filter("DeleteKSRAutoSentGETCONFIGLogBySMSTel");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("Telefono SNet borrado correctamente" + kRepeater));
    EXPECT_TRUE(Requests().isEmpty());
}

// The serial is padded to eight digits in the caller's data. Two pending rows then share the
// number, so deleting by number fails with IDS_DB_DELETE_QUERY_FAILED.
TEST_F(RepeaterRepliesTest, ConfigurationRowsPadTheSerialAndDeleteOnlyOneRow)
{
    CSmsRepeaterConfigData data = Configuration();
    data.SerialNumber = "1234";
    ASSERT_TRUE(db.AddRepeaterConfiguration(data, TVDB_GENERAL_PENDING));
    EXPECT_EQ(data.SerialNumber, "00001234");
    ASSERT_TRUE(db.AddRepeaterConfiguration(data, TVDB_GENERAL_PENDING));
    EXPECT_FALSE(db.DeleteRepeaterSettingsUsingSMSTel(kRepeater, TVDB_GENERAL_PENDING));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_DELETE_QUERY_FAILED);

    CSmsRepeaterConfigData missing = Configuration("+34999");
    // Updating a number that has no row fails with IDS_NO_ROW_CHANGED and does not insert one.
    EXPECT_FALSE(db.UpdateSMSRepeaterConfiguration(missing, TVDB_GENERAL_CURRENT));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NO_ROW_CHANGED);
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 0);

    CSmsRepeaterConfig record;
    record.SMSTelNumber = "+34999";
    // A miss returns false without an error, leaves the serial empty and the two day fields
    // reading "1111111".
    EXPECT_FALSE(db.GetRepeaterConfigurationBySMSTel(record, TVDB_GENERAL_CURRENT));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NO_ERROR);
    EXPECT_TRUE(record.SerialNumber.isEmpty());
    EXPECT_EQ(record.PatrolDays, "1111111");
    EXPECT_EQ(record.DataReport_DayofWeek, "1111111");
}

} // namespace
