// Storing GNET reports (5 loggers each) into a database that already holds
// 10,000 loggers and 3,650,000 logger-history rows (a year of days each):
// the work the main thread does for every GNET report a repeater sends.

#include "Core/Database/SqlConnection.h"
#include "Core/Database/SqlStatement.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kLoggers = 10000;
constexpr int kDaysPerLogger = 365; // 3,650,000 history rows
constexpr int kLoggersPerReport = 5;
constexpr int kRepeaters = kLoggers / kLoggersPerReport;
const QDate kFirstStoredDay(2023, 1, 1);

QString Serial(int logger)
{
    return QStringLiteral("%1").arg(logger + 10000000, 8, 10, QLatin1Char('0'));
}

QString RepeaterNumber(int repeater)
{
    return QStringLiteral("+34600%1").arg(repeater, 6, 10, QLatin1Char('0'));
}

// The loggers with a year of history, their leak-state rows and the VELMOR
// repeaters that relay them, written once in one transaction.
class PrefilledDatabase
{
public:
    PrefilledDatabase()
    {
        path = folder.filePath(QStringLiteral("Bench.mdb"));
        if (!QFile::copy(QStringLiteral(TAVRIN_BINARY_DIR "/TVDB.dat"), path)) {
            std::fprintf(stderr, "no template at %s\n", TAVRIN_BINARY_DIR "/TVDB.dat");
            path.clear();
            return;
        }
        SqlConnection connection;
        connection.Open(path);
        QSqlDatabase database = connection.Database();
        SqlTransaction transaction(database);
        {
            QSqlQuery repeater(database);
            repeater.prepare(QStringLiteral("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, SMSTelNumber, "
                                            "RepeaterType, PendingStatus) VALUES (?, ?, 'VELMOR', 'No')"));
            QSqlQuery alarms(database);
            alarms.prepare(QStringLiteral("INSERT INTO tSMSRepeaterAlarmConfig (KSRSerial, KSRTel, "
                                          "[N+ChangeofLeakStateAlarm], KSRLowGSMAlarmThreshold, KSRLowGSMAlarmState) "
                                          "VALUES (?, ?, 'B', '10', 1)"));
            QSqlQuery info(database);
            info.prepare(
                QStringLiteral("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRSerial, KSRTel) VALUES (?, ?)"));
            for (int i = 0; i < kRepeaters; ++i) {
                const QString serial = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
                for (QSqlQuery* query : {&repeater, &alarms, &info}) {
                    query->bindValue(0, serial);
                    query->bindValue(1, RepeaterNumber(i));
                    query->exec();
                }
            }

            QSqlQuery logger(database);
            logger.prepare(
                QStringLiteral("INSERT INTO tNoctal (Serial, Database, Deployed, SMSRepeaterTEL, "
                               "Serial_Alphabet, SensitivityFilter) VALUES (?, ?, '2022-12-01 00:00:00', ?, ?, ?)"));
            QSqlQuery leakState(database);
            leakState.prepare(
                QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) "
                               "VALUES (?, ?, ?)"));
            QSqlQuery history(database);
            history.prepare(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Date, Status, Level, Spread, "
                                           "Serial_Alphabet) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (int i = 0; i < kLoggers; ++i) {
                const QString serial = Serial(i);
                const QString alphabet = serial + QStringLiteral(" (a)");
                const QString area = QStringLiteral("Area %1").arg(i % 50);
                logger.bindValue(0, serial);
                logger.bindValue(1, area);
                logger.bindValue(2, RepeaterNumber(i / kLoggersPerReport));
                logger.bindValue(3, alphabet);
                logger.bindValue(4, i % 4 == 0 ? 12 : 15);
                logger.exec();
                leakState.bindValue(0, serial);
                leakState.bindValue(1, alphabet);
                leakState.bindValue(2, area);
                leakState.exec();
                for (int day = 0; day < kDaysPerLogger; ++day) {
                    const bool leak = day % 9 == 0;
                    history.bindValue(0, serial);
                    history.bindValue(1, area);
                    history.bindValue(2, SqlStatement::ToStored(kFirstStoredDay.addDays(day)));
                    history.bindValue(3, leak ? QStringLiteral("Leak") : QStringLiteral("No Leak"));
                    history.bindValue(4, leak ? 45 : 20);
                    history.bindValue(5, 10);
                    history.bindValue(6, alphabet);
                    history.exec();
                }
            }
        }
        transaction.Commit();
    }

    QTemporaryDir folder;
    QString path;
};

// One GNET report of repeater r for a day after the stored year, as its
// parser fills the entries.
QList<CNoctalReportEntry> MakeReport(int repeater, const QDate& day)
{
    QList<CNoctalReportEntry> entries;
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
        entry.DayDate[0] = QDateTime(day, QTime(4, 0)).toSecsSinceEpoch();
        entry.DayLeakState[0] = logger % 3 == 0 ? QStringLiteral("L") : QStringLiteral("N");
        entry.DayLevel[0] = logger % 3 == 0 ? 50 : 18;
        entry.DaySpread[0] = 10;
        entry.ReceivedTime = QDateTime(day, QTime(5, 0));
        entries << entry;
    }
    return entries;
}

void BM_StoreGnetReports(benchmark::State& state)
{
    static PrefilledDatabase prefilled;
    if (prefilled.path.isEmpty()) {
        state.SkipWithError("no database template");
        return;
    }
    ApplicationState app(prefilled.folder.filePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetDatabaseName(prefilled.path);
    CTavrinDatabase database(app.Services());
    if (!database.OpenDatabase(prefilled.path)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    // Every repeater reports the day after the stored year, then the next
    // day: each report stores new days for its five loggers.
    std::vector<QList<CNoctalReportEntry>> reports;
    const int rounds = 2;
    reports.reserve(kRepeaters * rounds);
    for (int round = 0; round < rounds; ++round)
        for (int repeater = 0; repeater < kRepeaters; ++repeater)
            reports.push_back(MakeReport(repeater, kFirstStoredDay.addDays(kDaysPerLogger + round)));

    size_t next = 0;
    for (auto _ : state) {
        if (!database.AddGnetEntries(reports[next % reports.size()])) {
            state.SkipWithError("a report was not stored");
            break;
        }
        ++next;
    }
    state.counters["reports_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreGnetReports)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
