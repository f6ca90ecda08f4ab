#pragma once
// What the modem side and the report parsers are handed instead of reaching
// for the application: where their log lines go, the PC's clock, the
// settings they read (number prefix, serial device, installation folder), the
// door to the operator from any thread, and whether the program is closing.
// The application state makes one for its exchanges; a member left empty
// does nothing (a missing clock is the PC's own).

#include "Core/Shell/UserInterface.h"

#include <QDateTime>
#include <QString>

#include <functional>

class Clock;
class CoreLogs;
class CRegistrySettings;

struct ExchangeServices
{
    CoreLogs* logs = nullptr;
    const Clock* clock = nullptr;
    const CRegistrySettings* settings = nullptr;
    // Shows a notice; timed when seconds is above 0. Safe on any thread.
    std::function<void(const QString& text, int seconds, UserInterface::Icon icon)> notify;
    std::function<bool()> closing;

    void WriteErrorLog(const QString& module, const QString& routine, const QString& error, const QString& notes) const;
    void WriteAppLog(const QString& module, const QString& routine, const QString& event, const QString& detail) const;
    void WriteIncomingSmsLog(const QString& sender, const QString& text) const;
    void Notify(const QString& text, int seconds, UserInterface::Icon icon) const;
    bool IsClosing() const;

    // The PC's local time, and the same to the whole second.
    QDateTime Now() const;
    QDateTime NowToTheSecond() const;

    // Empty without settings.
    QString NumberPrefix() const;
    QString SerialDeviceTemplate() const;
    QString InstallationDirectory() const;
};
