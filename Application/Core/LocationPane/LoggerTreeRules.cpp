/*
 * Turns a logger's newest history row into the tree's decisions. FromHistory copies the row's
 * status, level, spread and alarm columns, IsInLeak passes them to the pipe-sensitivity leak-day
 * rule, and ChooseImage and IsListed both build on that leak result. LoggerTreeFilters::Current
 * takes a snapshot of the application's list filters, so a fill applies the same values to every
 * logger.
 */
#include "Core/LocationPane/LoggerTreeRules.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/Recordset.h"
#include "Core/LocationPane/TreeImage.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/ListFilter.h"

namespace {
// Columns of a logger history recordset.
constexpr int kStatusColumn = 5;
constexpr int kLevelColumn = 6;
constexpr int kSpreadColumn = 7;
constexpr int kAlarmTriggeredColumn = 14;
// A serial alphabet's "(" stands after eight serial characters and a blank.
constexpr int kSerialAlphabetBracket = 9;
} // namespace

NewestReading NewestReading::FromHistory(const Recordset* history)
{
    NewestReading newest;
    // Only the cursor's current row is read, and the cursor is not moved; an empty recordset, or
    // one before its first row, gives a reading with present false.
    if (!history || history->IsEOF() || history->IsBOF())
        return newest;
    newest.present = true;
    newest.status = history->Text(kStatusColumn);
    newest.level = history->Int(kLevelColumn);
    newest.spread = history->Int(kSpreadColumn);
    newest.alarmTriggered = history->Text(kAlarmTriggeredColumn);
    return newest;
}

LoggerTreeFilters LoggerTreeFilters::Current()
{
    LoggerTreeFilters filters;
    const ApplicationState* app = ApplicationState::Current();
    // Without an application every filter stays off, so IsListed lists every logger.
    if (!app)
        return filters;
    const ListFilter& list = app->GetListFilter();
    filters.date = list.m_bFilterDate != 0;
    filters.leakOnly = list.m_bFilterLeakOnly != 0;
    filters.noLeakOnly = list.m_bFilterNoLeakOnly != 0;
    filters.locationNumber = list.m_bFilterLocationNumber != 0;
    filters.locationNumberText = list.m_FilterLocationNumber;
    return filters;
}

namespace LoggerTreeRules {

bool IsInLeak(int sensitivity, const NewestReading& newest)
{
    return newest.present && CPipeSensitivity::IsLeakDay(sensitivity, newest.status, newest.level, newest.spread);
}

int ChooseImage(int sensitivity, const QString& activity, const NewestReading& newest)
{
    using namespace TreeImage;
    const bool active = activity == QLatin1String("ACTIVE");
    const bool leak = IsInLeak(sensitivity, newest);
    const bool alarm = newest.present && !newest.alarmTriggered.isEmpty();
    // The default setting picks from the Logger* pictures and any other setting from the
    // LoggerSet* ones; alarm, activity and leak then select one of eight. Example: a non-default
    // setting, inactive, in leak and without alarm gives LoggerSetInactiveLeak.
    if (sensitivity == CPipeSensitivity::kDefaultSetting) {
        if (alarm)
            return active ? (leak ? LoggerActiveLeakAlarm : LoggerActiveAlarm)
                          : (leak ? LoggerInactiveLeakAlarm : LoggerInactiveAlarm);
        return active ? (leak ? LoggerActiveLeak : LoggerActive) : (leak ? LoggerInactiveLeak : LoggerInactive);
    }
    if (alarm)
        return active ? (leak ? LoggerSetActiveLeakAlarm : LoggerSetActiveAlarm)
                      : (leak ? LoggerSetInactiveLeakAlarm : LoggerSetInactiveAlarm);
    return active ? (leak ? LoggerSetActiveLeak : LoggerSetActive) : (leak ? LoggerSetInactiveLeak : LoggerSetInactive);
}

bool IsListed(const LoggerTreeFilters& filters, const NewestReading& newest, bool inLeak)
{
    // Checked first, so a logger without a reading is dropped even when both leak filters are on.
    if ((filters.date || filters.leakOnly || filters.noLeakOnly) && !newest.present)
        return false;
    if (filters.leakOnly && filters.noLeakOnly)
        return true;
    if (filters.noLeakOnly)
        return !inLeak;
    if (filters.leakOnly)
        return inLeak;
    return true;
}

QString ReselectLabel(const QString& selectedLabel)
{
    // Example: "12345678 (a)" has its "(" at index 9 and is returned; a label with no "(" or one
    // elsewhere gives empty.
    return selectedLabel.indexOf(QLatin1Char('(')) == kSerialAlphabetBracket ? selectedLabel : QString();
}

} // namespace LoggerTreeRules
