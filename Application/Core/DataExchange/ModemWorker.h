#pragma once
// The modem worker: the one thread that owns the modem handler. In each pass
// it serves one waiting request of its exchange; or else, while the modem is
// initialised and polling is on, handles one message that the modem
// announced (and goes on at once, as more may be waiting), or sweeps the
// messages left on the SIM once the sweep period has passed; then it sleeps
// for the pass period. A modem that does not answer an initialisation, or
// whose line was lost, is initialised again now and then until it answers.
// Results go back through the exchange and are announced with the
// exchange's posted messages.
//
// The thread ends at the first pass after the program's closing flag is set,
// or after serving TM_QUIT; every modem wait is cut short by the closing flag
// or a stop request, so it never holds up the end of the program.

#include "Core/DataExchange/ModemTimings.h"

#include <QString>

#include <atomic>
#include <memory>

class CModemExchange;
class CModemHandler;
class QThread;

// The thread procedure; always returns 0. A null exchange returns at once.
// stop, when given, ends the thread like the closing flag.
int IncomingThreadProc(CModemExchange* exchange, const ModemTimings& timings = {},
                       const std::atomic<bool>* stop = nullptr);

// Queries the signal quality and posts WM_SIGNAL_STRENGTH with it (0 when
// there is none) and value. status keeps the outcome of the last query, so
// that "Modem is not initialised" is logged once per change into that state.
void UpdateSignalStrength(CModemHandler* handler, int value, CModemExchange* exchange, QString& status);

// Runs IncomingThreadProc on a thread of its own.
class CModemWorkerThread
{
public:
    explicit CModemWorkerThread(CModemExchange& exchange, const ModemTimings& timings = {});
    // Asks the thread to stop and waits for it.
    ~CModemWorkerThread();
    CModemWorkerThread(const CModemWorkerThread&) = delete;
    CModemWorkerThread& operator=(const CModemWorkerThread&) = delete;

    bool Start();
    void RequestStop();
    // Waits up to timeoutMs for the thread to end; true when it has.
    bool Wait(int timeoutMs);
    bool IsRunning() const;

private:
    CModemExchange& m_Exchange;
    ModemTimings m_Timings;
    std::atomic<bool> m_Stop{false};
    // A QThread, so that the serial port has the thread data it expects.
    std::unique_ptr<QThread> m_Thread;
};
