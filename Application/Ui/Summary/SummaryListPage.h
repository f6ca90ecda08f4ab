#pragma once
// A list page of the summary sheet (the sensor index, the device-administration
// lists, the search results): the rows of a SummaryIndex in a list sorted by a
// click on a column, their count, a search row under them, the CSV export and
// a row's popup that modifies the logger, shows its status or its history.
// Each page gives its search row, its columns and what it reads again when it
// becomes active or after a logger dialog.

#include "Ui/Summary/SummaryPage.h"

#include <QList>
#include <QString>

#include <memory>

class ApplicationState;
struct SummaryState;
class CContextMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SummaryIndex;

class CSummaryListPage : public CSummaryPage
{
    Q_OBJECT
public:
    // The popup of the selected row (the first one, when several are); null
    // when no row is selected.
    std::unique_ptr<CContextMenu> MakeContextMenu();
    void OnCommand(int commandId);

signals:
    // The nested page of the page's holder to show.
    void SelectPage(int index);

protected:
    // What a page sets once.
    struct Traits
    {
        // The ids of the list and count controls.
        int listId;
        int countId;
        // The nested page that "Mostrar Historico" shows.
        int historyPage;
        bool multipleSelection = false;
        // False: the page shows the count itself, not on every refill.
        bool countFollowsRows = true;
    };

    // index: the page's own rows, read only once the page is built.
    CSummaryListPage(ApplicationState& app, SummaryState& summary, SummaryIndex& index, const Traits& traits,
                     QWidget* parent);

    // The list above the search row's widgets (the count among them, one
    // column each) and the export button under the row's last column; run
    // once the page's own controls are made.
    void LayOut(const QList<QWidget*>& searchRow, int stretchColumn);
    // The order in which Tab visits the controls before the export button.
    static void SetTabOrder(const QList<QWidget*>& controls);
    QLabel* AddLabel(const QString& text);
    QLineEdit* AddReadOnlyEdit(int id);

    void SetColumns(const QStringList& titles, const QList<int>& widths);
    void ShowRows();
    void ShowCount();
    int SelectedRow() const;

    QLineEdit* GetCount() const { return m_pCount; }
    QTreeWidget* GetList() const { return m_pList; }

    // Once, on the first activation.
    virtual void OnInitDialog() = 0;
    // On every activation, after the first one's OnInitDialog.
    virtual void OnActivate() { }
    // Adds what a row shows beside its texts.
    virtual void DecorateRow(QTreeWidgetItem& /*item*/, int /*row*/) { }
    // Whether the row's popup offers "Mostrar Historico".
    virtual bool OffersHistory(int /*row*/) const { return true; }
    // What the page reads again after the modify-logger dialog, and after
    // the logger status dialog, ran on the row.
    virtual void RefillAfterModification(int row) = 0;
    virtual void RefillAfterStatus(int /*row*/) { }

    ApplicationState& m_App;
    SummaryState& m_Summary;

private:
    void OnSetActive() final;
    void OnColumnClick(int column);
    void OnModifyLoggerStatus();
    void OnViewLoggerStatus();
    void OnShowHistory();
    void OnExportCsv();

    SummaryIndex& m_Rows;
    const Traits m_Traits;
    bool m_bInitialised = false;
    QTreeWidget* m_pList;
    QLineEdit* m_pCount;
    QPushButton* m_pExport = nullptr;
};
