#pragma once
// The rows of the data pane's list of stored repeater configurations (the
// repeater folder): one per repeater number of the current-configuration
// table, in the table's order, through the repeater-number filter; their
// cell texts and how they sort.

#include "Core/DataPane/DataPaneRow.h"

#include <vector>

class CTavrinDoc;
class CUpdateHint;

namespace RepeaterListRows {

// The cells name a repeater as the commands read it.
enum Column {
    SerialColumn = 0,
    SMSTelColumn = 2,
};

// Cells: serial, identity, SMS number, number 1, number 2, patrol days,
// patrol start, patrol duration, report days, report time, pending status.
DataPaneRow RepeaterConfigRowItem(const CRepeaterConfigRow& record);

// The fill of the repeater list. A failed query writes the error-log line
// (module "DP") and gives no rows.
bool ShowSMSRepeatersInDatabase(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);

// Column c compares the record's texts of that column without regard to
// case; the patrol durations compare as numbers.
int CompareRepeaterConfigRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending);

} // namespace RepeaterListRows
