// The graph pane as the operator sees it: the page of the chosen item drawn
// from the database, scrolled to a long history's end, redrawn on hints, and
// the logger graph's popup.

#include "Ui/GraphPane/GraphPane.h"

#include "Core/Document/DocumentFixture.h"
#include "Core/GraphPane/BarGraph.h"
#include "Core/Shell/CommandIds.h"
#include "Support/PdfPrinter.h"
#include "Support/PdfText.h"
#include "Support/PrintedTexts.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

const QString kArea = QStringLiteral("Norte");

class GraphPaneTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        pane = std::make_unique<CGraphPane>(app, *document);
        // The pane is sized before it is shown. Every pixel position checked below is measured on
        // a page laid out at this size, unless a test resizes it first.
        pane->resize(500, 330);
        pane->show();
        // Lets the show and the first layout finish, so that a test starts from a drawn pane.
        QApplication::processEvents();
    }

    // The pane is destroyed before the fixture tears down, while the document it was built over
    // still exists.
    void TearDown() override
    {
        pane.reset();
        DocumentFixture::TearDown();
    }

    // Inserts one tNoctal row and `days` history rows for the serial in kArea. Every history row
    // has Level 80, Spread 40 and the given status. Serial_Alphabet is the serial plus " (a)",
    // which is the same text ChooseLogger sends. For example, days = 3 gives the dates 2024-05-01,
    // 05-02 and 05-03.
    void AddReadings(const QString& serial, int days, const QString& status)
    {
        // The two-argument arg fills %1 with the serial and %2 with kArea, so the tNoctal row and
        // the history rows name the same area.
        Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('%1', '%2', '%1 (a)')")
                 .arg(serial, kArea));
        // Each call to arg replaces the lowest placeholder still left. The first call fills %1 and
        // %2, `day` then fills %3 as SQLite's '+N days' modifier, and `status` fills %4.
        for (int day = 0; day < days; ++day)
            Exec(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, "
                                "Spread) VALUES ('%1', '%2', '%1 (a)', datetime('2024-05-01', '+%3 days'), '%4', 80, "
                                "40)")
                     .arg(serial, kArea)
                     .arg(day)
                     .arg(status));
    }

    // What the location pane broadcasts when a logger is chosen.
    void ChooseLogger(const QString& serial)
    {
        CUpdateHint hint(DisplayKind::Logger);
        hint.SetFirstText(serial + " (a)");
        hint.SetSecondText(kArea);
        document->UpdateAllViews(nullptr, HINT_SHOW, &hint);
        // Runs whatever paint or layout work the hint posted, before the test inspects the pane.
        QApplication::processEvents();
    }

    // Grabs the pane's inner page widget rather than the viewport, so parts scrolled out of sight
    // are in the image too. Pending events are processed first so that a recent resize or hint is
    // already drawn.
    QImage Picture()
    {
        QApplication::processEvents();
        return pane->widget()->grab().toImage();
    }

    std::unique_ptr<CGraphPane> pane;
};

TEST_F(GraphPaneTest, ChosenLoggerShowsItsBarsInLeakColours)
{
    AddReadings("10000001", 3, "Leak");
    AddReadings("20000002", 2, "No Leak");
    ChooseLogger("10000001");
    EXPECT_EQ(pane->GetPage().GetKind(), DisplayKind::Logger);
    EXPECT_FALSE(pane->GetDrawnList().empty());

    // Level 80 rises 99 rows from the baseline: the middle of the first bar
    // is red, the space beside the third bar white.
    const QImage first = Picture();
    // The baseline is at row 245, so a bar 99 rows tall reaches up to row 146. Row 200 therefore
    // lies inside the first bar at column 44.
    const QColor bar = first.pixelColor(44, 200);
    // The test checks that red dominates by a margin rather than checking one exact colour.
    EXPECT_GT(bar.red(), bar.green() + 50);
    // Bars stand 16 pixels apart. Column 44 + 48 is three bar widths along, where the two-bar
    // logger has no bar.
    EXPECT_EQ(first.pixelColor(44 + 16 * 3, 200), QColor(Qt::white));
    // The baseline is black.
    EXPECT_EQ(first.pixelColor(100, 245), QColor(Qt::black));

    // Choosing another logger replaces the page. The same pixel now belongs to a No Leak bar, so
    // green must dominate.
    ChooseLogger("20000002");
    const QColor green = Picture().pixelColor(44, 200);
    EXPECT_GT(green.green(), green.red() + 50);
}

