/*
 * Turns graph records into draw primitives appended to a DrawList. The screen functions use fixed
 * pixel positions. The printer functions place everything from a PaperFrame, so a shorter axis
 * moves the baseline and shrinks every bar. Each bar is a one-row body picture stretched from the
 * baseline, with a cap at its end. A bar no longer than a cap is drawn as a cropped cap alone. No
 * state is kept between calls.
 */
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
    // Index 0 starts at x 36, index 2 at 68.
    return kFirstBarLeft + kBarWidth * index;
}

DrawRect Columns(int index, int top, int bottom)
{
    // The screen rectangle a bar picture is stretched into: the record's 16 columns between top
    // and bottom.
    return {BarLeft(index), top, BarLeft(index) + kBarWidth, bottom};
}

DrawRect PictureRows(int top, int bottom)
{
    // The picture's own rows to take, always its full width.
    return {0, top, kBarWidth, bottom};
}

int RecordTicks(int width)
{
    // One tick per 80 pixels, that is five records of 16: a width of 470 gives (470 - 70) / 80 = 5
    // ticks.
    return (width - 70) / 80;
}

} // namespace

int ToScreenScale(int value)
{
    const int clamped = std::clamp(value, 0, 100);
    // 50 gives 62.0, so 62; 100 gives 124, one pixel short of the 125 between the baseline and the
    // axis ends.
    return static_cast<int>(static_cast<float>(clamped) * 1.24f);
}

int GraphWidth(int records, int clientWidth)
{
    // 16 pixels per record plus a 70-pixel margin, but never narrower than the pane less 35: 10
    // records in a 600 pane give 565, 100 records give 1670.
    return std::max(16 * records + 70, clientWidth - 35);
}

void DrawLevelBar(DrawList& list, int index, int value, bool leak)
{
    // A value of 0 or less gives no bar at all.
    const int length = ToScreenScale(value);
    if (length == 0)
        return;
    const int cap = leak ? Picture::LeakLevelCap : Picture::LevelCap;
    // Value 5 gives length 6 (6.2 truncated): cap rows 0 to 6 drawn over y 239 to 245.
    if (length <= kCapRows) {
        // The top rows of the cap alone.
        list.push_back(DrawPrimitive::Picture(cap, PictureRows(0, length), Columns(index, 245 - length, 245)));
        return;
    }
    // Value 50 gives length 62: the body's single row is stretched over 190 to 245, and the cap is
    // drawn above it over 182 to 190.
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
    // Value 5 gives length 6: the cap's rows 2 to 8 drawn over y 246 to 252, just under the
    // baseline.
    if (length <= kCapRows) {
        // The bottom rows of the cap alone.
        list.push_back(
            DrawPrimitive::Picture(cap, PictureRows(kCapRows - length, kCapRows), Columns(index, 246, 246 + length)));
        return;
    }
    // Length 62: the body is stretched over 246 to 301, with the cap below it over 301 to 309.
    list.push_back(DrawPrimitive::Picture(leak ? Picture::LeakBody : Picture::Body, PictureRows(0, 1),
                                          Columns(index, 246, 239 + length)));
    list.push_back(DrawPrimitive::Picture(cap, PictureRows(0, kCapRows), Columns(index, 239 + length, 247 + length)));
}

void DrawGraphAxes(DrawList& list, int width)
{
    // The value axis runs 125 pixels on each side of the baseline, with a short stroke at each
    // end.
    list.push_back(DrawPrimitive::Line(35, 120, 35, 370));
    list.push_back(DrawPrimitive::Line(30, 120, 35, 120));
    list.push_back(DrawPrimitive::Line(30, 370, 35, 370));
    for (int k = 1; k <= 4; ++k) {
        // Minor ticks every 25 pixels above and below the baseline.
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
    // Index 0 starts at x 301, index 1 at 351.
    const int left = kPaperFirstBarLeft + kPaperBarWidth * index;
    return {left, top, left + kPaperBarWidth, bottom};
}

DrawRect PaperPictureRows(int top, int bottom)
{
    return {0, top, kPaperBarWidth, bottom};
}

int PaperRecordTicks(int right)
{
    // One tick per five records, and a page always holds a multiple of five records.
    return PaperRecordsPerPage(right) / 5;
}

} // namespace

int ToPrinterScale(int value)
{
    const int clamped = std::clamp(value, 0, 100);
    // The single-precision constant, multiplied without rounding the
    // product to single precision again: 100 gives 1998, not 1999.
    return static_cast<int>(static_cast<double>(clamped) * static_cast<double>(19.99f));
}

int ToPrinterScale(int value, const PaperFrame& frame)
{
    // The multiplication comes first: on a frame with a half-height of 1000, value 100 gives 1998
    // x 1000 / 2000 = 999.
    return ToPrinterScale(value) * frame.halfHeight / kPaperHalfHeight;
}

void DrawPrinterLevelBar(DrawList& list, int index, int value, bool leak, const PaperFrame& frame)
{
    const int length = ToPrinterScale(value, frame);
    if (length == 0)
        return;
    const int baseline = frame.Baseline();
    const int cap = leak ? PaperPicture::LeakLevelCap : PaperPicture::LevelCap;
    // On the default frame, value 1 gives length 19, and the cap's rows 0 to 19 cover 2581 to
    // 2600.
    if (length <= kPaperCapRows) {
        list.push_back(
            DrawPrimitive::Picture(cap, PaperPictureRows(0, length), PaperColumns(index, baseline - length, baseline)));
        return;
    }
    // Value 50 on the default frame gives length 999: the body covers 1620 to 2600, with the cap
    // above it at 1600 to 1620.
    list.push_back(DrawPrimitive::Picture(leak ? PaperPicture::LeakBody : PaperPicture::Body, PaperPictureRows(0, 1),
                                          PaperColumns(index, baseline + kPaperCapRows - 1 - length, baseline)));
    list.push_back(
        DrawPrimitive::Picture(cap, PaperPictureRows(0, kPaperCapRows),
                               PaperColumns(index, baseline - 1 - length, baseline + kPaperCapRows - 1 - length)));
}

