#include "Core/Summary/SummaryStatusCounts.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/HistoryColumns.h"

#include <QHash>

using namespace HistoryColumns;

namespace {
// Columns of CTavrinDatabase::GetActiveNoctalList.
constexpr int kActiveSerialAlphabet = 0;
constexpr int kActiveSensitivity = 6;
} // namespace

CSummaryStatusCounts::CSummaryStatusCounts(ApplicationState& app)
    : m_App(app)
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
        m_Database.SplitRegisteredNoctals(*loggers, rows);
        m_ActiveCount = rows;
        m_RegisteredCount = static_cast<int>(m_App.m_RegisteredSerials.size());
        m_NewCount = static_cast<int>(m_App.m_NewSerials.size());
        counted = true;
    }
    m_Database.CloseDatabase();
    return counted;
}

bool CSummaryStatusCounts::CountNoctalsInLeak()
{
    const QStringList serialAlphabets = m_App.m_RegisteredSerials + m_App.m_NewSerials;
    m_LeakCount = 0;
    m_Database.OpenDatabase(m_App.GetSettings().GetDatabaseName());
    // The active loggers' settings, read in one list rather than one look-up
    // per logger; a logger missing from it is looked up alone.
    QHash<QString, int> settings;
    std::unique_ptr<Recordset> active;
    if (m_Database.GetActiveNoctalList(active))
        for (active->MoveFirst(); !active->IsEOF(); active->MoveNext())
            settings.insert(active->Text(kActiveSerialAlphabet), active->Int(kActiveSensitivity));
    for (const QString& serialAlphabet : serialAlphabets) {
        CNoctalRecord logger;
        logger.SerialAlphabet = serialAlphabet;
        if (const auto known = settings.constFind(serialAlphabet); known != settings.constEnd())
            logger.SensitivityFilter = known.value();
        else
            m_Database.GetNoctalBySerialAlphabet(logger);
        std::unique_ptr<Recordset> history;
        if (!m_Database.GetNewestNoctalHistoryBySerialAlphabet(serialAlphabet, history) || history->IsEOF())
            continue;
        if (!CPipeSensitivity::IsLeakDay(logger.SensitivityFilter, history->Text(kHistoryStatus),
                                         history->Int(kHistoryLevel), history->Int(kHistorySpread)))
            continue;
        ++m_LeakCount;
        const QDateTime time = history->DateTime(kHistoryDate);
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
