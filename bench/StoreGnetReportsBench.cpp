// Storing GNET reports (5 loggers each) into a database that already holds
// 10,000 loggers and 3,650,000 logger-history rows (a year of days each):
// the work the main thread does for every GNET report a repeater sends.
// Beside it, the same logical work straight on SQLite with the fewest
// statements, each prepared once.

#include "BenchDatabase.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Five loggers per report over 10,000 loggers gives kRepeaters = 2,000, and logger i always
// belongs to repeater i / 5. So repeater r relays loggers 5r to 5r+4, the same grouping
// FillNetwork stores and MakeReport sends.
constexpr int kLoggers = 10000;
constexpr int kDaysPerLogger = 365; // 3,650,000 history rows
constexpr int kLoggersPerReport = 5;
constexpr int kRepeaters = kLoggers / kLoggersPerReport;
// The stored year covers kFirstStoredDay plus 0 to 364 days. The reports use days 365 and 366, so
// they never collide with the prefilled history.
const QDate kFirstStoredDay(2023, 1, 1);

// Adding 10,000,000 makes every serial eight digits already, so the padding never applies: logger
// 0 gives "10000000" and logger 9999 gives "10009999".
QString Serial(int logger)
{
    return QStringLiteral("%1").arg(logger + 10000000, 8, 10, QLatin1Char('0'));
}

