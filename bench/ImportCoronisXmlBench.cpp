// Imports one Coronis XML file of 100,000 logs (1,000 loggers, 100 days
// each) into a fresh copy of the database template and reports logs per
// second. The first reading of each logger adds the logger itself. The
// baseline beside it reads the same file and writes the same rows straight
// through SQLite's C API.

#include "BenchSqlite.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/CoronisXmlImport.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Loggers = 1000;
constexpr int Days = 100;

QString Record(int serial, int level, int spread)
{
    return QStringLiteral("0E41C3A5B20102A70123456789ABCDEF0123456789ABCDEF012345%1FFFF%2%35A5A")
        .arg(serial, 6, 16, QLatin1Char('0'))
        .arg(level, 2, 16, QLatin1Char('0'))
        .arg(spread, 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool WriteLogs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Logs>\n");
    const QDate first(2020, 1, 1);
    for (int day = 0; day < Days; ++day) {
        const QByteArray time = first.addDays(day).toString(Qt::ISODate).toLatin1() + "T02:00:00";
        for (int logger = 0; logger < Loggers; ++logger) {
            const QString text = Record(0x40000 + logger, 10 + (logger + day) % 60, 5 + day % 20);
            file.write("  <Log><Time>" + time + "</Time><Text>" + text.toLatin1() + "</Text></Log>\n");
        }
    }
    file.write("</Logs>\n");
    return true;
}

void BM_ImportCoronisXmlFile(benchmark::State& state)
{
    QTemporaryDir work;
    const QString logs = work.filePath("logs.xml");
    if (!work.isValid() || !WriteLogs(logs)) {
        state.SkipWithError("cannot write the log file");
        return;
    }
    ApplicationState app(work.filePath("Tavrin.conf"));
    const QString database = work.filePath("Tavrin.mdb");
    app.GetSettings().SetDatabaseName(database);

    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench::CopyTemplate(database.toStdString())) {
            state.SkipWithError("cannot copy the database template");
            return;
        }
        CoronisXmlImport import(app.Services());
        // The log file and the copy, and what ran before, are on the disk:
        // the import's commits do not wait for them.
        bench::FlushFilesToDisk();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        stored = import.ImportFile(logs).storedCount;
        bench::ProgramSeconds(0) = bench::SecondsSince(start);
    }
    if (stored != Loggers * Days)
        state.SkipWithError("not every log was stored");
    state.SetItemsProcessed(state.iterations() * Loggers * Days);
    state.counters["logs_per_second"] =
        benchmark::Counter(double(Loggers * Days), benchmark::Counter::kIsIterationInvariantRate);
}

// The baseline's reading of one "Log": the same rules as the import's
// decoding, on the bytes of the file.
struct Reading
{
    int serial = 0;
    int level = 0;
    int spread = 0;
    std::string day; // stored form, local midnight
};

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return 0;
}

int HexByte(QStringView text, int position)
{
    return HexDigit(text[position]) * 16 + HexDigit(text[position + 1]);
}

// Kind "A7" at 14, serial at 54, level at 64, spread at 66; serials from
// 0x40000 to 12999999 with a spread and a readable day only.
std::optional<Reading> Decode(QStringView time, QStringView text)
{
    if (text.size() < 68 || text.mid(14, 2) != u"A7")
        return std::nullopt;
    Reading reading;
    reading.serial = HexByte(text, 54) * 65536 + HexByte(text, 56) * 256 + HexByte(text, 58);
    reading.level = HexByte(text, 64);
    reading.spread = HexByte(text, 66);
    if (reading.serial < 0x40000 || reading.serial > 12999999 || reading.spread == 0 || time.size() < 10)
        return std::nullopt;
    const QDate date(time.mid(0, 4).toInt(), time.mid(5, 2).toInt(), time.mid(8, 2).toInt());
    if (!date.isValid())
        return std::nullopt;
    char day[32];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d 00:00:00", date.year(), date.month(), date.day());
    reading.day = day;
    return reading;
}

