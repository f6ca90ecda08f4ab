/*
 * Factory functions that build one DrawPrimitive per kind, plus two helpers for tests and
 * debugging: a one-line description of a primitive and the texts of a list in drawing order. Each
 * factory sets only the fields its kind reads and leaves every other field at its default, so
 * primitives built the same way compare equal under the defaulted operator==. Cell is built on
 * Text and adds only the width limit.
 */
#include "Core/GraphPane/DrawList.h"

DrawPrimitive DrawPrimitive::Line(int x1, int y1, int x2, int y2)
{
    DrawPrimitive line;
    line.kind = Kind::Line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

DrawPrimitive DrawPrimitive::FillRect(const DrawRect& rect, DrawColour colour)
{
    DrawPrimitive fill;
    fill.kind = Kind::FillRect;
    fill.rect = rect;
    fill.colour = colour;
    return fill;
}

DrawPrimitive DrawPrimitive::Text(const QString& text, const DrawFont& font, int x, int y, HAlign hAlign, VAlign vAlign,
                                  double offsetWidths, double offsetHeights)
{
    DrawPrimitive label;
    label.kind = Kind::Text;
    label.text = text;
    label.font = font;
    label.x1 = x;
    label.y1 = y;
    label.hAlign = hAlign;
    label.vAlign = vAlign;
    label.offsetWidths = offsetWidths;
    label.offsetHeights = offsetHeights;
    return label;
}

DrawPrimitive DrawPrimitive::Cell(const QString& text, const DrawFont& font, int x, int y, int maxWidth)
{
    // Cell is a Text anchored by its top-left corner with no offset, so a Cell with maxWidth 0
    // equals the Text built from the same text, font and point.
    DrawPrimitive cell = Text(text, font, x, y);
    cell.maxWidth = maxWidth;
    return cell;
}

DrawPrimitive DrawPrimitive::Picture(int pictureId, const DrawRect& source, const DrawRect& destination)
{
    DrawPrimitive picture;
    picture.kind = Kind::Picture;
    picture.pictureId = pictureId;
    picture.source = source;
    picture.rect = destination;
    return picture;
}

namespace {

QString RectText(const DrawRect& r)
{
    // Half-open, matching DrawRect's excluded right and bottom edges: {0,0,10,5} reads "[0,0 -
    // 10,5)".
    return QStringLiteral("[%1,%2 - %3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

} // namespace

QString DescribePrimitive(const DrawPrimitive& p)
{
    switch (p.kind) {
    case DrawPrimitive::Kind::Line:
        return QStringLiteral("line (%1,%2)-(%3,%4)").arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2);
    case DrawPrimitive::Kind::FillRect:
        // The colour is padded to six hex digits, so black reads #000000 rather than #0.
        return QStringLiteral("fill %1 #%2").arg(RectText(p.rect)).arg(p.colour, 6, 16, QLatin1Char('0'));
    case DrawPrimitive::Kind::Text: {
        // The limit is shown only when set, since 0 lets the text run.
        const QString within = p.maxWidth > 0 ? QStringLiteral(" within %1").arg(p.maxWidth) : QString();
        // Alignments print as enum ordinals (Left 0, Center 1, Right 2). Underline and limit share
        // the last placeholder, so neither leaves a gap when absent.
        return QStringLiteral("text \"%1\" at (%2,%3) align %4/%5 offset %6w %7h font %8 %9/%10%11")
            .arg(p.text)
            .arg(p.x1)
            .arg(p.y1)
            .arg(static_cast<int>(p.hAlign))
            .arg(static_cast<int>(p.vAlign))
            .arg(p.offsetWidths)
            .arg(p.offsetHeights)
            .arg(p.font.family)
            .arg(p.font.height)
            .arg(p.font.weight)
            .arg((p.font.underline ? QStringLiteral(" underlined") : QString()) + within);
    }
    case DrawPrimitive::Kind::Picture:
        // The two-argument arg fills %2 and %3 in one pass.
        return QStringLiteral("picture %1 %2 to %3").arg(p.pictureId).arg(RectText(p.source), RectText(p.rect));
    }
    // Reached only by a kind value outside the enumerators.
    return QString();
}

QStringList DrawnTexts(const DrawList& list)
{
    QStringList texts;
    // Cells are Text primitives, so their texts are included too.
    for (const DrawPrimitive& p : list)
        if (p.kind == DrawPrimitive::Kind::Text)
            texts << p.text;
    return texts;
}
