#pragma once
// SQL a test runs on a database file through a connection of its own: to
// arrange rows before the program reads them, or to read back what it
// wrote. The connection is gone again when a call returns, so the program's
// own connections find the file as the test left it.

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace TestSql {

// Runs one statement, its "?" bound to the values in order. When the file
// does not open or the statement fails, the test fails (not fatally) with
// the error and the statement, and the result is false.
bool Exec(const QString& path, const QString& sql, const QVariantList& values = {});
// The first column of the first row of a query (null without rows); fails
// the test as Exec does.
QVariant Value(const QString& path, const QString& sql, const QVariantList& values = {});
// The same for a file that may not be readable by then: an invalid value,
// and no test failure, when the file does not open, the query fails or it
// gives no row.
QVariant Peek(const QString& path, const QString& sql, const QVariantList& values = {});
// The rows of a table (that meet a condition, when one is given); -1 when
// they cannot be counted.
int Count(const QString& path, const QString& table, const QString& where = QString(), const QVariantList& values = {});

} // namespace TestSql
