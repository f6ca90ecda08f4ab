#pragma once
// Dialog 245, "Filtrar por Numero Localizacion": the loggers' location
// numbers in a list the operator may also type into; OK switches the
// location-number filter on with the text shown.

#include "Core/Dialogs/LocationNumberFilter.h"

#include <QDialog>

class QComboBox;

class CFilterLocationNumber : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_NUMBERS = 1108 };

    CFilterLocationNumber(ListFilter& filter, CTavrinDoc* doc, QWidget* parent = nullptr);

    QComboBox* GetNumbers() const { return m_Numbers; }

private:
    void OnOK();

    LocationNumberFilter m_Logic;
    QComboBox* m_Numbers = nullptr;
};
