/*
 * Tests for RepeaterConfigurationEditor drive it as the dialog would: Open fills the form, the
 * test edits Form() fields, then it calls OnOK, a radio or button handler, or a file save or load.
 * Each test then checks the tables, the queued send requests, the notices, the questions asked and
 * the log lines. Before each test the fixture sets the host SIM number to kHostSim, and
 * StoreCurrent stores a current row through the editor itself, so later editors open on a repeater
 * that is already stored. Answers and file paths are queued on ui ahead of the call that asks for
 * them. A parameterized suite checks that each malformed field is refused before anything is
 * stored or sent.
 */
#include "Core/Dialogs/RepeaterConfigurationEditor.h"
#include "Core/Shell/SmsSender.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/FileSizeLimit.h"
#include "Support/RepeaterDialogFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>

namespace {

// The repeater number used by most tests; it has no blanks, so it passes the number checks that
// the refusal cases below trip.
const QString kRepeater = QStringLiteral("+34600000001");
// The host SIM number every test starts with; a new repeater's form copies it into num1.
const QString kHostSim = QStringLiteral("+34911111111");

class RepeaterConfigurationEditorTest : public RepeaterDialogFixture
{
protected:
    // The base SetUp must run first so the database exists before the host number is overwritten.
    void SetUp() override
    {
        RepeaterDialogFixture::SetUp();
        Sql("UPDATE tHostPCSIMNumber SET [Host PC SIM Number] = ?", {kHostSim});
    }

    // Links a logger to a repeater. Serial takes the first eight characters of the alphabet
    // serial, so "00001111 (a)" is stored as "00001111"; an empty repeater gives a logger with no
    // repeater number.
    void AddLogger(const QString& alphabet, const QString& area, const QString& repeater)
    {
        Sql("INSERT INTO tNoctal (Serial, Database, SMSRepeaterTEL, Serial_Alphabet) VALUES (?, ?, ?, ?)",
            {alphabet.left(8), area, repeater, alphabet});
    }

    // A repeater stored as the dialog stores it, from a dialog opened on its number.
    void StoreCurrent(const QString& number, const QString& patrolDays = QStringLiteral("-MTWTF-"))
    {
        // Empty area, logger and number open the editor on a new repeater with the defaults. With
        // only updateDatabaseOnly ticked, OK stores the current row and sends nothing. The ASSERT
        // ends only this helper, not the calling test.
        RepeaterConfigurationEditor editor(Services(), {}, {}, {});
        editor.Open();
        editor.Form().repeaterTel = number;
        editor.Form().patrolDays = patrolDays;
        editor.Form().updateDatabaseOnly = true;
        ASSERT_TRUE(editor.OnOK());
    }

    // A negative index, the default, gives the latest notice; any other index picks that notice
    // counting from the first.
    QString Notice(int i = -1) const { return i < 0 ? ui.notices.last().text : ui.notices[i].text; }

