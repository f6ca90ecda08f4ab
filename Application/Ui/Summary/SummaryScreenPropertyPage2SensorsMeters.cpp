/*
 * Makes the "Meters" page. Its list is built on the first OnInitDialog call, and later calls
 * change nothing. The page shows a seven-column list above a note, and nothing here ever adds a
 * row to that list.
 */
#include "Ui/Summary/SummaryScreenPropertyPage2SensorsMeters.h"

#include "Ui/Summary/SummaryControls.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace SummaryControls;

CSummaryScreenPropertyPage2SensorsMeters::CSummaryScreenPropertyPage2SensorsMeters(QWidget* parent)
    : CSummaryPage(parent)
{
    setWindowTitle(QStringLiteral("Meters"));
}

void CSummaryScreenPropertyPage2SensorsMeters::OnInitDialog()
{
    // A second call returns here, so the page never gets a second list or a second layout.
    if (m_pList)
        return;
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(ControlName("list", IDC_METERS_LIST));
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({QStringLiteral("Serial No."), QStringLiteral("Date"), QStringLiteral("Value"),
                              QStringLiteral("RSSI"), QStringLiteral("Site"), QStringLiteral("Location"),
                              QStringLiteral("History")});
    // Each of the seven columns starts at 96 pixels wide.
    for (int column = 0; column < m_pList->columnCount(); ++column)
        m_pList->setColumnWidth(column, 96);
    // The list takes the upper three quarters; the note stands below it.
    auto* layout = new QVBoxLayout(this);
    // The stretch factors 3 and 1 split the height between the list and the note.
    layout->addWidget(m_pList, 3);
    layout->addWidget(
        new QLabel(QStringLiteral("No Data  Available. Meters option does not presently do anything. "), this), 1);
}
