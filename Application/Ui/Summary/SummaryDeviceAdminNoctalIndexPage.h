#pragma once
// The device-administration lists of the "Administracion Dispositivos" sheet
// ("Numero Total Noctals", "Noctas Registrados", "Noctals No Registrados /
// Nuevos"): one row per logger, read again on every activation, sorted by a
// click on a column, searched into the search-results page and exported to
// CSV; a row's context menu modifies the logger, shows its status or its
// history.

#include "Core/Summary/NoctalStatusIndex.h"
#include "Ui/Summary/SummaryPage.h"

#include <memory>

class ApplicationState;
class CContextMenu;
class QComboBox;
class QLineEdit;
class QTreeWidget;

class CSummaryDeviceAdminNoctalIndexPage : public CSummaryPage
{
    Q_OBJECT
public:
    // listId and countId: the ids of the page's list and count controls.
    CSummaryDeviceAdminNoctalIndexPage(ApplicationState& app, CNoctalStatusIndex::Source source, int listId,
                                       int countId, QWidget* parent = nullptr);

    void OnSetActive() override;

    // The popup of the selected row; null when no row is selected.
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
    void OnSelchangeSearchBy();
    void OnSearch();
    void OnViewLoggerStatus();
    void OnModifyLoggerStatus();
    void OnShowHistory();
    void OnExportCsv();
    int SelectedRow() const;

    ApplicationState& m_App;
    CNoctalStatusIndex m_Index;
    bool m_bInitialised = false;
    QComboBox* m_pValues;
    QComboBox* m_pSearchBy;
    QTreeWidget* m_pList;
    QLineEdit* m_pCount;
};

class CSummaryPropertyPage1DeviceAdminAllNoctalIndex : public CSummaryDeviceAdminNoctalIndexPage
{
    Q_OBJECT
public:
    explicit CSummaryPropertyPage1DeviceAdminAllNoctalIndex(ApplicationState& app, QWidget* parent = nullptr)
        : CSummaryDeviceAdminNoctalIndexPage(app, CNoctalStatusIndex::Source::All, 1155, 1149, parent)
    {
    }
};

class CSummaryPropertyPage2DeviceAdminRegisteredNoctalIndex : public CSummaryDeviceAdminNoctalIndexPage
{
    Q_OBJECT
public:
    explicit CSummaryPropertyPage2DeviceAdminRegisteredNoctalIndex(ApplicationState& app, QWidget* parent = nullptr)
        : CSummaryDeviceAdminNoctalIndexPage(app, CNoctalStatusIndex::Source::Registered, 1161, 1148, parent)
    {
    }
};

class CSummaryPropertyPage3DeviceAdminNewNoctalIndex : public CSummaryDeviceAdminNoctalIndexPage
{
    Q_OBJECT
public:
    explicit CSummaryPropertyPage3DeviceAdminNewNoctalIndex(ApplicationState& app, QWidget* parent = nullptr)
        : CSummaryDeviceAdminNoctalIndexPage(app, CNoctalStatusIndex::Source::New, 1162, 1053, parent)
    {
    }
};
