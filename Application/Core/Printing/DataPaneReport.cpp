/*
 * Turns one data pane view (a logger's history, the alarm history or the loggers in leak) into
 * printed pages made of drawing primitive lists. The mode picks the query, the column set and how
 * each record becomes a row of texts. Rows are read once and kept in m_Rows, either by ReadRows or
 * on the first page printed. Layout places the header, titles, first row and footer from the
 * printable rectangle and the two line heights, and PrintPage cuts m_Rows into slices of
 * rowsPerPage by page number.
 */
#include "Core/Printing/DataPaneReport.h"

#include "Core/DataPane/DisplayModes.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Export/AlarmHistoryCsv.h"
#include "Core/Export/NoctalHistoryCsv.h"
#include "Core/GraphPane/GraphPage.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <algorithm>

namespace {

// Rows stop 100 units above their limit.
constexpr int kRowMargin = 100;
// The history keeps a wider strip above the page bottom free.
constexpr int kHistoryBottomStrip = 300;
// What the logger's serial takes at the right of the history's header.
constexpr int kSerialRoom = 2100;

// Put in front of the serial column title in the alarm and leak tables.
const QString kN = QStringLiteral("N+");

QString Text(int id)
{
    return StringTable::Text(id);
}

} // namespace

// As on the printed graph.
const DrawFont CDataPaneReport::kPageFont{QStringLiteral("verdana"), 100, 400, false};
// 10 points at 600 units to the inch.
const DrawFont CDataPaneReport::kPrintFont{QStringLiteral("Times New Roman"), 83, 700, false};

CDataPaneReport::CDataPaneReport(CTavrinDoc& document, int mode, const Logger& logger)
    : m_Document(document)
    , m_Dates(document.GetDatabase().GetServices().state)
    , m_Mode(mode)
    , m_Logger(logger)
{
}

bool CDataPaneReport::IsPrinted(int mode)
{
    // These are the only modes that RunQuery, Columns and RowTexts handle; any other mode gets no
    // rows and no columns.
    return mode == DisplayKind::Logger || mode == DisplayKind::AlarmsFolder || mode == DisplayKind::DatabaseRoot;
}

bool CDataPaneReport::RunQuery(std::unique_ptr<Recordset>& rows)
{
    bool read = false;
    switch (m_Mode) {
    case DisplayKind::Logger:
        read = m_Document.GetNoctalHistory(m_Logger.serialAlphabet, m_Logger.serial, m_Logger.areaRegion, rows);
        break;
    case DisplayKind::AlarmsFolder:
        read = m_Document.GetAlarmHistory(rows, false);
        break;
    case DisplayKind::DatabaseRoot:
        read = m_Document.GetLoggersInLeak(QString(), rows);
        break;
    default:
        break;
    }
    // False when the document reports failure or leaves rows null, so callers may dereference rows
    // after true.
    return read && rows;
}

DrawRect CDataPaneReport::LayoutRect(const DrawRect& printable, double& scale)
{
    // A printable area at least kLayoutWidth wide, or of no width at all, is used as it is with
    // scale 1.
    scale = 1;
    if (printable.Width() >= kLayoutWidth || printable.Width() <= 0)
        return printable;
    // For a width of half kLayoutWidth the scale is 0.5 and every edge is divided by it. The right
    // edge is then set to left plus kLayoutWidth, so the layout always spans exactly that width.
    scale = printable.Width() / static_cast<double>(kLayoutWidth);
    return DrawRect{static_cast<int>(printable.left / scale), static_cast<int>(printable.top / scale),
                    static_cast<int>(printable.left / scale) + kLayoutWidth,
                    static_cast<int>(printable.bottom / scale)};
}

bool CDataPaneReport::CountRows(int& count)
{
    // The query runs on its own here, and its rows are counted but not kept.
    std::unique_ptr<Recordset> rows;
    if (!RunQuery(rows))
        return false;
    count = rows->RowCount();
    return true;
}

