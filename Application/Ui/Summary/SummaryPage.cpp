/*
 * Passes a QTabWidget's tab changes on to the CSummaryPage widgets in it: the page being left gets
 * KillActive, then the new current page gets SetActive. Each of these first recolours the page's
 * tab in the nearest enclosing QTabWidget and then runs the page's own hook. While isShowing() is
 * false no page is told of anything, but the tracked previous page still moves, so the first
 * change after showing deactivates the right page.
 */
#include "Ui/Summary/SummaryPage.h"

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

void TrackPageActivation(QTabWidget* sheet, std::function<bool()> isShowing)
{
    // Shared by every copy of the lambda; as a QPointer it turns null if the page is destroyed,
    // and then no KillActive is sent.
    auto previous = std::make_shared<QPointer<QWidget>>(sheet->currentWidget());
    QObject::connect(sheet, &QTabWidget::currentChanged, sheet, [sheet, previous, isShowing](int) {
        QPointer<QWidget> left = *previous;
        *previous = sheet->currentWidget();
        if (!isShowing())
            return;
        if (auto* page = qobject_cast<CSummaryPage*>(left.data()))
            page->KillActive();
        ActivateCurrentPage(sheet);
    });
}

void ActivateCurrentPage(QTabWidget* sheet)
{
    if (auto* page = qobject_cast<CSummaryPage*>(sheet->currentWidget()))
        page->SetActive();
}

void CSummaryPage::SetActive()
{
    HighlightTab(true);
    OnSetActive();
}

void CSummaryPage::KillActive()
{
    HighlightTab(false);
    OnKillActive();
}

void CSummaryPage::HighlightTab(bool on)
{
    // The page sits in the sheet's page stack, inside the sheet.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        auto* sheet = qobject_cast<QTabWidget*>(widget);
        if (!sheet)
            continue;
        const int index = sheet->indexOf(this);
        if (index < 0)
            return;
        // An invalid colour gives the tab the bar's own text colour back.
        sheet->tabBar()->setTabTextColor(index, on ? sheet->palette().color(QPalette::Highlight) : QColor());
        return;
    }
}
