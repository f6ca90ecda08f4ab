#pragma once
// The level/spread bar graph as drawn on screen: one record per 16 columns
// from x = 36, level bars up from the baseline at y = 245, spread bars down
// from it, red pictures for a leak day and green ones otherwise, with the
// axes and labels around them.

#include "Core/GraphPane/DrawList.h"

namespace BarGraph {

// Pictures of the bars: a one-row body repeated to the bar's length and an
// 8-row cap at its end (16 columns wide each).
namespace Picture {
enum Id : int {
    LeakLevelCap = 166,
    LeakBody = 167,
    LeakSpreadCap = 170,
    SpreadCap = 171,
    Body = 172,
    LevelCap = 173,
};
} // namespace Picture

// The same pictures for paper: 50 columns wide, 20-row caps.
namespace PaperPicture {
enum Id : int {
    LevelCap = 192,
    SpreadCap = 193,
    LeakLevelCap = 194,
    LeakSpreadCap = 195,
    LeakBody = 196,
    Body = 191,
};
} // namespace PaperPicture

constexpr int kBarWidth = 16;
constexpr int kCapRows = 8;
constexpr int kBaseline = 245;
constexpr int kFirstBarLeft = 36;
// The height the graph scrolls over: the axis ends at 370 and the spread
// label stands half a line below it.
constexpr int kGraphHeight = 400;

// Bar length of a value: clamped to 0..100, then times 1.24 in single
// precision, truncated (100 gives 124).
int ToScreenScale(int value);

// Width of a graph of n records for a pane first measured clientWidth wide.
int GraphWidth(int records, int clientWidth);

void DrawLevelBar(DrawList& list, int index, int value, bool leak);
void DrawSpreadBar(DrawList& list, int index, int value, bool leak);
void DrawGraphAxes(DrawList& list, int width);
// filtered: the level label says the list is filtered.
void DrawGraphLabels(DrawList& list, int width, bool filtered);

// On paper, in printer units of 600 to the inch: one record per 50 units
// from x = 301, level bars up from the baseline and spread bars down from it.
// A full page's axis is 4,000 units tall, 2,000 on each side of the baseline
// at y = 2600; a page with less room between its header and footer gets a
// shorter axis, and its bars shrink with it.
constexpr int kPaperBarWidth = 50;
constexpr int kPaperCapRows = 20;
constexpr int kPaperBaseline = 2600;
constexpr int kPaperFirstBarLeft = 301;
constexpr int kPaperHalfHeight = 2000;

// Where a printed graph stands: its axis from axisTop down to
// axisTop + 2 x halfHeight, the baseline half-way, the page's right edge.
struct PaperFrame
{
    int axisTop = kPaperBaseline - kPaperHalfHeight;
    int halfHeight = kPaperHalfHeight;
    int right = 0;

    int Baseline() const { return axisTop + halfHeight; }
    int AxisBottom() const { return axisTop + 2 * halfHeight; }
};

// Clamped to 0..100, then times 19.99 in single precision, truncated (100
// gives 1998).
int ToPrinterScale(int value);
// The bar length of a value on a frame: ToPrinterScale's, shrunk with a
// shorter axis.
int ToPrinterScale(int value, const PaperFrame& frame);
void DrawPrinterLevelBar(DrawList& list, int index, int value, bool leak, const PaperFrame& frame = {});
void DrawPrinterSpreadBar(DrawList& list, int index, int value, bool leak, const PaperFrame& frame = {});
// How many records one page shows for a page whose right edge is right:
// as many as the baseline holds, in whole groups of five so that the
// record ticks number them on from page to page.
int PaperRecordsPerPage(int right);
void DrawPrinterGraphAxes(DrawList& list, const PaperFrame& frame);
// levelTop: where the level label stands; firstRecord: how many records
// the pages before this one showed, so the ticks number on from them.
void DrawPrinterGraphLabels(DrawList& list, const PaperFrame& frame, int levelTop, int firstRecord, bool filtered);

} // namespace BarGraph
