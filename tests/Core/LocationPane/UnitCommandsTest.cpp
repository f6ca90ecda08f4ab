// The commands of a unit location's popup over a fresh database: where a
// command goes by the time of the unit's last report, how a stored command
// replaces its waiting copies, the lock toggle, activation, dormancy and
// purge.

#include "Core/LocationPane/UnitCommands.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "UnitFixture.h"

namespace {

// The location every test's unit is added under and every command is addressed to.
const QString kLocation = QStringLiteral("LOC-001");
// The SIM the fixture stores for the unit, so a command sent at once must carry it as its number.
const QString kSim = QStringLiteral("+34600000002");

// Each test starts on a fresh database with no units, so a test adds its own unit before any
// command that reads one.
class UnitCommandsTest : public UnitFixture
{
protected:
    // The one unit the tests command: serial K0001 in DMA Norte, last heard secondsAgo before the
    // fixture's clock, and inactive when dormant is true.
    void AddTheUnit(int secondsAgo, bool dormant = false)
    {
        AddUnit({kLocation, QStringLiteral("Norte"), QStringLiteral("K0001"), kSim, secondsAgo, dormant});
    }

    // Built over the fixture's doc, which the base class constructs before this member.
    UnitCommands commands{doc};
};

// Just under five minutes sends at once, exactly five minutes stores, and a reception time one
// minute in the future also stores rather than counting as recent.
TEST_F(UnitCommandsTest, AUnitHeardWithinFiveMinutesGetsTheCommandAtOnceAndOtherwiseItWaits)
{
    const struct
    {
        int secondsAgo;
        bool sent;
    } cases[] = {
        {4 * 60 + 59, true}, {5 * 60, false}, {-60, false}, // a reception time in the future (the clock was set back)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        // Both tables are emptied for each case, so a case sees only its own unit and waiting
        // commands.
        Sql(QStringLiteral("DELETE FROM tKalvo"));
        Sql(QStringLiteral("DELETE FROM tOutgoingMessages"));
        AddTheUnit(c.secondsAgo);

        EXPECT_EQ(commands.SynchroniseTime(kLocation),
                  c.sent ? UnitCommands::Outcome::Sent : UnitCommands::Outcome::Stored);
        // Draining the exchange here means a later call sees only requests made after this one.
        const QList<CThreadMessage> requests = TakeRequests();
        if (c.sent) {
            ASSERT_EQ(requests.size(), 1);
            EXPECT_EQ(requests.at(0).m_Type, TM_SEND_TEXT_SMS);
            EXPECT_EQ(requests.at(0).m_Number, kSim);
            EXPECT_EQ(requests.at(0).m_Text, QStringLiteral("kcmd:synctime"));
            // A command sent at once is also written to the outgoing log whose path the fixture
            // sets.
            EXPECT_TRUE(ReadLog(QStringLiteral("OutgoingSMSLog.log")).contains(QStringLiteral("kcmd:synctime")));
            EXPECT_TRUE(Waiting(kLocation).isEmpty());
        } else {
            EXPECT_TRUE(requests.isEmpty());
            EXPECT_EQ(Waiting(kLocation), QStringList{QStringLiteral("kcmd:synctime")});
            // A second use replaces the waiting copy.
            EXPECT_EQ(commands.SynchroniseTime(kLocation), UnitCommands::Outcome::Stored);
            // Still exactly one row, so the second call did not add a copy beside the first.
            EXPECT_EQ(Waiting(kLocation), QStringList{QStringLiteral("kcmd:synctime")});
        }
    }
}

// Heard an hour ago, so every command waits. The full configuration text is kept because
// RequestConfiguration's bare text differs from it. The repeated setting 6 leaves one kcmd:lhisto,
// and setting 5 adds kcmd:rhisto.
TEST_F(UnitCommandsTest, EachCommandWaitsWithItsOwnTextAndReplacesOnlyItsOwnCopies)
{
    AddTheUnit(3600);
    const QString configuration = QStringLiteral("kcmd:config day:mon time:05:30 retry-cnt:1 retry-hrs:12 "
                                                 "ack-mode:sms tv1:34600111222 tv2:off");
    AddOutgoing(kLocation, kSim, configuration);

    EXPECT_EQ(commands.RequestHistogram(kLocation, 6), UnitCommands::Outcome::Stored);
    EXPECT_EQ(commands.RequestHistogram(kLocation, 6), UnitCommands::Outcome::Stored);
    EXPECT_EQ(commands.RequestHistogram(kLocation, 5), UnitCommands::Outcome::Stored);
    EXPECT_EQ(commands.RequestConfiguration(kLocation), UnitCommands::Outcome::Stored);

    EXPECT_EQ(Waiting(kLocation),
              (QStringList{configuration, QStringLiteral("kcmd:lhisto"), QStringLiteral("kcmd:rhisto"),
                           QStringLiteral("kcmd:config")}));
    // Four rows for the SIM, so nothing was stored under another location and no duplicate was
    // left.
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages"), QStringLiteral("SIM = ?"), {kSim}), 4);
}

// The trigger aborts every insert, so the store fails. The old kcmd:lhisto must still be there
// afterwards.
TEST_F(UnitCommandsTest, AFailedStoreLeavesTheWaitingCommandAndTellsTheOperator)
{
    AddTheUnit(3600);
    AddOutgoing(kLocation, kSim, QStringLiteral("kcmd:lhisto"));
    RefuseStores();

    EXPECT_EQ(commands.RequestHistogram(kLocation, 6), UnitCommands::Outcome::Failed);

    EXPECT_EQ(Waiting(kLocation), QStringList{QStringLiteral("kcmd:lhisto")});
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(
        ui.notices.at(0).text.startsWith(QStringLiteral("Fallo al añadir mensaje saliente a la Base de Datos.")));
    EXPECT_EQ(ui.notices.at(0).icon, UserInterface::Icon::Error);
    // The error log entry names the method that failed.
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log")).contains(QStringLiteral("RequestHistogram")));
}

// No unit exists at all, so reading its state fails before any command is built.
TEST_F(UnitCommandsTest, AnUnknownLocationIsToldAndNothingIsSentOrStored)
{
    EXPECT_EQ(commands.SynchroniseTime(QStringLiteral("NOWHERE")), UnitCommands::Outcome::Failed);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices.at(0).text.startsWith(QStringLiteral("Fallo al leer el estado del Kalvo")));
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 0);
}

