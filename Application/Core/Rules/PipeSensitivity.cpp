/*
 * Turns a setting n into display texts, builds the selection list, and judges and counts leak days
 * from history. GetPercentText and GetSensitivityName keep their latest result in members.
 */
#include "Core/Rules/PipeSensitivity.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

QString CPipeSensitivity::GetPercentText(int n)
{
    // n = 5 gives "150%" and n = 25 gives "50%"; each step of n moves the percentage by 5.
    m_PercentText = QString::asprintf("%d%c", 175 - 5 * n, '%');
    return m_PercentText;
}

QString CPipeSensitivity::GetSensitivityName(int n)
{
    const QString percent = GetPercentText(n);
    // The name is chosen from the percent text: "100%" is n = 15, "115%" is n = 12 and "125%" is n
    // = 10.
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
    // List indexes 0 to 20 map to settings 5 to 25.
    for (int index = 0; index <= 20; ++index) {
        const int n = ComboIndexToSetting(index);
        // Only the three named settings show a name; every other entry shows only its percentage.
        if (n == 10 || n == 12 || n == kDefaultSetting)
            texts.append(GetSensitivityName(n));
        else
            texts.append(GetPercentText(n));
    }
    return texts;
}

bool CPipeSensitivity::IsLeakDay(int n, const QString& status, int level, int spread)
{
    // Only the exact text "Leak" counts; "No Leak" or any other case does not.
    if (n == kDefaultSetting)
        return status == QLatin1String("Leak");
    // For example, with n = 10: level 30 and spread 15 gives 15 > 10, a leak; level 25 and spread
    // 15 gives exactly 10, not a leak.
    return IsLeakReading(n, level, spread);
}

QString CPipeSensitivity::GetCallerLabel(int callerIndex)
{
    // Any index other than 0 to 3 gives an empty text.
    switch (callerIndex) {
    case 0:
        return QStringLiteral("CModifyLogger::OnOK()");
    case 1:
        return QStringLiteral("CDataPane::OnDatapanenoctalDeleteselecteddatareport()");
    case 2:
        return QStringLiteral("void CLocationPane::OnNoctalsloggersMakeloggeractive()");
    case 3:
        return QStringLiteral("CManualLeakHistoryEntry::UpdateLeakStateMonitorTableAfterManualEntry()");
    default:
        return QString();
    }
}

QString CPipeSensitivity::FormatLeakDate(const QDate& date)
{
    return QString::asprintf("%02d/%02d/%02d", date.day(), date.month(), date.year());
}

CPipeSensitivity::LeakRun CPipeSensitivity::CountLeakRun(const QList<HistoryDay>& newestFirst, int n)
{
    LeakRun run;
    // The walk stops at the first day that is not a leak. The first leak day sets lastDate, and
    // each further day moves startDate back. An empty list, or a newest day that is not a leak,
    // gives 0 days and empty dates.
    for (const HistoryDay& day : newestFirst) {
        if (!IsLeakDay(n, day.status, day.level, day.spread))
            break;
        const QString date = FormatLeakDate(day.date);
        if (run.days == 0)
            run.lastDate = date;
        run.startDate = date;
        ++run.days;
    }
    return run;
}
