/*
 * Turns each row of an alarm-history recordset into an Alarm and writes it as one CSV row under a
 * single title line from the string table. FromAlarmHistory reads the nine fields by column
 * position. WriteAlarm writes them back as nine fields in the same order, with the date cut to its
 * day.
 */
#include "Core/Export/AlarmHistoryCsv.h"

#include "Core/Database/Recordset.h"
#include "Core/Platform/CsvWriter.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace AlarmHistoryCsv {

Alarm Alarm::FromAlarmHistory(const Recordset& alarms)
{
    Alarm alarm;
    // Indexes 0 to 8 must follow the recordset's column order, or fields land under the wrong
    // titles.
    alarm.eventId = alarms.Int(0);
    alarm.noctalSerialAlphabet = alarms.Text(1);
    alarm.ecuNumber = alarms.Text(2);
    alarm.repeaterSerial = alarms.Text(3);
    alarm.repeaterTel = alarms.Text(4);
    alarm.dateTime = alarms.DateTime(5);
    alarm.scheduled = alarms.Text(6);
    alarm.repeaterAlarmType = alarms.Text(7);
    alarm.noctalAlarmType = alarms.Text(8);
    return alarm;
}

void WriteTitles(CsvWriter& csv)
{
    csv.WriteLine(StringTable::Text(IDS_CSV_ALARM_HISTORY_TITLES));
}

void WriteAlarm(CsvWriter& csv, const SharedState& dates, const Alarm& alarm)
{
    const QString day = alarm.dateTime.isValid()
        ? dates.FormatDate(alarm.dateTime.date().toString(QStringLiteral("MM/dd/yy")))
        : QString();
    // Commas in the two alarm-type fields become semicolons, e.g. "Low,Tamper" is written as
    // "Low;Tamper".
    csv.WriteRow({QString::number(alarm.eventId), alarm.noctalSerialAlphabet, alarm.ecuNumber, alarm.repeaterSerial,
                  alarm.repeaterTel, day, alarm.scheduled, QString(alarm.repeaterAlarmType).replace(u',', u';'),
                  QString(alarm.noctalAlarmType).replace(u',', u';')});
}

} // namespace AlarmHistoryCsv
