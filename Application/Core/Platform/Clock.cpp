/*
 * Supplies the system clock, and trims any clock's time to the whole second by subtracting its
 * milliseconds.
 */
#include "Core/Platform/Clock.h"

namespace {

class SystemClock : public Clock
{
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

} // namespace

QDateTime Clock::NowToTheSecond() const
{
    const QDateTime now = Now();
    return now.addMSecs(-now.time().msec());
}

const Clock& Clock::System()
{
    static const SystemClock clock;
    return clock;
}
