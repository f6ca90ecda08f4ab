/*
 * Carries out the commands of a unit location's popup against the document. Each command reads
 * what it needs through CTavrinDoc (unit details, SIM, whether the unit reported recently), then
 * either queues a text for the modem or stores it in the outgoing table, and reports a failure to
 * the operator, the error log or both. RequestConfiguration, SynchroniseTime and RequestHistogram
 * share SendOrStore. The lock toggle has its own path, which first removes a waiting lock or free
 * command if the operator agrees. Activation, dormancy and purge change the unit record, while
 * Configure and ShowStatus only open dialogs. Failure messages take the document's last error
 * text, so it is read straight after the call that failed.
 */
#include "Core/LocationPane/UnitCommands.h"

#include "Core/DataExchange/TextSmsSender.h"
#include "Core/Database/KalvoInfo.h"
#include "Core/Dialogs/KalvoConfigCommand.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {
// Module name under which these commands file their error log entries and queue-refusal details.
const QString kModule = QStringLiteral("LP");
const QString kLock = QStringLiteral("kcmd:lock");
const QString kFree = QStringLiteral("kcmd:free");
// Used only by HistogramCommand: kind 6 gives "kcmd:lhisto", while kinds 5 or 7 give
// "kcmd:rhisto".
constexpr int kLeakHistogram = 6;
} // namespace

UnitCommands::UnitCommands(CTavrinDoc& document)
    : m_Document(document)
{
}

const CoreServices& UnitCommands::Services() const
{
    // Reached through the document's database on each call rather than kept as a member.
    return m_Document.GetDatabase().GetServices();
}

QString UnitCommands::LastError() const
{
    return m_Document.GetLastErrorText();
}

void UnitCommands::LogError(const QString& routine, const QString& error, const QString& notes) const
{
    Services().logs.WriteErrorLog(kModule, routine, error, notes);
}

void UnitCommands::ShowError(const QString& text) const
{
    Services().userInterface.ShowNotice(text, UserInterface::Icon::Error);
}

QString UnitCommands::HistogramCommand(int kind)
{
    return kind == kLeakHistogram ? QStringLiteral("kcmd:lhisto") : QStringLiteral("kcmd:rhisto");
}

// Reads the unit for its SIM, checks whether it reported recently, and sends at once if so;
// otherwise it replaces the waiting copies. If either read fails, the result is Failed before
// anything is sent or stored. logStoreFailure adds a log entry to the store failure the operator
// is shown.
UnitCommands::Outcome UnitCommands::SendOrStore(const QString& location, const QString& text, const QString& routine,
                                                bool logStoreFailure)
{
    CKalvoInfo unit(location);
    if (!m_Document.GetUnitDetails(unit)) {
        ShowError(StringTable::Format(IDS_UNIT_READ_FAILED, {LastError()}));
        return Outcome::Failed;
    }
    bool recent = false;
    // A failed check is logged only, not shown, and it stops the command: without knowing whether
    // the unit listens, nothing is sent or stored.
    if (!m_Document.HasReportedRecently(location, recent)) {
        LogError(routine, StringTable::Text(IDS_LAST_REPORT_CHECK_FAILED), LastError());
        return Outcome::Failed;
    }
    if (recent) {
        const bool queued =
            Services().smsSender.Send(unit.m_SIMNumber, text, SmsSender::QueueRefused(kModule, routine));
        // Sent only says the sender took the text into its queue.
        return queued ? Outcome::Sent : Outcome::Failed;
    }
    // The text holds no wildcard: the pattern finds its waiting copies only.
    // Deleting them and storing the new one is one whole, so a failed store
    // leaves the command that waited.
    if (!m_Document.ReplaceLocationOutgoingMessages(location, text, unit.m_SIMNumber, text)) {
        // Read once, so the box and the log carry the same error text.
        const QString reason = LastError();
        ShowError(StringTable::Format(IDS_OUTGOING_STORE_FAILED_BOX, {reason}));
        if (logStoreFailure)
            LogError(routine, StringTable::Text(IDS_OUTGOING_SMS_STORE_FAILED), reason);
        return Outcome::Failed;
    }
    return Outcome::Stored;
}

UnitCommands::Outcome UnitCommands::RequestConfiguration(const QString& location)
{
    // The configuration keyword alone; a store failure is shown but not logged.
    return SendOrStore(location, QString(KalvoConfigCommand::kKeyword), QStringLiteral("OnCommandRequestconfiguration"),
                       false);
}

UnitCommands::Outcome UnitCommands::SynchroniseTime(const QString& location)
{
    return SendOrStore(location, QStringLiteral("kcmd:synctime"), QStringLiteral("OnCommandmenuSynchronisetime"),
                       false);
}

UnitCommands::Outcome UnitCommands::RequestHistogram(const QString& location, int kind)
{
    // Unlike the two requests above, a store failure here is also logged.
    return SendOrStore(location, HistogramCommand(kind), QStringLiteral("RequestHistogram"), true);
}

