/*
 * Holds the fixed table of the six folders and the lookups into it: All builds the list once,
 * OfKind finds an entry by tree item kind, and Label fills a folder's label format with a count.
 */
#include "Core/LocationPane/MessageFolders.h"

#include "Core/LocationPane/TreeImage.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/StringTable.h"

namespace MessageFolders {

const QList<MessageFolder>& All()
{
    // A function-local static built on the first call; OfKind returns pointers into it, and they
    // stay valid for the rest of the run.
    static const QList<MessageFolder> folders = {
        {TreeItemKind::RepeatersFolder, 1018, "tSMSRepeaterConfiguration", TreeImage::RepeatersFolder,
         "pDoc->GetTableRecordCount ( TVDB_SMSREPEATER_CONFIGURATION_TABLE_NAME, &Count )",
         "UpdateSMSRepeaterConfigDisplay"},
        {TreeItemKind::AlarmsFolder, 61846, "tAlarmHistory", TreeImage::AlarmsFolder,
         "pDoc->GetTableRecordCount ( TVDB_ALARM_TABLE_NAME, &Count )", "UpdateAlarmHistory"},
        {TreeItemKind::UnrecognisedFolder, 61513, "tUnrecognisedMessages", TreeImage::UnrecognisedFolder,
         "pDoc->GetTableRecordCount ( TVDB_UNRECOGNISED_MESSAGES_TABLE_NAME, &Count )", "UpdateUnrecognisedMessages"},
        {TreeItemKind::ReceivedFolder, 1016, "tIncomingMessage", TreeImage::ReceivedFolder,
         "pDoc->GetTableRecordCount ( TVDB_INCOMING_MESSAGES_TABLE_NAME, &Count )", "UpdateIncomingMessages"},
        {TreeItemKind::SentFolder, 61508, "tSentMessages", TreeImage::SentFolder,
         "pDoc->GetTableRecordCount ( TVDB_SENT_MESSAGES_TABLE_NAME, &Count )", "UpdateSentMessages"},
        {TreeItemKind::FailedFolder, 61515, "tFailedMessages", TreeImage::FailedFolder,
         "pDoc->GetTableRecordCount ( TVDB_FAILED_MESSAGES_TABLE_NAME, &Count )", "UpdateFailedMessage"},
    };
    return folders;
}

const MessageFolder* OfKind(int kind)
{
    // A linear search over the six entries; the first match wins.
    for (const MessageFolder& folder : All())
        if (folder.kind == kind)
            return &folder;
    return nullptr;
}

QString Label(const MessageFolder& folder, int count)
{
    // The count is the format's only argument, so a count of 12 puts the text "12" in the
    // placeholder.
    return StringTable::Format(folder.labelId, {QString::number(count)});
}

} // namespace MessageFolders
