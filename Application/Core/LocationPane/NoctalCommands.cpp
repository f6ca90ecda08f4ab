/*
 * Runs the commands of one logger tree item against the database recorded in that item. Each
 * command first calls MakeCurrent, which hands the item's database path to
 * MakeItemDatabaseCurrent, and stops when that fails; Delete asks the user before that step. The
 * dialog commands pass the item's serial, serial alphabet and area/region as named inputs.
 * MakeActive, MakeInactive and Delete change the database and write activity lines through the
 * database's services.
 */
#include "Core/LocationPane/NoctalCommands.h"

#include "Core/Database/LeakStateRecount.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/LocationPane/ItemDatabase.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {
constexpr int kNoticeSeconds = 5;
// The make-active command, as the leak-state recount names its caller.
constexpr int kMakeActiveCaller = 2;
} // namespace

// The item is stored by value, so the commands work from the values captured when they were
// created.
NoctalCommands::NoctalCommands(CTavrinDoc& document, const TreeNoctal& logger)
    : m_Document(document)
    , m_Logger(logger)
{
}

bool NoctalCommands::MakeCurrent()
{
    return MakeItemDatabaseCurrent(m_Document, m_Logger.databasePath);
}

void NoctalCommands::ShowNoctalStatus()
{
    if (!MakeCurrent())
        return;
    // The status dialog gets the serial, derived from the serial alphabet by Serial(), together
    // with the serial alphabet and the area/region.
    m_Document.GetDatabase().GetServices().userInterface.RunDialog(
        {DialogName::NoctalStatus,
         {{DialogInput::Serial, m_Logger.Serial()},
          {DialogInput::SerialAlphabet, m_Logger.serialAlphabet},
          {DialogInput::AreaRegion, m_Logger.areaRegion}}});
}

void NoctalCommands::ModifyNoctal()
{
    if (!MakeCurrent())
        return;
    m_Document.GetDatabase().GetServices().userInterface.RunDialog(
        {DialogName::ModifyLogger,
         {{DialogInput::AreaRegion, m_Logger.areaRegion},
          {DialogInput::Serial, m_Logger.Serial()},
          {DialogInput::SerialAlphabet, m_Logger.serialAlphabet}}});
}

void NoctalCommands::ConfigureSmsRepeater()
{
    if (!MakeCurrent())
        return;
    // The repeater dialog opens for this logger with an empty telephone input.
    m_Document.GetDatabase().GetServices().userInterface.RunDialog(
        {DialogName::SMSRepeaterConfiguration,
         {{DialogInput::RepeaterAreaRegion, m_Logger.areaRegion},
          {DialogInput::RepeaterLoggerSerialAlphabet, m_Logger.serialAlphabet},
          {DialogInput::RepeaterTel, QString()}}});
}

QString NoctalCommands::MoveNoctal()
{
    if (!MakeCurrent())
        return {};
    // The destination choices are every area/region except the logger's own. If the area/region
    // query fails, the dialog still opens, with an empty list.
    QStringList targets;
    std::unique_ptr<Recordset> areas;
    if (m_Document.GetAreaRegions(areas)) {
        for (; !areas->IsEOF(); areas->MoveNext()) {
            const QString name = areas->Text(0);
            if (name != m_Logger.areaRegion)
                targets << name;
        }
    }
    const DialogResult result = m_Document.GetDatabase().GetServices().userInterface.RunDialog(
        {DialogName::MoveLogger,
         {{DialogInput::DatabaseLabel, m_Logger.databaseLabel},
          {DialogInput::AreaRegion, m_Logger.areaRegion},
          {DialogInput::SerialAlphabet, m_Logger.serialAlphabet},
          {DialogInput::AvailableAreaRegions, targets}}});
    // When the dialog sets no destination, the output is absent and this gives an empty string.
    return result.outputs.value(DialogInput::DestinationAreaRegion).toString();
}

