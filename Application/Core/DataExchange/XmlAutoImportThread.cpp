#include "Core/DataExchange/XmlAutoImportThread.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <condition_variable>
#include <mutex>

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
    Periods periods;
    Clock clock;

    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool ended = false;
    std::condition_variable endedSignal;

    // What the previous scan saw of the files it left for later; only the
    // scanning thread touches it.
    QHash<QString, FileState> unsettled;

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

    bool IsSettled(const QString& path, const FileState& state, const QHash<QString, FileState>& previous) const
    {
        const auto seen = previous.constFind(path);
        if (seen != previous.constEnd() && *seen == state)
            return true;
        const QDateTime now = clock ? clock() : QDateTime::currentDateTimeUtc();
        return state.modified.msecsTo(now) >= periods.settle.count();
    }

    QStringList ScanOnce()
    {
        QStringList handed;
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
        // import folder never reaches them.
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        const QHash<QString, FileState> previous = unsettled;
        unsettled.clear();
        for (const QFileInfo& file : files) {
            const QString path = file.absoluteFilePath();
            const FileState state{file.size(), file.lastModified().toUTC()};
            if (!IsSettled(path, state, previous)) {
                unsettled.insert(path, state);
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
            if (WaitOrStop(periods.betweenScans))
                break;
        }
        std::lock_guard lock(mutex);
        ended = true;
        endedSignal.notify_all();
    }
};

XmlAutoImportThread::XmlAutoImportThread(SettingsReader settings, HandOver handOver, Periods periods, Clock clock)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->settings = std::move(settings);
    m_shared->handOver = std::move(handOver);
    m_shared->periods = periods;
    m_shared->clock = std::move(clock);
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
