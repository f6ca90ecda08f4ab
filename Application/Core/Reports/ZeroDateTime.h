#pragma once
// The zero of the date-time values that records carry: 30 December 1899,
// midnight, local time (day 0 of the date-time type the stored data comes from).

#include <QDateTime>

inline QDateTime ZeroDateTime()
{
    // Made once: every local date-time made costs a look-up of the zone.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}
