/*
 * Exercises TavrinDatabase's alarm operations on the logger fixture. Configure writes a repeater's
 * alarm settings straight into tSMSRepeaterAlarmConfig, AddLogger adds logger 00123456 through
 * AddNoctal, and Alarm builds that logger's reading of 2024-05-10 with the same serial alphabet
 * and repeater. AddAlarmHistory then turns the report's flags into logger and repeater alarm
 * texts, judging a change of leak state against the newest stored day. The remaining tests cover
 * the low-GSM threshold, deleting settings, clearing the history after confirmation, the filtered
 * list, and updates from a reply or from the operator.
 */
#include "Core/Reports/SmsRepeaterAlarmConfigData.h"
#include "Core/Shell/StringIds.h"
#include "LoggerDatabaseFixture.h"

#include <ostream>

namespace {

// This is the number Reading uses by default, so every Alarm entry reports through the configured
// repeater.
const QString kRepeater = QStringLiteral("+34600000001");
const QString kAlphabet = QStringLiteral("00123456 (a)");

class AlarmsTest : public LoggerDatabaseFixture
{
protected:
    // The repeater's alarm configuration: change-of-leak-state alarm and low-GSM settings.
    void Configure(const QString& leakChange, const QString& gsmThreshold = QString(), int gsmOn = 0,
                   const QString& number = kRepeater, const QString& serial = QStringLiteral("00001234"))
    {
        Sql("INSERT INTO tSMSRepeaterAlarmConfig (KSRSerial, KSRTel, [N+ChangeofLeakStateAlarm], "
            "KSRLowGSMAlarmThreshold, KSRLowGSMAlarmState) VALUES (?, ?, ?, ?, ?)",
            {serial, number, leakChange, gsmThreshold, gsmOn});
    }

    void AddLogger(int sensitivity)
    {
        CNoctalReportEntry logger = Logger("00123456");
        logger.SMSRepeaterTEL = kRepeater;
        logger.SensitivityFilter = sensitivity;
        ASSERT_TRUE(db.AddNoctal(logger, false, false));
    }