// A waiting kcmd:lock makes the popup show the unit locked. Toggling from that shown state asks
// first, because it would replace the waiting command.
TEST_F(UnitCommandsTest, ReportingLockedAsksBeforeReplacingAWaitingLockOrFree)
{
    AddTheUnit(3600);
    AddOutgoing(kLocation, kSim, QStringLiteral("kcmd:lock"));

    ui.answers.enqueue(UserInterface::Answer::Cancel);
    // Cancel stores nothing and leaves the waiting lock in place.
    EXPECT_EQ(commands.ToggleReportingLock(kLocation, true), UnitCommands::Outcome::Cancelled);
    EXPECT_EQ(ui.questions, QStringList{StringTable::Text(IDS_LOCK_FREE_WAITING)});
    EXPECT_EQ(Waiting(kLocation), QStringList{QStringLiteral("kcmd:lock")});

    // The popup showed it locked (the waiting lock): OK frees it.
    ui.answers.enqueue(UserInterface::Answer::Ok);
    EXPECT_EQ(commands.ToggleReportingLock(kLocation, true), UnitCommands::Outcome::Stored);
    // The free replaces the lock rather than waiting beside it.
    EXPECT_EQ(Waiting(kLocation), QStringList{QStringLiteral("kcmd:free")});
}

// Heard a minute ago and nothing waiting, so both commands go at once without a question. Shown
// unlocked sends kcmd:lock, and shown locked sends kcmd:free.
TEST_F(UnitCommandsTest, ReportingLockedAsksForTheOppositeOfTheShownState)
{
    AddTheUnit(60);
    EXPECT_EQ(commands.ToggleReportingLock(kLocation, false), UnitCommands::Outcome::Sent);
    EXPECT_EQ(commands.ToggleReportingLock(kLocation, true), UnitCommands::Outcome::Sent);
    const QList<CThreadMessage> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).m_Text, QStringLiteral("kcmd:lock"));
    EXPECT_EQ(requests.at(1).m_Text, QStringLiteral("kcmd:free"));
    EXPECT_TRUE(ui.questions.isEmpty());
}

TEST_F(UnitCommandsTest, ReportingLockedOfADormantUnitNamesTheLocation)
{
    AddTheUnit(3600, true);
    // A dormant unit has no SIM to send to, so the toggle fails and nothing is stored.
    EXPECT_EQ(commands.ToggleReportingLock(kLocation, false), UnitCommands::Outcome::Failed);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices.at(0).text.startsWith(
        QStringLiteral("Failed to get the sim number associated with the location \\\"LOC-001\\\".")));
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 0);
}

