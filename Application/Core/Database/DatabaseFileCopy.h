#pragma once
// Copies of database files for File New and Save As. A file that a
// connection may have open is copied through SQLite itself, so rows still in
// its write-ahead log come along; the template, which nothing opens, is
// copied as a file. Either way the target is replaced only by a complete
// copy, and a journal left beside an overwritten file goes with it.

#include <QString>

// Copies a file no connection has open (the template TVDB.dat).
bool CopyUnopenedDatabaseFile(const QString& source, const QString& target);

// Copies a Tavrin database that connections may have open, as one
// consistent snapshot.
bool CopyOpenDatabaseFile(const QString& source, const QString& target);

// Whether two paths name the same existing file.
bool IsSameDatabaseFile(const QString& first, const QString& second);