    // The reading is taken at 06:30 and received at 07:00, yet the alarm row stores the day at
    // midnight; RepeaterIdNumber is what lands in KSRECUNumber.
    CNoctalReportEntry Alarm(const QString& state = QStringLiteral("N"), int level = 20, int spread = 10)
    {
        CNoctalReportEntry entry = Reading("00123456", QDate(2024, 5, 10), state, level, spread);
        entry.SerialAlphabet = kAlphabet;
        entry.RepeaterIdNumber = "A1B2";
        return entry;
    }
};

// Holds the flags and GSM text of one report, then the expected logger text, repeater text and
// schedule text; a null loggerText means AddAlarmHistory stores nothing and returns false.
struct AlarmCase
{
    const char* name;
    quint8 batteryLow, lowRf, leakChanged, repeaterBatteryLow, loggerUnscheduled;
    const char* signal;
    const char* loggerText; // nullptr: no row
    const char* repeaterText;
    const char* schedule;
};

// Names the case in test names and failure messages.
std::ostream& operator<<(std::ostream& out, const AlarmCase& c)
{
    return out << c.name;
}

class AlarmTexts : public AlarmsTest, public ::testing::WithParamInterface<AlarmCase>
{ };

TEST_P(AlarmTexts, RowForEachCombinationOfFlags)
{
    const AlarmCase& c = GetParam();
    AddLogger(15);
    // Threshold 10 reads as 32 percent, as the threshold test shows, so '30%' and '0%' raise a GSM
    // alarm while '32%' does not; RfSignalPercent 12 shows up in the RF text.
    Configure("0", "10", 1);
    CNoctalReportEntry entry = Alarm("L");
    entry.BatteryLow = c.batteryLow;
    entry.LowRfSignal = c.lowRf;
    entry.RfSignalPercent = 12;
    entry.LeakStateChanged = c.leakChanged;
    entry.RepeaterBatteryLow = c.repeaterBatteryLow;
    entry.Unscheduled = c.loggerUnscheduled;
    entry.RepeaterGsmSignal = c.signal;
    bool leakChange = false;
    const bool stored = db.AddAlarmHistory(entry, leakChange);
    // The out flag stays false in every case under the setting '0', even when the report's own
    // LeakStateChanged flag adds a change text.
    EXPECT_FALSE(leakChange);
    if (!c.loggerText) {
        EXPECT_FALSE(stored);
        EXPECT_EQ(Count("tAlarmHistory"), 0);
        return;
    }
    ASSERT_TRUE(stored);
    EXPECT_EQ(Text("SELECT NoctalAlarmType FROM tAlarmHistory"), QString::fromUtf8(c.loggerText));
    EXPECT_EQ(Text("SELECT KSRAlarmType FROM tAlarmHistory"), QString::fromUtf8(c.repeaterText));
    // A report marked unscheduled reads 'No Programado', any other 'Programado'.
    EXPECT_EQ(Text("SELECT IsOrNotScheduled FROM tAlarmHistory"), c.schedule);
    EXPECT_EQ(Text("SELECT KSRSerial FROM tAlarmHistory"), "00001234");
    EXPECT_EQ(Text("SELECT KSRECUNumber FROM tAlarmHistory"), "A1B2");
    EXPECT_EQ(Text("SELECT KSRTel FROM tAlarmHistory"), kRepeater);
    EXPECT_EQ(Text("SELECT DateTime FROM tAlarmHistory"), "2024-05-10 00:00:00");
    EXPECT_EQ(Text("SELECT NoctalSerialAlphabet FROM tAlarmHistory"), kAlphabet);
}

// Each case's name ends its test name, for example GsmAtThreshold.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmTexts,
    ::testing::Values(
        AlarmCase{"None", 0, 0, 0, 0, 0, "71%", nullptr, nullptr, nullptr},
        AlarmCase{"LoggerBattery", 1, 0, 0, 0, 0, "71%", "Bateria Baja", "", "Programado"},
        AlarmCase{"BatteryAndRadio", 1, 1, 0, 0, 0, "71%", "Bateria Baja, Baja Señal RF 12%", "", "Programado"},
        AlarmCase{"RepeatersJudgement", 0, 0, 1, 0, 0, "71%", "No Fuga a Fuga (Normal 100%)", "", "Programado"},
        AlarmCase{"RepeaterBatteryAndGsm", 0, 0, 0, 1, 1, "30%", "", "Bateria Baja, Baja Señal GSM 30%",
                  "No Programado"},
        AlarmCase{"GsmAtThreshold", 0, 0, 0, 0, 0, "32%", nullptr, nullptr, nullptr},
        AlarmCase{"Everything", 1, 1, 1, 1, 0, "0%", "Bateria Baja, Baja Señal RF 12%, No Fuga a Fuga (Normal 100%)",
                  "Bateria Baja, Baja Señal GSM 0%", "Programado"}),
    [](const ::testing::TestParamInfo<AlarmCase>& info) { return std::string(info.param.name); });

TEST_F(AlarmsTest, TheLoggersOwnSensitivityJudgesAChangeAgainstTheNewestDay)
{
    AddLogger(12);
    Configure("N");
    // Newest stored day 40 - 10 = 30 > 12 is leak; the reading 20 - 10 = 10 is not.
    Sql("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Level, Spread) VALUES (?, '2024-05-09 00:00:00', 40, 10)",
        {kAlphabet});
    bool leakChange = false;
    // The out flag turns true when a change is judged, and the text names its direction.
    CNoctalReportEntry toNoLeak = Alarm("N", 20, 10);
    ASSERT_TRUE(db.AddAlarmHistory(toNoLeak, leakChange));
    EXPECT_TRUE(leakChange);
    EXPECT_EQ(Text("SELECT NoctalAlarmType FROM tAlarmHistory"), "Fuga a No Fuga (Plastico 115%)");

    // A repeater that reports only changes to leak records nothing for it.
    Sql("UPDATE tSMSRepeaterAlarmConfig SET [N+ChangeofLeakStateAlarm] = 'L'");
    leakChange = false;
    CNoctalReportEntry entry = Alarm("N", 20, 10);
    EXPECT_FALSE(db.AddAlarmHistory(entry, leakChange));
    EXPECT_FALSE(leakChange);

    // Level minus spread equal to n is no leak: no change from a no-leak day.
    Sql("UPDATE tNoctalHistory SET Level = 22, Spread = 10");
    Sql("UPDATE tSMSRepeaterAlarmConfig SET [N+ChangeofLeakStateAlarm] = 'B'");
    CNoctalReportEntry equal = Alarm("N", 22, 10);
    // 22 - 10 = 12 is no leak both for the newest day and for the reading, so there is no change
    // to record, even under 'B'.
    EXPECT_FALSE(db.AddAlarmHistory(equal, leakChange));
}

