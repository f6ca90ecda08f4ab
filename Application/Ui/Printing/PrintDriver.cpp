/*
 * Runs printing for any CPrintable. Each File command builds a high-resolution printer on the
 * shared page layout, runs the matching Qt dialog, and hands the printer to PrintTo. PrintTo calls
 * OnBeginPrinting, narrows the pages to the range chosen in the dialog, then calls OnPrint for
 * each page with a painter scaled so one unit is 1/600 inch. Every path after OnBeginPrinting ends
 * with OnEndPrinting. The page layout is a function-local static, shared by all of these and
 * changed only by an accepted set-up dialog.
 */
#include "Ui/Printing/PrintDriver.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace PrintDriver {

QPageLayout& ApplicationPageLayout()
{
    // A quarter inch all round: what most printers can reach.
    static QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(6.35, 6.35, 6.35, 6.35),
                              QPageLayout::Millimeter);
    // One object for the whole run. Callers hold a reference to it, and assigning through it
    // changes every later print.
    return layout;
}

void ApplyPageLayout(QPrinter& printer)
{
    printer.setPageLayout(ApplicationPageLayout());
}

DrawRect PrintableRect(const QPrinter& printer)
{
    // Device pixels per printer unit: a 1200 dpi printer gives 2.0. Landscape A4 less the 6.35 mm
    // margins is 284.3 mm, about 11.19 in, so the width comes out near 6716 units at any
    // resolution.
    const double scale = printer.resolution() / static_cast<double>(kUnitsPerInch);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    return DrawRect{0, 0, static_cast<int>(page.width() / scale), static_cast<int>(page.height() / scale)};
}

bool PrintTo(CPrintable& printable, QPrinter& printer, bool preview)
{
    const double scale = printer.resolution() / static_cast<double>(kUnitsPerInch);
    CPrintInfo info;
    info.m_bPreview = preview;
    info.m_rectDraw = PrintableRect(printer);
    printable.OnBeginPrinting(printer, info);
    // The pages the operator chose in the print dialog, within the job's.
    int first = 1;
    // Without a dialog range, the whole job is printed.
    int last = info.m_nMaxPage;
    // A job of 5 pages with a range of 2 to 9 prints 2 to 5. A "to" below the "from", such as 3 to
    // 0, becomes max(0, 3) = 3, a single page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(last, std::max(printer.toPage(), first));
    }
    // The painter is never begun on this path, so no blank sheet is produced.
    if (first > last) {
        printable.OnEndPrinting(info);
        return true;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        printable.OnEndPrinting(info);
        return false;
    }
    // From here on, OnPrint draws in printer units rather than device pixels.
    painter.scale(scale, scale);
    for (info.m_nCurPage = first; info.m_nCurPage <= last; ++info.m_nCurPage) {
        // begin() opens the first page, so a new page is started only before each later one.
        if (info.m_nCurPage > first)
            printer.newPage();
        // Changes one page makes to the painter's state are undone before the next page.
        painter.save();
        printable.OnPrint(painter, info);
        painter.restore();
    }
    // The result of end() is what PrintTo reports, after the printable has been ended.
    const bool ended = painter.end();
    printable.OnEndPrinting(info);
    return ended;
}

CPrintable* FocusedPrintable()
{
    // Climbs from the focus widget through its parents. dynamic_cast finds CPrintable as a second
    // base of a widget.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (auto* printable = dynamic_cast<CPrintable*>(widget))
            return printable;
    return nullptr;
}

void OnFilePrint(CPrintable& printable, QWidget* parent)
{
    CPrintInfo info;
    // This CPrintInfo is dropped after preparing, since PrintTo builds its own.
    if (!printable.OnPreparePrinting(info))
        return;
    QPrinter printer(QPrinter::HighResolution);
    ApplyPageLayout(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintTo(printable, printer);
}

void OnFilePrintPreview(CPrintable& printable, QWidget* parent)
{
    CPrintInfo info;
    if (!printable.OnPreparePrinting(info))
        return;
    QPrinter printer(QPrinter::HighResolution);
    ApplyPageLayout(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview calls PrintTo each time it wants pages, with preview set. printable is captured
    // by reference, and exec() returns before the caller's object can go away.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&printable](QPrinter* target) { PrintTo(printable, *target, true); });
    dialog.exec();
}

void OnFilePrintSetup(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyPageLayout(printer);
    QPageSetupDialog dialog(&printer, parent);
    // Only an accepted dialog copies the printer's layout into the shared one. Cancelling leaves
    // the shared layout unchanged.
    if (dialog.exec() == QDialog::Accepted)
        ApplicationPageLayout() = printer.pageLayout();
}

} // namespace PrintDriver
