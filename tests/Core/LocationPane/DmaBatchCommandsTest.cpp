// The DMA popup's batch commands over a fresh database: the report-time
// slots two minutes apart (across midnight too), what each unit's
// configuration keeps, which waiting commands give way, and that both
// commands only store.

#include "Core/LocationPane/DmaBatchCommands.h"

#include "UnitFixture.h"

namespace {

class DmaBatchCommandsTest : public UnitFixture
{
protected:
    // Adds a unit in Norte with serial "S-" plus the location, the given SIM, its last report this
    // many seconds ago, and the dormant flag. In these tests dormant units receive no commands.
    void AddNorte(const char* location, const char* sim, bool dormant = false, int secondsAgo = 3600)
    {
        Unit unit{QString::fromLatin1(location),
                  QStringLiteral("Norte"),
                  QStringLiteral("S-") + QLatin1String(location),
                  QString::fromLatin1(sim),
                  secondsAgo,
                  dormant};
        AddUnit(unit);
    }

    void ChooseStart(const char* time)
    {
        // Queues an accepted result carrying the chosen time for the next dialog; with none
        // queued, BatchReportTime returns false, as the cancel test shows.
        ui.dialogResults.enqueue(DialogResult{true, {{DialogInput::ReportTime, QString::fromLatin1(time)}}});
    }

    // The time: field of the one command waiting for a location.
    QString SlotOf(const char* location)
    {
        const QStringList waiting = Waiting(QString::fromLatin1(location));
        // Returns "n waiting" instead of a time, so a wrong count shows up in the failure message.
        if (waiting.size() != 1)
            return QStringLiteral("%1 waiting").arg(waiting.size());
        const QString text = waiting.at(0);
        const qsizetype at = text.indexOf(QStringLiteral("time:"));
        // Reads the five characters after "time:", so "kcmd:config day:mon time:23:58 ..." gives
        // "23:58".
        return at < 0 ? QString() : text.mid(at + 5, 5);
    }

    DmaBatchCommands batch{doc};
};

TEST_F(DmaBatchCommandsTest, ReportTimesRunTwoMinutesApartOverTheActiveUnitsAndOnPastMidnight)
{
    AddNorte("A", "+3461");
    AddNorte("B", "+3462", true);
    AddNorte("C", "+3463");
    // The units are taken in the order A, C, D, two minutes apart, with dormant B skipped: 05:00,
    // 05:02, 05:04.
    AddNorte("D", "+3464", false, 60); // reported a minute ago: still stored
    const struct
    {
        const char* start;
        const char* a;
        const char* c;
        const char* d;
    } cases[] = {
        {"05:00", "05:00", "05:02", "05:04"},
        {"23:58", "23:58", "00:00", "00:02"},
    };
    // The second case runs on top of the first case's stored commands; SlotOf still finds exactly
    // one for each unit, so the new command replaces the old one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        ChooseStart(c.start);
        EXPECT_TRUE(batch.BatchReportTime(QStringLiteral("Norte"), 0));
        EXPECT_EQ(SlotOf("A"), QLatin1String(c.a));
        EXPECT_EQ(SlotOf("C"), QLatin1String(c.c));
        EXPECT_EQ(SlotOf("D"), QLatin1String(c.d));
        EXPECT_TRUE(Waiting(QStringLiteral("B")).isEmpty());
    }
    // No request is sent: the batch only stores commands.
    EXPECT_TRUE(TakeRequests().isEmpty());
    // The other fields are A's stored configuration as AddNorte leaves it, with ack-mode 0 and tv2
    // off.
    EXPECT_EQ(Waiting(QStringLiteral("A")),
              QStringList{QStringLiteral("kcmd:config day:mon time:23:58 retry-cnt:1 retry-hrs:12 ack-mode:0 "
                                         "tv1:34600111222 tv2:off")});
}

TEST_F(DmaBatchCommandsTest, EveryWaitingConfigurationGivesWayToTheBatchCommandAndOtherCommandsStay)
{
    Unit unit{QStringLiteral("A"), QStringLiteral("Norte"), QStringLiteral("S-A"), QStringLiteral("+3461")};
    unit.reportDay = QStringLiteral("SUN");
    unit.tavr1 = QStringLiteral("+34600");
    unit.tavr2 = QStringLiteral("+34999");
    unit.ackMode = 1;
    AddUnit(unit);
    // A configuration command with fields and a bare one both wait here, next to a
    // non-configuration command.
    AddOutgoing(QStringLiteral("A"), QStringLiteral("+3461"), QStringLiteral("kcmd:config day:tue time:06:45"));
    AddOutgoing(QStringLiteral("A"), QStringLiteral("+3461"), QStringLiteral("kcmd:synctime"));
    AddOutgoing(QStringLiteral("A"), QStringLiteral("+3461"), QStringLiteral("kcmd:config"));
    ChooseStart("05:00");

    EXPECT_TRUE(batch.BatchReportTime(QStringLiteral("Norte"), 0));

    // Both waiting configuration commands are removed and synctime stays. The new command is last,
    // its day in lower case and the host numbers kept as stored, including the plus sign.
    EXPECT_EQ(Waiting(QStringLiteral("A")),
              (QStringList{QStringLiteral("kcmd:synctime"),
                           QStringLiteral("kcmd:config day:sun time:05:00 retry-cnt:1 retry-hrs:12 ack-mode:1 "
                                          "tv1:+34600 tv2:+34999")}));
}

