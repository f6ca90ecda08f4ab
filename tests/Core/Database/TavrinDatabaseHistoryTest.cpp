/*
 * Tests of the location history, DMA counts, filtered location lists and stored histograms of the
 * database, plus the hex decoding of histogram bins. The fixture helpers write tHistory entries
 * and tKalvo units by raw SQL. Each test then reads them back through one database call and
 * compares rows, counts or error ids. A failing call leaves an error id that GetLastErrorId
 * returns, and several tests check it straight after the failure.
 */
#include "Core/Database/TavrinDatabase.h"

#include "Core/Database/HistogramData.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"

#include <functional>

namespace {

class HistoryTest : public DatabaseFixture
{
protected:
    // Writes one history entry with a fixed level and spread and returns MAX(EventID), which the
    // tests use as the id of the entry just added.
    int AddEntry(const QString& location, const QString& status, const QDateTime& when)
    {
        Sql(QStringLiteral(
                "INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread) VALUES (?, ?, ?, 30, 5)"),
            {location, status, when});
        return Sql(QStringLiteral("SELECT MAX(EventID) FROM tHistory")).toInt();
    }

    void AddUnit(const QString& location, const QVariant& dma)
    {
        // Serial and SIM numbers are built from the location so that each unit gets its own. A
        // null dma gives a unit outside any DMA.
        Sql(QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber) VALUES (?, ?, ?, ?)"),
            {location, dma, location + QStringLiteral("-S"), location + QStringLiteral("-SIM")});
    }

    QStringList Locations(const QString& dma, int filter)
    {
        std::unique_ptr<Recordset> rows;
        // The error id is printed when the call fails, and a null recordset then yields an empty
        // list.
        EXPECT_TRUE(db.GetFilteredLocations(dma, filter, rows)) << db.GetLastErrorId();
        QStringList locations;
        if (!rows)
            return locations;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            locations << rows->Text(0);
        // Sorting makes the comparisons independent of the order the query returns.
        locations.sort();
        return locations;
    }
};

TEST_F(HistoryTest, ListsALocationsEntriesNewestFirst)
{
    AddEntry(QStringLiteral("A"), QStringLiteral("No Leak"), QDateTime(QDate(2024, 1, 1), QTime(3, 0)));
    AddEntry(QStringLiteral("A"), QStringLiteral("Leak"), QDateTime(QDate(2024, 1, 3), QTime(3, 0)));
    AddEntry(QStringLiteral("B"), QStringLiteral("Leak"), QDateTime(QDate(2024, 1, 2), QTime(3, 0)));
    std::unique_ptr<Recordset> rows;
    // Two of the three entries belong to A, and the first row is the newest one, 3 January.
    ASSERT_TRUE(db.GetLocationHistory(QStringLiteral("A"), rows));
    ASSERT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->Text(1), QStringLiteral("Leak"));
    EXPECT_EQ(rows->DateTime(2), QDateTime(QDate(2024, 1, 3), QTime(3, 0)));
    EXPECT_EQ(rows->Int(5), 0); // not repaired by default

    // The output pointer must be empty on entry. One that already holds rows is refused as a bad
    // parameter, and so is an empty location.
    std::unique_ptr<Recordset> again = std::move(rows);
    EXPECT_FALSE(db.GetLocationHistory(QStringLiteral("A"), again));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
    std::unique_ptr<Recordset> none;
    EXPECT_FALSE(db.GetLocationHistory(QString(), none));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

TEST_F(HistoryTest, CountsTheHistoryOfADma)
{
    AddUnit(QStringLiteral("A"), QStringLiteral("North"));
    AddUnit(QStringLiteral("B"), QVariant());
    for (int day = 1; day <= 3; ++day)
        AddEntry(QStringLiteral("A"), QStringLiteral("Leak"), QDateTime(QDate(2024, 1, day), QTime(3, 0)));
    AddEntry(QStringLiteral("B"), QStringLiteral("Leak"), QDateTime(QDate(2024, 1, 1), QTime(3, 0)));
    AddEntry(QStringLiteral("GONE"), QStringLiteral("Leak"), QDateTime(QDate(2024, 1, 1), QTime(3, 0)));
    int count = 0;
    ASSERT_TRUE(db.GetHistoryCountInDMA(QStringLiteral("North"), count));
    // North counts A's three entries. B's entry has a null DMA and GONE has no unit, so neither is
    // counted.
    EXPECT_EQ(count, 3);
    // An empty DMA name counts the entries of units without a DMA, here B's one.
    ASSERT_TRUE(db.GetHistoryCountInDMA(QString(), count));
    EXPECT_EQ(count, 1);
}

