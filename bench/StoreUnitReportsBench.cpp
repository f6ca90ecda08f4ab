// Storing unit data reports (14 leak entries each) into a database that
// already holds 1,000 units and 1,000,000 leak-history rows: the work the
// main thread does for every data report a unit sends.

#include "Core/DataExchange/IncomingSms.h"
#include "Core/DataExchange/KalvoReport.h"
#include "Core/Database/SqlConnection.h"
#include "Core/Database/SqlStatement.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Shell/ApplicationState.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kUnits = 1000;
constexpr int kHistoryRows = 1000000;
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

QString SwappedDigits(QString digits)
{
    if (digits.size() % 2)
        digits += QLatin1Char('F');
    QString swapped;
    for (qsizetype i = 0; i < digits.size(); i += 2)
        swapped += QString(digits[i + 1]) + digits[i];
    return swapped;
}

// A unit data report as the modem hands it over in PDU mode: the
// SMS-DELIVER header, the packed "kcmd:pdu" marker and the report's octets.
CKalvoReport MakeReport(int unit, qint32 firstEntryTime)
{
    QString data = QStringLiteral("01") + QByteArray("N0001234").toHex().toUpper() + QStringLiteral("00") + QStringLiteral("15")
        + Hex(3650, 2) + Hex(3500, 2) + Hex(static_cast<quint32>(firstEntryTime + kEntries * kDay), 4);
    for (int i = 0; i < kEntries; ++i)
        data += Hex(i % 3 == 0 ? 0x01 : 0x00, 1) + Hex(40 + i, 1) + Hex(5, 1)
            + Hex(static_cast<quint32>(firstEntryTime + i * kDay), 4);
    const QString marker = QStringLiteral("EB719BAC8393EB");
    const QString sender = SimDigits(unit);
    const QString pdu = QStringLiteral("07") + QStringLiteral("91") + SwappedDigits(QStringLiteral("34607003110"))
        + QStringLiteral("04") + QStringLiteral("%1").arg(sender.size(), 2, 16, QLatin1Char('0')).toUpper()
        + QStringLiteral("91") + SwappedDigits(sender) + QStringLiteral("0004") + QStringLiteral("70015201510380")
        + QStringLiteral("%1").arg((8 + data.size() / 2) & 0xFF, 2, 16, QLatin1Char('0')).toUpper() + marker + data;
    CIncomingSms sms;
    sms.SetPduFlag(true);
    sms.SetRaw(QByteArray(), pdu.toLatin1());
    sms.Parse();
    CKalvoReport report;
    report.ExtractData(&sms);
    return report;
}

// The template with the units and their history, made once.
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
            QSqlQuery unit(database);
            unit.prepare(QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < kUnits; ++i) {
                unit.bindValue(0, Location(i));
                unit.bindValue(1, QStringLiteral("DMA-%1").arg(i % 20));
                unit.bindValue(2, QStringLiteral("S%1").arg(i));
                unit.bindValue(3, QLatin1Char('+') + SimDigits(i));
                unit.exec();
            }
            // Earlier days of every unit, before the days the benchmark stores.
            QSqlQuery history(database);
            history.prepare(QStringLiteral(
                "INSERT INTO tHistory (LocationRef, Status, DateTime, Level, Spread) VALUES (?, ?, ?, ?, ?)"));
            const int daysPerUnit = kHistoryRows / kUnits;
            for (int i = 0; i < kUnits; ++i) {
                const QString location = Location(i);
                for (int day = 0; day < daysPerUnit; ++day) {
                    history.bindValue(0, location);
                    history.bindValue(1, day % 7 == 0 ? QStringLiteral("Leak") : QStringLiteral("No Leak"));
                    history.bindValue(2, SqlStatement::ToStored(
                                             QDateTime::fromSecsSinceEpoch(kFirstDay - (day + 1) * kDay, Qt::UTC)));
                    history.bindValue(3, 30);
                    history.bindValue(4, 4);
                    history.exec();
                }
            }
        }
        transaction.Commit();
    }

    QTemporaryDir folder;
    QString path;
};

void BM_StoreUnitReports(benchmark::State& state)
{
    static PrefilledDatabase prefilled;
    if (prefilled.path.isEmpty()) {
        state.SkipWithError("no database template");
        return;
    }
    ApplicationState app(prefilled.folder.filePath(QStringLiteral("Tavrin.conf")));
    CTavrinDatabase database;
    if (!database.OpenDatabase(prefilled.path)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    // Reports of new days for every unit, made before timing; each round of
    // units moves on by two weeks, so every report stores 14 new rows.
    std::vector<CKalvoReport> reports;
    const int rounds = 4;
    reports.reserve(kUnits * rounds);
    for (int round = 0; round < rounds; ++round)
        for (int unit = 0; unit < kUnits; ++unit)
            reports.push_back(MakeReport(unit, kFirstDay + round * kEntries * kDay));

    size_t next = 0;
    for (auto _ : state) {
        if (!database.AddReport(&reports[next % reports.size()])) {
            state.SkipWithError("a report was not stored");
            break;
        }
        ++next;
    }
    state.counters["reports_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreUnitReports)->Unit(benchmark::kMicrosecond)->Iterations(2000);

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
