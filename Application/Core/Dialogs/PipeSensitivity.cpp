/*
 * Turns a pipe-sensitivity setting into its percentage and its name, builds the texts of the
 * selection list, and keeps one logger's leak-state monitor row in step with its history. The
 * percentage is 175 minus five times the setting, and three percentages have names of their own.
 * UpdateLeakStateMonitorTablePlusActivityLog collects the run of leak days that ends on the newest
 * history row and counts it with CountLeakRun. It then compares the count with the stored monitor
 * row, and writes and logs only when the row differs or must be cleared.
 */
#include "Core/Dialogs/PipeSensitivity.h"

#include "Core/Database/Recordset.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

namespace {

// What the leak-state monitor gives back for a row without a date.
const QString kNoLeakDate = QStringLiteral("-1/-1/-1");

} // namespace

QString CPipeSensitivity::GetPercentText(int n)
{
    // Each step of the setting lowers the percentage by 5: n = 15 gives "100%", n = 12 gives
    // "115%", n = 10 gives "125%" and n = 0 gives "175%". The text is also kept in m_PercentText.
    m_PercentText = QString::asprintf("%d%c", 175 - 5 * n, '%');
    return m_PercentText;
}

QString CPipeSensitivity::GetSensitivityName(int n)
{
    const QString percent = GetPercentText(n);
    // Names are chosen by the formatted text, so n = 15 is normal, 12 is plastic and 10 is
    // sensitive; any other setting, such as n = 9, reads "130% " followed by the custom word.
    if (percent == QLatin1String("100%"))
        m_SensitivityName = StringTable::Text(IDS_SENSITIVITY_NORMAL);
    else if (percent == QLatin1String("115%"))
        m_SensitivityName = StringTable::Text(IDS_SENSITIVITY_PLASTIC);
    else if (percent == QLatin1String("125%"))
        m_SensitivityName = StringTable::Text(IDS_SENSITIVITY_SENSITIVE);
    else
        m_SensitivityName = percent + QLatin1Char(' ') + StringTable::Text(IDS_SENSITIVITY_CUSTOM);
    return m_SensitivityName;
}

QStringList CPipeSensitivity::GetSelectionListTexts()
{
    QStringList texts;
    // There are twenty-one entries, for list positions 0 to 20, and ComboIndexToSetting gives the
    // setting of each.
    for (int index = 0; index <= 20; ++index) {
        const int n = ComboIndexToSetting(index);
        // Only settings 10, 12 and the default are listed by name; every other entry is the bare
        // percentage.
        if (n == 10 || n == 12 || n == kDefaultSetting)
            texts.append(GetSensitivityName(n));
        else
            texts.append(GetPercentText(n));
    }
    return texts;
}

bool CPipeSensitivity::IsLeakDay(int n, const QString& status, int level, int spread)
{
    // At the default setting the stored status text alone decides; at any other setting the level
    // and spread are judged against the setting.
    if (n == kDefaultSetting)
        return status == QLatin1String("Leak");
    return IsLeakReading(n, level, spread);
}

QString CPipeSensitivity::GetCallerLabel(int callerIndex)
{
    // Maps a caller index to the routine name that the activity log records; any index other than
    // 0 to 3 gives an empty label.
    switch (callerIndex) {
    case 0: return QStringLiteral("CModifyLogger::OnOK()");
    case 1: return QStringLiteral("CDataPane::OnDatapanenoctalDeleteselecteddatareport()");
    case 2: return QStringLiteral("void CLocationPane::OnNoctalsloggersMakeloggeractive()");
    case 3: return QStringLiteral("CManualLeakHistoryEntry::UpdateLeakStateMonitorTableAfterManualEntry()");
    default: return QString();
    }
}

QString CPipeSensitivity::FormatLeakDate(const QDate& date)
{
    // Day first, then month, each padded to two digits, so 5 March starts "05/03/"; the year is
    // padded only to two digits, so a four-digit year keeps all its digits.
    return QString::asprintf("%02d/%02d/%02d", date.day(), date.month(), date.year());
}