// Repeater 7 gives "+34600000007". The same text is stored in tNoctal.SMSRepeaterTEL and put in
// every report, so findRepeater matches it and otherRepeater stays false.
QString RepeaterNumber(int repeater)
{
    return QStringLiteral("+34600%1").arg(repeater, 6, 10, QLatin1Char('0'));
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// The stored form of a day: midnight of it.
std::string DayText(const QDate& day)
{
    // The fill and the baseline both build dates through this function, so the text matches
    // exactly when addDay's NOT EXISTS compares Date.
    return Utf8(day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
}

// The VELMOR repeaters, the loggers they relay with their leak-state rows and
// a year of history, filled once straight through SQLite, then copied for the
// program and for the baseline so that both store into the same rows.
void FillNetwork(bench::Database& db, std::int64_t)
{
    // Repeater serials are the plain index padded to eight digits, unlike logger serials. Each
    // repeater gets one row in each of the three tables with the same serial and number, and its
    // alarm config is 'B' with threshold '10' switched on.
    bench::Statement repeater(db.Handle(),
                              "INSERT INTO tSMSRepeaterConfiguration (SerialNumber, SMSTelNumber, RepeaterType,"
                              " PendingStatus) VALUES (?, ?, 'VELMOR', 'No')");
    bench::Statement alarms(db.Handle(),
                            "INSERT INTO tSMSRepeaterAlarmConfig (KSRSerial, KSRTel, [N+ChangeofLeakStateAlarm],"
                            " KSRLowGSMAlarmThreshold, KSRLowGSMAlarmState) VALUES (?, ?, 'B', '10', 1)");
    bench::Statement info(db.Handle(),
                          "INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRSerial, KSRTel) VALUES (?, ?)");
    for (int i = 0; i < kRepeaters; ++i) {
        const std::string serial = Utf8(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        const std::string number = Utf8(RepeaterNumber(i));
        // The same serial and number pair is bound to all three statements in turn.
        for (bench::Statement* statement : {&repeater, &alarms, &info})
            statement->Bind(1, serial).Bind(2, number).Run();
    }

    // The Database column receives the logger's area name. SensitivityFilter is 12 for every
    // fourth logger and 15 for the rest, so the baseline's sensitivity branch sees both values.
    bench::Statement logger(db.Handle(),
                            "INSERT INTO tNoctal (Serial, Database, Deployed, SMSRepeaterTEL, Serial_Alphabet,"
                            " SensitivityFilter) VALUES (?, ?, '2022-12-01 00:00:00', ?, ?, ?)");
    bench::Statement leakState(
        db.Handle(), "INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) VALUES (?, ?, ?)");
    // The strings are kept so the 365-day history loop reuses them instead of rebuilding them
    // 3,650,000 times.
    std::vector<std::string> serials;
    std::vector<std::string> alphabets;
    std::vector<std::string> areas;
    for (int i = 0; i < kLoggers; ++i) {
        serials.push_back(Utf8(Serial(i)));
        alphabets.push_back(serials.back() + " (a)");
        // Areas cycle through 50 names, so logger 57 is in "Area 7".
        areas.push_back(Utf8(QStringLiteral("Area %1").arg(i % 50)));
        logger.Bind(1, serials[i])
            .Bind(2, areas[i])
            .Bind(3, Utf8(RepeaterNumber(i / kLoggersPerReport)))
            .Bind(4, alphabets[i])
            .Bind(5, i % 4 == 0 ? 12 : 15)
            .Run();
        // Each logger starts with exactly one leak-state row for the baseline's leakState update
        // to change.
        leakState.Bind(1, serials[i]).Bind(2, alphabets[i]).Bind(3, areas[i]).Run();
    }
    // Day by day, as the repeaters report them: a leak every ninth day.
    bench::Statement history(db.Handle(),
                             "INSERT INTO tNoctalHistory (Serial, Database, Date, Status, Level, Spread,"
                             " Serial_Alphabet) VALUES (?, ?, ?, ?, ?, 10, ?)");
    // Days are the outer loop, so rows go in date order, 365 × 10,000 = 3,650,000 in all. Days 0,
    // 9, 18 and so on are stored as "Leak" with level 45, and every other day as "No Leak" with
    // level 20.
    for (int day = 0; day < kDaysPerLogger; ++day) {
        const std::string date = DayText(kFirstStoredDay.addDays(day));
        const bool leak = day % 9 == 0;
        for (int i = 0; i < kLoggers; ++i)
            history.Bind(1, serials[i])
                .Bind(2, areas[i])
                .Bind(3, date)
                .Bind(4, leak ? "Leak" : "No Leak")
                .Bind(5, leak ? 45 : 20)
                .Bind(6, alphabets[i])
                .Run();
    }
}

// Both benchmarks pass the same key 0 and fill function and ask for both copies. The program opens
// `path` and the baseline opens `baseline`.
const bench::PrefilledDatabase& Prefilled()
{
    return bench::Prefilled(0, FillNetwork, bench::PrefilledDatabase::ProgramAndBaseline);
}

// One GNET report of repeater r for a day after the stored year, as its
// parser fills the entries.
QList<CNoctalReportEntry> MakeReport(int repeater, const QDate& day)
{
    QList<CNoctalReportEntry> entries;
    // Example: repeater 2 sends loggers 10 to 14. Logger 11 is flagged LeakStateChanged because it
    // is a multiple of 11, and logger 12 reads "L" at level 50 because it is a multiple of 3.
    for (int k = 0; k < kLoggersPerReport; ++k) {
        const int logger = repeater * kLoggersPerReport + k;
        CNoctalReportEntry entry;
        entry.Serial = Serial(logger);
        entry.Database = QStringLiteral("Tavrin");
        entry.AdditionalInformation = QStringLiteral("Tavrin");
        entry.SMSRepeaterTEL = RepeaterNumber(repeater);
        entry.RepeaterGsmSignal = QStringLiteral("58%");
        entry.RfSignalPercent = 70;
        entry.RfSignalTens = 70;
        entry.LeakStateChanged = logger % 11 == 0;
        // Only slot 0 of the day arrays is filled, with 04:00 on the given day. The report arrives
        // an hour later.
        entry.DayDate[0] = QDateTime(day, QTime(4, 0)).toSecsSinceEpoch();
        entry.DayLeakState[0] = logger % 3 == 0 ? QStringLiteral("L") : QStringLiteral("N");
        entry.DayLevel[0] = logger % 3 == 0 ? 50 : 18;
        entry.DaySpread[0] = 10;
        entry.ReceivedTime = QDateTime(day, QTime(5, 0));
        entries << entry;
    }
    return entries;
}

// Every repeater reports the day after the stored year, then the next day:
// each report stores new days for its five loggers.
constexpr int kRounds = 2;

// This gives 2 rounds × 2,000 repeaters = 4,000 reports: all of day 365 first, then all of day
// 366.
std::vector<QList<CNoctalReportEntry>> MakeReports()
{
    std::vector<QList<CNoctalReportEntry>> reports;
    reports.reserve(kRepeaters * kRounds);
    for (int round = 0; round < kRounds; ++round)
        for (int repeater = 0; repeater < kRepeaters; ++repeater)
            reports.push_back(MakeReport(repeater, kFirstStoredDay.addDays(kDaysPerLogger + round)));
    return reports;
}

void BM_StoreGnetReports(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = Prefilled();
    if (prefilled.path.isEmpty()) {
        state.SkipWithError("no database template");
        return;
    }
    // The settings file lives beside the copied database and is pointed at it, so the program
    // stores into the copy and not into a configured database.
    ApplicationState app(prefilled.FilePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetDatabaseName(prefilled.path);
    CTavrinDatabase database(app.Services());
    if (!database.OpenDatabase(prefilled.path)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const std::vector<QList<CNoctalReportEntry>> reports = MakeReports();

    // `next` indexes the reports modulo 4,000. With Iterations(2000), only the round-0 reports are
    // stored, each once, so every report adds new days.
    size_t next = 0;
    // A separate clock around the whole loop gives seconds per report. These are kept under key 0
    // for the baseline registered after this benchmark to divide into program_ratio.
    const auto programStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!database.AddGnetEntries(reports[next % reports.size()])) {
            state.SkipWithError("a report was not stored");
            break;
        }
        ++next;
    }
    bench::ProgramSeconds(0) = bench::SecondsSince(programStart) / static_cast<double>(state.iterations());
    // kIsRate divides the iteration count by the elapsed time, so the counter reads reports per
    // second.
    state.counters["reports_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A report's entries as the baseline binds them, converted before the clock
// runs.
struct BaselineEntry
{
    std::string serial;
    std::string day;
    // This is the raw state; the Status text "Leak" or "No Leak" is derived from it in addDay.
    std::string state; // "L" or "N", as the repeater reported it
    int level = 0;
    int spread = 0;
    std::string rfSignal;
    // This is true when any of the entry's four flags is set, and it selects the logger alarm text
    // for AlarmTriggered.
    bool loggerAlarm = false;
    bool leakStateChanged = false;
};

struct BaselineReport
{
    std::string repeater;
    std::string gsmSignal;
    // The percent as a number, taken from text like "58%" (58); it is compared with the converted
    // low-GSM threshold.
    int gsmPercent = 0;
    std::string receivedTime;
    std::vector<BaselineEntry> entries;
};

// Only what the set-up's reports use: scheduled reports from repeaters with
// good batteries, whose loggers report no battery or radio alarm.
BaselineReport ToBaseline(const QList<CNoctalReportEntry>& report)
{
    BaselineReport baseline;
    // Repeater fields come from the first entry, so the report must be non-empty. MakeReport
    // always supplies five entries.
    const CNoctalReportEntry& first = report.first();
    baseline.repeater = Utf8(first.SMSRepeaterTEL);
    baseline.gsmSignal = Utf8(first.RepeaterGsmSignal);
    baseline.gsmPercent = first.RepeaterGsmSignal.chopped(1).toInt();
    baseline.receivedTime = Utf8(first.ReceivedTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    for (const CNoctalReportEntry& entry : report) {
        BaselineEntry plain;
        plain.serial = Utf8(entry.Serial);
        // Converting the 04:00 timestamp back to its date and then to DayText stores the reading
        // as midnight of its day, the same form as the prefilled rows.
        plain.day = DayText(QDateTime::fromSecsSinceEpoch(entry.DayDate[0]).date());
        plain.state = Utf8(entry.DayLeakState[0]);
        plain.level = entry.DayLevel[0];
        plain.spread = entry.DaySpread[0];
        // RfSignalPercent 70 becomes "70%".
        plain.rfSignal = std::to_string(entry.RfSignalPercent) + "%";
        plain.loggerAlarm = entry.Unscheduled || entry.BatteryLow || entry.LowRfSignal || entry.LeakStateChanged;
        plain.leakStateChanged = entry.LeakStateChanged;
        baseline.entries.push_back(plain);
    }
    return baseline;
}

// The same logical work with the fewest statements: the repeater's rows read
// once, its status row updated, and for each logger its row found, the day
// stored unless it is there, an alarm row where the reading raises one and
// the leak state moved on; one transaction per report. Every repeater of the
// set-up is a configured VELMOR, so no automatic "GET CONFIG" is due.
void BM_StoreGnetReportsSqlite(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = Prefilled();
    if (prefilled.baseline.isEmpty()) {
        state.SkipWithError("no database template");
        return;
    }
    bench::Database db(prefilled.baseline.toStdString());
    bench::Statement begin(db.Handle(), "BEGIN");
    bench::Statement commit(db.Handle(), "COMMIT");
    // The LEFT JOIN still finds a repeater that has no alarm config. LIMIT 1 keeps a single row if
    // the number appears more than once.
    bench::Statement findRepeater(
        db.Handle(),
        "SELECT c.RepeaterType, a.KSRLowGSMAlarmThreshold, a.KSRLowGSMAlarmState, a.KSRSerial,"
        " a.[N+ChangeofLeakStateAlarm]"
        " FROM tSMSRepeaterConfiguration c LEFT JOIN tSMSRepeaterAlarmConfig a ON a.KSRTel = c.SMSTelNumber"
        " WHERE c.SMSTelNumber = ? LIMIT 1");
    bench::Statement repeaterStatus(db.Handle(),
                                    "UPDATE tSMSRepeaterInfoForTrainedEngineer SET GsmNetworkSignalStrength = ?,"
                                    " KSRBatteryStatus = 'Good', KSRGnetUpdateDate = ?, KSRGnetMsgType = 'Scheduled'"
                                    " WHERE KSRTel = ?");
    // The oldest active row by rowid wins when a serial is stored more than once.
    bench::Statement findLogger(db.Handle(),
                                "SELECT Serial_Alphabet, Database, SMSRepeaterTEL, SensitivityFilter FROM tNoctal"
                                " WHERE Serial = ? AND LoggerActivityStatus = 'ACTIVE' ORDER BY rowid LIMIT 1");
    // This is the logger's newest stored reading; EventID breaks ties between rows of the same
    // date.
    bench::Statement newest(db.Handle(),
                            "SELECT Level, Spread FROM tNoctalHistory WHERE Serial_Alphabet = ?"
                            " ORDER BY Date DESC, EventID DESC LIMIT 1");
    // INSERT … SELECT … WHERE NOT EXISTS adds the day only if that logger has no row for it, all
    // in one statement. ?8 fills both battery columns, NULLIF stores an empty alarm as NULL, and
    // sqlite3_changes afterwards tells whether a row went in.
    bench::Statement addDay(
        db.Handle(),
        "INSERT INTO tNoctalHistory (Serial, Database, Status, Date, Level, Spread, Serial_Alphabet,"
        " NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus, KSRGSMSignalStrength, AlarmTriggered,"
        " IsScheduledorUnScheduled) SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?8, ?10, NULLIF(?11, ''), ?12"
        " WHERE NOT EXISTS (SELECT 1 FROM tNoctalHistory WHERE Serial_Alphabet = ?7 AND Date = ?4"
        " AND Serial = ?1 AND Database = ?2)");
    bench::Statement addAlarm(db.Handle(),
                              "INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel,"
                              " DateTime, IsOrNotScheduled, KSRAlarmType, NoctalAlarmType)"
                              " VALUES (?, '', ?, ?, ?, ?, ?, ?)");
    bench::Statement setRepeater(db.Handle(), "UPDATE tNoctal SET SMSRepeaterTEL = ? WHERE Serial_Alphabet = ?");
    // A leak day lengthens the run or starts one; a day without leak ends it.
    bench::Statement leakState(
        db.Handle(),
        "UPDATE tNoctalLeakStateMonitor SET"
        " [Duration in Leak] = CASE WHEN ?1 = 'N' THEN 0 WHEN [Duration in Leak] > 0 THEN [Duration in Leak] + 1"
        " ELSE 1 END,"
        " LeakStartDate = CASE WHEN ?1 = 'N' THEN NULL WHEN [Duration in Leak] > 0 THEN LeakStartDate ELSE ?2 END,"
        " LeakLastRecordDate = CASE WHEN ?1 = 'N' THEN NULL ELSE ?2 END"
        " WHERE Serial_Alphabet = ?3");

    // The localized texts and every report's conversion are prepared before the clock starts, so
    // only SQLite work is timed.
    const std::string batteryOk = Utf8(StringTable::Text(IDS_BATTERY_OK));
    const std::string scheduled = Utf8(StringTable::Text(IDS_SCHEDULED));
    const std::string loggerAlarm = Utf8(StringTable::Text(IDS_ALARM_LOGGER));
    const std::vector<QList<CNoctalReportEntry>> reports = MakeReports();
    std::vector<BaselineReport> baselines;
    baselines.reserve(reports.size());
    for (const QList<CNoctalReportEntry>& report : reports)
        baselines.push_back(ToBaseline(report));

    size_t next = 0;
    const auto baselineStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const BaselineReport& report = baselines[next % baselines.size()];
        ++next;
        // Each report runs in its own transaction, matching the program's one transaction per
        // report.
        begin.Run();
        findRepeater.Bind(1, report.repeater);
        // Only a configured VELMOR repeater is accepted here. The set-up stores every repeater as
        // one, so no configuration request has to be modelled.
        if (!findRepeater.Step() || findRepeater.Text(0) != "VELMOR") {
            state.SkipWithError("a repeater was not found");
            break;
        }
        // Stored on the modem's 0-31 scale; the repeater reports a percent.
        const int lowGsmThreshold = std::atoi(findRepeater.Text(1).c_str()) * 100 / 31;
        const bool lowGsmOn = findRepeater.Int(2) != 0;
        const std::string repeaterSerial = findRepeater.Text(3);
        const std::string leakAlarm = findRepeater.Text(4);
        findRepeater.Done();
        const bool lowGsm = report.gsmPercent < lowGsmThreshold;
        // An alarm text for the repeater is only written when the signal is low and its low-GSM
        // alarm is switched on.
        const std::string repeaterAlarmText = lowGsm && lowGsmOn
            ? Utf8(StringTable::Format(IDS_ALARM_LOW_GSM, {QString::fromStdString(report.gsmSignal)}))
            : std::string();
        repeaterStatus.Bind(1, report.gsmSignal).Bind(2, report.receivedTime).Bind(3, report.repeater).Run();

        for (const BaselineEntry& entry : report.entries) {
            findLogger.Bind(1, entry.serial);
            if (!findLogger.Step()) {
                state.SkipWithError("a logger was not found");
                break;
            }
            const std::string alphabet = findLogger.Text(0);
            const std::string area = findLogger.Text(1);
            // This is true when the logger is now relayed by a different repeater than the one
            // stored. That case leads to setRepeater below.
            const bool otherRepeater = findLogger.Text(2) != report.repeater;
            const int n = static_cast<int>(findLogger.Int(3));
            findLogger.Done();

            // The alarm a reading raises: a leak state the repeater flags as
            // changed, or for a logger on its own pipe sensitivity, a reading
            // on the other side of it than the newest stored one.
            std::string loggerAlarmText;
            bool leakChange = false;
            if (n == CPipeSensitivity::kDefaultSetting) {
                if (entry.leakStateChanged)
                    loggerAlarmText =
                        Utf8(StringTable::Text(entry.state == "L" ? IDS_ALARM_TO_LEAK : IDS_ALARM_TO_NO_LEAK)
                             + QStringLiteral(" (") + StringTable::Text(IDS_SENSITIVITY_NORMAL) + QLatin1Char(')'));
            } else if (leakAlarm == "L" || leakAlarm == "N" || leakAlarm == "B") {
                newest.Bind(1, alphabet);
                // A logger with no stored history has nothing to compare against, so it raises no
                // change alarm.
                if (newest.Step()) {
                    const bool readingLeak = CPipeSensitivity::IsLeakReading(n, entry.level, entry.spread);
                    const bool storedLeak = CPipeSensitivity::IsLeakReading(n, static_cast<int>(newest.Int(0)),
                                                                            static_cast<int>(newest.Int(1)));
                    int change = 0;
                    if (readingLeak && !storedLeak && leakAlarm != "N")
                        change = IDS_ALARM_TO_LEAK;
                    else if (!readingLeak && storedLeak && leakAlarm != "L")
                        change = IDS_ALARM_TO_NO_LEAK;
                    if (change) {
                        leakChange = true;
                        CPipeSensitivity sensitivity;
                        loggerAlarmText = Utf8(StringTable::Text(change) + QStringLiteral(" (")
                                               + sensitivity.GetSensitivityName(n) + QLatin1Char(')'));
                    }
                }
                newest.Done();
            }
            // The logger alarm takes precedence. The repeater alarm is chosen on lowGsm alone,
            // even if the repeater's alarm is switched off.
            std::string alarm;
            if (entry.loggerAlarm || leakChange)
                alarm = loggerAlarm;
            else if (lowGsm)
                alarm = Utf8(StringTable::Text(IDS_ALARM_REPEATER));

            // Any state other than "N" is stored as "Leak".
            addDay.Bind(1, entry.serial)
                .Bind(2, area)
                .Bind(3, entry.state == "N" ? "No Leak" : "Leak")
                .Bind(4, entry.day)
                .Bind(5, entry.level)
                .Bind(6, entry.spread)
                .Bind(7, alphabet)
                .Bind(8, batteryOk)
                .Bind(9, entry.rfSignal)
                .Bind(10, report.gsmSignal);
            addDay.Bind(11, alarm).Bind(12, scheduled).Run();
            // A day that was already stored skips the alarm row, the repeater change and the
            // leak-state update. A repeated report therefore never lengthens a leak run twice.
            if (sqlite3_changes(db.Handle()) == 0)
                continue; // stored before

            if (!loggerAlarmText.empty() || !repeaterAlarmText.empty())
                addAlarm.Bind(1, alphabet)
                    .Bind(2, repeaterSerial)
                    .Bind(3, report.repeater)
                    .Bind(4, entry.day)
                    .Bind(5, scheduled)
                    .Bind(6, repeaterAlarmText)
                    .Bind(7, loggerAlarmText)
                    .Run();
            if (otherRepeater)
                setRepeater.Bind(1, report.repeater).Bind(2, alphabet).Run();
            // The leak state follows the logger's own pipe sensitivity.
            const bool leak = n == CPipeSensitivity::kDefaultSetting
                ? entry.state == "L"
                : CPipeSensitivity::IsLeakReading(n, entry.level, entry.spread);
            // Example: a logger with [Duration in Leak] 3 that reports "L" moves to 4 and keeps
            // LeakStartDate. Reporting "N" resets it to 0 and clears both dates.
            leakState.Bind(1, leak ? "L" : "N").Bind(2, entry.day).Bind(3, alphabet).Run();
        }
        // A failed COMMIT means the report's rows were not kept, so the run stops with an error
        // rather than timing partial work.
        if (!commit.Run()) {
            state.SkipWithError("a report was not stored");
            break;
        }
    }
    // The ratio is only set when the program benchmark has already recorded a positive time for
    // key 0 and the baseline took measurable time.
    const double baselineSeconds = bench::SecondsSince(baselineStart) / static_cast<double>(state.iterations());
    if (bench::ProgramSeconds(0) > 0 && baselineSeconds > 0)
        state.counters["program_ratio"] = bench::ProgramSeconds(0) / baselineSeconds;
    state.counters["reports_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A fixed 2,000 iterations with wall-clock timing makes both runs store the same 2,000 round-0
// reports into identical copies.
BENCHMARK(BM_StoreGnetReports)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
BENCHMARK(BM_StoreGnetReportsSqlite)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();

} // namespace
