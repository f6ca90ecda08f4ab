#pragma once
// The network time stamp of a received SMS: the Win32 SYSTEMTIME layout the
// units' software was written against, followed by the time-zone value as the
// network sent it (quarter hours, never shifted).

#include <QtGlobal>

class QDateTime;

struct SystemTime
{
    quint16 wYear = 0; // two digits as sent (7 for 2007), or four for host time
    quint16 wMonth = 0;
    quint16 wDayOfWeek = 0;
    quint16 wDay = 0;
    quint16 wHour = 0;
    quint16 wMinute = 0;
    quint16 wSecond = 0;
    quint16 wMilliseconds = 0;

    bool operator==(const SystemTime&) const = default;

    // Date and time fields of a local time, four-digit year, to the second.
    static SystemTime FromDateTime(const QDateTime& localTime);
};

struct SmsTimeStamp
{
    SystemTime Time;
    qint32 TimeZone = 0;

    bool operator==(const SmsTimeStamp&) const = default;
};