// The whole file read before anything is stored, as the import does: a file
// cut short stores nothing. Entries that do not decode are left out.
bool ReadFile(const QString& path, std::vector<Reading>& readings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement() || reader.name() != u"Logs")
        return false;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"Log") {
            reader.skipCurrentElement();
            continue;
        }
        QString time;
        QString text;
        while (reader.readNextStartElement()) {
            if (reader.name() == u"Time")
                time = reader.readElementText();
            else if (reader.name() == u"Text")
                text = reader.readElementText();
            else
                reader.skipCurrentElement();
        }
        if (std::optional<Reading> reading = Decode(QStringView(time).trimmed(), QStringView(text).trimmed()))
            readings.push_back(std::move(*reading));
    }
    return !reader.hasError();
}

// The baseline's rows of one file's readings, with the fewest statements,
// each prepared once: one look-up per serial of the file, the logger's row
// and leak-state row for a new serial, and one statement per reading that
// adds its history row unless the day is stored already; then each logger's
// leak-state row from its newest days, as the import recounts it once per
// logger and file; a commit every 2,000 entries or loggers, as the import's
// pacing commits at the most. The file's serials are new or active. The connection closes (checkpointing its
// journal, as the import's does) before it returns; nullptr when every row
// was written, else what failed.
const char* StoreReadings(const std::string& database, const std::vector<Reading>& readings, int& stored)
{
    bench::Database db(database);
    bench::Statement begin(db.Handle(), "BEGIN IMMEDIATE");
    bench::Statement commit(db.Handle(), "COMMIT");
    bench::Statement findLogger(db.Handle(),
                                "SELECT Serial_Alphabet, Database, LoggerActivityStatus FROM tNoctal WHERE Serial = ? "
                                "ORDER BY LoggerActivityStatus <> 'ACTIVE', rowid LIMIT 1");
    bench::Statement addLogger(db.Handle(),
                               "INSERT INTO tNoctal (Serial, Database, LocationNumber, Address1, Address2, "
                               "Deployed, AdditionalInformation, SMSRepeaterTEL, Serial_Alphabet, "
                               "SensitivityFilter) SELECT ?1, 'Tavrin', '', '', '', ?2, '', '', ?3, 15 "
                               "WHERE NOT EXISTS (SELECT 1 FROM tKalvo WHERE SerialNumber = ?1 AND Dormant = 0)");
    bench::Statement addLeakState(db.Handle(),
                                  "INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, "
                                  "AreaRegion) VALUES (?, ?, 'Tavrin')");
    bench::Statement addHistory(
        db.Handle(),
        "INSERT INTO tNoctalHistory (Serial, Database, Status, Date, Level, Spread, Serial_Alphabet, "
        "IsScheduledorUnScheduled) SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8 WHERE NOT EXISTS "
        "(SELECT 1 FROM tNoctalHistory WHERE Serial_Alphabet = ?7 AND Date = ?4)");
    bench::Statement newestDays(db.Handle(),
                                "SELECT Date, Status FROM tNoctalHistory WHERE Serial_Alphabet = ? "
                                "ORDER BY Date DESC, EventID DESC");
    bench::Statement setLeakState(db.Handle(),
                                  "UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = ?, LeakStartDate = ?, "
                                  "LeakLastRecordDate = ? WHERE Serial_Alphabet = ?");
    const std::string xmlEntry = StringTable::Text(IDS_XML_ENTRY).toStdString();
    const CoronisImportPacing pacing;
    const QDate today = QDate::currentDate();
    char deployed[32];
    std::snprintf(deployed, sizeof deployed, "%04d-%02d-%02d 00:00:00", today.year(), today.month(), today.day());

    struct Logger
    {
        std::string serial;
        std::string alphabet;
        std::string area;
    };
    std::unordered_map<int, Logger> loggers;
    stored = 0;
    int inTransaction = 0;
    begin.Run();
    for (const Reading& reading : readings) {
        auto found = loggers.find(reading.serial);
        if (found == loggers.end()) {
            char serial[16];
            std::snprintf(serial, sizeof serial, "%08d", reading.serial);
            Logger logger{serial, {}, {}};
            findLogger.Bind(1, logger.serial);
            const bool known = findLogger.Step();
            if (known && findLogger.Text(2) != "ACTIVE")
                return "a serial of the file has an inactive installation";
            if (known) {
                logger.alphabet = findLogger.Text(0);
                logger.area = findLogger.Text(1);
            }
            findLogger.Done();
            if (!known) {
                logger.alphabet = logger.serial + " (a)";
                logger.area = "Tavrin";
                addLogger.Bind(1, logger.serial).Bind(2, deployed).Bind(3, logger.alphabet);
                if (!addLogger.Run() || sqlite3_changes(db.Handle()) != 1)
                    return "a logger was not added";
                addLeakState.Bind(1, logger.serial).Bind(2, logger.alphabet).Run();
            }
            found = loggers.emplace(reading.serial, std::move(logger)).first;
        }
        const Logger& logger = found->second;
        addHistory.Bind(1, logger.serial)
            .Bind(2, logger.area)
            .Bind(3, reading.level - reading.spread > 15 ? "Leak" : "No Leak")
            .Bind(4, reading.day)
            .Bind(5, reading.level)
            .Bind(6, reading.spread)
            .Bind(7, logger.alphabet)
            .Bind(8, xmlEntry);
        if (!addHistory.Run())
            return "a reading was not stored";
        stored += sqlite3_changes(db.Handle());
        if (++inTransaction == pacing.entriesPerTransaction) {
            commit.Run();
            begin.Run();
            inTransaction = 0;
        }
    }
    // Every logger has the default setting: a day is leak by its stored
    // status. A logger's new row holds no run: one without a run stays as
    // it is.
    for (const auto& [serial, logger] : loggers) {
        int days = 0;
        std::string start;
        std::string last;
        newestDays.Bind(1, logger.alphabet);
        while (newestDays.Step() && newestDays.Text(1) == "Leak") {
            start = newestDays.Text(0);
            if (days++ == 0)
                last = start;
        }
        newestDays.Done();
        if (days == 0)
            continue;
        if (!setLeakState.Bind(1, days).Bind(2, start).Bind(3, last).Bind(4, logger.alphabet).Run())
            return "a leak-state row was not written";
        if (++inTransaction == pacing.entriesPerTransaction) {
            commit.Run();
            begin.Run();
            inTransaction = 0;
        }
    }
    if (!commit.Run())
        return "the last readings were not committed";
    return nullptr;
}

