#include "Core/DataExchange/ModemWorker.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemHandler.h"
#include "Core/DataExchange/SimReading.h"
#include "Core/Platform/Timeout.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/WindowMessages.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <utility>

namespace {

const QString kNotInitialised = QStringLiteral("Modem is not initialised");

// A stored report's slot, to be emptied.
struct PendingDelete
{
    QByteArray identity; // of the message stored from the slot (SimSlotRead::identity)
    bool unsure = false; // a delete was tried and its outcome is not known
    bool logged = false; // its failure was logged
    // Since the last delete was tried: whether a reading of the slot showed
    // its header, and whether the modem had the message as unread then; and
    // whether no reading before that may have marked a message read unseen.
    bool seen = false;
    bool seenUnread = false;
    bool statusKnown = true;
};

class Worker
{
public:
    Worker(CModemExchange& exchange, const ModemTimings& timings, const std::atomic<bool>* stop)
        : m_Exchange(exchange)
        , m_Timings(timings)
        , m_Stop(stop)
        , m_Handler(timings)
    {
        m_Handler.SetServices(exchange.Services());
        m_Handler.SetStopCheck([this] { return StopWaits(); });
        m_Handler.SetModemType(exchange.GetModemType());
        m_Sweep.Start(timings.sweepPeriod);
    }

    int Run()
    {
        RunPasses();
        DeleteStoredAtExit();
        return 0;
    }

private:
    bool Closing() const { return m_Exchange.Services().IsClosing() || (m_Stop && *m_Stop); }

    // Every modem wait ends once the program closes, except that a delete
    // under way, and those of the reports stored last, are finished within
    // the time the close allows for them, whatever the modem does.
    bool StopWaits()
    {
        if (!m_bExiting && !m_bDeleting)
            return Closing();
        if (!m_bExiting && !Closing())
            return false;
        StartExitDeadline();
        return m_ExitDeadline.IsExpired();
    }
    void StartExitDeadline()
    {
        if (m_bExitDeadlineStarted)
            return;
        m_ExitDeadline.Start(m_Timings.exitDeleteTime);
        m_bExitDeadlineStarted = true;
    }
    void LogError(const QString& module, const QString& routine, const QString& error, const QString& notes) const
    {
        m_Exchange.Services().WriteErrorLog(module, routine, error, notes);
    }

    int RunPasses()
    {
        while (!m_bQuit) {
            if (Closing())
                return 0;
            if (m_Exchange.HasThreadMessage()) {
                CThreadMessage request;
                if (m_Exchange.GetThreadMessage(&request) && !Serve(request))
                    return 0;
                // The window asks for the signal every few seconds, each
                // question a whole wait while the modem does not answer: it
                // never keeps the worker from setting the modem up, nor from
                // its sweeps.
                if (m_bQuit || request.m_Type != TM_GET_SIGNAL_STRENGTH) {
                    Rest();
                    continue;
                }
            }
            if (m_bPolling && m_Handler.IsLineLost()) {
                LineLost();
            } else if (m_bRecovering) {
                Recover();
            } else if (m_Handler.IsInitialised() && m_bPolling) {
                if (Closing())
                    return 0;
                if (m_Handler.IsRestartNoticed() && m_SetUp.IsExpired()) {
                    SetUpAgain();
                    if (!m_bPolling) {
                        Rest();
                        continue;
                    }
                }
                DeleteStored();
                int index = 0;
                if (m_Handler.PollNewMessage(&index)) {
                    if (!HandleNotified(index))
                        return 0;
                    // More may be waiting: a burst of messages is read at
                    // the pace of the modem, not one a pass.
                    continue;
                } else {
                    if (Closing())
                        return 0;
                    if (m_Sweep.IsExpired()) {
                        Sweep();
                        m_Sweep.Start(m_Timings.sweepPeriod);
                    }
                }
            }
            Rest();
        }
        return 0;
    }

    // Waits out one pass, looking at the closing flag now and then; a
    // report stored meanwhile has its SIM slot emptied at once, so that the
    // time between the commit and the delete stays short.
    void Rest()
    {
        const CTimeout rest(m_Timings.passPeriod);
        while (!rest.IsExpired() && !Closing()) {
            if (m_Exchange.HasHandledReports() && m_Handler.IsInitialised())
                DeleteStored();
            std::this_thread::sleep_for(std::chrono::milliseconds(qMin<qint64>(20, rest.Remaining())));
        }
    }

