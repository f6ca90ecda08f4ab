#include "Core/DataExchange/ReportQueue.h"

#include "Core/DataExchange/ReportFactory.h"
#include "Core/DataExchange/SmsMessage.h"

CReportQueue::CReportQueue() = default;

CReportQueue::~CReportQueue()
{
    RemoveAll();
}

bool CReportQueue::Push(const CSmsMessage* report)
{
    if (!report)
        return false;
    // The copy is made outside the lock: a multi-logger report copies 14
    // entries of 50 days each.
    std::unique_ptr<CSmsMessage> copy;
    if (!CreateReport(report->GetType(), copy) || !CopyReport(*report, *copy))
        return false;
    std::lock_guard guard(m_Lock);
    m_Reports.push_back(std::move(copy));
    return true;
}

int CReportQueue::PeekType() const
{
    std::lock_guard guard(m_Lock);
    return m_Reports.empty() ? -1 : m_Reports.front()->GetType();
}

bool CReportQueue::Pop(CSmsMessage* report)
{
    if (!report)
        return false;
    std::unique_ptr<CSmsMessage> head;
    {
        std::lock_guard guard(m_Lock);
        if (m_Reports.empty())
            return false;
        head = std::move(m_Reports.front());
        m_Reports.pop_front();
    }
    return CopyReport(*head, *report);
}

void CReportQueue::RemoveAll()
{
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
