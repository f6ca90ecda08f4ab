/*
 * Stores batch commands for the units a DMA item lists. Both commands read the DMA's locations
 * under the item's filter and skip the rows whose second column is non-zero. For each remaining
 * unit they replace what waits in its outgoing messages. SynchroniseTime stores the same time-sync
 * command for every unit, while BatchReportTime first asks the operator for a start time and then
 * hands out report times one slot per unit. A failure for one unit is logged and the loop goes on;
 * only a failure to list the units is also shown to the operator.
 */
#include "Core/LocationPane/DmaBatchCommands.h"

#include "Core/Database/KalvoInfo.h"
#include "Core/Dialogs/KalvoConfigCommand.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <QTime>

namespace {
// Module name under which every error line of these commands is logged.
const QString kModule = QStringLiteral("LP");
// Used both as the pattern of the waiting messages to replace and as the new message, so repeating
// the sync still leaves one copy per unit.
const QString kSyncTime = QStringLiteral("kcmd:synctime");
} // namespace

DmaBatchCommands::DmaBatchCommands(CTavrinDoc& document)
    : m_Document(document)
{
}

const CoreServices& DmaBatchCommands::Services() const
{
    return m_Document.GetDatabase().GetServices();
}

void DmaBatchCommands::LogError(const QString& routine, const QString& error, const QString& notes) const
{
    Services().logs.WriteErrorLog(kModule, routine, error, notes);
}

void DmaBatchCommands::SynchroniseTime(const QString& dma, int filter)
{
    const QString routine = QStringLiteral("OnDmaSynchronisetime");
    std::unique_ptr<Recordset> units;
    if (!m_Document.GetFilteredLocations(dma, filter, units)) {
        const QString reason = m_Document.GetLastErrorText();
        Services().userInterface.ShowNotice(StringTable::Format(IDS_LOCATION_REFS_READ_FAILED, {reason}),
                                            UserInterface::Icon::Error);
        LogError(routine, StringTable::Text(IDS_LOCATION_REFS_READ_FAILED), reason);
        return;
    }
    for (units->MoveFirst(); !units->IsEOF(); units->MoveNext()) {
        // A non-zero second column is the same column DmaBranch reads as dormant; those units get
        // nothing.
        if (units->Int(1) != 0)
            continue;
        const QString location = units->Text(0);
        QString sim;
        // The SIM is read for each unit; a unit whose SIM cannot be read is logged and gets no
        // command.
        if (!m_Document.GetLocationSIM(location, sim)) {
            LogError(routine, StringTable::Text(IDS_LOCATION_SIM_READ_FAILED), m_Document.GetLastErrorText());
            continue;
        }
        if (!m_Document.ReplaceLocationOutgoingMessages(location, kSyncTime, sim, kSyncTime))
            LogError(routine, StringTable::Text(IDS_OUTGOING_SMS_STORE_FAILED), m_Document.GetLastErrorText());
    }
}

bool DmaBatchCommands::BatchReportTime(const QString& dma, int filter)
{
    const QString routine = QStringLiteral("OnDmaBatchreporttime");
    const DialogResult chosen = Services().userInterface.RunDialog({DialogName::BatchReportTime, {}});
    if (!chosen.accepted)
        return false;
    // An empty or unreadable time, such as an empty string, gives an invalid QTime, so the first
    // slot falls back to 00:00.
    const QTime start =
        QTime::fromString(chosen.outputs.value(DialogInput::ReportTime).toString(), QStringLiteral("HH:mm"));
    // The slot runs on past midnight into the next day, so its written time
    // starts again from 00:00.
    QTime slot = start.isValid() ? start : QTime(0, 0);

    std::unique_ptr<Recordset> units;
    if (!m_Document.GetFilteredLocations(dma, filter, units)) {
        const QString reason = m_Document.GetLastErrorText();
        Services().userInterface.ShowNotice(StringTable::Format(IDS_LOCATION_REFS_READ_FAILED, {reason}),
                                            UserInterface::Icon::Error);
        LogError(routine, QStringLiteral("Failed to get location references from database"), reason);
        return false;
    }
    // Every configuration command waiting for the unit gives way to the new
    // one: the keyword alone and with its fields.
    const QString waitingConfigs = QStringLiteral("*%1*").arg(KalvoConfigCommand::kKeyword);
    for (units->MoveFirst(); !units->IsEOF(); units->MoveNext()) {
        if (units->Int(1) != 0)
            continue;
        // The unit is read before anything is deleted, so a unit that cannot
        // be read keeps what waits for it, and takes no slot.
        CKalvoInfo unit(units->Text(0));
        if (!m_Document.GetUnitDetails(unit)) {
            LogError(routine, QStringLiteral("Failed to get kalvo's status from database"),
                     m_Document.GetLastErrorText());
            continue;
        }
        // The command carries the current slot as "HH:mm". An empty result means the unit's stored
        // host numbers were rejected.
        const QString command = KalvoConfigCommand::BuildBatch(unit, slot.toString(QStringLiteral("HH:mm")));
        if (command.isEmpty()) {
            LogError(routine, QStringLiteral("Stored host numbers are not valid"), unit.m_LocationRef);
            continue;
        }
        if (!m_Document.ReplaceLocationOutgoingMessages(unit.m_LocationRef, waitingConfigs, unit.m_SIMNumber, command))
            LogError(routine, QStringLiteral("Failed to add new config"), m_Document.GetLastErrorText());
        // The slot moves on for every unit that got a command built, even when storing it failed.
        // Starting at 23:58, the next unit gets 00:00 and the one after gets 00:02, because QTime
        // wraps past midnight.
        slot = slot.addSecs(kSlotSeconds);
    }
    // True once the loop has run, whatever each unit's outcome was.
    return true;
}
