#pragma once
// A command of the location tree works on the database of the item it was
// opened on, however its popup was opened.

#include <QString>

class CTavrinDoc;

// Makes the item's database the current one (document, setting and title
// together), reopening it when it already is. A database that cannot be made
// current (moved, deleted, held by another running program) is told to the
// operator with the reason and logged; the database current before stays so,
// or is opened again when the failed open left none. False then.
bool SwitchToItemDatabase(CTavrinDoc& document, const QString& path);

// As SwitchToItemDatabase, leaving a database that already is current as it is.
bool MakeItemDatabaseCurrent(CTavrinDoc& document, const QString& path);
