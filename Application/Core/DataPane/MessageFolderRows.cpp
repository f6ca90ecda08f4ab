/*
 * Fills the four message folder lists and sorts them. Each Show function hands a database query,
 * as a member-function pointer, and its own name to a builder. The builder reads the recordset,
 * logs a failed read, copies each row into a typed record and wraps it in a DataPaneRow: texts
 * holds the cells as shown, and record keeps the typed values. The compares sort on the record,
 * not the texts, so times compare as times and not as formatted strings. Sent and failed rows
 * share templates because their records carry the same fields.
 */
#include "Core/DataPane/MessageFolderRows.h"

#include "Core/DataPane/RowCompare.h"
#include "Core/DataPane/StoredDateTime.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <memory>

namespace {

// The list operations are templates on the document; name the database's.
bool ReadList(CTavrinDoc& document, bool (CTavrinDatabase::*query)(std::unique_ptr<Recordset>&, bool),
              const char* routine, std::unique_ptr<Recordset>& recordset)
{
    // Success needs both a true result and a recordset; a true result with no recordset is logged
    // as a failure too.
    if ((document.GetDatabase().*query)(recordset, false) && recordset)
        return true;
    // Every folder logs the same string-table text here; only the routine name tells which list
    // failed.
    document.GetDatabase().GetServices().logs.WriteErrorLog(QStringLiteral("DP"), QString::fromLatin1(routine),
                                                            StringTable::Text(IDS_PENDING_SMS_READ_FAILED),
                                                            document.GetLastErrorText());
    return false;
}

QString IdText(const Recordset& recordset, int column)
{
    // The ID is read as a number and written back in decimal, so a stored 42 shows as "42"; a
    // value that is not a number gives "0".
    return QString::number(recordset.Value(column).toLongLong());
}

bool BuildMessageRows(CTavrinDoc& document, bool (CTavrinDatabase::*query)(std::unique_ptr<Recordset>&, bool),
                      const char* routine, std::vector<DataPaneRow>& rows)
{
    // Cleared before the read so a failed query leaves the list empty rather than holding the
    // previous rows.
    rows.clear();
    std::unique_ptr<Recordset> recordset;
    if (!ReadList(document, query, routine, recordset))
        return false;
    const SharedState& state = document.GetDatabase().GetServices().state;
    // Column positions are looked up by name once, not for each row.
    const int id = recordset->FieldIndex(QStringLiteral("ID"));
    const int time = recordset->FieldIndex(QStringLiteral("DateTime"));
    const int sim = recordset->FieldIndex(QStringLiteral("SIM"));
    const int message = recordset->FieldIndex(QStringLiteral("Message"));
    rows.reserve(recordset->RowCount());
    for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext()) {
        CMessageRow record;
        record.m_ID = IdText(*recordset, id);
        // Kept as the stored wall clock; MessageRowItem makes the cell text from it.
        record.m_DateTime = DataPaneDates::StoredWallClock(*recordset, time);
        record.m_SIM = recordset->Text(sim);
        record.m_Message = recordset->Text(message);
        rows.push_back(MessageFolderRows::MessageRowItem(record, state));
    }
    return true;
}

// Shared by the sent and failed folders: Record must carry m_MessageType and m_SentStatus besides
// the message fields, and item turns it into the row.
template <typename Record>
bool BuildSentRows(CTavrinDoc& document, bool (CTavrinDatabase::*query)(std::unique_ptr<Recordset>&, bool),
                   const char* routine, DataPaneRow (*item)(const Record&, const SharedState&),
                   std::vector<DataPaneRow>& rows)
{
    rows.clear();
    std::unique_ptr<Recordset> recordset;
    if (!ReadList(document, query, routine, recordset))
        return false;
    const SharedState& state = document.GetDatabase().GetServices().state;
    const int id = recordset->FieldIndex(QStringLiteral("ID"));
    const int time = recordset->FieldIndex(QStringLiteral("DateTime"));
    const int sim = recordset->FieldIndex(QStringLiteral("SIM"));
    const int message = recordset->FieldIndex(QStringLiteral("Message"));
    const int type = recordset->FieldIndex(QStringLiteral("Message_Type"));
    const int status = recordset->FieldIndex(QStringLiteral("Sent_Status"));
    rows.reserve(recordset->RowCount());
    for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext()) {
        Record record;
        record.m_ID = IdText(*recordset, id);
        record.m_DateTime = DataPaneDates::StoredWallClock(*recordset, time);
        record.m_SIM = recordset->Text(sim);
        record.m_Message = recordset->Text(message);
        record.m_MessageType = recordset->Text(type);
        record.m_SentStatus = recordset->Text(status);
        rows.push_back(item(record, state));
    }
    return true;
}

// Descending order negates the result, so a 1 (first after second) becomes -1.
int Directed(int result, bool ascending)
{
    return ascending ? result : -result;
}

