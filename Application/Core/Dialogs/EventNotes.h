#pragma once
// What OK of the notes dialog does in editing mode: the notes of one
// location-history event are saved when they changed (or were empty).

#include <QString>

class CTavrinDoc;

namespace EventNotes {

// A failed save is shown and logged; the notes typed are kept either way.
void Save(CTavrinDoc& document, int eventId, const QString& stored, const QString& typed);

} // namespace EventNotes
