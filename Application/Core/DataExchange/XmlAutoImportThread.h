#pragma once
// The XML auto-import thread: while automatic import is on, it looks into the
// import folder every few minutes and hands each Coronis XML file it finds
// over, one at a time, on this thread: the program imports it here, off the
// main thread, with a database connection of its own.

#include "Core/Platform/Clock.h"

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
    // A file may still be written to until its size and time have stayed
    // the same this long: it is taken by a scan at least this long after
    // the one that first saw it so. While such a file waits, the next scan
    // comes after this period instead of betweenScans.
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
    // Called on the thread, once, for a file of the folder whose name does
    // not decode (so it cannot be opened by it): the name as far as it
    // decodes, in the folder.
    using NameProblem = std::function<void(const QString& path)>;
    // Called by Stop before it waits: makes a hand-over under way end soon.
    using StopHandOver = std::function<void()>;

    static constexpr const char* ArchiveFolderName = "XML Archive";
    static constexpr const char* UnextractedFolderName = "Unextracted XML Archive";

    XmlAutoImportThread(SettingsReader settings, HandOver handOver, const Clock& clock, Periods periods = {},
                        NameProblem nameProblem = {}, StopHandOver stopHandOver = {});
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

    // One scan of the folder; gives the names handed over. Only regular
    // files directly in the folder are taken: a symbolic link is not
    // followed. The thread runs it in its loop; tests call it directly.
    QStringList ScanOnce();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    bool m_started = false;
};
