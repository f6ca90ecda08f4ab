#pragma once
// Straight SQLite C API for the benchmarks: filling large databases fast in
// the set-up, and the baselines that run a benchmark's logical work with
// statements prepared once, so that each storing benchmark prints its cost
// next to what SQLite itself needs for the same rows.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

namespace bench {

inline const char* TemplatePath()
{
    return TAVRIN_BINARY_DIR "/TVDB.dat";
}

// A fresh copy of the template at path; false when there is no template.
inline bool CopyTemplate(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    if (!std::filesystem::copy_file(TemplatePath(), path, error)) {
        std::fprintf(stderr, "no template at %s\n", TemplatePath());
        return false;
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
    return true;
}

// 'YYYY-MM-DD HH:MM:SS' of seconds since 1970, broken down without a zone.
inline std::string UtcText(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Writes the files a set-up made out to the disk, so that the first timed
// iterations do not pay for flushing hundreds of megabytes behind them.
inline void FlushFilesToDisk()
{
    ::sync();
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The program's wall time per unit of work at one size, kept by a storing
// benchmark for its baseline, which runs right after it and prints the
// ratio of the two (`program_ratio`) from the same run.
inline double& ProgramSeconds(std::int64_t size)
{
    static std::map<std::int64_t, double> kept;
    return kept[size];
}

// The filled seed copied once for the program and once for its baseline, so
// that both store into the same rows; the seed is removed and the copies are
// written out to the disk.
inline void SplitSeed(const std::string& seed, const std::string& program, const std::string& baseline)
{
    std::filesystem::copy_file(seed, program);
    std::filesystem::copy_file(seed, baseline);
    std::filesystem::remove(seed);
    FlushFilesToDisk();
}

class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_Statement, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare: %s\n%s\n", sqlite3_errmsg(db), sql);
    }
    ~Statement() { sqlite3_finalize(m_Statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return m_Statement != nullptr; }

    Statement& Bind(int position, const std::string& text)
    {
        sqlite3_bind_text(m_Statement, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int position, const char* text) { return Bind(position, std::string(text)); }
    Statement& Bind(int position, std::int64_t value)
    {
        sqlite3_bind_int64(m_Statement, position, value);
        return *this;
    }
    Statement& Bind(int position, int value) { return Bind(position, static_cast<std::int64_t>(value)); }
    Statement& Bind(int position, double value)
    {
        sqlite3_bind_double(m_Statement, position, value);
        return *this;
    }

    // One step: true while a row is there (SELECT) or when the statement
    // is done (others); the statement is reset by Run and by Done.
    bool Step() { return sqlite3_step(m_Statement) == SQLITE_ROW; }
    bool Run()
    {
        const int result = sqlite3_step(m_Statement);
        sqlite3_reset(m_Statement);
        return result == SQLITE_DONE || result == SQLITE_ROW;
    }
    void Done() { sqlite3_reset(m_Statement); }

    std::string Text(int column) const
    {
        const unsigned char* text = sqlite3_column_text(m_Statement, column);
        return text ? reinterpret_cast<const char*>(text) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_Statement, column); }

private:
    sqlite3_stmt* m_Statement = nullptr;
};

// One connection, opened as the program opens its own: the file must
// exist, WAL journal, a busy time-out, a 64 MiB page cache.
class Database
{
public:
    explicit Database(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "open %s: %s\n", path.c_str(), sqlite3_errmsg(m_Db));
            sqlite3_close(m_Db);
            m_Db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_Db, 5000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA cache_size=-65536");
    }
    ~Database() { sqlite3_close(m_Db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return m_Db != nullptr; }
    sqlite3* Handle() const { return m_Db; }

    bool Exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &error) == SQLITE_OK)
            return true;
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        sqlite3_free(error);
        return false;
    }

    // For filling a database in a set-up: no journal, no syncs.
    void FastFill()
    {
        Exec("PRAGMA synchronous=OFF");
        Exec("PRAGMA cache_size=-262144");
    }

private:
    sqlite3* m_Db = nullptr;
};

} // namespace bench