    // The program's services with a sender that refuses every request.
    class RefusingSender : public SmsSender
    {
    public:
        // Reporting the modem as running gets the editor past its modem check and on to Send,
        // which counts the call and refuses it.
        bool IsModemRunning() const override { return true; }
        bool Send(const QString&, const QString&, const RefusedLine&) override
        {
            ++requests;
            return false;
        }
        void Reply(const QString&, const QString&) override { }
        void Acknowledge(const QString&, quint8) override { }
        // Counts Send calls, so a test can tell a refused send from one that was never tried.
        int requests = 0;
    };
    // Keeps every other service from the fixture and swaps in the given sender. The sender is held
    // by reference, so it must outlive the editor built from these services.
    CoreServices WithSender(SmsSender& sender)
    {
        const CoreServices services = Services();
        return {services.logs, services.userInterface, services.clock, services.settings, services.state, sender};
    }
};

// One refusal case: a label, a function that puts one bad value into the form, and the string id
// the notice must carry.
struct RefusedValue
{
    const char* name;
    void (*enter)(RepeaterConfigurationForm&);
    int message;
};

// gtest uses this to print the parameter, so a failing case shows its name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RefusedValue& value)
{
    return out << value.name;
}

class RepeaterConfigurationRefusals : public RepeaterConfigurationEditorTest,
                                      public ::testing::WithParamInterface<RefusedValue>
{ };

// Typed and pasted texts reach OK as they are: a number with blanks or a
// time part with a letter once went out inside the "SET" and was stored.
TEST_P(RepeaterConfigurationRefusals, OkStoresAndSendsNothing)
{
    // A stored row is needed so that the last check can show it was left as StoreCurrent wrote it.
    StoreCurrent(kRepeater);
    RepeaterConfigurationEditor editor(Services(), {}, {}, kRepeater);
    editor.Open();
    GetParam().enter(editor.Form());
    // Both ticks are set, so the refusal has to stop both the send and the database write.
    editor.Form().updateAndSend = true;
    editor.Form().updateDatabaseOnly = true;
    EXPECT_FALSE(editor.OnOK());
    EXPECT_EQ(Notice(), StringTable::Text(GetParam().message));
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
    // These are the defaults StoreCurrent stored; any write by the refused OK would have changed
    // at least the field the case broke.
    EXPECT_EQ(Text("SELECT PatrolStartTime || ' ' || DataReportTime || ' ' || HostPCModemTel_NUM1 FROM "
                   "tSMSRepeaterConfiguration"),
              "10:00 11:00 " + kHostSim);
}

// Each case breaks one field: blanks inside a number, a trailing command word, a letter in an
// hour, a three-digit minute, an empty hour or a minute followed by a command.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeaterConfigurationRefusals,
    ::testing::Values(
        RefusedValue{"PastedNum1", [](RepeaterConfigurationForm& f) { f.num1 = "+34 600 111 222"; },
                     IDS_NUM1_NOT_VALID},
        RefusedValue{"Num2WithKeyword", [](RepeaterConfigurationForm& f) { f.num2 = "+34600111222 PAT-DUR 0"; },
                     IDS_NUM2_NOT_VALID},
        RefusedValue{"PastedRepeaterNumber", [](RepeaterConfigurationForm& f) { f.repeaterTel = "+34 600000001"; },
                     IDS_REPEATER_TEL_NOT_VALID},
        RefusedValue{"HourWithLetter", [](RepeaterConfigurationForm& f) { f.patrolStartHour = "7x"; },
                     IDS_PATROL_HOUR_INVALID},
        RefusedValue{"ThreeDigitMinute", [](RepeaterConfigurationForm& f) { f.patrolStartMinute = "007"; },
                     IDS_PATROL_MINUTE_INVALID},
        RefusedValue{"EmptyReportHour", [](RepeaterConfigurationForm& f) { f.reportHour = ""; },
                     IDS_REPORT_HOUR_INVALID},
        RefusedValue{"MinuteWithCommand", [](RepeaterConfigurationForm& f) { f.reportMinute = "1 RPT-DAYS 7f"; },
                     IDS_REPORT_MINUTE_INVALID}));

// Values set by the program, not typed: the host SIM number and a stored row.
TEST_F(RepeaterConfigurationEditorTest, NumbersAndTimesFromTheDatabaseAreCheckedToo)
{
    // The host number comes from the database with blanks in it; Open copies it into num1
    // unchanged, and the check only happens on OK.
    Sql("UPDATE tHostPCSIMNumber SET [Host PC SIM Number] = '+34 911 111 111'");
    RepeaterConfigurationEditor fresh(Services(), {}, {}, {});
    fresh.Open();
    EXPECT_EQ(fresh.Form().num1, "+34 911 111 111");
    fresh.Form().repeaterTel = kRepeater;
    fresh.Form().updateDatabaseOnly = true;
    EXPECT_FALSE(fresh.OnOK());
    EXPECT_EQ(Notice(), StringTable::Text(IDS_NUM1_NOT_VALID));
    // No current row means the refusal came before the write.
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 0);

    Sql("UPDATE tHostPCSIMNumber SET [Host PC SIM Number] = ?", {kHostSim});
    StoreCurrent(kRepeater);
    // The stored row is corrupted directly, so the bad values reach the form through Open and not
    // by typing.
    Sql("UPDATE tSMSRepeaterConfiguration SET NUM2 = '+34600111222 NUM2 +34999000111', PatrolStartTime = '1x:00'");
    RepeaterConfigurationEditor stored(Services(), {}, {}, kRepeater);
    stored.Open();
    stored.Form().updateAndSend = true;
    EXPECT_FALSE(stored.OnOK());
    EXPECT_EQ(Notice(), StringTable::Text(IDS_NUM2_NOT_VALID));
    // With NUM2 cleared, the same OK now stops on the patrol hour: NUM2 is checked before the
    // patrol start time.
    stored.Form().num2.clear();
    EXPECT_FALSE(stored.OnOK());
    EXPECT_EQ(Notice(), StringTable::Text(IDS_PATROL_HOUR_INVALID));
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
}

