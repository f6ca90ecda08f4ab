#pragma once
// What OK of the new-areas and rename dialogs does with the typed name.

#include <QString>

class CTavrinDoc;

namespace AreaRegionNaming {

struct NewAreaOutcome
{
    bool close = false;    // false: a duplicate, the dialog stays open for another name
    bool handOver = false; // the name goes to the location pane (also after a failed addition)
    QString name;          // the name added, as the database and the tree take it
};

struct RenameOutcome
{
    bool done = false; // the database was changed
    QString newName;   // the name the area/region was given
};

// Adds the typed name, without the blanks around it, to the database's
// areas/regions and tells the operator how it went; the views hear of a new
// area/region. A name the tree shows already, in any case, is a duplicate.
NewAreaOutcome AddNewArea(CTavrinDoc& document, const QString& typed);

// Asks before renaming selected to the typed name (without the blanks
// around it) everywhere, and tells the outcome.
RenameOutcome Rename(CTavrinDoc& document, const QString& selected, const QString& typed);

} // namespace AreaRegionNaming
