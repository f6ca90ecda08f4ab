/*
 * Reads a date-time column as the wall clock it stores, tagged UTC so no zone shifts it. Text of
 * four digits, dash, two, dash, two, space, then hours, minutes and seconds split by colons is
 * read digit by digit. Anything else, or an invalid date or time, goes to
 * SqlStatement::ParseDateTime, whose date and time are kept.
 */
#include "Core/DataPane/StoredDateTime.h"

#include "Core/Database/Recordset.h"
#include "Core/Database/SqlStatement.h"

namespace {

int Digits(const QString& text, int from, int count, bool& ok)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        // The ok flag is shared by all six fields, so one non-digit sends the value to the
        // fallback.
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QDateTime DataPaneDates::StoredWallClock(const Recordset& recordset, int column)
{
    const QVariant value = recordset.Value(column);
    const QString text = value.toString();
    if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u' ' && text.at(13) == u':'
        && text.at(16) == u':') {
        bool ok = true;
        const QDate date(Digits(text, 0, 4, ok), Digits(text, 5, 2, ok), Digits(text, 8, 2, ok));
        const QTime time(Digits(text, 11, 2, ok), Digits(text, 14, 2, ok), Digits(text, 17, 2, ok));
        if (ok && date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    const QDateTime parsed = SqlStatement::ParseDateTime(value);
    return parsed.isValid() ? QDateTime(parsed.date(), parsed.time(), Qt::UTC) : QDateTime();
}