// A stored host number that came from a unit's own report once carried other
// fields into the command: such a unit gets none, keeps what waited, and is
// logged; the others keep their slots.
TEST_F(DmaBatchCommandsTest, AUnitWhoseStoredHostNumbersAreForeignGetsNoCommand)
{
    AddNorte("A", "+3461");
    Unit unit{QStringLiteral("B"), QStringLiteral("Norte"), QStringLiteral("S-B"), QStringLiteral("+3462")};
    // B's secondary number carries extra fields and C has no primary number; each is logged once,
    // which gives the count of 2.
    unit.tavr2 = QStringLiteral("+34600000101 ACK-MODE:KALV TV1:+34999999999");
    AddUnit(unit);
    Unit noPrimary{QStringLiteral("C"), QStringLiteral("Norte"), QStringLiteral("S-C"), QStringLiteral("+3463")};
    noPrimary.tavr1.clear();
    AddUnit(noPrimary);
    AddOutgoing(QStringLiteral("B"), QStringLiteral("+3462"), QStringLiteral("kcmd:config"));
    ChooseStart("05:00");

    EXPECT_TRUE(batch.BatchReportTime(QStringLiteral("Norte"), 0));

    EXPECT_EQ(SlotOf("A"), QStringLiteral("05:00"));
    EXPECT_EQ(Waiting(QStringLiteral("B")), QStringList{QStringLiteral("kcmd:config")});
    EXPECT_TRUE(Waiting(QStringLiteral("C")).isEmpty());
    EXPECT_EQ(ReadLog(QStringLiteral("ErrorLog.log")).count(QStringLiteral("Stored host numbers are not valid")), 2);
}

TEST_F(DmaBatchCommandsTest, AUnitWhoseStoreFailsKeepsWhatWaitedAndStillTakesItsSlot)
{
    AddNorte("A", "+3461");
    AddNorte("B", "+3462");
    AddNorte("C", "+3463");
    AddOutgoing(QStringLiteral("B"), QStringLiteral("+3462"), QStringLiteral("kcmd:config"));
    // Refuses any new outgoing message for B, so storing B's command fails.
    Sql(QStringLiteral("CREATE TRIGGER RefuseB BEFORE INSERT ON tOutgoingMessages WHEN NEW.LocationRef = 'B' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ChooseStart("05:00");

    EXPECT_TRUE(batch.BatchReportTime(QStringLiteral("Norte"), 0));

    EXPECT_EQ(SlotOf("A"), QStringLiteral("05:00"));
    // B keeps its waiting command, because the failed store removed nothing.
    EXPECT_EQ(Waiting(QStringLiteral("B")), QStringList{QStringLiteral("kcmd:config")});
    // C gets 05:04, not 05:02: B's slot is used up even though its store failed.
    EXPECT_EQ(SlotOf("C"), QStringLiteral("05:04"));
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log")).contains(QStringLiteral("Failed to add new config")));
    // The failure appears only in the error log, with no notice.
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(DmaBatchCommandsTest, CancelInTheTimeDialogChangesNothing)
{
    AddNorte("A", "+3461");
    // No result is queued, so the dialog opens once, nothing is stored, and the call returns
    // false.
    EXPECT_FALSE(batch.BatchReportTime(QStringLiteral("Norte"), 0));
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs.at(0).name, DialogName::BatchReportTime);
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 0);
}

TEST_F(DmaBatchCommandsTest, SynchroniseTimeStoresOneCommandPerActiveUnitInPlaceOfTheWaitingOne)
{
    // A reported a minute ago and still gets a command; dormant B gets none.
    AddNorte("A", "+3461", false, 60);
    AddNorte("B", "+3462", true);
    AddNorte("C", "+3463");
    AddOutgoing(QStringLiteral("C"), QStringLiteral("+3463"), QStringLiteral("kcmd:synctime"));
    AddOutgoing(QStringLiteral("C"), QStringLiteral("+3463"), QStringLiteral("kcmd:lhisto"));

    batch.SynchroniseTime(QStringLiteral("Norte"), 0);

    EXPECT_EQ(Waiting(QStringLiteral("A")), QStringList{QStringLiteral("kcmd:synctime")});
    EXPECT_TRUE(Waiting(QStringLiteral("B")).isEmpty());
    // C's waiting synctime is replaced by a new one stored after lhisto, and lhisto stays.
    EXPECT_EQ(Waiting(QStringLiteral("C")),
              (QStringList{QStringLiteral("kcmd:lhisto"), QStringLiteral("kcmd:synctime")}));
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(DmaBatchCommandsTest, AUnitSetThatCannotBeReadIsToldAndLogged)
{
    // With an empty area name the unit set cannot be read, giving one notice and an error-log line
    // naming the handler.
    batch.SynchroniseTime(QString(), 0);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices.at(0).text.startsWith(
        QStringLiteral("Fallo al recuperar la referencia de la localizacion desde la Base Datos.\n\nMotivo: ")));
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log")).contains(QStringLiteral("OnDmaSynchronisetime")));
}

} // namespace
