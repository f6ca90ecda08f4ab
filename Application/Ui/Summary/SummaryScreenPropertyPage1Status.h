#pragma once
// The status page: how many active loggers the database holds, how many are
// registered and how many new, how many are in leak and the newest and
// oldest leak date; its buttons open the matching list pages.

#include "Core/Summary/SummaryStatusCounts.h"
#include "Ui/Summary/SummaryPage.h"

class ApplicationState;
struct SummaryState;
class QLineEdit;
class QPushButton;

class CSummaryScreenPropertyPage1Status : public CSummaryPage
{
    Q_OBJECT
public:
    CSummaryScreenPropertyPage1Status(ApplicationState& app, SummaryState& summary, QWidget* parent = nullptr);

    void OnSetActive() override;

signals:
    // The top-level page of the sheet to show.
    void SelectPage(int index);

private:
    void OnInitDialog();
    void CountNoctals();
    void CountNoctalsInLeak();
    void OpenList(int list);
    QLineEdit* AddEdit(int id);
    QPushButton* AddButton(int id, const QString& text);

    ApplicationState& m_App;
    SummaryState& m_Summary;
    CSummaryStatusCounts m_Counts;
    bool m_bInitialised = false;
    QLineEdit* m_pLeakCount;
    QLineEdit* m_pOldestLeak;
    QLineEdit* m_pNewestLeak;
    QLineEdit* m_pNewCount;
    QLineEdit* m_pActiveCount;
    QLineEdit* m_pRegisteredCount;
};
