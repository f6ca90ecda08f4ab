#pragma once
// What the commands of the four message folders do: delete the selected
// messages, empty a whole table, queue a failed message again and give the
// text a copy puts on the clipboard. Each asks and tells the operator,
// writes its log lines and tells the other views, as the pane's command
// would; the pane then removes the rows whose table rows went. A command
// reads a row's texts as the list shows them, so the date it logs is the
// formatted one.

#include "Core/DataPane/DataPaneRow.h"

#include <vector>

class CTavrinDoc;
class QObject;
struct CoreServices;

class MessageFolderCommands
{
public:
    // pane is the view that runs the commands; the hints they send skip it.
    MessageFolderCommands(CTavrinDoc& document, QObject* pane);

    // Deletes the table rows of the selected unrecognised messages, from the
    // top, after "¿Esta seguro?". Gives for each selected row whether its
    // table row went; all false when the operator did not answer Yes.
    std::vector<bool> OnUnrecognisedmessagesRemove(const std::vector<DataPaneRow>& selected);

    // Deletes the table row of one sent, failed or received message (by
    // mode) after "¿Esta seguro?"; true when it went.
    bool DeleteSelectedMessage(int mode, const DataPaneRow& row);

    // Empties the sent (mode 5) or received (mode 14) table; the database
    // asks the operator. Every row that goes is logged, whatever the list
    // filters show; a table whose rows cannot be read is left as it is.
    bool ClearAllMessages(int mode);

    // Queues a failed message to its number again and deletes its failed
    // row; true when that row went.
    bool OnDatapanefailedSendnow(const DataPaneRow& row);

    // The message texts of the selected rows of a message folder, each
    // followed by CR LF. In another mode, or with nothing selected, the
    // operator is told why and false is given.
    bool CopyToClipboard(int mode, const std::vector<DataPaneRow>& selected, QString& text);

private:
    const CoreServices& Services() const;
    bool AreYouSure() const;

    CTavrinDoc& m_Document;
    QObject* m_pPane;
};
