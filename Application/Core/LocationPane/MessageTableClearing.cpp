/*
 * Empties one message or alarm-history table of the current document, recording each removed row
 * in the activity log, and deletes the sent or incoming SMS log file. ClearTable reads all rows
 * through ReadRows, which turns each row into text with RowLine, then empties the table with
 * DeleteAll, and only after that writes the lines. CommandOf supplies the routine and event names
 * those lines carry. Logs, settings and user interface all come from the shared ApplicationState.
 */
#include "Core/LocationPane/MessageTableClearing.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/IncomingSmsLog.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SentSmsLog.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {

constexpr int kNoticeSeconds = 5;

struct TableCommand
{
    const char* routine;
    const char* event;
};

// Maps each table to the routine name used in its error and activity lines and to the event text
// of its activity lines.
TableCommand CommandOf(MessageTableClearing::Table table)
{
    using Table = MessageTableClearing::Table;
    switch (table) {
    case Table::Sent:
        return {"OnSentmessagesClearallsentmessages", "DeleteSentMessagesTable (Deleted)"};
    case Table::Unrecognised:
        return {"OnUnrecognisedmessagesClearallunrecognisedmessages", "DeleteUnrecognisedMessagesTable (Deleted)"};
    case Table::Failed:
        return {"OnFailedmessagesClearallfailedmessages", "DeleleFailedMessagesTable (Deleted)"};
    case Table::Incoming:
        return {"OnReceivedsmsClearallreceivedmessages", "DeleteIncomingMessagesTable (Deleted)"};
    case Table::AlarmHistory:
        // Breaks out to the shared return below, which also answers any value outside the enum.
        break;
    }
    return {"OnLocationpanealarmhistoryClearallalarmhistorys", "DeleteAlarmHistoriesTable (Deleted)"};
}

} // namespace

MessageTableClearing::MessageTableClearing(ApplicationState& state, CTavrinDoc& document)
    : m_State(state)
    , m_Document(document)
{
}

QString MessageTableClearing::RowLine(Table table, const Recordset& row) const
{
    // The date part alone, in the operator's date form.
    auto date = [this, &row](int column) {
        // Only the date part is kept. The stored value is written as MM/dd/yy and then passed to
        // the state's date formatting. An invalid or null value gives an empty field.
        const QDateTime stored = row.DateTime(column);
        return stored.isValid() ? m_State.FormatDate(stored.date().toString(QStringLiteral("MM/dd/yy"))) : QString();
    };
    QList<std::pair<int, QString>> fields;
    QString separator = QStringLiteral(", ");
    switch (table) {
    // Sent and failed rows list the message type after the data rather than in column order; the
    // two tables differ only in the date's label.
    case Table::Sent:
    case Table::Failed:
        // Columns: ID, DateTime, Message_Type, SIM, Message, Sent_Status.
        fields = {{IDS_COLUMN_ID, QString::number(row.Int(0))},
                  {table == Table::Sent ? IDS_COLUMN_LOGGED_DATE : IDS_DATE, date(1)},
                  {IDS_SIM, row.Text(3)},
                  {IDS_COLUMN_DATA, row.Text(4)},
                  {IDS_COLUMN_MESSAGE_TYPE, row.Text(2)},
                  {IDS_COLUMN_SENT_STATUS, row.Text(5)}};
        break;
    case Table::Unrecognised:
    case Table::Incoming:
        // Columns: ID, DateTime, SIM, Message.
        fields = {{IDS_COLUMN_ID, QString::number(row.Int(0))},
                  {IDS_COLUMN_LOGGED_DATE, date(1)},
                  {IDS_SIM, row.Text(2)},
                  {IDS_COLUMN_DATA, row.Text(3)}};
        break;
    case Table::AlarmHistory:
        // Columns: EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial,
        // KSRTel, DateTime, IsOrNotScheduled, KSRAlarmType, NoctalAlarmType.
        separator = QStringLiteral(",");
        fields = {{IDS_COLUMN_ID, QString::number(row.Int(0))},
                  {IDS_LOGGER_SERIAL, row.Text(1)},
                  {IDS_REPEATER_IDENTITY, row.Text(2)},
                  {IDS_REPEATER_SERIAL, row.Text(3)},
                  {IDS_SIM, row.Text(4)},
                  {IDS_COLUMN_DATE_TIME, date(5)},
                  {IDS_COLUMN_SCHEDULED, row.Text(6)},
                  {IDS_COLUMN_REPEATER_ALARM, row.Text(7)},
                  {IDS_COLUMN_LOGGER_ALARM, row.Text(8)}};
        break;
    }
    QStringList parts;
    // Each part is the column label's text, then ": ", then the value, in the order of fields.
    for (const auto& [label, value] : std::as_const(fields))
        parts << StringTable::Text(label) + QStringLiteral(": ") + value;
    return parts.join(separator);
}

