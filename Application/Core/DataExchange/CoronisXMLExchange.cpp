#include "Core/DataExchange/CoronisXMLExchange.h"

#include "Core/DataExchange/XmlAutoImportThread.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString ActivityRoutine = QStringLiteral("CCoronisXMLExchange::StartImportXMLFile()");

bool SameContent(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        if (a.read(1 << 16) != b.read(1 << 16))
            return false;
    }
    return true;
}

} // namespace

CCoronisXMLExchange::CCoronisXMLExchange(const CoreServices& services, QObject* parent)
    : QObject(parent)
    , CoronisXmlImport(services)
{
    connect(this, &CCoronisXMLExchange::XmlFileReady, this, &CCoronisXMLExchange::OnStartXmlImport,
            Qt::QueuedConnection);
}

CCoronisXMLExchange::~CCoronisXMLExchange() = default;

void CCoronisXMLExchange::PostFileReady(const QString& path, const QString& name)
{
    emit XmlFileReady(path, name);
}

void CCoronisXMLExchange::OnStartXmlImport(const QString& path, const QString& name)
{
    SetFilePath(path);
    SetFileName(name);
    StartImportXMLFile();
}

bool CCoronisXMLExchange::StartImportXMLFile()
{
    // An earlier hand-over of the same file has imported and moved it.
    if (!QFileInfo(m_FilePath).isFile())
        return true;

    const QDir folder(m_Services.settings.GetCoronisXmlAutoImportFolder());
    const QString archive = folder.filePath(XmlAutoImportThread::ArchiveFolderName);
    const QString unextracted = folder.filePath(XmlAutoImportThread::UnextractedFolderName);

    const Outcome outcome = ImportFile(m_FilePath);
    // A root without entries may still be on its way: offered again at the next scan.
    if (outcome.readable && outcome.entryCount == 0)
        return true;
    if (outcome.storedCount > 0)
        emit NoctalListsChanged();
    // A file that cannot be read whole goes where the files of failed imports go.
    if (outcome.lastStored)
        ArchiveFile(archive, IDS_XML_ARCHIVED, IDS_XML_ARCHIVED_DUPLICATE_DELETED);
    else
        ArchiveFile(unextracted, IDS_XML_UNEXTRACTED_ARCHIVED, IDS_XML_UNEXTRACTED_DUPLICATE_DELETED);
    return true;
}

void CCoronisXMLExchange::ArchiveFile(const QString& folder, int movedEvent, int presentEvent)
{
    const QString target = QDir(folder).filePath(QFileInfo(m_FileName).fileName());
    if (QFile::rename(m_FilePath, target)) {
        m_Services.logs.WriteActivityLog(ActivityRoutine, StringTable::Text(movedEvent), target);
        return;
    }
    // The name is taken in the archive. The file is deleted only when the
    // archived one holds the same bytes; otherwise it stays, so that no
    // logger file is ever lost.
    if (QFileInfo(target).isFile() && SameContent(m_FilePath, target) && QFile::remove(m_FilePath)) {
        m_Services.logs.WriteActivityLog(ActivityRoutine, StringTable::Text(presentEvent), m_FilePath);
        return;
    }
    m_Services.logs.WriteErrorLog(QStringLiteral("MF"), ActivityRoutine, QStringLiteral("Cannot move Coronis XML file to ") + target,
                           m_FilePath);
}
