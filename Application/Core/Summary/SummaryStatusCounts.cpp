#include "Core/Summary/SummaryStatusCounts.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/HistoryColumns.h"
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
    m_Database.OpenDatabase(m_App.GetSettings().GetDatabaseName());
    std::unique_ptr<Recordset> loggers;
    bool counted = false;
    if (m_Database.GetActiveNoctalList(loggers)) {
        int rows = 0;
        m_Database.SplitRegisteredNoctals(*loggers, rows, m_Summary.m_RegisteredSerials, m_Summary.m_NewSerials);
        m_ActiveCount = rows;
        m_RegisteredCount = static_cast<int>(m_Summary.m_RegisteredSerials.size());
        m_NewCount = static_cast<int>(m_Summary.m_NewSerials.size());
        counted = true;
    }
    m_Database.CloseDatabase();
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
        QDateTime time;
    };
    const QStringList serialAlphabets = m_Summary.m_RegisteredSerials + m_Summary.m_NewSerials;
    m_LeakCount = 0;
    m_Database.OpenDatabase(m_App.GetSettings().GetDatabaseName());
    // Every active logger with its newest row, read in one statement rather
    // than one look-up per logger; a logger missing from it is looked up alone.
    QHash<QString, Newest> known;
    std::unique_ptr<Recordset> active;
    if (m_Database.GetActiveNoctalsWithNewestHistory(active)) {
        using namespace ActiveNewestColumns;
        for (active->MoveFirst(); !active->IsEOF(); active->MoveNext()) {
            Newest newest;
            newest.setting = active->Int(kSetting);
            newest.hasHistory = !active->IsNull(kNewestEventId);
            newest.status = active->Text(kNewest + kHistoryStatus);
            newest.level = active->Int(kNewest + kHistoryLevel);
            newest.spread = active->Int(kNewest + kHistorySpread);
            newest.time = active->DateTime(kNewest + kHistoryDate);
            known.insert(active->Text(kSerialAlphabet), newest);
        }
    }
    for (const QString& serialAlphabet : serialAlphabets) {
        Newest newest;
        if (const auto found = known.constFind(serialAlphabet); found != known.constEnd()) {
            newest = found.value();
        } else {
            CNoctalRecord logger;
            logger.SerialAlphabet = serialAlphabet;
            m_Database.GetNoctalBySerialAlphabet(logger);
            newest.setting = logger.SensitivityFilter;
            std::unique_ptr<Recordset> history;
            if (m_Database.GetNewestNoctalHistoryBySerialAlphabet(serialAlphabet, history) && !history->IsEOF()) {
                newest.hasHistory = true;
                newest.status = history->Text(kHistoryStatus);
                newest.level = history->Int(kHistoryLevel);
                newest.spread = history->Int(kHistorySpread);
                newest.time = history->DateTime(kHistoryDate);
            }
        }
        if (!newest.hasHistory
            || !CPipeSensitivity::IsLeakDay(newest.setting, newest.status, newest.level, newest.spread))
            continue;
        ++m_LeakCount;
        const QDateTime& time = newest.time;
        if (!time.isValid())
            continue;
        if (!m_NewestLeakTime.isValid() || time > m_NewestLeakTime) {
            m_NewestLeakTime = time;
            if (!m_OldestLeakTime.isValid())
                m_OldestLeakTime = time;
        } else if (time < m_OldestLeakTime) {
            m_OldestLeakTime = time;
        }
    }
    m_Database.CloseDatabase();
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
