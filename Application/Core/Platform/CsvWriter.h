#pragma once
// The CSV exports: cells joined by ",", one row a line, in a TextFileWriter
// (Windows-1252, CR LF).

#include <QString>
#include <QStringList>
#include <QStringView>

class TextFileWriter;

class CsvWriter
{
public:
    explicit CsvWriter(TextFileWriter& file);

    // One row: every cell through MakeCsvField, joined by ",", then the line
    // end. No cells write an empty line.
    void WriteRow(const QStringList& cells);
    // A line as it is, for a line of the program's own (a title that holds
    // its own separators, a rule of equals signs).
    void WriteLine(const QString& line);

    // A cell as a spreadsheet must read it: text that it would run as a
    // formula (see KeepAsText) gets a leading apostrophe; then a cell that
    // holds a comma, a double quote, a carriage return or a line feed comes
    // back between double quotes with its quotes doubled, so it stays one
    // cell; any other text comes back unchanged.
    static QString MakeCsvField(const QString& cell);

    // Cells come from outside (SMS, XML files, what the operator typed), and
    // a spreadsheet runs a cell that begins with "=" or "@", or with "+" or
    // "-" followed by anything but a plain number: such a text comes back
    // with a leading apostrophe, so it is shown, not run. Phone numbers
    // ("+34600111222") and signed numbers ("-5", "-0.5") stay as they are.
    static bool IsFormula(QStringView text);
    static QString KeepAsText(const QString& text);

    // The reader software's file keeps its own exact layout and reads no
    // quoting: there every carriage return, line feed and comma of a text
    // becomes a blank, and the length stays the same.
    static QString BlankSeparators(const QString& text);

private:
    TextFileWriter& m_File;
};