TEST_F(GraphPaneTest, TallPaneShowsTheSpreadHalfAndItsLabels)
{
    // Spread 40 reaches 49 rows below the baseline; spread 90 reaches 111.
    AddReadings("10000001", 2, "Leak");
    // Only the row with the latest date changes. Of the two readings that is the second day, so
    // only the second bar gets spread 90.
    Exec("UPDATE tNoctalHistory SET Spread = 90 WHERE Date = (SELECT MAX(Date) FROM tNoctalHistory)");
    // The pane is resized before the logger is chosen, so the page is first drawn at the tall
    // size.
    pane->resize(500, 620);
    ChooseLogger("10000001");

    const QImage page = Picture();
    ASSERT_GE(page.height(), 400);
    // Column 44 + 16 is the second bar. Row 245 + 105 lies inside its 111-row spread, so it is
    // red.
    const QColor deep = page.pixelColor(44 + 16, 245 + 105);
    EXPECT_GT(deep.red(), deep.green() + 50);
    // The first bar keeps spread 40, which reaches 49 rows down. Row 245 + 60 is past its end and
    // stays white.
    EXPECT_EQ(page.pixelColor(44, 245 + 60), QColor(Qt::white));
    // The axis runs down to 370, its end tick beside it, and the spread
    // label stands below it.
    EXPECT_EQ(page.pixelColor(35, 369), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(31, 370), QColor(Qt::black));
    // Counts the non-white pixels below the axis end. More than 20 shows that something was drawn
    // there, without checking which text it is.
    int inked = 0;
    for (int y = 375; y < page.height(); ++y)
        for (int x = 35; x < 120; ++x)
            inked += page.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 20);

    // A pane shorter than the page scrolls down to its lowest label.
    pane->resize(500, 300);
    QApplication::processEvents();
    EXPECT_GE(pane->widget()->height(), 400);
    EXPECT_GT(pane->verticalScrollBar()->maximum(), 0);
}

TEST_F(GraphPaneTest, LongHistoryOfANewLoggerScrollsToItsEnd)
{
    // 61 readings make the page wider than the 500-pixel pane.
    AddReadings("10000001", 61, "No Leak");
    ChooseLogger("10000001");
    QScrollBar* bar = pane->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Choosing the logger leaves the scrollbar at its maximum, so the newest readings are in view.
    EXPECT_EQ(bar->value(), bar->maximum());
    // The width grows by 16 pixels per reading plus fixed margins: 16 * 61 + 70 + 35 = 1081. The
    // height is the graph's constant height.
    EXPECT_EQ(pane->widget()->size(), QSize(16 * 61 + 70 + 35, BarGraph::kGraphHeight));

    // The operator scrolls back; a repaint hint keeps the position.
    bar->setValue(10);
    document->UpdateAllViews(nullptr, HINT_GRAPH_REDRAW);
    EXPECT_EQ(bar->value(), 10);
}

TEST_F(GraphPaneTest, OtherHintsDrawThePageAgainFromTheDatabase)
{
    AddReadings("10000001", 2, "No Leak");
    ChooseLogger("10000001");
    // Records the drawn list's size before the database changes, so that growth after the refresh
    // can only come from reading the table again.
    const size_t before = pane->GetDrawnList().size();
    // The third reading goes straight into the table, with no hint about it. Only the later
    // refresh can bring it onto the page.
    Exec("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread) "
         "VALUES ('10000001', 'Norte', '10000001 (a)', '2024-06-01 00:00:00', 'Leak', 50, 10)");
    document->UpdateNoctalListViews();
    EXPECT_GT(pane->GetDrawnList().size(), before);
}

