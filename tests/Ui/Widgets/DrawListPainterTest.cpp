// The replayer: lines without their end point, filled rectangles, pictures
// stretched from their source rows, and texts placed by their anchors.

#include "Ui/Widgets/DrawListPainter.h"

#include "Core/GraphPane/BarGraph.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Replays a list onto a 120 by 80 white image. The painter is ended before the image is returned,
// so all drawing has reached it.
QImage Paint(const DrawList& list)
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawListPainter::Replay(painter, list);
    painter.end();
    return image;
}

TEST(DrawListPainterTest, LinesLeaveOutTheirEndPoint)
{
    // Horizontal, vertical and right-to-left lines each stop one pixel short of their second
    // point: x 10..19, y 10..19, and x 60 down to 51.
    const QImage image = Paint(
        {DrawPrimitive::Line(10, 5, 20, 5), DrawPrimitive::Line(5, 10, 5, 20), DrawPrimitive::Line(60, 40, 50, 40)});
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(19, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 19), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(51, 40), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 40), QColor(Qt::white));
}

TEST(DrawListPainterTest, FilledRectangleStopsBeforeItsRightAndBottomEdges)
{
    // The rectangle is left, top, right, bottom, with right and bottom excluded, so
    // (30,30)-(40,35) fills columns 30..39 and rows 30..34. 0xE1E1E1 is 225 on each channel.
    const QImage image = Paint({DrawPrimitive::FillRect({30, 30, 40, 35}, 0xE1E1E1)});
    EXPECT_EQ(image.pixelColor(30, 30), QColor(225, 225, 225));
    EXPECT_EQ(image.pixelColor(39, 34), QColor(225, 225, 225));
    EXPECT_EQ(image.pixelColor(40, 34), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(39, 35), QColor(Qt::white));
}

TEST(DrawListPainterTest, BodyRowFillsEveryRowOfItsBar)
{
    // The body picture is a single row 16 wide. Its column 8 colour serves as the reference for
    // the stretched copy.
    const QImage body = DrawListPainter::Picture(BarGraph::Picture::LeakBody);
    ASSERT_EQ(body.size(), QSize(16, 1));
    const QColor column8 = body.pixelColor(8, 0);
    // The source {0,0,16,1} is the whole row. The destination {50,10,66,60} repeats it down rows
    // 10..59, so row 60 stays white.
    const QImage image = Paint({DrawPrimitive::Picture(BarGraph::Picture::LeakBody, {0, 0, 16, 1}, {50, 10, 66, 60})});
    EXPECT_EQ(image.pixelColor(58, 10), column8);
    EXPECT_EQ(image.pixelColor(58, 59), column8);
    EXPECT_EQ(image.pixelColor(58, 60), QColor(Qt::white));
}

TEST(DrawListPainterTest, EveryBarPictureIsDrawnInItsColourFamily)
{
    using namespace BarGraph::Picture;
    // Caps are 16 by 8 and bodies 16 by 1. The three leak pictures must be red-dominant at the
    // sampled pixel, the other three not.
    const struct
    {
        int id;
        QSize size;
        bool red;
    } cases[] = {{LeakLevelCap, {16, 8}, true}, {LeakBody, {16, 1}, true}, {LeakSpreadCap, {16, 8}, true},
                 {SpreadCap, {16, 8}, false},   {Body, {16, 1}, false},    {LevelCap, {16, 8}, false}};
    for (const auto& c : cases) {
        const QImage picture = DrawListPainter::Picture(c.id);
        ASSERT_EQ(picture.size(), c.size) << c.id;
        // The middle column of the row nearest the bar's root.
        const QColor middle = picture.pixelColor(8, c.id == LeakLevelCap || c.id == LevelCap ? 7 : 0);
        EXPECT_EQ(middle.red() > middle.green(), c.red) << c.id;
    }
}

TEST(DrawListPainterTest, TextBoxIsAlignedOnItsAnchorThenMoved)
{
    using H = DrawPrimitive::HAlign;
    using V = DrawPrimitive::VAlign;
    const DrawFont font;
    // Every case measures the text as a 40 by 10 box, so each position depends only on the anchor,
    // the alignments and the offsets.
    const QSize size(40, 10);
    // Offsets are multiples of the box's own size. In the second case -1.25 × 40 = -50 moves the
    // left edge from 35 to -15, and centring on 120 puts the top at 115. In the last case a Top
    // anchor at 280 plus 2 × 10 gives 300, and centring on 400 gives a left edge of 380.
    const struct
    {
        DrawPrimitive text;
        QRect box;
    } cases[] = {
        {DrawPrimitive::Text("a", font, 10, 20), {10, 20, 40, 10}},
        // "100" left of the axis by 1.25 of its width, centred on the tick.
        {DrawPrimitive::Text("a", font, 35, 120, H::Left, V::Center, -1.25), {-15, 115, 40, 10}},
        // Bottom half a height above the anchor.
        {DrawPrimitive::Text("a", font, 35, 120, H::Left, V::Bottom, 0, -0.5), {35, 105, 40, 10}},
        {DrawPrimitive::Text("a", font, 80, 30, H::Right, V::Center), {40, 25, 40, 10}},
        {DrawPrimitive::Text("a", font, 400, 280, H::Center, V::Top, 0, 2), {380, 300, 40, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawListPainter::TextBox(c.text, size), c.box) << qPrintable(DescribePrimitive(c.text));
}

TEST(DrawListPainterTest, FontFollowsHeightWeightAndUnderline)
{
    // Weight 600 maps to QFont::DemiBold, and the height is used as a pixel size, not in points.
    const QFont font = DrawListPainter::ToFont({QStringLiteral("verdana"), 14, 600, true});
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    EXPECT_TRUE(font.underline());
    // A text is drawn where its box says.
    const QImage image = Paint({DrawPrimitive::Text("MMMM", {QStringLiteral("verdana"), 14, 600, false}, 60, 40)});
    // With the default alignments the box starts at the anchor (60,40). Ink is therefore looked
    // for right of and below it, and columns 0..57 must stay blank.
    bool inked = false;
    for (int x = 60; x < 120 && !inked; ++x)
        for (int y = 40; y < 56 && !inked; ++y)
            inked = image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
    for (int x = 0; x < 58; ++x)
        for (int y = 0; y < 80; ++y)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

} // namespace
