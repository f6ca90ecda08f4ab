#include "Core/Export/ExportFrame.h"

#include "Core/Platform/TextFileWriter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr int kCannotOpenSeconds = 5;
}

ExportFrame::ExportFrame(const CoreServices& services)
    : m_Services(services)
{
}

bool ExportFrame::ChooseFile(const char* filter)
{
    m_Path.clear();
    UserInterface& ui = m_Services.userInterface;
    QString chosen = ui.ChooseFileToSave(QString(), QString(), QString::fromLatin1(filter));
    if (chosen.isEmpty())
        return false;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".csv");
    if (QFileInfo::exists(chosen)
        && ui.Ask(StringTable::Text(IDS_CONFIRM_OVERWRITE), UserInterface::Icon::Question)
            != UserInterface::Answer::Yes)
        return false;
    m_Path = chosen;
    CopyTemplate();
    return true;
}

void ExportFrame::CopyTemplate() const
{
    QFile source(QDir(m_Services.settings.GetInstallationDirectory()).filePath(QString::fromLatin1(kTemplateName)));
    if (!source.open(QIODevice::ReadOnly))
        return;
    // Whole or not at all, like the export itself.
    QSaveFile target(m_Path);
    if (!target.open(QIODevice::WriteOnly))
        return;
    target.write(source.readAll());
    target.commit();
}

bool ExportFrame::Open(TextFileWriter& file) const
{
    return !m_Path.isEmpty() && file.Open(m_Path, TextFileWriter::Mode::ReplaceWhenComplete);
}

void ExportFrame::ShowCannotOpen() const
{
    m_Services.userInterface.ShowTimedNotice(StringTable::Text(IDS_CSV_CANNOT_OPEN), kCannotOpenSeconds,
                                             UserInterface::Icon::Warning);
}
