#pragma once
// Dialog 182, "Añadir Noctal": adds loggers to one area/region, one per
// "Añadir", and stays open until "Cerrar".

#include "Core/Dialogs/AddLoggerCommand.h"

#include "Ui/Dialogs/LoggerFieldEdits.h"

#include <QDialog>

class CTavrinDoc;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CAddLogger : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDOK_ADD = 1,
        IDCANCEL_CLOSE = 2,
        IDC_SERIAL = 1053,
        IDC_LOCATION_NUMBER = 1054,
        IDC_ADDRESS_1 = 1055,
        IDC_ADDRESS_2 = 1056,
        IDC_NOTES = 1057,
        IDC_RESULT = 1061,
        IDC_REPEATER_NUMBER = 1102,
        IDC_SENSITIVITY = 1119,
    };

    CAddLogger(CTavrinDoc& document, const QString& areaRegion, QWidget* parent = nullptr);

private:
    void OnOK();

    AddLoggerCommand m_Command;
    LoggerFieldEdits m_Edits;
    QLineEdit* m_Result;
};
