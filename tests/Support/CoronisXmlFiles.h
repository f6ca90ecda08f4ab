#pragma once
// Coronis XML logger files made by the tests: radio records in hexadecimal
// and "Logs" documents holding them.

#include <QByteArray>
#include <QList>
#include <QString>

namespace CoronisXmlFiles {

// A 72-character record of kind (a reading is "A7") carrying serial, level
// and spread where the logger puts them; the other digits are filler.
QString Record(int serial, int level, int spread, const QString& kind = QStringLiteral("A7"));

struct Log
{
    QString time; // "2009-03-17T10:15:00"
    QString text;
};

// A "Logs" document with one "Log" per entry, then extraElements as they are.
QByteArray Document(const QList<Log>& logs, const QString& extraElements = QString());

// Writes content to path; false when it cannot.
bool Write(const QString& path, const QByteArray& content);

} // namespace CoronisXmlFiles