    // The main thread's answers: a stored report's message is deleted from
    // the SIM; one that could not be stored stays there for the sweep.
    void DeleteStored()
    {
        TakeAnswers();
        for (auto slot = m_ToDelete.begin(); slot != m_ToDelete.end();) {
            if (Closing() && !m_bExiting)
                return;
            const bool settled = Deleting([&] { return DeleteOne(slot->first, slot->second); });
            slot = settled ? m_ToDelete.erase(slot) : std::next(slot);
        }
    }

    // Runs a delete (with the reading before it), which the close lets finish.
    template <typename Step>
    bool Deleting(Step step)
    {
        m_bDeleting = true;
        const bool settled = step();
        m_bDeleting = false;
        return settled;
    }

    void TakeAnswers()
    {
        for (const CModemExchange::HandledReport& handled : m_Exchange.TakeHandledReports()) {
            const auto inFlight = m_InFlight.find(handled.simIndex);
            if (inFlight == m_InFlight.end())
                continue;
            if (handled.stored)
                m_ToDelete[handled.simIndex] = PendingDelete{inFlight->second};
            m_InFlight.erase(inFlight);
        }
    }

    // Empties a stored message's slot; true once the slot no longer holds it.
    // A delete whose outcome is not known (no answer, a refusal, a lost line)
    // is never repeated blindly: the modem may have emptied the slot and put
    // a new message there (it fills the lowest free slot). The slot is read
    // first. A message's status tells which: the one stored was read before,
    // and the modem keeps it as read; a new one is unread until its first
    // reading. So the first reading after the delete decides, unless a
    // reading before it may have marked a new message read without the
    // worker seeing its header; then the message is handed over again, as
    // one stored twice costs a row and one deleted unread is lost.
    // noticed: the slot's new-message notice came (for the raw-message file).
    bool DeleteOne(int slot, PendingDelete& pending, bool noticed = false)
    {
        if (pending.unsure) {
            std::unique_ptr<CIncomingSms> sms;
            SimSlotRead read;
            const bool whole = ReadSIMMessage(slot, &m_Handler, sms, &read);
            if (read.outcome == CModemHandler::ReadOutcome::Empty) {
                m_Emptied.insert(slot); // the delete was carried out
                return true;
            }
            // The slot holds what is no received SMS: the delete was carried
            // out, and something else (a status report) took the slot since.
            if (read.outcome == CModemHandler::ReadOutcome::Other)
                return true;
            if (!pending.seen && read.seen) {
                pending.seen = true;
                pending.seenUnread = read.unread;
            } else if (!pending.seen && read.outcome == CModemHandler::ReadOutcome::Unknown) {
                pending.statusKnown = false;
            }
            if (!whole)
                return false; // looked at again at the next pass
            const bool stored =
                pending.seen && !pending.seenUnread && pending.statusKnown && read.identity == pending.identity;
            if (!stored) {
                HandOver(slot, std::move(sms), read, noticed);
                return true;
            }
            // Logged once per message, and only once it is known to be there.
            if (!std::exchange(pending.logged, true))
                LogDeleteFailed();
        }
        pending.seen = false;
        pending.seenUnread = false;
        pending.statusKnown = true;
        if (m_Handler.DeleteMessage(slot)) {
            m_Emptied.insert(slot);
            return true;
        }
        // A delete that never left holds nothing in doubt.
        pending.unsure = pending.unsure || m_Handler.WasDeleteSent();
        return false;
    }

    void LogDeleteFailed() const
    {
        LogError(QStringLiteral("IT"), QStringLiteral("IncomingThreadProc"), StringTable::Text(IDS_SIM_DELETE_FAILED),
                 StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR));
    }

    // At exit, the messages of reports stored in the last moments are
    // deleted too, so the next run does not read them again; the time this
    // may take is bounded, whatever the modem does. A message whose slot
    // cannot be shown emptied by then is logged: the next run stores it again.
    void DeleteStoredAtExit()
    {
        StartExitDeadline();
        m_bExiting = true;
        TakeAnswers();
        // A delete that failed is looked at again (read, then deleted while
        // the message is there) before the close gives up on it.
        for (int round = 0; round < 3 && m_Handler.IsInitialised() && !m_ExitDeadline.IsExpired(); ++round) {
            DeleteStored();
            if (m_ToDelete.empty())
                break;
        }
        for (const auto& [slot, pending] : m_ToDelete)
            if (!pending.logged)
                LogDeleteFailed();
    }

