// Drains a flood of SMS from the modem simulator as the program reads them:
// the modem worker, with the program's own waits, on a pseudo-terminal modem
// that announces every message as it lands on the SIM. Each message is read
// (text, and PDU when the text form is not one the system reads as text),
// parsed and handed over; the report is answered as stored at once (storing
// is measured by bench_StoreGnetReports and bench_StoreUnitReports) and the
// worker empties its slot. One iteration is a whole flood, from the first
// message landing to the SIM empty again; the rate is SMS per second.

#include "Support/ReceivedSmsBuilders.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemWorker.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/WindowMessages.h"
#include "ModemSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>

namespace {

enum Flood { GnetText = 0, UnitPdu = 1 };

// A repeater's GNET report: text that the system reads as text, read once.
ModemSimulator::StoredMessage GnetReport(int i)
{
    ModemSimulator::StoredMessage message;
    message.sender = "+346001" + QByteArray::number(10000 + i);
    message.text = "GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000";
    return message;
}

// A unit's data report: binary, so its text form holds no keyword and it is
// read again in PDU mode.
ModemSimulator::StoredMessage UnitReport(int i)
{
    QString data =
        QStringLiteral("01") + QByteArray("N0001234").toHex().toUpper() + QStringLiteral("0015420EAC0D00000001");
    for (int entry = 0; entry < 14; ++entry)
        data += QStringLiteral("00280500000001");
    ModemSimulator::StoredMessage message;
    message.sender = "+346002" + QByteArray::number(10000 + i);
    message.text = "@@@";
    message.pdu = ReceivedSms::Pdu(data, QStringLiteral("346002%1").arg(10000 + i)).toLatin1();
    return message;
}

void BM_DrainSmsFlood(benchmark::State& state)
{
    const Flood flood = static_cast<Flood>(state.range(0));
    const int count = int(state.range(1));
    for (auto _ : state) {
        QTemporaryDir folder;
        ApplicationState app(folder.filePath(QStringLiteral("Tavrin.conf")));
        CRegistrySettings& settings = app.GetSettings();
        settings.SetErrLogFileLoc(folder.filePath(QStringLiteral("ErrorLog.log")));
        settings.SetIncomingSMSLogFileLoc(folder.filePath(QStringLiteral("IncomingSMSLog.log")));
        settings.SetAppLogFileLoc(folder.filePath(QStringLiteral("TavrinAppLog.log")));
        settings.SetInstallationDirectory(folder.path() + QLatin1Char('/'));
        settings.SetSerialDeviceTemplate(folder.filePath(QStringLiteral("ttySIM%1")));
        ModemSimulator modem(folder.filePath(QStringLiteral("ttySIM0")));
        if (!modem.Start()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        CModemExchange& exchange = app.GetIncomingExchange();
        exchange.SetComPort(0);
        std::atomic<int> handedOver{0};
        std::atomic<bool> running{false};
        // The main thread's answer, given at once on the worker's thread.
        QObject::connect(&exchange, &CModemExchange::MessagePosted, [&](int message, qintptr, qintptr) {
            if (message == WM_SIGNAL_STRENGTH)
                running = exchange.IsModemRunning();
            if (message != WM_SMS_RECEIVED)
                return;
            const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
            if (report) {
                exchange.ReportHandled(report->GetSIMIndex(), true);
                ++handedOver;
            }
        });
        CModemWorkerThread worker(exchange);
        worker.Start();
        exchange.RequestModemInit();
        QElapsedTimer clock;
        clock.start();
        while (!running && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!running) {
            state.SkipWithError("the modem did not come up");
            return;
        }

        clock.restart();
        for (int i = 0; i < count; ++i)
            modem.StoreMessage(flood == GnetText ? GnetReport(i) : UnitReport(i), true);
        const bool drained = modem.WaitUntil(
            [&](const ModemSimulator& sim) { return sim.SlotsUnlocked().empty() && handedOver == count; },
            count * 10000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        app.m_bClosing = 1;
        worker.Wait(10000);
        if (!drained) {
            state.SkipWithError("the flood was not drained");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["sms_per_second"] = count / seconds;
        std::printf("%s flood of %d SMS drained in %.1f s: %.2f SMS per second\n",
                    flood == GnetText ? "GNET text" : "Unit PDU", count, seconds, count / seconds);
    }
}

} // namespace

BENCHMARK(BM_DrainSmsFlood)
    ->Args({GnetText, 500})
    ->Args({UnitPdu, 500})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
