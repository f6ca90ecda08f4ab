/*
 * Core of the graph pane. View hints choose which kind of page is on show and its texts, and each
 * OnDraw or OnPrint rebuilds that page from the database as a list of primitives. Screen drawing
 * dispatches by kind, either to the unit and logger bar graphs here or to the information and
 * histogram pages. Printing wraps a page in a header and footer and, for a logger, spreads its
 * history over pages of PaperRecordsPerPage days. Draws also leave state that later draws read:
 * the graph width fixed at the first draw, the scroll size, and the logger last shown with its
 * serial and area/region.
 */
#include "Core/GraphPane/GraphPage.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/GraphPane/BarGraph.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Rules/SerialAlphabet.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <algorithm>

namespace {

// A logger graph scrolls to its newest days only when they do not fit.
constexpr int kRecordsShownWithoutScrolling = 60;

} // namespace

// Both kinds start as Nothing, which OnDraw's switch leaves undrawn until a HINT_SHOW arrives.
CGraphPage::CGraphPage(ApplicationState& state, CTavrinDoc& document)
    : m_State(state)
    , m_Document(document)
    , m_PreviousKind(DisplayKind::Nothing)
    , m_Kind(DisplayKind::Nothing)
{
}

void CGraphPage::OnUpdate(int hint, const CUpdateHint* hintObject)
{
    // Every other hint only repaints the page on show.
    if (hint != HINT_SHOW || !hintObject)
        return;
    // A handled message leaves the page as it is: its next drawing reads
    // the new rows of whatever it shows.
    if (hintObject->GetKind() == DisplayKind::MessageHandled)
        return;
    // The kind being replaced stays readable through GetPreviousKind.
    m_PreviousKind = m_Kind;
    m_Kind = hintObject->GetKind();
    m_FirstText = hintObject->GetFirstText();
    m_SecondText = hintObject->GetSecondText();
    m_HistogramId = hintObject->GetHistogramId();
    // A new choice gets its own single notice if its histogram cannot be read.
    m_bHistogramFailureTold = false;
}

CGraphPage::Drawing CGraphPage::OnDraw(const QSize& clientSize)
{
    // From the first draw on, the graphs' width comes from this stored width, not from later
    // client sizes.
    if (m_bFirstDraw) {
        // Later resizing keeps this width.
        m_ClientWidth = clientSize.width();
        m_bFirstDraw = false;
    }
    Drawing drawing;
    // Kinds without a case, such as Nothing, draw an empty list.
    switch (m_Kind) {
    case DisplayKind::UnitLocation:
        DrawLocationGraph(drawing);
        break;
    case DisplayKind::Dma:
        DrawBlankPage(drawing, clientSize);
        break;
    case DisplayKind::UnrecognisedFolder:
    case DisplayKind::SentFolder:
    case DisplayKind::FailedFolder:
    case DisplayKind::ReceivedFolder:
    case DisplayKind::RepeatersFolder:
    case DisplayKind::AlarmsFolder:
        ShowMessagesInfo(drawing, clientSize, m_Kind);
        break;
    case DisplayKind::DatabaseOpened:
    case DisplayKind::DatabaseRoot:
        ShowFilterInfo(drawing, clientSize);
        break;
    case DisplayKind::MessageHandled:
        // A received report redraws the unit graph only while one is shown.
        if (m_PreviousKind == DisplayKind::UnitLocation)
            DrawLocationGraph(drawing);
        break;
    case DisplayKind::Histogram:
        DrawHistogram(drawing);
        break;
    case DisplayKind::AreaRegion:
        ShowAreaSummary(drawing, clientSize);
        break;
    case DisplayKind::Logger:
        DrawNoctalLogGraph(drawing);
        break;
    default:
        break;
    }
    // Pages that read nothing, such as a failed read, leave the member unchanged, so the pane
    // keeps the previous page's scroll size.
    drawing.scrollSize = m_ScrollSize;
    return drawing;
}