// The import's logical work straight through SQLite's C API: the same file
// read whole, then the same rows written (StoreReadings).
void BM_ImportCoronisXmlFileSqlite(benchmark::State& state)
{
    QTemporaryDir work;
    const QString logs = work.filePath("logs.xml");
    if (!work.isValid() || !WriteLogs(logs)) {
        state.SkipWithError("cannot write the log file");
        return;
    }
    const std::string database = work.filePath("Sqlite.mdb").toStdString();

    int stored = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench::CopyTemplate(database)) {
            state.SkipWithError("cannot copy the database template");
            return;
        }
        bench::FlushFilesToDisk();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        std::vector<Reading> readings;
        if (!ReadFile(logs, readings)) {
            state.SkipWithError("cannot read the log file");
            return;
        }
        if (const char* error = StoreReadings(database, readings, stored)) {
            state.SkipWithError(error);
            return;
        }
        baselineSeconds = bench::SecondsSince(start);
    }
    if (stored != Loggers * Days)
        state.SkipWithError("not every log was stored");
    state.SetItemsProcessed(state.iterations() * Loggers * Days);
    state.counters["logs_per_second"] =
        benchmark::Counter(double(Loggers * Days), benchmark::Counter::kIsIterationInvariantRate);
    // The program's time over this one, when the program's benchmark ran first.
    if (bench::ProgramSeconds(0) > 0 && baselineSeconds > 0)
        state.counters["program_ratio"] = bench::ProgramSeconds(0) / baselineSeconds;
}

} // namespace

BENCHMARK(BM_ImportCoronisXmlFile)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportCoronisXmlFileSqlite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
