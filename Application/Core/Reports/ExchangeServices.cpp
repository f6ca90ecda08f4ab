/*
 * Passes each call on to the member that serves it; an empty member turns the call into nothing,
 * false, an empty string or the system clock, so callers never test members themselves.
 */
#include "Core/Reports/ExchangeServices.h"

#include "Core/Platform/Clock.h"
#include "Core/Platform/LocalTime.h"
#include "Core/Shell/CoreLogs.h"
#include "Core/Shell/RegistrySettings.h"

void ExchangeServices::WriteErrorLog(const QString& module, const QString& routine, const QString& error,
                                     const QString& notes) const
{
    // Without a logs sink the line is dropped.
    if (logs)
        logs->WriteErrorLog(module, routine, error, notes);
}

void ExchangeServices::WriteAppLog(const QString& module, const QString& routine, const QString& event,
                                   const QString& detail) const
{
    if (logs)
        logs->WriteAppLog(module, routine, event, detail);
}

void ExchangeServices::WriteIncomingSmsLog(const QString& sender, const QString& text) const
{
    if (logs)
        logs->WriteIncomingSmsLog(sender, text);
}

void ExchangeServices::Notify(const QString& text, int seconds, UserInterface::Icon icon) const
{
    if (notify)
        notify(text, seconds, icon);
}

bool ExchangeServices::IsClosing() const
{
    // A missing closing callback reads as not closing.
    return closing && closing();
}

QDateTime ExchangeServices::Now() const
{
    // Without an injected clock the system clock answers.
    return (clock ? *clock : Clock::System()).Now();
}

QDateTime ExchangeServices::NowToTheSecond() const
{
    // An injected clock does its own rounding to the second.
    if (clock)
        return clock->NowToTheSecond();
    // The parsers stamp every report with it: the zone table read once is
    // far cheaper than asking the system each time.
    return LocalTime::System().ToDateTime(QDateTime::currentSecsSinceEpoch());
}

QString ExchangeServices::NumberPrefix() const
{
    return settings ? settings->GetNumberPrefix() : QString();
}

QString ExchangeServices::SerialDeviceTemplate() const
{
    return settings ? settings->GetSerialDeviceTemplate() : QString();
}

QString ExchangeServices::InstallationDirectory() const
{
    return settings ? settings->GetInstallationDirectory() : QString();
}
