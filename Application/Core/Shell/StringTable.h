#pragma once
// The program's numbered texts (operator messages, log formats, labels),
// kept byte for byte in res/StringTable.txt and looked up by id.

#include <QString>
#include <QStringList>

namespace StringTable {
// The text of id, or an empty text for an id the table does not hold.
QString Text(int id);
bool Contains(int id);

// Fills a printf-style text with the given texts in order: %s, %d, %i, %u,
// %ld, %lu and %x take the next one (flags "-" and "0" and a width are
// honoured), "%%" is one "%". A missing argument is an empty text.
QString Format(const QString& format, const QStringList& args);
// Text(id) filled so.
QString Format(int id, const QStringList& args);
} // namespace StringTable
