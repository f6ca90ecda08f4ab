/*
 * Keeps each countdown as an absolute expiry on one shared monotonic clock, so every check
 * compares against the same time base.
 */
#include "Core/Platform/Timeout.h"

#include <QElapsedTimer>

CTimeout::CTimeout(qint64 milliseconds)
{
    Start(milliseconds);
}

void CTimeout::Start(qint64 milliseconds)
{
    m_Duration = milliseconds;
    m_Expiry = Now() + milliseconds;
}

bool CTimeout::IsExpired() const
{
    return Now() >= m_Expiry;
}

qint64 CTimeout::Remaining() const
{
    return qMax<qint64>(0, m_Expiry - Now());
}

qint64 CTimeout::Now()
{
    // Started on first use; C++ makes this static's initialisation thread-safe.
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}
