#pragma once
// The CSV exports: cells joined by ",", one row a line, in a TextFileWriter
// (Windows-1252, CR LF).

#include <QString>
#include <QStringList>

class TextFileWriter;

class CsvWriter
{
public:
    explicit CsvWriter(TextFileWriter& file);

    // One row: every cell through MakeCsvField, joined by ",", then the line
    // end. No cells write an empty line.
    void WriteRow(const QStringList& cells);
    // A line as it is, for a title line that holds its own separators.
    void WriteLine(const QString& line);

    // A cell that holds a comma, a double quote, a carriage return or a line
    // feed comes back between double quotes with its quotes doubled, so a
    // spreadsheet reads it as one cell; any other text comes back unchanged.
    static QString MakeCsvField(const QString& text);

    // The reader software's file keeps its own exact layout and reads no
    // quoting: there every carriage return, line feed and comma of a text
    // becomes a blank, and the length stays the same.
    static QString BlankSeparators(const QString& text);

private:
    TextFileWriter& m_File;
};