QString CGraphPage::ReplaceLineBreaks(const QString& text)
{
    QString copy = text;
    // CR and LF are replaced separately, so a CRLF pair becomes two spaces.
    copy.replace(QLatin1Char('\r'), QLatin1Char(' '));
    copy.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return copy;
}

bool CGraphPage::IsLeakRow(int sensitivity, const QString& status, int level, int spread)
{
    return CPipeSensitivity::IsLeakDay(sensitivity, status, level, spread);
}

bool CGraphPage::IsGraphFiltered() const
{
    const ListFilter& filter = m_State.GetListFilter();
    // Only the filters on readings (date, leak only, no leak only) mark a graph as filtered.
    return filter.m_bFilterDate || filter.m_bFilterLeakOnly || filter.m_bFilterNoLeakOnly;
}

bool CGraphPage::IsListFiltered() const
{
    const ListFilter& filter = m_State.GetListFilter();
    return IsGraphFiltered() || filter.m_bFilterLocationNumber || filter.m_bFilterSendraSim
        || filter.m_bFilterSendraSerial;
}

QString CGraphPage::ListFilterStateText() const
{
    return StringTable::Text(IsListFiltered() ? IDS_GRAPH_FILTERED : IDS_GRAPH_NOT_FILTERED);
}

void CGraphPage::LogReadFailure(const QString& routine, const QString& error)
{
    m_State.WriteErrorLog(QStringLiteral("GP"), routine, error, m_Document.GetLastErrorText());
}

void CGraphPage::DrawHistoryBars(Drawing& drawing, Recordset& history, int statusColumn, int levelColumn,
                                 int sensitivity)
{
    int index = 0;
    // index counts rows from 0 and gives each day's slot along the axis.
    for (history.MoveFirst(); !history.IsEOF(); history.MoveNext(), ++index) {
        // Stored values are read as 16-bit signed, so a stored 65535 draws as -1. The spread is
        // always the column right after the level.
        const int level = static_cast<qint16>(history.Int(levelColumn));
        const int spread = static_cast<qint16>(history.Int(levelColumn + 1));
        // Both bars of a day share its judgement.
        const bool leak = IsLeakRow(sensitivity, history.Text(statusColumn), level, spread);
        BarGraph::DrawLevelBar(drawing.list, index, level, leak);
        BarGraph::DrawSpreadBar(drawing.list, index, spread, leak);
    }
}

void CGraphPage::DrawLocationGraph(Drawing& drawing)
{
    std::unique_ptr<Recordset> history;
    // A failed read logs and leaves the drawing empty with the scroll size unchanged.
    if (!m_Document.GetLocationHistory(m_FirstText, history) || !history) {
        LogReadFailure(QStringLiteral("DrawLocationGraph"), StringTable::Text(IDS_GRAPH_READ_FAILED));
        return;
    }
    const int width = BarGraph::GraphWidth(m_Document.GetRecordCount(history.get()), m_ClientWidth);
    // The scroll width is the graph width plus 35 units; the height is the fixed graph height.
    m_ScrollSize = QSize(width + 35, BarGraph::kGraphHeight);
    BarGraph::DrawGraphAxes(drawing.list, width);
    BarGraph::DrawGraphLabels(drawing.list, width, IsGraphFiltered());
    // A unit's days are judged by their stored status alone.
    DrawHistoryBars(drawing, *history, 1, 3, CPipeSensitivity::kDefaultSetting);
}

