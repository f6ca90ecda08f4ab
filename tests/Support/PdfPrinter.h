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
