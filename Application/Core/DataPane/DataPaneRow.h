#pragma once
// One row of the data pane's list, held by value: the texts of its cells,
// the image of each cell (-1 for none) and the record the sort compares and
// the commands read. Modes that keep no record leave it empty.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// A row of the unrecognised and the received messages.
struct CMessageRow
{
    QString m_ID;         // the table's ID, "%ld"
    QDateTime m_DateTime; // the wall clock as stored, held in UTC
    QString m_SIM;        // the sender's number
    QString m_Message;
};

// A row of the sent messages.
struct CSentMessageRow
{
    QString m_ID; // the table's ID, "%ld"
    QString m_MessageType;
    QDateTime m_DateTime; // the wall clock as stored, held in UTC
    QString m_SIM;        // the destination number
    QString m_Message;
    QString m_SentStatus;
};

// A row of the failed messages: the fields of a sent one.
struct CFailedMessageRow : CSentMessageRow
{ };

// A row of one logger's report history.
struct CNoctalHistoryRow
{
    QString m_Spread;   // "%d"
    QString m_Level;    // "%d"
    QDateTime m_Date;   // the report's date and time as stored
    int m_bLeak = 0;    // the report judged as leak
    QString m_Position; // 1 for the oldest report read, "%d"
    QString m_MessageType;
    QString m_LoggerBattery;
    QString m_LoggerRFSignal;
    QString m_RepeaterBattery;
    QString m_RepeaterRSSI;
    QString m_AlarmStatus;
    // The report's EventID: what the row's position stands for when the
    // report is deleted, however the rows were sorted since.
    qint64 m_EventID = 0;
};

// A row of the stored repeater configurations: the texts as stored.
struct CRepeaterConfigRow
{
    QString m_Serial;
    QString m_ECUNumber; // the repeater's identity
    QString m_SMSTelNumber;
    QString m_HostPCTel; // number 1
    QString m_Num2;
    QString m_PatrolDays;
    QString m_PatrolStartTime;
    QString m_PatrolDuration; // seconds
    QString m_DataReportDays;
    QString m_DataReportTime;
    QString m_PendingStatus;
    int m_StaggeringSerialDigits = 0; // kept, not shown
    int m_StaggeringTimeOffset = 0;
};

// A row of the alarm history.
struct CAlarmHistoryRow
{
    QString m_EventID; // "%d"
    QString m_NoctalSerialAlphabet;
    QString m_ECUNumber; // the repeater's identity
    QString m_RepeaterSerial;
    QString m_RepeaterTel;
    QDateTime m_DateTime; // the wall clock as stored
    QString m_Scheduled;
    QString m_RepeaterAlarmType;
    QString m_NoctalAlarmType;
};

using DataPaneRecord = std::variant<std::monostate, CMessageRow, CSentMessageRow, CFailedMessageRow, CNoctalHistoryRow,
                                    CRepeaterConfigRow, CAlarmHistoryRow>;

// The pictures a cell may show, shared by every mode.
enum DataPaneImage : int {
    IMAGE_LEAK = 0,                // blue drop: stored status leak
    IMAGE_NO_LEAK = 1,             // drop crossed out in a red circle
    IMAGE_REPAIRED = 2,            // drop with a patch: leak marked repaired
    IMAGE_NOTES = 3,               // note sheet: the event has notes
    IMAGE_SENSITIVITY_LEAK = 4,    // green-outlined drop: leak by the pipe sensitivity
    IMAGE_SENSITIVITY_NO_LEAK = 5, // the same crossed out
};

struct DataPaneRow
{
    QStringList texts; // one per column
    QList<int> images; // one per column, -1 for none; empty when no cell has one
    DataPaneRecord record;

    int Image(int column) const { return column < images.size() ? images.at(column) : -1; }
};
