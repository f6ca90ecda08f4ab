#pragma once
// The six message folders under each database root, in the order they
// stand: their item kind, label format, counted table, picture, and the
// notes an error-log line carries when the count cannot be read.

#include <QList>
#include <QString>

struct MessageFolder
{
    int kind;          // TreeItemKind
    int labelId;       // string id of the label format, the count in its placeholder
    const char* table; // the table counted, whole
    int image;         // TreeImage
    const char* fillNotes;
    const char* updateRoutine; // the routine name of a failed recount
};

namespace MessageFolders {
// In the order under the root.
const QList<MessageFolder>& All();
// Null for a kind that is not one of the six.
const MessageFolder* OfKind(int kind);
QString Label(const MessageFolder& folder, int count);
} // namespace MessageFolders
