#pragma once
// The data pane's display modes: for each, its columns (title, where its
// width is kept, alignment), whether several rows may be selected, how rows
// sort on a column click, which popup of menu 161 it shows and the routine
// that reads its rows. A display mode is the display kind of the HINT_SHOW
// hint that asked for it (DisplayKind in ViewHints.h).

#include "Core/DataPane/DataPaneRow.h"
#include "Core/Document/ViewHints.h"

#include <QList>
#include <QString>
#include <Qt>

#include <vector>

class CRegistrySettings;
class CTavrinDoc;
class CUpdateHint;

struct DataPaneColumn
{
    int titleId; // string-table id of the title
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Negative, 0 or positive, as row a stands before, with or after row b when
// the rows are sorted by column in the given direction. 0 when a row lacks
// the record the compare reads.
using RowCompare = int (*)(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending);
// Reads the mode's rows through the document, with the texts of the hint
// that asked for them; false (and its error-log line written) when the
// query failed, rows then empty.
using RowBuilder = bool (*)(CTavrinDoc& document, const CUpdateHint& hint, std::vector<DataPaneRow>& rows);

struct DisplayModeInfo
{
    int mode;
    QList<DataPaneColumn> columns;
    int (CRegistrySettings::*getWidth)(int column) const;
    void (CRegistrySettings::*setWidth)(int column, int width);
    bool multipleSelection;
    RowCompare compare;         // null: a column click does not sort
    int popup;                  // position in menu 161; -1 for none
    bool popupWithoutSelection; // shown even when no row is selected
    RowBuilder build;           // null while the mode's rows are not read here
};

namespace DisplayModes {
// The eleven modes the pane shows, in the order of their numbers.
const std::vector<DisplayModeInfo>& All();
// Null for a kind that is not one of them (3, 4, 6, 8, 12, 13, above 16).
const DisplayModeInfo* Find(int mode);
// The column titles of a mode, from the string table.
QStringList Titles(const DisplayModeInfo& info);
} // namespace DisplayModes

// Which column the rows are sorted by and which way. A click on a column
// sorts ascending, except a second click on the column sorted last in the
// same mode, which turns the order round. The state outlives refills.
struct SortState
{
    bool ascending = true;
    int column = 0;
    int lastColumn = 0;
    int lastMode = DisplayKind::Nothing;

    // The toggle rule, then column becomes the one sorted.
    void UpdateSortOrder(int clicked, int mode);
    // Remembers what was sorted last.
    void Sorted(int clicked, int mode);
};

// Sorts rows with a mode's compare (stable: equal rows keep their order).
void SortRows(std::vector<DataPaneRow>& rows, RowCompare compare, int column, bool ascending);