TEST_F(GraphPaneTest, HiddenPaneDrawsWhenShown)
{
    pane->hide();
    AddReadings("10000001", 2, "No Leak");
    ChooseLogger("10000001");
    // The hint arrives while the pane is hidden, and nothing is drawn yet.
    EXPECT_TRUE(pane->GetDrawnList().empty());
    pane->show();
    QApplication::processEvents();
    // Drawing happens once the pane is shown again and its events are processed.
    EXPECT_FALSE(pane->GetDrawnList().empty());
}

TEST_F(GraphPaneTest, LoggerGraphOffersItsPrintCommands)
{
    // With no page chosen, there is no popup at all.
    EXPECT_EQ(pane->CreateContextMenu(), nullptr);
    AddReadings("10000001", 1, "No Leak");
    ChooseLogger("10000001");
    std::unique_ptr<CContextMenu> menu = pane->CreateContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Action(ID_PRINT_GRAPH), nullptr);
    ASSERT_NE(menu->Action(ID_PREVIEW_GRAPH), nullptr);
    EXPECT_EQ(menu->Action(ID_PRINT_GRAPH)->text(), "Imprimir Grafico");
    EXPECT_TRUE(menu->Action(ID_PRINT_GRAPH)->isEnabled());
    EXPECT_TRUE(menu->Action(ID_PREVIEW_GRAPH)->isEnabled());

    // Switching to a folder page takes the popup away again. So the menu depends on the kind of
    // the current page, not on whether a graph was ever drawn.
    CUpdateHint folder(DisplayKind::FailedFolder);
    document->UpdateAllViews(nullptr, HINT_SHOW, &folder);
    EXPECT_EQ(pane->CreateContextMenu(), nullptr);
}

TEST_F(GraphPaneTest, BlankPageFillsTheVisiblePane)
{
    // A Dma hint shows a page with no graph.
    CUpdateHint dma(DisplayKind::Dma);
    document->UpdateAllViews(nullptr, HINT_SHOW, &dma);
    const QImage page = Picture();
    // The blank page is exactly as large as the viewport, so no scrollbars appear. The two
    // opposite corners check that the grey fills it completely.
    EXPECT_EQ(page.size(), pane->viewport()->size());
    EXPECT_EQ(page.pixelColor(5, 5), QColor(225, 225, 225));
    EXPECT_EQ(page.pixelColor(page.width() - 1, page.height() - 1), QColor(225, 225, 225));
}

TEST_F(GraphPaneTest, LoggerGraphPrintsOneLandscapePageWithItsBars)
{
    // 70 readings, and the default print path still fits them on one page.
    AddReadings("10000001", 70, "Leak");
    ChooseLogger("10000001");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("graph.pdf"));
    ASSERT_TRUE(PrintToPdf(*pane, path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // The trailing newline keeps the count from matching "/Type /Pages". On failure, the first
    // 2000 bytes of the PDF are printed.
    EXPECT_EQ(pdf.count("/Type /Page\n"), 1) << pdf.left(2000).constData();
    // A width of 841.x or 842 points is the long side of A4, so the page is landscape.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 841.") || pdf.contains("/MediaBox [0 0 842"));
    // The bars went onto the paper as pictures.
    EXPECT_TRUE(pdf.contains("/Subtype /Image"));

    const QList<QSizeF> sizes = PdfText::PageSizes(path);
    ASSERT_EQ(sizes.size(), 1);
    // A landscape A4 page measures about 842 by 595 points.
    EXPECT_NEAR(sizes[0].width(), 842, 1);
    EXPECT_NEAR(sizes[0].height(), 595, 1);
    const QStringList pages = PdfText::Pages(path);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"Area/Region: Norte", "Numero Serie Noctal: 10000001", "Nivel (No Filtrado)", "Dispersion",
                             "ID Evento", "Numero Localizacion:", "Pagina: 1"})
        EXPECT_TRUE(pages[0].contains(text)) << text << "\n" << qPrintable(pages[0]);
}

