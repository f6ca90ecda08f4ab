/*
 * Tests the repeater alarm editor and its free helpers. The helpers build the SET ALARMS text and
 * check threshold ranges. The editor reads a stored alarm row into its form, and on OK checks the
 * access code and both thresholds before it sends one message, stores the row and logs the old and
 * new values. Each test seeds tSMSRepeaterAlarmConfig through AddAlarmRow, builds an editor for
 * one serial and repeater number, calls Open() before reading or changing Form(), and then calls
 * OnOK(). Sent messages are read back through Requests() and log lines by log name through
 * LogLines. The information page and the GET queries are checked at the end, the queries with the
 * modem stopped.
 */
#include "Core/Dialogs/RepeaterAlarmEditor.h"
#include "Core/Dialogs/RepeaterInformation.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/RepeaterDialogFixture.h"

namespace {

// One repeater number and serial are shared by every editor in this file, and AddAlarmRow writes
// them as the row's key.
const QString kRepeater = QStringLiteral("+34600000001");
const QString kSerial = QStringLiteral("00001234");

class RepeaterAlarmEditorTest : public RepeaterDialogFixture
{
protected:
    void SetUp() override
    {
        RepeaterDialogFixture::SetUp();
        app.m_DateFormatIndex = 0; // day first, so dates do not sort as texts
    }