TEST_F(HistoryTest, MarksRepairsNotesAndDeletesOneEntry)
{
    const int id = AddEntry(QStringLiteral("A"), QStringLiteral("Leak"), QDateTime(QDate(2024, 1, 1), QTime(3, 0)));
    // Marking repaired sets Repaired to 1, and MarkAsLeak sets it back to 0.
    ASSERT_TRUE(db.MarkLeakRepaired(id));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Repaired FROM tHistory")).toInt(), 1);
    ASSERT_TRUE(db.MarkAsLeak(id));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Repaired FROM tHistory")).toInt(), 0);

    ASSERT_TRUE(db.UpdateEventNotes(id, QStringLiteral("dug up")));
    QString notes;
    ASSERT_TRUE(db.GetEventNotes(id, notes));
    EXPECT_EQ(notes, QStringLiteral("dug up"));

    // An empty string stores NULL, while ClearEventNotes below stores a non-null value.
    // GetEventNotes reads both as empty.
    ASSERT_TRUE(db.UpdateEventNotes(id, QString()));
    EXPECT_TRUE(Sql(QStringLiteral("SELECT Notes FROM tHistory")).isNull());
    ASSERT_TRUE(db.GetEventNotes(id, notes));
    EXPECT_TRUE(notes.isEmpty());

    ASSERT_TRUE(db.ClearEventNotes(id));
    EXPECT_FALSE(Sql(QStringLiteral("SELECT Notes FROM tHistory")).isNull());
    ASSERT_TRUE(db.GetEventNotes(id, notes));
    EXPECT_TRUE(notes.isEmpty());

    ASSERT_TRUE(db.DeleteEvent(id));
    // Once the entry is gone, each operation fails with its own error id, checked in turn straight
    // after each call.
    const struct
    {
        std::function<bool()> operation;
        int error;
    } afterDeletion[] = {
        {[&] { return db.MarkLeakRepaired(id); }, IDS_REPAIRED_NOT_SET},
        {[&] { return db.MarkAsLeak(id); }, IDS_LEAK_NOT_SET},
        {[&] { return db.GetEventNotes(id, notes); }, IDS_EVENT_NOT_FOUND},
        {[&] { return db.UpdateEventNotes(id, QStringLiteral("x")); }, IDS_NOTES_NOT_UPDATED},
        {[&] { return db.ClearEventNotes(id); }, IDS_EVENT_NOT_FOUND},
        {[&] { return db.DeleteEvent(id); }, IDS_EVENT_NOT_DELETED},
    };
    for (const auto& c : afterDeletion) {
        EXPECT_FALSE(c.operation());
        EXPECT_EQ(db.GetLastErrorId(), c.error);
    }
    EXPECT_EQ(Count(QStringLiteral("tHistory")), 0);
}

