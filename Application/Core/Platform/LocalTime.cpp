/*
 * Builds a time-ordered table of the zone's offset changes once and answers lookups by binary
 * search in it, asking the zone itself only outside the table. Local dates come from adding the
 * offset and splitting whole days, while local times are turned back by guessing the offset and
 * checking it.
 */
#include "Core/Platform/LocalTime.h"

#include <algorithm>

namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kJulianDayOf1970 = 2440588;

// Floor division: days before 1970 round down.
qint64 DaysOf(qint64 seconds)
{
    // Example: -1 gives -((1 + 86399) / 86400) = -1, the last day of 1969, where plain division
    // would give 0.
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

// The date and time fields read as if they were UTC.
qint64 CivilSeconds(const QDate& date, const QTime& time)
{
    return (date.toJulianDay() - kJulianDayOf1970) * kSecondsPerDay + time.msecsSinceStartOfDay() / 1000;
}

} // namespace

LocalTime::LocalTime(const QTimeZone& zone)
    : m_Zone(zone)
{
    // An invalid zone is replaced by UTC, so every later lookup has a zone to ask.
    if (!m_Zone.isValid())
        m_Zone = QTimeZone::utc();
    const QDateTime start = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QDateTime end(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC);
    m_TableEnd = end.toSecsSinceEpoch();
    // The offset at the table's start is in force for moments before the first change in it.
    m_FirstOffset = m_Zone.offsetFromUtc(start);
    if (!m_Zone.hasTransitions())
        return;
    for (const QTimeZone::OffsetData& change : m_Zone.transitions(start, end))
        m_Changes.push_back({change.atUtc.toSecsSinceEpoch(), change.offsetFromUtc});
}

const LocalTime& LocalTime::System()
{
    static const LocalTime system(QTimeZone::systemTimeZone());
    return system;
}

int LocalTime::OffsetFromUtc(qint64 secsSinceEpoch) const
{
    // Before 1970 or from 2100 on, the table holds nothing, so the zone is asked directly.
    if (secsSinceEpoch < 0 || secsSinceEpoch >= m_TableEnd)
        return m_Zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(secsSinceEpoch, Qt::UTC));
    const auto after = std::upper_bound(m_Changes.begin(), m_Changes.end(), secsSinceEpoch,
                                        [](qint64 moment, const Change& change) { return moment < change.at; });
    // A moment equal to a change's time already takes that change's offset.
    return after == m_Changes.begin() ? m_FirstOffset : std::prev(after)->offset;
}

qint64 LocalTime::ToSecsSinceEpoch(const QDate& date, const QTime& time) const
{
    const qint64 civil = CivilSeconds(date, time.isValid() ? time : QTime(0, 0));
    // The offset at the civil time read as UTC is right except within a
    // change's offset of the change; one more look settles it.
    const int guess = OffsetFromUtc(civil);
    const qint64 moment = civil - guess;
    const int actual = OffsetFromUtc(moment);
    if (actual == guess)
        return moment;
    // Example: with a change from +3600 to +7200 at 01:00 UTC, civil 02:30 guesses +7200, gives
    // 00:30 UTC whose offset is +3600; 01:30 UTC has +7200, so neither fits and 01:30 UTC is
    // returned.
    const qint64 other = civil - actual;
    if (OffsetFromUtc(other) == actual)
        return other;
    // Skipped by the change: read with the offset before it.
    return civil - std::min(guess, actual);
}

QDate LocalTime::ToDate(qint64 secsSinceEpoch) const
{
    return QDate::fromJulianDay(DaysOf(secsSinceEpoch + OffsetFromUtc(secsSinceEpoch)) + kJulianDayOf1970);
}

QDateTime LocalTime::ToDateTime(qint64 secsSinceEpoch) const
{
    const int offset = OffsetFromUtc(secsSinceEpoch);
    const qint64 civil = secsSinceEpoch + offset;
    const qint64 days = DaysOf(civil);
    // Floor division keeps the time of day between 0 and 86399 seconds, even before 1970.
    return QDateTime(QDate::fromJulianDay(days + kJulianDayOf1970),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>((civil - days * kSecondsPerDay) * 1000)),
                     Qt::OffsetFromUTC, offset);
}
