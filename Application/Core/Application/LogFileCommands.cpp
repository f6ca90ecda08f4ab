/*
 * Carries out the log-file menu items for the five logs: choosing a new file for one log, clearing
 * one log, and moving every log into the database's folder. Each menu id is looked up in a table
 * giving an action and a log number. That log number indexes the parallel tables of default names,
 * routine names, events and notices, so they must all keep the same log order. A path is changed
 * only after a probe of the stored database succeeds, and each change is recorded in the activity
 * log and announced to the operator.
 */
#include "Core/Application/LogFileCommands.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/ActivityLog.h"
#include "Core/Shell/AppLog.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/CommandTable.h"
#include "Core/Shell/ErrorLog.h"
#include "Core/Shell/IncomingSmsLog.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SentSmsLog.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

constexpr int kNoticeSeconds = 5;

// The notice that names the new file of each log, in log-number order.
const int kNowTheLogNotices[] = {IDS_LOG_NOW_APPLICATION, IDS_LOG_NOW_ERROR, IDS_LOG_NOW_SENT_SMS,
                                 IDS_LOG_NOW_INCOMING_SMS, IDS_LOG_NOW_ACTIVITY};

const char* const kDefaultNames[] = {"TavrinAppLog.log", "ErrorLog.log", "OutgoingSMSLog.log", "IncomingSMSLog.log",
                                     "ActivityLog.log"};
const char* const kNewFileRoutines[] = {
    "OnSettingsLogfilesNewtavrinapplicationlogfile", "OnSettingsLogfilesNewtavrinerrorlogfile",
    "OnSettingsLogfilesNewoutgoingsmslogfile", "OnSettingsLogfilesNewincomingsmslogfile",
    "OnSettingsLogfilesNewactivitylogfile"};
const char* const kClearRoutines[] = {
    "OnSettingsLogfilesClearlogfilesCleartavrinapplicationlogfile",
    "OnSettingsLogfilesClearlogfilesCleartavrinerrorlogfile", "OnSettingsLogfilesClearlogfilesClearoutgoingsmslogfile",
    "OnSettingsLogfilesClearlogfilesClearincomingsmslogfile", "OnSettingsLogfilesClearactivitylogfile"};
const char* const kClearEvents[] = {"DeleteTavrinAppLog", "DeleteTavrinErrorLog", "DeleteOutgoingMessageLog",
                                    "DeleteIncomingMessageLog", "DeleteActivityLog"};

// An item of the log-file menus: a new file for a log, or its clearing.
enum class Action { NewFile, Clear };

struct LogCommand
{
    int id;
    Action action;
    int logNumber;
};

// Looked up by id through FindCommandRow; an id not listed here makes OnCommand return false
// without doing anything.
const LogCommand kLogCommands[] = {
    {ID_LOG_NEW_APPLICATION, Action::NewFile, LogFileCommands::AppLogNumber},
    {ID_LOG_NEW_ERROR, Action::NewFile, LogFileCommands::ErrorLogNumber},
    {ID_LOG_NEW_SENT_SMS, Action::NewFile, LogFileCommands::SentSmsLogNumber},
    {ID_LOG_NEW_INCOMING_SMS, Action::NewFile, LogFileCommands::IncomingSmsLogNumber},
    {ID_LOG_NEW_ACTIVITY, Action::NewFile, LogFileCommands::ActivityLogNumber},
    {ID_LOG_CLEAR_APPLICATION, Action::Clear, LogFileCommands::AppLogNumber},
    {ID_LOG_CLEAR_ERROR, Action::Clear, LogFileCommands::ErrorLogNumber},
    {ID_LOG_CLEAR_SENT_SMS, Action::Clear, LogFileCommands::SentSmsLogNumber},
    {ID_LOG_CLEAR_INCOMING_SMS, Action::Clear, LogFileCommands::IncomingSmsLogNumber},
    {ID_LOG_CLEAR_ACTIVITY, Action::Clear, LogFileCommands::ActivityLogNumber},
};

bool ValidLogNumber(int logNumber)
{
    // Guards every table lookup that is indexed by log number.
    return logNumber >= 0 && logNumber < LogFileCommands::kLogCount;
}

} // namespace

LogFileCommands::LogFileCommands(ApplicationState& state)
    : m_state(state)
{
}

