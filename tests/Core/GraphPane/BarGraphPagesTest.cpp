// The unit and logger bar graphs drawn from the database: one pair of bars
// per history row in the leak rule's colours, the graph's width and
// scrolling, the logger's information block and the failures.

#include "GraphPaneFixture.h"

namespace {

// The area that every logger and reading in these tests belongs to.
const QString kArea = QStringLiteral("Norte");

// Uses the graph fixture as it is; in BarColours results, L marks a bar pair judged a leak and n
// one that is not.
class BarGraphPagesTest : public GraphPaneFixture
{ };

// Setting 10 judges 40 - 30 = 10 not a leak, 41 - 30 = 11 a leak, and 35 - 30 = 5 not one despite
// its stored Leak; logger bars run oldest first.
TEST_F(BarGraphPagesTest, LoggerBarsFollowTheLoggersSensitivity)
{
    // Setting 10: level minus spread above 10 is a leak, whatever the status.
    AddLogger("10000001", kArea, 10);
    AddReading("10000001", kArea, 0, "No Leak", 40, 30);
    AddReading("10000001", kArea, 1, "No Leak", 41, 30);
    AddReading("10000001", kArea, 2, "Leak", 35, 30);
    // Setting 15: the stored status decides, spelled exactly.
    AddLogger("20000002", kArea, 15);
    AddReading("20000002", kArea, 0, "No Leak", 60, 30);
    AddReading("20000002", kArea, 1, "Leak", 20, 10);
    // Setting 15 follows the stored status exactly, so the lowercase leak is not a leak.
    AddReading("20000002", kArea, 2, "leak", 50, 10);

    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    EXPECT_EQ(BarColours(Draw().list), "nLn");
    Show(DisplayKind::Logger, "20000002 (a)", kArea);
    EXPECT_EQ(BarColours(Draw().list), "nLn");
}

TEST_F(BarGraphPagesTest, LoggerWithoutRowInTheTableIsJudgedByStatus)
{
    // History of an installation whose logger row is gone.
    AddReading("30000003", kArea, 0, "Leak", 10, 10);
    AddReading("30000003", kArea, 1, "No Leak", 90, 10);
    // With no logger row the status decides: Leak with level equal to spread is still a leak, and
    // No Leak with 90 - 10 = 80 is not.
    Show(DisplayKind::Logger, "30000003 (a)", kArea);
    EXPECT_EQ(BarColours(Draw().list), "Ln");
}

// The logger graph draws record bars first, oldest at the left, then axes, labels and the three
// information lines.
TEST_F(BarGraphPagesTest, LoggerGraphDrawsBarsOldestFirstThenAxesLabelsAndInformation)
{
    AddLogger("10000001", kArea, 15, "LOC-7", "+34600111222");
    Exec("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, KSRECUNumber, SMSTelNumber) "
         "VALUES ('KSR-9', 'ECU-3', '+34600111222')");
    AddReading("10000001", kArea, 1, "No Leak", 50, 20);
    AddReading("10000001", kArea, 0, "No Leak", 0, 7);

    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    // Each bar pair sits in a 16-pixel column starting at x = 36, right of the axis at 35. Level
    // pictures rise from row 245 and spread pictures hang from row 246, each body being a one-row
    // picture stretched to the bar's height.
    const CGraphPage::Drawing drawing = Draw(QSize(600, 300));

    // Two records in a 600-wide pane: w = 565.
    EXPECT_EQ(drawing.scrollSize, QSize(600, BarGraph::kGraphHeight));
    // Two records are not more than sixty, so the view does not jump to the end.
    EXPECT_FALSE(drawing.scrollToEnd);
    const DrawList expectedBars = {
        // Day 0 (oldest): no level bar, a spread cap of 8 rows.
        DrawPrimitive::Picture(BarGraph::Picture::SpreadCap, {0, 0, 16, 8}, {36, 246, 52, 254}),
        // Day 1: level 62 rows, spread 24 rows.
        DrawPrimitive::Picture(BarGraph::Picture::Body, {0, 0, 16, 1}, {52, 190, 68, 245}),
        DrawPrimitive::Picture(BarGraph::Picture::LevelCap, {0, 0, 16, 8}, {52, 182, 68, 190}),
        DrawPrimitive::Picture(BarGraph::Picture::Body, {0, 0, 16, 1}, {52, 246, 68, 263}),
        DrawPrimitive::Picture(BarGraph::Picture::SpreadCap, {0, 0, 16, 8}, {52, 263, 68, 271}),
    };
    ASSERT_GE(drawing.list.size(), expectedBars.size());
    EXPECT_EQ(DrawList(drawing.list.begin(), drawing.list.begin() + expectedBars.size()), expectedBars);
    // The axes follow the bars.
    EXPECT_EQ(drawing.list[expectedBars.size()], DrawPrimitive::Line(35, 120, 35, 370));

    // Fields on one information line are joined by eight spaces, and the repeater part lists
    // telephone, ECU number and serial separated by slashes.
    const QString spacer(8, ' ');
    const QStringList texts = DrawnTexts(drawing.list);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(texts.size() - 3),
              QStringList({"Senbilidad Tub:Normal 100%" + spacer + "Dir 1: Calle Mayor 4" + spacer + "Dir 2: Esquina",
                           "Numero Localizacion: LOC-7" + spacer + "Repetidores SMS: +34600111222/ECU-3/KSR-9",
                           "Informacion Adicional: Junto a la  valvula"}));
    // The last primitive drawn is bottom-aligned at y 70.
    EXPECT_EQ(drawing.list.back().y1, 70);
    EXPECT_EQ(drawing.list.back().vAlign, DrawPrimitive::VAlign::Bottom);
    // The page reports the serial without its (a) suffix, and the area it was shown with.
    EXPECT_EQ(page->GetNoctalSerial(), "10000001");
    EXPECT_EQ(page->GetNoctalAreaRegion(), kArea);
}

