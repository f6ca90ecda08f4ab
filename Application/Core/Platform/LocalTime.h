#pragma once
// Local civil time in one time zone, with the zone's rules read once.
//
// The C library's mktime and localtime look the zone file up again on every
// call (QDateTime's local time goes through them), which made local dates
// the main cost of parsing a report. This class keeps the zone's offsets
// from 1970 to 2100 in a table and converts by arithmetic; it is read-only
// after construction, so any thread may use it.

#include <QDateTime>
#include <QTimeZone>

#include <vector>

class LocalTime
{
public:
    explicit LocalTime(const QTimeZone& zone);

    // The host's zone, read at the first call.
    static const LocalTime& System();

    // Seconds since 1970 (UTC) of a local date and time, as mktime gives
    // them: a time skipped by a change to summer time is read with the
    // offset in force before the change.
    qint64 ToSecsSinceEpoch(const QDate& date, const QTime& time) const;

    // The local date, and date and time, of seconds since 1970 (UTC). The
    // date and time carry the zone's offset at that moment.
    QDate ToDate(qint64 secsSinceEpoch) const;
    QDateTime ToDateTime(qint64 secsSinceEpoch) const;

    // Offset from UTC in seconds at a moment.
    int OffsetFromUtc(qint64 secsSinceEpoch) const;

private:
    struct Change
    {
        qint64 at; // seconds since 1970 (UTC)
        int offset;
    };

    QTimeZone m_Zone;
    int m_FirstOffset = 0;         // in force before the first change
    std::vector<Change> m_Changes; // in time order
    qint64 m_TableEnd = 0;         // later moments ask the zone itself
};
