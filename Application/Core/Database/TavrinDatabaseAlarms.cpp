// Repeater alarm configuration (one tSMSRepeaterAlarmConfig row per repeater)
// and alarm history (one tAlarmHistory row per reading that raised alarms).

#include "Core/Database/TavrinDatabase.h"

#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Reports/SmsRepeaterAlarmConfigData.h"
#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

namespace {

// Adds part to text, putting ", " before it only when text already holds something. For example,
// "" then "A" then "B" gives "A, B". This is how several alarm texts share one column.
void Append(QString& text, const QString& part)
{
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    text += part;
}

// The repeater's GSM signal text is a number and "%".
int SignalPercent(const QString& signal)
{
    // Drops the last character, the "%", and parses the rest. For example, "45%" gives "45" and
    // then 45. An empty signal gives left(0), which is empty, so the result is 0. Text that is not
    // a number also gives 0, since toInt returns 0 on failure.
    return signal.left(qMax<qsizetype>(0, signal.size() - 1)).toInt();
}

// The alarm settings a repeater's configuration reply carries.
QList<QPair<QString, QVariant>> ReplyAlarmValues(const CSmsRepeaterConfigData& configuration)
{
    // Both the insert and the update of a reply write these same seven columns, so both store one
    // set of settings from the reply.
    return {
        {QStringLiteral("KSRALARMReportFlags"), configuration.AlarmReportFlags},
        {QStringLiteral("N+RSSIAlarmThreshold"), configuration.NplusRSSIAlarmThreshold},
        {QStringLiteral("N+ChangeofLeakStateAlarm"), configuration.NplusChangeOfLeakStateAlarm},
        {QStringLiteral("ECUOptions"), configuration.ECUOptions},
        {QStringLiteral("GSMBandSelNum"), configuration.GSMBandSelNum},
        {QStringLiteral("N+RegionSettings"), configuration.RegionSettings},
        {QStringLiteral("SMSReceiveWindow"), configuration.SMSReceiveWindow},
    };
}

} // namespace

// Inserts a new alarm configuration row keyed by the repeater's serial and telephone number. The
// active date is written only when the reply carried a date. Otherwise the column is left out of
// the insert.
bool CTavrinDatabase::AddRepeaterAlarmConfig(const CSmsRepeaterConfigData& configuration)
{
    if (!RequireOpen())
        return false;
    ColumnValues values{
        {QStringLiteral("KSRSerial"), configuration.SerialNumber},
        {QStringLiteral("KSRTel"), configuration.SMSTelNumber},
    };
    if (!configuration.ReplyDate.isEmpty()) {
        // The reply's own date, "DD-MM-YY HH:MM".
        QDateTime active = QDateTime::fromString(configuration.ReplyDate, QStringLiteral("dd-MM-yy HH:mm"));
        // The "yy" format parses two-digit years into the 1900s. For example, "05-03-24 10:30"
        // parses as 1924, which is before 1970, so it becomes 2024. Years 70 to 99 stay in the
        // 1900s.
        if (active.isValid() && active.date().year() < 1970)
            active = active.addYears(100);
        // When the text does not parse, the raw reply text is stored, so the date is not lost.
        values.append({QStringLiteral("AlarmConfigActiveDate"),
                       active.isValid() ? QVariant(active) : QVariant(configuration.ReplyDate)});
    }
    values.append(ReplyAlarmValues(configuration));
    return InsertRow(QStringLiteral("tSMSRepeaterAlarmConfig"), values);
}

