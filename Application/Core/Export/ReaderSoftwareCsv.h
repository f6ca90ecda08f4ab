#pragma once
// The file of an area/region's active loggers for the Vardel reader
// software, in that program's own layout: every line, field, count and
// filler is part of the format it reads, so nothing here is quoted the CSV
// way. Texts sit between double quotes as they are, with their commas and
// line breaks made blanks and a double quote of their own made a single
// quote, since the reader knows no escape for it.

#include <QDateTime>
#include <QList>
#include <QString>

class Recordset;
class TextFileWriter;

namespace ReaderSoftwareCsv {

// History entries per logger, filled ones first and blank ones after.
constexpr int kEntries = 50;

struct Logger
{
    QString serial;
    QString locationNumber;
    QString address1;
    QString address2;
    QDateTime deployed;
    QString serialAlphabet;
    QString additionalInformation;
    int setting = 15;

    // The current row of a CTavrinDatabase::GetActiveAreaRegionNoctals recordset.
    static Logger FromActiveLoggers(const Recordset& loggers);
};

struct Day
{
    QDateTime date;
    QString status; // stored "Leak" or "No Leak"
    int level = 0;
    int spread = 0;

    // The current row of a CTavrinDatabase::GetNoctalHistoryBySerialAlphabet recordset.
    static Day FromHistory(const Recordset& history);
};

// The identification line and the titles; the titles end with a comma and
// no line end: each logger's record begins with the line end.
void WriteHead(TextFileWriter& file);
// One logger; history holds its days newest first (only the first 50 are
// written, then empty entries up to 50), or is null when it could not be
// read: then all 50 entries are empty.
void WriteLogger(TextFileWriter& file, const Logger& logger, const QList<Day>* history);

// The location number in the reader's "AA nnnn nnnn" pattern.
QString LocationPattern(const QString& locationNumber);

} // namespace ReaderSoftwareCsv
