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
}

CCoronisXMLExchange::~CCoronisXMLExchange() = default;

void CCoronisXMLExchange::EntriesDone(const QString&, int done, int total)
{
    emit ImportProgress(m_FileName, done, total);
}

bool CCoronisXMLExchange::StartImportXMLFile()
{
    // An earlier hand-over of the same file has imported and moved it; a
    // link put into the folder is not followed to a file elsewhere.
    const QFileInfo file(m_FilePath);
    if (file.isSymLink() || !file.isFile())
        return true;

    const QDir folder(m_Services.settings.GetCoronisXmlAutoImportFolder());
    const QString archive = folder.filePath(XmlAutoImportThread::ArchiveFolderName);
    const QString unextracted = folder.filePath(XmlAutoImportThread::UnextractedFolderName);

    const Outcome outcome = ImportFile(m_FilePath);
    if (outcome.storedCount > 0)
        emit NoctalListsChanged();
    // A root without entries may still be on its way: offered again at the next scan.
    if (outcome.readable && outcome.entryCount == 0)
        return true;
    if (outcome.TryAgain()) {
        if (outcome.databaseUnavailable)
            TellDatabaseUnavailable(outcome.unavailableReason);
        return true;
    }
    // The database answered again.
    if (outcome.readable)
        m_bUnavailableTold = false;
    if (!outcome.readable) {
        // A file cut short while its writer pauses is not done yet.
        const QDateTime modified = QFileInfo(m_FilePath).lastModified();
        if (modified.isValid() && qAbs(modified.secsTo(m_Services.clock.Now())) < m_RecentChange.count())
            return true;
    }
    // A file that cannot be read whole goes where the files of failed imports go.
    if (outcome.Extracted())
        ArchiveFile(archive, IDS_XML_ARCHIVED, IDS_XML_ARCHIVED_DUPLICATE_DELETED);
    else
        ArchiveFile(unextracted, IDS_XML_UNEXTRACTED_ARCHIVED, IDS_XML_UNEXTRACTED_DUPLICATE_DELETED);
    return true;
}

void CCoronisXMLExchange::TellDatabaseUnavailable(const QString& reason)
{
    if (m_bUnavailableTold)
        return;
    m_bUnavailableTold = true;
    const QString text = StringTable::Text(IDS_XML_IMPORT_FAILED);
    const QString notes = m_FilePath + QStringLiteral(": ") + reason;
    m_Services.logs.WriteErrorLog(QStringLiteral("MF"), ActivityRoutine, text, notes);
    // The operator's door belongs to the main thread.
    UserInterface& door = m_Services.userInterface;
    QMetaObject::invokeMethod(
        this,
        [&door, text, notes] { door.ShowNotice(text + QStringLiteral("\n\n") + notes, UserInterface::Icon::Error); },
        Qt::QueuedConnection);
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
    m_Services.logs.WriteErrorLog(QStringLiteral("MF"), ActivityRoutine,
                                  QStringLiteral("Cannot move Coronis XML file to ") + target, m_FilePath);
}
