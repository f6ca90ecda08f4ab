#pragma once
// What the commands of a unit location's leak events and of a logger's
// report history do: mark an event as repaired or as leak, add, change, show
// or clear its notes, delete it; delete one logger report and recount the
// logger's leak state. Each asks and tells the operator, runs the notes
// dialog, writes its log lines and tells the other views as the pane's
// command would. An event command changes the pictures of the row it is
// handed, which the pane then shows.

#include "Core/DataPane/DataPaneRow.h"

class CTavrinDatabase;
class CTavrinDoc;
class QObject;
struct CoreServices;

class LoggerListCommands
{
public:
    // pane is the view that runs the commands; the hints they send skip it.
    LoggerListCommands(CTavrinDoc& document, QObject* pane);

    // The event commands act on a row of a location's events, found by the
    // EventID of its first cell; each gives true when the row's pictures
    // changed.
    bool OnMarkAsRepaired(DataPaneRow& row);
    bool OnMarkAsLeak(DataPaneRow& row);
    bool OnAddNotes(DataPaneRow& row);
    bool OnModifyNotes(DataPaneRow& row);
    void OnViewNotes(const DataPaneRow& row);
    bool OnLocationcommandsClearnotes(DataPaneRow& row);
    // After "¿Esta seguro?"; true when the event went (the graph is told to
    // redraw). A refusal is shown for 5 seconds and logged.
    bool OnLocationcommandsRemove(const DataPaneRow& row);

    // Deletes the report behind a row of the logger's history, without
    // asking; true when it went (and its deletion is in the activity log).
    // Whatever the result, the logger's leak state is recounted from what
    // history remains and the logger lists are told.
    bool OnDatapanenoctalDeleteselecteddatareport(const DataPaneRow& row, const QString& serialAlphabet);

private:
    const CoreServices& Services() const;
    // The notes dialog on the event; gives the notes as the dialog left them.
    QString RunNotesDialog(int eventId, const QString& notes, bool editable);
    // A notes read that fails is logged under routine; no dialog may then
    // offer an empty text that would be stored over the notes.
    bool ReadNotes(int eventId, QString& notes, const QString& routine);
    // The repaired/leak marks: the status picture, then the offer to update
    // the notes when they can be read.
    bool Mark(DataPaneRow& row, bool (CTavrinDatabase::*mark)(int), const char* routine, const char* failure,
              int statusImage);

    CTavrinDoc& m_Document;
    QObject* m_pPane;
};
