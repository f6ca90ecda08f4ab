#pragma once
// The summary property sheet shown at start-up and from the toolbar: the
// status page, the "Sensores" holder and the "Administracion Dispositivos"
// holder. Its pages share the application's summary state, which is emptied
// when the sheet goes.

#include <QDialog>

class ApplicationState;
class CPropertyPageWithPropertySheetAdministrationSummary;
class CPropertyPageWithPropertySheetSensorsSummary;
class CSummaryPropertyPageDataHistoryIndex;
class CSummaryScreenPropertyPage1SensorNoctalIndex;
class CSummaryScreenPropertyPage1Status;
class QTabWidget;

class CSummaryScreenMainPropertySheet : public QDialog
{
    Q_OBJECT
public:
    CSummaryScreenMainPropertySheet(const QString& caption, QWidget* parent = nullptr, int selectedPage = 0);
    ~CSummaryScreenMainPropertySheet() override;

    QTabWidget* GetPages() const { return m_pPages; }
    CSummaryScreenPropertyPage1Status* GetStatusPage() const { return m_pStatusPage; }
    CSummaryScreenPropertyPage1SensorNoctalIndex* GetSensorIndexPage() const { return m_pSensorIndexPage; }
    CSummaryPropertyPageDataHistoryIndex* GetSensorsHistoryPage() const { return m_pSensorsHistoryPage; }
    CPropertyPageWithPropertySheetSensorsSummary* GetSensorsPage() const { return m_pSensorsPage; }
    CPropertyPageWithPropertySheetAdministrationSummary* GetAdministrationPage() const
    {
        return m_pAdministrationPage;
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ApplicationState& m_App;
    QTabWidget* m_pPages;
    CSummaryScreenPropertyPage1Status* m_pStatusPage;
    CSummaryScreenPropertyPage1SensorNoctalIndex* m_pSensorIndexPage;
    CSummaryPropertyPageDataHistoryIndex* m_pSensorsHistoryPage;
    CPropertyPageWithPropertySheetSensorsSummary* m_pSensorsPage;
    CPropertyPageWithPropertySheetAdministrationSummary* m_pAdministrationPage;
    bool m_bShown = false;
};
