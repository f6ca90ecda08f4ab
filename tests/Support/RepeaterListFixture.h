#pragma once
// A document on a fresh template with stored repeater configurations (and
// what hangs on them) and alarm events, written by a connection of the
// test's own.

#include "Support/MessageFolderFixture.h"

class RepeaterListFixture : public MessageFolderFixture
{
protected:
    // A current configuration: serial, identity, number, number 1, number 2,
    // patrol days, start, duration, report days, report time, pending status,
    // then the two staggering values.
    void AddRepeater(const QStringList& texts, int digits = 0, int offset = 0)
    {
        Exec(QStringLiteral("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, KSRECUNumber, SMSTelNumber, "
                            "HostPCModemTel_NUM1, NUM2, PatrolDays, PatrolStartTime, PatrolDuration, "
                            "DataReport_DayofWeek, DataReportTime, PendingStatus, StaggeringSerialDigits, "
                            "StaggeringTimeOffset) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             Values(texts, digits, offset));
    }
    // A pending configuration: as above with the send attempts in place of
    // the pending status.
    void AddPending(const QStringList& texts, int digits = 0, int offset = 0)
    {
        Exec(QStringLiteral("INSERT INTO tSMSRepeaterConfigurationPending (SerialNumber, KSRECUNumber, SMSTelNumber, "
                            "HostPCModemTel_NUM1, NUM2, PatrolDays, PatrolStartTime, PatrolDuration, "
                            "DataReport_DayofWeek, DataReportTime, SendAttemptNumber, StaggeringSerialDigits, "
                            "StaggeringTimeOffset) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             Values(texts, digits, offset));
    }
    // The engineering and alarm rows of a repeater.
    void AddRepeaterRows(const QString& serial, const QString& number)
    {
        Exec(QStringLiteral("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRSerial, KSRTel) VALUES (?, ?)"),
             {serial, number});
        Exec(QStringLiteral("INSERT INTO tSMSRepeaterAlarmConfig (KSRSerial, KSRTel) VALUES (?, ?)"), {serial, number});
    }
    // An alarm event; dateTime as stored ("yyyy-MM-dd HH:mm:ss").
    void AddAlarm(int id, const QString& serialAlphabet, const QString& ecu, const QString& serial,
                  const QString& number, const QString& dateTime, const QString& scheduled,
                  const QString& repeaterAlarm, const QString& loggerAlarm)
    {
        Exec(QStringLiteral("INSERT INTO tAlarmHistory (EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial, "
                            "KSRTel, DateTime, IsOrNotScheduled, KSRAlarmType, NoctalAlarmType) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, serialAlphabet, ecu, serial, number, dateTime, scheduled, repeaterAlarm, loggerAlarm});
    }

private:
    static QVariantList Values(const QStringList& texts, int digits, int offset)
    {
        QVariantList values;
        for (const QString& text : texts)
            values << text;
        values << digits << offset;
        return values;
    }
};
