/*
 * Runs the steps shared by every export, in this order. ChooseFile asks for a save path, asks
 * before overwriting, and puts the template at a new path. Open hands that path to the writer in
 * replace-when-complete mode, and Close finishes it; each reports failure with the same timed
 * notice. m_Path is the only state they share: it is cleared at each choice and set only when the
 * choice stands, so Open after a cancelled choice returns false without a notice.
 */
#include "Core/Export/ExportFrame.h"

#include "Core/Platform/TextFileWriter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Seconds the cannot-open notice stays up before closing itself.
constexpr int kCannotOpenSeconds = 5;
}

ExportFrame::ExportFrame(const CoreServices& services)
    : m_Services(services)
{
}

bool ExportFrame::ChooseFile(const char* filter)
{
    // Cleared first so a cancelled or refused choice never leaves the path of an earlier choice
    // for Open to use.
    m_Path.clear();
    UserInterface& ui = m_Services.userInterface;
    QString chosen = ui.ChooseFileToSave(QString(), QString(), QString::fromLatin1(filter));
    if (chosen.isEmpty())
        return false;
    // The extension is added before the existence check, so the overwrite question is about the
    // name that is actually written: "report" becomes "report.csv", while "report.txt" is kept.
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
    // A file already there is the operator's earlier export, which stays
    // until the new one is complete; only a new name gets the template.
    if (QFileInfo::exists(m_Path))
        return;
    // The copy's result is not checked, so export goes on whether or not the template was there.
    QFile::copy(QDir(m_Services.settings.GetInstallationDirectory()).filePath(QString::fromLatin1(kTemplateName)),
                m_Path);
}

bool ExportFrame::Open(TextFileWriter& file) const
{
    if (m_Path.isEmpty())
        return false;
    if (file.Open(m_Path, TextFileWriter::Mode::ReplaceWhenComplete))
        return true;
    ShowCannotOpen();
    return false;
}

bool ExportFrame::Close(TextFileWriter& file) const
{
    if (file.Close())
        return true;
    ShowCannotOpen();
    return false;
}

void ExportFrame::ShowCannotOpen() const
{
    m_Services.userInterface.ShowTimedNotice(StringTable::Text(IDS_CSV_CANNOT_OPEN), kCannotOpenSeconds,
                                             UserInterface::Icon::Warning);
}