TEST_F(RepeaterConfigurationEditorTest, AFileWithAForeignNumberIsNotLoaded)
{
    // The [Tel PC] value carries a NUM2 command after a valid number, the same shape as the
    // refused NUM2 case.
    const QString path = copy.PathOf(QStringLiteral("hostile.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Tel PC]\r\n+34600111222 NUM2 +34999000111\r\n[Num2]\r\n\r\n[Dias Patrulla]\r\nSMTWTFS\r\n"
                   "[Dias Envio Datos]\r\n-M-----\r\n[Hora Inicio Patrulla]\r\n08:15\r\n"
                   "[Duracion Patrulla (segundos)]\r\n60\r\n[Hora Envio Datos]\r\n09:30\r\n");
    }
    RepeaterConfigurationEditor editor(Services(), {}, {}, {});
    editor.Open();
    ui.chosenPaths.enqueue(path);
    // Loading stops on the bad number. The form keeps the host number and the default days, so
    // none of the file's other sections were applied.
    EXPECT_FALSE(editor.LoadConfigurationFile());
    EXPECT_EQ(Notice(), StringTable::Text(IDS_NUM1_NOT_VALID));
    EXPECT_EQ(editor.Form().num1, kHostSim);
    EXPECT_EQ(editor.Form().patrolDays, "-------");

    // Nor is one saved from a form that holds one.
    editor.Form().num2 = "+34600111222\r\n";
    ui.chosenPaths.enqueue(copy.PathOf(QStringLiteral("saved.ini")));
    // The check runs before the file dialog, so the queued path stays unused; that is what the
    // size check below relies on.
    editor.SaveConfigurationFile();
    EXPECT_EQ(Notice(), StringTable::Text(IDS_NUM2_NOT_VALID));
    EXPECT_EQ(ui.chosenPaths.size(), 1); // not even asked for a file
    EXPECT_FALSE(QFile::exists(copy.PathOf(QStringLiteral("saved.ini"))));
}

// The pending row is what the repeater's reply is checked against: a "SET"
// goes out only once its row is stored, and takes the row back when it
// cannot be queued.
TEST_F(RepeaterConfigurationEditorTest, ASetIsQueuedOnlyAfterItsPendingRowIsWritten)
{
    StoreCurrent(kRepeater);
    // The trigger makes every insert into the pending table fail, so only the order of the steps
    // decides whether a request gets out.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON tSMSRepeaterConfigurationPending "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    RepeaterConfigurationEditor editor(Services(), {}, {}, kRepeater);
    editor.Open();
    editor.Form().updateAndSend = true;
    EXPECT_FALSE(editor.OnOK());
    // A second OK shows that the first failed attempt left nothing behind that would let a later
    // one through.
    EXPECT_FALSE(editor.OnOK());
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_TRUE(LogLines("sent").isEmpty());
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
    // The current row's flag stays "No", so it never claims a pending row that does not exist.
    EXPECT_EQ(Text("SELECT PendingStatus FROM tSMSRepeaterConfiguration"), "No");
    // Dropped so that later statements on the table are not refused.
    Sql("DROP TRIGGER refuse");
}

TEST_F(RepeaterConfigurationEditorTest, ASetThatCannotBeQueuedTakesItsPendingRowBack)
{
    StoreCurrent(kRepeater);
    // The sender lives in the test body and outlives both editors that use it.
    RefusingSender refusing;
    RepeaterConfigurationEditor first(WithSender(refusing), {}, {}, kRepeater);
    first.Open();
    first.Form().updateAndSend = true;
    EXPECT_FALSE(first.OnOK());
    // Exactly one Send was tried, so the pending row existed when it was tried and was then taken
    // back.
    EXPECT_EQ(refusing.requests, 1);
    EXPECT_EQ(Notice(), StringTable::Text(IDS_REPEATER_CONFIG_NOT_SENT));
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
    EXPECT_EQ(Text("SELECT PendingStatus FROM tSMSRepeaterConfiguration"), "No");

    // One waiting already: it stays as it was, attempts included.
    Sql("INSERT INTO tSMSRepeaterConfigurationPending (SMSTelNumber, PatrolDays, PatrolStartTime, PatrolDuration, "
        "DataReportTime, SendAttemptNumber) VALUES (?, 'S------', '08:30', '60', '09:00', '3')",
        {kRepeater});
    Sql("UPDATE tSMSRepeaterConfiguration SET PendingStatus = 'Yes'");
    RepeaterConfigurationEditor second(WithSender(refusing), {}, {}, kRepeater);
    second.Open();
    second.Form().patrolDays = "SMTWTFS";
    second.Form().updateAndSend = true;
    second.Form().updateDatabaseOnly = true;
    // Both ticks: the send fails, but OK still succeeds because the current row was written.
    EXPECT_TRUE(second.OnOK()); // the current row was stored
    EXPECT_EQ(Text("SELECT PatrolDays || ' ' || PatrolStartTime || ' ' || SendAttemptNumber FROM "
                   "tSMSRepeaterConfigurationPending"),
              "S------ 08:30 3");
    // The current row takes the new days and keeps "Yes", since its pending row is still there.
    EXPECT_EQ(Text("SELECT PatrolDays || ' ' || PendingStatus FROM tSMSRepeaterConfiguration"), "SMTWTFS Yes");
}

