#pragma once
// Runs the import dialog's imports off the main thread, each on a database
// connection of its own, so that the window stays responsive and received
// SMS keep being stored meanwhile. The progress lines and the end of each
// import reach the thread that made the job through queued signals.

#include "Core/DataExchange/CoronisXmlImport.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <thread>

class CoronisImportJob : public QObject
{
    Q_OBJECT

public:
    struct Line
    {
        int number = 0;
        QString text;
    };
    // Called on the importing thread with each progress line, before it is
    // queued for the owner.
    using LineObserver = std::function<void(int number, const QString& line)>;

    explicit CoronisImportJob(const CoreServices& services, QObject* parent = nullptr);
    // Stops an import under way and waits for it.
    ~CoronisImportJob() override;
    CoronisImportJob(const CoronisImportJob&) = delete;
    CoronisImportJob& operator=(const CoronisImportJob&) = delete;

    // Starts the dialog's import of path (CoronisXmlImport::ImportChosenFile);
    // false while an import runs.
    bool Start(const QString& path);
    bool IsRunning() const { return m_Running; }
    // Stops the import under way before its next entry and waits for it.
    void Stop();
    // Callable from any thread: whether the import was asked to stop.
    bool IsStopRequested() const { return m_Import && m_Import->IsStopRequested(); }

    void SetPacing(const CoronisImportPacing& pacing) { m_Pacing = pacing; }
    void SetLineObserver(LineObserver observer) { m_Observer = std::move(observer); }

    // The lines that arrived since the last call, in order.
    QList<Line> TakeLines();

signals:
    // Lines wait in TakeLines.
    void LinesReady();
    // The import ended; its outcome.
    void Finished(bool extracted, int storedCount);

private:
    void OnFinished(bool extracted, int storedCount);
    void Join();

    const CoreServices m_Services;
    CoronisImportPacing m_Pacing;
    LineObserver m_Observer;
    std::unique_ptr<CoronisXmlImport> m_Import;
    std::thread m_Thread;
    bool m_Running = false;

    std::mutex m_LinesLock;
    QList<Line> m_Lines;
};
