#include "Core/Platform/LocalTime.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Zones with summer time north and south, one without, one east of UTC
// by a fraction of an hour.
const char* const kZones[] = {"Europe/Madrid", "America/New_York", "Australia/Sydney", "UTC", "Asia/Kolkata"};

TEST(LocalTimeTest, LocalDatesAndTimesAgreeWithTheZone)
{
    for (const char* id : kZones) {
        const QTimeZone zone(id);
        ASSERT_TRUE(zone.isValid()) << id;
        const LocalTime local(zone);
        // Every 37 minutes over two years that include changes of summer
        // time, and a stretch before 1970 and after 2100.
        for (const qint64 first : {qint64(1640995200), qint64(-86400 * 40), qint64(4102444800) - 86400 * 2}) {
            for (qint64 moment = first; moment < first + 2 * 366 * 86400; moment += 37 * 60) {
                const QDateTime expected = QDateTime::fromSecsSinceEpoch(moment, zone);
                const QDateTime converted = local.ToDateTime(moment);
                ASSERT_EQ(local.ToDate(moment), expected.date()) << id << " " << moment;
                ASSERT_EQ(converted.date(), expected.date()) << id << " " << moment;
                ASSERT_EQ(converted.time(), expected.time()) << id << " " << moment;
                ASSERT_EQ(converted.toSecsSinceEpoch(), moment) << id << " " << moment;
                if (first < 0 || first > 2000000000)
                    moment += 86400 * 20;
            }
        }
    }
}

TEST(LocalTimeTest, MidnightsAndReadingTimesGiveTheZonesMoment)
{
    for (const char* id : kZones) {
        const QTimeZone zone(id);
        const LocalTime local(zone);
        for (QDate day(2021, 1, 1); day < QDate(2024, 1, 1); day = day.addDays(1)) {
            for (const QTime time : {QTime(0, 0), QTime(1, 1), QTime(4, 0), QTime(12, 30, 15), QTime(23, 59, 59)}) {
                const qint64 expected = QDateTime(day, time, zone).toSecsSinceEpoch();
                // Times repeated or skipped by a change have their own test.
                if (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(expected - 3 * 3600, Qt::UTC))
                    != zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(expected + 3 * 3600, Qt::UTC)))
                    continue;
                ASSERT_EQ(local.ToSecsSinceEpoch(day, time), expected) << id << " " << qPrintable(day.toString());
            }
        }
    }
}

// Around a change of summer time the moment is the one the C library's
// mktime gives when it is left to find out whether summer time applies.
TEST(LocalTimeTest, TimesAroundAChangeReadAsMktimeReadsThem)
{
    const struct
    {
        const char* zone;
        QDate day;
        QTime time;
        QDateTime utc;
    } cases[] = {
        // 02:00 CET became 03:00 CEST; 02:30 never happened.
        {"Europe/Madrid", QDate(2023, 3, 26), QTime(2, 30), QDateTime(QDate(2023, 3, 26), QTime(1, 30), Qt::UTC)},
        // 03:00 CEST became 02:00 CET; 02:30 happened twice.
        {"Europe/Madrid", QDate(2021, 10, 31), QTime(2, 30), QDateTime(QDate(2021, 10, 31), QTime(1, 30), Qt::UTC)},
        // 02:00 EDT became 01:00 EST; 01:01 happened twice.
        {"America/New_York", QDate(2021, 11, 7), QTime(1, 1), QDateTime(QDate(2021, 11, 7), QTime(5, 1), Qt::UTC)},
        {"America/New_York", QDate(2021, 11, 7), QTime(3, 0), QDateTime(QDate(2021, 11, 7), QTime(8, 0), Qt::UTC)},
    };
    for (const auto& c : cases) {
        const LocalTime local{QTimeZone(c.zone)};
        EXPECT_EQ(local.ToSecsSinceEpoch(c.day, c.time), c.utc.toSecsSinceEpoch()) << c.zone;
    }
}

} // namespace
