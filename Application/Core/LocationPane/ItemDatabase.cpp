/*
 * Makes a tree item's database current before its command runs, and falls back to the database
 * that was current when the switch fails.
 */
#include "Core/LocationPane/ItemDatabase.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {
constexpr int kNoticeSeconds = 5;
} // namespace

bool SwitchToItemDatabase(CTavrinDoc& document, const QString& path)
{
    // An empty path fails at once, with no notice and no log line.
    if (path.isEmpty())
        return false;
    QString reason;
    if (document.SetCurrentDatabase(path, &reason))
        return true;
    const CoreServices& services = document.GetDatabase().GetServices();
    // The setting still names the database that was current.
    const QString previous = services.settings.GetDatabaseName();
    // The earlier database is reopened only when the failed open left no database open and the
    // earlier one has another path.
    if (!document.GetDatabase().IsOpen() && !previous.isEmpty() && previous != path)
        document.SetCurrentDatabase(previous);
    services.userInterface.ShowTimedNotice(StringTable::Format(IDS_DATABASE_OPEN_FAILED_REASON, {reason}),
                                           kNoticeSeconds, UserInterface::Icon::Warning);
    services.logs.WriteErrorLog(QStringLiteral("LP"), QStringLiteral("SwitchToItemDatabase"), reason, path);
    return false;
}

bool MakeItemDatabaseCurrent(CTavrinDoc& document, const QString& path)
{
    const CTavrinDatabase& database = document.GetDatabase();
    // The database must be both open and at the same path. A matching path on a closed database
    // still goes through the switch.
    if (database.IsOpen() && database.GetPath() == path)
        return true;
    return SwitchToItemDatabase(document, path);
}