void CGraphPage::DrawNoctalLogGraph(Drawing& drawing)
{
    const QString serialAlphabet = m_FirstText;
    // Kept in members because the print header and GetNoctalSerial read them later.
    m_NoctalSerial = SerialOfSerialAlphabet(serialAlphabet);
    m_NoctalAreaRegion = m_SecondText;

    std::unique_ptr<Recordset> history;
    if (!m_Document.GetNoctalHistory(serialAlphabet, m_NoctalSerial, m_NoctalAreaRegion, history) || !history) {
        LogReadFailure(QStringLiteral("DrawNoctalLogGraph"), StringTable::Text(IDS_GRAPH_READ_FAILED));
        return;
    }
    // Checked only after a successful read, so a failed read does not use up the first-show scroll
    // for a newly chosen logger.
    if (serialAlphabet != m_LastSerialAlphabet) {
        m_LastSerialAlphabet = serialAlphabet;
        m_bNewNoctal = true;
    }
    const int records = m_Document.GetRecordCount(history.get());
    const int width = BarGraph::GraphWidth(records, m_ClientWidth);
    m_ScrollSize = QSize(width + 35, BarGraph::kGraphHeight);
    // A redraw of the same logger keeps the operator's scroll position.
    if (m_bNewNoctal) {
        // With kRecordsShownWithoutScrolling at 60, 61 records scroll to the newest day and 60 do
        // not.
        drawing.scrollToEnd = records > kRecordsShownWithoutScrolling;
        m_bNewNoctal = false;
    }

    CNoctalRecord noctal;
    noctal.Serial = m_NoctalSerial;
    noctal.Database = m_NoctalAreaRegion;
    noctal.SerialAlphabet = serialAlphabet;
    // A logger not found in the database is judged with the default sensitivity.
    const int sensitivity =
        m_Document.FindNoctal(noctal) ? noctal.SensitivityFilter : CPipeSensitivity::kDefaultSetting;
    // Logger history columns: status 5, level 6, spread 7.
    DrawHistoryBars(drawing, *history, 5, 6, sensitivity);

    // Axes, labels and the logger's details go over the bars.
    BarGraph::DrawGraphAxes(drawing.list, width);
    BarGraph::DrawGraphLabels(drawing.list, width, IsGraphFiltered());
    // Each detail line has its bottom half a line above rows 35, 52 and 70, placing the details in
    // the top margin of the graph.
    DrawNoctalInfo(drawing.list, DrawFont{QStringLiteral("verdana"), 14, 600, false}, 35, {35, 52, 70});
}

const DrawFont CGraphPage::kPageFont{QStringLiteral("verdana"), 100, 400, false};
const DrawFont CGraphPage::kPaperLabelFont{QStringLiteral("verdana"), 100, 600, false};

namespace {

// What the logger's serial takes at the right of a printed header.
constexpr int kSerialRoom = 2100;

} // namespace

int CGraphPage::PrintPageCount(const DrawRect& printable)
{
    if (m_Kind != DisplayKind::Logger)
        return 1;
    std::unique_ptr<Recordset> history;
    // The serial passed here is the first eight characters of the serial alphabet. A history that
    // cannot be read prints on one page.
    if (!m_Document.GetNoctalHistory(m_FirstText, m_FirstText.left(8), m_SecondText, history) || !history)
        return 1;
    const int records = m_Document.GetRecordCount(history.get());
    const int perPage = BarGraph::PaperRecordsPerPage(printable.right);
    // Rounds up, for example 250 records at 100 per page give 3 pages. An empty history still
    // gives one page.
    return std::max(1, (records + perPage - 1) / perPage);
}

DrawList CGraphPage::OnPrint(int page, const DrawRect& printable, int lineHeight)
{
    DrawList list;
    // The header and footer shrink this rectangle to the room the page itself may use.
    DrawRect rest = printable;
    if (m_Kind == DisplayKind::Logger) {
        // The header names the logger whose graph the page shows.
        m_NoctalSerial = SerialOfSerialAlphabet(m_FirstText);
        m_NoctalAreaRegion = m_SecondText;
    }
    // Both must run before the page is drawn, since the page is laid out in the rectangle they
    // leave.
    PrintPageHeader(list, rest, lineHeight);
    PrintPageFooter(list, rest, page, lineHeight);
    if (m_Kind == DisplayKind::Logger) {
        PrintNoctalLogGraph(list, rest, page, lineHeight);
    } else {
        // This call also sets m_ScrollSize. If the pane has never drawn, it fixes m_ClientWidth to
        // the printable width.
        Drawing drawing = OnDraw(QSize(rest.Width(), rest.Height()));
        list.insert(list.end(), drawing.list.begin(), drawing.list.end());
    }
    return list;
}

