#pragma once
// Dialog 247, "Informacion Filtros": every list filter as a check box that
// switches it at once (running the date, location-number and repeater
// dialogs where a value is needed) and the values filtered by. OK and Cancel
// only close.

#include "Core/Dialogs/FiltersInformation.h"

#include <QDialog>
#include <QHash>

class ApplicationState;
class QCheckBox;
class QLineEdit;

class CFiltersInformation : public QDialog
{
    Q_OBJECT
public:
    // The read-only fields; the ticks are named by FiltersInformation::Box.
    enum ControlId {
        IDC_REPEATER_SIM = 1053,
        IDC_START_DATE = 1054,
        IDC_END_DATE = 1055,
        IDC_REPEATER_SERIAL = 1056,
        IDC_LOCATION_NUMBER = 1057,
    };

    CFiltersInformation(ApplicationState& app, CTavrinDoc* doc, QWidget* parent = nullptr);

    QCheckBox* GetBox(FiltersInformation::Box box) const { return m_Boxes.value(box); }
    // The read-only fields by control number: 1053 repeater SIM, 1054 start
    // date, 1055 end date, 1056 repeater serial, 1057 location number.
    QLineEdit* GetField(int control) const { return m_Fields.value(control); }

private:
    // The boxes and fields as the logic has them now.
    void ShowState();

    FiltersInformation m_Logic;
    QHash<int, QCheckBox*> m_Boxes;
    QHash<int, QLineEdit*> m_Fields;
};
