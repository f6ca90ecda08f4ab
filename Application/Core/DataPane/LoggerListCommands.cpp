/*
 * Carries out the commands on a unit location's leak events and on one logger's report history for
 * the data pane. Each event command finds its event by the number in the row's first cell and
 * changes it through the document or database. It then sets the row's status or notes picture, so
 * the pane can show the change without a refill. Notes go through one dialog helper, and a notes
 * read that fails stops the command before any dialog opens. Deletions ask, log, and gather the
 * hints they raise in a document hint batch that is held until the command returns.
 */
#include "Core/DataPane/LoggerListCommands.h"

#include "Core/DataPane/LoggerListRows.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <memory>

namespace {

const QString kModule = QStringLiteral("DP");

// Columns of a location-history row.
constexpr int kStatusColumn = 1;
// These positions match the pictures that ShowLocationHistory gives a location-history row: status
// at 1, notes at 5.
constexpr int kNotesColumn = 5;

// An empty or non-numeric first cell gives 0, because that is what toInt returns for such text.
int EventIdOf(const DataPaneRow& row)
{
    return row.texts.value(0).toInt();
}

// Pads the picture list with -1 (no picture) up to the column before setting it. For example, a
// row with two pictures that is handed column 5 gets -1 at positions 2 to 5, then the picture at
// 5.
void SetImage(DataPaneRow& row, int column, int image)
{
    while (row.images.size() <= column)
        row.images.append(-1);
    row.images[column] = image;
}

} // namespace

LoggerListCommands::LoggerListCommands(CTavrinDoc& document, QObject* pane)
    : m_Document(document)
    , m_pPane(pane)
{
}

const CoreServices& LoggerListCommands::Services() const
{
    return m_Document.GetDatabase().GetServices();
}

QString LoggerListCommands::RunNotesDialog(int eventId, const QString& notes, bool editable)
{
    // The dialog saves what the operator typed itself; the row only follows
    // whether notes are left.
    const DialogResult result = Services().userInterface.RunDialog(
        {DialogName::Notes,
         {{DialogInput::EventId, eventId}, {DialogInput::NotesText, notes}, {DialogInput::Editable, editable}}});
    // An output the dialog did not set converts to an empty string, which every caller reads as
    // "no notes left".
    return result.outputs.value(DialogInput::NotesText).toString();
}

bool LoggerListCommands::ReadNotes(int eventId, QString& notes, const QString& routine)
{
    if (m_Document.GetEventNotes(eventId, notes))
        return true;
    // The failure is logged with the document's last error text as its detail.
    Services().logs.WriteErrorLog(kModule, routine, QStringLiteral("Failed to get event's notes."),
                                  m_Document.GetLastErrorText());
    return false;
}

bool LoggerListCommands::Mark(DataPaneRow& row, bool (CTavrinDatabase::*mark)(int), const char* routine,
                              const char* failure, int statusImage)
{
    const int eventId = EventIdOf(row);
    // The database mark runs first; when it fails, the row's pictures stay as they were and the
    // command gives false.
    if (!(m_Document.GetDatabase().*mark)(eventId)) {
        Services().logs.WriteErrorLog(kModule, QString::fromLatin1(routine), QString::fromLatin1(failure),
                                      m_Document.GetLastErrorText());
        return false;
    }
    // The status picture changes only after the mark succeeded.
    SetImage(row, kStatusColumn, statusImage);
    if (Services().userInterface.Ask(StringTable::Text(IDS_UPDATE_EVENT_NOTES_QUESTION), UserInterface::Icon::Question)
        == UserInterface::Answer::Yes) {
        QString notes;
        if (!ReadNotes(eventId, notes, QString::fromLatin1(routine)))
            return true;
        // Notes left empty by the dialog remove the notes picture (-1); any other text shows
        // IMAGE_NOTES.
        SetImage(row, kNotesColumn, RunNotesDialog(eventId, notes, true).isEmpty() ? -1 : IMAGE_NOTES);
    }
    return true;
}

bool LoggerListCommands::OnMarkAsRepaired(DataPaneRow& row)
{
    return Mark(row, &CTavrinDatabase::MarkLeakRepaired, "OnMarkAsRepaired", "Failed to mark as repaired",
                IMAGE_REPAIRED);
}

