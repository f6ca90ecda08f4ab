#pragma once
// The one source of "now" in Core: the PC's local time. Whoever needs the
// time is handed a Clock when it is made; tests hand in one they set.

#include <QDateTime>

class Clock
{
public:
    virtual ~Clock() = default;

    // The PC's local time, milliseconds included.
    virtual QDateTime Now() const = 0;
    // The same to the whole second, as logs, messages and rows keep it.
    QDateTime NowToTheSecond() const;

    // The PC's own clock.
    static const Clock& System();
};