void CGraphPage::PrintPageHeader(DrawList& list, DrawRect& printable, int lineHeight) const
{
    // The header line sits 100 units below the printable top.
    const int row = printable.top + 100;
    // The serial ends where the rule ends; the area/region keeps clear of it.
    list.push_back(DrawPrimitive::Cell(StringTable::Text(IDS_PRINT_AREA_REGION) + m_NoctalAreaRegion, kPageFont, 300,
                                       row, printable.right - 300 - kSerialRoom - 300));
    list.push_back(DrawPrimitive::Text(StringTable::Format(IDS_PRINT_NOCTAL_SERIAL, {m_NoctalSerial}), kPageFont,
                                       printable.right - 300, row, DrawPrimitive::HAlign::Right));
    const int rule = row + lineHeight;
    list.push_back(DrawPrimitive::Line(300, rule, printable.right - 300, rule));
    // Later drawing starts at the rule, not below it.
    printable.top = rule;
}

void CGraphPage::PrintPageFooter(DrawList& list, DrawRect& printable, int page, int lineHeight)
{
    // The rule leaves two lines plus 100 units under it. The page number is centred one line below
    // the rule.
    const int rule = printable.bottom - 2 * lineHeight - 100;
    list.push_back(DrawPrimitive::Line(300, rule, printable.right - 300, rule));
    list.push_back(DrawPrimitive::Text(StringTable::Format(IDS_PRINT_PAGE, {QString::number(page)}), kPageFont,
                                       printable.left + printable.Width() / 2, rule + lineHeight,
                                       DrawPrimitive::HAlign::Center));
    printable.bottom = rule;
}

void CGraphPage::PrintNoctalLogGraph(DrawList& list, const DrawRect& printable, int page, int lineHeight)
{
    const QString serialAlphabet = m_FirstText;
    std::unique_ptr<Recordset> history;
    if (!m_Document.GetNoctalHistory(serialAlphabet, m_NoctalSerial, m_NoctalAreaRegion, history) || !history) {
        LogReadFailure(QStringLiteral("DrawNoctalLogGraph"), QStringLiteral("Failed to get history from database"));
        return;
    }
    CNoctalRecord noctal;
    noctal.Serial = m_NoctalSerial;
    noctal.Database = m_NoctalAreaRegion;
    noctal.SerialAlphabet = serialAlphabet;
    const int sensitivity =
        m_Document.FindNoctal(noctal) ? noctal.SensitivityFilter : CPipeSensitivity::kDefaultSetting;

    // From the header's rule down: the logger's three lines, the level
    // label, the axis as tall as the page allows (4,000 at most), and the
    // spread label above the footer's rule.
    const int infoTop = printable.top + 50;
    // For example, with the printable top at 400 and lineHeight 100: infoTop 450, levelTop 450 +
    // 300 + 50 = 800, axisTop 925.
    const int levelTop = infoTop + 3 * lineHeight + 50;
    BarGraph::PaperFrame frame;
    frame.right = printable.right;
    frame.axisTop = levelTop + lineHeight + 25;
    // The room left above the footer's rule goes half above and half below the axis. A negative
    // room clamps to 0, and a tall page clamps to kPaperHalfHeight.
    const int room = printable.bottom - 50 - lineHeight - 25 - frame.axisTop;
    frame.halfHeight = std::clamp(room / 2, 0, BarGraph::kPaperHalfHeight);

    const int perPage = BarGraph::PaperRecordsPerPage(printable.right);
    // Page 0 counts as page 1. Page 3 at 100 per page starts at row 200.
    const int first = (std::max(page, 1) - 1) * perPage;
    int index = 0;
    // Rows before the page are stepped over one by one; the loop stops at the page's last row.
    for (history->MoveFirst(); !history->IsEOF() && index < first + perPage; history->MoveNext(), ++index) {
        if (index < first)
            continue;
        const int level = static_cast<qint16>(history->Int(6));
        const int spread = static_cast<qint16>(history->Int(7));
        const bool leak = IsLeakRow(sensitivity, history->Text(5), level, spread);
        // index - first puts the page's first day in slot 0.
        BarGraph::DrawPrinterLevelBar(list, index - first, level, leak, frame);
        BarGraph::DrawPrinterSpreadBar(list, index - first, spread, leak, frame);
    }
    BarGraph::DrawPrinterGraphAxes(list, frame);
    // On paper the location-number filter counts as well.
    BarGraph::DrawPrinterGraphLabels(list, frame, levelTop, first,
                                     IsGraphFiltered() || m_State.GetListFilter().m_bFilterLocationNumber);
    // Printed details are top-aligned on the three info rows and kept 300 units inside each side
    // margin.
    DrawNoctalInfo(list, kPaperLabelFont, 300, {infoTop, infoTop + lineHeight, infoTop + 2 * lineHeight}, true,
                   printable.right - 300 - 300);
}

