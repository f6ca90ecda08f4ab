/*
 * Tests CSensorNoctalIndex, which shows one row per active logger with the values of its newest
 * history day, its days in leak from tNoctalLeakStateMonitor and its tNoctal details. FillList
 * builds the rows; GetImage picks a leak picture from either the stored status or level minus
 * spread, depending on the logger's setting; Search, ShowOnlyNoctalsInLeak and SortByColumn then
 * narrow or reorder the rows shown. SearchValues offers choices for the search fields, and
 * ExportHeader with ExportRows feed SummaryCsvExport, whose file choice and full-disk behaviour
 * are checked at the end.
 */
#include "Core/Summary/SensorNoctalIndex.h"

#include "SummaryFixture.h"

#include "Core/Summary/SummaryCsvExport.h"
#include "Support/FileSizeLimit.h"

#include <QFile>

namespace {

using Index = CSensorNoctalIndex;

class SensorNoctalIndexTest : public SummaryFixture
{
protected:
    void SetUp() override
    {
        SummaryFixture::SetUp();
        app.m_DateFormatIndex = 0; // "DD/MM/YY"
    }

    // Like AddDay but also sets the radio strength and battery texts; the stored status is always
    // No Leak.
    void AddDayWithRadio(const QString& serialAlphabet, const QString& date, const QString& radio,
                         const QString& battery, int level = 20, int spread = 10)
    {
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Status, Level, Spread, "
                           "NoctalRFSignalStrength, NoctalBatteryStatus) VALUES (?, ?, 'No Leak', ?, ?, ?, ?)"),
            {serialAlphabet, date, level, spread, radio, battery});
    }

    // Days in leak come from a separate table, one row per logger; a logger without one shows an
    // empty cell.
    void SetDaysInLeak(const QString& serialAlphabet, int days)
    {
        Sql(QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial_Alphabet, [Duration in Leak]) VALUES (?, ?)"),
            {serialAlphabet, days});
    }

    static QStringList Column(const Index& index, int column)
    {
        QStringList texts;
        for (int row = 0; row < index.RowCount(); ++row)
            texts << index.CellText(row, column);
        return texts;
    }
};

TEST_F(SensorNoctalIndexTest, ShowsEachActiveLoggerWithItsNewestDay)
{
    // Of the two days, the newer 10/05 supplies the date, level 33, spread 7, radio and battery.
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"), QStringLiteral("Calle Mayor"));
    AddDay(QStringLiteral("00000001 (a)"), QStringLiteral("2024-05-09 06:30:00"), QStringLiteral("No Leak"), 5, 1);
    AddDayWithRadio(QStringLiteral("00000001 (a)"), QStringLiteral("2024-05-10 06:30:00"), QStringLiteral("71%"),
                    QStringLiteral("OK"), 33, 7);
    SetDaysInLeak(QStringLiteral("00000001 (a)"), 4);
    // Setting 9 is expected as 130% A medida; with no history every measured cell stays empty.
    AddLogger(QStringLiteral("00000002 (a)"), QString(), QString(), QString(), 9);
    AddLogger(QStringLiteral("00000003 (a)"), QString(), QString(), QString(), 15, QStringLiteral("INACTIVE"));

    Index index(app, summary);
    index.FillList();
    ASSERT_EQ(index.RowCount(), 2);
    // The leak cell is empty text even for a logger with history; the leak shows as a picture, and
    // only the export writes it out.
    const QStringList first = {"00000001 (a)", "10/05/24",    "",   "4",           "33", "7", "71%",
                               "OK",           "Normal 100%", "L1", "Calle Mayor", ""};
    const QStringList withoutHistory = {"00000002 (a)", "", "", "", "", "", "", "", "130% A medida", "", "", ""};
    for (int column = 0; column < Index::ColumnCount; ++column) {
        EXPECT_EQ(index.CellText(0, column), first.at(column)) << column;
        EXPECT_EQ(index.CellText(1, column), withoutHistory.at(column)) << column;
    }
    // 00000001 uses its stored No Leak, while 00000002, with no day, gets the measured no-leak
    // picture and an invalid NewestTime.
    EXPECT_EQ(index.GetImage(0), Index::StoredNoLeak);
    EXPECT_EQ(index.GetImage(1), Index::MeasuredNoLeak);
    EXPECT_FALSE(index.Row(1).NewestTime.isValid());
}