bool MessageTableClearing::ReadRows(Table table, QStringList& lines)
{
    // Every row is removed, so every row is read, whatever the filters show.
    std::unique_ptr<Recordset> rows;
    bool read = false;
    switch (table) {
    case Table::Sent:
        read = m_Document.GetSentMessages(rows, true);
        break;
    case Table::Unrecognised:
        read = m_Document.GetUnrecognisedMessages(rows, true);
        break;
    case Table::Failed:
        read = m_Document.GetFailedMessages(rows, true);
        break;
    case Table::Incoming:
        read = m_Document.GetIncomingMessages(rows, true);
        break;
    case Table::AlarmHistory:
        read = m_Document.GetAlarmHistory(rows, true);
        break;
    }
    // A failed query or a null recordset counts as unreadable; an empty table reads successfully
    // and yields no lines.
    if (!read || !rows)
        return false;
    // The cursor is moved to the first row before the loop, so rows come in the recordset's order
    // whatever its starting position.
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        lines << RowLine(table, *rows);
    return true;
}

bool MessageTableClearing::DeleteAll(Table table)
{
    switch (table) {
    case Table::Sent:
        return m_Document.DeleteAllSentMessages();
    case Table::Unrecognised:
        return m_Document.DeleteAllUnrecognisedMessages();
    case Table::Failed:
        return m_Document.DeleteAllFailedMessages();
    case Table::Incoming:
        return m_Document.DeleteAllIncomingMessages();
    case Table::AlarmHistory:
        return m_Document.DeleteAllAlarmHistory();
    }
    return false;
}

bool MessageTableClearing::ClearTable(Table table)
{
    const TableCommand command = CommandOf(table);
    const QString routine = QLatin1String(command.routine);
    QStringList lines;
    if (!ReadRows(table, lines)) {
        // Emptying a table whose rows cannot be read would lose them unlogged.
        const QString reason = m_Document.GetLastErrorText();
        // The error line uses the fixed "LP" tag and the table's routine, with the document's last
        // error as its text; the same text is shown to the user.
        m_State.WriteErrorLog(QStringLiteral("LP"), routine, reason, QString());
        m_State.GetUserInterface().ShowNotice(reason, UserInterface::Icon::Error);
        return false;
    }
    // The document tells the views of the emptied table.
    if (!DeleteAll(table))
        return false;
    // Reached only after a successful delete. A failed delete returns false with nothing logged
    // here, and the lines read are dropped.
    const QString event = QLatin1String(command.event);
    // One activity line per row, in the order read, all with the same routine and event.
    for (const QString& line : std::as_const(lines))
        m_State.WriteActivityLog(routine, event, line);
    // The tree's clearing has always told the sent folder a second time,
    // once its lines are written.
    if (table == Table::Sent)
        m_Document.UpdateSentMessagesViews();
    return true;
}

bool MessageTableClearing::DeleteSmsLog(SmsLog log, const QString& routine)
{
    // The path comes from the settings and is shown both in the question and in the closing
    // notice.
    const QString path = log == SmsLog::Sent ? m_State.GetSettings().GetSentSMSLogFileLoc()
                                             : m_State.GetSettings().GetIncomingSMSLogFileLoc();
    UserInterface& ui = m_State.GetUserInterface();
    if (ui.Ask(StringTable::Format(IDS_LOG_CONFIRM_CLEAR, {path}), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return false;
    const bool deleted =
        log == SmsLog::Sent ? m_State.GetSentSmsLog().DeleteFile() : m_State.GetIncomingSmsLog().DeleteFile();
    // An activity line is written only when the file was removed; the notice below is shown for
    // five seconds either way.
    if (deleted)
        m_State.WriteActivityLog(routine,
                                 log == SmsLog::Sent ? QStringLiteral("DeleteOutgoingMessageLog")
                                                     : QStringLiteral("DeleteIncomingMessageLog"),
                                 QString());
    ui.ShowTimedNotice(StringTable::Format(deleted ? IDS_LOG_CLEARED : IDS_LOG_NOT_CLEARED, {path}), kNoticeSeconds,
                       UserInterface::Icon::Information);
    return deleted;
}
