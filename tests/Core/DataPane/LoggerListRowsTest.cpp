// The rows of a unit location's events, the DMA, database and area/region
// counts and one logger's report history: texts, pictures, order, the leak
// judgement and the sort.

#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/LoggerListRows.h"
#include "Core/Shell/ListFilter.h"
#include "Support/LoggerListFixture.h"

namespace {

const QString kLogger = QStringLiteral("00001234 (a)");
const QString kArea = QStringLiteral("Norte");

class LoggerListRowsTest : public LoggerListFixture
{
protected:
    void SetUp() override
    {
        LoggerListFixture::SetUp();
        // Set before each test so the history dates come out month first. The history test
        // switches back to 0 to see the other form.
        app.m_DateFormatIndex = 1; // MM/DD/YY
    }

    // Asks for the history of kLogger in kArea.
    std::vector<DataPaneRow> History() { return Fill(DisplayKind::Logger, kLogger, kArea); }

    // Collects the picture id of one column for each row, in row order, with -1 where the row has
    // no picture.
    static QList<int> Images(const std::vector<DataPaneRow>& rows, int column)
    {
        QList<int> images;
        for (const DataPaneRow& row : rows)
            images << row.Image(column);
        return images;
    }
};

TEST_F(LoggerListRowsTest, LocationEventsShowNewestFirstWithStatusAndNotesPictures)
{
    app.m_DateFormatIndex = 0; // the events' dates keep the short form whatever the operator chose
    AddEvent(11, "LOC1", "Leak", At(1, 8), 40, 10);
    AddEvent(12, "LOC1", "Leak", At(2, 8), 41, 11, true, QStringLiteral("pipe fixed"));
    // A lower-case "leak" status with an empty notes text.
    AddEvent(13, "LOC1", "leak", At(3, 8), 42, 12, false, QStringLiteral(""));
    AddEvent(14, "LOC1", "No Leak", At(4, 8), 5, 20, true);
    // An event at another location, which must not appear among LOC1's rows.
    AddEvent(15, "LOC2", "Leak", At(5, 8), 1, 1);

    const std::vector<DataPaneRow> rows = Fill(DisplayKind::UnitLocation, "LOC1");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Column(rows, 0), (QStringList{"14", "13", "12", "11"}));
    // At(day, hour) is a day in May 2024. Under format 0 the history shows the day first
    // (01/05/24), but these events show the month first.
    EXPECT_EQ(Column(rows, 2), (QStringList{"05/04/24", "05/03/24", "05/02/24", "05/01/24"}));
    EXPECT_EQ(Column(rows, 3), (QStringList{"5", "42", "41", "40"}));
    EXPECT_EQ(Column(rows, 4), (QStringList{"20", "12", "11", "10"}));
    // Only an exact "Leak" is a leak; a repaired event that is no leak stays no leak.
    EXPECT_EQ(Images(rows, 1), (QList<int>{IMAGE_NO_LEAK, IMAGE_NO_LEAK, IMAGE_REPAIRED, IMAGE_LEAK}));
    // Only event 12 has notes. The empty string of event 13 counts as no notes, just as a missing
    // value does.
    EXPECT_EQ(Images(rows, 5), (QList<int>{-1, -1, IMAGE_NOTES, -1}));
    // The status column carries only its picture, with no text.
    EXPECT_EQ(Column(rows, 1), (QStringList{"", "", "", ""}));
    // rows[2] is event 12, the one with "pipe fixed". rows[0] is event 14, which has none.
    EXPECT_TRUE(LoggerListRows::EventHasNotes(rows[2]));
    EXPECT_FALSE(LoggerListRows::EventHasNotes(rows[0]));

    // A location with no events gives no rows at all, not a row of zeros.
    EXPECT_TRUE(Fill(DisplayKind::UnitLocation, "EMPTY").empty());
}

