#pragma once
// The rows of the four message folders of the data pane: unrecognised,
// sent, failed and received messages, newest first through the list
// filters, their cell texts and how they sort.

#include "Core/DataPane/DataPaneRow.h"

#include <vector>

class CTavrinDoc;
class CUpdateHint;
class SharedState;

namespace MessageFolderRows {

// A date and time as the lists show it: "MM/dd/yy HH:mm:ss" in the
// operator's date form.
QString ListDateTime(const SharedState& state, const QDateTime& dateTime);

// Cells: ID, date and time, SIM, message.
DataPaneRow MessageRowItem(const CMessageRow& record, const SharedState& state);
// Cells: ID, date and time, message type, SIM, message, sent status.
DataPaneRow SentMessageRowItem(const CSentMessageRow& record, const SharedState& state);
DataPaneRow FailedMessageRowItem(const CFailedMessageRow& record, const SharedState& state);

// The fills of modes 2, 5, 7 and 14. A failed query writes the error-log
// line (module "DP", the routine's own name) and gives no rows.
bool ShowUnrecognisedMessages(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);
bool ShowSentMessages(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);
bool ShowFailedMessages(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);
bool ShowIncomingMessages(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);

// Column 0 compares the IDs as numbers, column 1 the times, the others the
// texts without regard to case; a column the mode lacks compares equal.
int CompareMessageRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending);
int CompareSentMessageRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending);
int CompareFailedMessageRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending);

} // namespace MessageFolderRows
