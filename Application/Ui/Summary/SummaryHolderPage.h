#pragma once
// The "Sensores" and "Administracion Dispositivos" pages: each holds a
// nested sheet of summary pages, and on activation shows the nested page the
// status page's buttons asked for.

#include "Ui/Summary/SummaryPage.h"

struct SummaryState;
class QTabWidget;

class CSummaryHolderPage : public CSummaryPage
{
    Q_OBJECT
public:
    explicit CSummaryHolderPage(SummaryState& summary, QWidget* parent = nullptr);

    // Adds the page to the nested sheet, at the end.
    void AddPage(CSummaryPage* page, const QString& caption);
    QTabWidget* GetSheet() const { return m_pSheet; }

    void OnSetActive() override;
    void OnKillActive() override;

protected:
    // The nested page to show on activation, or -1 for the current one.
    virtual int TakePageToShow() = 0;

    SummaryState& m_Summary;

private:
    QTabWidget* m_pSheet;
    bool m_bActive = false;
};

class CPropertyPageWithPropertySheetSensorsSummary : public CSummaryHolderPage
{
    Q_OBJECT
public:
    using CSummaryHolderPage::CSummaryHolderPage;

protected:
    int TakePageToShow() override;
};

class CPropertyPageWithPropertySheetAdministrationSummary : public CSummaryHolderPage
{
    Q_OBJECT
public:
    using CSummaryHolderPage::CSummaryHolderPage;

protected:
    int TakePageToShow() override;
};