// An unknown logger still draws its readings. Its information shows Normal 100% and empty fields,
// and no repeater part follows the location number.
TEST_F(BarGraphPagesTest, InformationOfAnUnknownLoggerShowsTheDefaults)
{
    AddReading("40000004", kArea, 0, "No Leak", 10, 5);
    Show(DisplayKind::Logger, "40000004 (a)", kArea);
    const QStringList texts = DrawnTexts(Draw().list);
    const QString spacer(8, ' ');
    EXPECT_EQ(texts.mid(texts.size() - 3),
              QStringList({"Senbilidad Tub:Normal 100%" + spacer + "Dir 1: " + spacer + "Dir 2: ",
                           "Numero Localizacion: " + spacer, "Informacion Adicional: "}));
}

TEST_F(BarGraphPagesTest, NewLoggerWithMoreThanSixtyDaysScrollsToItsEnd)
{
    AddLogger("50000005", kArea);
    AddLogger("60000006", kArea);
    for (int day = 0; day < 61; ++day)
        AddReading("50000005", kArea, day, "No Leak", 20, 5);
    for (int day = 0; day < 60; ++day)
        AddReading("60000006", kArea, day, "No Leak", 20, 5);

    Show(DisplayKind::Logger, "50000005 (a)", kArea);
    const CGraphPage::Drawing first = Draw();
    // More than sixty records on a newly shown logger make the first draw scroll to the end;
    // sixty, as for 60000006, do not.
    EXPECT_TRUE(first.scrollToEnd);
    // 61 records: w = 16 * 61 + 70; a level bar of body and cap and a
    // spread bar of its cap alone each.
    EXPECT_EQ(first.scrollSize, QSize(1081, BarGraph::kGraphHeight));
    EXPECT_EQ(Pictures(first.list).size(), 61u * 3);
    // A redraw of the same logger keeps the operator's position.
    EXPECT_FALSE(Draw().scrollToEnd);
    Show(DisplayKind::Logger, "50000005 (a)", kArea);
    EXPECT_FALSE(Draw().scrollToEnd);

    Show(DisplayKind::Logger, "60000006 (a)", kArea);
    EXPECT_FALSE(Draw().scrollToEnd);
    // Returning from another logger counts as new again.
    Show(DisplayKind::Logger, "50000005 (a)", kArea);
    EXPECT_TRUE(Draw().scrollToEnd);
}