bool LoggerListCommands::OnMarkAsLeak(DataPaneRow& row)
{
    return Mark(row, &CTavrinDatabase::MarkAsLeak, "OnMarkAsLeak", "Failed to mark as leak", IMAGE_LEAK);
}

bool LoggerListCommands::OnAddNotes(DataPaneRow& row)
{
    // The dialog opens with no text; if the operator leaves it empty, nothing changes and the row
    // is not redrawn.
    if (RunNotesDialog(EventIdOf(row), QString(), true).isEmpty())
        return false;
    SetImage(row, kNotesColumn, IMAGE_NOTES);
    return true;
}

bool LoggerListCommands::OnModifyNotes(DataPaneRow& row)
{
    const int eventId = EventIdOf(row);
    QString notes;
    if (!ReadNotes(eventId, notes, QStringLiteral("OnViewNotes")))
        return false;
    // The row already shows notes, so only an emptied result changes its picture: non-empty notes
    // give false, and empty notes remove the picture.
    if (!RunNotesDialog(eventId, notes, true).isEmpty())
        return false;
    SetImage(row, kNotesColumn, -1);
    return true;
}

void LoggerListCommands::OnViewNotes(const DataPaneRow& row)
{
    const int eventId = EventIdOf(row);
    QString notes;
    if (ReadNotes(eventId, notes, QStringLiteral("OnViewNotes")))
        RunNotesDialog(eventId, notes, false);
}

bool LoggerListCommands::OnLocationcommandsClearnotes(DataPaneRow& row)
{
    if (!m_Document.ClearEventNotes(EventIdOf(row))) {
        Services().logs.WriteErrorLog(kModule, QStringLiteral("OnLocationcommandsClearnotes"),
                                      QStringLiteral("Failed to clear notes"), m_Document.GetLastErrorText());
        return false;
    }
    SetImage(row, kNotesColumn, -1);
    return true;
}

bool LoggerListCommands::OnLocationcommandsRemove(const DataPaneRow& row)
{
    const CoreServices& services = Services();
    // A refusal returns before the batch exists, so no hints are raised.
    if (services.userInterface.Ask(StringTable::Text(IDS_ARE_YOU_SURE), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return false;
    // The graph pane redraws the location's graph without the event.
    const CTavrinDoc::HintBatch batch(m_Document, m_pPane);
    if (!m_Document.DeleteEvent(EventIdOf(row))) {
        const QString reason = m_Document.GetLastErrorText();
        // The failure reason is shown for 5 seconds and written to the error log with the same
        // text.
        services.userInterface.ShowTimedNotice(StringTable::Format(IDS_EVENT_DELETE_FAILED_NOTICE, {reason}), 5,
                                               UserInterface::Icon::Warning);
        services.logs.WriteErrorLog(kModule, QStringLiteral("OnLocationcommandsRemove"),
                                    QStringLiteral("Failed to delete history event"), reason);
        return false;
    }
    return true;
}

bool LoggerListCommands::OnDatapanenoctalDeleteselecteddatareport(const DataPaneRow& row, const QString& serialAlphabet)
{
    const auto* record = std::get_if<CNoctalHistoryRow>(&row.record);
    // A row that holds no logger-history record gives false and nothing is deleted or recounted.
    if (!record)
        return false;
    const QString routine = QStringLiteral("OnDatapanenoctalDeleteselecteddatareport");
    const CoreServices& services = Services();
    const int eventId = static_cast<int>(record->m_EventID);
    // The loggers' lists are told once, after the leak state is recounted.
    const CTavrinDoc::HintBatch batch(m_Document);
    QString description;
    // The description is taken before the delete, while the report is still stored; it becomes the
    // activity-log detail.
    m_Document.LogNoctalHistoryEventDeletion(eventId, description);
    const bool deleted = m_Document.DeleteNoctalHistoryEvent(eventId);
    if (deleted)
        services.logs.WriteActivityLog(routine, StringTable::Text(IDS_DELETED_SEE_RIGHT), description);
    else
        services.logs.WriteErrorLog(kModule, routine, StringTable::Text(IDS_DATA_REPORT_NOT_DELETED),
                                    m_Document.GetLastErrorText());

    // The stored leak state follows the history that is left, whether or not
    // this report went.
    m_Document.RecountNoctalLeakState(serialAlphabet, 1);
    // The result reflects only the delete; the recount's outcome is not reported.
    return deleted;
}
