// The graph pane's pages other than the bar graphs: the blank page, the
// noise histogram and the information pages.

#include "Core/GraphPane/GraphPage.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/HistogramData.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <algorithm>

namespace {

using HAlign = DrawPrimitive::HAlign;
using VAlign = DrawPrimitive::VAlign;

// Fill colour of the Dma page, drawn over the whole client area.
constexpr DrawColour kBlankPageColour = 0xE1E1E1;
// Bars grow up from y 280, so a bar is at most 280 - 30 = 250 pixels tall.
constexpr int kHistogramBaseline = 280;
constexpr int kHistogramTop = 30;

// The scale is a shift of every bin count. Stored rows are outside input:
// a shift below 0 counts as none and one past 16 as 16, which already
// lifts any bin above 0 to the top of the page.
qint64 ScaledBin(int bin, int scale)
{
    // Widened before shifting: a bin of 70000 shifted by 16 would overflow an int. Bin 3 at scale
    // 2 gives 12.
    return static_cast<qint64>(bin) << std::clamp(scale, 0, 16);
}

} // namespace

void CGraphPage::AddTextLine(DrawList& list, int line, const QString& text, bool title)
{
    // Titles are bold and underlined; other lines are plain.
    const DrawFont font{QStringLiteral("verdana"), 14, title ? 600 : 400, title};
    list.push_back(DrawPrimitive::Text(text, font, 10, 10, HAlign::Left, VAlign::Top, 0, line));
}

void CGraphPage::DrawBlankPage(Drawing& drawing, const QSize& clientSize)
{
    // Information pages scroll only over the visible area.
    m_ScrollSize = clientSize;
    drawing.list.push_back(DrawPrimitive::FillRect({0, 0, clientSize.width(), clientSize.height()}, kBlankPageColour));
}

void CGraphPage::ShowMessagesInfo(Drawing& drawing, const QSize& clientSize, int kind)
{
    m_ScrollSize = clientSize;
    AddTextLine(drawing.list, 0, StringTable::Text(IDS_GRAPH_INFORMATION), true);
    std::unique_ptr<Recordset> rows;
    bool opened = false;
    switch (kind) {
    case DisplayKind::UnrecognisedFolder:
        opened = m_Document.GetUnrecognisedMessages(rows, false);
        break;
    case DisplayKind::SentFolder:
        opened = m_Document.GetSentMessages(rows, false);
        break;
    case DisplayKind::FailedFolder:
        opened = m_Document.GetFailedMessages(rows, false);
        break;
    case DisplayKind::ReceivedFolder:
        opened = m_Document.GetIncomingMessages(rows, false);
        break;
    case DisplayKind::RepeatersFolder:
        opened = m_Document.GetRepeaterConfigurations(rows);
        break;
    case DisplayKind::AlarmsFolder:
        opened = m_Document.GetAlarmHistory(rows, false);
        break;
    default:
        break;
    }
    // A kind without a case leaves opened false, so it is logged as a read failure.
    if (!opened || !rows) {
        LogReadFailure(QStringLiteral("ShowMessagesInfo"), StringTable::Text(IDS_GRAPH_READ_FAILED));
        return;
    }
    const int count = m_Document.GetRecordCount(rows.get());
    AddTextLine(drawing.list, 1,
                StringTable::Format(IDS_GRAPH_RECORD_COUNT, {QString::number(count)}) + ListFilterStateText(), false);
}

void CGraphPage::ShowFilterInfo(Drawing& drawing, const QSize& clientSize)
{
    m_ScrollSize = clientSize;
    AddTextLine(drawing.list, 0, StringTable::Text(IDS_GRAPH_INFORMATION), true);
    AddTextLine(drawing.list, 1, StringTable::Text(IsListFiltered() ? IDS_GRAPH_FILTER_ON : IDS_GRAPH_FILTER_OFF),
                false);
}

