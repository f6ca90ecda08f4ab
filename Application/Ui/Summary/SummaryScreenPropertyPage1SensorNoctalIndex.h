#pragma once
// The sensor index page ("Noctals"): every active logger with its newest
// reading, searched in place through "Buscar por:", sorted by a click on a
// column, exported to CSV; a row's context menu modifies the logger, shows
// its status or its history.

#include "Core/Summary/SensorNoctalIndex.h"
#include "Ui/Summary/SummaryListPage.h"

class QComboBox;
class QDateEdit;

class CSummaryScreenPropertyPage1SensorNoctalIndex : public CSummaryListPage
{
    Q_OBJECT
public:
    CSummaryScreenPropertyPage1SensorNoctalIndex(ApplicationState& app, SummaryState& summary,
                                                 QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    // The rows are read once; the status page's leak button filters them.
    void OnActivate() override;
    void DecorateRow(QTreeWidgetItem& item, int row) override;
    // A logger without history has none to show.
    bool OffersHistory(int row) const override;
    void RefillAfterModification(int row) override;

private:
    void OnSelchangeSearchBy();
    void ShowOnlyNoctalsInLeak();
    void OnSearch();
    void OnBack();

    CSensorNoctalIndex m_Index;
    QDateEdit* m_pDate;
    QComboBox* m_pValues;
    QComboBox* m_pSearchBy;
    QPushButton* m_pSearch;
    QPushButton* m_pBack;
};
