// The counts of an area/region's page in the list and in the graph, counted
// by the database, against the same counts made by reading every listed
// logger and its history, under every list filter.

#include "Core/Database/Recordset.h"
#include "Core/Shell/ListFilter.h"
#include "Support/LoggerListFixture.h"

namespace {

const QString kArea = QStringLiteral("Norte");

// There are four counts: loggers listed for the area, history rows summed over them, loggers shown
// in the graph, and graph loggers with at least one history row.
struct AreaCounts
{
    int listLoggers = 0;
    int listReports = 0;
    int graphLoggers = 0;
    int graphWithHistory = 0;

    // Defaulted equality lets EXPECT_EQ compare all four counts at once, and the stream operator
    // below prints them on a mismatch.
    bool operator==(const AreaCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AreaCounts& c)
{
    return out << "{" << c.listLoggers << ", " << c.listReports << ", " << c.graphLoggers << ", " << c.graphWithHistory
               << "}";
}

class AreaRegionCountsTest : public LoggerListFixture
{
protected:
    // The area is stored in the Database column of tNoctal, and every column is bound in the order
    // of the placeholders.
    void AddInstalledLogger(const QString& serial, const QString& serialAlphabet, const QString& area,
                            const QString& activity, const QString& repeater, const QString& location)
    {
        Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, "
                            "SMSRepeaterTEL, LocationNumber) VALUES (?, ?, ?, ?, ?, ?)"),
             {serial, area, serialAlphabet, activity, repeater, location});
    }
    // Each history row is dated at midnight and always has the status 'Leak'.
    void AddRow(const QString& serial, const QString& serialAlphabet, const QString& area, const QDate& day)
    {
        Exec(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status) "
                            "VALUES (?, ?, ?, ?, 'Leak')"),
             {serial, area, serialAlphabet, day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    }

    // Every listed logger and its history read into recordsets and counted,
    // the way the pages counted before the database did.
    AreaCounts CountedByReading()
    {
        const ListFilter& filter = app.GetListFilter();
        AreaCounts counts;
        // List part: each logger of the area adds the rows of its filtered history. A logger
        // listed twice is visited twice, so it adds its rows twice.
        std::unique_ptr<Recordset> loggers;
        EXPECT_TRUE(document->GetAreaRegionNoctals(kArea, loggers));
        for (loggers->MoveFirst(); !loggers->IsEOF(); loggers->MoveNext()) {
            ++counts.listLoggers;
            std::unique_ptr<Recordset> history;
            if (document->GetFilteredNoctalHistory(loggers->Text(2), loggers->Text(0), kArea, history))
                counts.listReports += history->RowCount();
        }
        // Graph part: the loggers are read again, this time narrowed by location number when that
        // filter is on.
        loggers.reset();
        const bool listed = filter.m_bFilterLocationNumber
            ? document->GetNoctalsByLocationNumber(kArea, filter.m_FilterLocationNumber, loggers)
            : document->GetAreaRegionNoctals(kArea, loggers);
        EXPECT_TRUE(listed);
        // When any date or leak filter is on, a logger reaches the graph only if its history has
        // rows. Otherwise every logger counts, except the placeholder.
        const bool readingsFiltered = filter.m_bFilterDate || filter.m_bFilterLeakOnly || filter.m_bFilterNoLeakOnly;
        for (loggers->MoveFirst(); !loggers->IsEOF(); loggers->MoveNext()) {
            // The check matches only the exact spelling "dummy", so the "DUMMY" logger stays in
            // the graph counts.
            if (loggers->Text(0) == QLatin1String("dummy"))
                continue;
            std::unique_ptr<Recordset> history;
            EXPECT_TRUE(document->GetNoctalHistory(loggers->Text(2), loggers->Text(0), kArea, history));
            const bool hasReadings = history->RowCount() > 0;
            if (!readingsFiltered || hasReadings)
                ++counts.graphLoggers;
            if (hasReadings)
                ++counts.graphWithHistory;
        }
        return counts;
    }

    AreaCounts CountedByDatabase()
    {
        const ListFilter& filter = app.GetListFilter();
        AreaCounts counts;
        EXPECT_TRUE(document->CountAreaRegionNoctalHistory(kArea, counts.listLoggers, counts.listReports));
        // A null location pointer means no location filter. Otherwise the filter's number is
        // passed by address.
        EXPECT_TRUE(document->CountAreaRegionNoctalsWithHistory(
            kArea, filter.m_bFilterLocationNumber ? &filter.m_FilterLocationNumber : nullptr, counts.graphLoggers,
            counts.graphWithHistory));
        // This is the same rule as the reading path: under a reading filter, the graph counts only
        // loggers that have history.
        if (filter.m_bFilterDate || filter.m_bFilterLeakOnly || filter.m_bFilterNoLeakOnly)
            counts.graphLoggers = counts.graphWithHistory;
        return counts;
    }
};

