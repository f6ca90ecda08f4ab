#include "Ui/Summary/SummaryPage.h"

#include <QPointer>
#include <QTabWidget>

#include <memory>

void TrackPageActivation(QTabWidget* sheet, std::function<bool()> isShowing)
{
    auto previous = std::make_shared<QPointer<QWidget>>(sheet->currentWidget());
    QObject::connect(sheet, &QTabWidget::currentChanged, sheet, [sheet, previous, isShowing](int) {
        QPointer<QWidget> left = *previous;
        *previous = sheet->currentWidget();
        if (!isShowing())
            return;
        if (auto* page = qobject_cast<CSummaryPage*>(left.data()))
            page->OnKillActive();
        ActivateCurrentPage(sheet);
    });
}

void ActivateCurrentPage(QTabWidget* sheet)
{
    if (auto* page = qobject_cast<CSummaryPage*>(sheet->currentWidget()))
        page->OnSetActive();
}
