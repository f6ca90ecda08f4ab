#pragma once
// Dialog 281, "Filtrar por Numero Sendra SMS (SIM/Serie)": a repeater by its
// SIM number or by its serial number, each an option with its list. Choosing
// an option switches the other filter off at once; OK switches the chosen
// one on.

#include "Core/Dialogs/RepeaterNumberFilter.h"

#include <QDialog>

class ApplicationState;
class QComboBox;
class QRadioButton;

class CFilterSendraSmsNumber : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_SIMS = 1119, IDC_SERIALS = 1120, IDC_SIM_OPTION = 1135, IDC_SERIAL_OPTION = 1136 };

    CFilterSendraSmsNumber(ApplicationState& app, CTavrinDoc* doc, QWidget* parent = nullptr);

    QRadioButton* GetSimOption() const { return m_SimOption; }
    QRadioButton* GetSerialOption() const { return m_SerialOption; }
    QComboBox* GetSims() const { return m_Sims; }
    QComboBox* GetSerials() const { return m_Serials; }

private:
    void ShowEnabledLists();
    void OnOK();

    RepeaterNumberFilter m_Logic;
    QRadioButton* m_SimOption = nullptr;
    QRadioButton* m_SerialOption = nullptr;
    QComboBox* m_Sims = nullptr;
    QComboBox* m_Serials = nullptr;
};