    // The device went away under a running modem: told once, then opened
    // and initialised again without the operator.
    void LineLost()
    {
        m_bPolling = false;
        m_Exchange.SetModemRunning(false);
        LogError(QStringLiteral("IT"), QStringLiteral("IncomingThreadProc"), QStringLiteral("Modem line lost"),
                 m_Handler.GetDevicePath(m_Exchange.GetComPort()) + QStringLiteral(" - ")
                     + m_Handler.GetLineErrorText());
        StartRecovery();
    }

    // A modem that did not answer (switched off, still starting, unplugged)
    // is initialised again now and then until it does, so that the messages
    // it holds are read without the operator.
    void StartRecovery()
    {
        m_bRecovering = true;
        m_ReopenWait = m_Timings.reopenPeriod;
        m_Reopen.Start(m_ReopenWait);
    }

    // The modem answers but is of a type without message modes. One that
    // refused a command of its set-up once is tried again like a silent one.
    bool CannotBeUsed() const { return m_Handler.IsInitialised() && !m_Handler.HasMessageCommands(); }

    void Recover()
    {
        if (!m_Reopen.IsExpired())
            return;
        if (!QFileInfo::exists(m_Handler.GetDevicePath(m_Exchange.GetComPort()))) {
            m_Reopen.Start(m_Timings.reopenPeriod);
            return;
        }
        InitModem();
        if (m_bPolling) {
            // What arrived while the modem was away is on the SIM.
            m_bRecovering = false;
            m_Sweep.Start(0);
            return;
        }
        if (CannotBeUsed()) {
            // Trying again changes nothing.
            m_bRecovering = false;
            return;
        }
        // A device that is there but does not answer is tried less often.
        m_ReopenWait = qMin(m_ReopenWait * 2, m_Timings.reopenPeriodMax);
        m_Reopen.Start(m_ReopenWait);
    }

    // A slot handed over and not yet answered, or stored and not yet
    // deleted, is not read again by the sweep.
    bool IsPending(int index) const { return m_InFlight.count(index) != 0 || m_ToDelete.count(index) != 0; }

    // A modem that restarted unseen (its echo off, no start-up line, its
    // indications off) tells it only by the message mode it came back in,
    // which a sweep asks first, unless the modem was set up since the last
    // sweep: one whose mode cannot be learned is then swept all the same.
    void Sweep()
    {
        if (std::exchange(m_bAskMode, true) && !m_Handler.ConfirmMessageMode())
            return;
        QList<int> indexes;
        const bool listed = ListStoredSIMMessages(&m_Handler, indexes);
        if (m_Handler.GetListOutcome() == CModemHandler::ListOutcome::Failed) {
            // What cannot be listed may be waiting there: it is listed again
            // at the next sweep, and after a set-up when the modem restarted.
            if (!Closing())
                LogError(QStringLiteral("IT"), QStringLiteral("IncomingThreadProc"),
                         QStringLiteral("Failed to list SIM messages"), m_Handler.GetListFailure());
            return;
        }
        LogListing();
        SettleUnsureDeletes();
        if (!listed)
            return;
        indexes.removeIf([this](int index) { return IsPending(index); });
        ProcessMissedMessages(&m_Handler, &m_Exchange, indexes, [this](int index, const SimSlotRead& read) {
            m_InFlight[index] = read.identity;
            m_Emptied.erase(index);
        });
    }

    // A delete whose outcome was not known has its slot read before anything
    // more is done with it, and a modem that refuses the read of an empty
    // slot ("ERROR") never says that it is empty; a listing in PDU mode does.
    // A slot it shows holding no received message holds none: the delete was
    // carried out.
    void SettleUnsureDeletes()
    {
        for (auto slot = m_ToDelete.begin(); slot != m_ToDelete.end();) {
            if (slot->second.unsure && m_Handler.ListingShowsNoMessageIn(slot->first)) {
                m_Emptied.insert(slot->first);
                slot = m_ToDelete.erase(slot);
            } else {
                ++slot;
            }
        }
    }

