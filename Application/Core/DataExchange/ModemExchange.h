#pragma once
// The meeting point of the main thread and the modem worker for one modem:
// requests go in, received reports and sent or failed SMS records come back,
// each as a copy that the exchange owns until the other side takes it. The
// exchange also carries the modem's port and type for the worker and the
// worker's view of the initialisation for the initialisation dialog.

#include "Core/DataExchange/ReportQueue.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Reports/ExchangeServices.h"
#include "Core/Reports/SentSmsRecord.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class CModemExchange : public QObject
{
    Q_OBJECT
public:
    explicit CModemExchange(int exchangeNumber = 0, QObject* parent = nullptr);
    ~CModemExchange() override;

    void SetExchangeNumber(int number);
    int GetExchangeNumber() const;

    // What the worker serving this exchange logs to, reads and tells the
    // operator through. Set before the worker starts; read-only afterwards.
    void SetServices(ExchangeServices services) { m_Services = std::move(services); }
    const ExchangeServices& Services() const { return m_Services; }

    // Port index 0 to 33 (0 is the first serial device); anything else is
    // refused and the old port kept.
    bool SetComPort(int port);
    int GetComPort() const;
    void SetModemType(int type);
    int GetModemType() const;

    // Stage flags of an initialisation, written by the worker and read by
    // the initialisation dialog and the main window without a lock.
    void SetPortOpen(bool open);
    void SetLinkUp(bool up);
    void SetModemRunning(bool running);
    bool IsPortOpen() const;
    bool IsLinkUp() const;
    bool IsModemRunning() const;

    // Text of the last failed initialisation step.
    void SetModemInfo(const QString& info);
    QString GetModemInfo() const;
    // The serial device the worker opens for the port, made from the device
    // template: a COM number alone does not tell the operator which setting
    // to change.
    void SetDevicePath(const QString& path);
    QString GetDevicePath() const;
    // A failure text followed by the device in brackets; the text itself
    // stays as it was, at the start, for whoever reads it.
    QString NamingDevice(const QString& text) const;

    // Queues a modem initialisation after clearing the three stage flags and
    // the information text, so that the initialisation dialog never reports
    // an earlier run.
    void RequestModemInit();

    // Requests, first in first out. The queue keeps its own copy.
    bool AddThreadMessage(const CThreadMessage* message);
    bool HasThreadMessage() const;
    bool GetThreadMessage(CThreadMessage* message);
    void ClearThreadMessages();
    int GetThreadMessageCount() const;

    // Parsed received reports, first in first out, moved in by the worker
    // and taken by the main thread, one per WM_SMS_RECEIVED.
    bool PushReport(std::unique_ptr<CSmsMessage> report);
    int PeekReportType() const;
    std::unique_ptr<CSmsMessage> TakeReport();
    int GetReportCount() const;

    // The main thread's answer for each report taken: stored (committed, so
    // the worker may empty its SIM slot) or not stored (the message stays on
    // the SIM and the worker's sweep reads it again). Slot 0 is no slot.
    struct HandledReport
    {
        int simIndex = 0;
        bool stored = false;
    };
    void ReportHandled(int simIndex, bool stored);
    bool HasHandledReports() const;
    std::deque<HandledReport> TakeHandledReports();

    // Records of sent and failed SMS, first in first out.
    bool AddSentMessage(const CSentSmsRecord* record);
    int GetSentCount() const;
    bool GetSentMessage(CSentSmsRecord* record);
    void ClearSentMessages();
    bool AddFailedMessage(const CSentSmsRecord* record);
    int GetFailedCount() const;
    bool GetFailedMessage(CSentSmsRecord* record);
    void ClearFailedMessages();

    // Announces a result to the main window (WM_SMS_RECEIVED, WM_SMS_SENT,
    // WM_SMS_FAILED, WM_SIGNAL_STRENGTH). Callable from any thread; it never
    // waits for the receiver.
    void PostMessage(int message, qintptr wParam, qintptr lParam);

signals:
    // The worker emits this from its own thread. The main window connects
    // with Qt::QueuedConnection so that its handlers run on the main thread,
    // one call per announced element.
    void MessagePosted(int message, qintptr wParam, qintptr lParam);

private:
    using RecordList = std::deque<std::unique_ptr<CSentSmsRecord>>;
    static bool AddRecord(RecordList& list, std::mutex& lock, const CSentSmsRecord* record);
    static bool TakeRecord(RecordList& list, std::mutex& lock, CSentSmsRecord* record);

    std::atomic<bool> m_bPortOpen{false};
    std::atomic<bool> m_bLinkUp{false};
    std::atomic<bool> m_bModemRunning{false};

    mutable std::mutex m_RequestLock;
    std::deque<CThreadMessage> m_Requests;

    std::atomic<int> m_ComPort{0};
    std::atomic<int> m_ModemType{0};

    mutable std::mutex m_InfoLock;
    QString m_ModemInfo;
    QString m_DevicePath;

    CReportQueue m_Reports;
    mutable std::mutex m_HandledLock;
    std::deque<HandledReport> m_Handled;

    std::atomic<int> m_ExchangeNumber{0};
    ExchangeServices m_Services;

    mutable std::mutex m_SentLock;
    RecordList m_Sent;
    mutable std::mutex m_FailedLock;
    RecordList m_Failed;
};
