#pragma once
// A drawing as a list of primitives in logical units (pixels on screen,
// printer units on paper): lines, filled rectangles, texts placed by an
// anchor and pictures. Core builds the lists from database rows; the window
// layer replays them on a screen or a printer. Texts are placed without
// measuring them here: the replayer measures each one in its font and puts
// it where its anchor, alignment and offset say.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// 0xRRGGBB.
using DrawColour = quint32;
constexpr DrawColour kDrawBlack = 0x000000;

// A rectangle whose right and bottom edges are not part of it.
struct DrawRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const DrawRect&) const = default;
};

struct DrawFont
{
    QString family = QStringLiteral("verdana");
    int height = 14; // cell height in logical units
    int weight = 400;
    bool underline = false;

    bool operator==(const DrawFont&) const = default;
};

struct DrawPrimitive
{
    enum class Kind { Line, FillRect, Text, Picture };
    // Where a text stands against its anchor.
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    Kind kind = Kind::Line;
    DrawColour colour = kDrawBlack;

    // Line: from (x1, y1) to (x2, y2), the end point not drawn, one unit
    // wide. FillRect: rect.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    DrawRect rect;

    // Text: one text, without clipping, on a transparent background. Its
    // box is aligned on the anchor (x1, y1), then moved by offsetWidths of
    // its own width and offsetHeights of its height (truncated).
    QString text;
    DrawFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    double offsetWidths = 0;
    double offsetHeights = 0;
    // A text wider than this many units is shortened to fit, with an
    // ellipsis at its end, so that it never runs into its neighbour; 0 lets
    // it run.
    int maxWidth = 0;

    // Picture: the part source of the picture numbered pictureId, copied
    // into rect (stretched when the sizes differ: a one-row picture then
    // fills every row of rect).
    int pictureId = 0;
    DrawRect source;

    bool operator==(const DrawPrimitive&) const = default;

    static DrawPrimitive Line(int x1, int y1, int x2, int y2);
    static DrawPrimitive FillRect(const DrawRect& rect, DrawColour colour);
    static DrawPrimitive Text(const QString& text, const DrawFont& font, int x, int y, HAlign hAlign = HAlign::Left,
                              VAlign vAlign = VAlign::Top, double offsetWidths = 0, double offsetHeights = 0);
    // A text of one cell: left and top at (x, y), shortened to maxWidth.
    static DrawPrimitive Cell(const QString& text, const DrawFont& font, int x, int y, int maxWidth);
    static DrawPrimitive Picture(int pictureId, const DrawRect& source, const DrawRect& destination);
};

using DrawList = std::vector<DrawPrimitive>;

// One line per primitive, for test failures and debugging.
QString DescribePrimitive(const DrawPrimitive& primitive);
// The texts of a list, in drawing order.
QStringList DrawnTexts(const DrawList& list);
