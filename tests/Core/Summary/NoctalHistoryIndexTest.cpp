/*
 * Tests CNoctalHistoryIndex over one logger's history rows, which SetUp stores as three days for a
 * logger whose setting is 12. Each test builds the index from the app and summary state, then
 * calls ShowLoggerDetails before FillHistory; the rows are read for the serial held in
 * m_SummarySelectedSerial. The checks cover the details block, newest-first rows, the computed
 * leak picture, searches that narrow the rows, click sorting and the CSV lines the export writes.
 * Search and sort act on rows already filled, so each search case fills a fresh index.
 */
#include "Core/Summary/NoctalHistoryIndex.h"

#include "SummaryFixture.h"

#include "Core/Summary/SummaryCsvExport.h"

#include <QFile>

namespace {

using History = CNoctalHistoryIndex;
using SummaryRowRules::LeakImage;

class NoctalHistoryIndexTest : public SummaryFixture
{
protected:
    void SetUp() override
    {
        SummaryFixture::SetUp();
        // Every expected date below assumes this format index, so 2024-05-01 is shown as 01/05/24.
        app.m_DateFormatIndex = 0; // "DD/MM/YY"
        // Location L1, address Calle Mayor and setting 12 reappear in the details and export
        // expectations; setting 12 is shown as Plastico 115%.
        AddLogger(kLogger, QStringLiteral("L1"), QStringLiteral("Calle Mayor"), QString(), 12);
        // The first two days store a status that their level and spread contradict, and the
        // battery texts OK and ok differ only in case, which the search and value checks rely on.
        AddReading(QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("Leak"), 40, 28, QStringLiteral("70%"),
                   QStringLiteral("OK"));
        AddReading(QStringLiteral("2024-05-02 00:00:00"), QStringLiteral("No Leak"), 40, 27, QString(),
                   QStringLiteral("Bajo"));
        AddReading(QStringLiteral("2024-05-03 00:00:00"), QStringLiteral("No Leak"), 8, 3, QStringLiteral("90%"),
                   QStringLiteral("ok"));
        // ShowLoggerDetails and FillHistory read the logger named here; an empty serial makes both
        // return false.
        summary.m_SummarySelectedSerial = kLogger;
    }

    void AddReading(const QString& date, const QString& status, int level, int spread, const QString& radio,
                    const QString& battery)
    {
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Status, Level, Spread, "
                           "NoctalRFSignalStrength, NoctalBatteryStatus) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {kLogger, date, status, level, spread, radio, battery});
    }

    // Collects the date column in display order, so one comparison checks both which rows remain
    // and their order.
    static QStringList Dates(const History& history)
    {
        QStringList dates;
        for (int row = 0; row < history.RowCount(); ++row)
            dates << history.CellText(row, History::DateColumn);
        return dates;
    }

