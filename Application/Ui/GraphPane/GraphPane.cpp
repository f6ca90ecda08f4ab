/*
 * Shows the graph page in a scroll area. CGraphPage builds a draw list for the viewport size; the
 * pane keeps it in m_List and sizes the inner Canvas to the page's scroll size. Canvas replays the
 * list on white at each paint. Document hints reach OnUpdate, which passes them to the page and
 * redraws. While the pane is hidden the drawing waits, marked stale, until showEvent. Printing
 * goes through PrintDriver: the page gives the page count and each printed page's list.
 */
#include "Ui/GraphPane/GraphPane.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/MenuResource.h"
#include "Ui/Widgets/ContextMenu.h"
#include "Ui/Widgets/DrawListPainter.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// The page itself, as large as the page says it scrolls.
class CGraphPane::Canvas : public QWidget
{
public:
    explicit Canvas(const CGraphPane& pane)
        : m_Pane(pane)
    {
        setObjectName(QStringLiteral("GraphPage"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        DrawListPainter::Replay(painter, m_Pane.GetDrawnList());
    }

private:
    // A reference is enough: setWidget makes the scroll area own the canvas, so the canvas is
    // destroyed with the pane it reads.
    const CGraphPane& m_Pane;
};

CGraphPane::CGraphPane(ApplicationState& state, CTavrinDoc& document, QWidget* parent)
    : QScrollArea(parent)
    , m_Document(document)
    , m_Page(state, document)
{
    setObjectName(QStringLiteral("GraphPane"));
    // A click gives the pane the focus, so the print command reaches it.
    setFocusPolicy(Qt::StrongFocus);
    // Beyond the page the pane is as white as the page.
    QPalette white = viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(white);
    viewport()->setAutoFillBackground(true);
    m_Canvas = new Canvas(*this);
    // A starting size, kept until the first OnDraw sets the page's own scroll size.
    m_Canvas->resize(CGraphPage::kInitialScrollSize);
    setWidget(m_Canvas);
    connect(&m_Document, &CTavrinDoc::ViewsUpdated, this, &CGraphPane::OnUpdate);
}

CGraphPane::~CGraphPane() = default;

void CGraphPane::OnUpdate(QObject* sender, int hint, CUpdateHint* hintObject)
{
    // Hints this pane broadcast are skipped.
    if (sender == this)
        return;
    m_Page.OnUpdate(hint, hintObject);
    OnDraw();
}

void CGraphPane::OnDraw()
{
    // Any number of hints that arrive while hidden come down to one page build, at the next
    // showEvent.
    if (!isVisible()) {
        m_bStale = true;
        return;
    }
    m_bStale = false;
    // The page is laid out for the visible viewport size. The canvas is then resized to the scroll
    // size returned, which can be larger than the viewport and so scroll.
    CGraphPage::Drawing drawing = m_Page.OnDraw(viewport()->size());
    m_List = std::move(drawing.list);
    m_Canvas->resize(drawing.scrollSize);
    if (drawing.scrollToEnd)
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    m_Canvas->update();
}

std::unique_ptr<CContextMenu> CGraphPane::CreateContextMenu()
{
    // Only logger pages get a menu. A null result makes contextMenuEvent fall back to the scroll
    // area's default handling.
    if (m_Page.GetKind() != DisplayKind::Logger)
        return nullptr;
    auto menu = std::make_unique<CContextMenu>(ContextPopup::NoctalGraph, this);
    connect(menu.get(), &CContextMenu::Command, this, [this](int id) {
        if (id == ID_PRINT_GRAPH)
            OnFilePrint();
        else if (id == ID_PREVIEW_GRAPH)
            OnFilePrintPreview();
    });
    return menu;
}

void CGraphPane::OnBeginPrinting(QPaintDevice&, CPrintInfo& info)
{
    // The page count depends on the drawable rectangle the printer reports.
    info.m_nMaxPage = m_Page.PrintPageCount(info.m_rectDraw);
}

// The font heights are measured against the printer as paint device, so the line height is in the
// printer's units rather than the screen's.
DrawList CGraphPane::PrintedPage(QPaintDevice& printer, const CPrintInfo& info)
{
    // The header's line and the graph's labels share one line height: the
    // taller of their fonts.
    const int lineHeight =
        std::max(QFontMetrics(DrawListPainter::ToFont(CGraphPage::kPageFont), &printer).height(),
                 QFontMetrics(DrawListPainter::ToFont(CGraphPage::kPaperLabelFont), &printer).height());
    return m_Page.OnPrint(info.m_nCurPage, info.m_rectDraw, lineHeight);
}

void CGraphPane::OnPrint(QPainter& painter, CPrintInfo& info)
{
    DrawListPainter::Replay(painter, PrintedPage(*painter.device(), info));
}

void CGraphPane::OnFilePrint()
{
    PrintDriver::OnFilePrint(*this, this);
}

void CGraphPane::OnFilePrintPreview()
{
    PrintDriver::OnFilePrintPreview(*this, this);
}

void CGraphPane::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<CContextMenu> menu = CreateContextMenu();
    if (!menu) {
        // No menu: the event goes to QScrollArea unchanged.
        QScrollArea::contextMenuEvent(event);
        return;
    }
    menu->exec(event->globalPos());
}

void CGraphPane::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // Draws only if a hint came while hidden. A new pane starts stale, so its first show draws it.
    if (m_bStale)
        OnDraw();
}

void CGraphPane::resizeEvent(QResizeEvent* event)
{
    // A resize while visible rebuilds the page, since OnDraw lays it out for the viewport's
    // current size.
    QScrollArea::resizeEvent(event);
    // The text pages and the blank page fill the pane.
    if (isVisible())
        OnDraw();
}
