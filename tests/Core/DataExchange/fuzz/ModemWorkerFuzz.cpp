// Runs the modem worker on the simulated modem's line under a script of
// arriving messages and modem faults, then lets it drain and checks that
// every SMS was handed over exactly once: none twice, each one whole (its
// text as stored, lines joined by "\n" as a text-mode read gives them), and
// the SIM empty at the end. Each report is answered as stored at once, as
// the main thread does once it committed it. A violation, or a drain that
// does not end in time (a message lost or stuck), aborts with a message.
//
// The input is a script read a byte at a time; a step's missing argument
// bytes read as 0, and steps beyond kMaxSteps (16) are ignored. Step byte % 5:
//   0 store, then byte m: a message with the text kTexts[(m & 0x7f) % 6]
//     (plain; "TAVR:STATUS"; a GNET report; two lines; a line "OK" inside,
//     right after a line or after an empty line) from a sender of its own,
//     in the lowest free slot; announced with +CMTI when m & 0x80, else
//     silently (the sweep finds it). At most kMaxMessages (8).
//   1 fault, then bytes c and d: the next command line that starts with
//     AT+CMGD, AT+CMGR, AT+CMGL or AT+CMGF (c % 4) gets, by (c / 4) % 5:
//     ERROR; no answer; the line dropped (a delete carried out first); its
//     answer d * 4 ms late; ERROR, then a stray OK d * 4 ms later.
//   2 read pause, then byte p: a text-mode read pauses p * 150 / 255 ms
//     after each line of the text.
//   3 drop the line.
//   4 run, then byte r: the worker runs on its own for (r % 16 + 1) * 20 ms.
//     The runs of one script last kMaxRunMs (1 s) at most.
// Then faults and the read pause end, and the worker has kDrainMs (10 s) to
// hand everything over and empty the SIM, and two more sweeps to show that
// nothing comes again.

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemTimings.h"
#include "Core/DataExchange/ModemWorker.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Reports/UnrecognisedReport.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/WindowMessages.h"
#include "ModemSimulator.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int kMaxSteps = 16;
constexpr int kMaxMessages = 8;
constexpr int kMaxRunMs = 1000;
constexpr int kDrainMs = 10000;

const QByteArray kTexts[] = {
    "hola",
    "TAVR:STATUS",
    "GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000",
    "hola\r\nque tal",
    // A line "OK" inside the text, right after a line of text or after an
    // empty line, as the modem's final result comes.
    "uno\r\nOK\r\ndos",
    "uno\r\n\r\nOK\r\ndos",
};

const QByteArray kCommands[] = {"AT+CMGD", "AT+CMGR", "AT+CMGL", "AT+CMGF"};

const ModemSimulator::Fault kFaults[] = {ModemSimulator::Fault::Error, ModemSimulator::Fault::Silent,
                                         ModemSimulator::Fault::Drop, ModemSimulator::Fault::Late,
                                         ModemSimulator::Fault::ErrorThenOk};

// Waits far shorter than the program's, so that one script runs in a second
// or two; a fault's delay (up to about a second) reaches well past the
// delete's wait and the read's.
ModemTimings FuzzTimings()
{
    ModemTimings timings;
    timings.probeReplyWait = 300;
    timings.replyWait = 300;
    timings.deleteReplyWait = 300;
    timings.probePause = 5;
    timings.baudSwitchPause = 5;
    timings.afterOkPause = 1;
    timings.afterResetPause = 5;
    timings.readTimeout = 600;
    timings.readLine = 200;
    timings.readBodyLine = 200;
    timings.signalTimeout = 300;
    timings.signalLine = 200;
    timings.listTimeout = 600;
    timings.listLine = 200;
    timings.pollLine = 20;
    timings.passPeriod = 10;
    timings.sweepPeriod = 100;
    timings.reopenPeriod = 20;
    timings.reopenPeriodMax = 200;
    timings.exitDeleteTime = 500;
    return timings;
}

[[noreturn]] void Finding(const char* what, const QByteArray& detail = {})
{
    std::fprintf(stderr, "modem_worker_fuzz: %s%s%s\n", what, detail.isEmpty() ? "" : ": ", detail.constData());
    std::abort();
}

// What the main thread took: each report's text by its sender. A sender
// that comes twice is a finding at once.
class HandedOver
{
public:
    void Add(const QString& sender, const QString& text)
    {
        std::lock_guard guard(m_Lock);
        if (m_Texts.count(sender) != 0)
            Finding("a message was handed over twice", (sender + QStringLiteral(": ") + text).toUtf8());
        m_Texts[sender] = text;
        m_Changed.notify_all();
    }
    int Count() const
    {
        std::lock_guard guard(m_Lock);
        return int(m_Texts.size());
    }
    std::map<QString, QString> Texts() const
    {
        std::lock_guard guard(m_Lock);
        return m_Texts;
    }
    bool WaitForModem(const CModemExchange& exchange, int timeoutMs)
    {
        std::unique_lock guard(m_Lock);
        return m_Changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                  [&] { return exchange.IsModemRunning(); });
    }
    void Wake() { m_Changed.notify_all(); }