void NoctalCommands::MakeActive()
{
    if (!MakeCurrent())
        return;
    // The tree redraws the database root itself: written without the
    // document's hint.
    if (!m_Document.GetDatabase().SetNoctalActive(m_Logger.serialAlphabet))
        return;
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    services.logs.WriteActivityLog(QStringLiteral("OnNoctalsloggersMakeloggeractive"),
                                   QStringLiteral("UpdateNoctalLoggertoACTIVEStateUsingSerialAlphabet: ")
                                       + StringTable::Text(IDS_ACTIVATED),
                                   m_Logger.serialAlphabet);
    // Once the logger is active, its history by serial alphabet feeds the leak-state recount. If
    // the history cannot be read, the activation and its log line stand but no recount runs.
    std::unique_ptr<Recordset> history;
    if (!m_Document.GetNoctalHistoryBySerialAlphabet(m_Logger.serialAlphabet, history))
        return;
    // A logger not found keeps the sensitivity of a new record.
    CNoctalRecord record;
    record.SerialAlphabet = m_Logger.serialAlphabet;
    // Its return value is ignored; only the sensitivity filter left in the record is used below.
    m_Document.GetNoctalBySerialAlphabet(record);
    // The history recordset is moved into the recount, so it must not be used after this call.
    UpdateLeakStateMonitorTablePlusActivityLog(services, std::move(history), m_Logger.serialAlphabet,
                                               record.SensitivityFilter, kMakeActiveCaller, true,
                                               m_Logger.databasePath);
}

void NoctalCommands::MakeInactive()
{
    if (!MakeCurrent())
        return;
    // The tree redraws the database root itself: written without the
    // document's hint.
    if (!m_Document.GetDatabase().SetNoctalInactive(m_Logger.serialAlphabet))
        return;
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    // The same formatted message, filled with the serial alphabet and the serial, goes into the
    // activity line and into a five-second notice.
    const QString message = StringTable::Format(IDS_LOGGER_DEACTIVATED, {m_Logger.serialAlphabet, m_Logger.Serial()});
    services.logs.WriteActivityLog(QStringLiteral("OnNoctalsloggersMakeloggerinactive"),
                                   QStringLiteral("UpdateNoctalLoggertoINACTIVEStateUsingSerialAlphabet: ") + message,
                                   QString());
    services.userInterface.ShowTimedNotice(message, kNoticeSeconds, UserInterface::Icon::Information);
}

bool NoctalCommands::Delete()
{
    UserInterface& ui = m_Document.GetDatabase().GetServices().userInterface;
    // The question comes before MakeCurrent, so answering anything but Yes leaves the current
    // database unchanged.
    if (ui.Ask(StringTable::Format(IDS_CONFIRM_DELETE_NAMED, {m_Logger.serialAlphabet}), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return false;
    QStringList texts;
    // Either failure, in making the database current or in the delete, gets the same error line
    // under "OnVardelDelete" with the document's last error, and the same notice.
    if (!MakeCurrent()
        || !m_Document.DeleteNoctalWithRecords(m_Logger.Serial(), m_Logger.areaRegion, m_Logger.serialAlphabet,
                                               texts)) {
        const CoreServices& services = m_Document.GetDatabase().GetServices();
        services.logs.WriteErrorLog(QStringLiteral("LP"), QStringLiteral("OnVardelDelete"),
                                    m_Document.GetLastErrorText(), m_Logger.serialAlphabet);
        ui.ShowNotice(StringTable::Text(IDS_LOGGER_NOT_DELETED), UserInterface::Icon::Error);
        return false;
    }
    CoreLogs& logs = m_Document.GetDatabase().GetServices().logs;
    const QString routine = QStringLiteral("OnVardelDelete");
    // texts holds one line per removed row, as the delete returned them; they are written between
    // the start and end lines.
    logs.WriteActivityLog(routine, StringTable::Text(IDS_LOGGER_DELETE_START), m_Logger.serialAlphabet);
    for (const QString& text : std::as_const(texts))
        logs.WriteActivityLog(routine, StringTable::Text(IDS_DELETED_SEE_RIGHT), text);
    logs.WriteActivityLog(routine, StringTable::Text(IDS_LOGGER_DELETE_END), m_Logger.serialAlphabet);
    return true;
}

void NoctalCommands::ManualLevelSpread()
{
    if (!MakeCurrent())
        return;
    m_Document.GetDatabase().GetServices().userInterface.RunDialog(
        {DialogName::ManualLeakHistoryEntry,
         {{DialogInput::SerialAlphabet, m_Logger.serialAlphabet}, {DialogInput::AreaRegion, m_Logger.areaRegion}}});
}
