// The five SMS tables: the queue of commands for units (tOutgoingMessages)
// and the logs of sent, failed, incoming and unrecognised messages.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Shell/ListFilter.h"

#include "Core/Database/OutgoingMessage.h"
#include "Core/Reports/ReceivedSmsRecord.h"
#include "Core/Reports/SentSmsRecord.h"
#include "Core/Reports/UnrecognisedReport.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

namespace {

// A configuration command with its fields: the keyword and a blank. The
// keyword alone (a request for the unit's configuration) and other texts
// that merely begin with it are not configuration commands.
const char* const kConfigCommandPattern = "kcmd:config *";

// The list filters keep their dates as "year/month/day" without padding.
QDate FilterDate(const QString& text)
{
    // Blanks around the text are dropped before splitting. Any text without exactly two slashes,
    // an empty one included, gives a null QDate, which the caller treats as unreadable.
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    // Each part is read with toInt, so a part that is not a number becomes 0 and the QDate is
    // invalid rather than a wrong day.
    return QDate(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
}

} // namespace

// ---------------------------------------------------------------------------
// The outgoing queue
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddOutgoingMessage(const QString& location, const QString& sim, const QString& text)
{
    // Fails through RequireOpen when the database is not open, before the fields are checked.
    if (!RequireOpen())
        return false;
    // All three fields are required. An empty one fails with IDS_DB_BAD_PARAMETER before anything
    // is written.
    if (location.isEmpty() || sim.isEmpty() || text.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // The ID is not set here. The readers of the queue in this file order by ID and treat the
    // highest as the newest.
    return InsertRow(
        QStringLiteral("tOutgoingMessages"),
        {{QStringLiteral("LocationRef"), location}, {QStringLiteral("SIM"), sim}, {QStringLiteral("Message"), text}});
}

// Queues the new text and removes the replaced row under one SqlTransaction. The insert comes
// first, so a failed insert returns before the delete and the old command is never removed alone.
// A replacedId of 0 or less only adds.
bool CTavrinDatabase::ReplaceOutgoingMessage(int replacedId, const QString& location, const QString& sim,
                                             const QString& text)
{
    if (!RequireOpen())
        return false;
    SqlTransaction transaction(Connection());
    if (!AddOutgoingMessage(location, sim, text))
        return false;
    // A failed delete returns before Commit, so the insert is not committed either.
    if (replacedId > 0 && !DeleteOutgoingMessage(replacedId))
        return false;
    // A failed commit reports IDS_DB_RECORDSET_FAILED even though both statements ran.
    if (!transaction.Commit())
        return Fail(IDS_DB_RECORDSET_FAILED);
    return Succeed();
}

// The caller sets record.m_LocationRef and the other fields are filled from the queue. found is
// cleared first, so an early failure never reports an earlier match.
bool CTavrinDatabase::GetQueuedConfigMessage(bool& found, COutgoingMessage& record)
{
    found = false;
    if (!RequireOpen())
        return false;
    if (record.m_LocationRef.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("SELECT ID, SIM, Message FROM tOutgoingMessages WHERE LocationRef = :pLocation"
                                 " AND Message LIKE :pMessage ESCAPE '\\' ORDER BY ID"));
    statement.Bind(QStringLiteral("pLocation"), record.m_LocationRef);
    // ReplaceQueuedConfigMessage passes the same constant through the same LikePattern and ESCAPE
    // clause, so both methods select the same rows.
    statement.Bind(QStringLiteral("pMessage"), SqlStatement::LikePattern(QString::fromLatin1(kConfigCommandPattern)));
    if (!RunLookup(statement))
        return false;
    // Rows arrive in ascending ID and each one overwrites the record. With three queued
    // configurations, the fields of the third, highest ID, are returned.
    while (statement.Next()) {
        found = true;
        record.m_ID = statement.Int(0);
        record.m_SIM = statement.Text(1);
        record.m_Message = statement.Text(2);
    }
    // No match is still a success. The caller tells the two cases apart by found.
    return Succeed();
}

// Collapses a location's queued configuration commands to one. With two or more, all are deleted
// and the last one read, the highest ID, is inserted again as a new row.
bool CTavrinDatabase::ReplaceQueuedConfigMessage(const QString& location)
{
    if (!RequireOpen())
        return false;
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    const QString pattern = SqlStatement::LikePattern(QString::fromLatin1(kConfigCommandPattern));
    int rows = 0;
    QString sim;
    QString message;
    {
        SqlStatement statement =
            Statement(QStringLiteral("SELECT SIM, Message FROM tOutgoingMessages WHERE LocationRef = :pLocation"
                                     " AND Message LIKE :pMessage ESCAPE '\\' ORDER BY ID"));
        statement.Bind(QStringLiteral("pLocation"), location);
        statement.Bind(QStringLiteral("pMessage"), pattern);
        if (!RunLookup(statement))
            return false;
        // As in GetQueuedConfigMessage, each row overwrites sim and message, so they end as those
        // of the highest-ID match, while rows counts them all.
        while (statement.Next()) {
            ++rows;
            sim = statement.Text(0);
            message = statement.Text(1);
        }
    }
    // Zero or one matching row needs nothing. A single row would only be deleted and inserted
    // again.
    if (rows <= 1)
        return Succeed();

    // Only the newest configuration matters to the unit: keep it alone.
    SqlTransaction transaction = BeginTransaction();
    SqlStatement remove = Statement(QStringLiteral(
        "DELETE FROM tOutgoingMessages WHERE LocationRef = :pLocation AND Message LIKE :pMessage ESCAPE '\\'"));
    remove.Bind(QStringLiteral("pLocation"), location);
    remove.Bind(QStringLiteral("pMessage"), pattern);
    // A failed delete or insert returns before Commit, so the transaction is never committed with
    // the old rows gone and the kept one missing.
    if (!RunAction(remove))
        return false;
    if (!InsertRow(QStringLiteral("tOutgoingMessages"),
                   {{QStringLiteral("LocationRef"), location},
                    {QStringLiteral("SIM"), sim},
                    {QStringLiteral("Message"), message}}))
        return false;
    if (!transaction.Commit())
        return Fail(IDS_DB_QUERY_FAILED);
    return Succeed();
}

bool CTavrinDatabase::GetQueuedLockFreeMessage(const QString& location, bool& found, int& id, QString& message)
{
    // The outputs are reset first, so a failure or an empty result reports nothing found, id 0 and
    // an empty message.
    found = false;
    id = 0;
    message.clear();
    if (!RequireOpen())
        return false;
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Only the exact texts 'kcmd:lock' and 'kcmd:free' match, not texts that merely begin with
    // them.
    SqlStatement statement =
        Statement(QStringLiteral("SELECT ID, Message FROM tOutgoingMessages WHERE LocationRef = :pLocation"
                                 " AND (Message = 'kcmd:lock' OR Message = 'kcmd:free') ORDER BY ID"));
    statement.Bind(QStringLiteral("pLocation"), location);
    if (!RunLookup(statement))
        return false;
    // Only the first row in ID order is read, the lowest ID of either command.
    if (statement.Next()) {
        found = true;
        id = statement.Int(0);
        message = statement.Text(1);
    }
    return Succeed();
}

bool CTavrinDatabase::DeleteOutgoingMessage(int id)
{
    if (!RequireOpen())
        return false;
    // IDs must be above zero. Others fail as bad parameters without touching the table.
    if (id <= 0)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tOutgoingMessages WHERE ID = :pID"));
    statement.Bind(QStringLiteral("pID"), id);
    return RunSingleRowAction(statement, IDS_OUTGOING_NOT_DELETED);
}

bool CTavrinDatabase::DeleteLocationOutgoingMessages(const QString& location)
{
    if (!RequireOpen())
        return false;
    if (location.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Removes every queued command of the location. Only RunAction's result decides success, so a
    // location with nothing queued still succeeds.
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tOutgoingMessages WHERE LocationRef = :pLocation"));
    statement.Bind(QStringLiteral("pLocation"), location);
    if (!RunAction(statement))
        return false;
    return Succeed();
}

bool CTavrinDatabase::DeleteLocationOutgoingMessagesLike(const QString& location, const QString& pattern)
{
    if (!RequireOpen())
        return false;
    if (location.isEmpty() || pattern.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral(
        "DELETE FROM tOutgoingMessages WHERE LocationRef = :pLocation AND Message LIKE :pMessage ESCAPE '\\'"));
    statement.Bind(QStringLiteral("pLocation"), location);
    // The caller's pattern goes through LikePattern just as kConfigCommandPattern does, and is
    // matched with the same ESCAPE character.
    statement.Bind(QStringLiteral("pMessage"), SqlStatement::LikePattern(pattern));
    if (!RunAction(statement))
        return false;
    return Succeed();
}

bool CTavrinDatabase::ReplaceLocationOutgoingMessages(const QString& location, const QString& pattern,
                                                      const QString& sim, const QString& text)
{
    if (!RequireOpen())
        return false;
    // All four values are required, because the text is inserted as the replacement command.
    if (location.isEmpty() || pattern.isEmpty() || sim.isEmpty() || text.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // The delete and the insert share one transaction. A failure between them returns before
    // Commit, so the matching rows are never committed as deleted without the new row.
    SqlTransaction transaction = BeginTransaction();
    SqlStatement remove = Statement(QStringLiteral(
        "DELETE FROM tOutgoingMessages WHERE LocationRef = :pLocation AND Message LIKE :pMessage ESCAPE '\\'"));
    remove.Bind(QStringLiteral("pLocation"), location);
    remove.Bind(QStringLiteral("pMessage"), SqlStatement::LikePattern(pattern));
    if (!RunAction(remove))
        return false;
    if (!InsertRow(QStringLiteral("tOutgoingMessages"),
                   {{QStringLiteral("LocationRef"), location},
                    {QStringLiteral("SIM"), sim},
                    {QStringLiteral("Message"), text}}))
        return false;
    if (!transaction.Commit())
        return Fail(IDS_DB_QUERY_FAILED);
    return Succeed();
}

// ---------------------------------------------------------------------------
// Sent and failed messages
// ---------------------------------------------------------------------------

QString CTavrinDatabase::SentMessageType(const QString& text)
{
    // The first four characters, upper-cased, pick the family, but the three named GET commands
    // are compared with the whole text, case-sensitively. "get config" takes the GET branch,
    // matches none exactly and becomes "UNSPECIFIED GET: SMS Repeater".
    const QString key = text.left(4).toUpper();
    if (key == QLatin1String("GET ")) {
        if (text == QLatin1String("GET CONFIG"))
            return QStringLiteral("GET CONFIG: SMS Repeater");
        if (text == QLatin1String("GET LEVELS"))
            return QStringLiteral("GET LEVELS: SMS Repeater");
        if (text == QLatin1String("GET VER"))
            return QStringLiteral("GET VERSION: SMS Repeater");
        return QStringLiteral("UNSPECIFIED GET: SMS Repeater");
    }
    // A text not beginning with "GET " is typed the same way a failed message is.
    return FailedMessageType(text);
}

QString CTavrinDatabase::FailedMessageType(const QString& text)
{
    // The checks run in order. The "ECU=" and "SET " prefixes come first, then "KSR" anywhere in
    // the four characters, so "XKSR" also maps to SMS_CONFIG_SETUP.
    const QString key = text.left(4).toUpper();
    if (key == QLatin1String("ECU="))
        return QStringLiteral("SMS_CONFIG_SETUP");
    if (key == QLatin1String("SET "))
        return QStringLiteral("DEBUG_SMS_SETUP_CONFIG_IGNORE");
    if (key.contains(QLatin1String("KSR")))
        return QStringLiteral("SMS_CONFIG_SETUP");
    // Otherwise the upper-cased prefix itself is the type: "kcmd:lock" gives "KCMD", and a text
    // shorter than four characters is used whole.
    return key;
}

bool CTavrinDatabase::AddSentOrFailed(const QString& table, const QDateTime& time, const QString& number,
                                      const QString& text, bool sent)
{
    if (!RequireOpen())
        return false;
    // The same flag picks both the typing rules and the Sent_Status text, "YES" or "NO". The table
    // name comes from the caller.
    const QString type = sent ? SentMessageType(text) : FailedMessageType(text);
    return InsertRow(table,
                     {{QStringLiteral("DateTime"), time},
                      {QStringLiteral("Message_Type"), type},
                      {QStringLiteral("SIM"), number},
                      {QStringLiteral("Message"), text},
                      {QStringLiteral("Sent_Status"), sent ? QStringLiteral("YES") : QStringLiteral("NO")}});
}

bool CTavrinDatabase::AddSentMessage(const CSentSmsRecord* record)
{
    // A null record returns false without calling Fail, and without the open check.
    if (!record)
        return false;
    return AddSentOrFailed(QStringLiteral("tSentMessages"), record->Time, record->Number, record->Text, true);
}

bool CTavrinDatabase::AddFailedMessage(const CSentSmsRecord* record)
{
    if (!record)
        return false;
    return AddSentOrFailed(QStringLiteral("tFailedMessages"), record->Time, record->Number, record->Text, false);
}

// ---------------------------------------------------------------------------
// Received messages
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddIncomingMessage(const CReceivedSmsRecord* record)
{
    // The null check comes before RequireOpen, so a null record returns false without calling
    // Fail.
    if (!record)
        return false;
    if (!RequireOpen())
        return false;
    return InsertRow(QStringLiteral("tIncomingMessage"),
                     {{QStringLiteral("DateTime"), record->Time},
                      {QStringLiteral("SIM"), record->Number},
                      {QStringLiteral("Message"), record->Text}});
}

// ---------------------------------------------------------------------------
// The logs as lists
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetLogList(const QString& table, bool withType, std::unique_ptr<Recordset>& recordset,
                                 bool allRows)
{
    if (!RequireOpen())
        return false;
    // The recordset must be empty on entry. One already held is rejected rather than replaced.
    if (recordset)
        return Fail(IDS_DB_BAD_PARAMETER);
    // The table name is placed into the SQL text with arg, not bound. The withType shape has two
    // more columns, so column positions differ between the two lists.
    QString sql = withType ? QStringLiteral("SELECT ID, DateTime, Message_Type, SIM, Message, Sent_Status FROM %1")
                           : QStringLiteral("SELECT ID, DateTime, SIM, Message FROM %1");
    sql = sql.arg(table);

    bool byDate = false;
    bool byRepeater = false;
    QVariant start;
    QVariant end;
    QString repeaterNumber;
    // With allRows the shared list filter is ignored and every row of the table is listed.
    if (!allRows) {
        const ListFilter& filters = m_Services.state.GetListFilter();
        byDate = filters.m_bFilterDate != 0;
        byRepeater = filters.IsRepeaterOn();
        if (byDate) {
            // The whole of the last day is included. A date that cannot be
            // read binds NULL, which lists nothing rather than everything.
            const QDate first = FilterDate(filters.m_FilterDateStartQuery);
            const QDate last = FilterDate(filters.m_FilterDateEndQuery);
            start = first.isValid() ? QVariant(QDateTime(first, QTime(0, 0))) : QVariant();
            end = last.isValid() ? QVariant(QDateTime(last, QTime(23, 59, 59))) : QVariant();
        }
        // The repeater number is read whether or not its filter is on, but is bound only when
        // IsRepeaterOn is true.
        repeaterNumber = filters.m_FilterSendraSim;
    }
    QStringList conditions;
    if (byDate)
        conditions << QStringLiteral("DateTime BETWEEN :pStartDate AND :pEndDate");
    if (byRepeater)
        conditions << QStringLiteral("SIM = :pKSRTel");
    // The conditions are joined with AND. With both filters on, the clause becomes "WHERE DateTime
    // BETWEEN :pStartDate AND :pEndDate AND SIM = :pKSRTel".
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Newest first. The ID breaks ties between rows stored with the same DateTime.
    sql += QStringLiteral(" ORDER BY DateTime DESC, ID DESC");

    SqlStatement statement = Statement(sql);
    if (byDate) {
        statement.Bind(QStringLiteral("pStartDate"), start);
        statement.Bind(QStringLiteral("pEndDate"), end);
    }
    if (byRepeater)
        statement.Bind(QStringLiteral("pKSRTel"), repeaterNumber);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::GetSentMessages(std::unique_ptr<Recordset>& recordset, bool allRows)
{
    return GetLogList(QStringLiteral("tSentMessages"), true, recordset, allRows);
}

bool CTavrinDatabase::GetFailedMessages(std::unique_ptr<Recordset>& recordset, bool allRows)
{
    return GetLogList(QStringLiteral("tFailedMessages"), true, recordset, allRows);
}

bool CTavrinDatabase::GetIncomingMessages(std::unique_ptr<Recordset>& recordset, bool allRows)
{
    return GetLogList(QStringLiteral("tIncomingMessage"), false, recordset, allRows);
}

bool CTavrinDatabase::GetUnrecognisedMessages(std::unique_ptr<Recordset>& recordset, bool allRows)
{
    return GetLogList(QStringLiteral("tUnrecognisedMessages"), false, recordset, allRows);
}

bool CTavrinDatabase::GetSentMessageSIMs(std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    if (recordset)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral("SELECT DISTINCT SIM FROM tSentMessages"));
    // Whatever error OpenList set is overridden with IDS_SENT_SIMS_READ_FAILED. On success this
    // returns true directly, without calling Succeed.
    if (!OpenList(statement, recordset))
        return Fail(IDS_SENT_SIMS_READ_FAILED);
    return true;
}

// ---------------------------------------------------------------------------
// Deleting rows of the logs
// ---------------------------------------------------------------------------

bool CTavrinDatabase::DeleteSentMessage(int id)
{
    if (!RequireOpen())
        return false;
    if (id <= 0)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tSentMessages WHERE ID = :pID"));
    statement.Bind(QStringLiteral("pID"), id);
    // Each log's delete passes its own error message to RunSingleRowAction.
    return RunSingleRowAction(statement, IDS_SENT_NOT_DELETED);
}

bool CTavrinDatabase::DeleteFailedMessage(int id)
{
    if (!RequireOpen())
        return false;
    if (id <= 0)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tFailedMessages WHERE ID = :pID"));
    statement.Bind(QStringLiteral("pID"), id);
    return RunSingleRowAction(statement, IDS_OUTGOING_NOT_DELETED);
}

bool CTavrinDatabase::DeleteIncomingMessage(int id)
{
    if (!RequireOpen())
        return false;
    if (id <= 0)
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tIncomingMessage WHERE ID = :pID"));
    statement.Bind(QStringLiteral("pID"), id);
    return RunSingleRowAction(statement, IDS_INCOMING_NOT_DELETED);
}

bool CTavrinDatabase::DeleteUnrecognisedMessage(int id)
{
    if (!RequireOpen())
        return false;
    // The same delete by ID as the other logs, with IDS_UNRECOGNISED_NOT_DELETED as its error.
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM tUnrecognisedMessages WHERE ID = :pID"));
    statement.Bind(QStringLiteral("pID"), id);
    return RunSingleRowAction(statement, IDS_UNRECOGNISED_NOT_DELETED);
}

bool CTavrinDatabase::ClearLog(const QString& table, const QString& keyColumn, int confirmationId, int emptyErrorId)
{
    if (!RequireOpen())
        return false;
    // Reports keep being stored while the question is open; only the rows
    // that were there when it was asked go, the ones the caller has listed
    // for the activity log. Keys are never reused, so later rows lie above.
    qint64 lastKey = 0;
    {
        // Finished before the question, so no read of an old snapshot stays
        // open under the writes that come meanwhile.
        SqlStatement newest = Statement(QStringLiteral("SELECT MAX(%2) FROM %1").arg(table, keyColumn));
        // If the lookup fails, nothing is asked and nothing is deleted.
        if (!RunLookup(newest))
            return false;
        // MAX over an empty table gives NULL, which toLongLong reads as 0. The delete then matches
        // nothing unless keys of 0 or less exist, and the call ends in emptyErrorId.
        if (newest.Next())
            lastKey = newest.Value(0).toLongLong();
    }
    // Any answer but Yes returns false without calling Fail, and no row is touched.
    if (Operator().Ask(StringTable::Text(confirmationId), UserInterface::Icon::Question) != UserInterface::Answer::Yes)
        return false;
    // table and keyColumn are placed into the SQL text. Only the highest key read earlier is
    // bound.
    SqlStatement statement = Statement(QStringLiteral("DELETE FROM %1 WHERE %2 <= :pLastKey").arg(table, keyColumn));
    statement.Bind(QStringLiteral("pLastKey"), lastKey);
    int rows = 0;
    if (!RunAction(statement, &rows))
        return false;
    // Zero deleted rows, as for a table that was empty when asked, fails with the caller's
    // emptyErrorId.
    if (rows < 1)
        return Fail(emptyErrorId);
    return Succeed();
}

bool CTavrinDatabase::DeleteAllSentMessages()
{
    // Its twins for incoming and unrecognised messages report an empty table
    // as a failed delete; so does this one.
    return ClearLog(QStringLiteral("tSentMessages"), QStringLiteral("ID"), IDS_CONFIRM_CLEAR_SENT,
                    IDS_DB_DELETE_QUERY_FAILED);
}

bool CTavrinDatabase::DeleteAllFailedMessages()
{
    // The failed-messages log reports an empty table with its own IDS_FAILED_NOT_CLEARED rather
    // than the shared delete error.
    return ClearLog(QStringLiteral("tFailedMessages"), QStringLiteral("ID"), IDS_CONFIRM_CLEAR_FAILED,
                    IDS_FAILED_NOT_CLEARED);
}

bool CTavrinDatabase::DeleteAllIncomingMessages()
{
    return ClearLog(QStringLiteral("tIncomingMessage"), QStringLiteral("ID"), IDS_CONFIRM_CLEAR_INCOMING,
                    IDS_DB_DELETE_QUERY_FAILED);
}

bool CTavrinDatabase::DeleteAllUnrecognisedMessages()
{
    return ClearLog(QStringLiteral("tUnrecognisedMessages"), QStringLiteral("ID"), IDS_CONFIRM_CLEAR_UNRECOGNISED,
                    IDS_DB_DELETE_QUERY_FAILED);
}

// ---------------------------------------------------------------------------
// Queued commands of a reporting unit, unrecognised messages
// ---------------------------------------------------------------------------

bool CTavrinDatabase::GetLocationOutgoingMessages(const CSmsMessage* message, std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    // Both a null message and a recordset already held fail as bad parameters.
    if (!message || recordset)
        return Fail(IDS_DB_BAD_PARAMETER);
    QString location;
    // The sender's SIM is mapped to a location first. If GetLocationFromSIM fails, its result
    // stands and no list is opened.
    if (!GetLocationFromSIM(message->GetSender(), location))
        return false;
    // The location's commands are listed lowest ID first, the same order the queue lookups above
    // read them.
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT ID, LocationRef, SIM, Message FROM tOutgoingMessages WHERE LocationRef = :pLocation ORDER BY ID"));
    statement.Bind(QStringLiteral("pLocation"), location);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::AddUnrecognisedMessage(const CUnrecognisedReport* message)
{
    if (!RequireOpen())
        return false;
    if (!message)
        return Fail(IDS_DB_BAD_PARAMETER);
    // One timestamp serves both the unrecognised row and its copy among the incoming messages, so
    // the two rows match.
    const QDateTime now = CurrentDateTime();
    // Stored, the message keeps the reason of the failure that brought it
    // here as the last error; only a failure to store it replaces that.
    const int reason = m_LastError;
    const bool stored = InsertRow(QStringLiteral("tUnrecognisedMessages"),
                                  {{QStringLiteral("DateTime"), now},
                                   {QStringLiteral("SIM"), message->GetSender()},
                                   {QStringLiteral("Message"), message->GetMessageText()}});
    const int lastError = stored ? reason : m_LastError;

    // The received-messages folder shows it whatever happened above.
    CReceivedSmsRecord record;
    record.Time = now;
    record.Number = message->GetSender();
    record.Text = message->GetMessageText();
    // AddIncomingMessage's result is dropped and m_LastError is restored just after it, so the
    // copy never shows in the last error. The return value reflects only the unrecognised row.
    AddIncomingMessage(&record);
    m_LastError = lastError;
    return stored;
}
