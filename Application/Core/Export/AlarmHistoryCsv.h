#pragma once
// The alarm-history file: the stored alarms of the Sendra repeaters and
// their loggers, one line each under one title line. The location tree's
// alarm folder and the list of alarms both write it.

#include <QDateTime>
#include <QString>

class CsvWriter;
class Recordset;
class SharedState;

namespace AlarmHistoryCsv {

struct Alarm
{
    int eventId = 0;
    QString noctalSerialAlphabet;
    QString ecuNumber;
    QString repeaterSerial;
    QString repeaterTel;
    QDateTime dateTime;
    QString scheduled;
    QString repeaterAlarmType; // may hold several alarm names, separated by commas
    QString noctalAlarmType;   // the same

    // The current row of a CTavrinDatabase::GetAlarmHistory recordset.
    static Alarm FromAlarmHistory(const Recordset& alarms);
};

// The title line: one text of the string table, its titles separated by a
// comma and a blank, written as it is.
void WriteTitles(CsvWriter& csv);
// One alarm: the day alone (no time) in the operator's form of dates, and
// the alarm names separated by ";" so that every line keeps nine fields.
void WriteAlarm(CsvWriter& csv, const SharedState& dates, const Alarm& alarm);

} // namespace AlarmHistoryCsv