// Reads the stored row first to build the "before" audit text. It then updates the row with the
// current time as its active date, along with the reply's settings. It returns true only when the
// update changed at least one row. configuration.ReplyDate is an out value and is overwritten with
// that time.
bool CTavrinDatabase::UpdateSMSRepeaterALARMConfigurationWithReceivedSMS(CSmsRepeaterConfigData& configuration)
{
    if (!RequireOpen())
        return false;
    CSmsRepeaterAlarmConfigData stored;
    stored.KSRSerial = configuration.SerialNumber;
    stored.KSRTel = configuration.SMSTelNumber;
    // The result is ignored. When no row is found, the "before" text is built from whatever stored
    // already holds, which includes the serial and telephone number set above.
    GetRepeaterAlarmConfig(stored);
    // The low GSM alarm state is logged as On or Off text. This method does not write it, so the
    // same text goes into both the before and the after parts.
    const QString storedState = StringTable::Text(stored.KSRLowGSMAlarmState ? IDS_ON : IDS_OFF);
    const QString before = StringTable::Format(IDS_AUDIT_ALARM_CONFIG_BEFORE,
                                               {stored.KSRSerial, stored.KSRTel, stored.AlarmConfigSMSSentDate,
                                                stored.AlarmConfigActiveDate, stored.NplusChangeOfLeakStateAlarm,
                                                stored.NplusRSSIAlarmThreshold, stored.AlarmReportFlags, storedState,
                                                stored.KSRLowGSMAlarmThreshold});

    const QDateTime now = CurrentDateTime();
    ColumnValues values{{QStringLiteral("AlarmConfigActiveDate"), now}};
    values.append(ReplyAlarmValues(configuration));
    values.append({QStringLiteral("KSRSerial"), configuration.SerialNumber});
    SqlStatement statement = UpdateStatement(QStringLiteral("tSMSRepeaterAlarmConfig"), values, RepeaterKeyCondition());
    BindRepeaterKey(statement, configuration.SerialNumber, configuration.SMSTelNumber);
    int rows = 0;
    if (!RunAction(statement, &rows))
        return false;
    // Set only after the statement ran, so the caller and the "after" audit text show the active
    // date that was just stored.
    configuration.ReplyDate = DisplayDateTime(now);
    const bool changed = rows > 0;
    // Succeed or Fail records the outcome as the last error. A run that changed no row still
    // reaches the activity log below.
    if (changed)
        Succeed();
    else
        Fail(IDS_DB_CONFIGURATION_NOT_UPDATED);

    // Logged also when no row changed, so the log shows what was attempted.
    WriteActivity(
        QStringLiteral("UpdateSMSRepeaterALARMConfigurationWithReceivedSMS"), QString(),
        before
            + StringTable::Format(IDS_AUDIT_ALARM_CONFIG_AFTER,
                                  {stored.AlarmConfigSMSSentDate, configuration.ReplyDate,
                                   configuration.NplusChangeOfLeakStateAlarm, configuration.NplusRSSIAlarmThreshold,
                                   configuration.AlarmReportFlags, storedState, stored.KSRLowGSMAlarmThreshold}));
    return changed;
}

// At least one of the two keys is required. When both are empty, no statement runs and the call
// fails with IDS_DB_BAD_PARAMETER.
bool CTavrinDatabase::DeleteRepeaterAlarmConfig(const QString& smsNumber, const QString& serial)
{
    if (!RequireOpen())
        return false;
    if (smsNumber.isEmpty() && serial.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("DELETE FROM tSMSRepeaterAlarmConfig WHERE %1").arg(RepeaterKeyCondition()));
    BindRepeaterKey(statement, serial, smsNumber);
    return RunSingleRowAction(statement, IDS_DB_DELETE_QUERY_FAILED);
}

// record.KSRSerial and record.KSRTel act as the look-up key on input. They are then overwritten
// with the stored values. ORDER BY rowid LIMIT 1 means the earliest inserted matching row wins
// when several rows match.
bool CTavrinDatabase::GetRepeaterAlarmConfig(CSmsRepeaterAlarmConfigData& record)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(
        QStringLiteral("SELECT KSRSerial, KSRTel, AlarmConfigSMSSentDate, AlarmConfigActiveDate, KSRALARMReportFlags, "
                       "[N+RSSIAlarmThreshold], [N+ChangeofLeakStateAlarm], KSRLowGSMAlarmThreshold, "
                       "KSRLowGSMAlarmState, ECUOptions, GSMBandSelNum, [N+RegionSettings], SMSReceiveWindow "
                       "FROM tSMSRepeaterAlarmConfig WHERE %1 ORDER BY rowid LIMIT 1")
            .arg(RepeaterKeyCondition()));
    BindRepeaterKey(statement, record.KSRSerial, record.KSRTel);
    if (!FindRow(statement, IDS_NOCTAL_NOT_FOUND))
        return false;
    record.KSRSerial = statement.Text(0);
    record.KSRTel = statement.Text(1);
    const QDateTime sent = statement.DateTime(2);
    // The two dates are overwritten only when the stored value reads as a valid date and time. A
    // NULL or unreadable value leaves the text the record already held.
    if (sent.isValid())
        record.AlarmConfigSMSSentDate = DisplayDateTime(sent);
    const QDateTime active = statement.DateTime(3);
    if (active.isValid())
        record.AlarmConfigActiveDate = DisplayDateTime(active);
    record.AlarmReportFlags = statement.Text(4);
    record.NplusRSSIAlarmThreshold = statement.Text(5);
    record.NplusChangeOfLeakStateAlarm = statement.Text(6);
    record.KSRLowGSMAlarmThreshold = statement.Text(7);
    // Any nonzero stored state is normalised to 1, so the record holds only 0 or 1.
    record.KSRLowGSMAlarmState = statement.Int(8) != 0 ? 1 : 0;
    record.ECUOptions = statement.Text(9);
    record.GSMBandSelNum = statement.Text(10);
    record.RegionSettings = statement.Text(11);
    record.SMSReceiveWindow = statement.Text(12);
    return Succeed();
}

