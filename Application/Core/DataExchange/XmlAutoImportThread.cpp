#include "Core/DataExchange/XmlAutoImportThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <dirent.h>

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

namespace {

struct FileState
{
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
};

// A file as a scan saw it, and since when it has looked so.
struct Sighting
{
    FileState state;
    QDateTime since;
};

// The names of the folder's "*.xml" entries that do not decode from the file
// system's bytes: Qt's listing leaves them out, and no decoded path would
// open them. Each is given as the folder, a separator and the name with its
// bytes outside printable ASCII written %XX.
QStringList UndecodableNames(const QString& folder)
{
    QStringList names;
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return names;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray raw(entry->d_name);
        if (raw.size() < 4 || raw.right(4).toLower() != ".xml")
            continue;
        if (QFile::encodeName(QFile::decodeName(raw)) == raw)
            continue;
        names << QDir(folder).filePath(QString::fromLatin1(raw.toPercentEncoding(" !#$&'()+,;=@[]^`{}")));
    }
    ::closedir(directory);
    names.sort();
    return names;
}

// One level only, as the folder's parent is not created either; a failure
// shows in FolderExists afterwards.
void CreateFolderIfMissing(const QString& path)
{
    if (!FolderExists(path))
        QDir().mkdir(path);
}

} // namespace

// Everything the thread touches, kept alive by the thread itself too, so a
// thread that outlives its owner after a timed-out stop touches nothing freed.
struct XmlAutoImportThread::Shared
{
    SettingsReader settings;
    HandOver handOver;
    const Clock* clock = nullptr;
    Periods periods;
    NameProblem nameProblem;
    StopHandOver stopHandOver;

    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool ended = false;
    std::condition_variable endedSignal;

    // What the scans saw of the files still in the folder, and the names
    // that did not decode and were told; only the scanning thread touches
    // them.
    QHash<QString, Sighting> sightings;
    QSet<QString> undecodable;
    bool waiting = false;

    bool StopRequested()
    {
        std::lock_guard lock(mutex);
        return stop;
    }

    // Waits period, or less when asked to stop; true when asked to stop.
    bool WaitOrStop(std::chrono::milliseconds period)
    {
        std::unique_lock lock(mutex);
        return wake.wait_for(lock, period, [this] { return stop; });
    }

    // Unchanged for the settle period, as far as the scans saw.
    bool IsSettled(const QString& path, const FileState& state, const QHash<QString, Sighting>& previous,
                   const QDateTime& now)
    {
        const auto seen = previous.constFind(path);
        if (seen == previous.constEnd() || seen->state != state) {
            sightings.insert(path, {state, now});
            return periods.settle.count() <= 0;
        }
        sightings.insert(path, *seen);
        return seen->since.msecsTo(now) >= periods.settle.count();
    }

    QStringList ScanOnce()
    {
        QStringList handed;
        waiting = false;
        const Settings current = settings();
        if (!current.autoImport)
            return handed;

        const QString folder = current.folder;
        const QString archive = QDir(folder).filePath(ArchiveFolderName);
        const QString unextracted = QDir(folder).filePath(UnextractedFolderName);
        if (folder.isEmpty())
            return handed;
        for (const QString& path : {folder, archive, unextracted})
            CreateFolderIfMissing(path);
        if (!FolderExists(folder) || !FolderExists(archive) || !FolderExists(unextracted))
            return handed;

        // The archive subfolders are folders, so a search for files in the
        // import folder never reaches them; a link is not followed out of it.
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
        const QDateTime now = clock->Now();
        const QHash<QString, Sighting> previous = sightings;
        const QSet<QString> told = undecodable;
        sightings.clear();
        undecodable.clear();
        for (const QString& path : UndecodableNames(folder)) {
            undecodable.insert(path);
            if (!told.contains(path) && nameProblem)
                nameProblem(path);
        }
        for (const QFileInfo& file : files) {
            const QString path = file.absoluteFilePath();
            const FileState state{file.size(), file.lastModified().toUTC()};
            if (!IsSettled(path, state, previous, now)) {
                waiting = true;
                continue;
            }
            if (StopRequested())
                break;
            handOver(path, file.fileName());
            handed << file.fileName();
            if (WaitOrStop(periods.betweenFiles))
                break;
        }
        return handed;
    }

    void XMLAutoImportThreadProc()
    {
        while (!StopRequested()) {
            ScanOnce();
            if (WaitOrStop(waiting ? std::min(periods.settle, periods.betweenScans) : periods.betweenScans))
                break;
        }
        std::lock_guard lock(mutex);
        ended = true;
        endedSignal.notify_all();
    }
};

XmlAutoImportThread::XmlAutoImportThread(SettingsReader settings, HandOver handOver, const Clock& clock,
                                         Periods periods, NameProblem nameProblem, StopHandOver stopHandOver)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->settings = std::move(settings);
    m_shared->handOver = std::move(handOver);
    m_shared->clock = &clock;
    m_shared->periods = periods;
    m_shared->nameProblem = std::move(nameProblem);
    m_shared->stopHandOver = std::move(stopHandOver);
}

XmlAutoImportThread::~XmlAutoImportThread()
{
    Stop();
}

void XmlAutoImportThread::Start()
{
    if (m_started)
        return;
    m_started = true;
    m_thread = std::thread([shared = m_shared] { shared->XMLAutoImportThreadProc(); });
}

bool XmlAutoImportThread::Stop(std::chrono::milliseconds timeout)
{
    if (!m_thread.joinable())
        return true;
    if (m_shared->stopHandOver)
        m_shared->stopHandOver();
    bool ended = false;
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->stop = true;
        m_shared->wake.notify_all();
        ended = m_shared->endedSignal.wait_for(lock, timeout, [this] { return m_shared->ended; });
    }
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
    return ended;
}

bool XmlAutoImportThread::IsRunning() const
{
    if (!m_started)
        return false;
    std::lock_guard lock(m_shared->mutex);
    return !m_shared->ended;
}

QStringList XmlAutoImportThread::ScanOnce()
{
    return m_shared->ScanOnce();
}