TEST_F(RepeaterConfigurationEditorTest, ANewRepeaterShowsTheDefaultsWithTheHostNumber)
{
    RepeaterConfigurationEditor editor(Services(), {}, {}, {});
    editor.Open();
    const RepeaterConfigurationForm& form = editor.Form();
    EXPECT_EQ(form.num1, kHostSim);
    // A 30-second duration, 10:00 and 11:00 are the defaults; the SET test below shows them in hex
    // and digit form.
    EXPECT_EQ(form.DurationSeconds(), 30);
    EXPECT_EQ(form.PatrolStartTime(), "10:00");
    EXPECT_EQ(form.ReportTime(), "11:00");
    EXPECT_EQ(form.patrolDays, "-------");
    EXPECT_EQ(form.repeaterType, "VELMOR");
    EXPECT_EQ(form.StaggerDigitCount(), 0);
    EXPECT_TRUE(editor.Controls().repeaterTelEditable);
    EXPECT_FALSE(editor.Controls().linkedButtonsEnabled);
    EXPECT_FALSE(editor.Controls().pendingRadioEnabled);
    // With no logger given, the patrolled list has one empty entry rather than none.
    EXPECT_EQ(editor.PatrolledLoggers(), QStringList{QString()});
}

TEST_F(RepeaterConfigurationEditorTest, ALoggersRepeaterWithoutRowShowsNoHostNumberAndAnUnknownOneDoes)
{
    AddLogger("00001111 (a)", "Norte", kRepeater);
    AddLogger("00002222 (a)", "Norte", "");
    RepeaterConfigurationEditor known(Services(), "Norte", "00001111 (a)", {});
    known.Open();
    // The repeater number comes from the logger's link, not from the constructor.
    EXPECT_EQ(known.RepeaterTelKey(), kRepeater);
    // Its num1 stays empty, unlike a new repeater's, which shows kHostSim.
    EXPECT_EQ(known.Form().num1, "");
    EXPECT_FALSE(known.Controls().repeaterTelEditable);
    EXPECT_TRUE(known.Controls().linkedFieldsEditable);
    EXPECT_EQ(known.PatrolledLoggers(), QStringList{"00001111 (a)"});
    EXPECT_EQ(known.SelectedLogger(), 0);

    RepeaterConfigurationEditor unknown(Services(), "Norte", "00002222 (a)", {});
    unknown.Open();
    EXPECT_EQ(unknown.Form().num1, kHostSim);
    EXPECT_FALSE(unknown.Controls().repeaterTelEditable);
    // Its number field cannot be filled in: OK stores nothing.
    unknown.Form().updateDatabaseOnly = true;
    // The logger has no repeater number and the field cannot be edited, so OK fails with the
    // missing-number notice and stores nothing.
    EXPECT_FALSE(unknown.OnOK());
    EXPECT_EQ(Notice(), StringTable::Text(IDS_REPEATER_TEL_MISSING));
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 0);
}

