#include "Core/GraphPane/BarGraph.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <algorithm>

namespace BarGraph {

namespace {

using HAlign = DrawPrimitive::HAlign;
using VAlign = DrawPrimitive::VAlign;

int BarLeft(int index)
{
    return kFirstBarLeft + kBarWidth * index;
}

DrawRect Columns(int index, int top, int bottom)
{
    return {BarLeft(index), top, BarLeft(index) + kBarWidth, bottom};
}

DrawRect PictureRows(int top, int bottom)
{
    return {0, top, kBarWidth, bottom};
}

int RecordTicks(int width)
{
    return (width - 70) / 80;
}

} // namespace

int ToScreenScale(int value)
{
    const int clamped = std::clamp(value, 0, 100);
    return static_cast<int>(static_cast<float>(clamped) * 1.24f);
}

int GraphWidth(int records, int clientWidth)
{
    return std::max(16 * records + 70, clientWidth - 35);
}

void DrawLevelBar(DrawList& list, int index, int value, bool leak)
{
    const int length = ToScreenScale(value);
    if (length == 0)
        return;
    const int cap = leak ? Picture::LeakLevelCap : Picture::LevelCap;
    if (length <= kCapRows) {
        // The top rows of the cap alone.
        list.push_back(DrawPrimitive::Picture(cap, PictureRows(0, length), Columns(index, 245 - length, 245)));
        return;
    }
    list.push_back(DrawPrimitive::Picture(leak ? Picture::LeakBody : Picture::Body, PictureRows(0, 1),
                                          Columns(index, 252 - length, 245)));
    list.push_back(DrawPrimitive::Picture(cap, PictureRows(0, kCapRows), Columns(index, 244 - length, 252 - length)));
}

void DrawSpreadBar(DrawList& list, int index, int value, bool leak)
{
    const int length = ToScreenScale(value);
    if (length == 0)
        return;
    const int cap = leak ? Picture::LeakSpreadCap : Picture::SpreadCap;
    if (length <= kCapRows) {
        // The bottom rows of the cap alone.
        list.push_back(
            DrawPrimitive::Picture(cap, PictureRows(kCapRows - length, kCapRows), Columns(index, 246, 246 + length)));
        return;
    }
    list.push_back(DrawPrimitive::Picture(leak ? Picture::LeakBody : Picture::Body, PictureRows(0, 1),
                                          Columns(index, 246, 239 + length)));
    list.push_back(DrawPrimitive::Picture(cap, PictureRows(0, kCapRows), Columns(index, 239 + length, 247 + length)));
}

void DrawGraphAxes(DrawList& list, int width)
{
    list.push_back(DrawPrimitive::Line(35, 120, 35, 370));
    list.push_back(DrawPrimitive::Line(30, 120, 35, 120));
    list.push_back(DrawPrimitive::Line(30, 370, 35, 370));
    for (int k = 1; k <= 4; ++k) {
        list.push_back(DrawPrimitive::Line(32, kBaseline - 25 * k, 35, kBaseline - 25 * k));
        list.push_back(DrawPrimitive::Line(32, kBaseline + 25 * k, 35, kBaseline + 25 * k));
    }
    list.push_back(DrawPrimitive::Line(30, kBaseline, width - 34, kBaseline));
    // Tick k stands in the middle of the 5k-th record.
    const int ticks = RecordTicks(width);
    for (int k = 1; k <= ticks; ++k)
        list.push_back(DrawPrimitive::Line(80 * k + 27, 240, 80 * k + 27, 250));
}

void DrawGraphLabels(DrawList& list, int width, bool filtered)
{
    const DrawFont bold{QStringLiteral("verdana"), 14, 600, false};
    const DrawFont normal{QStringLiteral("verdana"), 14, 400, false};
    list.push_back(DrawPrimitive::Text(StringTable::Text(IDS_EVENT_ID), bold, width - 30, 240));
    const QString state = StringTable::Text(filtered ? IDS_GRAPH_FILTERED : IDS_GRAPH_NOT_FILTERED);
    list.push_back(DrawPrimitive::Text(StringTable::Text(IDS_LEVEL) + state, bold, 35, 120, HAlign::Left,
                                       VAlign::Bottom, 0, -0.5));
    list.push_back(
        DrawPrimitive::Text(StringTable::Text(IDS_SPREAD), bold, 35, 370, HAlign::Left, VAlign::Top, 0, 0.5));
    const QString hundred = QStringLiteral("100");
    list.push_back(DrawPrimitive::Text(hundred, normal, 35, 120, HAlign::Left, VAlign::Center, -1.25));
    list.push_back(DrawPrimitive::Text(hundred, normal, 35, 370, HAlign::Left, VAlign::Center, -1.25));
    list.push_back(
        DrawPrimitive::Text(QStringLiteral("0"), normal, 35, kBaseline, HAlign::Left, VAlign::Center, -1.75));
    const int ticks = RecordTicks(width);
    for (int k = 1; k <= ticks; ++k)
        list.push_back(DrawPrimitive::Text(QString::number(5 * k), normal, 80 * k + 23, 253));
}

namespace {

DrawRect PaperColumns(int index, int top, int bottom)
{
    const int left = kPaperFirstBarLeft + kPaperBarWidth * index;
    return {left, top, left + kPaperBarWidth, bottom};
}

DrawRect PaperPictureRows(int top, int bottom)
{
    return {0, top, kPaperBarWidth, bottom};
}

int PaperRecordTicks(int right)
{
    return (right - 600) / 250;
}

} // namespace

int ToPrinterScale(int value)
{
    const int clamped = std::clamp(value, 0, 100);
    // The single-precision constant, multiplied without rounding the
    // product to single precision again: 100 gives 1998, not 1999.
    return static_cast<int>(static_cast<double>(clamped) * static_cast<double>(19.99f));
}

void DrawPrinterLevelBar(DrawList& list, int index, int value, bool leak)
{
    const int length = ToPrinterScale(value);
    if (length == 0)
        return;
    const int cap = leak ? PaperPicture::LeakLevelCap : PaperPicture::LevelCap;
    if (length <= kPaperCapRows) {
        list.push_back(DrawPrimitive::Picture(cap, PaperPictureRows(0, length),
                                              PaperColumns(index, kPaperBaseline - length, kPaperBaseline)));
        return;
    }
    list.push_back(DrawPrimitive::Picture(leak ? PaperPicture::LeakBody : PaperPicture::Body, PaperPictureRows(0, 1),
                                          PaperColumns(index, 2619 - length, kPaperBaseline)));
    list.push_back(DrawPrimitive::Picture(cap, PaperPictureRows(0, kPaperCapRows),
                                          PaperColumns(index, 2599 - length, 2619 - length)));
}

void DrawPrinterSpreadBar(DrawList& list, int index, int value, bool leak)
{
    const int length = ToPrinterScale(value);
    if (length == 0)
        return;
    const int cap = leak ? PaperPicture::LeakSpreadCap : PaperPicture::SpreadCap;
    if (length <= kPaperCapRows) {
        list.push_back(DrawPrimitive::Picture(cap, PaperPictureRows(kPaperCapRows - length, kPaperCapRows),
                                              PaperColumns(index, 2601, 2601 + length)));
        return;
    }
    list.push_back(DrawPrimitive::Picture(leak ? PaperPicture::LeakBody : PaperPicture::Body, PaperPictureRows(0, 1),
                                          PaperColumns(index, 2601, 2582 + length)));
    list.push_back(DrawPrimitive::Picture(cap, PaperPictureRows(0, kPaperCapRows),
                                          PaperColumns(index, 2582 + length, 2602 + length)));
}

void DrawPrinterGraphAxes(DrawList& list, int top, int right)
{
    const int axisTop = top + 417;
    list.push_back(DrawPrimitive::Line(300, axisTop, 300, axisTop + 4000));
    list.push_back(DrawPrimitive::Line(250, axisTop, 300, axisTop));
    list.push_back(DrawPrimitive::Line(250, axisTop + 4000, 300, axisTop + 4000));
    // The lower value ticks stand at fixed rows, whatever the header took.
    for (int k = 1; k <= 4; ++k) {
        list.push_back(DrawPrimitive::Line(270, axisTop + 400 * k, 300, axisTop + 400 * k));
        list.push_back(DrawPrimitive::Line(270, 4600 - 400 * k, 300, 4600 - 400 * k));
    }
    list.push_back(DrawPrimitive::Line(300, kPaperBaseline, right - 300, kPaperBaseline));
    const int ticks = PaperRecordTicks(right);
    for (int k = 1; k <= ticks; ++k)
        list.push_back(DrawPrimitive::Line(250 * k + 275, 2570, 250 * k + 275, 2630));
}

void DrawPrinterGraphLabels(DrawList& list, int right, bool filtered)
{
    const DrawFont bold{QStringLiteral("verdana"), 100, 600, false};
    const DrawFont normal{QStringLiteral("verdana"), 100, 400, false};
    list.push_back(DrawPrimitive::Text(StringTable::Text(IDS_EVENT_ID), bold, right - 500, 2450));
    const QString state = StringTable::Text(filtered ? IDS_GRAPH_FILTERED : IDS_GRAPH_NOT_FILTERED);
    list.push_back(DrawPrimitive::Text(StringTable::Text(IDS_LEVEL) + state, bold, 300, 500));
    list.push_back(DrawPrimitive::Text(StringTable::Text(IDS_SPREAD), bold, 300, 4600));
    const QString hundred = QStringLiteral("100");
    list.push_back(DrawPrimitive::Text(hundred, normal, 35, 550));
    list.push_back(DrawPrimitive::Text(hundred, normal, 35, 4550));
    list.push_back(DrawPrimitive::Text(QStringLiteral("0"), normal, 200, 2550));
    const int ticks = PaperRecordTicks(right);
    for (int k = 1; k <= ticks; ++k)
        list.push_back(DrawPrimitive::Text(QString::number(5 * k), normal, 250 * k + 250, 2650));
}

} // namespace BarGraph
