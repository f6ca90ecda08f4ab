#pragma once
// Whether a file is a Tavrin database this version can work on: its tVersion
// row carries the magic number 3202005694 and a version of at least 4.20.

#include <QString>

// True when the file opens as a Tavrin database at version 4.20 or later.
// The file is only read; a missing file is not created.
bool IsDatabaseCompatible(const QString& path);

// The same test, telling why a file fails it: missing, not a Tavrin database
// (not SQLite, no tVersion row, another magic number), or a Tavrin database
// of a version this one cannot work on.
enum class DatabaseCompatibility { Compatible, Missing, NotTavrin, OtherVersion };
DatabaseCompatibility CheckDatabaseCompatibility(const QString& path);

// Whether the program can store rows in the file: it opens as an SQLite
// database that takes a write lock (one that another program holds counts
// as writable). A file without its owner's write permission gets it first,
// as opening the database does. A damaged or read-only file fails, and is
// refused at start-up like a missing one.
bool IsDatabaseWritable(const QString& path);

// The version rule on its own. The numbers are compared as the decimal
// fraction "major.minor", so the minor number counts as digits after the
// point: 4.3 and 4.5 pass, 4.20 passes, 4.19 and 4.100 (read 4.1) fail.
bool IsDatabaseVersionCompatible(int major, int minor);
