#pragma once
// Fills the printf-style string-table formats that the database layer shows
// or logs ("%s", "%d", "%02d", "%08X", "%c", "%%") with values in order.
// A value that is missing for a conversion leaves the conversion empty.

#include <QString>
#include <QVariantList>

namespace DatabaseText {
QString FormatText(const QString& format, const QVariantList& values);
// The string-table text of id, filled.
QString Format(int id, const QVariantList& values);
}