    const QString kLogger = QStringLiteral("00000001 (a)");
};

TEST_F(NoctalHistoryIndexTest, ShowsTheSelectedLoggerAndItsRowsNewestFirst)
{
    History history(app, summary);
    ASSERT_TRUE(history.ShowLoggerDetails());
    ASSERT_TRUE(history.FillHistory());
    const History::Details& details = history.GetDetails();
    EXPECT_EQ(details.serialAlphabet, kLogger);
    EXPECT_EQ(details.installed, QStringLiteral("01/03/24"));
    EXPECT_EQ(details.locationNumber, QStringLiteral("L1"));
    EXPECT_EQ(details.address1, QStringLiteral("Calle Mayor"));
    EXPECT_EQ(details.notes, QStringLiteral("nota"));
    EXPECT_EQ(details.sensitivity, QStringLiteral("Plastico 115%"));

    // The rows come newest first although they were inserted oldest first.
    EXPECT_EQ(Dates(history), QStringList({"03/05/24", "02/05/24", "01/05/24"}));
    // Setting 12: level minus spread decides, whatever the stored status.
    EXPECT_EQ(history.GetImage(0), LeakImage::MeasuredNoLeak);
    // Worked: 03/05 gives 8 - 3 = 5, 02/05 gives 40 - 27 = 13 and 01/05 gives 40 - 28 = 12, so 13
    // counts as a leak while 12 and 5 do not, reversing the stored Leak and No Leak of the two
    // older days.
    EXPECT_EQ(history.GetImage(1), LeakImage::MeasuredLeak);
    EXPECT_EQ(history.GetImage(2), LeakImage::MeasuredNoLeak);
    // Row 2 is the oldest day, 01/05, whose stored radio text is shown unchanged.
    EXPECT_EQ(history.CellText(2, History::RadioColumn), QStringLiteral("70%"));
}

TEST_F(NoctalHistoryIndexTest, WithoutASelectedLoggerNothingIsRead)
{
    History history(app, summary);
    summary.m_SummarySelectedSerial.clear();
    // The serial was cleared after construction yet both reads still fail, so the selection is
    // read when these methods run, not when the index is built.
    EXPECT_FALSE(history.ShowLoggerDetails());
    EXPECT_FALSE(history.FillHistory());
    EXPECT_EQ(history.RowCount(), 0);
    EXPECT_TRUE(history.GetDetails().serialAlphabet.isEmpty());
}

TEST_F(NoctalHistoryIndexTest, ALoggerThatCannotBeReadShowsNoInstallationDate)
{
    // A serial absent from tNoctal still lets ShowLoggerDetails succeed, echoing the serial with
    // an empty installation date and the Normal 100% sensitivity.
    summary.m_SummarySelectedSerial = QStringLiteral("99999999 (a)");
    History history(app, summary);
    ASSERT_TRUE(history.ShowLoggerDetails());
    EXPECT_EQ(history.GetDetails().serialAlphabet, QStringLiteral("99999999 (a)"));
    EXPECT_TRUE(history.GetDetails().installed.isEmpty());
    EXPECT_EQ(history.GetDetails().sensitivity, QStringLiteral("Normal 100%"));
}

TEST_F(NoctalHistoryIndexTest, SearchesNarrowTheRows)
{
    // Each case gives the search field, the chosen text, its index among the offered values (-1
    // for none), a date used only by the date searches, and the dates expected to remain.
    struct Case
    {
        int field;
        QString value;
        int valueIndex;
        QDate date;
        QStringList kept;
    };
    // ByLeak keeps only 02/05, the one measured leak, not 01/05 whose stored status is Leak;
    // SpreadAtLeast 28 and BeforeDate 01/05 keep rows equal to the bound, so bounds are inclusive;
    // RadioAtLeast 80% drops 01/05 at 70% and 02/05 with no radio; ByBattery OK skips the
    // lower-case ok of 03/05; AfterDate 02/05 keeps that day.
    const Case cases[] = {
        {History::ByLeak, "", -1, {}, {"02/05/24"}},
        {History::LevelAtMost, "10", 10, {}, {"03/05/24"}},
        {History::LevelAtLeast, "10", 10, {}, {"02/05/24", "01/05/24"}},
        {History::SpreadAtLeast, "28", 28, {}, {"01/05/24"}},
        {History::RadioAtLeast, "80%", 80, {}, {"03/05/24"}},
        {History::RadioAtMost, "", -1, {}, {}},
        {History::ByBattery, "OK", 0, {}, {"01/05/24"}},
        {History::AfterDate, "", -1, QDate(2024, 5, 4), {}},
        {History::AfterDate, "", -1, QDate(2024, 5, 2), {"03/05/24", "02/05/24"}},
        {History::BeforeDate, "", -1, QDate(2024, 5, 1), {"01/05/24"}},
    };
    for (const Case& c : cases) {
        History history(app, summary);
        history.ShowLoggerDetails();
        history.FillHistory();
        history.Search(c.field, c.value, c.valueIndex, c.date);
        // The streamed field and value name the failing case in the test output.
        EXPECT_EQ(Dates(history), c.kept) << c.field << " " << qPrintable(c.value);
    }
}

TEST_F(NoctalHistoryIndexTest, TheFirstClickSortsAscending)
{
    History history(app, summary);
    history.ShowLoggerDetails();
    history.FillHistory();
    // The filled rows are newest first, so this first click on the date column must turn them to
    // oldest first.
    history.SortByColumn(History::DateColumn);
    EXPECT_EQ(Dates(history), QStringList({"01/05/24", "02/05/24", "03/05/24"}));
    history.SortByColumn(History::LevelColumn); // descending now: "40", "40", "08"
    // Level 8 ends last after the two 40s, and its cell text carries no leading zero.
    EXPECT_EQ(history.CellText(2, History::LevelColumn), QStringLiteral("8"));
    // Only OK and Bajo are offered as battery values; the lower-case ok of 03/05 is not.
    EXPECT_EQ(history.SearchValues(History::ByBattery), QStringList({"OK", "Bajo"}));
}

TEST_F(NoctalHistoryIndexTest, ExportsTheDetailsAndRowsByteForByte)
{
    // Notes containing a comma check that the exported field is quoted.
    Sql(QStringLiteral("UPDATE tNoctal SET AdditionalInformation = 'junto a, la valvula'"));
    History history(app, summary);
    history.ShowLoggerDetails();
    history.FillHistory();
    // Only rows kept by this search are exported: 03/05, at level 8, is dropped.
    history.Search(History::LevelAtLeast, QStringLiteral("10"), 10, {});
    // The suggested name is the serial with a -noctal-hist suffix and no extension.
    EXPECT_EQ(history.ExportFileName(), QStringLiteral("00000001 (a)-noctal-hist"));
    const QString path = copy.PathOf(QStringLiteral("historia.csv"));
    ASSERT_TRUE(SummaryCsvExport::WriteLines(path, history.ExportLines()));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Seven label and value lines, two blank lines, then the header and rows, all ending in CRLF;
    // the status column follows the measured verdict, so 02/05 is written as a leak and 01/05 as
    // no leak despite their stored status.
    const QByteArray expected = "Numero Serie,00000001 (a)\r\n"
                                "Instalado,01/03/24\r\n"
                                "Sensibilidad Tub.,Plastico 115%\r\n"
                                "Numero Localizacion,L1\r\n"
                                "Direccion 1,Calle Mayor\r\n"
                                "Direccion 2,\r\n"
                                "Notas,\"junto a, la valvula\"\r\n"
                                "\r\n"
                                "\r\n"
                                "Fecha,Estado,Nivel,Dispersion,Se\xf1"
                                "al RF N+,Nivel Bateria Noctal\r\n"
                                "02/05/24,Fuga,40,27,,Bajo\r\n"
                                "01/05/24,No Fuga,40,28,70%,OK\r\n";
    EXPECT_EQ(file.readAll(), expected);
}

} // namespace
