/*
 * Holds one modem's shared state between the main thread and its worker. Port, type, stage flags
 * and exchange number are atomics; requests, handled-report answers and sent and failed records
 * are first-in-first-out deques, each behind its own mutex, so a thread using one queue never
 * waits on another. Parsed reports go through a CReportQueue that does its own locking. Items are
 * copied or moved in, and the take methods pop under the lock. Where they can, they fill the
 * caller's object only after releasing it.
 */
#include "Core/DataExchange/ModemExchange.h"
#include "Core/Reports/SmsMessage.h"

#include <new>

CModemExchange::CModemExchange(int exchangeNumber, QObject* parent)
    : QObject(parent)
    , m_ExchangeNumber(exchangeNumber)
{
}

CModemExchange::~CModemExchange() = default;

void CModemExchange::SetExchangeNumber(int number)
{
    m_ExchangeNumber = number;
}

int CModemExchange::GetExchangeNumber() const
{
    return m_ExchangeNumber;
}

bool CModemExchange::SetComPort(int port)
{
    if (port < 0 || port > 33)
        return false;
    m_ComPort = port;
    return true;
}

int CModemExchange::GetComPort() const
{
    return m_ComPort;
}

void CModemExchange::SetModemType(int type)
{
    m_ModemType = type;
}

int CModemExchange::GetModemType() const
{
    return m_ModemType;
}

void CModemExchange::SetPortOpen(bool open)
{
    m_bPortOpen = open;
}

void CModemExchange::SetLinkUp(bool up)
{
    m_bLinkUp = up;
}

void CModemExchange::SetModemRunning(bool running)
{
    m_bModemRunning = running;
}

bool CModemExchange::IsPortOpen() const
{
    return m_bPortOpen;
}

bool CModemExchange::IsLinkUp() const
{
    return m_bLinkUp;
}

bool CModemExchange::IsModemRunning() const
{
    return m_bModemRunning;
}

void CModemExchange::SetModemInfo(const QString& info)
{
    std::lock_guard guard(m_InfoLock);
    m_ModemInfo = info;
}

QString CModemExchange::GetModemInfo() const
{
    std::lock_guard guard(m_InfoLock);
    return m_ModemInfo;
}

void CModemExchange::SetDevicePath(const QString& path)
{
    std::lock_guard guard(m_InfoLock);
    m_DevicePath = path;
}

QString CModemExchange::GetDevicePath() const
{
    std::lock_guard guard(m_InfoLock);
    return m_DevicePath;
}

QString CModemExchange::NamingDevice(const QString& text) const
{
    const QString device = GetDevicePath();
    // Without a device path the text comes back unchanged, even when it is empty.
    if (device.isEmpty())
        return text;
    // Some texts already end in a blank.
    const QString gap = text.isEmpty() || text.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ");
    // For example, the text "Open failed" and the device "/dev/ttyS0" give "Open failed
    // (/dev/ttyS0)", while an empty text gives "(/dev/ttyS0)" with no leading blank.
    return text + gap + QLatin1Char('(') + device + QLatin1Char(')');
}

void CModemExchange::RequestModemInit()
{
    // The flags and text are cleared before the request is queued, so a worker that takes the
    // request at once can only set them afresh afterwards.
    SetPortOpen(false);
    SetLinkUp(false);
    SetModemRunning(false);
    SetModemInfo(QString());
    // The request is a local; AddThreadMessage queues its own copy, so the request may go out of
    // scope on return.
    const CThreadMessage request(TM_INIT_MODEM);
    AddThreadMessage(&request);
}

bool CModemExchange::AddThreadMessage(const CThreadMessage* message)
{
    if (!message)
        return false;
    // The copy is made before the lock is taken, so other threads wait only for the push.
    CThreadMessage copy = *message;
    std::lock_guard guard(m_RequestLock);
    m_Requests.push_back(std::move(copy));
    return true;
}

bool CModemExchange::HasThreadMessage() const
{
    std::lock_guard guard(m_RequestLock);
    return !m_Requests.empty();
}

bool CModemExchange::GetThreadMessage(CThreadMessage* message)
{
    if (!message)
        return false;
    // unique_lock lets the mutex be released before the moved-out message is assigned to the
    // caller's object, so that assignment runs unlocked.
    std::unique_lock guard(m_RequestLock);
    if (m_Requests.empty())
        return false;
    CThreadMessage head = std::move(m_Requests.front());
    m_Requests.pop_front();
    guard.unlock();
    *message = std::move(head);
    return true;
}

