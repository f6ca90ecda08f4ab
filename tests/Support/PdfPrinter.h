#pragma once
// A printer that writes a PDF file in the program's page layout, as window
// tests print a pane (and read it back with PdfText). For window tests only.

#include "Ui/Printing/PrintDriver.h"

#include <QPrinter>
#include <QString>

inline void SetUpPdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintDriver::ApplyPageLayout(printer);
}

// Prints every page of a printable, or the pages from to to, into a PDF
// file on a printer set up as above; false when the job failed.
inline bool PrintToPdf(CPrintable& printable, const QString& path, int from = 0, int to = 0)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, path);
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    return PrintDriver::PrintTo(printable, printer);
}
