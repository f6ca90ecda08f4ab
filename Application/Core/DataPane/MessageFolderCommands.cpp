/*
 * Carries out the data pane's commands on the message folders. These delete unrecognised, sent,
 * failed or received messages, empty the sent or received table, queue a failed message again, and
 * gather message texts for the clipboard. Each command chooses its behaviour by the display mode
 * it is given and finds a message by the number in the row's first cell. Deletes ask first, go
 * through the document, and write an activity-log line for each message that went, or an error-log
 * line with the document's last error text. Clearing a table first reads every row's log text, so
 * that the lines can still be written after the table is emptied.
 */
#include "Core/DataPane/MessageFolderCommands.h"

#include "Core/DataExchange/TextSmsSender.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/MessageFolderRows.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/MessageType.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {

const QString kModule = QStringLiteral("DP");

QString Cell(const DataPaneRow& row, int column)
{
    // A column the row lacks gives an empty string.
    return row.texts.value(column);
}

int IdOf(const DataPaneRow& row)
{
    // An empty or non-numeric first cell gives 0.
    return Cell(row, 0).toInt();
}

// What one single delete names in its logs.
struct SingleDelete
{
    int mode;
    // The routine and event are the activity-log names; detailId is the string-table id of the
    // detail text.
    const char* routine;
    const char* event;
    int detailId;
    // Through the document, which hints the folder's views.
    bool (*remove)(CTavrinDoc&, int);
};

// One entry per single-delete mode; the sent and failed folders share the same detail text.
const SingleDelete kSingleDeletes[] = {
    {DisplayKind::SentFolder, "OnDatapanesentmessagesClearselectedsentmessage", "DeleteSentMessagesByID (Deleted)",
     IDS_SENT_DELETED_DETAIL, [](CTavrinDoc& document, int id) { return document.DeleteSentMessage(id); }},
    {DisplayKind::FailedFolder, "OnDatapanefailedRemove", "DeleteFailedMessageByID (Deleted)", IDS_SENT_DELETED_DETAIL,
     [](CTavrinDoc& document, int id) { return document.DeleteFailedMessage(id); }},
    {DisplayKind::ReceivedFolder, "OnDatapaneincomingRemoveselectedmessage", "DeleteIncomingMessageByID (Deleted)",
     IDS_INCOMING_DELETED_DETAIL, [](CTavrinDoc& document, int id) { return document.DeleteIncomingMessage(id); }},
};

// The texts a clear-all logs, one a row: the whole table goes, so every row
// is logged, whatever the list filters show.
// False when the rows cannot be read.
bool ReadClearedRowTexts(CTavrinDoc& document, bool sent, QStringList& texts)
{
    std::unique_ptr<Recordset> rows;
    CTavrinDatabase& database = document.GetDatabase();
    const bool read = sent ? database.GetSentMessages(rows, true) : database.GetIncomingMessages(rows, true);
    if (!read || !rows)
        return false;
    const SharedState& state = database.GetServices().state;
    const int id = rows->FieldIndex(QStringLiteral("ID"));
    const int time = rows->FieldIndex(QStringLiteral("DateTime"));
    const int sim = rows->FieldIndex(QStringLiteral("SIM"));
    const int message = rows->FieldIndex(QStringLiteral("Message"));
    const int type = rows->FieldIndex(QStringLiteral("Message_Type"));
    const int status = rows->FieldIndex(QStringLiteral("Sent_Status"));
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const QDateTime logged = rows->DateTime(time);
        // Each row gives one line, for example "ID: 7, Logged Date: <date>, SIM: <sim>, Data:
        // <text>"; sent rows add the message type and sent status.
        QString text = QStringLiteral("ID: ") + QString::number(rows->Value(id).toLongLong())
            + QStringLiteral(", Logged Date: ")
            + (logged.isValid() ? state.FormatDate(logged.toString(QStringLiteral("MM/dd/yy"))) : QString())
            + QStringLiteral(", SIM: ") + rows->Text(sim) + QStringLiteral(", Data: ") + rows->Text(message);
        if (sent)
            text += QStringLiteral(", Message Type: ") + rows->Text(type) + QStringLiteral(", Sent Status: ")
                + rows->Text(status);
        texts << text;
    }
    return true;
}

} // namespace

