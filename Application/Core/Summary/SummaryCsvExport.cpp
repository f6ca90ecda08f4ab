#include "Core/Summary/SummaryCsvExport.h"

#include "Core/Platform/CsvWriter.h"
#include "Core/Platform/TextFileWriter.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"
#include "Core/Summary/SummaryStringIds.h"

#include <QFileInfo>

namespace SummaryCsvExport {

QString ChooseFile(UserInterface& ui)
{
    QString path = ui.ChooseFileToSave(QString(), QString(), QString::fromLatin1(kFilter));
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (QFileInfo::exists(path)
        && ui.Ask(StringTable::Text(SummaryText::kConfirmOverwrite), UserInterface::Icon::Question)
            != UserInterface::Answer::Yes)
        return {};
    return path;
}

bool Write(const QString& path, const QStringList& header, const QList<QStringList>& rows)
{
    TextFileWriter file;
    if (!file.Open(path))
        return false;
    CsvWriter csv(file);
    csv.WriteRow(header);
    for (const QStringList& row : rows)
        csv.WriteRow(row);
    return file.Close();
}

} // namespace SummaryCsvExport
