#pragma once
// Parsed received reports on their way from the modem worker to the main
// thread, first in first out. The queue keeps its own copy of each report,
// made as an object of the report's class, so no object is shared between
// the threads.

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

    // Copies the report into a new object of the class for its type code.
    bool Push(const CSmsMessage* report);
    // Type code of the head report; -1 when the queue is empty.
    int PeekType() const;
    // Removes the head report and copies it into the caller's object, which
    // must be of the class for the head's type code (with that code set).
    // False for a null object or an empty queue; false also when the object
    // is of another class, and the head is then dropped all the same.
    bool Pop(CSmsMessage* report);
    void RemoveAll();
    int GetCount() const;

private:
    mutable std::mutex m_Lock;
    std::deque<std::unique_ptr<CSmsMessage>> m_Reports;
};
