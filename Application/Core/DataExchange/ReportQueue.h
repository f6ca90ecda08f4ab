#pragma once
// Parsed received reports on their way from the modem worker to the main
// thread, first in first out. Each report is moved in and moved out, so no
// object is ever shared between the threads.

#include <deque>
#include <memory>
#include <mutex>

class CSmsMessage;

class CReportQueue
{
public:
    CReportQueue();
    virtual ~CReportQueue();
    CReportQueue(const CReportQueue&) = delete;
    CReportQueue& operator=(const CReportQueue&) = delete;

    // False for a null report.
    bool Push(std::unique_ptr<CSmsMessage> report);
    // Type code of the head report; -1 when the queue is empty.
    int PeekType() const;
    // The head report; null when the queue is empty.
    std::unique_ptr<CSmsMessage> Take();
    void RemoveAll();
    int GetCount() const;

private:
    mutable std::mutex m_Lock;
    std::deque<std::unique_ptr<CSmsMessage>> m_Reports;
};
