/*
 * Builds the summary dialog. It creates every page with the application state and the dialog's own
 * SummaryState, nests the sensor pages and the administration pages in their holder pages, and
 * connects each page's SelectPage signal to the tab widget it switches. Activation reaches the
 * pages through TrackPageActivation only once the dialog has been shown. The first showEvent then
 * activates whichever top-level page is current at that moment.
 */
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"

#include "Core/Application/ApplicationState.h"
#include "Ui/Summary/SummaryDeviceAdminNoctalIndexPage.h"
#include "Ui/Summary/SummaryHolderPage.h"
#include "Ui/Summary/SummaryPropertyPage4DeviceAdminSearchResultIndex.h"
#include "Ui/Summary/SummaryPropertyPageDataHistoryIndex.h"
#include "Ui/Summary/SummaryScreenPropertyPage1SensorNoctalIndex.h"
#include "Ui/Summary/SummaryScreenPropertyPage1Status.h"
#include "Ui/Summary/SummaryScreenPropertyPage2SensorsMeters.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Members are initialised in declaration order, so m_App and m_Summary exist before any page
// receives them. The top-level pages become children of m_pPages through addTab.
CSummaryScreenMainPropertySheet::CSummaryScreenMainPropertySheet(const QString& caption, QWidget* parent,
                                                                 int selectedPage)
    : QDialog(parent)
    , m_App(TheApp())
    , m_pMetersPage(std::make_unique<CSummaryScreenPropertyPage2SensorsMeters>())
    , m_pSensorsMetersPage(std::make_unique<CSummaryScreenPropertyPage2SensorsMeters>())
    , m_pPages(new QTabWidget(this))
    , m_pStatusPage(new CSummaryScreenPropertyPage1Status(m_App, m_Summary))
    , m_pSensorIndexPage(new CSummaryScreenPropertyPage1SensorNoctalIndex(m_App, m_Summary))
    , m_pSensorsHistoryPage(new CSummaryPropertyPageDataHistoryIndex(m_App, m_Summary))
    , m_pSensorsPage(new CPropertyPageWithPropertySheetSensorsSummary(m_Summary))
    , m_pAdministrationPage(new CPropertyPageWithPropertySheetAdministrationSummary(m_Summary))
    , m_pAllNoctalsPage(new CSummaryPropertyPage1DeviceAdminAllNoctalIndex(m_App, m_Summary))
    , m_pRegisteredNoctalsPage(new CSummaryPropertyPage2DeviceAdminRegisteredNoctalIndex(m_App, m_Summary))
    , m_pNewNoctalsPage(new CSummaryPropertyPage3DeviceAdminNewNoctalIndex(m_App, m_Summary))
    , m_pSearchResultsPage(new CSummaryPropertyPage4DeviceAdminSearchResultIndex(m_App, m_Summary))
    , m_pAdministrationHistoryPage(new CSummaryPropertyPageDataHistoryIndex(m_App, m_Summary))
{
    setObjectName(QStringLiteral("SummaryScreenMainPropertySheet"));
    setWindowTitle(caption);
    setWindowIcon(QApplication::windowIcon());

    m_pSensorsPage->AddPage(m_pSensorIndexPage, QStringLiteral("Noctals"));
    m_pSensorsPage->AddPage(m_pSensorsHistoryPage, QStringLiteral("Historico Noctal Registrado"));
    // The sensor index page's SelectPage switches the inner sheet of the "Sensores" holder, for
    // example to its history page.
    connect(m_pSensorIndexPage, &CSummaryScreenPropertyPage1SensorNoctalIndex::SelectPage, m_pSensorsPage->GetSheet(),
            &QTabWidget::setCurrentIndex);

    m_pAdministrationPage->AddPage(m_pAllNoctalsPage, QStringLiteral("Numero Total Noctals"));
    m_pAdministrationPage->AddPage(m_pRegisteredNoctalsPage, QStringLiteral("Noctas Registrados"));
    m_pAdministrationPage->AddPage(m_pNewNoctalsPage, QStringLiteral("Noctals No Registrados / Nuevos"));
    m_pAdministrationPage->AddPage(m_pSearchResultsPage, QStringLiteral("Buscar Resultados"));
    m_pAdministrationPage->AddPage(m_pAdministrationHistoryPage, QStringLiteral("Historico Noctal Registrado"));
    QTabWidget* administration = m_pAdministrationPage->GetSheet();
    // The three administration list pages share the CSummaryDeviceAdminNoctalIndexPage base, so a
    // single connection through its signal serves them all.
    for (CSummaryDeviceAdminNoctalIndexPage* page : std::initializer_list<CSummaryDeviceAdminNoctalIndexPage*>{
             m_pAllNoctalsPage, m_pRegisteredNoctalsPage, m_pNewNoctalsPage})
        connect(page, &CSummaryDeviceAdminNoctalIndexPage::SelectPage, administration, &QTabWidget::setCurrentIndex);
    connect(m_pSearchResultsPage, &CSummaryPropertyPage4DeviceAdminSearchResultIndex::SelectPage, administration,
            &QTabWidget::setCurrentIndex);

    m_pPages->addTab(m_pStatusPage, QStringLiteral("Resumen Estado Actual"));
    m_pPages->addTab(m_pSensorsPage, QStringLiteral("Sensores"));
    m_pPages->addTab(m_pAdministrationPage, QStringLiteral("Administracion Dispositivos"));
    // A selectedPage outside the tabs leaves the first tab current.
    if (selectedPage >= 0 && selectedPage < m_pPages->count())
        m_pPages->setCurrentIndex(selectedPage);
    // Installed after the initial tab is chosen, and it passes nothing on until m_bShown is set by
    // the first showEvent.
    TrackPageActivation(m_pPages, [this] { return m_bShown; });
    // The status page's SelectPage switches the top-level tabs, not an inner sheet.
    connect(m_pStatusPage, &CSummaryScreenPropertyPage1Status::SelectPage, m_pPages, &QTabWidget::setCurrentIndex);

    // Only OK, centred: the sheet is closed with it or with the close box.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPages);
    layout->addWidget(buttons);
}

CSummaryScreenMainPropertySheet::~CSummaryScreenMainPropertySheet() = default;

void CSummaryScreenMainPropertySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show activates the current page; later shows rely on tab changes alone.
    if (m_bShown)
        return;
    m_bShown = true;
    ActivateCurrentPage(m_pPages);
}
