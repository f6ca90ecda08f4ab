#pragma once
// A page of the summary sheet, top-level or nested: told when it becomes the
// page the operator sees and when it stops being, so that it refills on its
// own activation only. While it is the page shown, its tab is highlighted.

#include <QWidget>

#include <functional>

class QTabWidget;

class CSummaryPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Highlight the page's tab, then run its own activation work.
    void SetActive();
    // Take the highlight off, then run its own deactivation work.
    void KillActive();

protected:
    virtual void OnSetActive() { }
    virtual void OnKillActive() { }

private:
    void HighlightTab(bool on);
};

// Passes the tab changes of a sheet on to its pages while isShowing() holds.
void TrackPageActivation(QTabWidget* sheet, std::function<bool()> isShowing);
// Activates the sheet's current page, if it is a summary page.
void ActivateCurrentPage(QTabWidget* sheet);
