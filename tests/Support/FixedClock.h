#pragma once
// A clock that shows whatever time the test sets.

#include "Core/Platform/Clock.h"

class FixedClock : public Clock
{
public:
    FixedClock() = default;
    explicit FixedClock(const QDateTime& time)
        : now(time)
    {
    }

    QDateTime Now() const override { return now; }

    QDateTime now;
};
