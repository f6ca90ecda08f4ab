#pragma once
// How the location tree shows a logger: whether its newest reading is a
// leak, which picture it gets, whether the list filters let it through,
// and which logger is selected again after its area/region is refilled.

#include <QString>

class Recordset;

// The newest history row of a logger, as far as the tree reads it.
struct NewestReading
{
    bool present = false; // false: the logger has no history row (in the date range)
    QString status;
    int level = 0;
    int spread = 0;
    QString alarmTriggered; // empty when the reading raised no alarm

    // The current row of a history recordset (columns of GetNoctalHistory);
    // not present when the recordset is null or has no row.
    static NewestReading FromHistory(const Recordset* history);
};

// The list filters that decide which loggers the tree lists.
struct LoggerTreeFilters
{
    bool date = false;
    bool leakOnly = false;
    bool noLeakOnly = false;
    bool locationNumber = false;
    QString locationNumberText;

    // The application's filters, or none without an application.
    static LoggerTreeFilters Current();
};

namespace LoggerTreeRules {
// The pipe-sensitivity setting's leak-day rule on the newest reading; a
// logger without history is not in leak.
bool IsInLeak(int sensitivity, const NewestReading& newest);
// A TreeImage::Index. Any activity other than "ACTIVE" shows as inactive.
int ChooseImage(int sensitivity, const QString& activity, const NewestReading& newest);
// With the date or either leak filter on, a logger without history is not
// listed; with both leak filters on, every other logger is.
bool IsListed(const LoggerTreeFilters& filters, const NewestReading& newest, bool inLeak);
// The label to select again after a refill: a logger's serial alphabet
// ("12345678 (a)", its "(" after eight serial characters and a blank), else empty.
QString ReselectLabel(const QString& selectedLabel);
} // namespace LoggerTreeRules
