#pragma once
// Databases in the layouts of earlier versions (made at build time by
// tests/Core/Upgrade/make_old_databases.py) and helpers to compare tables.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace OldDatabases {

// The database file of an earlier layout: label "3.40", "3.70", "3.80",
// "3.81", "3.90" or "4.00". Tests copy it before use.
QString PathOf(const QString& label);
// The template every new database is copied from.
QString TemplatePath();
// Copies file to target (replacing it); false when that fails.
bool CopyFile(const QString& file, const QString& target);
// SHA-256 of a file's bytes, to prove that a file was left untouched.
QByteArray Checksum(const QString& file);

// Every row of an SQL statement run on the database file, each value as
// text with nulls kept apart ("<null>").
QList<QStringList> Rows(const QString& file, const QString& sql);

} // namespace OldDatabases
