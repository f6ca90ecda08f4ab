#pragma once
// Dialog 189, "Mover Noctal a Otra Area/Region": moves one logger to another
// area/region, with its data or starting afresh there.

#include "Core/Dialogs/MoveLoggerCommand.h"

#include <QDialog>

class CTavrinDoc;
class QCheckBox;
class QComboBox;

class CMoveLogger : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDC_SELECTED_LOGGER = 1053,
        IDC_CURRENT_AREA = 1054,
        IDC_DATABASE = 1055,
        IDC_AVAILABLE_AREAS = 1062,
        IDC_WITHOUT_DATA = 1106,
    };

    CMoveLogger(CTavrinDoc& document, const QString& databaseLabel, const QString& areaRegion,
                const QString& serialAlphabet, QWidget* parent = nullptr);

    // Filled by the opener before the dialog runs; shown sorted.
    void AddAvailableAreaRegion(const QString& name);
    // Where the logger went; empty when nothing was moved.
    QString GetDestinationAreaRegion() const { return m_Destination; }

private:
    void OnOK();

    MoveLoggerCommand m_Command;
    QComboBox* m_Available;
    QCheckBox* m_WithoutData;
    QString m_Destination;
};