bool CDataPaneReport::ReadRows(int& count)
{
    // Set before the query, so that PrintPage does not retry a failed query; its pages then show
    // no rows.
    m_bRowsRead = true;
    m_Rows.clear();
    count = 0;
    std::unique_ptr<Recordset> rows;
    if (!RunQuery(rows))
        return false;
    // The leak rule is only needed by NoctalHistoryRow, so it is set only in logger mode.
    if (m_Mode == DisplayKind::Logger)
        m_LeakRule = LoggerListRows::NoctalLeakRule::ForLogger(m_Document, m_Logger);
    m_Rows.reserve(rows->RowCount());
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        m_Rows.push_back(RowTexts(*rows, static_cast<int>(m_Rows.size()) + 1));
    count = static_cast<int>(m_Rows.size());
    return true;
}

CDataPaneReport::PageLayout CDataPaneReport::Layout(const DrawRect& printable, const LineHeights& heights) const
{
    PageLayout layout;
    layout.headerRow = printable.top + 100;
    // The header's rule, then the titles 100 below it.
    layout.titleRow = layout.headerRow + heights.page + 100;
    layout.firstRow = layout.titleRow + heights.print;
    layout.footerRule = printable.bottom - 100 - 2 * heights.page;
    // Rows never reach into the footer.
    const int limit = std::min(
        m_Mode == DisplayKind::Logger ? printable.bottom - kHistoryBottomStrip : printable.bottom, layout.footerRule);
    const int room = limit - kRowMargin - layout.firstRow;
    // Rounds up, so a row counts when it starts inside the room. In the example, room is 7700 -
    // 100 - 383 = 7217, which gives 87 rows. The cap below is 7317 / 83 = 88, so 87 stays.
    layout.rowsPerPage = room <= 0 || heights.print <= 0 ? 0 : (room - 1) / heights.print + 1;
    // Nor does a row's own height.
    if (heights.print > 0)
        layout.rowsPerPage = std::min(layout.rowsPerPage, (layout.footerRule - layout.firstRow) / heights.print);
    return layout;
}

int CDataPaneReport::RowsPerPage(const DrawRect& printable, const LineHeights& heights) const
{
    return Layout(printable, heights).rowsPerPage;
}

int CDataPaneReport::PageCount(int count, int rowsPerPage)
{
    // No rows means no pages at all.
    if (count <= 0)
        return 0;
    // A page too small for a row still shows its header and titles once.
    if (rowsPerPage <= 0)
        return 1;
    // Rounds up: 200 rows at 87 per page make 3 pages.
    return (count + rowsPerPage - 1) / rowsPerPage;
}

DrawList CDataPaneReport::PrintPage(int page, const DrawRect& printable, const LineHeights& heights)
{
    DrawList list;
    const PageLayout layout = Layout(printable, heights);
    PrintPageHeader(list, printable, layout);

    const std::vector<Column> columns = Columns();
    std::vector<int> widths;
    for (size_t column = 0; column < columns.size(); ++column) {
        // A column ends one gap before the next column starts. The last column ends at the right
        // margin, 200 inside the printable edge, because the added gap is taken off again below.
        const int end = column + 1 < columns.size() ? columns[column + 1].x : printable.right - 200 + kColumnGap;
        widths.push_back(end - kColumnGap - columns[column].x);
    }
    for (size_t column = 0; column < columns.size(); ++column)
        list.push_back(
            DrawPrimitive::Cell(columns[column].title, kPrintFont, columns[column].x, layout.titleRow, widths[column]));

    // Rows are read on the first page printed, when ReadRows was not called before.
    if (!m_bRowsRead) {
        int count = 0;
        ReadRows(count);
    }
    // Pages count from 1, and a page number below 1 is treated as page 1. A page past the end
    // gives end at or below first, so no row is drawn.
    const size_t first = static_cast<size_t>(std::max(page - 1, 0)) * std::max(layout.rowsPerPage, 0);
    const size_t end = std::min(m_Rows.size(), first + std::max(layout.rowsPerPage, 0));
    int y = layout.firstRow;
    for (size_t index = first; index < end; ++index, y += heights.print) {
        const QStringList& texts = m_Rows[index];
        for (size_t column = 0; column < columns.size(); ++column)
            list.push_back(DrawPrimitive::Cell(texts.value(static_cast<int>(column)), kPrintFont, columns[column].x, y,
                                               widths[column]));
    }
    PrintPageFooter(list, printable, layout, page, heights.page);
    return list;
}

