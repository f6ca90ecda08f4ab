// The print loop on a PDF file: every page the printable asks for, on the
// application's landscape A4 layout, in printer units of 600 to the inch.

#include "Ui/Printing/PrintDriver.h"

#include "Support/PdfPrinter.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The page objects of a PDF file: the size of each, in points.
QList<QSizeF> PdfPageSizes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    QList<QSizeF> sizes;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    // Each page object holds its own media box.
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const qsizetype start = text.lastIndexOf(QStringLiteral("<<"), match.capturedStart());
        const qsizetype end = text.indexOf(QStringLiteral("endobj"), match.capturedEnd());
        const auto size = box.match(text.mid(start, end - start));
        sizes << (size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF());
    }
    return sizes;
}

class CountingPrintable : public CPrintable
{
public:
    void OnBeginPrinting(QPaintDevice&, CPrintInfo& info) override
    {
        info.m_nMaxPage = 3;
        ++begun;
    }
    void OnPrint(QPainter& painter, CPrintInfo& info) override
    {
        pages << info.m_nCurPage;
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
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, path);

    CountingPrintable printable;
    ASSERT_TRUE(PrintDriver::PrintTo(printable, printer));

    EXPECT_EQ(printable.begun, 1);
    EXPECT_EQ(printable.ended, 1);
    EXPECT_EQ(printable.pages, QList<int>({1, 2, 3}));
    // 297 x 210 mm less a quarter inch all round: 11.19 x 7.77 inches.
    EXPECT_NEAR(printable.rect.Width(), 6716, 4);
    EXPECT_NEAR(printable.rect.Height(), 4661, 4);
    const QList<QSizeF> sizes = PdfPageSizes(path);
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
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, path);
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }

        CountingPrintable printable;
        ASSERT_TRUE(PrintDriver::PrintTo(printable, printer));
        EXPECT_EQ(printable.pages, c.pages) << c.from << "-" << c.to;
        EXPECT_EQ(PdfPageSizes(path).size(), c.pages.size()) << c.from << "-" << c.to;
        EXPECT_EQ(printable.ended, 1);
    }
}

class EmptyPrintable : public CPrintable
{
public:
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
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, path);

    EmptyPrintable printable;
    EXPECT_TRUE(PrintDriver::PrintTo(printable, printer));
    EXPECT_EQ(printable.printed, 0);
    EXPECT_EQ(printable.ended, 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrintDriverTest, PrinterSetUpChoiceIsKeptForLaterPrinting)
{
    const QPageLayout kept = PrintDriver::ApplicationPageLayout();
    PrintDriver::ApplicationPageLayout().setOrientation(QPageLayout::Portrait);
    QPrinter printer(QPrinter::HighResolution);
    PrintDriver::ApplyPageLayout(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    PrintDriver::ApplicationPageLayout() = kept;
}

} // namespace
