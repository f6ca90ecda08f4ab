#pragma once
// The printed reports of the list pane: a logger's history, the alarm history
// and the loggers in leak, each read by its own query, never from the rows on
// screen. A page is its header, the report's column titles, as many rows as
// the page holds and its footer, in printer units (600 to the inch). The rows
// are read once per report object, so a print job of many pages costs one
// query; page p shows the rows that follow those of the pages before it,
// whichever page was drawn last, so a preview may draw its pages in any order
// and every row is printed once, page after page. A cell never runs into the
// next column: a text too long for it is shortened when it is drawn.

#include "Core/DataPane/LoggerListRows.h"
#include "Core/GraphPane/DrawList.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CTavrinDoc;
class Recordset;
class SharedState;

class CDataPaneReport
{
public:
    // The logger whose history the list shows.
    using Logger = LoggerListRows::NoctalHistoryLogger;

    // The heights of a text line as the printer measures them: the page's
    // header and footer font, and the rows' print font.
    struct LineHeights
    {
        int page = 0;
        int print = 0;
    };

    // Header and footer.
    static const DrawFont kPageFont;
    // Column titles and rows: 10 points bold, a proportional roman face.
    static const DrawFont kPrintFont;

    CDataPaneReport(CTavrinDoc& document, int mode, const Logger& logger = {});

    // The list modes that print: a logger's history, the alarm history and
    // the area/region summary (which prints the loggers in leak).
    static bool IsPrinted(int mode);

    // The width the columns are laid out for: the last column's title ends
    // before 6,000 units; the rest gives the last cells room and keeps the
    // rule's margin of 200.
    static constexpr int kLayoutWidth = 6400;
    // The rectangle to lay a page out in for a printable rectangle, and the
    // scale that brings it onto the page: a page narrower than the layout
    // (a portrait sheet) is drawn smaller, never cut.
    static DrawRect LayoutRect(const DrawRect& printable, double& scale);

    // Runs the report's query and counts its rows; false in a mode that does
    // not print or when the query fails.
    bool CountRows(int& count);
    // Reads the report's rows for the pages to come; false as CountRows.
    bool ReadRows(int& count);
    // How many rows one page holds, printable being the page's printable
    // rectangle.
    int RowsPerPage(const DrawRect& printable, const LineHeights& heights) const;
    // Pages for count rows at rowsPerPage: none for no rows.
    static int PageCount(int count, int rowsPerPage);

    // Page page (from 1): header, column titles, its rows and footer. A query
    // that fails leaves the page without rows.
    DrawList PrintPage(int page, const DrawRect& printable, const LineHeights& heights);

private:
    struct Column
    {
        int x;
        QString title;
    };
    // The columns keep this much free before the next one.
    static constexpr int kColumnGap = 40;
    // Where things stand on a page.
    struct PageLayout
    {
        int headerRow;
        int titleRow;
        int firstRow;
        int footerRule;
        int rowsPerPage;
    };

    PageLayout Layout(const DrawRect& printable, const LineHeights& heights) const;
    bool RunQuery(std::unique_ptr<Recordset>& rows);
    QString Title();
    std::vector<Column> Columns() const;
    // The texts of the current row, in the order of Columns(); number is the
    // row's place in the whole report, from 1.
    QStringList RowTexts(const Recordset& rows, int number);
    QStringList NoctalHistoryRow(const Recordset& rows, int number) const;
    QStringList AlarmHistoryRow(const Recordset& rows) const;
    QStringList LoggerInLeakRow(const Recordset& rows);
    QString DateText(const Recordset& rows, int column) const;
    QString DateText(const QDateTime& when) const;
    // The pipe-sensitivity setting of the report's logger; false when the
    // logger is not found.
    bool FindLoggerSetting(int& setting);

    void PrintPageHeader(DrawList& list, const DrawRect& printable, const PageLayout& layout);
    static void PrintPageFooter(DrawList& list, const DrawRect& printable, const PageLayout& layout, int page,
                                int lineHeight);

    CTavrinDoc& m_Document;
    // The operator's form of dates.
    const SharedState& m_Dates;
    int m_Mode;
    Logger m_Logger;
    // How the logger's days are judged, read with the rows.
    LoggerListRows::NoctalLeakRule m_LeakRule;
    // The texts of every row, once read.
    std::vector<QStringList> m_Rows;
    bool m_bRowsRead = false;
};
