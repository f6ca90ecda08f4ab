/*
 * Tests of the leak-state row kept per logger installation: the run of consecutive leak days with
 * its start and last dates, how a report's day slots extend or reset that run, the list of loggers
 * in leak, and deletion by three keys. LeakStateRows first adds logger 00123456, and AddNoctal
 * gives it a leak-state row, while LeakStateTest adds no logger. Dates go in and come out as
 * dd/MM/yyyy text, with -1/-1/-1 where no date is held.
 */
#include "Core/Shell/StringIds.h"
#include "LoggerDatabaseFixture.h"

namespace {

using LeakStateTest = LoggerDatabaseFixture;

const QString kAlphabet = QStringLiteral("00123456 (a)");

class LeakStateRows : public LoggerDatabaseFixture
{
protected:
    void SetUp() override
    {
        LoggerDatabaseFixture::SetUp();
        CNoctalReportEntry logger = Logger("00123456");
        ASSERT_TRUE(db.AddNoctal(logger, false, false));
    }

    // An entry whose slots read the given states on consecutive days from 1 May 2024.
    static CNoctalReportEntry Days(const QStringList& states)
    {
        CNoctalReportEntry entry;
        entry.SerialAlphabet = kAlphabet;
        for (int slot = 0; slot < states.size(); ++slot) {
            // Slot n holds day n+1 of May, so the given states fall on consecutive days.
            entry.DayDate[slot] = QDateTime(QDate(2024, 5, 1 + slot), QTime(8, 0)).toSecsSinceEpoch();
            entry.DayLeakState[slot] = states[slot];
        }
        return entry;
    }

    void ExpectState(int days, const QString& start, const QString& last)
    {
        int count = -1;
        QString startDate;
        QString lastDate;
        ASSERT_TRUE(db.GetLeakState(kAlphabet, count, startDate, lastDate));
        EXPECT_EQ(count, days);
        EXPECT_EQ(startDate, start);
        EXPECT_EQ(lastDate, last);
    }
};

TEST_F(LeakStateRows, ANewRowIsNotInLeak)
{
    ExpectState(0, "-1/-1/-1", "-1/-1/-1");
}

TEST_F(LeakStateRows, ARunOfLeakDaysIsCountedAndResetByANoLeakDay)
{
    ASSERT_TRUE(db.UpdateLeakStateFromReport(Days({"L", "L", "N", "L"})));
    // For days L, L, N, L, the N on 3 May resets the run. That leaves a one-day run that starts
    // and ends on 4 May.
    ExpectState(1, "04/05/2024", "04/05/2024");

    ASSERT_TRUE(db.UpdateLeakState(kAlphabet, 4, "01/04/2024", "04/04/2024"));
    // Starting from 4 days (1 to 4 April), slots L, empty, L add 1 and 3 May. The empty slot
    // neither counts nor resets, so the total is 6 and the start date is kept.
    ASSERT_TRUE(db.UpdateLeakStateFromReport(Days({"L", "", "L"})));
    ExpectState(6, "01/04/2024", "03/05/2024");

    ASSERT_TRUE(db.UpdateLeakStateFromReport(Days({"N"})));
    ExpectState(0, "-1/-1/-1", "-1/-1/-1");
}

TEST_F(LeakStateRows, AnUnreadableStartDateIsKeptAsRead)
{
    Sql("UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = 2, LeakStartDate = 'garbage', "
        "LeakLastRecordDate = '2024-04-30 00:00:00'");
    ASSERT_TRUE(db.UpdateLeakStateFromReport(Days({"L"})));
    ExpectState(3, "-1/-1/-1", "01/05/2024");
}

TEST_F(LeakStateTest, ALoggerWithoutRowChangesNothing)
{
    int count = 7;
    QString start = "x";
    QString last = "y";
    // Without a row each call fails, and the out values keep what they held before.
    EXPECT_FALSE(db.GetLeakState(kAlphabet, count, start, last));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NOCTAL_NOT_FOUND);
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(db.UpdateLeakState(kAlphabet, 1, "01/05/2024", "01/05/2024"));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NO_ROW_CHANGED);
    CNoctalReportEntry entry;
    entry.SerialAlphabet = kAlphabet;
    entry.DayLeakState[0] = "L";
    // A report for a logger with no row creates none.
    db.UpdateLeakStateFromReport(entry);
    EXPECT_EQ(Count("tNoctalLeakStateMonitor"), 0);
}

TEST_F(LeakStateTest, OnlyActiveLoggersInLeakAreListed)
{
    Sql("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, [Duration in Leak], LoggerStatus) "
        "VALUES ('1', '1 (a)', 'N', 3, 'ACTIVE'), ('2', '2 (a)', 'N', 3, 'INACTIVE'), ('3', '3 (a)', 'N', 0, 'ACTIVE'), "
        "('4', '4 (a)', 'N', 2, '')");
    std::unique_ptr<Recordset> rows;
    // An empty area name still lists rows of area N. Of the four rows, only the active one with
    // days in leak is listed, and column 1 holds its alphabet.
    ASSERT_TRUE(db.GetLoggersInLeak(QString(), rows));
    ASSERT_EQ(rows->RowCount(), 1);
    EXPECT_EQ(rows->Text(1), "1 (a)");
}

TEST_F(LeakStateTest, DeletingByThreeKeysWantsExactlyOneRow)
{
    Sql("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) VALUES "
        "('1', '1 (a)', 'N'), ('1', '1 (a)', 'N'), ('2', '2 (a)', 'N')");
    // Two rows match the keys of '1'. The call returns false with IDS_NO_ROW_CHANGED, and
    // afterwards only the '2' row is left.
    EXPECT_FALSE(db.DeleteLeakStateMonitor("1", "N", "1 (a)"));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NO_ROW_CHANGED);
    EXPECT_EQ(Count("tNoctalLeakStateMonitor"), 1);
    EXPECT_TRUE(db.DeleteLeakStateMonitor("2", "N", "2 (a)"));
    // An empty area key is refused as a bad parameter.
    EXPECT_FALSE(db.DeleteLeakStateMonitor("2", "", "2 (a)"));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

} // namespace