// A second, active unit at LOC-002 shares the serial, or the SIM, or neither. Only the last case
// activates, and each refusal names LOC-002.
TEST_F(UnitCommandsTest, HacerActivoIsRefusedWhileAnActiveUnitHasTheSerialOrTheSim)
{
    const struct
    {
        const char* otherSerial;
        const char* otherSim;
        const char* notice; // empty: activated
    } cases[] = {
        {"K0001", "+34699999999",
         "Fallo al activar unidad.\n\nMotivo: El numero de serie de la unidad ya esta en la Base de Datos.\n\n"
         "Localizacion: LOC-002."},
        {"K0002", "+34600000002",
         "Fallo al activar unidad.\n\nMotivo:La Tarjeta SIM de la unidad ya esta activa en la Base de Datos.\n\n"
         "Localizacion: LOC-002."},
        {"K0002", "+34699999999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        // Units and notices are reset for each case, so each case sees one notice at most.
        Sql(QStringLiteral("DELETE FROM tKalvo"));
        ui.notices.clear();
        AddTheUnit(3600, true);
        AddUnit({QStringLiteral("LOC-002"), QStringLiteral("Norte"), QString::fromLatin1(c.otherSerial),
                 QString::fromLatin1(c.otherSim)});

        const bool activated = commands.MakeActive(kLocation);

        const QString notice = QString::fromUtf8(c.notice);
        EXPECT_EQ(activated, notice.isEmpty());
        EXPECT_EQ(NoticeTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        // A refused activation leaves Dormant at 1, and a successful one clears it to 0.
        EXPECT_EQ(Sql(QStringLiteral("SELECT Dormant FROM tKalvo WHERE LocationRef = ?"), {kLocation}).toInt(),
                  notice.isEmpty() ? 0 : 1);
    }
}

// Both kLocation waiting commands go, and LOC-002's kcmd:synctime stays untouched.
TEST_F(UnitCommandsTest, HacerInactivoDropsEveryWaitingMessageOfTheLocation)
{
    AddTheUnit(3600);
    AddUnit({QStringLiteral("LOC-002"), QStringLiteral("Norte"), QStringLiteral("K0002"), QStringLiteral("+34611")});
    AddOutgoing(kLocation, kSim, QStringLiteral("kcmd:config day:mon time:05:30"));
    AddOutgoing(kLocation, kSim, QStringLiteral("kcmd:synctime"));
    AddOutgoing(QStringLiteral("LOC-002"), QStringLiteral("+34611"), QStringLiteral("kcmd:synctime"));

    EXPECT_TRUE(commands.MakeInactive(kLocation));

    // The unit is marked dormant as well as losing its queue.
    EXPECT_EQ(Sql(QStringLiteral("SELECT Dormant FROM tKalvo WHERE LocationRef = ?"), {kLocation}).toInt(), 1);
    EXPECT_TRUE(Waiting(kLocation).isEmpty());
    EXPECT_EQ(Waiting(QStringLiteral("LOC-002")), QStringList{QStringLiteral("kcmd:synctime")});
}

// Without a queued Yes the question is asked and the unit stays. Only after Yes is its row
// deleted.
TEST_F(UnitCommandsTest, PurgeDeletesTheUnitOnlyAfterYes)
{
    AddTheUnit(3600);
    EXPECT_FALSE(commands.Purge(kLocation));
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("¿Esta seguro?")});
    EXPECT_EQ(Count(QStringLiteral("tKalvo")), 1);

    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_TRUE(commands.Purge(kLocation));
    EXPECT_EQ(Count(QStringLiteral("tKalvo")), 0);
}

// No unit is added, so the dialogs are asked for by location alone, in call order, each given the
// location ref as an input.
TEST_F(UnitCommandsTest, ConfigureAndStatusOpenTheUnitDialogsOfTheLocation)
{
    commands.Configure(kLocation);
    commands.ShowStatus(kLocation);
    ASSERT_EQ(ui.dialogs.size(), 2);
    EXPECT_EQ(ui.dialogs.at(0).name, DialogName::KalvoConfigDlg);
    EXPECT_EQ(ui.dialogs.at(1).name, DialogName::KalvoStatusDlg);
    for (const DialogRequest& request : ui.dialogs)
        EXPECT_EQ(request.inputs.value(DialogInput::LocationRef).toString(), kLocation);
}

} // namespace