    // An entry that is no received SMS (a status report, a message stored to
    // be sent), or that is not in the form asked, is no report to store, nor
    // the program's to delete: it stays on the SIM, told once while it stays
    // there. A modem that refuses the listing in PDU mode is listed in text
    // mode, which names no such entry: told once, until PDU mode works again.
    void LogListing()
    {
        const QString refusal = m_Handler.GetPduListingRefusal();
        if (!refusal.isEmpty()) {
            if (refusal != std::exchange(m_PduListingRefusal, refusal))
                LogError(QStringLiteral("IT"), QStringLiteral("IncomingThreadProc"),
                         QStringLiteral("SIM listed in text mode"), refusal);
            return;
        }
        m_PduListingRefusal.clear();
        std::set<QByteArray> listed;
        const auto tell = [&](const QList<QByteArray>& entries, const QString& what) {
            for (const QByteArray& entry : entries) {
                listed.insert(entry);
                if (m_OtherEntries.count(entry) == 0)
                    LogError(QStringLiteral("IT"), QStringLiteral("IncomingThreadProc"), what,
                             QString::fromLatin1(entry));
            }
        };
        tell(m_Handler.GetOtherEntries(), QStringLiteral("SIM entry is not a received SMS, left on the SIM"));
        tell(m_Handler.GetUnreadableEntries(), QStringLiteral("SIM entry not in the form asked, left on the SIM"));
        m_OtherEntries = std::move(listed);
    }

    // False when the thread must end at once.
    bool Serve(const CThreadMessage& request)
    {
        switch (request.m_Type) {
        case TM_QUIT:
            m_bQuit = true;
            return true;
        case TM_INIT_MODEM:
            InitModem();
            if (m_bPolling || CannotBeUsed())
                m_bRecovering = false;
            else
                StartRecovery();
            return true;
        case TM_GET_SIGNAL_STRENGTH:
            UpdateSignalStrength(&m_Handler, 0, &m_Exchange, m_SignalStatus);
            return true;
        case TM_SEND_TEXT_SMS:
            return Send(request.m_Number, request.m_Text);
        case TM_SEND_ACK:
            // The one modem also carries the acknowledgements of unit reports.
            return Send(request.m_Number, QStringLiteral("kcmd:ack %1").arg(request.m_Value));
        case TM_STOP_POLLING:
            m_bPolling = false;
            m_bRecovering = false;
            return true;
        default:
            return true;
        }
    }

    void InitModem()
    {
        m_Handler.SetModemType(m_Exchange.GetModemType());
        const QString deviceTemplate = m_Exchange.Services().SerialDeviceTemplate();
        if (!deviceTemplate.isEmpty())
            m_Handler.SetDeviceTemplate(deviceTemplate);
        m_Exchange.SetModemRunning(false);
        m_Exchange.SetDevicePath(m_Handler.GetDevicePath(m_Exchange.GetComPort()));

        bool ready = m_Handler.OpenPort(m_Exchange.GetComPort());
        if (ready)
            m_Exchange.SetPortOpen(true);
        else
            m_Exchange.SetModemInfo(m_Exchange.NamingDevice(m_Handler.GetLastErrorText()));
        if (ready) {
            ready = m_Handler.InitSerialLink();
            m_Exchange.SetLinkUp(ready);
            if (!ready)
                m_Exchange.SetModemInfo(m_Handler.GetLastErrorText());
        }
        if (ready) {
            ready = m_Handler.InitModem();
            m_Exchange.SetModemRunning(ready);
            if (!ready)
                m_Exchange.SetModemInfo(m_Handler.GetLastErrorText());
        }
        if (ready) {
            m_SetUp.Start(m_Timings.sweepPeriod);
            m_bAskMode = false;
            UpdateSignalStrength(&m_Handler, 0, &m_Exchange, m_SignalStatus);
        }
        m_bPolling = ready;
    }

