#pragma once
// The program's numbered texts (operator messages, log formats, labels),
// kept byte for byte in res/StringTable.txt and looked up by id.

#include <QString>

namespace StringTable {
// The text of id, or an empty text for an id the table does not hold.
QString Text(int id);
bool Contains(int id);
}
