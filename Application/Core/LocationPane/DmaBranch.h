#pragma once
// The tree's branch of Kalvo units: a DMA item lists the unit locations of
// its DMA through a show filter kept in its item data, and each location
// item has a popup whose entries follow the unit's state. This is what the
// branch reads and decides; the pane only shows it.

#include <QList>
#include <QString>

#include <optional>

class CTavrinDoc;
class QObject;

// One unit listed under a DMA item.
struct DmaLocationRow
{
    QString location;
    bool dormant = false;
};

// One entry of a unit's submenu of stored histograms: the command id of its
// position and the histogram it shows, kept together so that a histogram
// stored while the popup is open never shifts the choice to another one.
struct HistogramMenuEntry
{
    int commandId = 0;
    int histogramId = 0;
    QString label;
};

// How the unit popup opens.
struct UnitPopupState
{
    QList<int> greyed;                    // command ids shown greyed
    std::optional<bool> locked;           // the tick of Reporting Locked; none keeps the resource's
    QList<HistogramMenuEntry> histograms; // the "View histogram" submenu, newest first
};

namespace DmaBranch {

// The show filters (0 all, 1 low battery, 2 in leak, 3 late report,
// 4 incorrect time, 5 changed state) and the popup commands that set them.
// -1 for a command that sets none.
int FilterOfShowCommand(int commandId);
// The "Show" command ticked for a filter; "Todos" for any value but 1-5.
int ShowCommandOfFilter(int filter);
// The commands that set one filter on every DMA item of a tree level, in
// the order of the pane's flags; the filter each sets (0 for another id).
inline constexpr int kLevelFilterCommands[6] = {32863, 32867, 32866, 32864, 32865, 32868};
int FilterOfLevelCommand(int commandId);

// At most this many stored histograms are offered.
inline constexpr int kMaxHistogramEntries = 1000;

// The units of a DMA item under its filter, in the database's order. A
// failure is written to the error log and gives false with no rows.
bool ReadDmaLocations(CTavrinDoc& document, const QString& dma, int filter, QList<DmaLocationRow>& rows);

// The unit popup of a location: greyed entries, the lock tick and the
// histogram submenu. lockState is the pane's: the state that Reporting
// Locked asks the opposite of; the popup of an active unit sets it.
UnitPopupState ReadUnitPopup(CTavrinDoc& document, const QString& location, bool dormant, bool& lockState);

// Tells every view to show one stored histogram.
void ShowHistogram(CTavrinDoc& document, QObject* sender, int histogramId);

} // namespace DmaBranch