    // Inserts one alarm row with RF threshold 10, leak choice 'L', GSM threshold 12 and the GSM
    // alarm on; a null QVariant date is stored as NULL.
    void AddAlarmRow(const QVariant& sent, const QVariant& active, const QString& flags = QStringLiteral("00000000"))
    {
        Sql("INSERT INTO tSMSRepeaterAlarmConfig (KSRSerial, KSRTel, AlarmConfigSMSSentDate, AlarmConfigActiveDate, "
            "KSRALARMReportFlags, [N+RSSIAlarmThreshold], [N+ChangeofLeakStateAlarm], KSRLowGSMAlarmThreshold, "
            "KSRLowGSMAlarmState) VALUES (?, ?, ?, ?, ?, '10', 'L', '12', 1)",
            {kSerial, kRepeater, sent, active, flags});
    }
};

TEST_F(RepeaterAlarmEditorTest, TheAlarmCommandCarriesTheOptionsTheChoiceAndTheThreshold)
{
    bool options[RepeaterAlarmOptionCount] = {};
    // All options off, choice "0" and threshold 0: both the options and the threshold are written
    // as two lowercase hex digits.
    EXPECT_EQ(RepeaterAlarmCommand(options, "0", 0), "SET ALARMS 00 ROLC 0 N+RSSI 00");
    options[ConfigurationByRadio] = options[ConfigurationBySms] = true;
    // The radio and SMS options together give 18 in hex, and threshold 10 gives 0a.
    EXPECT_EQ(RepeaterAlarmCommand(options, "B", 10), "SET ALARMS 18 ROLC B N+RSSI 0a");
    for (bool& option : options)
        option = true;
    // Every option on gives 3f, and 255, the top of the RF range, gives ff.
    EXPECT_EQ(RepeaterAlarmCommand(options, "L", 255), "SET ALARMS 3f ROLC L N+RSSI ff");
    // The range check returns 0 when the value is in range and the message id otherwise; RF goes
    // up to 255 and GSM up to 31.
    EXPECT_EQ(RepeaterAlarmRangeMessage(false, "256"), IDS_RF_THRESHOLD_INVALID);
    EXPECT_EQ(RepeaterAlarmRangeMessage(false, "255"), 0);
    EXPECT_EQ(RepeaterAlarmRangeMessage(true, "32"), IDS_GSM_THRESHOLD_INVALID);
    EXPECT_EQ(RepeaterAlarmRangeMessage(true, "31"), 0);
}

// One pending-state case, where a null pointer stands for a NULL date in the row.
struct PendingCase
{
    const char* sent;
    const char* active;
    bool pending;
};

TEST_F(RepeaterAlarmEditorTest, ASentConfigurationIsPendingUntilALaterActivation)
{
    const PendingCase cases[] = {
        // Sent 10:00 on the 9th, activated 09:00 on the 10th: "10/..." sorts before "09/..." as text.
        {"2024-05-09 10:00:00", "2024-05-10 09:00:00", false},
        {"2024-05-10 09:00:00", "2024-05-09 10:00:00", true},
        {"2024-05-10 09:00:00", nullptr, true},
        {nullptr, nullptr, false},
    };
    // Each case replaces the single alarm row and opens a fresh editor.
    for (const PendingCase& c : cases) {
        Sql("DELETE FROM tSMSRepeaterAlarmConfig");
        AddAlarmRow(c.sent ? QVariant(QString::fromLatin1(c.sent)) : QVariant(),
                    c.active ? QVariant(QString::fromLatin1(c.active)) : QVariant());
        RepeaterAlarmEditor editor(Services(), kSerial, kRepeater);
        editor.Open();
        const QString shown = editor.Form().lastActivation;
        // A send date with no later activation shows as pending. Otherwise the activation is shown
        // day first, or left empty when there is none.
        if (c.pending)
            EXPECT_EQ(shown, "CONFIGURACION PENDIENTE") << c.sent;
        else
            EXPECT_EQ(shown, c.active ? "10/05/24 09:00:00" : "") << c.sent;
    }
}

TEST_F(RepeaterAlarmEditorTest, OnlyTheHigherCodeAsTypedSendsAndStores)
{
    // The stored flags set the low-battery extra send, the stored 'L' choice gives the leak
    // warning only, and GSM state 1 turns the low-GSM alarm on.
    AddAlarmRow(QVariant(), QVariant(), "11000001");
    RepeaterAlarmEditor editor(Services(), kSerial, kRepeater);
    editor.Open();
    EXPECT_TRUE(editor.Form().options[ExtraSendOnLoggerLowBattery]);
    EXPECT_FALSE(editor.Form().options[ConfigurationBySms]);
    EXPECT_TRUE(editor.Form().leakWarning);
    EXPECT_FALSE(editor.Form().noLeakWarning);
    EXPECT_TRUE(editor.Form().lowGsmAlarm);
    EXPECT_EQ(editor.StoredRfThreshold(), 10);
    EXPECT_EQ(editor.StoredGsmThreshold(), 12);

    RepeaterAlarmForm& form = editor.Form();
    form.options[ExtraSendOnLoggerLowBattery] = false;
    form.options[ConfigurationByRadio] = form.options[ConfigurationBySms] = true;
    form.noLeakWarning = true;
    form.lowGsmAlarm = false;
    form.gsmThreshold = "20";
    // Empty, the lower code, and the higher code with a space before or after are all refused: the
    // code must match exactly as typed.
    for (const char* wrong : {"", "938274", " 564738291", "564738291 "}) {
        form.accessCode = QString::fromLatin1(wrong);
        EXPECT_FALSE(editor.OnOK()) << wrong;
        EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_ALARM_CODE_WRONG));
    }
    // None of the refused attempts sent a message or set the send date.
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_TRUE(Sql("SELECT AlarmConfigSMSSentDate FROM tSMSRepeaterAlarmConfig").isNull());

    form.accessCode = "564738291";
    ASSERT_TRUE(editor.OnOK());
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Number, kRepeater);
    // The GSM threshold and the low-GSM alarm are stored, not sent.
    EXPECT_EQ(sent[0].m_Text, "SET ALARMS 18 ROLC B N+RSSI 0a");
    // The stored flags follow the new options, the choice becomes 'B' for both warnings, GSM is 20
    // with its alarm off, and the send date comes from the fixture's clock.
    EXPECT_EQ(Text("SELECT KSRALARMReportFlags || ' ' || [N+ChangeofLeakStateAlarm] || ' ' || KSRLowGSMAlarmThreshold "
                   "|| ' ' || KSRLowGSMAlarmState || ' ' || AlarmConfigSMSSentDate FROM tSMSRepeaterAlarmConfig"),
              "11011000 B 20 0 2024-05-14 12:00:00");
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_ALARM_CONFIG_SENT));
    // A single activity line holds both the old and the new flags and GSM alarm states.
    const QStringList activity = LogLines("activity").filter("UpdateManuallySelectedKSRAlarmConfig");
    ASSERT_EQ(activity.size(), 1);
    EXPECT_TRUE(activity[0].contains("Flags Envio Alarmas Sendra SMS: 11000001, Estado Alarma Señal GSM Baja: ON"));
    EXPECT_TRUE(activity[0].contains("Fecha Ultima Configuracion Alarma Enviada: 14/05/24 12:00:00"));
    EXPECT_TRUE(activity[0].contains("Flags Envio Alarmas Sendra SMS: 11011000, Estado Alarma Señal GSM Baja: OFF"));
    EXPECT_EQ(LogLines("sent").size(), 1);
}

