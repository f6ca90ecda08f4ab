#pragma once
// The search-results page ("Buscar Resultados"): the rows that the last
// search of a device-administration list found, with the field and the value
// searched. A logger modified from here changes its row at once; "Refresh"
// searches these rows again, "Volver" goes back to the list that searched.

#include "Core/Summary/SearchResultIndex.h"
#include "Ui/Summary/SummaryPage.h"

#include <memory>

class ApplicationState;
class CContextMenu;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CSummaryPropertyPage4DeviceAdminSearchResultIndex : public CSummaryPage
{
    Q_OBJECT
public:
    explicit CSummaryPropertyPage4DeviceAdminSearchResultIndex(ApplicationState& app, QWidget* parent = nullptr);

    void OnSetActive() override;
    void OnKillActive() override;

    // The popup of the first selected row; null when no row is selected.
    std::unique_ptr<CContextMenu> MakeContextMenu();
    void OnCommand(int commandId);

signals:
    // The nested page of the administration sheet to show.
    void SelectPage(int index);

private:
    void OnInitDialog();
    void FillList();
    void ShowRows();
    void OnColumnClick(int column);
    void OnModifyLoggerStatus();
    void OnViewLoggerStatus();
    void OnShowHistory();
    void OnBack();
    void OnRefresh();
    void OnExportCsv();
    int SelectedRow() const;
    QLineEdit* AddEdit(int id);

    ApplicationState& m_App;
    CSearchResultIndex m_Index;
    bool m_bInitialised = false;
    QLineEdit* m_pCount;
    QLineEdit* m_pSearchField;
    QLineEdit* m_pValue;
    QTreeWidget* m_pList;
    QPushButton* m_pBack;
    QPushButton* m_pRefresh;
};
