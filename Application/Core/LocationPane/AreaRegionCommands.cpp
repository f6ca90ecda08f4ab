/*
 * Runs the popup commands of an area/region item, a database root and a repeater folder of the
 * location tree, each bound at construction to one database path and, for the area/region
 * commands, one name. Every command but ConfirmClose and ReportClosed first calls MakeCurrent,
 * which switches the document to that database and ends the command when it cannot. Those two only
 * ask or report, using the path. The rest either hand the work to a dialog through the application
 * state's user interface, with the area/region as input, or call the document's database directly.
 * Their results go to the activity or error log and are told in notices.
 */
#include "Core/LocationPane/AreaRegionCommands.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/LocationPane/ItemDatabase.h"
#include "Core/LocationPane/LocationTreeRows.h"
#include "Core/Rules/AreaRegionName.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {
// Seconds that each timed notice of these commands stays up.
constexpr int kNoticeSeconds = 5;
} // namespace

// The area/region defaults to empty. Only the area/region popup commands pass it on to dialogs and
// database calls, so the root and repeater commands can be built with the path alone.
AreaRegionCommands::AreaRegionCommands(ApplicationState& state, CTavrinDoc& document, const QString& databasePath,
                                       const QString& areaRegion)
    : m_State(state)
    , m_Document(document)
    , m_DatabasePath(databasePath)
    , m_AreaRegion(areaRegion)
{
}

bool AreaRegionCommands::MakeCurrent()
{
    // This costs nothing when the item's database is already open. MakeItemDatabaseCurrent only
    // switches, and tells the operator of a failure, when another database is current.
    return MakeItemDatabaseCurrent(m_Document, m_DatabasePath);
}

// ---------------------------------------------------------------------------
// Area/region
// ---------------------------------------------------------------------------

void AreaRegionCommands::AddNoctal()
{
    if (MakeCurrent())
        m_State.GetUserInterface().RunDialog({DialogName::AddLogger, {{DialogInput::AreaRegion, m_AreaRegion}}});
}

// Gives the new name only when the dialog reports Done. A cancel, or a database that cannot be
// made current, gives an empty string and logs nothing.
QString AreaRegionCommands::Rename()
{
    if (!MakeCurrent())
        return {};
    const DialogResult result =
        m_State.GetUserInterface().RunDialog({DialogName::RenameAreaRegion, {{DialogInput::AreaRegion, m_AreaRegion}}});
    if (!result.outputs.value(DialogInput::Done).toBool())
        return {};
    const QString newName = result.outputs.value(DialogInput::NewName).toString();
    // Logged as "old -> new", for example "North -> North-East", and only after the dialog
    // reported the rename done.
    m_State.WriteActivityLog(QStringLiteral("OnVardelarearegionRenamearearegion"),
                             StringTable::Text(IDS_AREA_RENAME_EVENT), m_AreaRegion + QStringLiteral(" -> ") + newName);
    // The default area/region stays offered beside the new name. When it was
    // shown only because the database listed no area/region, or for its
    // loggers alone, the new name gets its row too, or its loggers would be
    // under no item of the tree. Neither row is written for a name that has
    // one: renamed to another case of its own name, the default area/region
    // stays one. The tree shows the rename itself: these rows go without the
    // document's hint.
    if (AreaRegionName::Same(m_AreaRegion, LocationTreeRows::DefaultAreaRegion())) {
        CTavrinDatabase& database = m_Document.GetDatabase();
        database.AddAreaRegion(newName);
        database.AddAreaRegion(LocationTreeRows::DefaultAreaRegion());
    }
    return newName;
}

bool AreaRegionCommands::Delete()
{
    UserInterface& ui = m_State.GetUserInterface();
    // The question comes before any database switch, so a No leaves the current database
    // untouched.
    if (ui.Ask(StringTable::Text(IDS_ARE_YOU_SURE), UserInterface::Icon::Question) != UserInterface::Answer::Yes)
        return false;
    // Held to the end of the function, so the wait cursor covers the switch, the delete and all
    // the logging.
    const WaitCursor wait(ui);
    const QString routine = QStringLiteral("OnVardeldatabaseRemovedatabase");
    QStringList texts;
    // A failed switch and a failed delete take the same path. The document's last error text is
    // logged, with the area/region as the notes.
    if (!MakeCurrent() || !m_Document.DeleteAreaRegionWithRecords(m_AreaRegion, texts)) {
        m_State.WriteErrorLog(QStringLiteral("LP"), routine, m_Document.GetLastErrorText(), m_AreaRegion);
        ui.ShowNotice(StringTable::Text(IDS_LOGGER_NOT_DELETED), UserInterface::Icon::Error);
        return false;
    }
    // The start and end lines bracket one line for each text the delete filled in, so one
    // area/region's removal reads as one block in the log.
    m_State.WriteActivityLog(routine, StringTable::Text(IDS_AREA_DELETE_START), m_AreaRegion);
    for (const QString& text : std::as_const(texts))
        m_State.WriteActivityLog(routine, StringTable::Text(IDS_DELETED_SEE_RIGHT), text);
    m_State.WriteActivityLog(routine, StringTable::Text(IDS_AREA_DELETE_END), m_AreaRegion);
    return true;
}

