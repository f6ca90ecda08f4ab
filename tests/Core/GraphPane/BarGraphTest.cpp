// The screen bar graph's geometry: bar lengths, the pictures each bar is
// made of and where, and the axes and labels for a graph width.

#include "Core/GraphPane/BarGraph.h"

#include <gtest/gtest.h>

namespace {

using namespace BarGraph;

// Renders a draw list one primitive per line with DescribePrimitive, so a failed comparison prints
// the whole drawing readably.
std::string Describe(const DrawList& list)
{
    QStringList lines;
    for (const DrawPrimitive& p : list)
        lines << DescribePrimitive(p);
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The cases fit a value clamped to 0..100, then multiplied by 1.24 with the fraction dropped. For
// example, 7 gives 8.68, so 8, and 99 gives 122.76, so 122. -5 clamps to 0, and both 101 and 32767
// clamp to 100, so 124.
TEST(BarGraphTest, ValuesAreClampedThenScaledAndTruncated)
{
    const struct
    {
        int value;
        int length;
    } cases[] = {{0, 0}, {1, 1}, {7, 8}, {8, 9}, {50, 62}, {99, 122}, {100, 124}, {-5, 0}, {101, 124}, {32767, 124}};
    for (const auto& c : cases)
        EXPECT_EQ(ToScreenScale(c.value), c.length) << "value " << c.value;
}

// Level bars stand on row 245 and grow upwards, and each index moves the bar 16 pixels right of
// 36. A bar no taller than the 8-row cap uses only the cap's top rows, so value 2 takes source
// rows 0..2. A zero or negative value draws nothing.
TEST(BarGraphTest, LevelBarIsTheCapAloneUpToEightRowsThenBodyAndCap)
{
    const struct
    {
        int index;
        int value;
        bool leak;
        DrawList expected;
    } cases[] = {
        {0, 0, true, {}},
        {0, -12, true, {}},
        // 7 gives 8 rows: the whole cap and no body.
        {0, 7, true, {DrawPrimitive::Picture(Picture::LeakLevelCap, {0, 0, 16, 8}, {36, 237, 52, 245})}},
        {2, 2, false, {DrawPrimitive::Picture(Picture::LevelCap, {0, 0, 16, 2}, {68, 243, 84, 245})}},
        // 8 gives 9 rows: body rows 243..244, cap rows 235..242.
        {0,
         8,
         true,
         {DrawPrimitive::Picture(Picture::LeakBody, {0, 0, 16, 1}, {36, 243, 52, 245}),
          DrawPrimitive::Picture(Picture::LeakLevelCap, {0, 0, 16, 8}, {36, 235, 52, 243})}},
        {1,
         150,
         false,
         {DrawPrimitive::Picture(Picture::Body, {0, 0, 16, 1}, {52, 128, 68, 245}),
          DrawPrimitive::Picture(Picture::LevelCap, {0, 0, 16, 8}, {52, 120, 68, 128})}},
    };
    for (const auto& c : cases) {
        DrawList list;
        DrawLevelBar(list, c.index, c.value, c.leak);
        EXPECT_EQ(list, c.expected) << "value " << c.value << "\n" << Describe(list);
    }
}

// Spread bars hang down from row 246. A bar shorter than the cap takes the cap's bottom rows
// instead, so the cap's last row always ends the bar. Longer bars put the body first and the cap
// below it.
TEST(BarGraphTest, SpreadBarIsTheCapsBottomUpToEightRowsThenBodyAndCap)
{
    const struct
    {
        int value;
        bool leak;
        DrawList expected;
    } cases[] = {
        {0, false, {}},
        // 5 gives 6 rows: the cap's rows 2..7 at rows 246..251.
        {5, false, {DrawPrimitive::Picture(Picture::SpreadCap, {0, 2, 16, 8}, {36, 246, 52, 252})}},
        {7, true, {DrawPrimitive::Picture(Picture::LeakSpreadCap, {0, 0, 16, 8}, {36, 246, 52, 254})}},
        {8,
         true,
         {DrawPrimitive::Picture(Picture::LeakBody, {0, 0, 16, 1}, {36, 246, 52, 248}),
          DrawPrimitive::Picture(Picture::LeakSpreadCap, {0, 0, 16, 8}, {36, 248, 52, 256})}},
        {100,
         false,
         {DrawPrimitive::Picture(Picture::Body, {0, 0, 16, 1}, {36, 246, 52, 363}),
          DrawPrimitive::Picture(Picture::SpreadCap, {0, 0, 16, 8}, {36, 363, 52, 371})}},
    };
    for (const auto& c : cases) {
        DrawList list;
        DrawSpreadBar(list, 0, c.value, c.leak);
        EXPECT_EQ(list, c.expected) << "value " << c.value << "\n" << Describe(list);
    }
}

// The three cases fit the larger of 70 plus 16 per record and the pane width less 35. With no
// records, a pane of 800 gives 765 and a pane of 50 gives 70. With 100 records the result is 70 +
// 1600 = 1670.
TEST(BarGraphTest, GraphIsWideEnoughForItsRecordsAndThePane)
{
    EXPECT_EQ(GraphWidth(0, 800), 765);
    EXPECT_EQ(GraphWidth(0, 50), 70);
    EXPECT_EQ(GraphWidth(100, 800), 1670);
}

// The lists are compared whole, so the expected primitives must follow the exact order in which
// DrawGraphAxes emits them.
TEST(BarGraphTest, AxesHaveATickForEveryFifthRecord)
{
    DrawList list;
    DrawGraphAxes(list, 400);
    // The vertical axis runs from row 120 to 370 with a 5-pixel mark at each end. Then come four
    // 3-pixel ticks, 25 rows apart, above and below the baseline at row 245.
    DrawList expected = {DrawPrimitive::Line(35, 120, 35, 370), DrawPrimitive::Line(30, 120, 35, 120),
                         DrawPrimitive::Line(30, 370, 35, 370)};
    for (int k = 1; k <= 4; ++k) {
        expected.push_back(DrawPrimitive::Line(32, 245 - 25 * k, 35, 245 - 25 * k));
        expected.push_back(DrawPrimitive::Line(32, 245 + 25 * k, 35, 245 + 25 * k));
    }
    // The baseline ends 34 pixels short of the 400-pixel width.
    expected.push_back(DrawPrimitive::Line(30, 245, 366, 245));
    // (400 - 70) / 80 = 4 ticks, in the middle of records 4, 9, 14 and 19.
    for (int x : {107, 187, 267, 347})
        expected.push_back(DrawPrimitive::Line(x, 240, x, 250));
    EXPECT_EQ(list, expected) << Describe(list);
}

// A width of 249 leaves room for (249 - 70) / 80 = 2 numbered ticks, so the texts end with 5 and
// 10. Passing true changes only the level label.
TEST(BarGraphTest, LabelsNameTheAxesAndNumberTheTicks)
{
    DrawList list;
    DrawGraphLabels(list, 249, false);
    EXPECT_EQ(DrawnTexts(list),
              QStringList({"ID Evento", "Nivel (No Filtrado)", "Dispersion", "100", "100", "0", "5", "10"}));
    const DrawFont bold{QStringLiteral("verdana"), 14, 600, false};
    const DrawFont normal{QStringLiteral("verdana"), 14, 400, false};
    using H = DrawPrimitive::HAlign;
    using V = DrawPrimitive::VAlign;
    // The event-id label sits 30 pixels short of the width, at x 219, five rows above the
    // baseline.
    EXPECT_EQ(list[0], DrawPrimitive::Text("ID Evento", bold, 219, 240));
    // Half a text height above the axis and below it.
    EXPECT_EQ(list[1], DrawPrimitive::Text("Nivel (No Filtrado)", bold, 35, 120, H::Left, V::Bottom, 0, -0.5));
    EXPECT_EQ(list[2], DrawPrimitive::Text("Dispersion", bold, 35, 370, H::Left, V::Top, 0, 0.5));
    EXPECT_EQ(list[5], DrawPrimitive::Text("0", normal, 35, 245, H::Left, V::Center, -1.75));
    EXPECT_EQ(list[7], DrawPrimitive::Text("10", normal, 183, 253));

    DrawList filtered;
    DrawGraphLabels(filtered, 249, true);
    EXPECT_EQ(filtered[1].text, "Nivel (Filtrado)");
}

} // namespace