bool LogFileCommands::OnCommand(int commandId)
{
    const LogCommand* command = FindCommandRow(kLogCommands, commandId);
    if (!command)
        return false;
    if (command->action == Action::NewFile)
        NewLogFile(command->logNumber);
    else
        ClearLogFile(command->logNumber);
    return true;
}

QString LogFileCommands::DefaultFileName(int logNumber)
{
    // An unknown log number gets an empty name rather than a read past the table.
    return ValidLogNumber(logNumber) ? QLatin1String(kDefaultNames[logNumber]) : QString();
}

QString LogFileCommands::LogPath(int logNumber) const
{
    const CRegistrySettings& settings = m_state.GetSettings();
    switch (logNumber) {
    case AppLogNumber:
        return settings.GetAppLogFileLoc();
    case ErrorLogNumber:
        return settings.GetErrLogFileLoc();
    case SentSmsLogNumber:
        return settings.GetSentSMSLogFileLoc();
    case IncomingSmsLogNumber:
        return settings.GetIncomingSMSLogFileLoc();
    case ActivityLogNumber:
        return settings.GetActivityLogFileLoc();
    default:
        // Unknown log numbers read as an empty path, and SetLogPath refuses them with false.
        return {};
    }
}

bool LogFileCommands::SetLogPath(int logNumber, const QString& path)
{
    CRegistrySettings& settings = m_state.GetSettings();
    switch (logNumber) {
    case AppLogNumber:
        return settings.SetAppLogFileLoc(path);
    case ErrorLogNumber:
        return settings.SetErrLogFileLoc(path);
    case SentSmsLogNumber:
        return settings.SetSentSMSLogFileLoc(path);
    case IncomingSmsLogNumber:
        return settings.SetIncomingSMSLogFileLoc(path);
    case ActivityLogNumber:
        return settings.SetActivityLogFileLoc(path);
    default:
        return false;
    }
}

