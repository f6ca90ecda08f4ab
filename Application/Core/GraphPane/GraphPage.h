#pragma once
// What the graph pane shows: it follows the view hints (display kind, texts
// and histogram of the last HINT_SHOW) and draws the page of its kind from
// the database into a list of primitives: the unit and logger bar graphs,
// the noise histogram, the blank page and the information pages. The pane
// on screen replays the list; every draw reads the database again.

#include "Core/GraphPane/DrawList.h"

#include <QSize>
#include <QString>

class ApplicationState;
class CTavrinDoc;
class CUpdateHint;
class Recordset;

class CGraphPage
{
public:
    // One drawn page: its primitives and the size the pane scrolls over.
    struct Drawing
    {
        DrawList list;
        QSize scrollSize;
        // A newly chosen logger with a long history: show its newest days.
        bool scrollToEnd = false;
    };

    static constexpr QSize kInitialScrollSize{700, 320};

    CGraphPage(ApplicationState& state, CTavrinDoc& document);

    // Every hint the document broadcast.
    void OnUpdate(int hint, const CUpdateHint* hintObject);
    // The page of the current kind for a pane whose client area has the
    // given size; the width seen at the first draw stays the graphs' width.
    Drawing OnDraw(const QSize& clientSize);

    int GetKind() const { return m_Kind; }
    int GetPreviousKind() const { return m_PreviousKind; }
    QString GetFirstText() const { return m_FirstText; }
    QString GetSecondText() const { return m_SecondText; }
    int GetHistogramId() const { return m_HistogramId; }
    // The serial and area/region of the last logger graph drawn.
    QString GetNoctalSerial() const { return m_NoctalSerial; }
    QString GetNoctalAreaRegion() const { return m_NoctalAreaRegion; }

    // The font of a printed page's header and footer.
    static const DrawFont kPageFont;
    // The font of the printed graph's labels and the logger's details.
    static const DrawFont kPaperLabelFont;
    // How many pages the page on show prints on, printable being the page's
    // printable rectangle: a logger graph continues its history on further
    // pages; every other page prints on one.
    int PrintPageCount(const DrawRect& printable);
    // One printed page in printer units (600 to the inch): the page header
    // and footer, then the page within the rectangle they leave - the
    // logger graph in its paper form, any other kind as on screen.
    // printable: the page's printable rectangle; lineHeight: the height of
    // a line of kPageFont and kPaperLabelFont as the printer measures them.
    DrawList OnPrint(int page, const DrawRect& printable, int lineHeight);
    // The header moves the printable top down to its rule, the footer its
    // bottom up to its rule.
    void PrintPageHeader(DrawList& list, DrawRect& printable, int lineHeight) const;
    static void PrintPageFooter(DrawList& list, DrawRect& printable, int page, int lineHeight);

    // A copy of text with every CR and LF replaced by a space.
    static QString ReplaceLineBreaks(const QString& text);

private:
    // The pages by kind.
    void DrawLocationGraph(Drawing& drawing);
    void DrawNoctalLogGraph(Drawing& drawing);
    // Page page of the graph, within the rectangle its header and footer left.
    void PrintNoctalLogGraph(DrawList& list, const DrawRect& printable, int page, int lineHeight);
    // The logger's three lines of details, in a font, each with its bottom
    // half a line above its row, or with its top on its row (byTop), none
    // wider than maxWidth when that is given.
    void DrawNoctalInfo(DrawList& list, const DrawFont& font, int left, const int (&rows)[3], bool byTop = false,
                        int maxWidth = 0);
    void DrawBlankPage(Drawing& drawing, const QSize& clientSize);
    void ShowMessagesInfo(Drawing& drawing, const QSize& clientSize, int kind);
    void ShowFilterInfo(Drawing& drawing, const QSize& clientSize);
    void DrawHistogram(Drawing& drawing);
    void DrawHistogramAxes(Drawing& drawing);
    void ShowAreaSummary(Drawing& drawing, const QSize& clientSize);

    // The graphs' filter state leaves out the location-number and repeater
    // filters; the information pages count them.
    bool IsGraphFiltered() const;
    bool IsListFiltered() const;
    QString ListFilterStateText() const;
    // Line k of a text page, in the title or the text font.
    static void AddTextLine(DrawList& list, int line, const QString& text, bool title);
    void LogReadFailure(const QString& routine, const QString& error);
    // Whether a row of the logger or unit history is drawn as a leak day.
    static bool IsLeakRow(int sensitivity, const QString& status, int level, int spread);
    void DrawHistoryBars(Drawing& drawing, Recordset& history, int statusColumn, int levelColumn, int sensitivity);

    ApplicationState& m_State;
    CTavrinDoc& m_Document;

    int m_PreviousKind;
    int m_Kind;
    QString m_FirstText;
    QString m_SecondText;
    int m_ClientWidth = 0;
    int m_HistogramId = 0;
    bool m_bFirstDraw = true;
    QString m_NoctalSerial;
    QString m_NoctalAreaRegion;
    bool m_bNewNoctal = false;
    QString m_LastSerialAlphabet;
    QSize m_ScrollSize = kInitialScrollSize;
    // A histogram that cannot be read is told once per choice, not at
    // every repaint of its empty page.
    bool m_bHistogramFailureTold = false;
};
