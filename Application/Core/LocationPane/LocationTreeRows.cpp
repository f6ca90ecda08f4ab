/*
 * Reads the rows of the location tree from one database: the message folders with their record
 * counts, the area/region names, and the loggers of an area/region under the current tree filters.
 * A read failure goes to the current application state's error log, when there is one, and gives a
 * zero count, the default area/region or false. Loggers pass through AppendListed, which looks up
 * each logger's newest history row. LoggerTreeRules then decides from it whether the logger is
 * listed and which image it shows.
 */
#include "Core/LocationPane/LocationTreeRows.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/StringTable.h"

#include <memory>

namespace {
constexpr int kCountFailed = 61730; // "Fallo al leer el contador"
constexpr int kReadFailed = 61690;  // "Fallo al leer informacion desde Base Datos"
const char* const kModule = "LP";
// Columns of a logger recordset.
constexpr int kSerialColumn = 0;
constexpr int kSerialAlphabetColumn = 2;
constexpr int kActivityColumn = 3;
constexpr int kSensitivityColumn = 10;

void LogError(const QString& routine, int errorId, const QString& notes)
{
    // Nothing is logged when no application state is current.
    if (ApplicationState* app = ApplicationState::Current())
        app->WriteErrorLog(QString::fromLatin1(kModule), routine, StringTable::Text(errorId), notes);
}

// Area/region names and logger serials equal to "dummy" never become tree rows.
bool IsDummy(const QString& text)
{
    return text == QLatin1String("dummy");
}
} // namespace

LocationTreeRows::LocationTreeRows(CTavrinDoc& document)
    : m_Database(document.GetDatabase())
{
}

LocationTreeRows::LocationTreeRows(CTavrinDatabase& database)
    : m_Database(database)
{
}

QString LocationTreeRows::DefaultAreaRegion()
{
    return QStringLiteral("Tavrin");
}

QList<FolderRow> LocationTreeRows::ReadFolders()
{
    QList<FolderRow> rows;
    for (const MessageFolder& folder : MessageFolders::All()) {
        int count = 0;
        // A folder whose count fails shows a count of 0 and logs the folder's fill notes; the
        // remaining folders are still read.
        if (!m_Database.GetTableRecordCount(QString::fromLatin1(folder.table), count)) {
            count = 0;
            LogError(QStringLiteral("FilllVardel_mdb_AdditionalTreesItems"), kCountFailed,
                     QString::fromLatin1(folder.fillNotes));
        }
        rows.append({folder.kind, folder.image, MessageFolders::Label(folder, count)});
    }
    return rows;
}

QString LocationTreeRows::RecountFolder(const MessageFolder& folder)
{
    int count = 0;
    if (!m_Database.GetTableRecordCount(QString::fromLatin1(folder.table), count)) {
        count = 0;
        LogError(QString::fromLatin1(folder.updateRoutine), kCountFailed, m_Database.GetLastErrorText());
    }
    return MessageFolders::Label(folder, count);
}

int LocationTreeRows::CountOutgoing(const QString& routine)
{
    int count = 0;
    if (!m_Database.GetTableRecordCount(QStringLiteral("tOutgoingMessages"), count)) {
        count = 0;
        // An empty routine reads the count without logging a failure.
        if (!routine.isEmpty())
            LogError(routine, kCountFailed, m_Database.GetLastErrorText());
    }
    return count;
}

std::optional<QStringList> LocationTreeRows::TryReadAreaRegions()
{
    std::unique_ptr<Recordset> areas;
    // A null recordset counts as a failure, just as a false return does.
    if (!m_Database.GetAreaRegions(areas) || !areas) {
        LogError(QStringLiteral("FillVardelAreaRegion"), kReadFailed, m_Database.GetLastErrorText());
        return std::nullopt;
    }
    // An empty table gives the default area/region alone. Otherwise "dummy" rows are dropped, so a
    // table holding only "dummy" gives an empty list.
    if (areas->RowCount() == 0)
        return QStringList{DefaultAreaRegion()};
    QStringList names;
    for (const QString& name : areas->ColumnTexts(0))
        if (!IsDummy(name))
            names.append(name);
    return names;
}

QStringList LocationTreeRows::ReadAreaRegions()
{
    // A failed read gives the default area/region, so the tree still has one name to show.
    return TryReadAreaRegions().value_or(QStringList{DefaultAreaRegion()});
}

bool LocationTreeRows::ReadLoggers(const QString& areaRegion, QList<LoggerRow>& rows)
{
    const LoggerTreeFilters filters = LoggerTreeFilters::Current();
    std::unique_ptr<Recordset> loggers;
    // With the location-number filter on, the query is narrowed by that filter's text.
    const bool read = filters.locationNumber
        ? m_Database.GetNoctalsByLocationNumber(areaRegion, filters.locationNumberText, loggers)
        : m_Database.GetAreaRegionNoctals(areaRegion, loggers);
    if (!read || !loggers) {
        LogError(QStringLiteral("FillVardelDatabase"), kReadFailed, m_Database.GetLastErrorText());
        return false;
    }
    AppendListed(filters, areaRegion, *loggers, rows);
    return true;
}

bool LocationTreeRows::ReadLogger(const QString& areaRegion, const QString& serialAlphabet, QList<LoggerRow>& rows)
{
    const LoggerTreeFilters filters = LoggerTreeFilters::Current();
    std::unique_ptr<Recordset> loggers;
    // The location-number text is passed only when that filter is on, and nullptr otherwise.
    if (!m_Database.GetListedNoctal(areaRegion, filters.locationNumber ? &filters.locationNumberText : nullptr,
                                    serialAlphabet, loggers)
        || !loggers) {
        LogError(QStringLiteral("FillVardelDatabase"), kReadFailed, m_Database.GetLastErrorText());
        return false;
    }
    AppendListed(filters, areaRegion, *loggers, rows);
    return true;
}

void LocationTreeRows::AppendListed(const LoggerTreeFilters& filters, const QString& areaRegion, Recordset& loggers,
                                    QList<LoggerRow>& rows)
{
    for (loggers.MoveFirst(); !loggers.IsEOF(); loggers.MoveNext()) {
        const QString serial = loggers.Text(kSerialColumn);
        if (IsDummy(serial))
            continue;
        const QString serialAlphabet = loggers.Text(kSerialAlphabetColumn);
        const int sensitivity = loggers.Int(kSensitivityColumn);
        std::unique_ptr<Recordset> newestRow;
        // The result of the history read is not checked. FromHistory gets the row pointer, which
        // is null when none was set.
        m_Database.GetNewestNoctalHistory(serialAlphabet, serial, areaRegion, newestRow);
        const NewestReading newest = NewestReading::FromHistory(newestRow.get());
        // Leak status is derived from the sensitivity and the newest reading, and is used only to
        // decide whether the logger is listed.
        const bool inLeak = LoggerTreeRules::IsInLeak(sensitivity, newest);
        if (!LoggerTreeRules::IsListed(filters, newest, inLeak))
            continue;
        rows.append({serialAlphabet, areaRegion,
                     LoggerTreeRules::ChooseImage(sensitivity, loggers.Text(kActivityColumn), newest)});
    }
}