TEST_F(LoggerListRowsTest, DmaCountsItsUnitsAndTheirEventsAndAnEmptyNameTheUnitsWithoutDma)
{
    AddUnit("L1", "Centro");
    AddUnit("L2", "Centro");
    AddUnit("L3", QVariant());
    AddUnit("L4", "Sur");
    AddEvent(1, "L1", "Leak", At(1, 1), 1, 1);
    AddEvent(2, "L1", "Leak", At(2, 1), 1, 1);
    AddEvent(3, "L2", "Leak", At(3, 1), 1, 1);
    AddEvent(4, "L3", "Leak", At(4, 1), 1, 1);
    AddEvent(5, "L4", "Leak", At(5, 1), 1, 1);

    const std::vector<DataPaneRow> centro = Fill(DisplayKind::Dma, {}, "Centro");
    ASSERT_EQ(centro.size(), 1u);
    // Centro has two units, L1 and L2, with three events between them. L4 in Sur is not counted.
    EXPECT_EQ(centro[0].texts, (QStringList{"2", "3"}));
    // An empty name picks the units whose DMA is null: L3, with its single event.
    EXPECT_EQ(Fill(DisplayKind::Dma, {}, {}).at(0).texts, (QStringList{"1", "1"}));
}

TEST_F(LoggerListRowsTest, DatabaseSummaryCountsLoggersThroughTheFiltersAndEveryReport)
{
    // Empty tables give one row of three zero counts.
    EXPECT_EQ(Fill(DisplayKind::DatabaseRoot).at(0).texts, (QStringList{"0", "0", "0"}));

    AddArea("Norte");
    AddArea("Sur");
    AddLogger("00000001 (a)", "Norte");
    AddLogger("00000002 (a)", "Norte", 15, "INACTIVE");
    AddLogger("00000003 (a)", "Sur");
    AddReport(1, "00000001 (a)", "Norte", At(1, 1), "Leak", 1, 1);
    AddReport(2, "00000002 (a)", "Norte", At(1, 1), "Leak", 1, 1);
    AddReport(3, "00000002 (a)", "Norte", At(2, 1), "Leak", 1, 1);
    // Two areas, three loggers and three reports.
    EXPECT_EQ(Fill(DisplayKind::DatabaseRoot).at(0).texts, (QStringList{"2", "3", "3"}));

    app.GetListFilter().ToggleActiveOnly(false); // the menu item was not ticked
    // After the toggle the INACTIVE logger is no longer counted, but the report total stays at
    // three.
    EXPECT_EQ(Fill(DisplayKind::DatabaseRoot).at(0).texts, (QStringList{"2", "2", "3"}));
}

TEST_F(LoggerListRowsTest, AreaRegionCountsItsFilteredLoggersAndTheirReports)
{
    AddArea("Norte");
    AddLogger("00000001 (a)", "Norte");
    AddLogger("00000002 (a)", "Norte", 15, "INACTIVE");
    AddLogger("00000003 (a)", "Sur");
    AddReport(1, "00000001 (a)", "Norte", At(1, 1), "Leak", 1, 1);
    AddReport(2, "00000002 (a)", "Norte", At(1, 1), "Leak", 1, 1);
    AddReport(3, "00000002 (a)", "Norte", At(2, 1), "Leak", 1, 1);
    AddReport(4, "00000003 (a)", "Sur", At(2, 1), "Leak", 1, 1);

    // Only Norte counts: loggers 1 and 2 with reports 1 to 3. The Sur logger and its report are
    // left out.
    EXPECT_EQ(Fill(DisplayKind::AreaRegion, {}, "Norte").at(0).texts, (QStringList{"2", "3"}));
    app.GetListFilter().ToggleActiveOnly(false); // the menu item was not ticked
    // After the toggle, the inactive logger's two reports go too, leaving 1 and 1, unlike the
    // database total.
    EXPECT_EQ(Fill(DisplayKind::AreaRegion, {}, "Norte").at(0).texts, (QStringList{"1", "1"}));
}