TEST_F(SensorNoctalIndexTest, TheLeakPictureFollowsTheSettingOfEachLogger)
{
    struct Case
    {
        const char* serialAlphabet;
        int setting;
        const char* status;
        int level;
        int spread;
        Index::Image image;
    };
    // Setting 15 follows the stored status and ignores level 90; setting 12 uses level minus
    // spread: 40 - 27 = 13 is a leak and 40 - 28 = 12 is not, each contrary to the stored status.
    const Case cases[] = {
        {"00000001 (a)", 15, "Leak", 0, 0, Index::StoredLeak},
        {"00000002 (a)", 15, "No Leak", 90, 0, Index::StoredNoLeak},
        {"00000003 (a)", 12, "No Leak", 40, 27, Index::MeasuredLeak},
        {"00000004 (a)", 12, "Leak", 40, 28, Index::MeasuredNoLeak},
    };
    for (const Case& c : cases) {
        AddLogger(QString::fromLatin1(c.serialAlphabet), QString(), QString(), QString(), c.setting);
        AddDay(QString::fromLatin1(c.serialAlphabet), QStringLiteral("2024-05-10 06:30:00"),
               QString::fromLatin1(c.status), c.level, c.spread);
    }
    Index index(app, summary);
    index.FillList();
    ASSERT_EQ(index.RowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(index.GetImage(row), cases[row].image) << cases[row].serialAlphabet;

    // The leak filter keeps both kinds of leak picture, stored and measured.
    index.ShowOnlyNoctalsInLeak();
    EXPECT_EQ(Column(index, Index::SerialColumn), QStringList({"00000001 (a)", "00000003 (a)"}));
}

TEST_F(SensorNoctalIndexTest, SearchesNarrowTheRowsShown)
{
    // level, spread, radio, battery, days in leak, location
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"));
    AddDayWithRadio(QStringLiteral("00000001 (a)"), QStringLiteral("2024-05-10 00:00:00"), QStringLiteral("40%"),
                    QStringLiteral("OK"), 5, 2);
    SetDaysInLeak(QStringLiteral("00000001 (a)"), 3);
    AddLogger(QStringLiteral("00000002 (a)"), QStringLiteral("L2"));
    AddDayWithRadio(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("80%"),
                    QStringLiteral("Bajo"), 25, 12);
    SetDaysInLeak(QStringLiteral("00000002 (a)"), 3);
    AddLogger(QStringLiteral("00000003 (a)")); // no history, no leak days

    struct Case
    {
        int field;
        QString value;
        int valueIndex;
        QStringList kept;
    };
    // Bounds include equal values, as spread 2 passes at least 2. A logger with no history passes
    // LevelAtMost and SpreadAtMost but not RadioAtMost; an empty radio choice keeps nothing for at
    // most and every logger with a radio for at least. Battery matching is case-sensitive, and an
    // empty days-in-leak or location value keeps the loggers whose cell is empty.
    const Case cases[] = {
        {Index::BySerial, "00000002 (a)", 1, {"00000002 (a)"}},
        {Index::ByDaysInLeak, "3", 0, {"00000001 (a)", "00000002 (a)"}},
        {Index::ByDaysInLeak, "", -1, {"00000003 (a)"}},
        {Index::LevelAtLeast, "10", 10, {"00000002 (a)"}},
        {Index::LevelAtMost, "10", 10, {"00000001 (a)", "00000003 (a)"}},
        {Index::SpreadAtLeast, "2", 2, {"00000001 (a)", "00000002 (a)"}},
        {Index::SpreadAtMost, "11", 11, {"00000001 (a)", "00000003 (a)"}},
        {Index::RadioAtMost, "50%", 50, {"00000001 (a)"}},
        {Index::RadioAtLeast, "50%", 50, {"00000002 (a)"}},
        {Index::RadioAtMost, "", -1, {}},
        {Index::RadioAtLeast, "", -1, {"00000001 (a)", "00000002 (a)"}},
        {Index::ByBattery, "bajo", 0, {}}, // case counts
        {Index::ByLocationNumber, "", -1, {"00000003 (a)"}},
        {Index::FromDate, "", -1, {"00000001 (a)"}},
    };
    for (const Case& c : cases) {
        Index index(app, summary);
        index.FillList();
        // The date is used only by FromDate, which keeps 00000001 at 10/05 and drops 00000002 at
        // 01/05 and 00000003 with no day.
        index.Search(c.field, c.value, c.valueIndex, QDate(2024, 5, 5));
        EXPECT_EQ(Column(index, Index::SerialColumn), c.kept) << c.field << " " << qPrintable(c.value);
    }
}

TEST_F(SensorNoctalIndexTest, OffersTheValuesOfTheRowsShown)
{
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"));
    SetDaysInLeak(QStringLiteral("00000001 (a)"), 3);
    AddLogger(QStringLiteral("00000002 (a)"), QStringLiteral("l1"));
    SetDaysInLeak(QStringLiteral("00000002 (a)"), 3);
    AddLogger(QStringLiteral("00000003 (a)"), QStringLiteral("L1"));

    Index index(app, summary);
    index.FillList();
    // Only distinct non-empty days are offered: the two 3s give one value and 00000003 none.
    EXPECT_EQ(index.SearchValues(Index::ByDaysInLeak), QStringList({"3"}));
    // Location values are kept apart by case, so L1 and l1 are each offered once.
    EXPECT_EQ(index.SearchValues(Index::ByLocationNumber), QStringList({"L1", "l1"}));
    EXPECT_EQ(index.SearchValues(Index::BySerial).size(), 3);
    // No logger here has history, yet numeric searches offer 100 level choices and radio choices
    // ending at 100%, and the leak field offers none.
    EXPECT_EQ(index.SearchValues(Index::LevelAtLeast).size(), 100);
    EXPECT_EQ(index.SearchValues(Index::RadioAtMost).last(), QStringLiteral("100%"));
    EXPECT_TRUE(index.SearchValues(Index::ByLeak).isEmpty());
}

TEST_F(SensorNoctalIndexTest, TheFirstClickSortsAscendingAndTheNextTurnsIt)
{
    AddLogger(QStringLiteral("00000001 (a)"), QString(), QString(), QString(), 15);
    AddDay(QStringLiteral("00000001 (a)"), QStringLiteral("2024-05-10 00:00:00"), QStringLiteral("Leak"));
    AddLogger(QStringLiteral("00000002 (a)"), QString(), QString(), QString(), 17); // 90% A medida
    AddLogger(QStringLiteral("00000003 (a)"), QString(), QString(), QString(), 5);  // 150% A medida
    AddDay(QStringLiteral("00000003 (a)"), QStringLiteral("2024-04-01 00:00:00"), QStringLiteral("No Leak"));

    Index index(app, summary);
    index.FillList();
    // Ascending by date puts 00000002, with no day, first.
    index.SortByColumn(Index::DateColumn);
    EXPECT_EQ(Column(index, Index::SerialColumn), QStringList({"00000002 (a)", "00000003 (a)", "00000001 (a)"}));
    index.SortByColumn(Index::DateColumn);
    EXPECT_EQ(Column(index, Index::SerialColumn), QStringList({"00000001 (a)", "00000003 (a)", "00000002 (a)"}));
    // One direction for the page, whichever column: this third click is ascending.
    index.SortByColumn(Index::SensitivityColumn);
    // Sorted by "090%", "0Normal 100%", "150%".
    EXPECT_EQ(Column(index, Index::SensitivityColumn), QStringList({"90% A medida", "Normal 100%", "150% A medida"}));
    // A fourth click turns to descending, which puts 00000001, the only logger in leak, at the
    // top.
    index.SortByColumn(Index::LeakColumn);
    EXPECT_EQ(index.Row(0).SerialAlphabet, QStringLiteral("00000001 (a)"));
}

TEST_F(SensorNoctalIndexTest, ExportsTheRowsShownByteForByte)
{
    // The location, address and second address hold a comma or a CRLF, so each must be quoted.
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L,1"), QStringLiteral("Calle Mayor, 3"),
              QStringLiteral("Piso 1\r\nPuerta B"));
    AddDayWithRadio(QStringLiteral("00000001 (a)"), QStringLiteral("2024-05-10 06:30:00"), QStringLiteral("71%"),
                    QStringLiteral("OK"), 33, 7);
    SetDaysInLeak(QStringLiteral("00000001 (a)"), 4);
    AddLogger(QStringLiteral("00000002 (a)"), QString(), QString(), QString(), 12);
    AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-11 06:30:00"), QStringLiteral("No Leak"), 40, 20);

    Index index(app, summary);
    index.FillList();
    const QString path = copy.PathOf(QStringLiteral("sensores.csv"));
    ASSERT_TRUE(SummaryCsvExport::Write(path, index.ExportHeader(), index.ExportRows()));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The leak column is written as text: 00000002 is a leak because setting 12 compares 40 - 20 =
    // 20, though its stored status is No Leak; its missing days in leak, radio and battery are
    // empty fields.
    const QByteArray expected =
        "Numero Serie,Fecha,Fuga,Dias en Fuga,Nivel,Dispersion,Se\xf1"
        "al RF N+,Nivel Bateria Noctal,"
        "Sensibilidad Tub.,Numero Localizacion,Direccion 1,Direccion 2\r\n"
        "00000001 (a),10/05/24,No Fuga,4,33,7,71%,OK,Normal 100%,\"L,1\",\"Calle Mayor, 3\",\"Piso 1\r\nPuerta B\"\r\n"
        "00000002 (a),11/05/24,Fuga,,40,20,,,Plastico 115%,,,\r\n";
    EXPECT_EQ(file.readAll(), expected);
}

