#pragma once
// The lower right pane of the main window: a scrolling page drawn for what
// the operator chose in the location pane - a unit's or a logger's bar
// graph, a noise histogram, a blank page or an information page. The page
// is built in Core (CGraphPage) as a draw list, again at every view hint,
// and replayed here.

#include "Core/GraphPane/GraphPage.h"
#include "Ui/Printing/PrintDriver.h"

#include <QScrollArea>

#include <memory>

class ApplicationState;
class CContextMenu;
class CTavrinDoc;
class CUpdateHint;

class CGraphPane : public QScrollArea, public CPrintable
{
    Q_OBJECT
public:
    CGraphPane(ApplicationState& state, CTavrinDoc& document, QWidget* parent = nullptr);
    ~CGraphPane() override;

    CTavrinDoc* GetDocument() { return &m_Document; }
    const CGraphPage& GetPage() const { return m_Page; }
    // The primitives on show.
    const DrawList& GetDrawnList() const { return m_List; }

    // The view's update: every hint the document broadcast.
    void OnUpdate(QObject* sender, int hint, CUpdateHint* hintObject);
    // The popup of the logger graph; none for the other pages.
    std::unique_ptr<CContextMenu> CreateContextMenu();

    // A logger graph prints as many pages as its history fills.
    void OnBeginPrinting(QPaintDevice& printer, CPrintInfo& info) override;
    // The page on paper, after its header and footer.
    void OnPrint(QPainter& painter, CPrintInfo& info) override;
    // The draw list OnPrint replays on the printer.
    DrawList PrintedPage(QPaintDevice& printer, const CPrintInfo& info);
    void OnFilePrint();
    void OnFilePrintPreview();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    // Builds the page again and shows it; a hidden pane builds it when shown.
    void OnDraw();

    CTavrinDoc& m_Document;
    CGraphPage m_Page;
    Canvas* m_Canvas = nullptr;
    DrawList m_List;
    bool m_bStale = true;
};
