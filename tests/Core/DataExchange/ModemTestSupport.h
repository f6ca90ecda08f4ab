#pragma once
// What the modem tests share: the simulator behind a link in a temporary
// folder, and waits short enough for tests but long enough for a loaded
// machine.

#include "Core/DataExchange/ModemHandler.h"
#include "Core/DataExchange/ModemTimings.h"
#include "ModemSimulator.h"

#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Byte texts print as text in test failures.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

inline ModemTimings ShortTimings()
{
    ModemTimings timings;
    timings.probeReplyWait = 1000;
    timings.replyWait = 1500;
    timings.deleteReplyWait = 1500;
    timings.probePause = 10;
    timings.baudSwitchPause = 10;
    timings.afterOkPause = 1;
    timings.afterResetPause = 10;
    timings.promptTimeout = 1000;
    timings.promptLineRead = 100;
    timings.sendResultWait = 3000;
    timings.readTimeout = 1500;
    timings.signalTimeout = 1500;
    timings.listTimeout = 3000;
    timings.pollLine = 30;
    timings.passPeriod = 20;
    timings.sweepPeriod = 400;
    return timings;
}

struct SimulatedModem
{
    QTemporaryDir folder;
    std::unique_ptr<ModemSimulator> modem;

    SimulatedModem()
        : modem(std::make_unique<ModemSimulator>(folder.filePath(QStringLiteral("ttySIM0"))))
    {
        modem->Start();
    }
    // The device template that makes port 0 the simulator.
    QString DeviceTemplate() const { return folder.filePath(QStringLiteral("ttySIM%1")); }
};

inline ModemSimulator::StoredMessage Sms(const QByteArray& sender, const QByteArray& text)
{
    ModemSimulator::StoredMessage message;
    message.sender = sender;
    message.text = text;
    return message;
}

// Opens port 0 of the device template and brings up a modem of the type on it.
inline bool InitialiseOn(CModemHandler& handler, const QString& deviceTemplate, int type = 0)
{
    handler.SetDeviceTemplate(deviceTemplate);
    handler.SetModemType(type);
    return handler.OpenPort(0) && handler.InitSerialLink() && handler.InitModem();
}