template <typename Record>
int CompareSentRecords(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending)
{
    // A row holding another record type compares equal to everything, as does an unknown column.
    const auto* first = std::get_if<Record>(&a.record);
    const auto* second = std::get_if<Record>(&b.record);
    if (!first || !second)
        return 0;
    // The column numbers follow the cell order of SentItem, where message type comes before SIM.
    switch (column) {
    case 0:
        return Directed(RowCompare::Digits(first->m_ID, second->m_ID), ascending);
    case 1:
        return Directed(RowCompare::Times(first->m_DateTime, second->m_DateTime), ascending);
    case 2:
        return Directed(RowCompare::Texts(first->m_MessageType, second->m_MessageType), ascending);
    case 3:
        return Directed(RowCompare::Texts(first->m_SIM, second->m_SIM), ascending);
    case 4:
        return Directed(RowCompare::Texts(first->m_Message, second->m_Message), ascending);
    case 5:
        return Directed(RowCompare::Texts(first->m_SentStatus, second->m_SentStatus), ascending);
    default:
        return 0;
    }
}

template <typename Record>
DataPaneRow SentItem(const Record& record, const SharedState& state)
{
    DataPaneRow row;
    // Cell order differs from the record's field order: message type is the third cell and SIM the
    // fourth.
    row.texts = {record.m_ID,          MessageFolderRows::ListDateTime(state, record.m_DateTime),
                 record.m_MessageType, record.m_SIM,
                 record.m_Message,     record.m_SentStatus};
    // The record is kept alongside the texts so the compares can sort on the unformatted values.
    row.record = record;
    return row;
}

} // namespace

namespace MessageFolderRows {

QString ListDateTime(const SharedState& state, const QDateTime& dateTime)
{
    // A row whose date could not be read shows an empty cell.
    if (!dateTime.isValid())
        return QString();
    // StoredWallClock holds the time in UTC, so toString writes the stored wall clock unchanged
    // before state puts it in the operator's form.
    return state.FormatDateTime(dateTime.toString(QStringLiteral("MM/dd/yy HH:mm:ss")));
}

DataPaneRow MessageRowItem(const CMessageRow& record, const SharedState& state)
{
    DataPaneRow row;
    row.texts = {record.m_ID, ListDateTime(state, record.m_DateTime), record.m_SIM, record.m_Message};
    row.record = record;
    return row;
}

DataPaneRow SentMessageRowItem(const CSentMessageRow& record, const SharedState& state)
{
    return SentItem(record, state);
}

DataPaneRow FailedMessageRowItem(const CFailedMessageRow& record, const SharedState& state)
{
    return SentItem(record, state);
}

bool ShowUnrecognisedMessages(CTavrinDoc& document, const CUpdateHint&, std::vector<DataPaneRow>& rows)
{
    // The hint is not used; each fill only chooses the query and the routine name for the error
    // log.
    return BuildMessageRows(document, &CTavrinDatabase::GetUnrecognisedMessages, "ShowUnrecognisedMessages", rows);
}

bool ShowIncomingMessages(CTavrinDoc& document, const CUpdateHint&, std::vector<DataPaneRow>& rows)
{
    return BuildMessageRows(document, &CTavrinDatabase::GetIncomingMessages, "ShowIncomingMessages", rows);
}

bool ShowSentMessages(CTavrinDoc& document, const CUpdateHint&, std::vector<DataPaneRow>& rows)
{
    return BuildSentRows<CSentMessageRow>(document, &CTavrinDatabase::GetSentMessages, "ShowSentMessages",
                                          &SentMessageRowItem, rows);
}

bool ShowFailedMessages(CTavrinDoc& document, const CUpdateHint&, std::vector<DataPaneRow>& rows)
{
    return BuildSentRows<CFailedMessageRow>(document, &CTavrinDatabase::GetFailedMessages, "ShowFailedMessages",
                                            &FailedMessageRowItem, rows);
}

int CompareMessageRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending)
{
    // Only unrecognised and received rows hold a CMessageRow; any other pair compares equal.
    const auto* first = std::get_if<CMessageRow>(&a.record);
    const auto* second = std::get_if<CMessageRow>(&b.record);
    if (!first || !second)
        return 0;
    // Columns follow MessageRowItem's cells: ID, date and time, SIM, message.
    switch (column) {
    case 0:
        return Directed(RowCompare::Digits(first->m_ID, second->m_ID), ascending);
    case 1:
        return Directed(RowCompare::Times(first->m_DateTime, second->m_DateTime), ascending);
    case 2:
        return Directed(RowCompare::Texts(first->m_SIM, second->m_SIM), ascending);
    case 3:
        return Directed(RowCompare::Texts(first->m_Message, second->m_Message), ascending);
    default:
        return 0;
    }
}

int CompareSentMessageRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending)
{
    return CompareSentRecords<CSentMessageRow>(a, b, column, ascending);
}

int CompareFailedMessageRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending)
{
    return CompareSentRecords<CFailedMessageRow>(a, b, column, ascending);
}

} // namespace MessageFolderRows
