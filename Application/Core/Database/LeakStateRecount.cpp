#include "Core/Database/LeakStateRecount.h"

#include "Core/Database/Recordset.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

namespace {

// What the leak-state monitor gives back for a row without a date.
const QString kNoLeakDate = QStringLiteral("-1/-1/-1");

} // namespace

void UpdateLeakStateMonitorTablePlusActivityLog(const CoreServices& services, std::unique_ptr<Recordset> history,
                                                const QString& serialAlphabet, int n, int callerIndex, bool writeLog,
                                                const QString& databasePath)
{
    // Columns of the history: Date, Status, Level, Spread. Only the run that
    // ends with the newest day is read, judged as the lists judge it.
    QList<CPipeSensitivity::HistoryDay> run;
    if (history) {
        for (history->MoveFirst(); !history->IsEOF(); history->MoveNext()) {
            const CPipeSensitivity::HistoryDay day{history->DateTime(0).date(), history->Text(1), history->Int(2),
                                                   history->Int(3)};
            if (!CPipeSensitivity::IsLeakDay(n, day.status, day.level, day.spread))
                break;
            run << day;
        }
    }
    history.reset();
    const CPipeSensitivity::LeakRun counted = CPipeSensitivity::CountLeakRun(run, n);

    QString path = databasePath;
    if (path.isEmpty())
        path = services.settings.GetDatabaseName();
    CTavrinDatabase database(services);
    // A file that does not open reads as an empty row; a write then fails
    // and is shown.
    database.OpenDatabase(path);
    int storedDays = 0;
    QString storedStart;
    QString storedLast;
    if (!database.GetLeakState(serialAlphabet, storedDays, storedStart, storedLast)) {
        storedDays = 0;
        storedStart.clear();
        storedLast.clear();
    }
    if (storedStart == kNoLeakDate)
        storedStart.clear();
    if (storedLast == kNoLeakDate)
        storedLast.clear();

    // The row follows the newest rows whatever was added or removed: a day
    // entered or deleted further back leaves a run that is still going on as
    // it stands.
    if (storedDays == counted.days && storedStart == counted.startDate && storedLast == counted.lastDate)
        return;
    const QString detail = StringTable::Format(IDS_AUDIT_LEAK_MONITOR,
                                               {serialAlphabet, QString::number(storedDays), storedStart, storedLast,
                                                QString::number(counted.days), counted.startDate, counted.lastDate});
    if (!database.UpdateLeakState(serialAlphabet, counted.days, counted.startDate, counted.lastDate)) {
        // The activity log tells only of rows that were counted.
        services.userInterface.ShowTimedNotice(StringTable::Format(IDS_LEAK_MONITOR_NOT_UPDATED, {serialAlphabet}), 5,
                                               UserInterface::Icon::Information);
        return;
    }
    if (writeLog)
        services.logs.WriteActivityLog(CPipeSensitivity::GetCallerLabel(callerIndex),
                                       QStringLiteral("UpdateLeakStateMonitorTablePlusActivityLog"), detail);
}
