/*
 * Performs the start-up steps that need no widgets, each against CRegistrySettings or the
 * ApplicationState. It gives an empty installation folder its default, builds the log folder
 * beneath it and fills empty log and XML-import paths. It loops on a file dialog until a usable
 * database is picked, and hands the stored modem port and type to the incoming exchange. Folder
 * strings carry a trailing separator, because the log and import folders are made by appending a
 * bare name to them. FillDefaultPaths does nothing until an installation folder is set, and
 * FinishStartupModemInit belongs after the start-up modem initialisation.
 */
#include "Core/Application/ApplicationStartup.h"

#include "Core/Application/ApplicationCommands.h"
#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/Shell/DatabaseCompatibility.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DefaultInstallationFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Ends with a separator so that GetLogFolder and FillDefaultPaths can append a folder name
    // directly.
    return base + QStringLiteral("/Velmor Vudozuradozid/Tavrin/");
}

bool ApplyInstallationFolderDefault(CRegistrySettings& settings)
{
    // A folder already stored means this is not a first start: nothing is written and the column
    // widths keep their stored values.
    if (!settings.GetInstallationDirectory().isEmpty())
        return false;
    settings.SetInstallationDirectory(DefaultInstallationFolder());
    settings.ResetColumnWidths();
    return true;
}

QString GetLogFolder(const QString& installationDirectory)
{
    // No installation folder yet means no log folder; FillDefaultPaths takes the empty result as
    // "leave every path alone".
    if (installationDirectory.isEmpty())
        return {};
    const QString folder = installationDirectory + QStringLiteral("Logfiles");
    if (QFileInfo(folder).isDir())
        return folder;
    // mkpath also makes any missing parent folders; when it fails, the empty result stops
    // FillDefaultPaths.
    return QDir().mkpath(folder) ? folder : QString();
}

void FillDefaultPaths(CRegistrySettings& settings)
{
    const QString folder = GetLogFolder(settings.GetInstallationDirectory());
    if (folder.isEmpty())
        return;
    // Only empty paths are filled, so a path chosen earlier survives every start.
    if (settings.GetAppLogFileLoc().isEmpty())
        settings.SetAppLogFileLoc(folder + QStringLiteral("/TavrinAppLog.log"));
    if (settings.GetErrLogFileLoc().isEmpty())
        settings.SetErrLogFileLoc(folder + QStringLiteral("/ErrorLog.log"));
    if (settings.GetIncomingSMSLogFileLoc().isEmpty())
        settings.SetIncomingSMSLogFileLoc(folder + QStringLiteral("/IncomingSMSLog.log"));
    if (settings.GetSentSMSLogFileLoc().isEmpty())
        settings.SetSentSMSLogFileLoc(folder + QStringLiteral("/OutgoingSMSLog.log"));
    if (settings.GetActivityLogFileLoc().isEmpty())
        settings.SetActivityLogFileLoc(folder + QStringLiteral("/ActivityLog.log"));
    if (settings.GetCoronisXmlAutoImportFolder().isEmpty())
        settings.SetCoronisXmlAutoImportFolder(settings.GetInstallationDirectory() + QStringLiteral("Coronis XML"));
}

QString ChooseDatabaseFile(UserInterface& userInterface)
{
    const QString filter = QStringLiteral("Tavrin Database Files (*.mdb)");
    for (;;) {
        const QString path = userInterface.ChooseFileToOpen(QString(), QString(), filter);
        if (path.isEmpty())
            return {};
        // Both checks must pass; a cancelled dialog (empty path) ends the loop with an empty
        // result.
        if (IsDatabaseCompatible(path) && IsDatabaseWritable(path))
            return QFileInfo(path).absoluteFilePath();
        // Answered before the file dialog opens again over it.
        userInterface.ShowNoticeAndWait(StringTable::Text(IDS_DATABASE_INCOMPATIBLE), UserInterface::Icon::Error);
    }
}

void AdoptChosenDatabase(CRegistrySettings& settings, const QString& path, bool firstStart)
{
    settings.SetDatabaseName(path);
    if (settings.GetInstallationDirectory().isEmpty()) {
        const int separator = path.lastIndexOf(QLatin1Char('/'));
        // Keeps the separator, e.g. "/data/db/site.mdb" gives "/data/db/"; a path with no '/'
        // leaves the folder empty.
        settings.SetInstallationDirectory(separator < 0 ? QString() : path.left(separator + 1));
        firstStart = true;
    }
    if (firstStart)
        settings.ResetColumnWidths();
}

void PrepareIncomingExchange(ApplicationState& state)
{
    const CRegistrySettings& settings = state.GetSettings();
    CModemExchange& exchange = state.GetIncomingExchange();
    exchange.SetComPort(settings.GetInModemPort());
    exchange.SetModemType(settings.GetInModemType());
    state.m_IncomingModemType = settings.GetInModemType();
}

void CopySettingsIntoState(ApplicationState& state)
{
    const CRegistrySettings& settings = state.GetSettings();
    ApplyDateFormat(state, settings.GetDateTimeFormat());
    state.GetListFilter().LoadFromSettings();
    state.m_bAutoSendGetConfig = settings.GetAutoSendGETCONFIGSMSStatusFlag();
    state.m_bAutoImportXml = settings.GetAutoImportCoronisXMLFileFlag();
}

bool FinishStartupModemInit(ApplicationState& state, bool initialised)
{
    CRegistrySettings& settings = state.GetSettings();
    if (initialised) {
        // Writes back the port already stored.
        settings.SetInModemPort(settings.GetInModemPort());
        return true;
    }
    return state.GetIncomingExchange().IsModemRunning();
}