    // A modem that restarted on its own came back with its stored profile
    // (its echo, its message mode, its indications as they default), and
    // may have held messages meanwhile: it is set up again as at start-up
    // and the SIM is swept at once. A modem that keeps giving signs is set
    // up again at most once a sweep period. One that does not answer now is
    // opened and initialised again now and then, as after a lost line.
    void SetUpAgain()
    {
        LogError(QStringLiteral("IT"), QStringLiteral("IncomingThreadProc"), QStringLiteral("Modem restart noticed"),
                 m_Handler.GetRestartSign());
        m_Handler.SetModemType(m_Exchange.GetModemType());
        if (m_Handler.InitModem()) {
            m_SetUp.Start(m_Timings.sweepPeriod);
            m_bAskMode = false;
            m_Sweep.Start(0);
            return;
        }
        m_bPolling = false;
        m_Exchange.SetModemRunning(false);
        m_Exchange.SetModemInfo(m_Handler.GetLastErrorText());
        if (!CannotBeUsed())
            StartRecovery();
    }

    bool Send(const QString& number, const QString& text)
    {
        const bool sent = m_Handler.SendTextMessage(number, text);
        const QDateTime now = m_Exchange.Services().NowToTheSecond();
        const CSentSmsRecord record{QDateTime(now.date(), now.time()), number, text};
        const QString notes = QStringLiteral("SIM: %1 - Message: %2 - Date/Time: %3")
                                  .arg(number, text, record.Time.toString(QStringLiteral("MM/dd/yy - HH:mm:ss")));
        const QString module = QStringLiteral("OG");
        const QString routine = QStringLiteral("OutgoingThreadProc");
        if (sent) {
            if (m_Exchange.AddSentMessage(&record)) {
                if (Closing())
                    return false;
                m_Exchange.PostMessage(WM_SMS_SENT, 0, m_Exchange.GetExchangeNumber());
            } else {
                LogError(module, routine, StringTable::Text(IDS_SENT_SMS_LIST_ADD_FAILED), notes);
            }
            return true;
        }
        if (m_Exchange.AddFailedMessage(&record)) {
            if (Closing())
                return false;
            m_Exchange.PostMessage(WM_SMS_FAILED, 0, m_Exchange.GetExchangeNumber());
        } else {
            LogError(module, routine, StringTable::Text(IDS_SMS_LIST_ADD_FAILED), notes);
        }
        LogError(module, routine, m_Handler.GetLastErrorText(), number + QStringLiteral(" - ") + text);
        return true;
    }