MessageFolderCommands::MessageFolderCommands(CTavrinDoc& document, QObject* pane)
    : m_Document(document)
    , m_pPane(pane)
{
}

const CoreServices& MessageFolderCommands::Services() const
{
    return m_Document.GetDatabase().GetServices();
}

bool MessageFolderCommands::AreYouSure() const
{
    return Services().userInterface.Ask(StringTable::Text(IDS_ARE_YOU_SURE), UserInterface::Icon::Question)
        == UserInterface::Answer::Yes;
}

std::vector<bool> MessageFolderCommands::OnUnrecognisedmessagesRemove(const std::vector<DataPaneRow>& selected)
{
    // There is one flag per selected row, in the same order. All flags stay false when nothing was
    // selected (no question is asked then) or when the operator refused.
    std::vector<bool> deleted(selected.size(), false);
    if (selected.empty() || !AreYouSure())
        return deleted;
    CoreLogs& logs = Services().logs;
    // The location pane recounts the unrecognised folder once.
    const CTavrinDoc::HintBatch batch(m_Document, m_pPane);
    for (size_t i = 0; i < selected.size(); ++i) {
        const DataPaneRow& row = selected[i];
        // A row that fails to delete is logged and the loop goes on with the rest.
        if (m_Document.DeleteUnrecognisedMessage(IdOf(row))) {
            deleted[i] = true;
            logs.WriteActivityLog(QStringLiteral("OnUnrecognisedmessagesRemove"),
                                  QStringLiteral("RemoveUnrecognisedMessage (Deleted)"),
                                  StringTable::Format(IDS_UNRECOGNISED_DELETED_DETAIL,
                                                      {Cell(row, 0), Cell(row, 1), Cell(row, 2), Cell(row, 3)}));
        } else {
            logs.WriteErrorLog(kModule, QStringLiteral("RemoveUnrecognisedMessage"),
                               StringTable::Text(IDS_UNRECOGNISED_REMOVE_FAILED), m_Document.GetLastErrorText());
        }
    }
    return deleted;
}

bool MessageFolderCommands::DeleteSelectedMessage(int mode, const DataPaneRow& row)
{
    const SingleDelete* command = nullptr;
    // The last match wins, but each mode appears only once in the table.
    for (const SingleDelete& candidate : kSingleDeletes)
        if (candidate.mode == mode)
            command = &candidate;
    // A mode not in the table gives false without asking the operator.
    if (!command || !AreYouSure())
        return false;
    const QString routine = QString::fromLatin1(command->routine);
    if (!command->remove(m_Document, IdOf(row))) {
        Services().logs.WriteErrorLog(kModule, routine, StringTable::Text(IDS_MESSAGE_NOT_DELETED),
                                      m_Document.GetLastErrorText());
        return false;
    }
    // The detail names the row's cells in the order the list shows them.
    const QStringList texts = row.texts.mid(0, mode == DisplayKind::ReceivedFolder ? 4 : 6);
    Services().logs.WriteActivityLog(routine, QString::fromLatin1(command->event),
                                     StringTable::Format(command->detailId, texts));
    return true;
}

