// The logger graph on paper: bar lengths and pictures in printer units, the
// page header and footer and the rectangle they leave, axes placed below
// the header, and the labels' filter state that counts the location-number
// filter on paper only.

#include "GraphPaneFixture.h"

#include "Core/Shell/StringIds.h"

#include <algorithm>
#include <map>

namespace {

using namespace BarGraph;

const QString kArea = QStringLiteral("Norte");
// Landscape A4 less a quarter inch all round, at 600 units to the inch.
const DrawRect kPrintable{0, 0, 6716, 4661};
constexpr int kLineHeight = 121;

TEST(PrintedBarTest, ValuesAreClampedThenScaledAndTruncated)
{
    const struct
    {
        int value;
        int length;
    } cases[] = {{0, 0}, {1, 19}, {2, 39}, {50, 999}, {100, 1998}, {-5, 0}, {101, 1998}};
    for (const auto& c : cases)
        EXPECT_EQ(ToPrinterScale(c.value), c.length) << "value " << c.value;
}

TEST(PrintedBarTest, BarsAreTheCapAloneUpToTwentyRowsThenBodyAndCap)
{
    using namespace PaperPicture;
    const struct
    {
        bool level;
        int index;
        int value;
        bool leak;
        DrawList expected;
    } cases[] = {
        {true, 0, 0, false, {}},
        {true, 2, 1, false, {DrawPrimitive::Picture(LevelCap, {0, 0, 50, 19}, {401, 2581, 451, 2600})}},
        {true,
         0,
         2,
         true,
         {DrawPrimitive::Picture(LeakBody, {0, 0, 50, 1}, {301, 2580, 351, 2600}),
          DrawPrimitive::Picture(LeakLevelCap, {0, 0, 50, 20}, {301, 2560, 351, 2580})}},
        {false, 1, 1, true, {DrawPrimitive::Picture(LeakSpreadCap, {0, 1, 50, 20}, {351, 2601, 401, 2620})}},
        {false,
         0,
         100,
         false,
         {DrawPrimitive::Picture(Body, {0, 0, 50, 1}, {301, 2601, 351, 4580}),
          DrawPrimitive::Picture(SpreadCap, {0, 0, 50, 20}, {301, 4580, 351, 4600})}},
    };
    for (const auto& c : cases) {
        DrawList list;
        if (c.level)
            DrawPrinterLevelBar(list, c.index, c.value, c.leak);
        else
            DrawPrinterSpreadBar(list, c.index, c.value, c.leak);
        EXPECT_EQ(list, c.expected) << (c.level ? "level " : "spread ") << c.value;
    }
}

class PrintedGraphTest : public GraphPaneFixture
{
protected:
    const DrawPrimitive* FindText(const DrawList& list, const QString& text)
    {
        const auto found = std::find_if(list.begin(), list.end(), [&](const DrawPrimitive& p) {
            return p.kind == DrawPrimitive::Kind::Text && p.text == text;
        });
        return found == list.end() ? nullptr : &*found;
    }
};

TEST_F(PrintedGraphTest, PageHasHeaderFooterAndTheGraphBelowTheHeader)
{
    AddLogger("10000001", kArea, 15, "LOC-7");
    AddReading("10000001", kArea, 0, "Leak", 50, 20);
    Show(DisplayKind::Logger, "10000001 (a)", kArea);

    const DrawList list = page->OnPrint(1, kPrintable, kLineHeight);

    const DrawPrimitive* area = FindText(list, "Area/Region: Norte");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(std::pair(area->x1, area->y1), std::pair(300, 100));
    const DrawPrimitive* serial = FindText(list, "Numero Serie Noctal: 10000001");
    ASSERT_NE(serial, nullptr);
    // The serial ends where the rule ends.
    EXPECT_EQ(std::pair(serial->x1, serial->y1), std::pair(6716 - 300, 100));
    EXPECT_EQ(serial->hAlign, DrawPrimitive::HAlign::Right);
    // The header's rule under its line, the footer's rule two lines and 100
    // units above the bottom, the page number centred under it.
    const int headerRule = 100 + kLineHeight;
    const int footerRule = 4661 - 2 * kLineHeight - 100;
    EXPECT_NE(std::find(list.begin(), list.end(), DrawPrimitive::Line(300, headerRule, 6416, headerRule)), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), DrawPrimitive::Line(300, footerRule, 6416, footerRule)), list.end());
    const DrawPrimitive* number = FindText(list, "Pagina: 1");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(std::pair(number->x1, number->y1), std::pair(6716 / 2, footerRule + kLineHeight));
    EXPECT_EQ(number->hAlign, DrawPrimitive::HAlign::Center);

    // Below the rule: the logger's three lines from 271, the level label at
    // 684, the axis from 830 as tall as the room above the spread label and
    // the footer's rule allows (2 x 1646), the baseline half-way.
    const QStringList texts = DrawnTexts(list);
    const QString third = texts.filter("Informacion Adicional").value(0);
    EXPECT_EQ(third, "Informacion Adicional: Junto a la  valvula");
    const DrawPrimitive* info = FindText(list, third);
    EXPECT_EQ(std::pair(info->x1, info->y1), std::pair(300, 271 + 2 * kLineHeight));
    EXPECT_EQ(info->vAlign, DrawPrimitive::VAlign::Top);
    const DrawPrimitive* level = FindText(list, "Nivel (No Filtrado)");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(std::pair(level->x1, level->y1), std::pair(300, 684));
    const int axisTop = 830;
    const int axisBottom = axisTop + 2 * 1646;
    const int baseline = axisTop + 1646;
    EXPECT_NE(std::find(list.begin(), list.end(), DrawPrimitive::Line(300, axisTop, 300, axisBottom)), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), DrawPrimitive::Line(300, baseline, 6416, baseline)), list.end());
    const DrawPrimitive* spread = FindText(list, "Dispersion");
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->y1, axisBottom + 25);
    EXPECT_LE(spread->y1 + kLineHeight, footerRule - 50);
    // 120 records a page, a tick every five; the last one numbered 120,
    // centred on its tick.
    const DrawPrimitive* last = FindText(list, "120");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::pair(last->x1, last->y1), std::pair(250 * 24 + 275, baseline + 50));
    EXPECT_EQ(last->hAlign, DrawPrimitive::HAlign::Center);
    EXPECT_EQ(FindText(list, "125"), nullptr);

    // One red day on paper, 50 and 20 shrunk with the axis: 999 and 399 of
    // 2000 become 822 and 328 of 1646.
    const DrawList pictures = Pictures(list);
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0].pictureId, PaperPicture::LeakBody);
    EXPECT_EQ(pictures[1].rect, (DrawRect{301, baseline - 1 - 822, 351, baseline + 19 - 822}));
    EXPECT_EQ(pictures[3].rect, (DrawRect{301, baseline - 18 + 328, 351, baseline + 2 + 328}));
    const DrawPrimitive* id = FindText(list, "ID Evento");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(std::pair(id->x1, id->y1), std::pair(6716 - 100, baseline - 150));
    EXPECT_EQ(id->hAlign, DrawPrimitive::HAlign::Right);
    EXPECT_EQ(id->font, (DrawFont{"verdana", 100, 600, false}));
    const QString second = texts.filter("Numero Localizacion").value(0);
    EXPECT_TRUE(second.startsWith("Numero Localizacion: LOC-7")) << qPrintable(second);
}