// Writes the settings an operator chose in a dialog over the row with the same serial and
// telephone number.
bool CTavrinDatabase::UpdateManuallySelectedKSRAlarmConfig(const CSmsRepeaterAlarmConfigData& record)
{
    if (!RequireOpen())
        return false;
    // The dialog gives the sent date as the operator's date text.
    QVariant sentDate = SqlStatement::ParseDateTime(record.AlarmConfigSMSSentDate);
    // Each fallback runs only when the step before it gave no valid date. The order is
    // SqlStatement::ParseDateTime, then the application's shown date format, then "MM/dd/yyyy
    // HH:mm:ss", then the raw text. An empty text becomes a null QVariant.
    if (!sentDate.toDateTime().isValid())
        sentDate = m_Services.state.ReadShownDateTime(record.AlarmConfigSMSSentDate);
    if (!sentDate.toDateTime().isValid())
        sentDate = QDateTime::fromString(record.AlarmConfigSMSSentDate, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    if (!sentDate.toDateTime().isValid())
        sentDate = record.AlarmConfigSMSSentDate.isEmpty() ? QVariant() : QVariant(record.AlarmConfigSMSSentDate);
    const ColumnValues values{
        {QStringLiteral("KSRSerial"), record.KSRSerial},
        {QStringLiteral("KSRTel"), record.KSRTel},
        {QStringLiteral("AlarmConfigSMSSentDate"), sentDate},
        {QStringLiteral("KSRALARMReportFlags"), record.AlarmReportFlags},
        {QStringLiteral("N+RSSIAlarmThreshold"), record.NplusRSSIAlarmThreshold},
        {QStringLiteral("N+ChangeofLeakStateAlarm"), record.NplusChangeOfLeakStateAlarm},
        {QStringLiteral("KSRLowGSMAlarmThreshold"), record.KSRLowGSMAlarmThreshold},
        {QStringLiteral("KSRLowGSMAlarmState"), record.KSRLowGSMAlarmState ? 1 : 0},
    };
    SqlStatement statement = UpdateStatement(QStringLiteral("tSMSRepeaterAlarmConfig"), values, RepeaterKeyCondition());
    BindRepeaterKey(statement, record.KSRSerial, record.KSRTel);
    return RunChangingAction(statement, IDS_DB_CONFIGURATION_NOT_UPDATED);
}

// Returns false without calling Fail when no row matches. The threshold comes back as a percent,
// so it can be compared with SignalPercent.
bool CTavrinDatabase::GetRepeaterLowGsmAlarm(const QString& serial, const QString& smsNumber, int& threshold,
                                             QString& repeaterSerial, bool& state)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral("SELECT KSRLowGSMAlarmThreshold, KSRLowGSMAlarmState, KSRSerial "
                                                      "FROM tSMSRepeaterAlarmConfig WHERE %1 ORDER BY rowid LIMIT 1")
                                           .arg(RepeaterKeyCondition()));
    BindRepeaterKey(statement, serial, smsNumber);
    if (!RunLookup(statement) || !statement.Next())
        return false;
    // Stored on the 0-31 scale of the modem's signal quality; the repeater
    // reports its signal as a percent.
    threshold = statement.Text(0).toInt() * 100 / 31;
    state = statement.Int(1) != 0;
    repeaterSerial = statement.Text(2);
    return Succeed();
}

