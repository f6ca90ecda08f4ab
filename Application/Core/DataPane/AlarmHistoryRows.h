#pragma once
// The rows of the data pane's alarm history (the alarm folder): one per
// stored alarm of a repeater or one of its loggers, in the order of their
// IDs, through the date-range and repeater-number filters; their cell texts
// and how they sort.

#include "Core/DataPane/DataPaneRow.h"

#include <vector>

class CTavrinDoc;
class CUpdateHint;
class SharedState;

namespace AlarmHistoryRows {

// Cells: event ID, logger serial alphabet, repeater identity, repeater
// serial, repeater SMS number, date and time, scheduled or not, repeater
// alarm type, logger alarm type.
DataPaneRow AlarmHistoryRowItem(const CAlarmHistoryRow& record, const SharedState& state);

// The fill of the alarm history. A failed query writes the error-log line
// (module "DP") and gives no rows.
bool ShowAlarmHistory(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);

// Column 0 compares the IDs as numbers, column 5 the times, the others the
// texts without regard to case.
int CompareAlarmHistoryRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending);

} // namespace AlarmHistoryRows
