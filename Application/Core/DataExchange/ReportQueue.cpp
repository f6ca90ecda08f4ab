/*
 * A mutex-guarded first-in-first-out queue of owned reports. Push appends at the back, Take moves
 * the head out, and PeekType lets the consumer check the head's type without removing it.
 */
#include "Core/DataExchange/ReportQueue.h"

#include "Core/Reports/SmsMessage.h"

CReportQueue::CReportQueue() = default;

CReportQueue::~CReportQueue()
{
    RemoveAll();
}

bool CReportQueue::Push(std::unique_ptr<CSmsMessage> report)
{
    if (!report)
        return false;
    std::lock_guard guard(m_Lock);
    m_Reports.push_back(std::move(report));
    return true;
}

int CReportQueue::PeekType() const
{
    std::lock_guard guard(m_Lock);
    return m_Reports.empty() ? -1 : m_Reports.front()->GetType();
}

std::unique_ptr<CSmsMessage> CReportQueue::Take()
{
    std::lock_guard guard(m_Lock);
    if (m_Reports.empty())
        return nullptr;
    std::unique_ptr<CSmsMessage> head = std::move(m_Reports.front());
    m_Reports.pop_front();
    return head;
}

void CReportQueue::RemoveAll()
{
    // Reports are swapped out under the lock and destroyed only when removed goes out of scope,
    // after the lock is released, so no report destructor runs while m_Lock is held.
    std::deque<std::unique_ptr<CSmsMessage>> removed;
    {
        std::lock_guard guard(m_Lock);
        removed.swap(m_Reports);
    }
}

int CReportQueue::GetCount() const
{
    std::lock_guard guard(m_Lock);
    return static_cast<int>(m_Reports.size());
}