TEST_F(BarGraphPagesTest, LevelLabelSaysFilteredOnlyForDateAndLeakFilters)
{
    AddLogger("10000001", kArea);
    AddReading("10000001", kArea, 12, "No Leak", 20, 5);
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    // Redraws on each call, so each filter change takes effect at the next draw.
    const auto levelLabel = [this] {
        for (const QString& text : DrawnTexts(Draw().list))
            if (text.startsWith("Nivel"))
                return text;
        return QString();
    };
    EXPECT_EQ(levelLabel(), "Nivel (No Filtrado)");
    filter.m_bFilterLocationNumber = 1;
    filter.m_FilterLocationNumber = "LOC-1";
    filter.m_bFilterSendraSim = 1;
    // Location number and SIM filters leave the label at No Filtrado; only the no-leak-only and
    // date filters switch it.
    EXPECT_EQ(levelLabel(), "Nivel (No Filtrado)");
    filter.m_bFilterSendraSim = 0;
    filter.m_bFilterNoLeakOnly = 1;
    EXPECT_EQ(levelLabel(), "Nivel (Filtrado)");
    filter.m_bFilterNoLeakOnly = 0;
    filter.m_bFilterDate = 1;
    filter.m_FilterDateStartQuery = "2024/5/10";
    filter.m_FilterDateEndQuery = "2024/5/20";
    EXPECT_EQ(levelLabel(), "Nivel (Filtrado)");
}

TEST_F(BarGraphPagesTest, DateFilterLimitsTheLoggersBars)
{
    AddLogger("10000001", kArea);
    for (int day = 0; day < 20; ++day)
        AddReading("10000001", kArea, day, "No Leak", 20, 5);
    filter.m_bFilterDate = 1;
    filter.m_FilterDateStartQuery = "2024/5/6";
    filter.m_FilterDateEndQuery = "2024/5/10";
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    // Only five of the twenty days fall within the filter's dates, all drawn as no leak.
    EXPECT_EQ(BarColours(Draw().list), "nnnnn");
}

TEST_F(BarGraphPagesTest, UnitGraphDrawsNewestFirstJudgedByStatus)
{
    // Rows are stored out of date order. The unit graph sorts them newest first and goes by the
    // stored status alone, so level 90 with spread 5 does not change the result.
    for (const auto& [when, status, level, spread] :
         {std::tuple{"2024-05-01 10:00:00", "Leak", 10, 10}, std::tuple{"2024-05-03 10:00:00", "No Leak", 90, 5},
          std::tuple{"2024-05-02 10:00:00", "Leak", 30, 5}})
        Exec("INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread) VALUES ('LOC-1', ?, ?, ?, ?)",
             {status, when, level, spread});

    Show(DisplayKind::UnitLocation, "LOC-1");
    const CGraphPage::Drawing drawing = Draw(QSize(100, 200));
    // Axes and labels come first here; the bars go over them.
    EXPECT_EQ(drawing.list.front(), DrawPrimitive::Line(35, 120, 35, 370));
    EXPECT_EQ(BarColours(drawing.list), "nLL");
    // Three records in a 100-wide pane: w = 16 * 3 + 70.
    EXPECT_EQ(drawing.scrollSize, QSize(153, BarGraph::kGraphHeight));
    EXPECT_FALSE(drawing.scrollToEnd);
}