TEST_F(AlarmsTest, LowGsmThresholdIsAPercentOfThe31Scale)
{
    Configure("0", "10", 1);
    int threshold = 0;
    QString serial;
    bool on = false;
    // The stored threshold is on a 0 to 31 scale and comes back as a percent. 10 of 31 is about
    // 32.3, giving 32, and 9 of 31 is about 29.0, giving 29. The state reads back on, and the
    // serial is the configured one.
    ASSERT_TRUE(db.GetRepeaterLowGsmAlarm(QString(), kRepeater, threshold, serial, on));
    EXPECT_EQ(threshold, 32);
    EXPECT_TRUE(on);
    EXPECT_EQ(serial, "00001234");
    Sql("UPDATE tSMSRepeaterAlarmConfig SET KSRLowGSMAlarmThreshold = '9'");
    ASSERT_TRUE(db.GetRepeaterLowGsmAlarm(QString(), kRepeater, threshold, serial, on));
    EXPECT_EQ(threshold, 29);
    // An unconfigured number finds no row and returns false.
    EXPECT_FALSE(db.GetRepeaterLowGsmAlarm(QString(), "+34999", threshold, serial, on));
}

TEST_F(AlarmsTest, ARepeaterWithoutConfigurationRaisesNoGsmAlarm)
{
    CNoctalReportEntry entry = Alarm();
    entry.BatteryLow = 1;
    entry.RepeaterGsmSignal = "";
    bool leakChange = false;
    // No alarm settings exist, yet the logger's own battery alarm still stores a row, with empty
    // repeater text and serial.
    ASSERT_TRUE(db.AddAlarmHistory(entry, leakChange));
    EXPECT_EQ(Text("SELECT KSRAlarmType FROM tAlarmHistory"), "");
    EXPECT_EQ(Text("SELECT KSRSerial FROM tAlarmHistory"), "");
}

TEST_F(AlarmsTest, DeletingByNumberWithAnEmptySerialLeavesOtherRepeatersAlone)
{
    Configure("0", "", 0, kRepeater, "");
    Configure("0", "", 0, "+34600000002", "");
    Configure("0", "", 0, "+34600000003", "00005555");
    // Only the row with that number goes, although two rows share the empty serial, so three rows
    // leave two.
    EXPECT_TRUE(db.DeleteRepeaterAlarmConfig(kRepeater, QString()));
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 2);
    // A number with no row fails with the delete error and removes nothing; no number and no
    // serial is rejected as a bad parameter.
    EXPECT_FALSE(db.DeleteRepeaterAlarmConfig("+34600000009", QString()));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_DELETE_QUERY_FAILED);
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 2);
    EXPECT_FALSE(db.DeleteRepeaterAlarmConfig(QString(), QString()));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

TEST_F(AlarmsTest, ClearingTheHistoryAsksFirst)
{
    // The fake interface answers from its queue and records each question; on an empty table the
    // Yes still ends in IDS_NO_ROW_CHANGED.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_FALSE(db.DeleteAllAlarmHistory());
    EXPECT_EQ(db.GetLastErrorId(), IDS_NO_ROW_CHANGED);
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(ui.questions[0], "¡Por favor confirme Borrar Tabla Historico Alarmas!");

    Sql("INSERT INTO tAlarmHistory (NoctalSerialAlphabet) VALUES ('x')");
    ui.answers.enqueue(UserInterface::Answer::No);
    // No keeps the row; the following Yes removes it.
    EXPECT_FALSE(db.DeleteAllAlarmHistory());
    EXPECT_EQ(Count("tAlarmHistory"), 1);
    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_TRUE(db.DeleteAllAlarmHistory());
    EXPECT_EQ(Count("tAlarmHistory"), 0);
}

TEST_F(AlarmsTest, HistoryListFollowsTheFiltersUnlessAllRowsAreAsked)
{
    Sql("INSERT INTO tAlarmHistory (KSRTel, DateTime) VALUES (?, '2024-05-10 00:00:00'), (?, '2024-05-11 00:00:00'), "
        "('+34999', '2024-05-11 00:00:00')",
        {kRepeater, kRepeater});
    // Filtering the date to 2024-05-11 only and the repeater to kRepeater leaves one of the three
    // rows; passing true ignores both filters and lists all three.
    filter.m_bFilterDate = 1;
    filter.m_FilterDateStartQuery = "2024/5/11";
    filter.m_FilterDateEndQuery = "2024/5/11";
    filter.m_bFilterSendraSerial = 1;
    filter.m_FilterSendraSim = kRepeater;
    std::unique_ptr<Recordset> rows;
    ASSERT_TRUE(db.GetAlarmHistory(rows, false));
    EXPECT_EQ(rows->RowCount(), 1);
    rows.reset();
    ASSERT_TRUE(db.GetAlarmHistory(rows, true));
    EXPECT_EQ(rows->RowCount(), 3);
}

