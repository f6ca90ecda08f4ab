/*
 * Runs the summary pages' CSV export: a page calls ChooseFile and stops on an empty path, then
 * calls Write, which puts the header before the rows and passes them to WriteLines; on false the
 * page calls ShowCannotWrite.
 */
#include "Core/Summary/SummaryCsvExport.h"

#include "Core/Platform/CsvWriter.h"
#include "Core/Platform/TextFileWriter.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/TimedWarning.h"
#include "Core/Shell/UserInterface.h"

#include <QFileInfo>

namespace SummaryCsvExport {

QString ChooseFile(UserInterface& ui, const QString& fileName)
{
    QString offered = fileName;
    // Both separators become "_", so "Zona 1/2" is offered as "Zona 1_2".
    offered.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString path = ui.ChooseFileToSave(QString(), offered, QString::fromLatin1(kFilter));
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // Checked after the suffix is added, so the question is about the file that will actually be
    // written.
    if (QFileInfo::exists(path)
        && ui.Ask(StringTable::Text(IDS_CONFIRM_OVERWRITE), UserInterface::Icon::Question)
            != UserInterface::Answer::Yes)
        return {};
    return path;
}

bool Write(const QString& path, const QStringList& header, const QList<QStringList>& rows)
{
    return WriteLines(path, QList<QStringList>{header} + rows);
}

bool WriteLines(const QString& path, const QList<QStringList>& lines)
{
    TextFileWriter file;
    if (!file.Open(path, TextFileWriter::Mode::ReplaceWhenComplete))
        return false;
    CsvWriter csv(file);
    for (const QStringList& line : lines)
        csv.WriteRow(line);
    // Close's result is returned, so a failure while finishing the file also reports false.
    return file.Close();
}

void ShowCannotWrite(UserInterface& ui)
{
    ShowTimedWarning(ui, IDS_CSV_CANNOT_OPEN);
}

} // namespace SummaryCsvExport