TEST_F(RepeaterAlarmEditorTest, ARepeaterWithoutAlarmRowIsToldAndGetsItsFlagsFromNothing)
{
    RepeaterAlarmEditor editor(Services(), kSerial, kRepeater);
    editor.Open();
    // A missing row gives a notice naming the repeater, and -1 stands for no stored RF threshold.
    EXPECT_EQ(ui.notices.last().text, StringTable::Format(IDS_ALARM_CONFIG_NOT_READ, {kRepeater}));
    EXPECT_EQ(editor.StoredRfThreshold(), -1);
    editor.Form().options[UnrecognisedMessageWarning] = true;
    // The record is built from the form alone: this one option gives "00100000", and with no
    // warning chosen the leak choice is "0".
    editor.DialogToRecord();
    EXPECT_EQ(editor.Record().AlarmReportFlags, "00100000");
    EXPECT_EQ(editor.Record().NplusChangeOfLeakStateAlarm, "0");
}

TEST_F(RepeaterAlarmEditorTest, ACommandThatCannotGoStoresNothing)
{
    AddAlarmRow(QVariant(), QVariant());
    // With the modem stopped the alarm command cannot go, so OnOK fails, the send date stays null
    // and nothing is logged.
    app.GetIncomingExchange().SetModemRunning(false);
    RepeaterAlarmEditor editor(Services(), kSerial, kRepeater);
    editor.Open();
    editor.Form().accessCode = "564738291";
    EXPECT_FALSE(editor.OnOK());
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_REPEATER_CONFIG_NOT_SENT));
    EXPECT_TRUE(Sql("SELECT AlarmConfigSMSSentDate FROM tSMSRepeaterAlarmConfig").isNull());
    EXPECT_TRUE(LogLines("activity").filter("UpdateManuallySelectedKSRAlarmConfig").isEmpty());
}

// Once reported as sent and pending with nothing stored: the repeater had no
// row, and the update that found none was not checked.
TEST_F(RepeaterAlarmEditorTest, ARepeaterWithoutAlarmRowGetsOneWithWhatWasSent)
{
    RepeaterAlarmEditor editor(Services(), kSerial, kRepeater);
    editor.Open();
    // The form's values stand in for the missing row: the SMS option and thresholds 10 and 12.
    editor.Form().options[ConfigurationBySms] = true;
    editor.Form().rfThreshold = "10";
    editor.Form().gsmThreshold = "12";
    editor.Form().accessCode = "564738291";
    ASSERT_TRUE(editor.OnOK());
    ASSERT_EQ(Requests().size(), 1);
    // OnOK inserts the row, keyed by serial and number, with the sent flags, the thresholds and
    // the send date.
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 1);
    EXPECT_EQ(Text("SELECT KSRSerial || ' ' || KSRTel || ' ' || KSRALARMReportFlags || ' ' || [N+RSSIAlarmThreshold] "
                   "|| ' ' || KSRLowGSMAlarmThreshold || ' ' || AlarmConfigSMSSentDate FROM tSMSRepeaterAlarmConfig"),
              kSerial + " " + kRepeater + " 00010000 10 12 2024-05-14 12:00:00");

    // Reopened, it shows as pending.
    RepeaterAlarmEditor again(Services(), kSerial, kRepeater);
    // A second editor reads the new row, and a send date with no activation shows as pending.
    again.Open();
    EXPECT_EQ(again.Form().lastActivation, "CONFIGURACION PENDIENTE");
}

TEST_F(RepeaterAlarmEditorTest, AnAlarmRowThatCannotBeWrittenSendsNothing)
{
    AddAlarmRow(QVariant(), QVariant());
    // A trigger aborts every update, so storing fails: no message goes, the error log gets one
    // line and the activity log none. The trigger is dropped at the end.
    Sql("CREATE TRIGGER refuse BEFORE UPDATE ON tSMSRepeaterAlarmConfig BEGIN SELECT RAISE(ABORT, 'refused'); END");
    RepeaterAlarmEditor editor(Services(), kSerial, kRepeater);
    editor.Open();
    editor.Form().accessCode = "564738291";
    EXPECT_FALSE(editor.OnOK());
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_REPEATER_NOT_UPDATED));
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(LogLines("error").filter("UpdateManuallySelectedKSRAlarmConfig").size(), 1);
    EXPECT_TRUE(LogLines("activity").filter("UpdateManuallySelectedKSRAlarmConfig").isEmpty());
    Sql("DROP TRIGGER refuse");
}

