// Storing unit data reports (14 leak entries each) into a database that
// already holds 1,000 units and 100,000 or 5,000,000 leak-history rows: the
// work the main thread does for every data report a unit sends. Beside it,
// the same statements straight on SQLite, prepared once.

#include "BenchDatabase.h"

#include "Support/ReceivedSmsBuilders.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/KalvoReport.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kUnits = 1000;
constexpr int kEntries = 14;
constexpr qint32 kFirstDay = 1262304000; // 2010-01-01 00:00:00 by the units' clock
constexpr qint32 kDay = 86400;

QString Location(int unit)
{
    return QStringLiteral("LOC-%1").arg(unit, 4, 10, QLatin1Char('0'));
}

QString SimDigits(int unit)
{
    return QStringLiteral("34600%1").arg(unit, 6, 10, QLatin1Char('0'));
}

QString Hex(quint32 value, int octets)
{
    QString hex;
    for (int i = 0; i < octets; ++i)
        hex += QStringLiteral("%1").arg((value >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// A unit data report as the modem hands it over in PDU mode: the
// SMS-DELIVER header, the packed "kcmd:pdu" marker and the report's octets.
CKalvoReport MakeReport(int unit, qint32 firstEntryTime)
{
    QString data = QStringLiteral("01") + QByteArray("N0001234").toHex().toUpper() + QStringLiteral("00")
        + QStringLiteral("15") + Hex(3650, 2) + Hex(3500, 2)
        + Hex(static_cast<quint32>(firstEntryTime + kEntries * kDay), 4);
    for (int i = 0; i < kEntries; ++i)
        data += Hex(i % 3 == 0 ? 0x01 : 0x00, 1) + Hex(40 + i, 1) + Hex(5, 1)
            + Hex(static_cast<quint32>(firstEntryTime + i * kDay), 4);
    const CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(data, SimDigits(unit)));
    CKalvoReport report;
    report.ExtractData(&sms);
    return report;
}

// The units and their history, filled once per history size straight
// through SQLite, then copied for the program and for the baseline so that
// both store into the same rows.
void FillUnits(bench::Database& db, std::int64_t historyRows)
{
    bench::Statement unit(db.Handle(),
                          "INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < kUnits; ++i) {
        unit.Bind(1, Location(i).toStdString())
            .Bind(2, QStringLiteral("DMA-%1").arg(i % 20).toStdString())
            .Bind(3, QStringLiteral("S%1").arg(i).toStdString())
            .Bind(4, (QLatin1Char('+') + SimDigits(i)).toStdString())
            .Run();
    }
    // Earlier days of every unit, before the days the benchmark stores.
    bench::Statement history(
        db.Handle(), "INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread) VALUES (?, ?, ?, 30, 4)");
    const int daysPerUnit = static_cast<int>(historyRows / kUnits);
    for (int i = 0; i < kUnits; ++i) {
        const std::string location = Location(i).toStdString();
        for (int day = 0; day < daysPerUnit; ++day)
            history.Bind(1, location)
                .Bind(2, day % 7 == 0 ? "Leak" : "No Leak")
                .Bind(3, bench::UtcText(kFirstDay - static_cast<qint64>(day + 1) * kDay))
                .Run();
    }
}

const bench::PrefilledDatabase& Prefilled(std::int64_t historyRows)
{
    return bench::Prefilled(historyRows, FillUnits, bench::PrefilledDatabase::ProgramAndBaseline);
}

// Reports of new days for every unit; each round of units moves on by two
// weeks, so every report stores 14 new rows.
constexpr int kRounds = 4;

void BM_StoreUnitReports(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = Prefilled(state.range(0));
    if (prefilled.path.isEmpty()) {
        state.SkipWithError("no database template");
        return;
    }
    ApplicationState app(prefilled.FilePath(QStringLiteral("Tavrin.conf")));
    CTavrinDatabase database(app.Services());
    if (!database.OpenDatabase(prefilled.path)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    std::vector<CKalvoReport> reports;
    reports.reserve(kUnits * kRounds);
    for (int round = 0; round < kRounds; ++round)
        for (int unit = 0; unit < kUnits; ++unit)
            reports.push_back(MakeReport(unit, kFirstDay + round * kEntries * kDay));

    size_t next = 0;
    const auto programStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!database.AddReport(&reports[next % reports.size()])) {
            state.SkipWithError("a report was not stored");
            break;
        }
        ++next;
    }
    bench::ProgramSeconds(state.range(0)) = bench::SecondsSince(programStart) / static_cast<double>(state.iterations());
    state.counters["reports_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The same logical work with the statements the program runs for a report
// (the unit found by its SIM, each day looked up and added, the unit's row
// updated, one transaction), each prepared once.
void BM_StoreUnitReportsSqlite(benchmark::State& state)
{
    const bench::PrefilledDatabase& prefilled = Prefilled(state.range(0));
    if (prefilled.baseline.isEmpty()) {
        state.SkipWithError("no database template");
        return;
    }
    bench::Database db(prefilled.baseline.toStdString());
    bench::Statement findUnit(db.Handle(),
                              "SELECT LocationRef, DMA FROM tKalvo WHERE SIMNumber = ? AND Dormant = 0 LIMIT 2");
    bench::Statement begin(db.Handle(), "BEGIN");
    bench::Statement commit(db.Handle(), "COMMIT");
    bench::Statement lookUp(db.Handle(),
                            "SELECT LocationRef, DateTime FROM tHistory WHERE LocationRef = ? AND DateTime = ?");
    bench::Statement insert(db.Handle(),
                            "INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread)"
                            " VALUES (?, ?, ?, ?, ?)");
    bench::Statement update(db.Handle(),
                            "UPDATE tKalvo SET GSMSignal = ?, KalvoBattery = ?, NoctalBattery = ?,"
                            " ReportingLocked = ?, LoggerConnected = ?, ChangedState = ?,"
                            " LastReportDateTavrin = ?, LastReportDateKalvo = ?, LastReportTimeKalvo = ?,"
                            " LastReportNetworkTimestamp = ? WHERE LocationRef = ?");
    std::vector<std::string> sims;
    for (int unit = 0; unit < kUnits; ++unit)
        sims.push_back((QLatin1Char('+') + SimDigits(unit)).toStdString());

    size_t next = 0;
    const auto baselineStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int unit = static_cast<int>(next % kUnits);
        const qint32 first = kFirstDay + static_cast<qint32>((next / kUnits) % kRounds) * kEntries * kDay;
        ++next;
        findUnit.Bind(1, sims[unit]);
        if (!findUnit.Step()) {
            state.SkipWithError("a unit was not found");
            break;
        }
        const std::string location = findUnit.Text(0);
        findUnit.Step();
        findUnit.Done();
        begin.Run();
        for (int i = 0; i < kEntries; ++i) {
            const std::string when = bench::UtcText(first + i * kDay);
            lookUp.Bind(1, location).Bind(2, when);
            const bool stored = lookUp.Step();
            lookUp.Done();
            if (stored)
                continue;
            insert.Bind(1, location).Bind(2, i % 3 == 0 ? "Leak" : "No Leak").Bind(3, when).Bind(4, 40 + i).Bind(5, 5);
            insert.Run();
        }
        const std::string unitTime = bench::UtcText(first + kEntries * kDay);
        update.Bind(1, 21)
            .Bind(2, 3.65)
            .Bind(3, 3.5)
            .Bind(4, 0)
            .Bind(5, 0)
            .Bind(6, 1)
            .Bind(7, bench::UtcText(std::time(nullptr)))
            .Bind(8, unitTime.substr(0, 10) + " 00:00:00")
            .Bind(9, "1899-12-30 " + unitTime.substr(11))
            .Bind(10, unitTime)
            .Bind(11, location);
        update.Run();
        if (!commit.Run()) {
            state.SkipWithError("a report was not stored");
            break;
        }
    }
    const double baselineSeconds = bench::SecondsSince(baselineStart) / static_cast<double>(state.iterations());
    if (bench::ProgramSeconds(state.range(0)) > 0 && baselineSeconds > 0)
        state.counters["program_ratio"] = bench::ProgramSeconds(state.range(0)) / baselineSeconds;
    state.counters["reports_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Each size with its baseline right after it; the argument is the number of
// history rows already stored.
BENCHMARK(BM_StoreUnitReports)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
BENCHMARK(BM_StoreUnitReportsSqlite)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
BENCHMARK(BM_StoreUnitReports)->Arg(5000000)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
BENCHMARK(BM_StoreUnitReportsSqlite)->Arg(5000000)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();

} // namespace
