#pragma once
// A benchmark's database: a copy of the template filled straight through
// SQLite before the clock runs (BenchSqlite.h; loggers with their history by
// FillLoggers in BenchLoggers.h), in a temporary folder of its own that also
// takes the program's settings file.

#include "BenchSqlite.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Application/ApplicationState.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bench {

using Fill = std::function<void(Database&)>;

// Copies the template to path and fills the copy through one connection in
// one transaction, written for speed (no syncs), its journal emptied into the
// file; false when there is no template.
bool FillTemplateCopy(const std::string& path, const Fill& fill);

class PrefilledDatabase
{
public:
    // Who stores into the rows: the program alone, or the program and its
    // baseline, each into a copy of its own of the same filled file (the
    // copies written out to the disk).
    enum Copies { ProgramOnly, ProgramAndBaseline };

    explicit PrefilledDatabase(const Fill& fill, Copies copies = ProgramOnly);

    QString FilePath(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QString path;     // the program's file; empty when there is no template
    QString baseline; // the baseline's file, with ProgramAndBaseline
};

// The program's prefilled database for one key (a size, or 0), filled the
// first time a benchmark asks for it and kept, for every benchmark of the
// program, until the program ends.
PrefilledDatabase& Prefilled(std::int64_t key, const std::function<void(Database&, std::int64_t)>& fill,
                             PrefilledDatabase::Copies copies = PrefilledDatabase::ProgramOnly);

// The program's state, its settings file beside the prefilled database, and
// a document open on that database.
struct OpenDocument
{
    explicit OpenDocument(const PrefilledDatabase& prefilled);

    bool IsOpen() const;

    ApplicationState app;
    std::unique_ptr<CTavrinDoc> document;
};

} // namespace bench
