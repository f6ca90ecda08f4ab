#pragma once
// The "Meters" page: an empty list of meter readings under a note that the
// option does nothing. The summary sheet holds two of them but shows neither.

#include "Ui/Summary/SummaryPage.h"

class QTreeWidget;

class CSummaryScreenPropertyPage2SensorsMeters : public CSummaryPage
{
    Q_OBJECT
public:
    explicit CSummaryScreenPropertyPage2SensorsMeters(QWidget* parent = nullptr);

    // Makes the list with its seven columns; no row is ever added.
    void OnInitDialog();
    QTreeWidget* GetList() const { return m_pList; }

private:
    QTreeWidget* m_pList = nullptr;
};