void CModemExchange::ClearThreadMessages()
{
    std::lock_guard guard(m_RequestLock);
    m_Requests.clear();
}

int CModemExchange::GetThreadMessageCount() const
{
    std::lock_guard guard(m_RequestLock);
    // The count is only a snapshot; another thread may add or take a request before the caller
    // acts on it.
    return static_cast<int>(m_Requests.size());
}

bool CModemExchange::PushReport(std::unique_ptr<CSmsMessage> report)
{
    return m_Reports.Push(std::move(report));
}

int CModemExchange::PeekReportType() const
{
    return m_Reports.PeekType();
}

std::unique_ptr<CSmsMessage> CModemExchange::TakeReport()
{
    return m_Reports.Take();
}

int CModemExchange::GetReportCount() const
{
    return m_Reports.GetCount();
}

void CModemExchange::ReportHandled(int simIndex, bool stored)
{
    // Indexes of 0 and below are dropped without an entry, so the worker never receives an answer
    // for them.
    if (simIndex < 1)
        return;
    std::lock_guard guard(m_HandledLock);
    m_Handled.push_back({simIndex, stored});
}

bool CModemExchange::HasHandledReports() const
{
    std::lock_guard guard(m_HandledLock);
    return !m_Handled.empty();
}

std::deque<CModemExchange::HandledReport> CModemExchange::TakeHandledReports()
{
    std::deque<HandledReport> handled;
    std::lock_guard guard(m_HandledLock);
    // Swapping with the empty local hands over every queued answer in one lock hold and leaves
    // m_Handled empty for the next batch.
    handled.swap(m_Handled);
    return handled;
}

bool CModemExchange::AddRecord(RecordList& list, std::mutex& lock, const CSentSmsRecord* record)
{
    if (!record)
        return false;
    // The copy is made before the lock is taken, so the main thread never
    // waits on an allocation.
    std::unique_ptr<CSentSmsRecord> copy(new (std::nothrow) CSentSmsRecord(*record));
    // With nothrow new, a failed allocation yields null and is reported as false, with nothing
    // queued.
    if (!copy)
        return false;
    std::lock_guard guard(lock);
    list.push_back(std::move(copy));
    return true;
}

bool CModemExchange::TakeRecord(RecordList& list, std::mutex& lock, CSentSmsRecord* record)
{
    if (!record)
        return false;
    // The head is moved out inside the braces so the lock is released before the record is copied
    // to the caller; the queue's copy is freed when head is destroyed on return.
    std::unique_ptr<CSentSmsRecord> head;
    {
        std::lock_guard guard(lock);
        if (list.empty())
            return false;
        head = std::move(list.front());
        list.pop_front();
    }
    *record = *head;
    return true;
}

bool CModemExchange::AddSentMessage(const CSentSmsRecord* record)
{
    // Sent and failed records share these helpers, but each list is passed with its own mutex.
    return AddRecord(m_Sent, m_SentLock, record);
}

int CModemExchange::GetSentCount() const
{
    std::lock_guard guard(m_SentLock);
    return static_cast<int>(m_Sent.size());
}

bool CModemExchange::GetSentMessage(CSentSmsRecord* record)
{
    return TakeRecord(m_Sent, m_SentLock, record);
}

void CModemExchange::ClearSentMessages()
{
    std::lock_guard guard(m_SentLock);
    m_Sent.clear();
}

bool CModemExchange::AddFailedMessage(const CSentSmsRecord* record)
{
    return AddRecord(m_Failed, m_FailedLock, record);
}

int CModemExchange::GetFailedCount() const
{
    std::lock_guard guard(m_FailedLock);
    return static_cast<int>(m_Failed.size());
}

bool CModemExchange::GetFailedMessage(CSentSmsRecord* record)
{
    return TakeRecord(m_Failed, m_FailedLock, record);
}

void CModemExchange::ClearFailedMessages()
{
    std::lock_guard guard(m_FailedLock);
    m_Failed.clear();
}

void CModemExchange::PostMessage(int message, qintptr wParam, qintptr lParam)
{
    emit MessagePosted(message, wParam, lParam);
}
