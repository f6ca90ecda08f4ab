/*
 * A page that holds a nested tab sheet of summary pages. Activation sets m_bActive and then either
 * switches to the page TakePageToShow names or activates the current page. Deactivation
 * deactivates the current nested page before clearing the flag.
 */
#include "Ui/Summary/SummaryHolderPage.h"

#include "Core/Summary/SummaryNavigation.h"

#include <QTabWidget>
#include <QVBoxLayout>

CSummaryHolderPage::CSummaryHolderPage(SummaryState& summary, QWidget* parent)
    : CSummaryPage(parent)
    , m_Summary(summary)
    , m_pSheet(new QTabWidget(this))
{
    m_pSheet->setObjectName(QStringLiteral("NestedSheet"));
    m_pSheet->setUsesScrollButtons(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pSheet);
    TrackPageActivation(m_pSheet, [this] { return m_bActive; });
}

void CSummaryHolderPage::AddPage(CSummaryPage* page, const QString& caption)
{
    m_pSheet->addTab(page, caption);
}

void CSummaryHolderPage::OnSetActive()
{
    // The flag is set before the tabs change, because the switch below activates the new nested
    // page through the tracking set up in the constructor.
    m_bActive = true;
    const int page = TakePageToShow();
    // A value of -1, a value out of range, or the page already current causes no tab change, so
    // the current page is activated directly instead.
    if (page >= 0 && page < m_pSheet->count() && page != m_pSheet->currentIndex())
        m_pSheet->setCurrentIndex(page); // activates it
    else
        ActivateCurrentPage(m_pSheet);
}

void CSummaryHolderPage::OnKillActive()
{
    if (auto* page = qobject_cast<CSummaryPage*>(m_pSheet->currentWidget()))
        page->KillActive();
    m_bActive = false;
}

int CPropertyPageWithPropertySheetSensorsSummary::TakePageToShow()
{
    return SummaryNavigation::SensorsPageToShow(m_Summary);
}

int CPropertyPageWithPropertySheetAdministrationSummary::TakePageToShow()
{
    return SummaryNavigation::TakeAdministrationPage(m_Summary);
}