private:
    mutable std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::map<QString, QString> m_Texts;
};

// One folder for every run: the same settings file and device each time,
// so that a run leaves nothing behind in Qt's caches (what a run allocates
// and keeps would make libFuzzer look for a leak after every run).
QString FilePath(const QString& name)
{
    static QTemporaryDir folder;
    return folder.filePath(name);
}

// The text that the main thread stores of a report.
QString TextOf(const CSmsMessage& report)
{
    if (const auto* unrecognised = dynamic_cast<const CUnrecognisedReport*>(&report))
        return unrecognised->GetMessageText();
    return report.GetRawText();
}

struct Script
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    bool AtEnd() const { return at >= size; }
    uint8_t Next() { return at < size ? data[at++] : 0; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The worker's thread and serial port expect an application object.
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HandedOver handedOver;
    ApplicationState app(FilePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetSerialDeviceTemplate(FilePath(QStringLiteral("ttySIM%1")));
    ModemSimulator modem(FilePath(QStringLiteral("ttySIM0")));
    if (!modem.Start())
        Finding("the simulator could not open a pseudo-terminal");
    CModemExchange& exchange = app.GetIncomingExchange();
    exchange.SetComPort(0);
    // The main thread's answer, given at once on the worker's thread.
    QObject::connect(&exchange, &CModemExchange::MessagePosted, [&](int message, qintptr, qintptr) {
        if (message == WM_SIGNAL_STRENGTH)
            handedOver.Wake();
        if (message != WM_SMS_RECEIVED)
            return;
        const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
        if (!report)
            Finding("a posted report was not in the exchange");
        handedOver.Add(report->GetSender(), TextOf(*report));
        exchange.ReportHandled(report->GetSIMIndex(), true);
    });
    CModemWorkerThread worker(exchange, FuzzTimings());
    worker.Start();
    exchange.RequestModemInit();
    if (!handedOver.WaitForModem(exchange, 5000))
        Finding("the modem did not come up");

    std::map<QString, QString> stored; // text by sender
    Script script{data, size};
    int runMs = 0;
    for (int step = 0; step < kMaxSteps && !script.AtEnd(); ++step) {
        switch (script.Next() % 5) {
        case 0: {
            const uint8_t m = script.Next();
            if (int(stored.size()) >= kMaxMessages)
                break;
            ModemSimulator::StoredMessage message;
            message.sender = "+346001000" + QByteArray::number(10 + stored.size());
            message.text = kTexts[(m & 0x7f) % std::size(kTexts)];
            stored[QString::fromLatin1(message.sender)] =
                QString::fromLatin1(message.text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
            modem.StoreMessage(message, (m & 0x80) != 0);
            break;
        }
        case 1: {
            const uint8_t c = script.Next();
            const uint8_t d = script.Next();
            modem.SetFault(kCommands[c % std::size(kCommands)], kFaults[(c / 4) % std::size(kFaults)], d * 4, 1);
            break;
        }
        case 2:
            modem.SetReadPause(script.Next() * 150 / 255);
            break;
        case 3:
            modem.DropLine();
            break;
        default: {
            const int ms = qMin((script.Next() % 16 + 1) * 20, kMaxRunMs - runMs);
            runMs += ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            break;
        }
        }
    }

    // The modem behaves from now on; what it still owes (a late answer, a
    // stray OK) may yet come.
    modem.ClearFaults();
    modem.SetReadPause(0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
    const auto drained = [&] { return handedOver.Count() >= int(stored.size()) && modem.StoredIndexes().isEmpty(); };
    while (!drained()) {
        if (std::chrono::steady_clock::now() > deadline) {
            QByteArray missing;
            const std::map<QString, QString> taken = handedOver.Texts();
            for (const auto& [sender, text] : stored)
                if (taken.count(sender) == 0)
                    missing += ' ' + sender.toLatin1();
            QByteArray full;
            for (int slot : modem.StoredIndexes())
                full += ' ' + QByteArray::number(slot);
            Finding("the SIM was not drained in time, a message lost or stuck",
                    "never handed over:" + missing + "; slots still full:" + full);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Two more sweeps, over the empty SIM, hand nothing over again.
    const int sweeps = modem.CountCommands("AT+CMGL");
    while (modem.CountCommands("AT+CMGL") < sweeps + 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    app.m_bClosing = 1;
    if (!worker.Wait(5000))
        Finding("the worker did not end at the close");

    const std::map<QString, QString> taken = handedOver.Texts();
    for (const auto& [sender, text] : taken) {
        const auto found = stored.find(sender);
        if (found == stored.end())
            Finding("a report came from no stored message", (sender + QStringLiteral(": ") + text).toUtf8());
        if (found->second != text)
            Finding("a message was not handed over whole",
                    (sender + QStringLiteral(": \"") + text + QStringLiteral("\" instead of \"") + found->second
                     + QStringLiteral("\""))
                        .toUtf8());
    }
    if (taken.size() != stored.size())
        Finding("a message was never handed over");
    if (!modem.StoredIndexes().isEmpty())
        Finding("the SIM did not end empty");
    return 0;
}