TEST_F(RepeaterConfigurationEditorTest, StoringANewRepeaterAddsItsCompanionRowsOnce)
{
    StoreCurrent(kRepeater);
    EXPECT_EQ(Text("SELECT PatrolDays FROM tSMSRepeaterConfiguration"), "-MTWTF-");
    EXPECT_EQ(Text("SELECT PendingStatus FROM tSMSRepeaterConfiguration"), "No");
    EXPECT_EQ(
        Text("SELECT PatrolStartTime || ' ' || PatrolDuration || ' ' || RepeaterType FROM tSMSRepeaterConfiguration"),
        "10:00 30 VELMOR");
    // Storing a new repeater also adds one engineer-info row and one alarm row with zeroed flags,
    // both keyed by its number.
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer", "KSRTel = ?", {kRepeater}), 1);
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig",
                    "KSRTel = ? AND KSRALARMReportFlags = '00000000' AND "
                    "[N+ChangeofLeakStateAlarm] = '0' AND ECUOptions = '00000000'",
                    {kRepeater}),
              1);
    EXPECT_TRUE(Requests().isEmpty());

    // Rewriting it, while a configuration waits for confirmation.
    Sql("INSERT INTO tSMSRepeaterConfigurationPending (SMSTelNumber, SendAttemptNumber) VALUES (?, '2')", {kRepeater});
    RepeaterConfigurationEditor editor(Services(), {}, {}, kRepeater);
    editor.Open();
    EXPECT_FALSE(editor.Controls().repeaterTelEditable);
    EXPECT_TRUE(editor.Controls().pendingRadioEnabled);
    editor.Form().patrolDays = "S-----S";
    editor.Form().updateDatabaseOnly = true;
    ASSERT_TRUE(editor.OnOK());
    EXPECT_EQ(Text("SELECT PatrolDays || ' ' || PendingStatus FROM tSMSRepeaterConfiguration"), "S-----S Yes");
    // Still one of each companion row: rewriting an existing repeater does not add them again.
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 1);
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 1);
    // One activity line holds both the old days and the new, and notes that the pending
    // configuration was unchanged.
    const QStringList activity =
        LogLines("activity").filter("AddorUpdateCurrentOrPendingDatabase( TVDB_GENERAL_CURRENT )");
    ASSERT_EQ(activity.size(), 1);
    EXPECT_TRUE(activity[0].contains("Dias Patrulla: -MTWTF-"));
    EXPECT_TRUE(activity[0].contains("| Config Actual (actualizada a)|"));
    EXPECT_TRUE(activity[0].contains("Dias Patrulla: S-----S"));
    EXPECT_TRUE(activity[0].contains("Config Pendiente(?): Sin cambios"));
}

TEST_F(RepeaterConfigurationEditorTest, SendingQueuesTheSetCommandAndStoresItAsPending)
{
    StoreCurrent(kRepeater);
    RepeaterConfigurationEditor editor(Services(), {}, {}, kRepeater);
    editor.Open();
    // A cleared num1 goes out as NUM1 NONE, as does the default empty num2.
    editor.Form().num1.clear();
    editor.Form().staggerDigits = "1";
    editor.Form().staggerOffset = "10";
    editor.Form().updateAndSend = true;
    ASSERT_TRUE(editor.OnOK());

    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Number, kRepeater);
    // Trace: duration 30 is 1e in hex, the offset 10 is 0a and the stagger digits give 01. The
    // times go out as digits, 10:00 as 1000 and 11:00 as 1100. The days 3e are 0b0111110, bits one
    // to five, the marked places of "-MTWTF-" counting Sunday as bit zero.
    EXPECT_EQ(sent[0].m_Text,
              "SET NUM1 NONE NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 1100 PAT-DAYS 3e "
              "RPT-DAYS 00 STAGGER 01 0a");
    EXPECT_EQ(LogLines("sent").size(), 1);
    // The pending row starts at attempt 1 and keeps the offset as its decimal value, 10.
    EXPECT_EQ(Text("SELECT SendAttemptNumber || ' ' || StaggeringTimeOffset FROM tSMSRepeaterConfigurationPending"),
              "1 10");
    EXPECT_EQ(Text("SELECT PendingStatus FROM tSMSRepeaterConfiguration"), "Yes");
    EXPECT_EQ(Notice(), StringTable::Text(IDS_REPEATER_CONFIG_SENT));
    EXPECT_EQ(LogLines("activity").filter("Current table update: Update Pending status").size(), 1);

    // Sent again while it waits: the attempts start again at 1.
    Sql("UPDATE tSMSRepeaterConfigurationPending SET SendAttemptNumber = '3'");
    RepeaterConfigurationEditor again(Services(), {}, {}, kRepeater);
    again.Open();
    again.Form().updateAndSend = true;
    ASSERT_TRUE(again.OnOK());
    // Resending replaces the waiting row and starts its attempts again at 1, leaving a single row.
    EXPECT_EQ(Text("SELECT SendAttemptNumber FROM tSMSRepeaterConfigurationPending"), "1");
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 1);
}

