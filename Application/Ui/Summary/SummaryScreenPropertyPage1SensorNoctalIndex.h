#pragma once
// The sensor index page ("Noctals"): every active logger with its newest
// reading, searched in place through "Buscar por:", sorted by a click on a
// column, exported to CSV; a row's context menu modifies the logger, shows
// its status or its history.

#include "Core/Summary/SensorNoctalIndex.h"
#include "Ui/Summary/SummaryPage.h"

#include <memory>

class ApplicationState;
class CContextMenu;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CSummaryScreenPropertyPage1SensorNoctalIndex : public CSummaryPage
{
    Q_OBJECT
public:
    explicit CSummaryScreenPropertyPage1SensorNoctalIndex(ApplicationState& app, QWidget* parent = nullptr);

    void OnSetActive() override;

    // The popup of the selected row; null when no row is selected.
    std::unique_ptr<CContextMenu> MakeContextMenu();
    void OnCommand(int commandId);

signals:
    // The nested page of the sensors holder to show.
    void SelectPage(int index);

private:
    void OnInitDialog();
    void ShowRows();
    void ShowCount();
    void OnSelchangeSearchBy();
    void ShowOnlyNoctalsInLeak();
    void OnSearch();
    void OnBack();
    void OnColumnClick(int column);
    void OnModifyLoggerStatus();
    void OnViewLoggerStatus();
    void OnShowHistory();
    void OnExportCsv();
    int SelectedRow() const;

    ApplicationState& m_App;
    CSensorNoctalIndex m_Index;
    bool m_bInitialised = false;
    QLineEdit* m_pCount;
    QDateEdit* m_pDate;
    QComboBox* m_pValues;
    QComboBox* m_pSearchBy;
    QTreeWidget* m_pList;
    QPushButton* m_pSearch;
    QPushButton* m_pBack;
};
