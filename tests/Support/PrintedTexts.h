#pragma once
// Where the texts of a printed page land: each text of a draw list measured
// with the printer's own font metrics and placed as the painter places it,
// and what is wrong with a page's texts - one outside the printable
// rectangle, one across the header's or the footer's rule, two that
// overlap. For window tests only (it measures with Qt Gui).

#include "Core/GraphPane/DrawList.h"
#include "Ui/Widgets/DrawListPainter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace PrintedTexts {

struct Box
{
    QString text;
    QRect rect;
};

inline QString Describe(const Box& box)
{
    return QStringLiteral("\"%1\" [%2,%3 - %4,%5]")
        .arg(box.text)
        .arg(box.rect.left())
        .arg(box.rect.top())
        .arg(box.rect.right() + 1)
        .arg(box.rect.bottom() + 1);
}

// The box of every non-empty text, as shown (shortened to its cell).
inline std::vector<Box> Boxes(const DrawList& list, QPaintDevice& printer)
{
    std::vector<Box> boxes;
    for (const DrawPrimitive& p : list) {
        if (p.kind != DrawPrimitive::Kind::Text)
            continue;
        const QFontMetrics metrics(DrawListPainter::ToFont(p.font), &printer);
        const QString shown = DrawListPainter::FittedText(p, metrics);
        if (shown.isEmpty())
            continue;
        boxes.push_back({shown, DrawListPainter::TextBox(p, metrics.size(0, shown))});
    }
    return boxes;
}

// The faults of one page whose printable rectangle is printable; none for a
// clean page. The rules are the highest and the lowest horizontal lines
// that run across most of the page; only the header stands above the first
// and only the page number below the second.
inline QStringList PageFaults(const DrawList& list, const DrawRect& printable, QPaintDevice& printer)
{
    QStringList faults;
    int headerRule = INT_MAX;
    int footerRule = INT_MIN;
    for (const DrawPrimitive& p : list)
        if (p.kind == DrawPrimitive::Kind::Line && p.y1 == p.y2 && std::abs(p.x2 - p.x1) > printable.Width() / 2) {
            headerRule = std::min(headerRule, p.y1);
            footerRule = std::max(footerRule, p.y1);
        }
    if (headerRule >= footerRule)
        return {QStringLiteral("no header and footer rules")};

    const QRect page(printable.left, printable.top, printable.Width(), printable.Height());
    const std::vector<Box> boxes = Boxes(list, printer);
    int above = 0;
    for (const Box& box : boxes) {
        const int top = box.rect.top();
        const int bottom = box.rect.bottom() + 1;
        if (!page.contains(box.rect))
            faults << QStringLiteral("outside the page: ") + Describe(box);
        if (top < headerRule && bottom > headerRule)
            faults << QStringLiteral("across the header rule: ") + Describe(box);
        if (top < footerRule && bottom > footerRule)
            faults << QStringLiteral("across the footer rule: ") + Describe(box);
        if (bottom <= headerRule)
            ++above;
        if (top >= footerRule && !box.text.startsWith(QStringLiteral("Pagina: ")))
            faults << QStringLiteral("below the footer rule: ") + Describe(box);
    }
    if (above > 2)
        faults << QStringLiteral("%1 texts above the header rule").arg(above);
    // A hair apart is not enough: texts must not touch.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].rect.adjusted(-5, 0, 5, 0).intersects(boxes[j].rect))
                faults << QStringLiteral("overlap: ") + Describe(boxes[i]) + QStringLiteral(" and ")
                        + Describe(boxes[j]);
    return faults;
}

} // namespace PrintedTexts
