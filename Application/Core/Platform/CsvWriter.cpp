#include "Core/Platform/CsvWriter.h"

#include "Core/Platform/TextFileWriter.h"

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

QString CsvWriter::MakeCsvField(const QString& text)
{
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
