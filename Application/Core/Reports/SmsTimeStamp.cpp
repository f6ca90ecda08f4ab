/*
 * Copies a local date-time's calendar date and clock time into the SYSTEMTIME layout.
 */
#include "Core/Reports/SmsTimeStamp.h"

#include <QDateTime>

SystemTime SystemTime::FromDateTime(const QDateTime& localTime)
{
    SystemTime result;
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    result.wYear = static_cast<quint16>(date.year());
    result.wMonth = static_cast<quint16>(date.month());
    // Qt numbers Monday 1 to Sunday 7; % 7 turns Sunday into 0 and leaves the other days
    // unchanged.
    result.wDayOfWeek = static_cast<quint16>(date.dayOfWeek() % 7); // Sunday is 0
    result.wDay = static_cast<quint16>(date.day());
    result.wHour = static_cast<quint16>(time.hour());
    result.wMinute = static_cast<quint16>(time.minute());
    // wMilliseconds stays 0, so the result keeps whole seconds only.
    result.wSecond = static_cast<quint16>(time.second());
    return result;
}
