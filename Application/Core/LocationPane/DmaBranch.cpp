/*
 * Holds the decisions behind the DMA branch of the location tree. Two fixed tables map popup
 * command ids to show filters, and free functions read a DMA's unit rows and build a unit's popup
 * state from the document. ReadUnitPopup decides the greyed entries, then the Reporting Locked
 * tick, taken from a queued lock command or from the stored lock. It also builds the histogram
 * submenu, and ShowHistogram sends the chosen histogram's id to every view through an update hint.
 * Read failures are written to the error log with the document's last error text and give empty or
 * default results instead of stopping.
 */
#include "Core/LocationPane/DmaBranch.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {

const QString kModule = QStringLiteral("LP");
const QString kPopupRoutine = QStringLiteral("OnLocationCommandMenu");

struct FilterCommand
{
    int commandId;
    int filter;
};

// Each filter from 0 to 5 appears once, so the lookups in both directions give a single answer.
constexpr FilterCommand kShowCommands[] = {
    {ID_DMA_SHOW_ALL, 0},        {ID_DMA_SHOW_LOWBATTERYONLY, 1}, {ID_DMA_SHOW_LEAKONLY, 2},
    {ID_DMA_SHOW_LATEREPORT, 3}, {ID_DMA_SHOW_INCORRECTTIME, 4},  {ID_DMA_SHOW_CHANGEDSTATE, 5},
};

constexpr FilterCommand kLevelCommands[] = {
    {32863, 0}, {32864, 2}, {32865, 3}, {32866, 4}, {32867, 5}, {32868, 1},
};

void LogError(CTavrinDoc& document, const QString& module, const QString& routine, int errorId)
{
    document.GetDatabase().GetServices().logs.WriteErrorLog(module, routine, StringTable::Text(errorId),
                                                            document.GetLastErrorText());
}

// "%c" of the original: the date and time in the operator's date form.
QString HistogramLabel(CTavrinDoc& document, const QDateTime& dateTime, const QString& type)
{
    // The date is first written in a fixed month/day/year form, which the application state's
    // FormatDateTime turns into the operator's form.
    const QString shown = document.GetDatabase().GetServices().state.FormatDateTime(
        dateTime.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
    // Only type "LH" gets the leak text after the date, giving "<date> (<leak text>)".
    if (type != QLatin1String("LH"))
        return shown;
    return StringTable::Format(QStringLiteral("%s (%s)"), {shown, StringTable::Text(IDS_LEAK)});
}

} // namespace

namespace DmaBranch {

int FilterOfShowCommand(int commandId)
{
    for (const FilterCommand& entry : kShowCommands)
        if (entry.commandId == commandId)
            return entry.filter;
    // -1 lets the caller tell an id that sets no filter apart from filter 0.
    return -1;
}

int ShowCommandOfFilter(int filter)
{
    for (const FilterCommand& entry : kShowCommands)
        if (entry.filter == filter)
            return entry.commandId;
    // Any filter missing from the table, for example 7 or -1, ticks the show-all command.
    return ID_DMA_SHOW_ALL;
}

int FilterOfLevelCommand(int commandId)
{
    for (const FilterCommand& entry : kLevelCommands)
        if (entry.commandId == commandId)
            return entry.filter;
    // An unknown id gives 0, the show-all filter, where FilterOfShowCommand would give -1.
    return 0;
}

bool ReadDmaLocations(CTavrinDoc& document, const QString& dma, int filter, QList<DmaLocationRow>& rows)
{
    // Cleared first, so a failed read leaves no rows from an earlier call.
    rows.clear();
    std::unique_ptr<Recordset> recordset;
    if (!document.GetFilteredLocations(dma, filter, recordset)) {
        LogError(document, QStringLiteral("Location Pane"), QStringLiteral("FillDMA"), IDS_GRAPH_READ_FAILED);
        return false;
    }
    for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext())
        rows.append({recordset->Text(0), recordset->Int(1) != 0});
    return true;
}

