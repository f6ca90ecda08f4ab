#pragma once
// The CSV export of the summary pages: the operator picks a file, an existing
// one is replaced only when the operator agrees, and the rows are written
// through CsvWriter. The file takes the place of an earlier one only once it
// is complete; a file that cannot be written leaves the earlier one as it was.

#include <QList>
#include <QStringList>

class UserInterface;

namespace SummaryCsvExport {

inline constexpr const char* kFilter = "Tavrin CSV Files (*.csv)";

// Asks for the file, offering fileName (made one safe path component); an
// empty text when the operator cancelled or would not replace the file
// chosen. A name without extension gets ".csv".
QString ChooseFile(UserInterface& ui, const QString& fileName = QString());
// The header and the rows, each cell as CSV needs it. False when the file
// could not be opened or written whole: then the page tells the operator
// through ShowCannotWrite.
bool Write(const QString& path, const QStringList& header, const QList<QStringList>& rows);
// Lines as they are given; an empty list writes an empty line.
bool WriteLines(const QString& path, const QList<QStringList>& lines);
// The self-closing notice of a file that could not be written.
void ShowCannotWrite(UserInterface& ui);

} // namespace SummaryCsvExport
