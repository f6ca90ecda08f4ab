#pragma once
// The search-results page ("Buscar Resultados"): the rows that the last
// search of a device-administration list found, with the field and the value
// searched. A logger modified from here changes its row at once; "Refresh"
// searches these rows again, "Volver" goes back to the list that searched.

#include "Core/Summary/SearchResultIndex.h"
#include "Ui/Summary/SummaryListPage.h"

class CSummaryPropertyPage4DeviceAdminSearchResultIndex : public CSummaryListPage
{
    Q_OBJECT
public:
    CSummaryPropertyPage4DeviceAdminSearchResultIndex(ApplicationState& app, SummaryState& summary,
                                                      QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnActivate() override;
    void OnKillActive() override;
    void RefillAfterModification(int row) override;
    void RefillAfterStatus(int row) override;

private:
    void FillList();
    void OnBack();
    void OnRefresh();

    CSearchResultIndex m_Index;
    QLineEdit* m_pSearchField;
    QLineEdit* m_pValue;
    QPushButton* m_pBack;
    QPushButton* m_pRefresh;
};
