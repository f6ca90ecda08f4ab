/*
 * Returns the host's local time from the system clock, unless a test has stored its own clock
 * function in the atomic global, which takes precedence.
 */
#include "Core/DataExchange/HostClock.h"

#include "Core/Platform/LocalTime.h"

#include <atomic>

namespace {

std::atomic<HostClockFunction> g_clock{nullptr};

} // namespace

QDateTime HostLocalTime()
{
    if (const HostClockFunction clock = g_clock.load())
        return clock();
    return LocalTime::System().ToDateTime(QDateTime::currentSecsSinceEpoch());
}

void SetHostClockForTesting(HostClockFunction clock)
{
    g_clock.store(clock);
}
