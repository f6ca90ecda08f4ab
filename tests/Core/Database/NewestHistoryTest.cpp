// The newest leak entry per location (the saved query qGetLastHistoryEntry
// and the in-leak filter) is read by index seeks; these tests hold it to the
// plain grouping form it replaces, on histories with ties, gaps and strays.

#include "Core/Database/SqlConnection.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// InLeak passes this as the filter argument of GetFilteredLocations, so the seeks read the newest
// entry per location and keep only leaks.
constexpr int kInLeakFilter = 2; // the tree's "in leak" filter

// The forms the seeks replace: a grouping over the whole history.
const char* const kGroupedNewest =
    "SELECT MAX(tHistory.DateTime) AS MaxOfDateTime, tHistory.LocationRef AS LocationRef, tKalvo.DMA AS DMA"
    " FROM tHistory LEFT JOIN tKalvo ON tKalvo.LocationRef = tHistory.LocationRef"
    " GROUP BY tHistory.LocationRef, tKalvo.DMA";

// Joins the grouping form back to tHistory on both location and newest time, so each location
// yields its rows at that time. The inner join with tKalvo drops history whose location has no
// unit, and grouping by Status merges equal rows and splits a mixed tie. For TIE the newest time
// holds 'No Leak' and 'Leak', giving two groups, and HAVING keeps one, so TIE appears once.
// UNDATED's newest time is NULL, which equals nothing, so it never appears.
QString GroupedInLeak(const QString& dmaCondition)
{
    return QStringLiteral("SELECT tHistory.LocationRef, tKalvo.Dormant FROM (%1) AS Newest"
                          " INNER JOIN tHistory ON Newest.MaxOfDateTime = tHistory.DateTime"
                          " AND Newest.LocationRef = tHistory.LocationRef"
                          " INNER JOIN tKalvo ON tKalvo.LocationRef = tHistory.LocationRef"
                          " GROUP BY tHistory.LocationRef, tKalvo.Dormant, tHistory.Status, Newest.DMA"
                          " HAVING tHistory.Status = 'Leak' AND %2")
        .arg(QLatin1String(kGroupedNewest), dmaCondition);
}

class NewestHistoryTest : public DatabaseFixture
{
protected:
    // Serial and SIM are derived from the location, so each unit row differs, for example 'TIE-S'
    // and 'TIE-SIM'. A null QVariant for dma stores NULL, which the general DMA selects.
    void AddUnit(const QString& location, const QVariant& dma, bool dormant = false)
    {
        Sql(QStringLiteral(
                "INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber, Dormant) VALUES (?, ?, ?, ?, ?)"),
            {location, dma, location + QStringLiteral("-S"), location + QStringLiteral("-SIM"), dormant});
    }

    // Level and spread are fixed at 30 and 5, so only location, status and time vary; a null
    // QVariant for location or time writes NULL.
    void AddEntry(const QVariant& location, const QString& status, const QVariant& when)
    {
        Sql(QStringLiteral(
                "INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread) VALUES (?, ?, ?, 30, 5)"),
            {location, status, when});
    }

    // Every row of a query as one text per row, sorted.
    QStringList Rows(const QString& sql, const QVariantList& values = {})
    {
        // The checks are EXPECT rather than ASSERT, so a failed exec reports its SQL and the
        // method returns an empty list.
        SqlConnection connection;
        EXPECT_EQ(connection.Open(copy.Path()), SqlConnection::OpenResult::Opened);
        QSqlQuery query(connection.Database());
        query.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        EXPECT_TRUE(query.exec()) << qPrintable(sql);
        QStringList rows;
        while (query.next()) {
            QStringList fields;
            for (int column = 0; column < query.record().count(); ++column)
                fields << (query.isNull(column) ? QStringLiteral("NULL") : query.value(column).toString());
            rows << fields.join(QLatin1Char('|'));
        }
        // Sorting makes the comparison independent of the order each query returns rows in.
        rows.sort();
        return rows;
    }

    // Each row comes back as 'location|dormant', for example 'TIE|1' for the dormant unit. The
    // list is left unsorted, so the caller sees the order GetFilteredLocations gives; it is empty
    // when no recordset is handed out.
    QStringList InLeak(const QString& dma)
    {
        std::unique_ptr<Recordset> rows;
        EXPECT_TRUE(db.GetFilteredLocations(dma, kInLeakFilter, rows)) << db.GetLastErrorId();
        QStringList locations;
        if (!rows)
            return locations;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            locations << rows->Text(0) + QLatin1Char('|') + rows->Text(1);
        return locations;
    }

