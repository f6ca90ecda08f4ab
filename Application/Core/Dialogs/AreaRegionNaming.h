#pragma once
// What OK of the new-areas and rename dialogs does with the typed name.

#include <QString>

class CTavrinDoc;

namespace AreaRegionNaming {

struct NewAreaOutcome
{
    bool close = false;    // false: a duplicate, the dialog stays open for another name
    bool handOver = false; // the name goes to the location pane (also after a failed addition)
};

// Adds the name to the database's areas/regions and tells the operator how
// it went; the views hear of a new area/region.
NewAreaOutcome AddNewArea(CTavrinDoc& document, const QString& name);

// Asks before renaming selected to newName everywhere, and tells the
// outcome; true when the database was changed.
bool Rename(CTavrinDoc& document, const QString& selected, const QString& newName);

} // namespace AreaRegionNaming
