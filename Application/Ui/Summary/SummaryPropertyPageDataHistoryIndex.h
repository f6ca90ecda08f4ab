#pragma once
// The history page ("Historico Noctal Registrado"): the details and history
// rows of the logger last chosen with "Mostrar Historico", read again on
// every activation; searched in place, sorted by a click on a column and
// exported to CSV.

#include "Core/Summary/NoctalHistoryIndex.h"
#include "Ui/Summary/SummaryPage.h"

class ApplicationState;
struct SummaryState;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CSummaryPropertyPageDataHistoryIndex : public CSummaryPage
{
    Q_OBJECT
public:
    CSummaryPropertyPageDataHistoryIndex(ApplicationState& app, const SummaryState& summary, QWidget* parent = nullptr);

    void OnSetActive() override;
    void OnKillActive() override;

private:
    void OnInitDialog();
    void Refresh();
    void ShowDetails();
    void ShowRows();
    void OnSelchangeSearchBy();
    void OnSearch();
    void OnBack();
    void OnColumnClick(int column);
    void OnExportCsv();
    QLineEdit* AddEdit(int id);

    ApplicationState& m_App;
    CNoctalHistoryIndex m_History;
    bool m_bInitialised = false;
    QLineEdit* m_pSensitivity;
    QDateEdit* m_pDate;
    QComboBox* m_pValues;
    QComboBox* m_pSearchBy;
    QLineEdit* m_pCount;
    QLineEdit* m_pAddress1;
    QLineEdit* m_pAddress2;
    QLineEdit* m_pInstalled;
    QLineEdit* m_pLocationNumber;
    QLineEdit* m_pNotes;
    QLineEdit* m_pSerial;
    QTreeWidget* m_pList;
    QPushButton* m_pSearch;
    QPushButton* m_pBack;
};
