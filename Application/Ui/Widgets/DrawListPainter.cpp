/*
 * Replays a DrawList on a QPainter. Replay saves the painter's state, switches antialiasing and
 * smooth scaling off, and sends each primitive to the routine for its kind: lines, filled
 * rectangles, texts and pictures. Texts are measured in the painter's own font metrics, shortened
 * only when they exceed their maximum width, and placed by TextBox from their anchor and
 * alignment. Pictures come from the graph resources and are cached by number in a static hash.
 * Colours are packed integers that ToColour splits into red, green and blue.
 */
#include "Ui/Widgets/DrawListPainter.h"

#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPen>

// Resources of a static library must be registered by name, outside any namespace.
static void InitGraphResources()
{
    Q_INIT_RESOURCE(graph);
}

namespace DrawListPainter {

namespace {

QRect ToQRect(const DrawRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

QColor ToColour(DrawColour colour)
{
    // The colour sits in the low 24 bits as 0xRRGGBB, so 0x123456 gives red 0x12, green 0x34 and
    // blue 0x56.
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// A line leaves out its end point, as the graphs were laid out.
void DrawLine(QPainter& painter, const DrawPrimitive& line)
{
    QPoint end(line.x2, line.y2);
    // A zero-length line draws nothing.
    if (line.x1 == line.x2 && line.y1 == line.y2)
        return;
    // Only vertical and horizontal lines are shortened, by one pixel toward the start: (5,0) to
    // (5,10) is drawn to (5,9). Diagonal lines keep their end point.
    if (line.x1 == line.x2)
        end.ry() += line.y2 > line.y1 ? -1 : 1;
    else if (line.y1 == line.y2)
        end.rx() += line.x2 > line.x1 ? -1 : 1;
    painter.setPen(QPen(ToColour(line.colour), 1));
    painter.drawLine(QPoint(line.x1, line.y1), end);
}

void DrawText(QPainter& painter, const DrawPrimitive& text)
{
    painter.setFont(ToFont(text.font));
    painter.setPen(ToColour(text.colour));
    const QFontMetrics metrics = painter.fontMetrics();
    QString shown = text.text;
    QSize size = metrics.size(0, shown);
    // A long report measures tens of thousands of texts: each once, unless
    // it must be shortened.
    if (text.maxWidth > 0 && size.width() > text.maxWidth) {
        // FittedText measures the text again itself, so the extra work is spent only on texts that
        // are too wide.
        shown = FittedText(text, metrics);
        size = metrics.size(0, shown);
    }
    // The box is exactly the measured size; TextDontClip keeps glyphs that overhang it from being
    // cut off.
    painter.drawText(TextBox(text, size), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, shown);
}

} // namespace

QString FittedText(const DrawPrimitive& text, const QFontMetrics& metrics)
{
    // A text with no maximum width, or one that already fits, is returned unchanged.
    if (text.maxWidth <= 0 || metrics.size(0, text.text).width() <= text.maxWidth)
        return text.text;
    // Otherwise the end is replaced by an ellipsis so that the text fits in maxWidth.
    return metrics.elidedText(text.text, Qt::ElideRight, text.maxWidth);
}

QFont ToFont(const DrawFont& font)
{
    QFont result(font.family);
    // The height is treated as pixels, so the text has the same pixel size on any device.
    result.setPixelSize(font.height);
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    result.setUnderline(font.underline);
    return result;
}

QRect TextBox(const DrawPrimitive& text, const QSize& size)
{
    const int width = size.width();
    const int height = size.height();
    // The offsets are fractions of the text's own size: with offsetWidths 0.5 and a width of 40,
    // left moves 20 to the right, and Center alignment then moves it 20 back.
    int left = text.x1 + static_cast<int>(text.offsetWidths * width);
    int top = text.y1 + static_cast<int>(text.offsetHeights * height);
    switch (text.hAlign) {
    case DrawPrimitive::HAlign::Left:
        break;
    case DrawPrimitive::HAlign::Center:
        left -= width / 2;
        break;
    case DrawPrimitive::HAlign::Right:
        left -= width;
        break;
    }
    switch (text.vAlign) {
    case DrawPrimitive::VAlign::Top:
        break;
    case DrawPrimitive::VAlign::Center:
        top -= height / 2;
        break;
    case DrawPrimitive::VAlign::Bottom:
        top -= height;
        break;
    }
    return QRect(left, top, width, height);
}

QImage Picture(int pictureId)
{
    // A missing resource yields a null image, and that null image is cached too, so it is not
    // looked up again.
    static QHash<int, QImage> pictures;
    const auto found = pictures.constFind(pictureId);
    if (found != pictures.constEnd())
        return *found;
    // The library's resources are registered before the first file load.
    InitGraphResources();
    QImage picture(QStringLiteral(":/graph/%1.png").arg(pictureId));
    pictures.insert(pictureId, picture);
    return picture;
}

void Replay(QPainter& painter, const DrawList& list)
{
    painter.save();
    // With antialiasing off, one-pixel lines and rectangle edges fall on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // In transparent mode, text does not paint a background behind its glyphs.
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const DrawPrimitive& primitive : list) {
        switch (primitive.kind) {
        case DrawPrimitive::Kind::Line:
            DrawLine(painter, primitive);
            break;
        case DrawPrimitive::Kind::FillRect:
            painter.fillRect(ToQRect(primitive.rect), ToColour(primitive.colour));
            break;
        case DrawPrimitive::Kind::Text:
            DrawText(painter, primitive);
            break;
        case DrawPrimitive::Kind::Picture:
            // The source rectangle picks part of the picture, which is scaled into the target
            // rectangle.
            painter.drawImage(ToQRect(primitive.rect), Picture(primitive.pictureId), ToQRect(primitive.source));
            break;
        }
    }
    // Restoring returns the caller's pen, font and render hints.
    painter.restore();
}

} // namespace DrawListPainter
