#include "Core/DataExchange/HostClock.h"

#include <atomic>

namespace {

std::atomic<HostClockFunction> g_clock{nullptr};

} // namespace

QDateTime HostLocalTime()
{
    if (const HostClockFunction clock = g_clock.load())
        return clock();
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

void SetHostClockForTesting(HostClockFunction clock)
{
    g_clock.store(clock);
}