TEST_F(AlarmsTest, AReplyRefreshesTheAlarmSettingsAndLogsBeforeAndAfter)
{
    Configure("0", "10", 1);
    CSmsRepeaterConfigData reply;
    reply.SerialNumber = "00001234";
    reply.SMSTelNumber = kRepeater;
    reply.NplusChangeOfLeakStateAlarm = "B";
    reply.AlarmReportFlags = "10100000";
    // The reply sets the leak-change setting to 'B' and the report flags, while the low-GSM state
    // and threshold configured above read back unchanged as 1 and '10'.
    ASSERT_TRUE(db.UpdateSMSRepeaterALARMConfigurationWithReceivedSMS(reply));
    EXPECT_EQ(Text("SELECT [N+ChangeofLeakStateAlarm] FROM tSMSRepeaterAlarmConfig"), "B");
    EXPECT_EQ(Text("SELECT AlarmConfigActiveDate FROM tSMSRepeaterAlarmConfig"), "2024-05-14 12:00:00");
    // Exactly one activity line names the operation; it carries the low-GSM state and
    // '(Actualizado a)' for the values before and after.
    const QStringList lines = LogLines("activity").filter("UpdateSMSRepeaterALARMConfigurationWithReceivedSMS");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("Estado Alarma Señal GSM Baja: ON"));
    EXPECT_TRUE(lines[0].contains("(Actualizado a)"));

    CSmsRepeaterAlarmConfigData stored;
    stored.KSRTel = kRepeater;
    ASSERT_TRUE(db.GetRepeaterAlarmConfig(stored));
    EXPECT_EQ(stored.AlarmReportFlags, "10100000");
    EXPECT_EQ(stored.KSRLowGSMAlarmState, 1);
    EXPECT_EQ(stored.KSRLowGSMAlarmThreshold, "10");
}

TEST_F(AlarmsTest, TheOperatorsAlarmSettingsChangeOnlyTheirRepeater)
{
    // Both rows have an empty serial, so only KSRTel can tell which one the update changes.
    Configure("0", "10", 0, kRepeater, "");
    Configure("0", "10", 0, "+34600000002", "");
    CSmsRepeaterAlarmConfigData settings;
    settings.KSRTel = kRepeater;
    settings.AlarmConfigSMSSentDate = "05/14/2024 09:30:00";
    settings.AlarmReportFlags = "11000000";
    settings.NplusRSSIAlarmThreshold = "25";
    settings.NplusChangeOfLeakStateAlarm = "L";
    settings.KSRLowGSMAlarmThreshold = "12";
    settings.KSRLowGSMAlarmState = 1;
    ASSERT_TRUE(db.UpdateManuallySelectedKSRAlarmConfig(settings));

    CSmsRepeaterAlarmConfigData stored;
    stored.KSRTel = kRepeater;
    ASSERT_TRUE(db.GetRepeaterAlarmConfig(stored));
    EXPECT_EQ(stored.AlarmReportFlags, "11000000");
    EXPECT_EQ(stored.NplusRSSIAlarmThreshold, "25");
    EXPECT_EQ(stored.NplusChangeOfLeakStateAlarm, "L");
    EXPECT_EQ(stored.KSRLowGSMAlarmThreshold, "12");
    EXPECT_EQ(stored.KSRLowGSMAlarmState, 1);
    // The sent date given as MM/dd/yyyy is stored as ISO text, and the other repeater keeps '0'.
    EXPECT_EQ(Text("SELECT AlarmConfigSMSSentDate FROM tSMSRepeaterAlarmConfig WHERE KSRTel = '+34600000001'"),
              "2024-05-14 09:30:00");
    EXPECT_EQ(Text("SELECT [N+ChangeofLeakStateAlarm] FROM tSMSRepeaterAlarmConfig WHERE KSRTel = '+34600000002'"),
              "0");

    settings.KSRTel = "+34600000009";
    EXPECT_FALSE(db.UpdateManuallySelectedKSRAlarmConfig(settings));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_CONFIGURATION_NOT_UPDATED);
}

} // namespace