    // False when the thread must end at once.
    bool HandleNotified(int index)
    {
        // A slot handed over and not yet deleted still holds that message, so
        // no new one can be there: the notice is one the sweep overtook. Only
        // a slot whose delete has an unknown outcome can have been filled
        // again, which its reading tells.
        if (m_InFlight.count(index) != 0)
            return true;
        const auto pending = m_ToDelete.find(index);
        if (pending != m_ToDelete.end()) {
            if (pending->second.unsure && Deleting([&] { return DeleteOne(index, pending->second, true); }))
                m_ToDelete.erase(pending);
            return true;
        }
        std::unique_ptr<CIncomingSms> sms;
        SimSlotRead read;
        if (!ReadSIMMessage(index, &m_Handler, sms, &read)) {
            // A slot this worker emptied: a notice the sweep overtook, whose
            // message was handled and its slot emptied before the notice was
            // looked at. Anything else stays on the SIM, where a later sweep
            // finds it.
            if (read.outcome != CModemHandler::ReadOutcome::Empty || m_Emptied.count(index) == 0)
                LogError(QStringLiteral("IT"), QStringLiteral("IncomingThreadProc"),
                         StringTable::Text(IDS_SIM_READ_FAILED), StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR));
            return true;
        }
        return HandOver(index, std::move(sms), read, true);
    }

    // Parses a message read from the SIM and hands its report over; noticed:
    // it came with a new-message notice (and goes to the raw-message file).
    // False when the thread must end at once.
    bool HandOver(int index, std::unique_ptr<CIncomingSms> sms, const SimSlotRead& read, bool noticed)
    {
        const QString module = QStringLiteral("IT");
        const QString routine = QStringLiteral("IncomingThreadProc");
        m_Emptied.erase(index);
        if (noticed)
            AppendRawMessage(*sms);
        std::unique_ptr<CSmsMessage> report;
        if (!ParseMessage(sms.get(), report)) {
            // Closing: the message stays on the SIM for the next run. One that
            // no parser takes is stored as unrecognised, not deleted unseen.
            if (Closing())
                return false;
            LogError(module, routine, StringTable::Text(IDS_SMS_PROCESS_FAILED), sms->GetText());
            if (!MakeUnrecognisedReport(sms.get(), report))
                return true;
        }
        // The message stays on the SIM until the main thread has stored the
        // report; a report that could not be handed over is read again by
        // the sweep.
        if (DispatchMessage(std::move(report), &m_Exchange))
            m_InFlight[index] = read.identity;
        else
            LogError(module, routine, StringTable::Text(IDS_SMS_HAND_ON_FAILED),
                     StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR));
        return true;
    }

    CModemExchange& m_Exchange;
    ModemTimings m_Timings;
    const std::atomic<bool>* m_Stop;
    // The handler's stop check reads these, also while the handler is being
    // destroyed (it releases the modem then): they must outlive it.
    bool m_bExiting = false;
    bool m_bDeleting = false;
    bool m_bExitDeadlineStarted = false;
    CTimeout m_ExitDeadline;
    CModemHandler m_Handler;
    CTimeout m_Sweep;
    bool m_bPolling = false;
    bool m_bQuit = false;
    QString m_SignalStatus;
    // SIM slots handed over and not yet answered, with what they hold.
    std::map<int, QByteArray> m_InFlight;
    // Slots whose report was stored and whose delete is still to do.
    std::map<int, PendingDelete> m_ToDelete;
    // Slots this worker emptied, until a message is read from them again.
    std::set<int> m_Emptied;
    bool m_bRecovering = false;
    int m_ReopenWait = 0;
    CTimeout m_Reopen;
    // Since the modem was last set up, and whether a sweep came since.
    CTimeout m_SetUp;
    bool m_bAskMode = false;
    // The SIM entries that are no received SMS or not in the form asked, as
    // the last listing in PDU mode named them, and why the SIM was last
    // listed in text mode.
    std::set<QByteArray> m_OtherEntries;
    QString m_PduListingRefusal;
};

} // namespace

void UpdateSignalStrength(CModemHandler* handler, int value, CModemExchange* exchange, QString& status)
{
    if (!handler || !exchange)
        return;
    const ExchangeServices& services = exchange->Services();
    const auto closing = [&services] { return services.IsClosing(); };
    if (handler->IsInitialised()) {
        int quality = 0;
        const bool read = handler->GetSignalQuality(&quality);
        if (closing())
            return;
        exchange->PostMessage(WM_SIGNAL_STRENGTH, read ? quality : 0, value);
        status = read ? QStringLiteral("Signal Strength Available") : QStringLiteral("Failed to get signal strength");
        return;
    }
    if (status != kNotInitialised) {
        services.WriteErrorLog(QStringLiteral("TC"), QStringLiteral("UpdateSignalStrength"), kNotInitialised,
                               QString());
        status = kNotInitialised;
    }
    if (!closing())
        exchange->PostMessage(WM_SIGNAL_STRENGTH, 0, value);
}

int IncomingThreadProc(CModemExchange* exchange, const ModemTimings& timings, const std::atomic<bool>* stop)
{
    if (!exchange)
        return 0;
    Worker worker(*exchange, timings, stop);
    return worker.Run();
}

CModemWorkerThread::CModemWorkerThread(CModemExchange& exchange, const ModemTimings& timings)
    : m_Exchange(exchange)
    , m_Timings(timings)
{
}

CModemWorkerThread::~CModemWorkerThread()
{
    RequestStop();
    if (m_Thread)
        m_Thread->wait();
}

bool CModemWorkerThread::Start()
{
    if (m_Thread)
        return false;
    m_Stop = false;
    m_Thread.reset(QThread::create([this] { IncomingThreadProc(&m_Exchange, m_Timings, &m_Stop); }));
    m_Thread->start();
    return true;
}

void CModemWorkerThread::RequestStop()
{
    m_Stop = true;
}

bool CModemWorkerThread::Wait(int timeoutMs)
{
    return !m_Thread || m_Thread->wait(QDeadlineTimer(timeoutMs));
}

bool CModemWorkerThread::IsRunning() const
{
    return m_Thread && m_Thread->isRunning();
}
