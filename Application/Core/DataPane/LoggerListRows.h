#pragma once
// The rows of the data pane's location, area and logger lists: a unit
// location's leak events, a DMA's counts, the database's and an
// area/region's counts, and one logger's report history with its leak
// judgement and how it sorts.

#include "Core/DataPane/DataPaneRow.h"

#include <vector>

class CTavrinDoc;
class CUpdateHint;
class SharedState;

namespace LoggerListRows {

// The logger a history list shows: the serial alphabet and area/region of
// the hint that asked for it, and its serial (the serial alphabet's first
// eight characters).
struct NoctalHistoryLogger
{
    QString serial;
    QString areaRegion;
    QString serialAlphabet;

    static NoctalHistoryLogger FromHint(const CUpdateHint& hint);
};

// How a logger's reports are judged as leak on screen and on paper: by the
// stored status when the logger's setting is the default (or the logger is
// not found), else by level minus spread above the setting.
struct NoctalLeakRule
{
    int setting = 15;
    bool useStoredStatus = true;

    static NoctalLeakRule ForLogger(CTavrinDoc& document, const NoctalHistoryLogger& logger);
    bool IsLeak(const QString& status, int level, int spread) const;
};

// The fills of modes 0, 1, 9, 10 and 11. A failed query writes the
// error-log line (module "DP", the routine's own name) and gives no rows.
bool ShowLocationHistory(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);
bool ShowDMAInformation(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);
// Never fails: a count that cannot be read counts 0.
bool ShowAreaRegionSummary(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);
bool ShowVardelDatabaseInformation(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);
// The logger's reports oldest first (within the date filter when it is on),
// numbered from 1.
bool ShowNoctalHistory(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);

// One row of a logger's history: position, status picture (stored-status
// pictures or pipe-sensitivity pictures, by the rule in use), date in the
// operator's date form, level, spread and the six report texts.
DataPaneRow AddNoctalHistoryToList(const CNoctalHistoryRow& record, bool useStoredStatus, const SharedState& state);

// Position, level, spread, logger battery and repeater RSSI compare as
// numbers (the shorter text padded with "0"), the status puts no leak
// before leak, the date compares as a time, the other texts as they are;
// all without regard to case.
int CompareNoctalHistoryRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending);

// A location-history row shows the notes picture.
bool EventHasNotes(const DataPaneRow& row);

} // namespace LoggerListRows