TEST_F(RepeaterConfigurationEditorTest, NothingIsSentOrStoredWithoutTheModemOrTheNumber)
{
    // With the modem stopped, a send is refused before anything reaches the pending table.
    app.GetIncomingExchange().SetModemRunning(false);
    RepeaterConfigurationEditor editor(Services(), {}, {}, {});
    editor.Open();
    editor.Form().repeaterTel = kRepeater;
    editor.Form().updateAndSend = true;
    EXPECT_FALSE(editor.OnOK());
    EXPECT_EQ(Notice(), StringTable::Text(IDS_REPEATER_CONFIG_NOT_SENT));
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);

    // Both ticks: the current row is written first, and the dialog closes.
    editor.Form().updateDatabaseOnly = true;
    // Both ticks with the modem still stopped: the current row is written and OK succeeds even
    // though nothing was sent.
    EXPECT_TRUE(editor.OnOK());
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 1);
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);

    app.GetIncomingExchange().SetModemRunning(true);
    editor.Form().repeaterTel.clear();
    editor.Form().updateDatabaseOnly = false;
    // With the modem running again, a missing repeater number stops the send on its own.
    EXPECT_FALSE(editor.OnOK());
    EXPECT_EQ(Notice(), StringTable::Text(IDS_REPEATER_TEL_MISSING));
    EXPECT_TRUE(Requests().isEmpty());

    editor.Form().updateAndSend = false;
    // With neither tick set OK succeeds.
    EXPECT_TRUE(editor.OnOK());
}

TEST_F(RepeaterConfigurationEditorTest, ThePendingViewShowsThePendingRowOrFallsBack)
{
    StoreCurrent(kRepeater);
    RepeaterConfigurationEditor editor(Services(), {}, {}, kRepeater);
    editor.Open();
    // No pending row exists: the editor reports it and stays on the current view, with the type
    // radios still enabled.
    editor.OnRadioPendingConfiguration();
    EXPECT_EQ(Notice(), StringTable::Text(IDS_NO_PENDING_CONFIG));
    EXPECT_FALSE(editor.Controls().pendingRadioChecked);
    EXPECT_FALSE(editor.Controls().optionTicksEnabled);
    EXPECT_TRUE(editor.Controls().typeRadiosEnabled);
    EXPECT_EQ(editor.Form().patrolDays, "-MTWTF-");

    Sql("INSERT INTO tSMSRepeaterConfigurationPending (SMSTelNumber, PatrolDays, PatrolStartTime, PatrolDuration, "
        "SendAttemptNumber) VALUES (?, 'S------', '08:30', '60', '1')",
        {kRepeater});
    // Now the pending row is shown. Its fields fill the form, the type radios are disabled, and
    // the type it lacks shows as VELMOR.
    editor.OnRadioPendingConfiguration();
    EXPECT_TRUE(editor.Controls().pendingRadioChecked);
    EXPECT_FALSE(editor.Controls().typeRadiosEnabled);
    EXPECT_EQ(editor.ConfigView(), 1);
    EXPECT_EQ(editor.Form().patrolDays, "S------");
    EXPECT_EQ(editor.Form().PatrolStartTime(), "08:30");
    EXPECT_EQ(editor.Form().repeaterType, "VELMOR");

    // Going back reloads the current row and enables the option ticks again.
    editor.OnRadioCurrentConfiguration();
    EXPECT_EQ(editor.ConfigView(), 0);
    EXPECT_TRUE(editor.Controls().optionTicksEnabled);
    EXPECT_FALSE(editor.Controls().linkedButtonsEnabled);
    EXPECT_EQ(editor.Form().patrolDays, "-MTWTF-");
}

TEST_F(RepeaterConfigurationEditorTest, DeletingTheCurrentConfigurationTakesOnlyThisRepeatersRows)
{
    StoreCurrent(kRepeater);
    // A second repeater, so the test can see that deleting one leaves the other's rows.
    StoreCurrent("+34600000002");
    RepeaterConfigurationEditor editor(Services(), {}, {}, kRepeater);
    editor.Open();
    // The Yes answer is queued before the button, which asks about the current table by number.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    editor.OnButtonDeleteSmsrepeatersettings();
    EXPECT_EQ(ui.questions.last(), "Borrar +34600000001. ¿TABLA ACTUAL?");
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 1);
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer", "KSRTel = ?", {"+34600000002"}), 1);
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig", "KSRTel = ?", {"+34600000002"}), 1);
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 1);
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 1);
    // Three deletion lines are logged for the current row and its two companion rows.
    EXPECT_EQ(LogLines("activity").filter("(DELETED)").size(), 3);
    // The defaults are shown again.
    EXPECT_EQ(editor.Form().patrolDays, "-------");
}