TEST_F(SensorNoctalIndexTest, TheExportAsksBeforeReplacingAFile)
{
    // An empty file is enough to make the chosen path already exist.
    const QString path = copy.PathOf(QStringLiteral("old.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();

    ui.chosenPaths.enqueue(path);
    ui.answers.enqueue(UserInterface::Answer::No);
    // Declining the overwrite question makes ChooseFile return an empty path; accepting it returns
    // the chosen path.
    EXPECT_TRUE(SummaryCsvExport::ChooseFile(ui).isEmpty());
    ui.chosenPaths.enqueue(path);
    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_EQ(SummaryCsvExport::ChooseFile(ui), path);
    ASSERT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(ui.questions.front(), QStringLiteral("Ya existe un fichero con este nombre.\n\n\u00bfSobreescribir?"));

    ui.chosenPaths.enqueue(copy.PathOf(QStringLiteral("nuevo")));
    // A name without an extension gets .csv appended, and as no such file exists no question is
    // asked.
    EXPECT_EQ(SummaryCsvExport::ChooseFile(ui), copy.PathOf(QStringLiteral("nuevo.csv")));
    EXPECT_EQ(ui.questions.size(), 2);
}

TEST_F(SensorNoctalIndexTest, AnExportOnAFullDiskKeepsTheEarlierFile)
{
    // The location starts with =, which the export must keep from being taken as a formula.
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("=3+3"), QStringLiteral("Calle Mayor, 3"), QString());
    Index index(app, summary);
    index.FillList();
    const QString path = copy.PathOf(QStringLiteral("sensores.csv"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier export\r\n");
    }
    {
        // The 32-byte limit holds only inside this block and is smaller than the header alone, so
        // Write fails.
        FileSizeLimit full(32);
        ASSERT_TRUE(full.IsActive());
        EXPECT_FALSE(SummaryCsvExport::Write(path, index.ExportHeader(), index.ExportRows()));
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The failed write left the earlier contents in place rather than a truncated file.
    EXPECT_EQ(kept.readAll(), QByteArray("the earlier export\r\n"));
    kept.close();

    // With room, the location number a spreadsheet would run is kept as text.
    ASSERT_TRUE(SummaryCsvExport::Write(path, index.ExportHeader(), index.ExportRows()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains(",'=3+3,\"Calle Mayor, 3\","));
}

} // namespace
