/*
 * Computes the status page's counts from the database that SummaryReading chooses. CountNoctals
 * reads the active loggers and refills the summary's registered and new lists. CountNoctalsInLeak
 * then judges each logger of those lists by its newest history row, so it finds nothing until a
 * count has filled them. The leak judgement reads every logger's newest row in one statement into
 * a hash and falls back to per-logger look-ups. The newest and oldest leak times it keeps feed the
 * date texts.
 */
#include "Core/Summary/SummaryStatusCounts.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Database/SqlStatement.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/HistoryColumns.h"
#include "Core/Summary/SummaryReading.h"
#include "Core/Summary/SummaryState.h"

#include <QHash>

using namespace HistoryColumns;

CSummaryStatusCounts::CSummaryStatusCounts(ApplicationState& app, SummaryState& summary)
    : m_App(app)
    , m_Summary(summary)
    , m_Database(app.Services())
{
}

bool CSummaryStatusCounts::CountNoctals()
{
    // The reading object lives to the end of the method, keeping its connection open while the
    // recordset is read.
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    std::unique_ptr<Recordset> loggers;
    bool counted = false;
    if (database.GetActiveNoctalList(loggers)) {
        int rows = 0;
        // rows comes back as the active count, and the registered and new counts are taken from
        // the sizes of the lists it filled.
        database.SplitRegisteredNoctals(*loggers, rows, m_Summary.m_RegisteredSerials, m_Summary.m_NewSerials);
        m_ActiveCount = rows;
        m_RegisteredCount = static_cast<int>(m_Summary.m_RegisteredSerials.size());
        m_NewCount = static_cast<int>(m_Summary.m_NewSerials.size());
        counted = true;
    }
    return counted;
}

bool CSummaryStatusCounts::CountNoctalsInLeak()
{
    // What judging one logger needs: its setting and its newest history row.
    struct Newest
    {
        int setting = CPipeSensitivity::kDefaultSetting;
        bool hasHistory = false;
        QString status;
        int level = 0;
        int spread = 0;
        // Read as a date only for a logger in leak.
        QVariant storedTime;
    };
    // The lists are copied before reading, registered first; if both are empty, the count is zero.
    const QStringList serialAlphabets = m_Summary.m_RegisteredSerials + m_Summary.m_NewSerials;
    m_LeakCount = 0;
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    // Every active logger with its newest row, read in one statement rather
    // than one look-up per logger; a logger missing from it is looked up alone.
    QHash<QString, Newest> known;
    std::unique_ptr<Recordset> active;
    if (database.GetActiveNoctalsWithNewestHistory(active)) {
        using namespace ActiveNewestColumns;
        for (active->MoveFirst(); !active->IsEOF(); active->MoveNext()) {
            Newest newest;
            newest.setting = active->Int(kSetting);
            newest.hasHistory = !active->IsNull(kNewestEventId);
            // The joined row holds the newest history's columns starting at kNewest, at the same
            // offsets as in a history row read alone.
            newest.status = active->Text(kNewest + kHistoryStatus);
            newest.level = active->Int(kNewest + kHistoryLevel);
            newest.spread = active->Int(kNewest + kHistorySpread);
            newest.storedTime = active->Value(kNewest + kHistoryDate);
            // A serial seen twice keeps the later row, because QHash::insert replaces.
            known.insert(active->Text(kSerialAlphabet), newest);
        }
    }
    for (const QString& serialAlphabet : serialAlphabets) {
        Newest newest;
        if (const auto found = known.constFind(serialAlphabet); found != known.constEnd()) {
            newest = found.value();
        } else {
            // Also reached for every logger when the bulk read failed and the hash is empty.
            CNoctalRecord logger;
            logger.SerialAlphabet = serialAlphabet;
            database.GetNoctalBySerialAlphabet(logger);
            newest.setting = logger.SensitivityFilter;
            std::unique_ptr<Recordset> history;
            if (database.GetNewestNoctalHistoryBySerialAlphabet(serialAlphabet, history) && !history->IsEOF()) {
                newest.hasHistory = true;
                newest.status = history->Text(kHistoryStatus);
                newest.level = history->Int(kHistoryLevel);
                newest.spread = history->Int(kHistorySpread);
                newest.storedTime = history->Value(kHistoryDate);
            }
        }
        if (!newest.hasHistory
            || !CPipeSensitivity::IsLeakDay(newest.setting, newest.status, newest.level, newest.spread))
            continue;
        // Counted before the date is read, so a leak row with an unreadable date is counted but
        // moves neither date.
        ++m_LeakCount;
        const QDateTime time = SqlStatement::ParseDateTime(newest.storedTime);
        if (!time.isValid())
            continue;
        // Times 5, 3 and 7 in turn give newest 5 and oldest 5, then oldest 3, then newest 7.
        if (!m_NewestLeakTime.isValid() || time > m_NewestLeakTime) {
            m_NewestLeakTime = time;
            if (!m_OldestLeakTime.isValid())
                m_OldestLeakTime = time;
        } else if (time < m_OldestLeakTime) {
            m_OldestLeakTime = time;
        }
    }
    // True on every path, even when no logger could be read.
    return true;
}

QString CSummaryStatusCounts::DateText(const QDateTime& time) const
{
    if (!time.isValid())
        return {};
    return m_App.FormatDate(time.toString(QStringLiteral("MM/dd/yy")));
}

QString CSummaryStatusCounts::GetNewestLeakText() const
{
    return DateText(m_NewestLeakTime);
}

QString CSummaryStatusCounts::GetOldestLeakText() const
{
    return DateText(m_OldestLeakTime);
}
