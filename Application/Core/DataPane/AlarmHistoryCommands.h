#pragma once
// What the commands of the data pane's alarm history do: write the alarm
// history file, and delete one alarm event, the row the command works on
// (the first selected one), logged with the texts the list shows.

#include "Core/DataPane/DataPaneRow.h"

class CTavrinDoc;
struct CoreServices;

class AlarmHistoryCommands
{
public:
    explicit AlarmHistoryCommands(CTavrinDoc& document);

    // The alarm-history file of the alarms the list filters let through.
    void OnExportAlarmHistory();

    // After "¿Esta seguro?": deletes the event, logs its texts and tells the
    // alarm views. A deletion that fails is logged as an error and told.
    // True when the event went.
    bool OnDatapanealarmhistoryDeleteselectedalarmhistory(const DataPaneRow& row);

private:
    const CoreServices& Services() const;

    CTavrinDoc& m_Document;
};