TEST_F(GraphPaneTest, PrintedGraphStaysInsideItsPagesAndContinuesOnFurtherPages)
{
    // 300 readings, long address texts and the largest level and spread push the graph and the
    // header beyond one page.
    AddReadings("10000001", 300, "Leak");
    Exec("UPDATE tNoctal SET Address1 = 'Avenida de la Constitucion 1234, portal 5, escalera B', Address2 = "
         "'Esquina con la calle del Doctor Fleming junto a la farmacia del barrio', AdditionalInformation = "
         "'Valvula de compuerta bajo la acera frente al numero 12, tapa de fundicion con cerradura, acceso por "
         "el patio trasero del edificio'");
    Exec("UPDATE tNoctalHistory SET Level = 100, Spread = 100");
    ChooseLogger("10000001");

    // The layout is checked in both orientations, each with its own printer and its own PDF file.
    for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, folder.filePath(QStringLiteral("graph.pdf")));
        printer.setPageOrientation(orientation);
        CPrintInfo info;
        // The draw rectangle is set from the printer before OnBeginPrinting, which then works out
        // m_nMaxPage.
        info.m_rectDraw = PrintDriver::PrintableRect(printer);
        pane->OnBeginPrinting(printer, info);
        ASSERT_GT(info.m_nMaxPage, 1);
        // The test steps m_nCurPage itself and asks for each page's draw list in turn, from page 1
        // to m_nMaxPage.
        for (info.m_nCurPage = 1; info.m_nCurPage <= info.m_nMaxPage; ++info.m_nCurPage) {
            const DrawList list = pane->PrintedPage(printer, info);
            const QStringList faults = PrintedTexts::PageFaults(list, info.m_rectDraw, printer);
            EXPECT_TRUE(faults.isEmpty()) << "page " << info.m_nCurPage << ":\n" << qPrintable(faults.join('\n'));
            // The bars stay between the rules too.
            int headerRule = 0;
            // Takes the first horizontal line in the draw list as the header rule.
            for (const DrawPrimitive& p : list)
                if (p.kind == DrawPrimitive::Kind::Line && p.y1 == p.y2 && headerRule == 0)
                    headerRule = p.y1;
            // Every picture must start below that rule and must not pass the right edge of the
            // draw rectangle.
            for (const DrawPrimitive& p : list)
                if (p.kind == DrawPrimitive::Kind::Picture) {
                    EXPECT_GT(p.rect.top, headerRule);
                    EXPECT_LE(p.rect.right, info.m_rectDraw.right);
                }
        }
        // Each printing run is ended before the next orientation begins a new one.
        pane->OnEndPrinting(info);
    }

    // On paper: three landscape pages, each numbered.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("graph.pdf"));
    // The default print path prints landscape, as the single-page test above shows. Here it needs
    // three pages.
    ASSERT_TRUE(PrintToPdf(*pane, path));
    const QStringList pages = PdfText::Pages(path);
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Pagina: %1").arg(page + 1))) << qPrintable(pages[page]);
        EXPECT_TRUE(pages[page].contains("Dispersion")) << page;
    }
}

TEST_F(GraphPaneTest, FileMenuPrintReachesThePaneWithTheFocus)
{
    pane->activateWindow();
    pane->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), pane.get());
    // FocusedPrintable returns the pane only while the pane has the focus. The cast turns the pane
    // pointer into its CPrintable base so the two pointers compare.
    EXPECT_EQ(PrintDriver::FocusedPrintable(), static_cast<CPrintable*>(pane.get()));
    pane->clearFocus();
    // Once the focus is cleared, no printable is found.
    EXPECT_EQ(PrintDriver::FocusedPrintable(), nullptr);
}

} // namespace
