#pragma once
// The device-administration lists of the "Administracion Dispositivos" sheet
// ("Numero Total Noctals", "Noctas Registrados", "Noctals No Registrados /
// Nuevos"): one row per logger, read again on every activation, sorted by a
// click on a column, searched into the search-results page and exported to
// CSV; a row's context menu modifies the logger, shows its status or its
// history.

#include "Core/Summary/NoctalStatusIndex.h"
#include "Ui/Summary/SummaryControls.h"
#include "Ui/Summary/SummaryListPage.h"

class QComboBox;

class CSummaryDeviceAdminNoctalIndexPage : public CSummaryListPage
{
    Q_OBJECT
public:
    // listId and countId: the ids of the page's list and count controls.
    CSummaryDeviceAdminNoctalIndexPage(ApplicationState& app, SummaryState& summary, CNoctalStatusIndex::Source source,
                                       int listId, int countId, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnActivate() override;
    // A logger without a last message has no history to show.
    bool OffersHistory(int row) const override;
    void RefillAfterModification(int row) override;
    void RefillAfterStatus(int row) override;

private:
    void FillList();
    void OnSelchangeSearchBy();
    void OnSearch();

    CNoctalStatusIndex m_Index;
    QComboBox* m_pValues;
    QComboBox* m_pSearchBy;
};

class CSummaryPropertyPage1DeviceAdminAllNoctalIndex : public CSummaryDeviceAdminNoctalIndexPage
{
    Q_OBJECT
public:
    explicit CSummaryPropertyPage1DeviceAdminAllNoctalIndex(ApplicationState& app, SummaryState& summary,
                                                            QWidget* parent = nullptr)
        : CSummaryDeviceAdminNoctalIndexPage(app, summary, CNoctalStatusIndex::Source::All,
                                             SummaryControls::IDC_ALL_LIST, SummaryControls::IDC_ALL_COUNT, parent)
    {
    }
};

class CSummaryPropertyPage2DeviceAdminRegisteredNoctalIndex : public CSummaryDeviceAdminNoctalIndexPage
{
    Q_OBJECT
public:
    explicit CSummaryPropertyPage2DeviceAdminRegisteredNoctalIndex(ApplicationState& app, SummaryState& summary,
                                                                   QWidget* parent = nullptr)
        : CSummaryDeviceAdminNoctalIndexPage(app, summary, CNoctalStatusIndex::Source::Registered,
                                             SummaryControls::IDC_REGISTERED_LIST,
                                             SummaryControls::IDC_REGISTERED_LIST_COUNT, parent)
    {
    }
};

class CSummaryPropertyPage3DeviceAdminNewNoctalIndex : public CSummaryDeviceAdminNoctalIndexPage
{
    Q_OBJECT
public:
    explicit CSummaryPropertyPage3DeviceAdminNewNoctalIndex(ApplicationState& app, SummaryState& summary,
                                                            QWidget* parent = nullptr)
        : CSummaryDeviceAdminNoctalIndexPage(app, summary, CNoctalStatusIndex::Source::New,
                                             SummaryControls::IDC_NEW_LIST, SummaryControls::IDC_NEW_LIST_COUNT, parent)
    {
    }
};
