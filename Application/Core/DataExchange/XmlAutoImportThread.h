#pragma once
// The XML auto-import thread: while automatic import is on, it looks into the
// import folder every few minutes and hands each Coronis XML file it finds to
// the main thread, one at a time. It never opens a file or the database.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// True when path exists and is a folder.
bool FolderExists(const QString& path);

struct XmlAutoImportSettings
{
    bool autoImport = false; // AutoImportCoronisXMLFileFlag
    QString folder;          // CoronisXmlAutoImportFolder
};

struct XmlAutoImportPeriods
{
    std::chrono::milliseconds betweenFiles{6000};
    std::chrono::milliseconds betweenScans{200000};
    // A file written to less than this long ago may still be growing: it
    // is taken once it is older, or once a later scan finds it unchanged.
    std::chrono::milliseconds settle{10000};
};

class XmlAutoImportThread
{
public:
    using Settings = XmlAutoImportSettings;
    using Periods = XmlAutoImportPeriods;

    // Read once at the start of every scan, on the thread.
    using SettingsReader = std::function<Settings()>;
    // Called on the thread with the full path and the bare name of one file.
    using HandOver = std::function<void(const QString& path, const QString& name)>;
    using Clock = std::function<QDateTime()>;

    static constexpr const char* ArchiveFolderName = "XML Archive";
    static constexpr const char* UnextractedFolderName = "Unextracted XML Archive";

    XmlAutoImportThread(SettingsReader settings, HandOver handOver, Periods periods = {}, Clock clock = {});
    // Stops the thread.
    ~XmlAutoImportThread();
    XmlAutoImportThread(const XmlAutoImportThread&) = delete;
    XmlAutoImportThread& operator=(const XmlAutoImportThread&) = delete;

    // Starts the thread; its first scan runs at once.
    void Start();
    // Asks the thread to end and waits for it at most timeout; true when it
    // has ended. A thread held up longer (a folder on a hung network share)
    // is left to end on its own and hands nothing more over.
    bool Stop(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool IsRunning() const;

    // One scan of the folder; gives the names handed over. The thread runs
    // it in its loop; tests call it directly.
    QStringList ScanOnce();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    bool m_started = false;
};