TEST_F(RepeaterConfigurationEditorTest, DeletingThePendingConfigurationClearsTheFlag)
{
    StoreCurrent(kRepeater);
    // Sending here creates the pending row that this test deletes.
    RepeaterConfigurationEditor sender(Services(), {}, {}, kRepeater);
    sender.Open();
    sender.Form().updateAndSend = true;
    ASSERT_TRUE(sender.OnOK());
    // Clears the requests queued by the send above; they are not needed here.
    Requests();

    RepeaterConfigurationEditor editor(Services(), {}, {}, kRepeater);
    editor.Open();
    editor.OnRadioPendingConfiguration();
    // Answering No leaves the pending row in place.
    ui.answers.enqueue(UserInterface::Answer::No);
    editor.OnButtonDeleteSmsrepeatersettings();
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 1);

    ui.answers.enqueue(UserInterface::Answer::Yes);
    editor.OnButtonDeleteSmsrepeatersettings();
    EXPECT_EQ(ui.questions.last(), "Borrar +34600000001. ¿TABLA PENDIENTE?");
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
    EXPECT_EQ(Text("SELECT PendingStatus FROM tSMSRepeaterConfiguration"), "No");
    // With the pending row gone, the radio is disabled and the view falls back to the current
    // configuration.
    EXPECT_FALSE(editor.Controls().pendingRadioEnabled);
    EXPECT_EQ(editor.ConfigView(), 0);
    EXPECT_EQ(LogLines("activity")
                  .filter("TVDB_GENERAL_PENDING.Los cambios estan en la tabla de configuracion actual")
                  .size(),
              1);
}

TEST_F(RepeaterConfigurationEditorTest, APatrolledLoggersNotesAreAddedUpdatedAndDeleted)
{
    AddLogger("00001111 (a)", "Norte", kRepeater);
    // A second logger on the same repeater but in another area; both appear in the patrolled list.
    AddLogger("00003333 (b)", "Sur", kRepeater);
    StoreCurrent(kRepeater);
    RepeaterConfigurationEditor editor(Services(), "Norte", "00001111 (a)", {});
    editor.Open();
    EXPECT_EQ(editor.PatrolledLoggers(), (QStringList{"00001111 (a)", "00003333 (b)"}));

    editor.Form().address1 = "Calle Mayor 1";
    editor.Form().notes = "junto al pozo";
    ui.answers.enqueue(UserInterface::Answer::Yes);
    editor.OnButtonSmsDatabaseInformation();
    EXPECT_EQ(ui.questions.last(), "¿Por favor confirmar actualizacion: 00001111 (a)?");
    // The note row is keyed by the eight-character serial, the area and the repeater number.
    EXPECT_EQ(Text("SELECT NoctalSerial || '|' || NoctalAreaRegion || '|' || SMSRepeaterTelNumber || '|' || Address1 "
                   "|| '|' || Notes FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails"),
              "00001111|Norte|+34600000001|Calle Mayor 1|junto al pozo");

    editor.Form().address1 = "Calle Mayor 3";
    ui.answers.enqueue(UserInterface::Answer::Yes);
    editor.OnButtonSmsDatabaseInformation();
    EXPECT_EQ(Text("SELECT Address1 FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails"), "Calle Mayor 3");
    // The second save updates that row rather than adding one, and logs one update line.
    EXPECT_EQ(Count("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"), 1);
    EXPECT_EQ(LogLines("activity").filter("UpdateSMSRepeaterSelectedNoctalUniqueDetails").size(), 1);

    // The other logger has none: its fields empty, its area shown.
    editor.OnSelchangePatrolledList(1);
    EXPECT_EQ(editor.Form().areaRegion, "Sur");
    EXPECT_EQ(editor.Form().address1, "");
    editor.OnSelchangePatrolledList(0);
    EXPECT_EQ(editor.Form().address1, "Calle Mayor 3");

    ui.answers.enqueue(UserInterface::Answer::Yes);
    // Deleting removes the selected logger's row and clears the fields on the form.
    editor.OnButtonDeleteSmsrepeaterUniqueinfo();
    EXPECT_EQ(Count("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"), 0);
    EXPECT_EQ(editor.Form().address1, "");
}

