#include "Core/Export/ReaderSoftwareCsv.h"

#include "Core/Database/Recordset.h"
#include "Core/Platform/CsvWriter.h"
#include "Core/Platform/TextFileWriter.h"
#include "Core/Rules/PipeSensitivity.h"

namespace ReaderSoftwareCsv {

namespace {

// The reader takes everything between two double quotes as the value and
// knows no escape for a quote inside it: one there would end the value
// early and shift every later field, so it is written as a single quote.
QString Quoted(const QString& text)
{
    return u'"' + QString(text).replace(u'"', u'\'') + u'"';
}

// Year, month and day as the reader reads them: "2009/03/05".
QString ReaderDate(const QDateTime& when)
{
    if (!when.isValid())
        return QString();
    const QDate date = when.date();
    return QStringLiteral("%1/%2/%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace

Logger Logger::FromActiveLoggers(const Recordset& loggers)
{
    Logger logger;
    logger.serial = loggers.Text(0);
    logger.locationNumber = loggers.Text(1);
    logger.address1 = loggers.Text(2);
    logger.address2 = loggers.Text(3);
    logger.deployed = loggers.DateTime(4);
    logger.serialAlphabet = loggers.Text(5);
    logger.additionalInformation = loggers.Text(6);
    logger.setting = loggers.Int(9);
    return logger;
}

Day Day::FromHistory(const Recordset& history)
{
    Day day;
    day.date = history.DateTime(0);
    day.status = history.Text(1);
    day.level = history.Int(2);
    day.spread = history.Int(3);
    return day;
}

void WriteHead(TextFileWriter& file)
{
    file.WriteLine(u"\"Velmor Vudozuradozid Vardel V6.2.4\"");
    QString titles = QStringLiteral("\"Serial\",\"LocNum\",\"Address1\",\"Address2\",\"Deployed\",\"Received\"");
    for (int i = 0; i < kEntries; ++i)
        titles += QStringLiteral(",\"Date\",\"Status\",\"Level\",\"Spread\"");
    titles += QStringLiteral(",\"Additional Information\",\"Pipe Sensitivity\",");
    file.Write(titles);
}

void WriteLogger(TextFileWriter& file, const Logger& logger, const QList<Day>* history)
{
    QString record = QStringLiteral("\r\n");
    record += logger.serial + u',';
    record += Quoted(LocationPattern(logger.locationNumber)) + u',';
    record += Quoted(CsvWriter::BlankSeparators(logger.address1)) + u',';
    record += Quoted(CsvWriter::BlankSeparators(logger.address2)) + u',';
    record += Quoted(ReaderDate(logger.deployed)) + u',';
    record += u','; // the received date, never known here
    // The titles declare 50 entries for every record: a history that could
    // not be read is written as 50 empty entries.
    const qsizetype filled = history ? std::min<qsizetype>(history->size(), kEntries) : 0;
    for (qsizetype i = 0; i < filled; ++i) {
        const Day& day = history->at(i);
        const bool leak = CPipeSensitivity::IsLeakDay(logger.setting, day.status, day.level, day.spread);
        record += Quoted(ReaderDate(day.date)) + u',';
        record += Quoted(leak ? QStringLiteral("L") : QStringLiteral("N")) + u',';
        record += QString::number(day.level) + u',';
        record += QString::number(day.spread) + u',';
    }
    for (qsizetype i = filled; i < kEntries; ++i)
        record += QStringLiteral("\"\",\"\", 0 , 0,");
    record += Quoted(CsvWriter::BlankSeparators(logger.additionalInformation)) + u',';
    record += Quoted(CPipeSensitivity().GetSensitivityName(logger.setting));
    file.Write(record);
}

QString LocationPattern(const QString& locationNumber)
{
    if (locationNumber.isEmpty())
        return QStringLiteral("AA ____ ____");
    QString pattern = QStringLiteral("AA ") + locationNumber;
    if (pattern.size() <= 7)
        pattern = pattern.leftJustified(8, u'_');
    pattern.insert(7, u' ');
    if (pattern.size() < 12)
        pattern = pattern.leftJustified(12, u'_');
    return pattern;
}

} // namespace ReaderSoftwareCsv