TEST_F(LoggerListRowsTest, LoggerHistoryShowsReportsOldestFirstNumberedFromOne)
{
    AddLogger(kLogger, kArea);
    AddReport(30, kLogger, kArea, At(3, 9), "Leak", 40, 10);
    AddReport(10, kLogger, kArea, At(1, 9), "No Leak", 7, 8);
    AddReport(20, kLogger, kArea, At(2, 9), "Leak", 33, 3);
    // A report of another logger on the same day, which must not appear.
    AddReport(40, "00009999 (a)", kArea, At(2, 9), "Leak", 33, 3);

    const std::vector<DataPaneRow> rows = History();
    ASSERT_EQ(rows.size(), 3u);
    // The first row is the oldest report, on May 1st, with an empty status text and its level 7
    // and spread 8.
    EXPECT_EQ(rows[0].texts, (QStringList{"1", "", "05/01/24", "7", "8", "M10", "B10", "R10", "K10", "S10", "A10"}));
    EXPECT_EQ(Column(rows, 0), (QStringList{"1", "2", "3"}));
    // What the report deletion later finds behind each position.
    QList<qint64> events;
    for (const DataPaneRow& row : rows)
        events << std::get<CNoctalHistoryRow>(row.record).m_EventID;
    // The records behind positions 1, 2 and 3 are events 10, 20 and 30.
    EXPECT_EQ(events, (QList<qint64>{10, 20, 30}));

    app.m_DateFormatIndex = 0; // the history follows the operator's date form
    EXPECT_EQ(History()[0].texts[2], QStringLiteral("01/05/24"));
}

TEST_F(LoggerListRowsTest, LeakColumnFollowsTheStoredStatusUnderTheDefaultSettingAndLevelMinusSpreadOtherwise)
{
    struct Case
    {
        int setting; // 0: the logger is not in tNoctal
        QList<int> images;
    };
    // (level, spread, status): 11 above, 10 equal, stored says no leak on a loud day, stored leak on a quiet one.
    const Case cases[] = {
        {15, {IMAGE_NO_LEAK, IMAGE_NO_LEAK, IMAGE_NO_LEAK, IMAGE_LEAK}},
        {0, {IMAGE_NO_LEAK, IMAGE_NO_LEAK, IMAGE_NO_LEAK, IMAGE_LEAK}},
        {10, {IMAGE_SENSITIVITY_LEAK, IMAGE_SENSITIVITY_NO_LEAK, IMAGE_SENSITIVITY_LEAK, IMAGE_SENSITIVITY_NO_LEAK}},
        {25, {IMAGE_SENSITIVITY_NO_LEAK, IMAGE_SENSITIVITY_NO_LEAK, IMAGE_SENSITIVITY_LEAK, IMAGE_SENSITIVITY_NO_LEAK}},
    };
    AddReport(1, kLogger, kArea, At(1, 1), "No Leak", 40, 29);
    AddReport(2, kLogger, kArea, At(2, 1), "No Leak", 40, 30);
    AddReport(3, kLogger, kArea, At(3, 1), "No Leak", 60, 10);
    AddReport(4, kLogger, kArea, At(4, 1), "Leak", 10, 20);
    // The same four reports are judged under each setting. SensitivityFilter 10 marks leaks where
    // level minus spread exceeds it: 40-29=11 is a leak, 40-30=10 is not, 60-10=50 is a leak and
    // 10-20=-10 is not. At 25 only the 50 stays a leak.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Exec(QStringLiteral("DELETE FROM tNoctal"));
        // The tNoctal row is written only for a nonzero setting, with the logger's first eight
        // characters as Serial.
        if (c.setting != 0)
            Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, SensitivityFilter) "
                                "VALUES (?, ?, ?, ?)"),
                 {kLogger.left(8), kArea, kLogger, c.setting});
        // Under 15, the level minus spread rule would give no leak, no leak, leak, no leak. The
        // stored statuses are shown instead.
        EXPECT_EQ(Images(History(), 1), c.images);
    }
}

TEST_F(LoggerListRowsTest, TheHistoryOfALoggerWithAShortSerialIsShown)
{
    // A repeater's logger: a decimal serial of five digits.
    const QString logger = QStringLiteral("70123 (a)");
    AddLogger(logger, QStringLiteral("Tavrin"));
    AddReport(1, logger, QStringLiteral("Tavrin"), At(1, 9), "Leak", 40, 10);
    AddReport(2, logger, QStringLiteral("Tavrin"), At(2, 9), "No Leak", 7, 8);

    const std::vector<DataPaneRow> rows = Fill(DisplayKind::Logger, logger, QStringLiteral("Tavrin"));

    ASSERT_EQ(rows.size(), 2u);
    // Both reports are shown oldest first, with levels 40 and 7.
    EXPECT_EQ(Column(rows, 3), (QStringList{"40", "7"}));
}