TEST_F(HistoryTest, FiltersLocationsOfADma)
{
    // The general name selects units with no DMA, so it must exist in the string table.
    const QString general = StringTable::Text(IDS_GENERAL_DMA);
    ASSERT_FALSE(general.isEmpty());
    // now: 2024-05-14 12:00
    AddUnit(QStringLiteral("LOW"), QStringLiteral("North"));
    AddUnit(QStringLiteral("LOW-NODMA"), QVariant());
    AddUnit(QStringLiteral("FULL-NODMA"), QVariant());
    AddUnit(QStringLiteral("SILENT11"), QStringLiteral("North"));
    AddUnit(QStringLiteral("SILENT10"), QStringLiteral("North"));
    AddUnit(QStringLiteral("CLOCK"), QStringLiteral("North"));
    AddUnit(QStringLiteral("CHANGED"), QStringLiteral("North"));
    AddUnit(QStringLiteral("CHANGED-OLD"), QStringLiteral("North"));
    AddUnit(QStringLiteral("LEAK"), QStringLiteral("North"));
    AddUnit(QStringLiteral("WASLEAK"), QStringLiteral("North"));
    // Every unit starts with battery 3.65, no change flag, all reports at 08:00 on 14 May and the
    // unit clock at 07:59.
    Sql(QStringLiteral(
        "UPDATE tKalvo SET KalvoBattery = 3.65, ChangedState = 0, "
        "LastReportDateTavrin = '2024-05-14 08:00:00', LastReportNetworkTimestamp = '2024-05-14 08:00:00', "
        "LastReportDateKalvo = '2024-05-14 00:00:00', LastReportTimeKalvo = '1899-12-30 07:59:00'"));
    // All units except the two LOW ones are raised to 4.7, so only those two are low on battery.
    Sql(QStringLiteral("UPDATE tKalvo SET KalvoBattery = 4.7 WHERE LocationRef NOT IN ('LOW', 'LOW-NODMA')"));
    // SILENT11 last reported at 3 May 23:59 and SILENT10 at 4 May 00:00:01. These fall on either
    // side of the midnight that starts 4 May, ten days before 14 May.
    Sql(QStringLiteral(
        "UPDATE tKalvo SET LastReportDateTavrin = '2024-05-03 23:59:00' WHERE LocationRef = 'SILENT11'"));
    Sql(QStringLiteral(
        "UPDATE tKalvo SET LastReportDateTavrin = '2024-05-04 00:00:01' WHERE LocationRef = 'SILENT10'"));
    // Only CLOCK's own clock time (21:00) is far from its 08:00 report; on the other units the two
    // are one minute apart.
    Sql(QStringLiteral("UPDATE tKalvo SET LastReportTimeKalvo = '1899-12-30 21:00:00' WHERE LocationRef = 'CLOCK'"));
    Sql(QStringLiteral("UPDATE tKalvo SET ChangedState = 1 WHERE LocationRef IN ('CHANGED', 'CHANGED-OLD')"));
    // CHANGED-OLD keeps the change flag, but its last report falls on 13 May, before the current
    // day.
    Sql(QStringLiteral(
        "UPDATE tKalvo SET LastReportDateTavrin = '2024-05-13 23:59:00' WHERE LocationRef = 'CHANGED-OLD'"));
    // LEAK's newest entry is Leak and WASLEAK's newest is No Leak, so only the latest status
    // decides the leak filter.
    AddEntry(QStringLiteral("LEAK"), QStringLiteral("No Leak"), QDateTime(QDate(2024, 5, 1), QTime(3, 0)));
    AddEntry(QStringLiteral("LEAK"), QStringLiteral("Leak"), QDateTime(QDate(2024, 5, 2), QTime(3, 0)));
    AddEntry(QStringLiteral("WASLEAK"), QStringLiteral("Leak"), QDateTime(QDate(2024, 5, 1), QTime(3, 0)));
    AddEntry(QStringLiteral("WASLEAK"), QStringLiteral("No Leak"), QDateTime(QDate(2024, 5, 2), QTime(3, 0)));

    // Filter 1 lists low-battery units, within North or, under the general name, among units
    // without a DMA.
    EXPECT_EQ(Locations(QStringLiteral("North"), 1), QStringList{"LOW"});
    EXPECT_EQ(Locations(general, 1), QStringList{"LOW-NODMA"});
    // Filter 0 lists every unit of the given DMA.
    EXPECT_EQ(Locations(general, 0), (QStringList{"FULL-NODMA", "LOW-NODMA"}));
    // Filter 6 returns all eight North units.
    EXPECT_EQ(Locations(QStringLiteral("North"), 6).size(), 8);
    EXPECT_EQ(Locations(QStringLiteral("North"), 2), QStringList{"LEAK"});
    // Only the report from before 4 May counts as silent.
    EXPECT_EQ(Locations(QStringLiteral("North"), 3), QStringList{"SILENT11"});
    EXPECT_EQ(Locations(QStringLiteral("North"), 4), QStringList{"CLOCK"});
    // CHANGED-OLD is left out because its last report is from 13 May rather than 14 May.
    EXPECT_EQ(Locations(QStringLiteral("North"), 5), QStringList{"CHANGED"});

    std::unique_ptr<Recordset> rows;
    // Filters outside 0 to 6 are refused, and so is an empty DMA name.
    for (int bad : {-1, 7}) {
        EXPECT_FALSE(db.GetFilteredLocations(QStringLiteral("North"), bad, rows));
        EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
    }
    EXPECT_FALSE(db.GetFilteredLocations(QString(), 0, rows));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

TEST_F(HistoryTest, ReadsAStoredHistogramAndItsBins)
{
    // The data is 200 hex digits, two per bin: FF for bin 0, 00 for bin 1 and 0a (10) for bins 2
    // to 99.
    const QString data = QStringLiteral("FF00") + QStringLiteral("0a").repeated(98);
    // The second histogram holds 'zz', which is not hex, and a scale of 65535.
    Sql(QStringLiteral("INSERT INTO tHistogram (LocationRef, DateTime, Data, Type, Scale) VALUES "
                       "('A', '2024-02-01 10:00:00', ?, 'LH', -3), ('A', '2024-02-02 10:00:00', 'zz', 'RH', 65535)"),
        {data});
    int count = -1;
    std::unique_ptr<Recordset> rows;
    // count receives the number of A's histograms, here 2, and rows lists them newest first.
    ASSERT_TRUE(db.GetLocationHistograms(QStringLiteral("A"), count, rows));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rows->Text(4), QStringLiteral("RH")); // newest first, on the first row
    const int newest = rows->Int(0);
    rows->MoveNext();
    const int oldest = rows->Int(0);

    CHistogramData histogram;
    ASSERT_TRUE(db.GetHistogram(oldest, &histogram));
    EXPECT_EQ(histogram.GetID(), oldest);
    EXPECT_EQ(histogram.GetLocation(), QStringLiteral("A"));
    EXPECT_EQ(histogram.GetDateTime(), QDateTime(QDate(2024, 2, 1), QTime(10, 0)).toSecsSinceEpoch());
    EXPECT_EQ(histogram.GetData(), data);
    EXPECT_EQ(histogram.GetBin(0), 255);
    EXPECT_EQ(histogram.GetBin(1), 0);
    EXPECT_EQ(histogram.GetBin(99), 10);
    // 'LH' reads back as type 0 and 'RH' as type 1.
    EXPECT_EQ(histogram.GetType(), 0);
    EXPECT_EQ(histogram.GetScale(), -3);

    ASSERT_TRUE(db.GetHistogram(newest, &histogram));
    EXPECT_EQ(histogram.GetType(), 1);
    // The stored 65535 reads back as -1, and the non-hex 'zz' leaves bin 0 at 0.
    EXPECT_EQ(histogram.GetScale(), -1);
    EXPECT_EQ(histogram.GetBin(0), 0);

    // An unknown id is not found, while id 0 and a null histogram are refused as bad parameters.
    EXPECT_FALSE(db.GetHistogram(999, &histogram));
    EXPECT_EQ(db.GetLastErrorId(), IDS_HISTOGRAM_NOT_FOUND);
    EXPECT_FALSE(db.GetHistogram(0, &histogram));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
    EXPECT_FALSE(db.GetHistogram(oldest, nullptr));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);

    std::unique_ptr<Recordset> empty;
    // A location with no histograms still succeeds, with count 0.
    ASSERT_TRUE(db.GetLocationHistograms(QStringLiteral("B"), count, empty));
    EXPECT_EQ(count, 0);
}