void DrawPrinterSpreadBar(DrawList& list, int index, int value, bool leak, const PaperFrame& frame)
{
    const int length = ToPrinterScale(value, frame);
    if (length == 0)
        return;
    const int baseline = frame.Baseline();
    const int cap = leak ? PaperPicture::LeakSpreadCap : PaperPicture::SpreadCap;
    if (length <= kPaperCapRows) {
        // A short spread bar starts one unit below the baseline and shows the cap's bottom rows.
        list.push_back(DrawPrimitive::Picture(cap, PaperPictureRows(kPaperCapRows - length, kPaperCapRows),
                                              PaperColumns(index, baseline + 1, baseline + 1 + length)));
        return;
    }
    // Length 999: the body covers 2601 to 3581, with the cap below it at 3581 to 3601.
    list.push_back(DrawPrimitive::Picture(leak ? PaperPicture::LeakBody : PaperPicture::Body, PaperPictureRows(0, 1),
                                          PaperColumns(index, baseline + 1, baseline + 2 - kPaperCapRows + length)));
    list.push_back(
        DrawPrimitive::Picture(cap, PaperPictureRows(0, kPaperCapRows),
                               PaperColumns(index, baseline + 2 - kPaperCapRows + length, baseline + 2 + length)));
}

int PaperRecordsPerPage(int right)
{
    // Room from the axis at 300 to 300 short of the page's right edge: a right of 4800 gives 4199
    // / 50 = 83, which rounds down to 80 records.
    const int records = (right - 300 - kPaperFirstBarLeft) / kPaperBarWidth;
    // Rounded down to whole groups of five, and never fewer than five even on a narrow page.
    return std::max(records / 5 * 5, 5);
}

void DrawPrinterGraphAxes(DrawList& list, const PaperFrame& frame)
{
    const int top = frame.axisTop;
    const int bottom = frame.AxisBottom();
    const int baseline = frame.Baseline();
    list.push_back(DrawPrimitive::Line(300, top, 300, bottom));
    list.push_back(DrawPrimitive::Line(250, top, 300, top));
    list.push_back(DrawPrimitive::Line(250, bottom, 300, bottom));
    // A tick every 20 of value on each side of the baseline.
    for (int k = 1; k <= 4; ++k) {
        // With the default half-height, the steps are 400, 800, 1200 and 1600 units, each worth 20
        // of value.
        const int step = frame.halfHeight * k / 5;
        list.push_back(DrawPrimitive::Line(270, top + step, 300, top + step));
        list.push_back(DrawPrimitive::Line(270, bottom - step, 300, bottom - step));
    }
    // The baseline stops 300 units short of the page's right edge, matching the room
    // PaperRecordsPerPage leaves.
    list.push_back(DrawPrimitive::Line(300, baseline, frame.right - 300, baseline));
    const int ticks = PaperRecordTicks(frame.right);
    for (int k = 1; k <= ticks; ++k)
        list.push_back(DrawPrimitive::Line(250 * k + 275, baseline - 30, 250 * k + 275, baseline + 30));
}

void DrawPrinterGraphLabels(DrawList& list, const PaperFrame& frame, int levelTop, int firstRecord, bool filtered)
{
    const DrawFont bold{QStringLiteral("verdana"), 100, 600, false};
    const DrawFont normal{QStringLiteral("verdana"), 100, 400, false};
    const int baseline = frame.Baseline();
    // Above the baseline's right end, inside the page's right edge.
    list.push_back(
        DrawPrimitive::Text(StringTable::Text(IDS_EVENT_ID), bold, frame.right - 100, baseline - 150, HAlign::Right));
    const QString state = StringTable::Text(filtered ? IDS_GRAPH_FILTERED : IDS_GRAPH_NOT_FILTERED);
    list.push_back(DrawPrimitive::Text(StringTable::Text(IDS_LEVEL) + state, bold, 300, levelTop));
    list.push_back(DrawPrimitive::Text(StringTable::Text(IDS_SPREAD), bold, 300, frame.AxisBottom() + 25));
    // The values left of the axis, each centred on its row.
    const QString hundred = QStringLiteral("100");
    list.push_back(DrawPrimitive::Text(hundred, normal, 35, frame.axisTop, HAlign::Left, VAlign::Center));
    list.push_back(DrawPrimitive::Text(hundred, normal, 35, frame.AxisBottom(), HAlign::Left, VAlign::Center));
    list.push_back(DrawPrimitive::Text(QStringLiteral("0"), normal, 200, baseline, HAlign::Left, VAlign::Center));
    const int ticks = PaperRecordTicks(frame.right);
    // Numbers of four digits and more are wider than a tick's step: every
    // other tick carries one.
    const int step = firstRecord + 5 * ticks >= 1000 ? 2 : 1;
    for (int k = step; k <= ticks; k += step)
        list.push_back(DrawPrimitive::Text(QString::number(firstRecord + 5 * k), normal, 250 * k + 275, baseline + 50,
                                           HAlign::Center));
}

} // namespace BarGraph
