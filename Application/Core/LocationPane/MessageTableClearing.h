#pragma once
// The maintenance commands of the message folders and the alarm folder:
// emptying a table of the current database, each removed row written to the
// activity log once the table is empty, and removing the sent-SMS or
// incoming-SMS log file.

#include <QString>
#include <QStringList>

class ApplicationState;
class CTavrinDoc;
class Recordset;

class MessageTableClearing
{
public:
    enum class Table { Sent, Unrecognised, Failed, Incoming, AlarmHistory };
    enum class SmsLog { Sent, Incoming };

    MessageTableClearing(ApplicationState& state, CTavrinDoc& document);

    // Reads every row (whatever the list filters show), asks, empties the
    // table and writes one activity line a removed row, in the order read.
    // A failed read stops the command before anything is removed; a No, an
    // empty table or a failed delete write nothing. True once emptied.
    bool ClearTable(Table table);
    // Asks, then removes the log file under the log's own lock, so a line
    // being written meanwhile goes into the file before it is removed or
    // into the new one after. routine names the command in the activity line.
    bool DeleteSmsLog(SmsLog log, const QString& routine);

    // The activity text of one row of a table's list (the cursor's row).
    QString RowLine(Table table, const Recordset& row) const;

private:
    bool ReadRows(Table table, QStringList& lines);
    bool DeleteAll(Table table);

    ApplicationState& m_State;
    CTavrinDoc& m_Document;
};