TEST_F(LoggerListRowsTest, HistorySortsPositionsAndNumbersByValueAndNoLeakBeforeLeak)
{
    AddLogger(kLogger, kArea);
    for (int day = 1; day <= 12; ++day)
        AddReport(day, kLogger, kArea, At(day, 1), day % 3 == 0 ? "Leak" : "No Leak", day == 5 ? 100 : 20 + day, day);
    std::vector<DataPaneRow> rows = History();
    const RowCompare compare = DisplayModes::Find(DisplayKind::Logger)->compare;

    SortRows(rows, compare, 0, false);
    // Positions sort as numbers: descending gives 12, 11, 10, 9, where text order would put "9"
    // first.
    EXPECT_EQ(Column(rows, 0).mid(0, 4), (QStringList{"12", "11", "10", "9"}));
    SortRows(rows, compare, 0, true);
    // In ascending order 9 comes just before 10, at indices 8 and 9.
    EXPECT_EQ(Column(rows, 0).mid(8, 2), (QStringList{"9", "10"}));

    SortRows(rows, compare, 3, false); // level 100 is the largest, though "100" < "33" as text
    EXPECT_EQ(rows[0].texts[3], QStringLiteral("100"));

    SortRows(rows, compare, 0, true);
    SortRows(rows, compare, 1, true); // stable: each group keeps the positions' order
    // Leaks sort after no-leaks, and the four leak days keep their ascending position order.
    EXPECT_EQ(Column(rows, 0).mid(8), (QStringList{"3", "6", "9", "12"}));
    SortRows(rows, compare, 2, false);
    // Descending by date puts the 12th first, then the 11th.
    EXPECT_EQ(Column(rows, 0).mid(0, 2), (QStringList{"12", "11"}));

    const DataPaneRow noRecord;
    // A row without a record compares equal to any row.
    EXPECT_EQ(compare(rows[0], noRecord, 0, true), 0);
}

TEST_F(LoggerListRowsTest, AFailedQueryLogsItsRoutineAndGivesNoRows)
{
    struct Case
    {
        int mode;
        const char* table;
        const char* routine;
        const char* error;
    };
    const Case cases[] = {
        {DisplayKind::UnitLocation, "tHistory", "ShowLocationHistory", "Fallo al leer informacion desde Base Datos"},
        {DisplayKind::Dma, "tKalvo", "ShowDMAInformation", "Fallo al leer el contador"},
        {DisplayKind::AreaRegion, "tNoctal", "ShowVardelDatabaseInformation",
         "Fallo al leer informacion desde Base Datos"},
        {DisplayKind::Logger, "tNoctalHistory", "ShowNoctalHistory", "Fallo al leer informacion desde Base Datos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        // The mode's table is renamed away so its query fails. The loop renames it back at the end
        // of each pass.
        Exec(QStringLiteral("ALTER TABLE %1 RENAME TO tGone").arg(QString::fromLatin1(c.table)));
        // The hint carries the mode with the logger and area texts that the builders read.
        CUpdateHint hint(c.mode);
        hint.SetFirstText(kLogger);
        hint.SetSecondText(kArea);
        std::vector<DataPaneRow> rows;
        // The builder returns false, leaves no rows, and writes one error line naming its routine
        // and message.
        EXPECT_FALSE(DisplayModes::Find(c.mode)->build(*document, hint, rows));
        EXPECT_TRUE(rows.empty());
        const QStringList lines = LinesWith(ErrorLog(), QString::fromLatin1(c.routine));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.error))) << qPrintable(lines[0]);
        Exec(QStringLiteral("ALTER TABLE tGone RENAME TO %1").arg(QString::fromLatin1(c.table)));
    }
    // The database counts never fail: what cannot be read counts 0.
    Exec(QStringLiteral("DROP TABLE tAreaRegionAvailable"));
    EXPECT_EQ(Fill(DisplayKind::DatabaseRoot).at(0).texts, (QStringList{"0", "0", "0"}));
}

} // namespace
