/*
 * Checks the rules of LoggerTreeRules on values built in memory, with no database: whether the
 * newest reading means a leak, which picture a logger gets, whether the list filters keep it, and
 * which selected label is selected again. Reading builds a present NewestReading, while a default
 * NewestReading stands for a logger with no history row. Each test walks a table of cases and
 * prints its inputs on failure.
 */
#include "Core/LocationPane/LoggerTreeRules.h"

#include "Core/LocationPane/TreeImage.h"

#include <gtest/gtest.h>

namespace {

// present is set to true; without it the other fields are not used as a reading.
NewestReading Reading(const char* status, int level, int spread, const char* alarm = "")
{
    NewestReading newest;
    newest.present = true;
    newest.status = QString::fromLatin1(status);
    newest.level = level;
    newest.spread = spread;
    newest.alarmTriggered = QString::fromLatin1(alarm);
    return newest;
}

TEST(LoggerTreeRulesTest, TheStandardSettingTakesTheStoredStatusAnyOtherLevelMinusSpread)
{
    const struct
    {
        int n;
        NewestReading newest;
        bool leak;
    } cases[] = {
        {15, Reading("Leak", 0, 0), true},     {15, Reading("No Leak", 90, 0), false},
        {15, Reading("leak", 40, 0), false},                                        // the status must be exactly "Leak"
        {8, Reading("No Leak", 30, 20), true}, {8, Reading("Leak", 28, 20), false}, // 8 is not greater than 8
        {8, Reading("Leak", 29, 20), true},    {15, NewestReading(), false},
        {8, NewestReading(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoggerTreeRules::IsInLeak(c.n, c.newest), c.leak)
            << c.n << " " << qPrintable(c.newest.status) << " " << c.newest.level << "-" << c.newest.spread;
}

TEST(LoggerTreeRulesTest, ThePictureTellsSettingAlarmActivityAndLeak)
{
    const NewestReading leak = Reading("Leak", 40, 10);
    const NewestReading dry = Reading("No Leak", 10, 8);
    const NewestReading leakAlarm = Reading("Leak", 40, 10, "Alarma");
    const NewestReading dryAlarm = Reading("No Leak", 10, 8, "Alarma");
    const NewestReading none;
    const struct
    {
        int n;
        const NewestReading& newest;
        const char* activity;
        int image;
    } cases[] = {
        {15, leak, "ACTIVE", 12},
        {15, dry, "ACTIVE", 11},
        {15, leak, "INACTIVE", 14},
        {15, dry, "INACTIVE", 13},
        {15, leakAlarm, "ACTIVE", 17},
        {15, dryAlarm, "ACTIVE", 16},
        {15, leakAlarm, "INACTIVE", 19},
        {15, dryAlarm, "INACTIVE", 18},
        {8, leak, "ACTIVE", 20},
        {8, dry, "ACTIVE", 22},
        {8, leak, "INACTIVE", 24},
        {8, dry, "INACTIVE", 26},
        {8, leakAlarm, "ACTIVE", 21},
        {8, dryAlarm, "ACTIVE", 23},
        {8, leakAlarm, "INACTIVE", 25},
        {8, dryAlarm, "INACTIVE", 27},
        {15, none, "ACTIVE", 11},
        {15, none, "INACTIVE", 13},
        {15, none, "", 13},
        {8, none, "ACTIVE", 22},
        {8, none, "INACTIVE", 26},
        {8, none, "RETIRED", 26},
        {15, dry, "RETIRED", 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoggerTreeRules::ChooseImage(c.n, QString::fromLatin1(c.activity), c.newest), c.image)
            << c.n << " " << c.activity << " " << qPrintable(c.newest.status) << " alarm "
            << qPrintable(c.newest.alarmTriggered);
}

// IsListed takes the leak state as its own argument, so the "dry" cases reuse the leak reading.
// Only whether a reading exists and the inLeak flag matter. With both leak filters on, either
// state is listed.
TEST(LoggerTreeRulesTest, TheLeakFiltersAndTheDateFilterHideLoggers)
{
    LoggerTreeFilters none;
    LoggerTreeFilters leakOnly;
    leakOnly.leakOnly = true;
    LoggerTreeFilters noLeakOnly;
    noLeakOnly.noLeakOnly = true;
    LoggerTreeFilters both = leakOnly;
    both.noLeakOnly = true;
    LoggerTreeFilters date;
    date.date = true;
    LoggerTreeFilters location;
    location.locationNumber = true;
    const NewestReading reading = Reading("Leak", 40, 10);
    const NewestReading missing;
    const struct
    {
        const char* name;
        const LoggerTreeFilters& filters;
        const NewestReading& newest;
        bool inLeak;
        bool listed;
    } cases[] = {
        {"none, leak", none, reading, true, true},
        {"none, no history", none, missing, false, true},
        {"leak only, leak", leakOnly, reading, true, true},
        {"leak only, dry", leakOnly, reading, false, false},
        {"leak only, no history", leakOnly, missing, false, false},
        {"no leak only, dry", noLeakOnly, reading, false, true},
        {"no leak only, leak", noLeakOnly, reading, true, false},
        {"no leak only, no history", noLeakOnly, missing, false, false},
        {"both, leak", both, reading, true, true},
        {"both, dry", both, reading, false, true},
        {"both, no history", both, missing, false, false},
        {"date, history", date, reading, false, true},
        {"date, no history in range", date, missing, false, false},
        {"location number, no history", location, missing, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoggerTreeRules::IsListed(c.filters, c.newest, c.inLeak), c.listed) << c.name;
}

TEST(LoggerTreeRulesTest, OnlyASerialAlphabetIsSelectedAgain)
{
    const struct
    {
        const char* selected;
        const char* reselect;
    } cases[] = {
        {"12345678 (a)", "12345678 (a)"},
        {"12345678 (ab)", "12345678 (ab)"},
        {"1234567 (a)", ""},
        {"Centro", ""},
        {"SMS Enviados (3)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoggerTreeRules::ReselectLabel(QString::fromLatin1(c.selected)), QString::fromLatin1(c.reselect))
            << c.selected;
}

} // namespace