TEST(HistogramDataTest, DecodesTwoHexDigitsPerBinAndNeverReadsPastTheText)
{
    // In the damaged case the pairs G1, 12, 1x and ee give bins 0, 18 (0x12), 0 and 238 (0xee). In
    // the short case '1020F', the pairs 10 and 20 give 16 and 32 and the lone F gives nothing.
    const struct
    {
        QString data;
        std::vector<std::pair<int, int>> bins; // index, value
    } cases[] = {
        {QStringLiteral("FF00") + QStringLiteral("00").repeated(98), {{0, 255}, {1, 0}, {99, 0}}},
        {QStringLiteral("ff7f") + QStringLiteral("Ab").repeated(98), {{0, 255}, {1, 127}, {99, 171}}},
        // Short: what is missing reads 0; an odd last digit too.
        {QStringLiteral("1020F"), {{0, 16}, {1, 32}, {2, 0}, {50, 0}}},
        {QString(), {{0, 0}, {99, 0}}},
        // Damaged digits read 0; their neighbours are kept.
        {QStringLiteral("G1121x") + QStringLiteral("ee").repeated(97), {{0, 0}, {1, 18}, {2, 0}, {3, 238}}},
        // Beyond 200 digits nothing is read.
        {QStringLiteral("01").repeated(100) + QStringLiteral("FF"), {{99, 1}}},
    };
    // Each case sets the text, checks that it is kept unchanged, then reads the listed bins. Bins
    // 100 and -1 lie outside 0 to 99 and read 0 in every case.
    for (const auto& c : cases) {
        CHistogramData histogram;
        histogram.SetData(c.data);
        EXPECT_EQ(histogram.GetData(), c.data);
        for (const auto& [index, value] : c.bins)
            EXPECT_EQ(histogram.GetBin(index), value) << qPrintable(c.data) << " bin " << index;
        EXPECT_EQ(histogram.GetBin(100), 0);
        EXPECT_EQ(histogram.GetBin(-1), 0);
    }
}

} // namespace