TEST_F(PrintedGraphTest, LongHistoryContinuesOnFurtherPagesWithEveryRecordOnce)
{
    // Levels rise by one within each run of 80 records, so the bars' lengths
    // tell every record's place.
    AddLogger("10000001", kArea);
    Exec("WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 299) "
         "INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread) "
         "SELECT '10000001', 'Norte', '10000001 (a)', datetime('2024-05-01', '+' || n || ' days'), 'No Leak', "
         "10 + n % 80, 5 FROM d");
    Show(DisplayKind::Logger, "10000001 (a)", kArea);

    const int pages = page->PrintPageCount(kPrintable);
    ASSERT_EQ(pages, 3);
    std::vector<int> lengths;
    for (int number = 1; number <= pages; ++number) {
        const DrawList list = page->OnPrint(number, kPrintable, kLineHeight);
        int baseline = 0;
        for (const DrawPrimitive& p : list)
            if (p.kind == DrawPrimitive::Kind::Line && p.y1 == p.y2 && p.x1 == 300 && p.x2 == 6416)
                baseline = p.y1;
        ASSERT_GT(baseline, 0);
        // The level bars, one slot of 50 each from the left of the page.
        std::map<int, int> levels;
        for (const DrawPrimitive& p : Pictures(list))
            if (p.rect.bottom <= baseline)
                levels[p.rect.left] = std::max(levels[p.rect.left], baseline - p.rect.top);
        int slot = 301;
        for (const auto& [left, length] : levels) {
            EXPECT_EQ(left, slot) << "page " << number;
            slot += 50;
            lengths.push_back(length);
        }
        // The ticks number the records on from the pages before.
        EXPECT_TRUE(DrawnTexts(list).contains(QString::number(120 * (number - 1) + 5))) << number;
    }
    ASSERT_EQ(lengths.size(), 300u);
    for (size_t i = 1; i < lengths.size(); ++i) {
        if (i % 80 == 0)
            EXPECT_LT(lengths[i], lengths[i - 1]) << i;
        else
            EXPECT_GT(lengths[i], lengths[i - 1]) << i;
    }
}

TEST_F(PrintedGraphTest, LocationNumberFilterMarksOnlyThePrintedLevelLabel)
{
    AddLogger("10000001", kArea);
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    filter.m_bFilterLocationNumber = true;

    EXPECT_TRUE(DrawnTexts(page->OnPrint(1, kPrintable, kLineHeight)).contains("Nivel (Filtrado)"));
    EXPECT_TRUE(DrawnTexts(Draw().list).contains("Nivel (No Filtrado)"));
}

TEST_F(PrintedGraphTest, HistoryThatCannotBeReadPrintsOnlyHeaderAndFooter)
{
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    document->CloseDatabase();
    const QStringList texts = DrawnTexts(page->OnPrint(1, kPrintable, kLineHeight));
    EXPECT_EQ(texts, QStringList({"Area/Region: Norte", "Numero Serie Noctal: 10000001", "Pagina: 1"}));
    EXPECT_TRUE(ErrorLog().contains("Failed to get history from database")) << qPrintable(ErrorLog());
}

} // namespace