// Unlike SendOrStore, neither failed check stops this command. A failed lookup of a waiting lock
// or free message counts as none found. A failed last-report check counts as not recent, so the
// text is then stored.
UnitCommands::Outcome UnitCommands::ToggleReportingLock(const QString& location, bool lockState)
{
    const QString routine = QStringLiteral("OnCommandReportinglocked");
    bool found = false;
    int queuedId = 0;
    QString queuedText;
    if (!m_Document.GetQueuedLockFreeMessage(location, found, queuedId, queuedText)) {
        LogError(routine, StringTable::Text(IDS_REPORTING_LOCK_FAILED), LastError());
        // Forced back to false so a failed lookup is treated as nothing waiting.
        found = false;
    }
    if (found) {
        // The waiting lock or free command is removed only on the operator's Ok; any other answer
        // changes nothing and gives Cancelled.
        if (Services().userInterface.Ask(StringTable::Text(IDS_LOCK_FREE_WAITING), UserInterface::Icon::Question, true)
            != UserInterface::Answer::Ok)
            return Outcome::Cancelled;
        // If the waiting command cannot be deleted, nothing new is sent or stored beside it.
        if (!m_Document.DeleteOutgoingMessage(queuedId)) {
            const QString reason = LastError();
            ShowError(StringTable::Format(IDS_OUTGOING_DELETE_FAILED_BOX, {reason}));
            LogError(routine, StringTable::Text(IDS_OUTGOING_NOT_DELETED), reason);
            return Outcome::Failed;
        }
    }
    QString sim;
    // Here the SIM comes from the location, not from the full unit record as in SendOrStore.
    if (!m_Document.GetLocationSIM(location, sim)) {
        ShowError(StringTable::Format(IDS_LOCATION_SIM_FAILED_BOX, {location, LastError()}));
        LogError(routine, StringTable::Text(IDS_LOCATION_SIM_READ_FAILED), location);
        return Outcome::Failed;
    }
    bool recent = false;
    if (!m_Document.HasReportedRecently(location, recent)) {
        LogError(routine, StringTable::Text(IDS_LAST_REPORT_CHECK_FAILED), LastError());
        // Taken as not recent, so the text is stored for the next report instead of being sent.
        recent = false;
    }
    // Each use asks for the opposite of the state the popup showed.
    const QString text = lockState ? kFree : kLock;
    if (recent) {
        // The refusal details are spelled out here: module, routine, and the queue-failure and
        // critical-error texts.
        const bool queued = Services().smsSender.Send(
            sim, text,
            {kModule, routine, StringTable::Text(IDS_QUEUE_FAILED), StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR)});
        return queued ? Outcome::Sent : Outcome::Failed;
    }
    // Added as a new row, with no replacing of copies, since a waiting lock or free was already
    // handled above. A failure here is logged only.
    if (!m_Document.AddOutgoingMessage(location, sim, text)) {
        LogError(routine, StringTable::Text(IDS_OUTGOING_SMS_STORE_FAILED), LastError());
        return Outcome::Failed;
    }
    return Outcome::Stored;
}

// Checks in order: read the unit, then refuse if an active unit holds its serial number, then its
// SIM. Only when both lookups find none is the unit set active. Every failure or refusal is shown;
// nothing is logged.
bool UnitCommands::MakeActive(const QString& location)
{
    CKalvoInfo unit(location);
    if (!m_Document.GetUnitDetails(unit)) {
        ShowError(StringTable::Format(IDS_UNIT_READ_FAILED, {LastError()}));
        return false;
    }
    bool found = false;
    QString other;
    // found and other are reused by the SIM lookup below; other names the clashing location in the
    // refusal.
    if (!m_Document.GetLocationBySerial(unit.m_SerialNumber, found, other)) {
        ShowError(StringTable::Format(IDS_UNIT_LOOKUP_FAILED, {LastError()}));
        return false;
    }
    if (found) {
        ShowError(StringTable::Format(IDS_UNIT_SERIAL_ACTIVE, {other}));
        return false;
    }
    if (!m_Document.GetLocationBySIM(unit.m_SIMNumber, found, other)) {
        ShowError(StringTable::Format(IDS_UNIT_LOOKUP_FAILED, {LastError()}));
        return false;
    }
    if (found) {
        ShowError(StringTable::Format(IDS_UNIT_SIM_ACTIVE, {other}));
        return false;
    }
    if (!m_Document.SetUnitActive(location)) {
        ShowError(StringTable::Format(IDS_UNIT_ACTIVATION_FAILED, {LastError()}));
        return false;
    }
    return true;
}

bool UnitCommands::MakeInactive(const QString& location)
{
    const QString routine = QStringLiteral("OnCommandmenuMakeinactive");
    // The operator sees a fixed text; the document's error goes to the log, with the location as
    // notes.
    if (!m_Document.SetUnitDormant(location)) {
        ShowError(StringTable::Text(IDS_UNIT_SET_DORMANT_FAILED));
        LogError(routine, LastError(), location);
        return false;
    }
    // A dormant unit sends no report, so nothing waiting would ever go.
    if (!m_Document.DeleteLocationOutgoingMessages(location))
        LogError(routine, StringTable::Text(IDS_OUTGOING_NOT_DELETED), LastError());
    // Still true after a failed deletion, since the unit is already dormant.
    return true;
}

bool UnitCommands::Purge(const QString& location)
{
    // Any answer but Yes leaves the unit untouched and returns false, as a failure does.
    if (Services().userInterface.Ask(StringTable::Text(IDS_ARE_YOU_SURE), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return false;
    if (!m_Document.DeleteUnit(location)) {
        const QString reason = LastError();
        ShowError(StringTable::Format(IDS_LOCATION_PURGE_FAILED, {reason}));
        LogError(QStringLiteral("OnCommandPurge"), StringTable::Text(IDS_MESSAGE_NOT_DELETED), reason);
        return false;
    }
    return true;
}

void UnitCommands::Configure(const QString& location)
{
    // Opens the dialog with the location as its only input; no outcome comes back.
    Services().userInterface.RunDialog({DialogName::KalvoConfigDlg, {{DialogInput::LocationRef, location}}});
}

void UnitCommands::ShowStatus(const QString& location)
{
    Services().userInterface.RunDialog({DialogName::KalvoStatusDlg, {{DialogInput::LocationRef, location}}});
}
