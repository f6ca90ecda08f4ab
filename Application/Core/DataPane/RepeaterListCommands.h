#pragma once
// What the commands of the data pane's repeater list do: open the repeater
// configuration dialog on a repeater or for a new one, delete a repeater's
// stored configurations, ask a repeater for its configuration by SMS, and
// open its information and alarm dialogs. Each takes the row the command
// works on (the first selected one) and reads the repeater's serial and SMS
// number from its cells.

#include "Core/DataPane/DataPaneRow.h"

class CTavrinDoc;
struct CoreServices;

class RepeaterListCommands
{
public:
    explicit RepeaterListCommands(CTavrinDoc& document);

    // The configuration dialog, then the repeater views are told whatever
    // its result.
    void OnEditRepeaterConfiguration(const DataPaneRow& row);
    void OnAddRepeaterConfiguration();

    // After "¿Esta seguro?": deletes the repeater's current configuration
    // with what hangs on it (its pending configuration when one is pending,
    // its engineering and alarm rows) as one whole, logs what went and tells
    // the views. A deletion that fails is told and logged as an error and
    // nothing is logged as deleted. True when the configuration went.
    bool OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(const DataPaneRow& row);

    // Queues "GET CONFIG" to the repeater (whether or not the modem runs)
    // and tells the operator; false when the queue refused it.
    bool OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration(const DataPaneRow& row);

    void OnRepeaterInformation(const DataPaneRow& row);
    void OnRepeaterAlarmSpecification(const DataPaneRow& row);

private:
    const CoreServices& Services() const;

    CTavrinDoc& m_Document;
};
