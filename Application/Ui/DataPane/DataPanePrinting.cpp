// The list pane on paper: the report of the mode in force, page after page,
// and the loggers-in-leak dialog of the area/region summary's popup.

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/Widgets/DrawListPainter.h"

#include <QFontMetrics>
#include <QPainter>

// The report built here only checks that the mode in force can print; when CountRows refuses, the
// operator is warned, and returning false stops the job before any page is made.
bool CDataPane::OnPreparePrinting(CPrintInfo&)
{
    CDataPaneReport report(m_Document, m_DisplayMode, m_NoctalLogger);
    int rows = 0;
    if (!report.CountRows(rows)) {
        m_State.GetUserInterface().ShowNotice(StringTable::Text(IDS_PRINT_NOT_VALID), UserInterface::Icon::Warning);
        return false;
    }
    return true;
}

void CDataPane::OnBeginPrinting(QPaintDevice& printer, CPrintInfo& info)
{
    // Heights are measured against the printer device, so the rows that fit on a page follow the
    // printer's resolution.
    const auto lineHeight = [&printer](const DrawFont& font) {
        return QFontMetrics(DrawListPainter::ToFont(font), &printer).height();
    };
    m_PrintLineHeights = {lineHeight(CDataPaneReport::kPageFont), lineHeight(CDataPaneReport::kPrintFont)};
    // This report lasts for the whole job; PrintedPage draws from it until OnEndPrinting drops it.
    m_pPrintReport = std::make_unique<CDataPaneReport>(m_Document, m_DisplayMode, m_NoctalLogger);
    // m_PrintScale is passed here, and OnPrint applies it to the painter.
    m_PrintLayout = CDataPaneReport::LayoutRect(info.m_rectDraw, m_PrintScale);
    int rows = 0;
    // When the read fails, the page count is worked out from zero rows.
    if (!m_pPrintReport->ReadRows(rows))
        rows = 0;
    info.m_nMaxPage = CDataPaneReport::PageCount(rows, m_pPrintReport->RowsPerPage(m_PrintLayout, m_PrintLineHeights));
}

DrawList CDataPane::PrintedPage(int page)
{
    if (!m_pPrintReport)
        return {};
    return m_pPrintReport->PrintPage(page, m_PrintLayout, m_PrintLineHeights);
}

void CDataPane::OnPrint(QPainter& painter, CPrintInfo& info)
{
    // The painter is scaled before the replay, so a page laid out in layout units lands on the
    // paper.
    painter.scale(m_PrintScale, m_PrintScale);
    DrawListPainter::Replay(painter, PrintedPage(info.m_nCurPage));
}

void CDataPane::OnEndPrinting(CPrintInfo&)
{
    // With the report gone, PrintedPage returns an empty list outside a job.
    m_pPrintReport.reset();
}

void CDataPane::OnFilePrint()
{
    PrintDriver::OnFilePrint(*this, this);
}

void CDataPane::OnFilePrintPreview()
{
    PrintDriver::OnFilePrintPreview(*this, this);
}

void CDataPane::OnViewLoggersInLeak()
{
    // The dialog opens with an empty filter text.
    m_State.GetUserInterface().RunDialog({DialogName::ActiveLoggersInLeak, {{DialogInput::FilterText, QString()}}});
}