bool AreaRegionCommands::InactivateAllLoggers()
{
    if (!MakeCurrent())
        return false;
    std::unique_ptr<Recordset> serials;
    if (!m_Document.GetActiveAreaRegionSerials(m_AreaRegion, serials))
        return false;
    // The serials are joined with " ," (for example "A1 ,B2") for both the success and the failure
    // message. The recordset is then released before any notice is shown or any logger is updated.
    const QString joined = serials->ColumnTexts(0).join(QStringLiteral(" ,"));
    const int count = serials->RowCount();
    serials.reset();
    UserInterface& ui = m_State.GetUserInterface();
    // With no active logger the operator is told, and false says nothing changed.
    if (count == 0) {
        ui.ShowTimedNotice(StringTable::Format(IDS_AREA_NO_ACTIVE_LOGGERS, {m_AreaRegion}), kNoticeSeconds,
                           UserInterface::Icon::Information);
        return false;
    }
    const QString routine = QStringLiteral("OnArearegionInactivateallloggers");
    const QString operation = QStringLiteral("UpdateLoggerstoINACTIVEStateUsingAreaRegionName");
    if (m_Document.SetAreaRegionInactive(m_AreaRegion)) {
        const QString message = StringTable::Format(IDS_AREA_ALL_INACTIVATED, {m_AreaRegion, joined});
        m_State.WriteActivityLog(routine, operation + QStringLiteral(": ") + message, QString());
        ui.ShowTimedNotice(message, kNoticeSeconds, UserInterface::Icon::Information);
        return true;
    }
    // A failed update still gives true, as success does; only the early stops above give false.
    const QString message = StringTable::Format(IDS_AREA_NOT_INACTIVATED, {m_AreaRegion, joined});
    m_State.WriteErrorLog(routine, operation, message, QString());
    ui.ShowTimedNotice(message, kNoticeSeconds, UserInterface::Icon::Warning);
    return true;
}

void AreaRegionCommands::SelectActivation()
{
    if (MakeCurrent())
        m_State.GetUserInterface().RunDialog(
            {DialogName::AreaRegionLoggerActivation, {{DialogInput::AreaRegion, m_AreaRegion}}});
}

void AreaRegionCommands::ChangePipeSensitivity()
{
    if (MakeCurrent())
        m_State.GetUserInterface().RunDialog(
            {DialogName::ChangeAreaRegionLoggersPipeSensitivity, {{DialogInput::AreaRegion, m_AreaRegion}}});
}

// ---------------------------------------------------------------------------
// Database root
// ---------------------------------------------------------------------------

QString AreaRegionCommands::AddAreasRegions()
{
    if (!MakeCurrent())
        return {};
    // Only a name this run of the dialog hands over counts: File > New Areas
    // hands its names over too, and Esc or the close box hand over none.
    m_State.m_NewAreaName.clear();
    m_State.GetUserInterface().RunDialog({DialogName::NewAreas, {}});
    const QString name = m_State.m_NewAreaName;
    // An empty name means the dialog added nothing, and the list views are left as they are.
    if (name.isEmpty())
        return {};
    m_State.m_NewAreaName.clear();
    m_Document.UpdateNoctalListViews();
    // The views are refreshed even for "dummy". The caller gets an empty string for it, because
    // the tree never lists that name.
    return name == QLatin1String("dummy") ? QString() : name;
}

void AreaRegionCommands::PcPhoneNumber()
{
    if (MakeCurrent())
        m_State.GetUserInterface().RunDialog({DialogName::HostPCSIMNumber, {}});
}

void AreaRegionCommands::ViewNoctalsInLeak()
{
    if (MakeCurrent())
        m_State.GetUserInterface().RunDialog({DialogName::ActiveLoggersInLeak, {{DialogInput::FilterText, QString()}}});
}

bool AreaRegionCommands::ConfirmClose() const
{
    // No database switch happens here: the question only names the path.
    return m_State.GetUserInterface().Ask(StringTable::Format(IDS_CONFIRM_CLOSE_DATABASE, {m_DatabasePath}),
                                          UserInterface::Icon::Question)
        == UserInterface::Answer::Yes;
}

void AreaRegionCommands::ReportClosed() const
{
    m_State.GetUserInterface().ShowTimedNotice(StringTable::Format(IDS_DATABASE_CLOSED, {m_DatabasePath}),
                                               kNoticeSeconds, UserInterface::Icon::Information);
    m_State.WriteActivityLog(QStringLiteral("OnMsaccessdatabaseRemoveAccessDatabase"),
                             StringTable::Text(IDS_DATABASE_CLOSED_EVENT), m_DatabasePath);
}

// ---------------------------------------------------------------------------
// Repeater folder
// ---------------------------------------------------------------------------

void AreaRegionCommands::AddSmsRepeaterConfiguration()
{
    if (!MakeCurrent())
        return;
    // Every repeater field starts empty, so the dialog opens for a new configuration.
    m_State.GetUserInterface().RunDialog({DialogName::SMSRepeaterConfiguration,
                                          {{DialogInput::RepeaterAreaRegion, QString()},
                                           {DialogInput::RepeaterLoggerSerialAlphabet, QString()},
                                           {DialogInput::RepeaterTel, QString()}}});
    // Whatever the dialog did.
    m_Document.UpdateRepeaterViews();
}