void CGraphPage::DrawNoctalInfo(DrawList& list, const DrawFont& font, int left, const int (&rows)[3], bool byTop,
                                int maxWidth)
{
    // Read on a connection of its own; a logger or repeater that cannot be
    // read leaves the defaults (sensitivity 15, empty texts).
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    // Both reads below open the database file that the settings name.
    const QString path = services.settings.GetDatabaseName();
    CNoctalRecord noctal;
    noctal.SerialAlphabet = m_FirstText;
    {
        // Scoped so this connection closes before the repeater read opens another.
        CTavrinDatabase database(services);
        if (database.OpenDatabase(path))
            database.GetNoctalBySerialAlphabet(noctal);
    }

    // Eight spaces separate the parts of each detail line.
    const QString spacer(8, QLatin1Char(' '));
    CPipeSensitivity sensitivity;
    const QString first = StringTable::Format(
        IDS_GRAPH_SENSITIVITY_ADDRESSES,
        {sensitivity.GetSensitivityName(noctal.SensitivityFilter), spacer, noctal.Address1, spacer, noctal.Address2});
    QString second = StringTable::Text(IDS_LOCATION_NUMBER) + QStringLiteral(": ") + noctal.LocationNumber + spacer;
    // The repeater is looked up only for a logger with a repeater number. A failed open leaves the
    // repeater's default fields in the line.
    if (!noctal.SMSRepeaterTEL.isEmpty()) {
        CSmsRepeaterConfig repeater;
        repeater.SMSTelNumber = noctal.SMSRepeaterTEL;
        CTavrinDatabase database(services);
        if (database.OpenDatabase(path))
            database.GetRepeaterConfigurationBySMSTel(repeater, TVDB_GENERAL_CURRENT);
        second += StringTable::Format(IDS_GRAPH_REPEATER,
                                      {noctal.SMSRepeaterTEL, repeater.KSRECUNumber, repeater.SerialNumber});
    }
    const QString third =
        StringTable::Format(IDS_GRAPH_ADDITIONAL_INFO, {ReplaceLineBreaks(noctal.AdditionalInformation)});

    const QString lines[] = {first, second, third};
    // Screen lines are bottom-aligned and moved up half their height; printed lines are cells
    // hanging from their row.
    for (int i = 0; i < 3; ++i) {
        if (byTop)
            list.push_back(DrawPrimitive::Cell(lines[i], font, left, rows[i], maxWidth));
        else
            list.push_back(DrawPrimitive::Text(lines[i], font, left, rows[i], DrawPrimitive::HAlign::Left,
                                               DrawPrimitive::VAlign::Bottom, 0, -0.5));
    }
}