CPipeSensitivity::LeakRun CPipeSensitivity::CountLeakRun(const QList<HistoryDay>& newestFirst, int n)
{
    LeakRun run;
    // The days come newest first, so the first leak day sets lastDate and each later leak day
    // moves startDate back. Three leak days and then a dry one give days = 3, lastDate from the
    // first row and startDate from the third.
    for (const HistoryDay& day : newestFirst) {
        if (!IsLeakReading(n, day.level, day.spread))
            break;
        const QString date = FormatLeakDate(day.date);
        if (run.days == 0)
            run.lastDate = date;
        run.startDate = date;
        ++run.days;
    }
    return run;
}

void CPipeSensitivity::UpdateLeakStateMonitorTablePlusActivityLog(const CoreServices& services,
                                                                  std::unique_ptr<Recordset> history,
                                                                  const QString& serialAlphabet, int n,
                                                                  int callerIndex, bool writeLog,
                                                                  const QString& databasePath)
{
    // Columns of the history: Date, Status, Level, Spread. Only the run that
    // ends with the newest day is read.
    QList<HistoryDay> run;
    if (history) {
        // The loop relies on the recordset being ordered newest first; column 1, the status, is
        // not read here.
        for (history->MoveFirst(); !history->IsEOF(); history->MoveNext()) {
            const HistoryDay day{history->DateTime(0).date(), history->Int(2), history->Int(3)};
            if (!IsLeakReading(n, day.level, day.spread))
                break;
            run << day;
        }
    }
    // The recordset is released before the database below is opened.
    history.reset();
    const LeakRun counted = CountLeakRun(run, n);

    // An empty path falls back to the database named in the settings.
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
    // A failed read counts as no stored run, so the count is compared with 0 days and empty dates.
    if (!database.GetLeakState(serialAlphabet, storedDays, storedStart, storedLast)) {
        storedDays = 0;
        storedStart.clear();
        storedLast.clear();
    }
    // The monitor's no-date marker is turned into an empty text, so it compares equal to a counted
    // run that has no dates.
    if (storedStart == kNoLeakDate)
        storedStart.clear();
    if (storedLast == kNoLeakDate)
        storedLast.clear();

    // When the counted run equals the stored one, nothing is written or logged unless the clearing
    // case below applies; for callers 0 and 2 an unchanged run always returns here.
    const bool unchanged =
        storedDays == counted.days && storedStart == counted.startDate && storedLast == counted.lastDate;
    LeakRun written = counted;
    if (unchanged) {
        // Deleting a history row or entering one by hand that leaves the run
        // as stored ends it: the row is cleared.
        const bool clears = (callerIndex == 1 || callerIndex == 3) && storedDays != 0 && !storedStart.isEmpty() &&
                            !storedLast.isEmpty();
        if (!clears)
            return;
        written = LeakRun();
    }
    // The audit text is built before the write from both the stored and the written values, so the
    // log shows the row before and after.
    const QString detail = StringTable::Format(IDS_AUDIT_LEAK_MONITOR,
                                               {serialAlphabet, QString::number(storedDays), storedStart, storedLast,
                                                QString::number(written.days), written.startDate, written.lastDate});
    if (!database.UpdateLeakState(serialAlphabet, written.days, written.startDate, written.lastDate)) {
        // The activity log tells only of rows that were written.
        services.userInterface.ShowTimedNotice(StringTable::Format(IDS_LEAK_MONITOR_NOT_UPDATED, {serialAlphabet}),
                                               5, UserInterface::Icon::Information);
        return;
    }
    // With writeLog false the row is updated without a log line; the notice on a failed write is
    // shown either way.
    if (writeLog)
        services.logs.WriteActivityLog(GetCallerLabel(callerIndex),
                                       QStringLiteral("UpdateLeakStateMonitorTablePlusActivityLog"), detail);
}