// Gives the first character of the leak state alarm column. It gives a null QChar when the column
// is empty, which AddAlarmHistory treats as no leak change alarm.
bool CTavrinDatabase::GetRepeaterLeakStateAlarmFlag(const QString& serial, const QString& smsNumber, QChar& alarm)
{
    if (!RequireOpen())
        return false;
    if (serial.isEmpty() && smsNumber.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral("SELECT KSRSerial, KSRTel, [N+ChangeofLeakStateAlarm] FROM "
                                                      "tSMSRepeaterAlarmConfig WHERE %1 ORDER BY rowid LIMIT 1")
                                           .arg(RepeaterKeyCondition()));
    BindRepeaterKey(statement, serial, smsNumber);
    if (!FindRow(statement, IDS_NOCTAL_NOT_FOUND))
        return false;
    const QString value = statement.Text(2);
    alarm = value.isEmpty() ? QChar() : value.at(0);
    return Succeed();
}

// ---------------------------------------------------------------------------
// Alarm history
// ---------------------------------------------------------------------------

void CTavrinDatabase::ReadRepeaterAlarmSettings(const QString& smsNumber, ReportingRepeater& repeater)
{
    // Every field is reset first, so a closed database or a repeater with no row leaves
    // alarmConfig false and no alarms set.
    repeater.alarmConfig = false;
    repeater.lowGsmThreshold = 0;
    repeater.lowGsmAlarmOn = false;
    repeater.alarmSerial.clear();
    repeater.leakStateAlarm = QChar();
    // Checks IsOpen and runs Exec directly with no Fail, so this method itself records no error.
    if (!IsOpen())
        return;
    SqlStatement statement =
        Statement(QStringLiteral("SELECT KSRLowGSMAlarmThreshold, KSRLowGSMAlarmState, KSRSerial, "
                                 "[N+ChangeofLeakStateAlarm] FROM tSMSRepeaterAlarmConfig WHERE %1 ORDER BY rowid "
                                 "LIMIT 1")
                      .arg(RepeaterKeyCondition()));
    // Keyed by the telephone number alone, with an empty serial. That number is the one a logger
    // report carries.
    BindRepeaterKey(statement, QString(), smsNumber);
    if (!statement.Exec() || !statement.Next())
        return;
    repeater.alarmConfig = true;
    // As GetRepeaterLowGsmAlarm and GetRepeaterLeakStateAlarmFlag read them.
    repeater.lowGsmThreshold = statement.Text(0).toInt() * 100 / 31;
    repeater.lowGsmAlarmOn = statement.Int(1) != 0;
    repeater.alarmSerial = statement.Text(2);
    const QString leakStateAlarm = statement.Text(3);
    if (!leakStateAlarm.isEmpty())
        repeater.leakStateAlarm = leakStateAlarm.at(0);
}

// Reads the repeater's settings by the report's telephone number, then runs the three-argument
// overload. A caller that has already read those settings can call that overload directly.
bool CTavrinDatabase::AddAlarmHistory(CNoctalReportEntry& entry, bool& leakChange)
{
    if (!RequireOpen())
        return false;
    ReportingRepeater repeater;
    ReadRepeaterAlarmSettings(entry.SMSRepeaterTEL, repeater);
    return AddAlarmHistory(entry, leakChange, repeater);
}