bool CDataPaneReport::FindLoggerSetting(int& setting)
{
    CNoctalRecord logger;
    logger.Serial = m_Logger.serial;
    logger.Database = m_Logger.areaRegion;
    logger.SerialAlphabet = m_Logger.serialAlphabet;
    // FindNoctal looks the logger up by serial, area region and alphabet, and the sensitivity is
    // then read from the record it filled in.
    if (!m_Document.FindNoctal(logger))
        return false;
    setting = logger.SensitivityFilter;
    return true;
}

QString CDataPaneReport::Title()
{
    switch (m_Mode) {
    case DisplayKind::Logger: {
        QString title = Text(IDS_PRINT_AREA_REGION) + m_Logger.areaRegion;
        // When the logger is not found, the title carries no sensitivity part.
        int setting = CPipeSensitivity::kDefaultSetting;
        if (FindLoggerSetting(setting))
            title += QStringLiteral(" (") + Text(IDS_PIPE_SENSITIVITY) + QStringLiteral(": ")
                + CPipeSensitivity().GetSensitivityName(setting) + QStringLiteral(")");
        return title;
    }
    case DisplayKind::AlarmsFolder:
        return Text(IDS_PRINT_ALARM_HISTORY);
    case DisplayKind::DatabaseRoot:
        return Text(IDS_PRINT_LOGGERS_IN_LEAK);
    default:
        return {};
    }
}

void CDataPaneReport::PrintPageHeader(DrawList& list, const DrawRect& printable, const PageLayout& layout)
{
    // The serial ends where the rule ends; the title keeps clear of it.
    const int titleEnd = m_Mode == DisplayKind::Logger ? printable.right - 200 - kSerialRoom : printable.right - 200;
    // The title starts at x 200, so its width is what lies between that and titleEnd.
    list.push_back(DrawPrimitive::Cell(Title(), kPageFont, 200, layout.headerRow, titleEnd - 200));
    if (m_Mode == DisplayKind::Logger)
        list.push_back(DrawPrimitive::Text(StringTable::Format(IDS_PRINT_NOCTAL_SERIAL, {m_Logger.serial.left(8)}),
                                           kPageFont, printable.right - 200, layout.headerRow,
                                           DrawPrimitive::HAlign::Right));
    // 100 above the titles, which puts the rule at headerRow plus one page line, matching the gap
    // that Layout leaves.
    const int rule = layout.titleRow - 100;
    list.push_back(DrawPrimitive::Line(200, rule, printable.right - 200, rule));
}

void CDataPaneReport::PrintPageFooter(DrawList& list, const DrawRect& printable, const PageLayout& layout, int page,
                                      int lineHeight)
{
    const int rule = layout.footerRule;
    list.push_back(DrawPrimitive::Line(200, rule, printable.right - 200, rule));
    // The page number is centred across the printable width, one page line below the footer rule.
    list.push_back(DrawPrimitive::Text(StringTable::Format(IDS_PRINT_PAGE, {QString::number(page)}), kPageFont,
                                       printable.left + printable.Width() / 2, rule + lineHeight,
                                       DrawPrimitive::HAlign::Center));
}

// Each column stands clear of the one before it: the longest title or usual
// value of that column (a date, "No Programado", a serial with its alphabet)
// in the print font, and a gap.
std::vector<CDataPaneReport::Column> CDataPaneReport::Columns() const
{
    // Column positions are in layout units, the same as kLayoutWidth and the margins of 200.
    switch (m_Mode) {
    case DisplayKind::Logger:
        return {{200, Text(IDS_COLUMN_EVENT_ID)},
                {600, Text(IDS_STATUS)},
                {1000, Text(IDS_DATE)},
                {1425, Text(IDS_LEVEL)},
                {1675, Text(IDS_SPREAD)},
                {2100, Text(IDS_MESSAGE_TYPE)},
                {2725, Text(IDS_LOGGER_BATTERY)},
                {3200, Text(IDS_LOGGER_RF_SIGNAL)},
                {3800, Text(IDS_REPEATER_BATTERY)},
                {4500, Text(IDS_REPEATER_RSSI)},
                {5200, Text(IDS_ALARM_STATE)}};
    case DisplayKind::AlarmsFolder:
        return {{200, Text(IDS_COLUMN_EVENT_ID)},     {575, kN + Text(IDS_CSV_SERIAL)},
                {1075, Text(IDS_REPEATER_IDENTITY)},  {1925, Text(IDS_REPEATER_SERIAL)},
                {2525, Text(IDS_REPEATER_TEL)},       {3075, Text(IDS_COLUMN_DATE_TIME)},
                {3550, Text(IDS_MESSAGE_TYPE)},       {4175, Text(IDS_COLUMN_REPEATER_ALARM)},
                {5150, Text(IDS_COLUMN_LOGGER_ALARM)}};
    case DisplayKind::DatabaseRoot:
        return {{200, kN + Text(IDS_CSV_SERIAL)},
                {575, Text(IDS_AREA_REGION)},
                {1150, Text(IDS_PRINT_DAYS_IN_LEAK)},
                {1675, Text(IDS_PRINT_LEAK_START)},
                {2200, Text(IDS_PRINT_LAST_LEAK_REPORT)},
                {3025, Text(IDS_ADDRESS_1)},
                {4000, Text(IDS_ADDRESS_2)},
                {5050, Text(IDS_NOTES)}};
    default:
        return {};
    }
}

