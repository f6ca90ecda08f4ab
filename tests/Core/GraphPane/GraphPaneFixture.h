/*
 * Gives each graph-pane test a CGraphPage built on the fixture's application and document. Helpers
 * insert loggers and dated readings through SQL, choose what the page shows with a show hint, and
 * draw it at a client size. Tests fill the database, call Show, then Draw or print, and use the
 * static helpers to filter or summarise the returned draw list. The filter member refers to the
 * application's own list filter, so flags a test sets are seen by the page.
 */
#pragma once
// A graph page on a document over a fresh database, with helpers that put
// loggers, readings, unit history and histograms into it and pick the
// primitives of a drawing apart.

#include "Core/Document/DocumentFixture.h"
#include "Core/GraphPane/BarGraph.h"
#include "Core/GraphPane/GraphPage.h"
#include "Core/Shell/ListFilter.h"

#include <QVariant>

class GraphPaneFixture : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        page = std::make_unique<CGraphPage>(app, *document);
    }

    // Releases the page before the base fixture tears down the document it was built from, the
    // reverse of SetUp's order.
    void TearDown() override
    {
        page.reset();
        DocumentFixture::TearDown();
    }

    // Inserts an active logger whose alphabetic serial is the serial with " (a)" appended, which
    // is the text later passed to Show. The additional information holds a CR LF, so tests can see
    // how a line break is rendered.
    void AddLogger(const QString& serial, const QString& area, int sensitivity = 15,
                   const QString& location = QString(), const QString& repeater = QString())
    {
        Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, "
                            "SensitivityFilter, LocationNumber, SMSRepeaterTEL, Address1, Address2, "
                            "AdditionalInformation) VALUES (?, ?, ?, 'ACTIVE', ?, ?, ?, 'Calle Mayor 4', "
                            "'Esquina', 'Junto a la\r\nvalvula')"),
             {serial, area, serial + QStringLiteral(" (a)"), sensitivity, location, repeater});
    }

    // One reading a day from 2024-05-01 on.
    void AddReading(const QString& serial, const QString& area, int day, const QString& status, int level, int spread)
    {
        // The day offset becomes an SQLite modifier such as '+3 days', so day 3 is stored three
        // days after the base date at midnight.
        Exec(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, "
                            "Spread) VALUES (?, ?, ?, datetime('2024-05-01', ?), ?, ?, ?)"),
             {serial, area, serial + QStringLiteral(" (a)"), QStringLiteral("+%1 days").arg(day), status, level,
              spread});
    }

    // Packs the kind, both texts and the histogram id into one hint and passes it to OnUpdate as
    // HINT_SHOW. Unused texts go in as null strings and the id as 0.
    void Show(int kind, const QString& first = QString(), const QString& second = QString(), int histogramId = 0)
    {
        CUpdateHint hint(kind);
        hint.SetFirstText(first);
        hint.SetSecondText(second);
        hint.SetHistogramId(histogramId);
        page->OnUpdate(HINT_SHOW, &hint);
    }

    CGraphPage::Drawing Draw(const QSize& client = QSize(800, 400)) { return page->OnDraw(client); }

    static DrawList Pictures(const DrawList& list)
    {
        DrawList pictures;
        for (const DrawPrimitive& p : list)
            if (p.kind == DrawPrimitive::Kind::Picture)
                pictures.push_back(p);
        return pictures;
    }

    static bool IsLeakPicture(int id)
    {
        using namespace BarGraph::Picture;
        return id == LeakBody || id == LeakLevelCap || id == LeakSpreadCap;
    }

    // Per record: 'L' when its bars are red, 'n' when green, '?' when mixed.
    static std::string BarColours(const DrawList& list)
    {
        std::string colours;
        for (const DrawPrimitive& p : Pictures(list)) {
            // A record's level and spread bars share a left edge, so both land in the same slot. A
            // left of kFirstBarLeft + 2 * kBarWidth marks index 2, and records with no pictures
            // stay as spaces.
            const size_t index = (p.rect.left - BarGraph::kFirstBarLeft) / BarGraph::kBarWidth;
            if (colours.size() <= index)
                colours.resize(index + 1, ' ');
            const char mark = IsLeakPicture(p.pictureId) ? 'L' : 'n';
            // The first picture in a slot sets its mark, and a later picture of the other colour
            // turns the mark into '?'.
            colours[index] = colours[index] == ' ' || colours[index] == mark ? mark : '?';
        }
        return colours;
    }

    std::unique_ptr<CGraphPage> page;
    ListFilter& filter = app.GetListFilter();
};
