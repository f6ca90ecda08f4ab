/*
 * Declares the summary dialog and gives callers its top-level tab widget, its shared SummaryState
 * and each of its pages through getters, so outside code reaches a page without walking the tab
 * widgets. The constructor hands m_App and m_Summary to the pages, so both must stay declared
 * before the page pointers. m_bShown gates activation until the dialog is first shown.
 */
#pragma once
// The summary property sheet shown at start-up and from the toolbar: the
// status page, the "Sensores" holder and the "Administracion Dispositivos"
// holder. It owns the summary state its pages share, which goes with it.

#include "Core/Summary/SummaryState.h"

#include <QDialog>

#include <memory>

class ApplicationState;
class CPropertyPageWithPropertySheetAdministrationSummary;
class CSummaryPropertyPage1DeviceAdminAllNoctalIndex;
class CSummaryPropertyPage2DeviceAdminRegisteredNoctalIndex;
class CSummaryPropertyPage3DeviceAdminNewNoctalIndex;
class CSummaryPropertyPage4DeviceAdminSearchResultIndex;
class CSummaryScreenPropertyPage2SensorsMeters;
class CPropertyPageWithPropertySheetSensorsSummary;
class CSummaryPropertyPageDataHistoryIndex;
class CSummaryScreenPropertyPage1SensorNoctalIndex;
class CSummaryScreenPropertyPage1Status;
class QTabWidget;

class CSummaryScreenMainPropertySheet : public QDialog
{
    Q_OBJECT
public:
    // selectedPage is the index of the top-level tab shown first; a value outside the tabs keeps
    // the first one.
    CSummaryScreenMainPropertySheet(const QString& caption, QWidget* parent = nullptr, int selectedPage = 0);
    // Defined in the source file, where the pages' types are complete, so the unique_ptr members
    // can be destroyed there.
    ~CSummaryScreenMainPropertySheet() override;

    // The reference is valid only while the dialog exists.
    SummaryState& GetSummaryState() { return m_Summary; }
    QTabWidget* GetPages() const { return m_pPages; }
    CSummaryScreenPropertyPage1Status* GetStatusPage() const { return m_pStatusPage; }
    CSummaryScreenPropertyPage1SensorNoctalIndex* GetSensorIndexPage() const { return m_pSensorIndexPage; }
    CSummaryPropertyPageDataHistoryIndex* GetSensorsHistoryPage() const { return m_pSensorsHistoryPage; }
    CPropertyPageWithPropertySheetSensorsSummary* GetSensorsPage() const { return m_pSensorsPage; }
    CPropertyPageWithPropertySheetAdministrationSummary* GetAdministrationPage() const { return m_pAdministrationPage; }
    CSummaryPropertyPage1DeviceAdminAllNoctalIndex* GetAllNoctalsPage() const { return m_pAllNoctalsPage; }
    CSummaryPropertyPage2DeviceAdminRegisteredNoctalIndex* GetRegisteredNoctalsPage() const
    {
        return m_pRegisteredNoctalsPage;
    }
    CSummaryPropertyPage3DeviceAdminNewNoctalIndex* GetNewNoctalsPage() const { return m_pNewNoctalsPage; }
    CSummaryPropertyPage4DeviceAdminSearchResultIndex* GetSearchResultsPage() const { return m_pSearchResultsPage; }
    CSummaryPropertyPageDataHistoryIndex* GetAdministrationHistoryPage() const { return m_pAdministrationHistoryPage; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ApplicationState& m_App;
    // Every page takes this by reference, so it must be initialised before the page pointers.
    SummaryState m_Summary;
    // Built and destroyed with the sheet, shown on no tab.
    std::unique_ptr<CSummaryScreenPropertyPage2SensorsMeters> m_pMetersPage;
    std::unique_ptr<CSummaryScreenPropertyPage2SensorsMeters> m_pSensorsMetersPage;
    // These pointers are not deleted by the dialog; the pages belong to their Qt parents once they
    // are added to a sheet.
    QTabWidget* m_pPages;
    CSummaryScreenPropertyPage1Status* m_pStatusPage;
    CSummaryScreenPropertyPage1SensorNoctalIndex* m_pSensorIndexPage;
    CSummaryPropertyPageDataHistoryIndex* m_pSensorsHistoryPage;
    CPropertyPageWithPropertySheetSensorsSummary* m_pSensorsPage;
    CPropertyPageWithPropertySheetAdministrationSummary* m_pAdministrationPage;
    CSummaryPropertyPage1DeviceAdminAllNoctalIndex* m_pAllNoctalsPage;
    CSummaryPropertyPage2DeviceAdminRegisteredNoctalIndex* m_pRegisteredNoctalsPage;
    CSummaryPropertyPage3DeviceAdminNewNoctalIndex* m_pNewNoctalsPage;
    CSummaryPropertyPage4DeviceAdminSearchResultIndex* m_pSearchResultsPage;
    CSummaryPropertyPageDataHistoryIndex* m_pAdministrationHistoryPage;
    // Set by the first showEvent; until then TrackPageActivation passes no tab change on.
    bool m_bShown = false;
};
