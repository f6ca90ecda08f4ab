/*
 * Checks how CSummaryStatusCounts fills the status page from the fixture's database. CountNoctals
 * reads the active loggers and stores their serials in the shared SummaryState as registered and
 * new lists. CountNoctalsInLeak then judges each listed logger by its newest history day and its
 * sensitivity setting. The tests always call the two in that order, because the leak count works
 * from the lists the first call stored. A failed count keeps the figures and lists of the last
 * good one, and leak dates are also given as text in the application's date format.
 */
#include "Core/Summary/SummaryStatusCounts.h"

#include "SummaryFixture.h"

#include "Core/Database/LeakStateRecount.h"
#include "Core/Database/Recordset.h"
#include "Core/Shell/RegistrySettings.h"

namespace {

class SummaryStatusCountsTest : public SummaryFixture
{
protected:
    void SetUp() override
    {
        SummaryFixture::SetUp();
        // With index 0 a day of 10 May 2024 reads "10/05/24" in the text checks below.
        app.m_DateFormatIndex = 0; // "DD/MM/YY"
    }
};

// Only ACTIVE loggers count. A logger with a location number (L1) or only a second address line
// ("Calle Mayor") is registered, and one with neither is new.
TEST_F(SummaryStatusCountsTest, SplitsTheActiveLoggersIntoRegisteredAndNew)
{
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"));
    AddLogger(QStringLiteral("00000002 (a)"), QString(), QString(), QStringLiteral("Calle Mayor"));
    AddLogger(QStringLiteral("00000003 (a)"));
    // The inactive logger is left out of every count, though its location number would make it
    // registered.
    AddLogger(QStringLiteral("00000004 (a)"), QStringLiteral("L4"), QString(), QString(), 15,
              QStringLiteral("INACTIVE"));

    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    EXPECT_EQ(counts.GetActiveCount(), 3);
    EXPECT_EQ(counts.GetRegisteredCount(), 2);
    EXPECT_EQ(counts.GetNewCount(), 1);
    // The lists keep the order in which the loggers were added. They are what CountNoctalsInLeak
    // later walks.
    EXPECT_EQ(summary.m_RegisteredSerials, QStringList({"00000001 (a)", "00000002 (a)"}));
    EXPECT_EQ(summary.m_NewSerials, QStringList({"00000003 (a)"}));
}

// With no loggers both calls still succeed, and the leak date texts are empty rather than a
// formatted invalid date.
TEST_F(SummaryStatusCountsTest, AnEmptyDatabaseCountsNothingAndShowsNoDates)
{
    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    ASSERT_TRUE(counts.CountNoctalsInLeak());
    EXPECT_EQ(counts.GetActiveCount(), 0);
    EXPECT_EQ(counts.GetRegisteredCount(), 0);
    EXPECT_EQ(counts.GetNewCount(), 0);
    EXPECT_EQ(counts.GetLeakCount(), 0);
    EXPECT_TRUE(counts.GetNewestLeakText().isEmpty());
    EXPECT_TRUE(counts.GetOldestLeakText().isEmpty());
}

TEST_F(SummaryStatusCountsTest, AMissingDatabaseKeepsTheCountsAndTheLists)
{
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"));
    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    // Pointing the settings at a file that does not exist makes the next count fail without
    // creating that file, and the earlier count and list survive.
    app.GetSettings().SetDatabaseName(copy.PathOf(QStringLiteral("gone.mdb")));
    EXPECT_FALSE(counts.CountNoctals());
    EXPECT_EQ(counts.GetActiveCount(), 1);
    EXPECT_EQ(summary.m_RegisteredSerials, QStringList({"00000001 (a)"}));
    EXPECT_FALSE(QFile::exists(copy.PathOf(QStringLiteral("gone.mdb"))));
}

TEST_F(SummaryStatusCountsTest, JudgesEachLoggerByItsNewestDayAndItsSetting)
{
    struct Case
    {
        const char* serialAlphabet;
        int setting;
        const char* status;
        int level;
        int spread;
        bool inLeak;
    };
    // Setting 15 takes the stored status word, and since case matters "leak" is not a leak even at
    // level 90. Setting 12 uses level minus spread, which must be above 12: 40-28=12 is not,
    // 40-27=13 is. So two of the four cases count.
    const Case cases[] = {
        {"00000001 (a)", 15, "Leak", 0, 0, true},      // the stored state decides
        {"00000002 (a)", 15, "leak", 90, 0, false},    // and its case counts
        {"00000003 (a)", 12, "Leak", 40, 28, false},   // 12 is not above 12
        {"00000004 (a)", 12, "No Leak", 40, 27, true}, // 13 is
    };
    int expected = 0;
    for (const Case& c : cases) {
        AddLogger(QString::fromLatin1(c.serialAlphabet), QStringLiteral("L"), QString(), QString(), c.setting);
        AddDay(QString::fromLatin1(c.serialAlphabet), QStringLiteral("2024-05-10 06:30:00"),
               QString::fromLatin1(c.status), c.level, c.spread);
        expected += c.inLeak ? 1 : 0;
    }
    // An older day in leak does not count when the newest is not.
    AddLogger(QStringLiteral("00000005 (a)"));
    // The Leak day of 1 May is older than the No Leak day of 2 May, so this logger is not counted.
    AddDay(QStringLiteral("00000005 (a)"), QStringLiteral("2024-05-01 06:30:00"), QStringLiteral("Leak"));
    AddDay(QStringLiteral("00000005 (a)"), QStringLiteral("2024-05-02 06:30:00"), QStringLiteral("No Leak"));
    // A logger without history is not in leak.
    AddLogger(QStringLiteral("00000006 (a)"));

    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    ASSERT_TRUE(counts.CountNoctalsInLeak());
    EXPECT_EQ(counts.GetLeakCount(), expected);
    // Every counted logger has the same newest day, so newest and oldest leak are both 10/05/24.
    EXPECT_EQ(counts.GetNewestLeakText(), QStringLiteral("10/05/24"));
    EXPECT_EQ(counts.GetOldestLeakText(), QStringLiteral("10/05/24"));
}

TEST_F(SummaryStatusCountsTest, KeepsTheNewestAndOldestDayOfTheLoggersInLeak)
{
    // Registered loggers are judged before new ones; the dates do not depend on that order.
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"));
    AddDay(QStringLiteral("00000001 (a)"), QStringLiteral("2024-04-20 06:30:00"), QStringLiteral("Leak"));
    AddLogger(QStringLiteral("00000002 (a)"));
    AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-12 06:30:00"), QStringLiteral("Leak"));
    AddLogger(QStringLiteral("00000003 (a)"), QStringLiteral("L3"));
    AddDay(QStringLiteral("00000003 (a)"), QStringLiteral("2024-03-02 06:30:00"), QStringLiteral("Leak"));
    AddLogger(QStringLiteral("00000004 (a)"));
    AddDay(QStringLiteral("00000004 (a)"), QStringLiteral("2024-05-13 06:30:00"), QStringLiteral("No Leak"));

    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    ASSERT_TRUE(counts.CountNoctalsInLeak());
    // The newest days in leak are 20 Apr, 12 May and 2 Mar. 00000004 has the latest day, 13 May,
    // but it is No Leak, so the newest leak is 12 May and the oldest is 2 Mar.
    EXPECT_EQ(counts.GetLeakCount(), 3);
    EXPECT_EQ(counts.GetNewestLeakTime(), QDateTime(QDate(2024, 5, 12), QTime(6, 30)));
    EXPECT_EQ(counts.GetOldestLeakTime(), QDateTime(QDate(2024, 3, 2), QTime(6, 30)));
    EXPECT_EQ(counts.GetNewestLeakText(), QStringLiteral("12/05/24"));
    EXPECT_EQ(counts.GetOldestLeakText(), QStringLiteral("02/03/24"));
}

TEST_F(SummaryStatusCountsTest, CountsTheLoggersInLeakThatTheRecountListsInLeak)
{
    struct Case
    {
        const char* serialAlphabet;
        int setting;
        const char* status;
        int level;
        int spread;
    };
    const Case cases[] = {
        {"00000001 (a)", 15, "Leak", 20, 10},    // the logger's own judgement, quiet as it reads
        {"00000002 (a)", 15, "No Leak", 90, 0},  // and loud but not in leak
        {"00000003 (a)", 15, "Leak", 60, 10},    //
        {"00000004 (a)", 12, "Leak", 40, 28},    // 12 is not above 12
        {"00000005 (a)", 12, "No Leak", 40, 27}, // 13 is
    };
    for (const Case& c : cases) {
        const QString alphabet = QString::fromLatin1(c.serialAlphabet);
        AddLogger(alphabet, QStringLiteral("L"), QString(), QString(), c.setting);
        // Gives each logger a leak-state row in area Norte for the recount to update.
        Sql(QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) VALUES (?, ?, "
                           "'Norte')"),
            {alphabet.left(8), alphabet});
        // Every logger shares the same Leak day on 9 May before its case day on 10 May, so only
        // the newest row can set it apart.
        AddDay(alphabet, QStringLiteral("2024-05-09 06:30:00"), QStringLiteral("Leak"), 60, 10);
        AddDay(alphabet, QStringLiteral("2024-05-10 06:30:00"), QString::fromLatin1(c.status), c.level, c.spread);
        // As the upgrade or the make-active command recounts each logger.
        std::unique_ptr<Recordset> history;
        ASSERT_TRUE(db.GetNoctalHistoryBySerialAlphabet(alphabet, history));
        UpdateLeakStateMonitorTablePlusActivityLog(Services(), std::move(history), alphabet, c.setting, 2, false,
                                                   QString());
    }

    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    ASSERT_TRUE(counts.CountNoctalsInLeak());
    std::unique_ptr<Recordset> inLeak;
    ASSERT_TRUE(db.GetLoggersInLeak(QString(), inLeak));
    QStringList listed;
    for (inLeak->MoveFirst(); !inLeak->IsEOF(); inLeak->MoveNext())
        listed << inLeak->Text(1);
    // 00000001 is in leak by its word though quiet (20, 10), and 00000002 is loud (90, 0) but No
    // Leak under setting 15. Under setting 12 only 00000005 passes, with 40-27=13.
    EXPECT_EQ(listed, (QStringList{"00000001 (a)", "00000003 (a)", "00000005 (a)"}));
    // The page's count must match the recount's list one for one, not just the fixture's
    // arithmetic.
    EXPECT_EQ(counts.GetLeakCount(), listed.size());
}

} // namespace