// Builds separate alarm texts for the logger and the repeater. It inserts a row only when at least
// one alarm was found, and otherwise returns false without calling Fail. leakChange is only ever
// set to true here, so the caller must start it at false.
bool CTavrinDatabase::AddAlarmHistory(CNoctalReportEntry& entry, bool& leakChange, const ReportingRepeater& repeater)
{
    if (!RequireOpen())
        return false;
    bool found = false;
    QString loggerText;
    QString repeaterText;

    if (entry.BatteryLow) {
        found = true;
        loggerText = StringTable::Text(IDS_ALARM_BATTERY_LOW);
    }
    if (entry.LowRfSignal) {
        found = true;
        // The percent is formatted into the text and "%" is added after it. For example, an
        // RfSignalPercent of 40 is shown with "40" followed by "%".
        Append(loggerText,
               StringTable::Format(IDS_ALARM_LOW_RF, {QString::number(entry.RfSignalPercent)}) + QLatin1Char('%'));
    }

    // A failing look-up only leaves out the alarm it would have raised; the
    // last error is not this operation's.
    const int lastError = GetLastErrorId();
    GetNoctalSensitivityFilter(entry.SerialAlphabet, entry.SensitivityFilter);
    const int n = entry.SensitivityFilter;
    // A reading counts as a leak when its level minus its spread exceeds the sensitivity setting.
    // For example, level 60 and spread 10 give 50, which is more than a setting of 45, so it is a
    // leak.
    const bool readingLeak = entry.DayLevel[0] - entry.DaySpread[0] > n;
    // At the default setting, the report's own LeakStateChanged flag decides. DayLeakState "L"
    // means a change to leak, and any other value means a change to no leak.
    if (n == CPipeSensitivity::kDefaultSetting) {
        if (entry.LeakStateChanged) {
            found = true;
            Append(loggerText,
                   StringTable::Text(entry.DayLeakState[0] == QLatin1String("L") ? IDS_ALARM_TO_LEAK
                                                                                 : IDS_ALARM_TO_NO_LEAK)
                       + QStringLiteral(" (") + StringTable::Text(IDS_SENSITIVITY_NORMAL) + QLatin1Char(')'));
        }
    } else {
        // At other settings, the reading is compared with the newest stored reading using the same
        // test. The repeater's flag picks which changes raise an alarm: 'L' only a change to leak,
        // 'N' only a change to no leak, and 'B' both. Any other value, including a null QChar,
        // raises none.
        const QChar alarm = repeater.leakStateAlarm;
        // The newest stored reading only, not the logger's whole history.
        SqlStatement newest =
            Statement(QStringLiteral("SELECT Level, Spread FROM tNoctalHistory WHERE Serial_Alphabet = :pSerialAlphabet"
                                     " ORDER BY Date DESC, EventID DESC LIMIT 1"));
        newest.Bind(QStringLiteral("pSerialAlphabet"), entry.SerialAlphabet);
        if ((alarm == QLatin1Char('L') || alarm == QLatin1Char('N') || alarm == QLatin1Char('B')) && RunLookup(newest)
            && newest.Next()) {
            // For example, with a setting of 45, a stored level of 40 and a spread of 5 give 35,
            // which is no leak. A current reading that is a leak, under flag 'L' or 'B', then
            // raises the change to leak.
            const bool storedLeak = newest.Int(0) - newest.Int(1) > n;
            int change = 0;
            if (readingLeak && !storedLeak && (alarm == QLatin1Char('L') || alarm == QLatin1Char('B')))
                change = IDS_ALARM_TO_LEAK;
            else if (!readingLeak && storedLeak && (alarm == QLatin1Char('N') || alarm == QLatin1Char('B')))
                change = IDS_ALARM_TO_NO_LEAK;
            if (change) {
                found = true;
                leakChange = true;
                CPipeSensitivity sensitivity;
                Append(loggerText,
                       StringTable::Text(change) + QStringLiteral(" (") + sensitivity.GetSensitivityName(n)
                           + QLatin1Char(')'));
            }
        }
    }

    if (entry.RepeaterBatteryLow) {
        found = true;
        repeaterText = StringTable::Text(IDS_ALARM_BATTERY_LOW);
    }
    // Raised only when the repeater has a configuration row with its low GSM alarm on. For
    // example, a signal of "20%" gives 20, which is below a threshold of 32, so the alarm is
    // raised.
    if (repeater.alarmConfig && repeater.lowGsmAlarmOn
        && SignalPercent(entry.RepeaterGsmSignal) < repeater.lowGsmThreshold) {
        found = true;
        Append(repeaterText, StringTable::Format(IDS_ALARM_LOW_GSM, {entry.RepeaterGsmSignal}));
    }
    // Restores the error saved above, so look-ups that failed inside this method leave no error
    // behind.
    m_LastError = lastError;

    if (!found)
        return false;
    // The alarm counts as unscheduled when either the logger's report or the repeater's report was
    // unscheduled.
    const QString schedule =
        StringTable::Text(entry.Unscheduled || entry.RepeaterUnscheduled ? IDS_UNSCHEDULED : IDS_SCHEDULED);
    // KSRSerial comes from the repeater's configuration row and is empty when there is none.
    // DateTime is the entry's first slot date.
    return InsertRow(QStringLiteral("tAlarmHistory"),
                     {
                         {QStringLiteral("NoctalSerialAlphabet"), entry.SerialAlphabet},
                         {QStringLiteral("KSRECUNumber"), entry.RepeaterIdNumber},
                         {QStringLiteral("KSRSerial"), repeater.alarmSerial},
                         {QStringLiteral("KSRTel"), entry.SMSRepeaterTEL},
                         {QStringLiteral("DateTime"), SlotDate(entry, 0)},
                         {QStringLiteral("IsOrNotScheduled"), schedule},
                         {QStringLiteral("KSRAlarmType"), repeaterText},
                         {QStringLiteral("NoctalAlarmType"), loggerText},
                     });
}

