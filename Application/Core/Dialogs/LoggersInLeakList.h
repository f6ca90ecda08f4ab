#pragma once
// The rows of the loggers-in-leak dialog: the active loggers in leak with
// their details, their cells, their order when a column is sorted, and the
// CSV export of the rows as shown.

#include "Core/Dialogs/ActiveLoggersLeakStateInfo.h"

#include <QList>
#include <QStringList>

class CTavrinDoc;
struct CoreServices;

namespace LoggersInLeakList {

inline constexpr int ColumnCount = 9;

// The rows in the monitor's order; none when the monitor cannot be read.
QList<CActiveLoggersLeakStateInfo> Fill(CTavrinDoc& document, const QString& filterText);

// The column headings and the nine cells of a row as the list shows them.
QStringList Headings();
QStringList Cells(const CoreServices& services, const CActiveLoggersLeakStateInfo& row);

// Below zero when first comes before second in an ascending sort of the column.
int Compare(const CActiveLoggersLeakStateInfo& first, const CActiveLoggersLeakStateInfo& second, int column);

// Carriage returns, line feeds and commas become blanks.
QString MakeCsvField(const QString& text);

// Asks for a file (an existing one is replaced only after Yes) and writes the
// title, the headings and the rows' cells; the file takes the place of the
// earlier one only once complete, and the operator is told when it cannot be
// written.
void ExportCsv(const CoreServices& services, const QList<QStringList>& shownRows);

} // namespace LoggersInLeakList
