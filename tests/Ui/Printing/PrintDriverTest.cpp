// The print loop on a PDF file: every page the printable asks for, on the
// application's landscape A4 layout, in printer units of 600 to the inch.

#include "Ui/Printing/PrintDriver.h"

#include "Support/PdfPrinter.h"
#include "Support/PdfText.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CountingPrintable : public CPrintable
{
public:
    void OnBeginPrinting(QPaintDevice&, CPrintInfo& info) override
    {
        // Asks the driver for three pages, and each one reaches OnPrint.
        info.m_nMaxPage = 3;
        ++begun;
    }
    void OnPrint(QPainter& painter, CPrintInfo& info) override
    {
        pages << info.m_nCurPage;
        // Overwritten on every page, so the rect of the last page printed is the one checked.
        rect = info.m_rectDraw;
        painter.drawText(300, 300, QStringLiteral("Pagina %1").arg(info.m_nCurPage));
    }
    void OnEndPrinting(CPrintInfo&) override { ++ended; }

    int begun = 0;
    int ended = 0;
    QList<int> pages;
    DrawRect rect;
};

TEST(PrintDriverTest, PrintsEveryPageOnLandscapeA4In600thsOfAnInch)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    CountingPrintable printable;
    ASSERT_TRUE(PrintToPdf(printable, path));

    EXPECT_EQ(printable.begun, 1);
    EXPECT_EQ(printable.ended, 1);
    EXPECT_EQ(printable.pages, QList<int>({1, 2, 3}));
    // 297 x 210 mm less a quarter inch all round: 11.19 x 7.77 inches.
    EXPECT_NEAR(printable.rect.Width(), 6716, 4);
    EXPECT_NEAR(printable.rect.Height(), 4661, 4);
    // PDF sizes are in points, 1/72 inch. Landscape A4 is about 842 by 595.
    const QList<QSizeF> sizes = PdfText::PageSizes(path);
    ASSERT_EQ(sizes.size(), 3);
    for (const QSizeF& size : sizes) {
        EXPECT_NEAR(size.width(), 842, 1);
        EXPECT_NEAR(size.height(), 595, 1);
    }
}

TEST(PrintDriverTest, APageRangePrintsOnlyItsPages)
{
    const struct
    {
        int from;
        int to;
        QList<int> pages;
    } cases[] = {{2, 3, {2, 3}}, {2, 2, {2}}, {3, 9, {3}}, {0, 0, {1, 2, 3}}};
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("range.pdf"));
        CountingPrintable printable;
        ASSERT_TRUE(PrintToPdf(printable, path, c.from, c.to));
        EXPECT_EQ(printable.pages, c.pages) << c.from << "-" << c.to;
        EXPECT_EQ(PdfText::PageSizes(path).size(), c.pages.size()) << c.from << "-" << c.to;
        // OnEndPrinting runs exactly once, even when only some pages print.
        EXPECT_EQ(printable.ended, 1);
    }
}

class EmptyPrintable : public CPrintable
{
public:
    // No pages at all: the driver still reports success and ends the job, but writes no file.
    void OnBeginPrinting(QPaintDevice&, CPrintInfo& info) override { info.m_nMaxPage = 0; }
    void OnPrint(QPainter&, CPrintInfo&) override { ++printed; }
    void OnEndPrinting(CPrintInfo&) override { ++ended; }

    int printed = 0;
    int ended = 0;
};

TEST(PrintDriverTest, AJobWithoutPagesPrintsNoSheet)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.pdf"));
    EmptyPrintable printable;
    EXPECT_TRUE(PrintToPdf(printable, path));
    EXPECT_EQ(printable.printed, 0);
    EXPECT_EQ(printable.ended, 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrintDriverTest, PrinterSetUpChoiceIsKeptForLaterPrinting)
{
    // ApplicationPageLayout returns a reference that is changed in place, so a copy is kept to
    // restore it at the end.
    const QPageLayout kept = PrintDriver::ApplicationPageLayout();
    PrintDriver::ApplicationPageLayout().setOrientation(QPageLayout::Portrait);
    QPrinter printer(QPrinter::HighResolution);
    PrintDriver::ApplyPageLayout(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    // Only the orientation was changed; the page size stays A4.
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    // Restores the layout so that later tests print landscape again.
    PrintDriver::ApplicationPageLayout() = kept;
}

} // namespace