// When allRows is true, a default-constructed ListFilters is used in place of the operator's
// current filters.
bool CTavrinDatabase::GetAlarmHistory(std::unique_ptr<Recordset>& recordset, bool allRows)
{
    if (!RequireOpen())
        return false;
    const ListFilters filters = allRows ? ListFilters() : CurrentListFilters();
    QStringList conditions;
    // Each condition is added together with its own bind below, so the placeholders in the SQL and
    // the bound values always match.
    if (filters.repeater)
        conditions << QStringLiteral("KSRTel = :pKSRTel");
    if (filters.date)
        conditions << QStringLiteral("DateTime BETWEEN :pStartDate AND :pEndDate");
    QString sql = QStringLiteral("SELECT EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime, "
                                 "IsOrNotScheduled, KSRAlarmType, NoctalAlarmType FROM tAlarmHistory");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY EventID");
    SqlStatement statement = Statement(sql);
    if (filters.repeater)
        statement.Bind(QStringLiteral("pKSRTel"), filters.repeaterNumber);
    if (filters.date)
        statement.Bind(QStringLiteral("pStartDate"), filters.dateStart)
            .Bind(QStringLiteral("pEndDate"), filters.dateEnd);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::DeleteAlarmHistoryByID(int id)
{
    if (!RequireOpen())
        return false;
    // Ids of zero or below are refused before any statement runs.
    if (id <= 0)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tAlarmHistory WHERE EventID = :pID"));
    statement.Bind(QStringLiteral("pID"), id);
    return RunSingleRowAction(statement, IDS_OUTGOING_NOT_DELETED);
}

bool CTavrinDatabase::DeleteAllAlarmHistory()
{
    return ClearLog(QStringLiteral("tAlarmHistory"), QStringLiteral("EventID"), IDS_CONFIRM_CLEAR_ALARMS,
                    IDS_NO_ROW_CHANGED);
}

// Uses the same columns, in the same order, as GetAlarmHistory. AppendNoctalAuditTexts reads them
// by position 0 to 8.
bool CTavrinDatabase::GetNoctalAlarmHistory(const QString& serialAlphabet, std::unique_ptr<Recordset>& recordset)
{
    return OpenKeyedList(
        QStringLiteral(
            "SELECT EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime, IsOrNotScheduled, "
            "KSRAlarmType, NoctalAlarmType FROM tAlarmHistory WHERE NoctalSerialAlphabet = :pSerialAlphabet ORDER BY EventID"),
        QStringLiteral("pSerialAlphabet"), serialAlphabet, recordset);
}

bool CTavrinDatabase::DeleteNoctalAlarmHistory(const QString& serialAlphabet)
{
    if (!RequireOpen())
        return false;
    if (serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("DELETE FROM tAlarmHistory WHERE NoctalSerialAlphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    int rows = 0;
    const bool ran = RunAction(statement, &rows);
    // Succeeds only when exactly one row was deleted. A delete of zero rows, or of several rows,
    // returns false without calling Fail.
    if (!ran || rows != 1)
        return false;
    return Succeed();
}
