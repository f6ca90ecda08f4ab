#include "Core/Dialogs/LoggerFields.h"

namespace {

// The value of the leading digits of a text, 0 when it has none.
int LeadingNumber(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

} // namespace

QDate CheckedInstallationDate(const LoggerFields& fields)
{
    if (fields.year.size() != 4 || fields.month.isEmpty() || fields.month.size() > 2 || fields.day.isEmpty()
        || fields.day.size() > 2)
        return {};
    const int day = LeadingNumber(fields.day);
    const int month = LeadingNumber(fields.month);
    const int year = LeadingNumber(fields.year);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1980)
        return {};
    // 31 February passes the tests above; it is kept as the month's last day.
    const QDate first(year, month, 1);
    return first.addDays(qMin(day, first.daysInMonth()) - 1);
}
