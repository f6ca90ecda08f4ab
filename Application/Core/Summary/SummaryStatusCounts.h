#pragma once
// The counts of the summary's status page: the active loggers of the current
// database, how many are registered (a location number or an address) and
// how many new, and how many are in leak by their newest history row, with
// the newest and oldest date of those rows. Counting the loggers refills the
// summary's registered and new lists, which the administration pages list.

#include "Core/Database/TavrinDatabase.h"

#include <QDateTime>
#include <QString>

class ApplicationState;
struct SummaryState;

class CSummaryStatusCounts
{
public:
    CSummaryStatusCounts(ApplicationState& app, SummaryState& summary);

    // Fills the three logger counts. False when the active loggers cannot be
    // read: the counts and the summary's lists keep what they held.
    bool CountNoctals();
    // Judges the newest history row of every logger of the registered and
    // new lists, in that order; a logger without readable history is not in
    // leak.
    bool CountNoctalsInLeak();

    int GetActiveCount() const { return m_ActiveCount; }
    int GetRegisteredCount() const { return m_RegisteredCount; }
    int GetNewCount() const { return m_NewCount; }
    int GetLeakCount() const { return m_LeakCount; }
    // Invalid until a logger in leak was found.
    QDateTime GetNewestLeakTime() const { return m_NewestLeakTime; }
    QDateTime GetOldestLeakTime() const { return m_OldestLeakTime; }
    // The dates in the operator's date form; empty while there is none.
    QString GetNewestLeakText() const;
    QString GetOldestLeakText() const;

private:
    QString DateText(const QDateTime& time) const;

    ApplicationState& m_App;
    SummaryState& m_Summary;
    CTavrinDatabase m_Database;
    int m_ActiveCount = 0;
    int m_RegisteredCount = 0;
    int m_NewCount = 0;
    int m_LeakCount = 0;
    QDateTime m_NewestLeakTime;
    QDateTime m_OldestLeakTime;
};