void CGraphPage::ShowAreaSummary(Drawing& drawing, const QSize& clientSize)
{
    m_ScrollSize = clientSize;
    AddTextLine(drawing.list, 0, StringTable::Text(IDS_GRAPH_INFORMATION), true);

    const ListFilter& filter = m_State.GetListFilter();
    const QString areaRegion = m_State.m_SelectedAreaName;
    // Under a date or leak filter a logger without readings is not shown.
    const bool readingsFiltered = filter.m_bFilterDate || filter.m_bFilterLeakOnly || filter.m_bFilterNoLeakOnly;
    int loggerCount = 0;
    int historyCount = 0;
    // An area/region that cannot be counted shows none.
    if (!m_Document.CountAreaRegionNoctalsWithHistory(
            areaRegion, filter.m_bFilterLocationNumber ? &filter.m_FilterLocationNumber : nullptr, loggerCount,
            historyCount)) {
        loggerCount = 0;
        historyCount = 0;
    }
    // Under such a filter the logger count becomes the count of loggers with history.
    if (readingsFiltered)
        loggerCount = historyCount;
    AddTextLine(
        drawing.list, 1,
        StringTable::Format(IDS_GRAPH_AREA_COUNTS,
                            {QString::number(loggerCount), QString::number(historyCount), ListFilterStateText()}),
        false);
}

void CGraphPage::DrawHistogram(Drawing& drawing)
{
    CHistogramData histogram;
    // A failure is told once until the next HINT_SHOW clears the flag. The page stays empty and
    // keeps the previous scroll size.
    if (!m_Document.GetHistogram(m_HistogramId, &histogram)) {
        if (!m_bHistogramFailureTold) {
            m_bHistogramFailureTold = true;
            const QString reason = m_Document.GetLastErrorText();
            m_State.GetUserInterface().ShowNotice(StringTable::Format(IDS_GRAPH_HISTOGRAM_FAILED, {reason}),
                                                  UserInterface::Icon::Error);
            m_State.WriteErrorLog(QStringLiteral("GP"), QStringLiteral("DrawHistogram"),
                                  QStringLiteral("Failed to get histogram from database"), reason);
        }
        return;
    }
    DrawHistogramAxes(drawing);
    for (int i = 0; i < CHistogramData::kBinCount; ++i) {
        const qint64 value = ScaledBin(histogram.GetBin(i), histogram.GetScale());
        // Scaled so 2048 reaches the top mark: 2048 × 125 / 1024 = 250. Larger values are capped
        // at 250.
        const int height = static_cast<int>(std::min<qint64>(value * 125 / 1024, kHistogramBaseline - kHistogramTop));
        // Values below 9 round down to zero height and draw no bar: 8 × 125 / 1024 = 0.
        if (height <= 0)
            continue;
        // Bin i is six pixels wide, from x 100 + 6i.
        drawing.list.push_back(DrawPrimitive::FillRect(
            {100 + 6 * i, kHistogramBaseline - height, 106 + 6 * i, kHistogramBaseline}, kDrawBlack));
    }
}

void CGraphPage::DrawHistogramAxes(Drawing& drawing)
{
    // The histogram always scrolls over a fixed 800 by 340 area.
    m_ScrollSize = QSize(800, 340);
    DrawList& list = drawing.list;
    const DrawFont small{QStringLiteral("verdana"), 12, 400, false};
    list.push_back(DrawPrimitive::Line(100, 30, 100, 280));
    list.push_back(DrawPrimitive::Line(700, 30, 700, 281));
    // Counts from 2048 at the top to 0 on the baseline.
    for (int k = 0; k <= 10; ++k) {
        const int y = 30 + 25 * k;
        list.push_back(DrawPrimitive::Line(90, y, 700, y));
        // Steps of 204.8 are rounded for display: k 9 reads 205, k 0 reads 2048.
        list.push_back(DrawPrimitive::Text(QString::asprintf("%0.0f", (10 - k) * 204.8), small, 80, y, HAlign::Right,
                                           VAlign::Center));
    }
    // Levels: one bin of 6 pixels per decibel.
    for (int k = 0; k <= 10; ++k) {
        // Eleven ticks, 60 pixels apart, labelled 0 to 100.
        const int x = 100 + 60 * k;
        list.push_back(DrawPrimitive::Line(x, 280, x, 290));
        // Each label is moved one of its own heights below the baseline.
        list.push_back(DrawPrimitive::Text(QString::number(10 * k), small, x, 280, HAlign::Center, VAlign::Top, 0, 1));
    }
    const DrawFont bold{QStringLiteral("verdana"), 14, 600, false};
    list.push_back(
        DrawPrimitive::Text(StringTable::Text(IDS_GRAPH_COUNTER), bold, 50, 35, HAlign::Center, VAlign::Bottom, 0, -1));
    list.push_back(
        DrawPrimitive::Text(StringTable::Text(IDS_GRAPH_DB), bold, 400, 280, HAlign::Center, VAlign::Top, 0, 2));
}