bool MessageFolderCommands::ClearAllMessages(int mode)
{
    const bool sent = mode == DisplayKind::SentFolder;
    // Only the sent and received tables can be cleared; any other mode gives false and does
    // nothing.
    if (!sent && mode != DisplayKind::ReceivedFolder)
        return false;
    QStringList texts;
    CoreLogs& logs = Services().logs;
    if (!ReadClearedRowTexts(m_Document, sent, texts)) {
        // Emptying a table whose rows cannot be read would lose them unlogged.
        const QString reason = m_Document.GetLastErrorText();
        // The reason goes in as the error message with an empty detail and is also shown as an
        // error notice; nothing is deleted.
        logs.WriteErrorLog(kModule,
                           sent ? QStringLiteral("OnDatapaneSentmessagesClearAllsentmessages")
                                : QStringLiteral("OnDatapaneincomingClearallincomingmessages"),
                           reason, QString());
        Services().userInterface.ShowNotice(reason, UserInterface::Icon::Error);
        return false;
    }
    if (sent) {
        // The document tells the views of the emptied table itself.
        if (!m_Document.DeleteAllSentMessages())
            return false;
        for (const QString& text : texts)
            logs.WriteActivityLog(QStringLiteral("OnDatapaneSentmessagesClearAllsentmessages"),
                                  QStringLiteral("DeleteSentMessagesTable (Deleted)"), text);
        return true;
    }
    if (!m_Document.DeleteAllIncomingMessages())
        return false;
    for (const QString& text : texts)
        logs.WriteActivityLog(QStringLiteral("OnDatapaneincomingClearallincomingmessages"),
                              QStringLiteral("DeleteIncomingMessagesTable (Deleted)"), text);
    return true;
}

bool MessageFolderCommands::OnDatapanefailedSendnow(const DataPaneRow& row)
{
    const QString routine = QStringLiteral("OnDatapanefailedSendnow");
    const CoreServices& services = Services();
    const QString number = Cell(row, 3);
    const QString text = Cell(row, 4);
    // The message is sent first; if that fails, nothing is deleted and the row stays in the failed
    // folder.
    if (!services.smsSender.Send(number, text,
                                 {kModule, routine, StringTable::Text(IDS_QUEUE_ADD_FAILED),
                                  StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR)}))
        return false;
    // The requeued notice is shown before the failed copy is removed.
    services.userInterface.ShowTimedNotice(StringTable::Text(IDS_FAILED_REQUEUED), 5, UserInterface::Icon::Information);

    // The batch covers only the removal from the failed folder.
    const CTavrinDoc::HintBatch batch(m_Document, m_pPane);
    if (!m_Document.DeleteFailedMessage(IdOf(row))) {
        const QString reason = m_Document.GetLastErrorText();
        // The failure reason is shown for 5 seconds and also written to the error log.
        services.userInterface.ShowTimedNotice(StringTable::Format(IDS_FAILED_DELETE_FAILED_NOTICE, {reason}), 5,
                                               UserInterface::Icon::Warning);
        services.logs.WriteErrorLog(kModule, routine, StringTable::Text(IDS_MESSAGE_NOT_DELETED), reason);
        return false;
    }
    // The detail names cells 0 to 5, as the single failed-folder delete does.
    services.logs.WriteActivityLog(
        routine, QStringLiteral("DeleteFailedMessageByID (Deleted)"),
        StringTable::Format(IDS_SENT_DELETED_DETAIL,
                            {Cell(row, 0), Cell(row, 1), Cell(row, 2), Cell(row, 3), Cell(row, 4), Cell(row, 5)}));
    return true;
}

bool MessageFolderCommands::CopyToClipboard(int mode, const std::vector<DataPaneRow>& selected, QString& text)
{
    // The text is cleared first, so a refusal leaves it empty.
    text.clear();
    int messageColumn = -1;
    // The message text sits in column 3 for unrecognised and received rows and in column 4 for
    // sent and failed rows; any other mode is refused with a notice.
    if (mode == DisplayKind::UnrecognisedFolder || mode == DisplayKind::ReceivedFolder)
        messageColumn = 3;
    else if (mode == DisplayKind::SentFolder || mode == DisplayKind::FailedFolder)
        messageColumn = 4;
    UserInterface& ui = Services().userInterface;
    if (messageColumn < 0) {
        ui.ShowNotice(StringTable::Text(IDS_COPY_NOT_ALLOWED), UserInterface::Icon::Warning);
        return false;
    }
    if (selected.empty()) {
        ui.ShowNotice(StringTable::Text(IDS_NOTHING_COPIED), UserInterface::Icon::Warning);
        return false;
    }
    // Each message is followed by CRLF, the last one too, so rows "a" and "b" give "a\r\nb\r\n".
    for (const DataPaneRow& row : selected)
        text += Cell(row, messageColumn) + QStringLiteral("\r\n");
    return true;
}
