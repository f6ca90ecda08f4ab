/*
 * Builds the databases the benchmarks run on. FillTemplateCopy copies the template, runs the fill
 * inside one transaction and checkpoints the write-ahead log. PrefilledDatabase either keeps one
 * filled file or splits a filled seed into a program copy and a baseline copy. Prefilled caches
 * one database per key for the whole process, so each fill runs at most once. OpenDocument starts
 * the application on the prefilled file and opens a document there.
 */
#include "BenchDatabase.h"

#include "Core/Shell/RegistrySettings.h"

#include <map>

namespace bench {

bool FillTemplateCopy(const std::string& path, const Fill& fill)
{
    // On a failed copy this returns false, and the caller leaves path empty.
    if (!CopyTemplate(path))
        return false;
    Database db(path);
    db.FastFill();
    // All rows the fill writes land in one transaction.
    db.Exec("BEGIN");
    fill(db);
    db.Exec("COMMIT");
    // The truncating checkpoint moves the logged pages into the main file before it is used or
    // split.
    db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return true;
}

PrefilledDatabase::PrefilledDatabase(const Fill& fill, Copies copies)
{
    if (copies == ProgramOnly) {
        const QString file = folder.filePath(QStringLiteral("Bench.mdb"));
        // path is set only when the fill succeeded, so an empty path marks a failed build.
        if (FillTemplateCopy(file.toStdString(), fill))
            path = file;
        return;
    }
    const std::string seed = folder.filePath(QStringLiteral("Seed.mdb")).toStdString();
    if (!FillTemplateCopy(seed, fill))
        return;
    path = folder.filePath(QStringLiteral("Tavrin.mdb"));
    baseline = folder.filePath(QStringLiteral("Sqlite.mdb"));
    // The filled seed is split into the program's file at path and a baseline copy.
    SplitSeed(seed, path.toStdString(), baseline.toStdString());
}

PrefilledDatabase& Prefilled(std::int64_t key, const std::function<void(Database&, std::int64_t)>& fill,
                             PrefilledDatabase::Copies copies)
{
    static std::map<std::int64_t, std::unique_ptr<PrefilledDatabase>> databases;
    // operator[] inserts a null entry for a new key; the reference stays valid because std::map
    // does not move its elements.
    std::unique_ptr<PrefilledDatabase>& database = databases[key];
    if (!database)
        database = std::make_unique<PrefilledDatabase>([&](Database& db) { fill(db, key); }, copies);
    return *database;
}

OpenDocument::OpenDocument(const PrefilledDatabase& prefilled)
    : app(prefilled.FilePath(QStringLiteral("Tavrin.conf")))
{
    // The database name is set before the document is made, so the document opens the prefilled
    // file.
    app.GetSettings().SetDatabaseName(prefilled.path);
    document = std::make_unique<CTavrinDoc>(app.Services());
}

bool OpenDocument::IsOpen() const
{
    return document->GetDatabase().IsOpen();
}

} // namespace bench