QStringList CDataPaneReport::RowTexts(const Recordset& rows, int number)
{
    switch (m_Mode) {
    case DisplayKind::Logger:
        // Only the logger history shows the running row number.
        return NoctalHistoryRow(rows, number);
    case DisplayKind::AlarmsFolder:
        return AlarmHistoryRow(rows);
    case DisplayKind::DatabaseRoot:
        return LoggerInLeakRow(rows);
    default:
        return {};
    }
}

QString CDataPaneReport::DateText(const Recordset& rows, int column) const
{
    return DateText(rows.DateTime(column));
}

QString CDataPaneReport::DateText(const QDateTime& when) const
{
    // A missing or invalid date prints as an empty cell.
    if (!when.isValid())
        return {};
    // The date is first written as MM/dd/yy and then handed to FormatDate of the date state.
    return m_Dates.FormatDate(when.date().toString(QStringLiteral("MM/dd/yy")));
}

QStringList CDataPaneReport::NoctalHistoryRow(const Recordset& rows, int number) const
{
    const NoctalHistoryCsvRow day = NoctalHistoryCsvRow::FromHistory(rows);
    // Uses the leak rule that ReadRows set for this logger.
    const bool leak = m_LeakRule.IsLeak(day.status, day.level, day.spread);
    // The date cell comes from column 3 of the history record.
    return {QString::number(number),     Text(leak ? IDS_LEAK : IDS_NO_LEAK),
            DateText(rows, 3),           QString::number(day.level),
            QString::number(day.spread), day.scheduled,
            day.noctalBattery,           day.noctalRfSignal,
            day.sendraBattery,           day.sendraGsmSignal,
            day.alarmTriggered};
}

QStringList CDataPaneReport::AlarmHistoryRow(const Recordset& rows) const
{
    const AlarmHistoryCsv::Alarm alarm = AlarmHistoryCsv::Alarm::FromAlarmHistory(rows);
    return {QString::number(alarm.eventId),
            alarm.noctalSerialAlphabet,
            alarm.ecuNumber,
            alarm.repeaterSerial,
            alarm.repeaterTel,
            DateText(alarm.dateTime),
            alarm.scheduled,
            alarm.repeaterAlarmType,
            alarm.noctalAlarmType};
}

QStringList CDataPaneReport::LoggerInLeakRow(const Recordset& rows)
{
    // Columns of GetLoggersInLeak: Serial, Serial_Alphabet, AreaRegion,
    // [Duration in Leak], LeakStartDate, LeakLastRecordDate.
    CNoctalRecord logger;
    // The serial, alphabet and area region together form the key that FindNoctal looks up.
    logger.Serial = rows.Text(0);
    logger.SerialAlphabet = rows.Text(1);
    logger.Database = rows.Text(2);
    QString address1;
    QString address2;
    QString notes;
    // When the logger is not found, its address and note cells stay empty.
    if (m_Document.FindNoctal(logger)) {
        address1 = logger.Address1;
        address2 = logger.Address2;
        // One row stays one line on paper.
        notes = CGraphPage::ReplaceLineBreaks(logger.AdditionalInformation);
    }
    // The days in leak are read as an integer from column 3, and the two dates come from columns 4
    // and 5.
    return {rows.Text(0), rows.Text(2), QString::number(rows.Int(3)), DateText(rows, 4), DateText(rows, 5), address1,
            address2,     notes};
}