UnitPopupState ReadUnitPopup(CTavrinDoc& document, const QString& location, bool dormant, bool& lockState)
{
    UnitPopupState popup;
    // A dormant unit gets greyed every command that would address it, and its lock tick is
    // cleared. lockState is left untouched.
    if (dormant) {
        popup.greyed = {ID_COMMANDMENU_CONFIGURE,        ID_COMMANDMENU_SYNCHRONISETIME,
                        ID_COMMANDMENU_GETLEAKHISTOGRAM, ID_COMMANDMENU_GETRECENTHISTOGRAM,
                        ID_COMMANDMENU_MAKEINACTIVE,     ID_COMMAND_REQUESTCONFIGURATION,
                        ID_COMMAND_REPORTINGLOCKED};
        popup.locked = false;
    } else {
        bool found = false;
        int id = 0;
        QString message;
        // A failed check is logged and treated as no queued command, so the stored lock state
        // decides.
        if (!document.GetQueuedLockFreeMessage(location, found, id, message)) {
            LogError(document, QStringLiteral("LP"), kPopupRoutine, IDS_COMMAND_CHECK_FAILED);
            found = false;
        }
        if (found) {
            // The tick shows the state that the waiting command asks for.
            lockState = message == QLatin1String("kcmd:lock");
            popup.locked = lockState;
        } else {
            bool locked = false;
            if (document.IsReportingLocked(location, locked)) {
                lockState = locked;
                popup.locked = lockState;
            } else {
                // When the lock cannot be read, popup.locked stays empty and the menu keeps its
                // resource tick. lockState becomes false only when the unit is reported not
                // active; otherwise it keeps its earlier value.
                if (document.GetLastErrorId() == IDS_LOCATION_NOT_ACTIVE)
                    lockState = false;
                LogError(document, kModule, kPopupRoutine, IDS_REPORTING_LOCK_FAILED);
            }
        }
        popup.greyed = {ID_COMMANDMENU_MAKEACTIVE};
    }

    // A dormant unit's histograms stay viewable.
    int count = 0;
    std::unique_ptr<Recordset> recordset;
    // A failed count is logged and treated as having no histograms, which greys View histogram.
    if (!document.GetLocationHistograms(location, count, recordset)) {
        LogError(document, kModule, kPopupRoutine, IDS_HISTOGRAM_COUNT_FAILED);
        count = 0;
    }
    if (count <= 0) {
        popup.greyed.append(ID_VIEW_HISTOGRAM);
        return popup;
    }
    // The columns are found by name, so the order of the query's columns does not matter.
    const int idColumn = recordset->FieldIndex(QStringLiteral("ID"));
    const int dateColumn = recordset->FieldIndex(QStringLiteral("DateTime"));
    const int typeColumn = recordset->FieldIndex(QStringLiteral("Type"));
    // Stops at kMaxHistogramEntries. Each entry's command id is its position past
    // ID_HISTOGRAM_FIRST, so the third row gets ID_HISTOGRAM_FIRST + 2.
    for (recordset->MoveFirst(); !recordset->IsEOF() && popup.histograms.size() < kMaxHistogramEntries;
         recordset->MoveNext()) {
        const int position = int(popup.histograms.size());
        popup.histograms.append(
            {ID_HISTOGRAM_FIRST + position, recordset->Int(idColumn),
             HistogramLabel(document, recordset->DateTime(dateColumn), recordset->Text(typeColumn))});
    }
    return popup;
}

void ShowHistogram(CTavrinDoc& document, QObject* sender, int histogramId)
{
    // The id travels in the hint, so a single UpdateAllViews call reaches every view with the
    // histogram to show.
    CUpdateHint hint(DisplayKind::Histogram);
    hint.SetHistogramId(histogramId);
    document.UpdateAllViews(sender, HINT_SHOW, &hint);
}

} // namespace DmaBranch
