/*
 * Saves one event's notes through the document and, when the save fails, shows the document's last
 * error text to the operator and writes it to the error log.
 */
#include "Core/Dialogs/EventNotes.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

namespace EventNotes {

void Save(CTavrinDoc& document, int eventId, const QString& stored, const QString& typed)
{
    // Example: stored and typed both empty still calls UpdateEventNotes, while stored "x" and
    // typed "x" return at once.
    if (typed == stored && !stored.isEmpty())
        return;
    if (document.UpdateEventNotes(eventId, typed))
        return;
    const CoreServices& services = document.GetDatabase().GetServices();
    const QString reason = document.GetLastErrorText();
    services.userInterface.ShowNotice(StringTable::Format(IDS_NOTES_UPDATE_FAILED, {reason}),
                                      UserInterface::Icon::Error);
    services.logs.WriteErrorLog(QStringLiteral("UND"), QStringLiteral("OnOK"),
                                StringTable::Text(IDS_NOTES_UPDATE_FAILED), reason);
}

} // namespace EventNotes
