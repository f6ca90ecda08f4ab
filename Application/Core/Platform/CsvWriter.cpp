/*
 * Turns cells into CSV lines for a TextFileWriter. Each cell is first guarded against being read
 * as a formula, then quoted if it holds a separator, and cells are joined by commas. Raw lines and
 * blanked texts bypass the quoting.
 */
#include "Core/Platform/CsvWriter.h"

#include "Core/Platform/TextFileWriter.h"

namespace {

// Digits with at most one decimal point or comma between them: what a
// spreadsheet reads as a plain number after a sign.
bool IsPlainNumber(QStringView text)
{
    bool digit = false;
    bool separator = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if ((c == u'.' || c == u',') && !separator && i > 0 && i + 1 < text.size()) {
            separator = true;
        } else {
            return false;
        }
    }
    // Empty text is not a number.
    return digit;
}

} // namespace

CsvWriter::CsvWriter(TextFileWriter& file)
    : m_File(file)
{
}

void CsvWriter::WriteRow(const QStringList& cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += u',';
        line += MakeCsvField(cells[i]);
    }
    m_File.WriteLine(line);
}

void CsvWriter::WriteLine(const QString& line)
{
    m_File.WriteLine(line);
}

bool CsvWriter::IsFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first == u'=' || first == u'@')
        return true;
    // A lone "+" or "-" is not a formula. "-5" stays as it is, while "-A1" and "+1+1" get the
    // apostrophe.
    if ((first != u'+' && first != u'-') || text.size() == 1)
        return false;
    return !IsPlainNumber(text.mid(1));
}

QString CsvWriter::KeepAsText(const QString& text)
{
    return IsFormula(text) ? u'\'' + text : text;
}

QString CsvWriter::MakeCsvField(const QString& cell)
{
    const QString text = KeepAsText(cell);
    // The apostrophe is added before this test, so it ends up inside the quotes: =a,b comes out as
    // "'=a,b".
    const bool needsQuotes = text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CsvWriter::BlankSeparators(const QString& text)
{
    QString cleaned = text;
    for (QChar& c : cleaned) {
        if (c == u'\r' || c == u'\n' || c == u',')
            c = u' ';
    }
    return cleaned;
}