TEST_F(AreaRegionCountsTest, TheDatabaseCountsWhatReadingTheRowsCountedUnderEveryFilter)
{
    const QDate may(2024, 5, 10);
    const QDate june(2024, 6, 10);
    AddArea(kArea);
    AddArea(QStringLiteral("Sur"));
    AddInstalledLogger("00000001", "00000001 (a)", "Norte", "ACTIVE", "+34600000001", "L1");
    AddRow("00000001", "00000001 (a)", "Norte", may);
    AddRow("00000001", "00000001 (a)", "Norte", may.addDays(1));
    AddRow("00000001", "00000001 (A)", "NORTE", june); // the same logger, written in other case
    AddRow("00000001", "00000001 (a)", "Sur", may);    // another area's row of the same alphabet
    AddRow("99999999", "00000001 (a)", "Norte", may);  // another serial's row of the same alphabet
    AddInstalledLogger("00000002", "00000002 (a)", "Norte", "INACTIVE", "+34600000002", "L2");
    AddRow("00000002", "00000002 (a)", "Norte", june);
    // The lower-case area "norte" is still part of the area's list and adds to its seven listed
    // loggers.
    AddInstalledLogger("00000003", "00000003 (a)", "norte", "ACTIVE", "+34600000001", "L1"); // no history
    // A logger listed twice counts its rows twice in the list.
    AddInstalledLogger("00000004", "00000004 (b)", "Norte", "ACTIVE", "+34600000002", "L2");
    AddInstalledLogger("00000004", "00000004 (b)", "Norte", "ACTIVE", "+34600000002", "L2");
    AddRow("00000004", "00000004 (b)", "Norte", may);
    // The placeholder of an empty area/region counts in the list only.
    AddInstalledLogger("dummy", "dummy", "Norte", "ACTIVE", "", "");
    AddRow("dummy", "dummy", "Norte", may);
    AddInstalledLogger("DUMMY", "DUMMY", "Norte", "ACTIVE", "", "");
    AddInstalledLogger("00000005", "00000005 (a)", "Sur", "ACTIVE", "+34600000001", "L1");
    AddRow("00000005", "00000005 (a)", "Sur", may);

    struct Case
    {
        const char* name;
        int date; // 0 off, 1 May, 2 a month without rows
        const char* location;
        const char* repeater;
        int active;
        int inactive;
        int leak;
        int noLeak;
    };
    // Each case sets every filter field, so nothing carries over from the case before. The
    // activity and leak values are 0 or 1 and are stored as booleans.
    const Case cases[] = {
        {"no filter", 0, nullptr, nullptr, 0, 0, 0, 0},
        {"dates with rows", 1, nullptr, nullptr, 0, 0, 0, 0},
        {"dates without rows", 2, nullptr, nullptr, 0, 0, 0, 0},
        {"location number", 0, "L1", nullptr, 0, 0, 0, 0},
        {"location number and dates", 1, "L2", nullptr, 0, 0, 0, 0},
        {"unknown location number", 0, "L9", nullptr, 0, 0, 0, 0},
        {"repeater", 0, nullptr, "+34600000001", 0, 0, 0, 0},
        {"repeater and location", 0, "L2", "+34600000002", 0, 0, 0, 0},
        {"leak only", 0, nullptr, nullptr, 0, 0, 1, 0},
        {"no leak only", 0, nullptr, nullptr, 0, 0, 0, 1},
        {"leak only and dates", 1, nullptr, nullptr, 0, 0, 1, 0},
        {"active only", 0, nullptr, nullptr, 1, 0, 0, 0},
        {"inactive only", 0, nullptr, nullptr, 0, 1, 0, 0},
        {"both activities, repeater ignored", 0, nullptr, "+34600000001", 1, 1, 0, 0},
        {"active, repeater and dates", 1, nullptr, "+34600000002", 1, 0, 0, 0},
        {"inactive with location", 0, "L2", nullptr, 0, 1, 0, 1},
    };
    ListFilter& filter = app.GetListFilter();
    const auto apply = [&filter](const Case& c) {
        filter.m_bFilterDate = c.date != 0;
        // The date strings are set even when the date flag is off, in which case they go unused.
        // July has no history rows at all.
        filter.m_FilterDateStartQuery = c.date == 1 ? QStringLiteral("2024/5/1") : QStringLiteral("2024/7/1");
        filter.m_FilterDateEndQuery = c.date == 1 ? QStringLiteral("2024/5/31") : QStringLiteral("2024/7/31");
        filter.m_bFilterLocationNumber = c.location != nullptr;
        filter.m_FilterLocationNumber = QString::fromLatin1(c.location);
        filter.m_bFilterSendraSim = c.repeater != nullptr;
        filter.m_FilterSendraSim = QString::fromLatin1(c.repeater);
        filter.m_bFilterActiveOnly = c.active;
        filter.m_bFilterInactiveOnly = c.inactive;
        filter.m_bFilterLeakOnly = c.leak;
        filter.m_bFilterNoLeakOnly = c.noLeak;
    };
    // The case name is printed on failure, so a mismatch points to the filter that caused it.
    for (const Case& c : cases) {
        apply(c);
        EXPECT_EQ(CountedByDatabase(), CountedByReading()) << c.name;
    }

    // The fixture does tell the forms apart: none of the counts is zero.
    apply(cases[0]);
    // The last case left filters set, so no filter is applied again first. Seven listed are
    // 00000001 to 00000003, 00000004 twice, "dummy" and "DUMMY". The six in the graph are those
    // seven less the exact "dummy".
    EXPECT_EQ(CountedByDatabase(), (AreaCounts{7, 8, 6, 5}));
}

} // namespace
