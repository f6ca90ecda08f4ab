// A Coronis XML import brings each logger's leak-state row in line with the
// days it stored, so that the list of loggers in leak, its printout and the
// summary's count agree with what the tree shows.

#include "Core/DataExchange/CoronisXmlImport.h"

#include "Core/Dialogs/LoggersInLeakList.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/Printing/DataPaneReport.h"
#include "Core/Summary/SummaryState.h"
#include "Core/Summary/SummaryStatusCounts.h"
#include "Support/CoronisXmlFiles.h"
#include "Support/DatabaseFixture.h"

#include <QMap>

namespace {

using CoronisXmlFiles::Record;

struct LeakRow
{
    int days = 0;
    QDate start;
    QDate last;
    bool operator==(const LeakRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LeakRow& row)
{
    return out << row.days << " " << qPrintable(row.start.toString(Qt::ISODate)) << " "
               << qPrintable(row.last.toString(Qt::ISODate));
}

// Short transactions, down to one entry each: the rows of one logger then
// arrive over several commits.
class CoronisImportLeakStateTest : public DatabaseFixture, public ::testing::WithParamInterface<int>
{
protected:
    void AddLogger(const QString& serial, int sensitivity)
    {
        Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, SensitivityFilter) VALUES (?, "
                           "'Norte', ?, ?)"),
            {serial, serial + QStringLiteral(" (a)"), sensitivity});
        Sql(QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) VALUES (?, ?, "
                           "'Norte')"),
            {serial, serial + QStringLiteral(" (a)")});
    }

    CoronisXmlImport::Outcome Import(const QList<CoronisXmlFiles::Log>& logs)
    {
        const QString path = copy.PathOf(QStringLiteral("readings.xml"));
        EXPECT_TRUE(CoronisXmlFiles::Write(path, CoronisXmlFiles::Document(logs)));
        CoronisXmlImport import(Services());
        CoronisImportPacing pacing;
        pacing.entriesPerTransaction = GetParam();
        pacing.pause = std::chrono::milliseconds(0);
        import.SetPacing(pacing);
        return import.ImportFile(path);
    }

    static CoronisXmlFiles::Log Day(int day, int serial, int level, int spread)
    {
        return {QDate(2024, 5, day).toString(Qt::ISODate) + QStringLiteral("T10:15:00"), Record(serial, level, spread)};
    }

    CTavrinDoc doc{app.Services()};
};

TEST_P(CoronisImportLeakStateTest, LoggersWhoseNewestDaysAreLeakAreListedAndCountedAlike)
{
    AddLogger(QStringLiteral("00300001"), 15);
    AddLogger(QStringLiteral("00300002"), 15);
    // Judged by its own setting: 10 above the spread is leak for it, not for the reading's status.
    AddLogger(QStringLiteral("00300004"), 8);
    // In leak since a day stored before; the import ends the run.
    Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread) "
                       "VALUES ('00300002', 'Norte', '00300002 (a)', '2024-05-09 00:00:00', 'Leak', 40, 20)"));
    Sql(QStringLiteral("UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = 1, LeakStartDate = '2024-05-09 "
                       "00:00:00', LeakLastRecordDate = '2024-05-09 00:00:00' WHERE Serial = '00300002'"));

    const CoronisXmlImport::Outcome outcome = Import({
        Day(10, 300001, 40, 25), // no leak
        Day(11, 300001, 40, 20),
        Day(12, 300001, 41, 20),
        Day(10, 300002, 40, 20),
        Day(11, 300002, 40, 25), // no leak: out of leak
        Day(12, 300004, 30, 20),
        // A logger the database does not know yet.
        Day(11, 500000, 40, 20),
        Day(12, 500000, 40, 20),
        Day(13, 500000, 40, 20),
    });
    ASSERT_EQ(outcome.storedCount, 9);

    const QList<CActiveLoggersLeakStateInfo> listed = LoggersInLeakList::Fill(doc, QString());
    QMap<QString, LeakRow> rows;
    for (const CActiveLoggersLeakStateInfo& row : listed)
        rows.insert(row.SerialAlphabet, {row.DaysInLeak, row.LeakStart.date(), row.LastLeakReport.date()});
    const QMap<QString, LeakRow> expected{
        {QStringLiteral("00300001 (a)"), {2, QDate(2024, 5, 11), QDate(2024, 5, 12)}},
        {QStringLiteral("00300004 (a)"), {1, QDate(2024, 5, 12), QDate(2024, 5, 12)}},
        {QStringLiteral("00500000 (a)"), {3, QDate(2024, 5, 11), QDate(2024, 5, 13)}},
    };
    EXPECT_EQ(rows, expected);

    // The printout reads the same rows.
    int printed = 0;
    ASSERT_TRUE(CDataPaneReport(doc, DisplayKind::DatabaseRoot).CountRows(printed));
    EXPECT_EQ(printed, expected.size());

    // The summary judges each logger's newest day itself.
    SummaryState summary;
    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    ASSERT_TRUE(counts.CountNoctalsInLeak());
    EXPECT_EQ(counts.GetLeakCount(), expected.size());
}

TEST_P(CoronisImportLeakStateTest, AFileTriedAgainRecountsTheDaysAnEarlierTryStored)
{
    // The earlier try stored the days and ended before its recount.
    AddLogger(QStringLiteral("00300001"), 15);
    for (const char* day : {"2024-05-11 00:00:00", "2024-05-12 00:00:00"})
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, "
                           "Spread) VALUES ('00300001', 'Norte', '00300001 (a)', ?, 'Leak', 40, 20)"),
            {QString::fromLatin1(day)});

    const CoronisXmlImport::Outcome outcome = Import({Day(11, 300001, 40, 20), Day(12, 300001, 40, 20)});
    EXPECT_EQ(outcome.storedCount, 0);
    EXPECT_FALSE(outcome.TryAgain());

    const QList<CActiveLoggersLeakStateInfo> listed = LoggersInLeakList::Fill(doc, QString());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].SerialAlphabet, QStringLiteral("00300001 (a)"));
    EXPECT_EQ(listed[0].DaysInLeak, 2);
}

INSTANTIATE_TEST_SUITE_P(Pacing, CoronisImportLeakStateTest, ::testing::Values(2000, 1));

} // namespace
