#pragma once
// The one print loop of the program: a pane that prints is a CPrintable and
// is asked to prepare, begin, print each page and end, on a printer, a print
// preview or a PDF file alike. Every page is drawn in printer units of 600
// to the inch on the page layout the application holds (landscape A4 until
// the operator changes it in printer set-up).

#include "Core/GraphPane/DrawList.h"

#include <QPageLayout>

class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// Where printing stands: the page being printed, how many pages there are,
// and the printable rectangle of the page in printer units.
struct CPrintInfo
{
    int m_nCurPage = 1;
    int m_nMaxPage = 1;
    bool m_bPreview = false;
    DrawRect m_rectDraw;
};

class CPrintable
{
public:
    virtual ~CPrintable() = default;

    // Before the printer is chosen; false gives up.
    virtual bool OnPreparePrinting(CPrintInfo&) { return true; }
    // Once the printer is known, before anything is drawn on it: the page
    // count may be set here (texts measure on the printer). A job of no
    // pages draws nothing, not even a blank sheet.
    virtual void OnBeginPrinting(QPaintDevice&, CPrintInfo&) { }
    virtual void OnPrint(QPainter& painter, CPrintInfo& info) = 0;
    virtual void OnEndPrinting(CPrintInfo&) { }
};

namespace PrintDriver {

constexpr int kUnitsPerInch = 600;

// The application's page layout, used by every print and preview.
QPageLayout& ApplicationPageLayout();
// A printer on the application's page layout.
void ApplyPageLayout(QPrinter& printer);
// The printable rectangle of the printer's page, in printer units.
DrawRect PrintableRect(const QPrinter& printer);

// Prints every page on a printer already chosen; false when the printer
// cannot be drawn on.
bool PrintTo(CPrintable& printable, QPrinter& printer, bool preview = false);

// The pane that prints for the File menu: the focused widget or the
// nearest of its parents that prints; none when the focus is elsewhere.
CPrintable* FocusedPrintable();

// The print command: prepare, the print dialog, then the pages.
void OnFilePrint(CPrintable& printable, QWidget* parent);
// The print preview command: the pages in the preview window.
void OnFilePrintPreview(CPrintable& printable, QWidget* parent);
// Printer set-up: the page dialog; its choice becomes the application's
// page layout.
void OnFilePrintSetup(QWidget* parent);

} // namespace PrintDriver