    // Nine units, eight of them with history, plus two stray histories. Each covers a case the two
    // forms must agree on: a newest leak written in lowercase, a leak followed by no leak, mixed,
    // quiet and double-leak ties, a unit without history, another DMA, a NULL DMA and a NULL time.
    void ArrangeNetwork()
    {
        const QDateTime day1(QDate(2024, 5, 1), QTime(3, 0));
        const QDateTime day2(QDate(2024, 5, 2), QTime(3, 0));
        AddUnit(QStringLiteral("LEAK"), QStringLiteral("North"));
        AddUnit(QStringLiteral("WASLEAK"), QStringLiteral("North"));
        AddUnit(QStringLiteral("TIE"), QStringLiteral("North"), true);
        AddUnit(QStringLiteral("TIE-QUIET"), QStringLiteral("North"));
        AddUnit(QStringLiteral("TIE-BOTH"), QStringLiteral("North"));
        AddUnit(QStringLiteral("EMPTY"), QStringLiteral("North"));
        AddUnit(QStringLiteral("SOUTH"), QStringLiteral("South"));
        AddUnit(QStringLiteral("NODMA"), QVariant());
        AddUnit(QStringLiteral("UNDATED"), QStringLiteral("North"));
        AddEntry(QStringLiteral("LEAK"), QStringLiteral("No Leak"), day1);
        AddEntry(QStringLiteral("LEAK"), QStringLiteral("leak"), day2);
        AddEntry(QStringLiteral("WASLEAK"), QStringLiteral("Leak"), day1);
        AddEntry(QStringLiteral("WASLEAK"), QStringLiteral("No Leak"), day2);
        // Two entries at the newest time: in leak when either is a leak.
        AddEntry(QStringLiteral("TIE"), QStringLiteral("No Leak"), day2);
        AddEntry(QStringLiteral("TIE"), QStringLiteral("Leak"), day2);
        AddEntry(QStringLiteral("TIE"), QStringLiteral("No Leak"), day1);
        AddEntry(QStringLiteral("TIE-QUIET"), QStringLiteral("No Leak"), day2);
        AddEntry(QStringLiteral("TIE-QUIET"), QStringLiteral("No Leak"), day2);
        AddEntry(QStringLiteral("TIE-BOTH"), QStringLiteral("Leak"), day2);
        AddEntry(QStringLiteral("TIE-BOTH"), QStringLiteral("Leak"), day2);
        AddEntry(QStringLiteral("SOUTH"), QStringLiteral("Leak"), day1);
        AddEntry(QStringLiteral("NODMA"), QStringLiteral("Leak"), day1);
        AddEntry(QStringLiteral("UNDATED"), QStringLiteral("Leak"), QVariant());
        // History left behind by units no longer in the table, and a row
        // without a location.
        AddEntry(QStringLiteral("GONE"), QStringLiteral("Leak"), day2);
        AddEntry(QVariant(), QStringLiteral("Leak"), day1);
    }
};

TEST_F(NewestHistoryTest, SavedQueryMatchesTheGroupingForm)
{
    EXPECT_TRUE(Rows(QStringLiteral("SELECT MaxOfDateTime, LocationRef, DMA FROM qGetLastHistoryEntry")).isEmpty());
    ArrangeNetwork();
    const QStringList grouped = Rows(QLatin1String(kGroupedNewest));
    // Ten groups: the eight units with history, GONE, and the row without a location. EMPTY has no
    // group because the grouping starts from tHistory.
    EXPECT_EQ(grouped.size(), 10);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MaxOfDateTime, LocationRef, DMA FROM qGetLastHistoryEntry")), grouped);
    // GONE has no unit, so the left join leaves its DMA NULL, as it does for the row without a
    // location.
    EXPECT_TRUE(grouped.contains(QStringLiteral("2024-05-02 03:00:00|GONE|NULL")));
    EXPECT_TRUE(grouped.contains(QStringLiteral("NULL|UNDATED|North")));
}

TEST_F(NewestHistoryTest, InLeakFilterMatchesTheGroupingForm)
{
    const QString general = StringTable::Text(IDS_GENERAL_DMA);
    EXPECT_TRUE(InLeak(QStringLiteral("North")).isEmpty());
    ArrangeNetwork();
    const struct
    {
        QString dma;
        QString groupedCondition;
        QVariantList values;
    } cases[] = {
        {QStringLiteral("North"), QStringLiteral("Newest.DMA = ?"), {QStringLiteral("North")}},
        {QStringLiteral("South"), QStringLiteral("Newest.DMA = ?"), {QStringLiteral("South")}},
        {QStringLiteral("East"), QStringLiteral("Newest.DMA = ?"), {QStringLiteral("East")}},
        {general, QStringLiteral("Newest.DMA IS NULL"), {}},
    };
    for (const auto& c : cases) {
        // East has no units, so both forms must come back empty; the general DMA maps to an IS
        // NULL condition with nothing to bind.
        const QStringList grouped = Rows(GroupedInLeak(c.groupedCondition), c.values);
        QStringList seeks = InLeak(c.dma);
        seeks.sort();
        EXPECT_EQ(seeks, grouped) << qPrintable(c.dma);
    }
    EXPECT_EQ(InLeak(QStringLiteral("North")), (QStringList{"LEAK|0", "TIE|1", "TIE-BOTH|0"})); // by location
    // Only NODMA is listed. GONE and the row without a location also lack a DMA, but they have no
    // unit, so neither form lists them.
    EXPECT_EQ(InLeak(general), QStringList{"NODMA|0"});
}

} // namespace