TEST_F(BarGraphPagesTest, ReceivedReportsRedrawTheShownGraphWithTheirRows)
{
    Exec("INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread) "
         "VALUES ('LOC-1', 'Leak', '2024-05-01 10:00:00', 50, 10)");
    AddLogger("10000001", kArea);
    AddReading("10000001", kArea, 0, "No Leak", 20, 5);

    Show(DisplayKind::UnitLocation, "LOC-1");
    // MessageHandled for the shown location rereads its rows, so the unit graph stays on screen.
    Show(DisplayKind::MessageHandled, "LOC-1");
    EXPECT_EQ(BarColours(Draw().list), "L");
    Exec("INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread) "
         "VALUES ('LOC-1', 'No Leak', '2024-05-02 10:00:00', 5, 10)");
    // After the new row the report adds its bar in front of the older one.
    Show(DisplayKind::MessageHandled, "LOC-1");
    EXPECT_EQ(BarColours(Draw().list), "nL"); // newest first

    // A report about other loggers leaves the logger's graph, with its new day.
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    const std::string before = BarColours(Draw().list);
    ASSERT_FALSE(before.empty());
    AddReading("10000001", kArea, 1, "Leak", 60, 5);
    // A report with no location leaves the logger graph shown and redraws it with the added day.
    Show(DisplayKind::MessageHandled);
    EXPECT_EQ(BarColours(Draw().list).size(), before.size() + 1);
}

TEST_F(BarGraphPagesTest, HistoryThatCannotBeReadIsLoggedAndDrawsNothing)
{
    // With the database closed both reads fail: nothing is drawn, and the error log names each
    // drawing routine and the read failure.
    document->CloseDatabase();
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    EXPECT_TRUE(Draw().list.empty());
    Show(DisplayKind::UnitLocation, "LOC-1");
    EXPECT_TRUE(Draw().list.empty());
    const QString log = ErrorLog();
    EXPECT_TRUE(log.contains("DrawNoctalLogGraph")) << qPrintable(log);
    EXPECT_TRUE(log.contains("DrawLocationGraph")) << qPrintable(log);
    EXPECT_TRUE(log.contains("Fallo al leer informacion desde Base Datos")) << qPrintable(log);
}

// With no records, w is the pane width less 35, so 465, and a width measured once is kept when the
// pane later widens.
TEST_F(BarGraphPagesTest, EmptyHistoryDrawsAxesForThePanesWidth)
{
    AddLogger("10000001", kArea);
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    const CGraphPage::Drawing drawing = Draw(QSize(500, 300));
    EXPECT_TRUE(Pictures(drawing.list).empty());
    EXPECT_EQ(drawing.scrollSize, QSize(500, BarGraph::kGraphHeight));
    // The baseline ends 34 short of w = 465; the width measured first stays.
    EXPECT_TRUE(std::count(drawing.list.begin(), drawing.list.end(), DrawPrimitive::Line(30, 245, 431, 245)));
    const CGraphPage::Drawing wider = Draw(QSize(900, 300));
    EXPECT_EQ(wider.scrollSize, QSize(500, BarGraph::kGraphHeight));
}

// Before any Show the page draws nothing and keeps its initial scroll size; showing Nothing leaves
// it empty and records Nothing as the previous kind.
TEST_F(BarGraphPagesTest, PageStaysEmptyUntilSomethingIsChosen)
{
    EXPECT_TRUE(Draw().list.empty());
    EXPECT_EQ(Draw().scrollSize, CGraphPage::kInitialScrollSize);
    Show(DisplayKind::Nothing);
    EXPECT_TRUE(Draw().list.empty());
    EXPECT_EQ(page->GetPreviousKind(), DisplayKind::Nothing);
}

TEST(GraphPageTextTest, LineBreaksBecomeSpaces)
{
    // Each carriage return and each line feed becomes one space, so \r\n gives two; an empty input
    // gives an empty result.
    EXPECT_EQ(CGraphPage::ReplaceLineBreaks("a\r\nb\nc\rd"), "a  b c d");
    EXPECT_EQ(CGraphPage::ReplaceLineBreaks(QString()), QString());
}

} // namespace