TEST_F(RepeaterConfigurationEditorTest, NotesOfALoggerWithoutRepeaterNumberAreRefused)
{
    AddLogger("00002222 (a)", "Norte", "");
    RepeaterConfigurationEditor editor(Services(), "Norte", "00002222 (a)", {});
    editor.Open();
    editor.Form().notes = "x";
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // A logger with no repeater number has no key for a note row, so the Yes answer still stores
    // nothing.
    editor.OnButtonSmsDatabaseInformation();
    EXPECT_EQ(Notice(), StringTable::Format(IDS_LINKED_NO_REPEATER_TEL, {"00002222 (a)"}));
    EXPECT_EQ(Count("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"), 0);

    editor.OnButtonSmsDatabaseInformation(); // answered No
    EXPECT_EQ(Notice(), StringTable::Format(IDS_LINKED_UPDATE_CANCELLED, {"00002222 (a)"}));
}

TEST_F(RepeaterConfigurationEditorTest, AFileSavedAndLoadedGivesTheSameConfiguration)
{
    RepeaterConfigurationEditor editor(Services(), {}, {}, {});
    editor.Open();
    editor.Form().patrolDays = "S-T-T-S";
    // Duration text with a unit suffix is read as 90 seconds, as the load below shows.
    editor.Form().duration = "90 seconds";
    editor.Form().reportHour = "7";
    editor.Form().staggerDigits = "3";
    editor.Form().staggerOffset = "20";
    const QString path = copy.PathOf(QStringLiteral("repetidor"));
    ui.chosenPaths.enqueue(path);
    editor.SaveConfigurationFile();
    // The chosen path had no extension, so ".ini" was added.
    ASSERT_TRUE(QFile::exists(path + ".ini"));
    EXPECT_EQ(Notice(), StringTable::Format(IDS_REPEATER_FILE_SAVED, {path + ".ini"}));

    // Answering No keeps the file as it was.
    QFile::resize(path + ".ini", 10);
    // The path now exists and no answer is queued, so the overwrite question goes unanswered and
    // the file stays at 10 bytes.
    ui.chosenPaths.enqueue(path + ".ini");
    editor.SaveConfigurationFile();
    EXPECT_EQ(QFileInfo(path + ".ini").size(), 10);
    ui.chosenPaths.enqueue(path + ".ini");
    ui.answers.enqueue(UserInterface::Answer::Yes);
    editor.SaveConfigurationFile();
    EXPECT_GT(QFileInfo(path + ".ini").size(), 10);

    RepeaterConfigurationEditor other(Services(), {}, {}, {});
    other.Open();
    // Set before loading, so the test can see that a load clears the tick.
    other.Form().updateDatabaseOnly = true;
    ui.chosenPaths.enqueue(path + ".ini");
    ASSERT_TRUE(other.LoadConfigurationFile());
    EXPECT_FALSE(other.Form().updateDatabaseOnly);
    EXPECT_EQ(other.Form().patrolDays, "S-T-T-S");
    EXPECT_EQ(other.Form().DurationSeconds(), 90);
    // Report hour "7" with the default minutes loads back as "07:00".
    EXPECT_EQ(other.Form().ReportTime(), "07:00");
    // The same SET text from both forms shows that nothing was lost between saving and loading.
    EXPECT_EQ(SetCommandFromForm(other.Form()).Build(), SetCommandFromForm(editor.Form()).Build());
}

TEST_F(RepeaterConfigurationEditorTest, ASaveOnAFullDiskKeepsTheEarlierFileAndSaysSo)
{
    const QString path = copy.PathOf(QStringLiteral("repetidor.ini"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier file\r\n");
    }
    RepeaterConfigurationEditor editor(Services(), {}, {}, {});
    editor.Open();
    ui.chosenPaths.enqueue(path);
    ui.answers.enqueue(UserInterface::Answer::Yes);
    {
        // The save runs inside a FileSizeLimit of 64 bytes, and the Yes answer lets it try to
        // overwrite the earlier file.
        FileSizeLimit full(64);
        ASSERT_TRUE(full.IsActive());
        editor.SaveConfigurationFile();
    }
    // The notice must say the file was not created, and the earlier file must keep its contents.
    EXPECT_EQ(Notice(), StringTable::Text(IDS_REPEATER_FILE_NOT_CREATED));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the earlier file\r\n"));
    // Only the earlier file matches "repetidor*": the failed save left no other file next to it.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("repetidor*")}, QDir::Files),
              QStringList{QStringLiteral("repetidor.ini")});
}

} // namespace
