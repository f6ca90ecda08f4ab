#pragma once
// Paints a draw list of Core on any QPainter: the graph pane on screen, and
// printed pages when the painter draws on a printer. Texts are measured here,
// in the painter's device, and placed as their anchors say.

#include "Core/GraphPane/DrawList.h"

#include <QFont>
#include <QImage>
#include <QRect>

class QFontMetrics;
class QPainter;

namespace DrawListPainter {

void Replay(QPainter& painter, const DrawList& list);

QFont ToFont(const DrawFont& font);
// The text a text primitive shows in these metrics: shortened to its
// maximum width when it has one.
QString FittedText(const DrawPrimitive& text, const QFontMetrics& metrics);
// The box a text primitive takes for text of the given size.
QRect TextBox(const DrawPrimitive& text, const QSize& size);
// The picture of a number (res/graph); a null image for one not drawn.
// Kept as images, which outlive the application object safely.
QImage Picture(int pictureId);

} // namespace DrawListPainter
