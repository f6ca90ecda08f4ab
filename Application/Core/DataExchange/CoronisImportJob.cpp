/*
 * Runs one import at a time on its own std::thread and queues its progress lines under a lock
 * until the owner takes them with TakeLines. Finished comes back queued to the job's thread, where
 * OnFinished joins the thread and clears the running flag; Stop asks the import to stop and joins.
 */
#include "Core/DataExchange/CoronisImportJob.h"

CoronisImportJob::CoronisImportJob(const CoreServices& services, QObject* parent)
    : QObject(parent)
    , m_Services(services)
{
    // Queued so that OnFinished joins from the job's thread, since a thread joining itself throws.
    connect(this, &CoronisImportJob::Finished, this, &CoronisImportJob::OnFinished, Qt::QueuedConnection);
}

CoronisImportJob::~CoronisImportJob()
{
    Stop();
}

bool CoronisImportJob::Start(const QString& path)
{
    if (m_Running)
        return false;
    // A finished thread whose queued Finished has not arrived is still joinable, and assigning
    // over it would terminate.
    Join();
    m_Running = true;
    m_Import = std::make_unique<CoronisXmlImport>(m_Services, [this](int number, const QString& line) {
        if (m_Observer)
            m_Observer(number, line);
        bool first = false;
        {
            std::lock_guard lock(m_LinesLock);
            first = m_Lines.isEmpty();
            m_Lines.append({number, line});
        }
        // One announcement for all the lines that gather before the owner
        // takes them.
        if (first)
            emit LinesReady();
    });
    m_Import->SetPacing(m_Pacing);
    m_Thread = std::thread([this, path] {
        const CoronisXmlImport::Outcome outcome = m_Import->ImportChosenFile(path);
        emit Finished(outcome.Extracted(), outcome.storedCount);
    });
    return true;
}

void CoronisImportJob::Stop()
{
    if (m_Import)
        m_Import->RequestStop();
    Join();
    m_Running = false;
}

void CoronisImportJob::Join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

void CoronisImportJob::OnFinished(bool, int)
{
    Join();
    m_Running = false;
}

QList<CoronisImportJob::Line> CoronisImportJob::TakeLines()
{
    std::lock_guard lock(m_LinesLock);
    QList<Line> lines;
    lines.swap(m_Lines);
    return lines;
}