// A threshold typed as "abc" once went out as "N+RSSI 00" and was stored as "abc".
TEST_F(RepeaterAlarmEditorTest, AThresholdThatIsNotANumberInItsRangeIsRefused)
{
    AddAlarmRow(QVariant(), QVariant());
    const struct
    {
        const char* rf;
        const char* gsm;
        int message;
    } cases[] = {
        {"abc", "12", IDS_RF_THRESHOLD_INVALID}, {"", "12", IDS_RF_THRESHOLD_INVALID},
        {"256", "12", IDS_RF_THRESHOLD_INVALID}, {"1 0", "12", IDS_RF_THRESHOLD_INVALID},
        {"10", "32", IDS_GSM_THRESHOLD_INVALID}, {"10", "x", IDS_GSM_THRESHOLD_INVALID},
        {"10", "", IDS_GSM_THRESHOLD_INVALID},
    };
    RepeaterAlarmEditor editor(Services(), kSerial, kRepeater);
    editor.Open();
    editor.Form().accessCode = "564738291";
    // Each case has one bad threshold, and its message must be the latest notice; all cases run on
    // the same editor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rf);
        editor.Form().rfThreshold = QString::fromLatin1(c.rf);
        editor.Form().gsmThreshold = QString::fromLatin1(c.gsm);
        EXPECT_FALSE(editor.OnOK());
        EXPECT_EQ(ui.notices.last().text, StringTable::Text(c.message));
    }
    EXPECT_TRUE(Requests().isEmpty());
    // The refused attempts left both stored thresholds and the null send date untouched.
    EXPECT_EQ(Text("SELECT [N+RSSIAlarmThreshold] || ' ' || KSRLowGSMAlarmThreshold FROM tSMSRepeaterAlarmConfig"),
              "10 12");
    EXPECT_TRUE(Sql("SELECT AlarmConfigSMSSentDate FROM tSMSRepeaterAlarmConfig").isNull());

    // 255 and 0 are the edges of their ranges and pass. The command shows ff with the stored 'L'
    // choice and zero flags.
    editor.Form().rfThreshold = "255";
    editor.Form().gsmThreshold = "0";
    ASSERT_TRUE(editor.OnOK());
    EXPECT_EQ(Requests().value(0).m_Text, "SET ALARMS 00 ROLC L N+RSSI ff");
}

TEST_F(RepeaterAlarmEditorTest, TheInformationPageShowsTheStoredStatusInItsOrder)
{
    // With no information row the page still has 20 texts: the serial and number, then 18 empty
    // ones.
    EXPECT_EQ(RepeaterInformationTexts(Services(), kSerial, kRepeater),
              QStringList({kSerial, kRepeater}) + QStringList(18, QString()));
    Sql("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRSerial, KSRTel, GsmNetworkSignalStrength, KSRBatteryStatus, "
        "KSRBatteryVoltage, TotalSMSSent, TotalSMSReceived, KSRFWVersion, KSRGnetMsgType, SIMCardFailureCounter) "
        "VALUES (?, ?, '61%', 'Bueno', '3600mV', '40', '12', '2.14', 'GNET', '1')",
        {kSerial, kRepeater});
    // The positions checked show where each stored column is placed on the page.
    const QStringList texts = RepeaterInformationTexts(Services(), kSerial, kRepeater);
    ASSERT_EQ(texts.size(), 20);
    EXPECT_EQ(texts[2], "Bueno");
    EXPECT_EQ(texts[3], "2.14");
    EXPECT_EQ(texts[5], "61%");
    EXPECT_EQ(texts[6], "3600mV");
    EXPECT_EQ(texts[13], "1");
    EXPECT_EQ(texts[15], "12");
    EXPECT_EQ(texts[16], "40");
    EXPECT_EQ(texts[19], "GNET");
}

TEST_F(RepeaterAlarmEditorTest, QueriesGoWithTheModemDownAndAreConfirmed)
{
    // Queries are sent even with the modem stopped, unlike the alarm command; each one gets an
    // information notice and a sent-log line.
    app.GetIncomingExchange().SetModemRunning(false);
    ASSERT_TRUE(SendRepeaterQuery(Services(), kRepeater, RepeaterQuery::Levels));
    ASSERT_TRUE(SendRepeaterQuery(Services(), kRepeater, RepeaterQuery::Version));
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].m_Text, "GET LEVELS");
    EXPECT_EQ(sent[1].m_Text, "GET VER");
    EXPECT_EQ(ui.notices[0].text,
              "\"+34600000001 sms GET LEVELS enviado correctamente. \nPor favor espere hasta que el "
              "Sendra SMS envie los datos para recibir la respuesta.\"");
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Information);
    EXPECT_TRUE(ui.notices[1].text.contains("sms GET VER enviado"));
    EXPECT_EQ(LogLines("sent").size(), 2);
}

} // namespace