LogFileCommands::DatabaseCheck LogFileCommands::CheckDatabase() const
{
    const QString path = m_state.GetSettings().GetDatabaseName();
    // SQLite would make an empty database of a missing file.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return DatabaseCheck::NotOpen;
    // A fresh, unique connection name, so this probe never touches or replaces another open
    // connection.
    const QString connection = QStringLiteral("logcheck-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    DatabaseCheck result = DatabaseCheck::NotOpen;
    {
        // The QSqlDatabase and QSqlQuery live in this inner block so they are gone before
        // removeDatabase, which Qt expects for a connection no longer in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            // Opening alone does not prove much with SQLite; a query on sqlite_master shows the
            // file reads as a database, while a non-database file can open and still fail here,
            // giving NoQuery.
            result = query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) ? DatabaseCheck::Usable
                                                                                      : DatabaseCheck::NoQuery;
            query.finish();
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

bool LogFileCommands::ChooseLogFile(QString& path)
{
    UserInterface& ui = m_state.GetUserInterface();
    QString chosen = ui.ChooseFileToSave(QString(), QString(), QStringLiteral("Tavrin Log Files (*.log)"));
    if (chosen.isEmpty())
        return false;
    // A name typed without an extension gets ".log", e.g. "today" becomes "today.log", before the
    // existence check so that check sees the real file.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".log");
    // An existing file is replaced only after a Yes; any other answer leaves path unchanged and
    // returns false.
    if (QFileInfo::exists(chosen)
        && ui.Ask(StringTable::Text(IDS_CONFIRM_OVERWRITE), UserInterface::Icon::Question)
            != UserInterface::Answer::Yes)
        return false;
    path = chosen;
    return true;
}

void LogFileCommands::NewLogFile(int logNumber)
{
    QString path;
    // Nothing happens for an invalid number, a cancelled file dialog or a declined overwrite.
    if (ValidLogNumber(logNumber) && ChooseLogFile(path))
        UpdateLogFilesName(path, logNumber);
}

void LogFileCommands::ChangeLogPath(int logNumber, const QString& newPath, const QString& routine, const QString& event)
{
    UserInterface& ui = m_state.GetUserInterface();
    const QString oldPath = LogPath(logNumber);
    // When the setting refuses the path, nothing is logged and the old path stays in force.
    if (!SetLogPath(logNumber, newPath)) {
        ui.ShowTimedNotice(StringTable::Format(IDS_LOG_NOT_VALID, {newPath}), kNoticeSeconds,
                           UserInterface::Icon::Warning);
        return;
    }
    // The log reads its path at every line: when the activity log itself was
    // moved, this line already goes to the new file.
    m_state.GetActivityLog().Write(routine, event, StringTable::Format(IDS_LOG_CHANGED, {oldPath, newPath}));
    // logNumber is valid here: UpdateLogFilesName checks it and UpdateAllLogFilesName loops only
    // over the valid range.
    ui.ShowTimedNotice(StringTable::Format(kNowTheLogNotices[logNumber], {newPath}), kNoticeSeconds,
                       UserInterface::Icon::Information);
}

void LogFileCommands::UpdateLogFilesName(const QString& path, int logNumber)
{
    if (!ValidLogNumber(logNumber))
        return;
    const DatabaseCheck check = CheckDatabase();
    // A database that cannot be opened blocks the change with a warning; one that opens but fails
    // the probe blocks it silently.
    if (check == DatabaseCheck::NotOpen) {
        m_state.GetUserInterface().ShowTimedNotice(StringTable::Format(IDS_LOG_CANNOT_CREATE, {path}), kNoticeSeconds,
                                                   UserInterface::Icon::Warning);
        return;
    }
    if (check == DatabaseCheck::NoQuery)
        return;
    ChangeLogPath(logNumber, path, QLatin1String(kNewFileRoutines[logNumber]), QStringLiteral("UpdateLogFilesName"));
}

void LogFileCommands::ClearLogFile(int logNumber)
{
    if (!ValidLogNumber(logNumber))
        return;
    UserInterface& ui = m_state.GetUserInterface();
    const QString path = LogPath(logNumber);
    // Any answer other than Yes cancels the clearing.
    if (ui.Ask(StringTable::Format(IDS_LOG_CONFIRM_CLEAR, {path}), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return;

    // Through the program's own log objects: their lock keeps a line that
    // another thread is appending from going into the file being removed.
    bool deleted = false;
    switch (logNumber) {
    case AppLogNumber:
        deleted = m_state.GetAppLog().DeleteFile();
        break;
    case ErrorLogNumber:
        deleted = m_state.GetErrorLog().DeleteFile();
        break;
    case SentSmsLogNumber:
        deleted = m_state.GetSentSmsLog().DeleteFile();
        break;
    case IncomingSmsLogNumber:
        deleted = m_state.GetIncomingSmsLog().DeleteFile();
        break;
    case ActivityLogNumber:
        deleted = m_state.GetActivityLog().DeleteFile();
        break;
    }
    // Recorded only when a file was actually removed; the notice below is shown either way, naming
    // the same path.
    if (deleted) {
        m_state.GetActivityLog().Write(QLatin1String(kClearRoutines[logNumber]), QLatin1String(kClearEvents[logNumber]),
                                       QString());
    }
    ui.ShowTimedNotice(StringTable::Format(deleted ? IDS_LOG_CLEARED : IDS_LOG_NOT_CLEARED, {path}), kNoticeSeconds,
                       UserInterface::Icon::Information);
}

bool LogFileCommands::ResetLogFilesToDatabaseFolder()
{
    const QString database = m_state.GetSettings().GetDatabaseName();
    const qsizetype slash = database.lastIndexOf(u'/');
    // The database path's folder with its trailing '/', e.g. "/data/db/site.mdb" gives
    // "/data/db/"; a name with no '/' gives an empty folder, so the logs get bare file names. The
    // result is true whatever happens.
    UpdateAllLogFilesName(slash < 0 ? QString() : database.left(slash + 1));
    return true;
}

void LogFileCommands::UpdateAllLogFilesName(const QString& folder)
{
    const DatabaseCheck check = CheckDatabase();
    // The same probe as for a single change: all five paths stay as they are unless the database
    // opens and answers.
    if (check == DatabaseCheck::NotOpen) {
        m_state.GetUserInterface().ShowTimedNotice(
            StringTable::Format(IDS_LOG_CANNOT_CREATE, {m_state.GetSettings().GetDatabaseName()}), kNoticeSeconds,
            UserInterface::Icon::Warning);
        return;
    }
    if (check == DatabaseCheck::NoQuery)
        return;
    // Runs from the activity log down, so the activity log moves first and the lines recording the
    // other logs' moves already land in its new file.
    for (int logNumber = ActivityLogNumber; logNumber >= AppLogNumber; --logNumber) {
        ChangeLogPath(logNumber, folder + DefaultFileName(logNumber),
                      QStringLiteral("OverwriteDefaultLogFilePathtoDatabaseLoc"),
                      QStringLiteral("UpdateAllLogFilesName"));
    }
}
