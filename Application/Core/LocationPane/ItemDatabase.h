#pragma once
// A command of the location tree works on the database of the item it was
// opened on, however its popup was opened.

#include <QString>

class CTavrinDoc;

// Makes the item's database the current one (document, setting and title
// together) unless it is already; false when it cannot be made current.
bool MakeItemDatabaseCurrent(CTavrinDoc& document, const QString& path);
