/*
 * Upgrades a database either automatically at first start or step by step for one chosen database,
 * and reports each step as a numbered progress line. Automatic mode loads earlier settings
 * sections, newest first, until one names an existing database. It then finds a template in the
 * old and new installation folders, copies it to a partial file and fills that through
 * CDatabaseUpgrade. The filled file is renamed to a derived name, and the old installation folder
 * is archived and emptied. Only after all that are the settings saved and the old sections
 * deleted. Manual mode takes the database, the new name and the folder from separate calls before
 * StartUpdate copies the contents. m_Step numbers the lines and m_ResultState decides what EndRun
 * shows.
 */
#include "Core/Database/DatabaseUpdater.h"

#include "Core/Database/DatabaseUpgrade.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The template file looked for in each installation folder; a copy of it becomes the new database.
const QString kTemplateName = QStringLiteral("TVDB.dat");

// The earlier settings sections that may name a database, newest first.
const QStringList kSearchedSections = {"v4.1", "v4.0", "v3.90", "v3.82", "v3.81", "v3.80", "v3.70", "v3.50"};

QString NewVersion()
{
    return CDatabaseUpgrade::NewVersionText();
}

// Folder paths compared as the file system sees them.
QString Canonical(const QString& path)
{
    // canonicalFilePath is empty for a path that does not exist, so a file not yet made falls back
    // to its cleaned absolute path.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

bool IsInside(const QString& path, const QString& folder)
{
    // The added '/' stops a sibling such as "/data/AppOld" from counting as inside "/data/App". It
    // also means a folder is not inside itself.
    return Canonical(path).startsWith(Canonical(folder) + QLatin1Char('/'));
}

bool SameFile(const QString& a, const QString& b)
{
    return Canonical(a) == Canonical(b);
}

// Puts "(v4.20)" before the extension of the file name, or after a name
// without one.
QString MarkWithNewVersion(const QString& path)
{
    // For "/db/base.mdb" and new version text V this gives "/db/base(V).mdb". In "/db.d/base" the
    // last dot lies before the name start, so the result is "/db.d/base(V)".
    const QString marker = QLatin1Char('(') + NewVersion() + QLatin1Char(')');
    const int nameStart = int(path.lastIndexOf(QLatin1Char('/'))) + 1;
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    QString marked = path;
    if (dot > nameStart)
        marked.insert(dot, marker);
    else
        marked += marker;
    return marked;
}

// Copies every file and folder below source into target.
bool CopyFolderContents(const QString& source, const QString& target)
{
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir sourceDir(source);
    bool copied = true;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString destination = target + QLatin1Char('/') + sourceDir.relativeFilePath(path);
        if (info.isDir() && !info.isSymLink()) {
            // copied is combined after each call, so one failure is remembered while the walk goes
            // on through every other entry.
            copied = QDir().mkpath(destination) && copied;
            continue;
        }
        // QFile::copy does not overwrite, so an existing destination is removed first.
        QFile::remove(destination);
        copied = QFile::copy(path, destination) && copied;
    }
    return copied;
}

bool DeleteFolderContents(const QString& folder)
{
    bool deleted = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // A link to a folder is removed as a link, so the folder it points to is left untouched.
        if (entry.isDir() && !entry.isSymLink())
            deleted = QDir(entry.filePath()).removeRecursively() && deleted;
        else
            deleted = QFile::remove(entry.filePath()) && deleted;
    }
    return deleted;
}

} // namespace

CDatabaseUpdater::InstallationFolders CDatabaseUpdater::InstallationFolders::Default()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // These are only paths here; FindInstallationFolders checks whether they exist.
    return {data + QStringLiteral("/Velmor Vudozuradozid/Tavrin"), data + QStringLiteral("/Brontal Ltd/Tavrin")};
}

const QStringList& CDatabaseUpdater::OldVersionSections()
{
    // DeleteOldVersionKeys removes each of these sections, including v3.40, v3.51 and v3.61, which
    // the search in AutoUpgrade does not load.
    static const QStringList sections = {"v3.50", "v3.70", "v3.80", "v3.81", "v3.82", "v3.90",
                                         "v4.0",  "v4.1",  "v3.40", "v3.51", "v3.61"};
    return sections;
}

CDatabaseUpdater::CDatabaseUpdater(const CoreServices& services, const InstallationFolders& folders)
    : m_Services(services)
    , m_Settings(services.settings)
    , m_Folders(folders)
{
}

bool CDatabaseUpdater::RunAtFirstStart(const CoreServices& services, const InstallationFolders& folders)
{
    CRegistrySettings& settings = services.settings;
    // This updater has no Display, so its progress lines are only collected. It loads sections
    // into the same settings object that settings refers to.
    CDatabaseUpdater updater(services, folders);
    updater.AutoUpgrade();
    if (!updater.WasUpdated())
        settings.SetDatabaseName(QString());
    return updater.WasUpdated();
}

// ---- Progress ----------------------------------------------------------------

void CDatabaseUpdater::AddLine(const QString& line)
{
    // The bar wraps: a long run keeps it moving.
    if (++m_ProgressPosition >= 100)
        m_ProgressPosition = 0;
    // Step 1 starts a run, so the text is reset there and later lines are appended to it.
    if (m_Step == 1)
        m_ProgressText.clear();
    m_ProgressText += line;
    if (m_Display)
        m_Display->ShowProgress();
}

void CDatabaseUpdater::AddLine(int id, const QStringList& args)
{
    QStringList filled = args;
    // The current step number goes first, ahead of args, as the first value the string-table
    // format fills.
    filled.prepend(QString::number(m_Step));
    AddLine(StringTable::Format(id, filled));
}

void CDatabaseUpdater::EndRun()
{
    UserInterface& ui = m_Services.userInterface;
    switch (m_ResultState) {
    case kAutomaticDone:
    case kAutomaticNotDone:
    case kAutomaticNoTemplate: {
        m_ProgressPosition = 100;
        if (m_Display)
            m_Display->ShowProgress();
        // kAutomaticDone picks the done notice, kAutomaticNotDone the not-done notice, and
        // kAutomaticNoTemplate the missing-folder notice.
        const int text = m_ResultState == kAutomaticDone ? IDS_UPDATE_AUTO_DONE_NOTICE
            : m_ResultState == kAutomaticNotDone         ? IDS_UPDATE_AUTO_NOT_DONE_NOTICE
                                                         : IDS_UPDATE_NO_INSTALLATION_FOLDER_NOTICE;
        ui.ShowTimedNotice(StringTable::Text(text), 5, UserInterface::Icon::Information);
        // m_Updated is true only for kAutomaticDone; the manual states leave it as it was.
        m_Updated = m_ResultState == kAutomaticDone;
        break;
    }
    case kManualDone:
        m_ProgressPosition = 100;
        if (m_Display)
            m_Display->ShowProgress();
        ui.ShowTimedNotice(
            StringTable::Format(IDS_UPDATE_MANUAL_DONE_NOTICE, {NewVersion(), m_OldDatabasePath, m_NewDatabasePath}), 5,
            UserInterface::Icon::Information);
        break;
    // Other states, such as kNoResult after a failed manual copy, show nothing here but still
    // reach RunEnded.
    default:
        break;
    }
    if (m_Display)
        m_Display->RunEnded(m_ResultState);
}

// ---- Automatic upgrade ---------------------------------------------------------

void CDatabaseUpdater::AutoUpgrade()
{
    m_Step = 1;
    AddLine(IDS_UPDATE_AUTO_START);

    QString section;
    // Each section tried adds a step. The first section that names a database ends the search, so
    // at most one section is used.
    for (const QString& candidate : kSearchedSections) {
        ++m_Step;
        AddLine(IDS_UPDATE_LOOKING_FOR_VERSION, {candidate});
        // Loading empties a DatabaseName whose file is gone, so an old
        // section whose database was deleted does not count.
        m_Settings.Load(candidate);
        if (!m_Settings.GetDatabaseName().isEmpty()) {
            ++m_Step;
            AddLine(IDS_UPDATE_VERSION_FOUND, {candidate, NewVersion()});
            section = candidate;
            // The section name is kept as the old version. NewDatabaseName replaces it in the
            // path, and SetUpInstallationFolder uses it to name the archive subfolder.
            m_OldVersion = candidate;
            m_OldDatabasePath = m_Settings.GetDatabaseName();
            if (m_Display)
                m_Display->ShowProgress();
            break;
        }
    }

    bool done = false;
    if (!section.isEmpty()) {
        ++m_Step;
        AddLine(IDS_UPDATE_COPYING_SETTINGS, {section, NewVersion()});
        // The earlier settings become this version's only with a database
        // made from them; a failed upgrade leaves every section as it was.
        if (UpgradeDatabaseFile()) {
            // Save runs while the earlier section is loaded, so its values are stored for this
            // version; DatabaseName is then pointed at the new file.
            m_Settings.Save();
            m_Settings.SetDatabaseName(m_NewDatabasePath);
            done = true;
        }
    }
    if (done) {
        ++m_Step;
        AddLine(IDS_UPDATE_DELETING_OLD_SETTINGS);
        DeleteOldVersionKeys();
    } else {
        // Loading the old sections replaced this version's settings in memory.
        m_Settings.Load();
    }

    ++m_Step;
    if (done) {
        m_ResultState = kAutomaticDone;
        AddLine(IDS_UPDATE_AUTO_DONE);
    } else if (m_ResultState == kAutomaticNoTemplate) {
        AddLine(IDS_UPDATE_NO_INSTALLATION_FOLDER);
    } else {
        m_ResultState = kAutomaticNotDone;
        AddLine(IDS_UPDATE_NO_EARLIER_SETTINGS);
    }
    EndRun();
}

// The first match wins among the old version as written, in upper case, or without its first
// character, and every occurrence is replaced. For "v4.1" and "/data/db4.1.mdb" only "4.1"
// matches, giving "/data/db" + V + ".mdb". With no match, "(V)" goes before the first ".mdb", or
// else MarkWithNewVersion is used.
QString CDatabaseUpdater::NewDatabaseName(const QString& oldPath, const QString& oldVersion, bool intoNewFolder,
                                          const InstallationFolders& folders)
{
    QString name = oldPath;
    // A database kept in the old installation folder moves with it.
    if (intoNewFolder && IsInside(oldPath, folders.oldFolder))
        name = folders.newFolder + Canonical(oldPath).mid(Canonical(folders.oldFolder).size());

    if (!oldVersion.isEmpty() && name.contains(oldVersion))
        name.replace(oldVersion, NewVersion());
    else if (!oldVersion.isEmpty() && name.contains(oldVersion.toUpper()))
        name.replace(oldVersion.toUpper(), NewVersion());
    else if (oldVersion.size() > 1 && name.contains(oldVersion.mid(1)))
        name.replace(oldVersion.mid(1), NewVersion());
    else if (name.contains(QLatin1String(".mdb")))
        name.insert(name.indexOf(QLatin1String(".mdb")), QLatin1Char('(') + NewVersion() + QLatin1Char(')'));
    else
        name = MarkWithNewVersion(name);

    // Whatever the old path looks like, the new file is another one.
    if (SameFile(name, oldPath))
        name = MarkWithNewVersion(name);
    return name;
}

bool CDatabaseUpdater::UpgradeDatabaseFile()
{
    ++m_Step;
    AddLine(IDS_UPDATE_MAKING_DATABASE, {NewVersion()});
    ++m_Step;
    AddLine(IDS_UPDATE_LOOKING_FOR_FOLDERS);
    FindInstallationFolders();

    // The new folder is used only when both it and its template exist.
    const QString newName =
        NewDatabaseName(m_OldDatabasePath, m_OldVersion, m_NewFolderFound && m_NewTemplateFound, m_Folders);
    // Without a template in either folder there is nothing to copy. The state set here lasts until
    // the end of AutoUpgrade.
    if (m_TemplatePath.isEmpty()) {
        m_ResultState = kAutomaticNoTemplate;
        return false;
    }
    if (SameFile(newName, m_OldDatabasePath))
        return false;

    // The copy is made beside the new name and takes its place only when it
    // is complete, so a failure leaves a file of that name as it was.
    const QString partial = newName + QStringLiteral(".part");
    // Files left from an earlier run are removed first, since QFile::copy will not overwrite them.
    for (const QString& stale : {partial, partial + QStringLiteral("-wal"), partial + QStringLiteral("-shm")})
        QFile::remove(stale);
    if (!QFile::copy(m_TemplatePath, partial))
        return false;
    // The copy is made writable by its owner so it can be filled even when the template is
    // read-only.
    QFile::setPermissions(partial, QFile::permissions(partial) | QFile::WriteOwner);
    // CopyDatabaseContents writes to whatever m_NewDatabasePath names, so during the copy it
    // points at the partial file.
    m_NewDatabasePath = partial;
    if (!CopyDatabaseContents()) {
        QFile::remove(partial);
        m_NewDatabasePath.clear();
        return false;
    }
    // Every connection is closed, so the copy lies in its main file alone;
    // a journal left beside it would not follow it to the new name.
    QFile::remove(newName);
    // A -wal file still beside the partial file counts as a failure, since renaming only the main
    // file would leave it behind.
    if (QFile::exists(partial + QStringLiteral("-wal")) || !QFile::rename(partial, newName)) {
        QFile::remove(partial);
        m_NewDatabasePath.clear();
        return false;
    }
    m_NewDatabasePath = newName;
    if (m_Display)
        m_Display->ShowProgress();
    // Folder setup reports its own failures as lines; they do not fail the upgrade, which has
    // already succeeded here.
    SetUpInstallationFolder();
    return true;
}

bool CDatabaseUpdater::FileExists(const QString& path)
{
    return QFileInfo::exists(path);
}

// The new folder is checked second, so when both folders hold a template the new one is used.
void CDatabaseUpdater::FindInstallationFolders()
{
    if (FileExists(m_Folders.oldFolder)) {
        m_OldFolderFound = true;
        const QString oldTemplate = m_Folders.oldFolder + QLatin1Char('/') + kTemplateName;
        if (FileExists(oldTemplate)) {
            m_OldTemplateFound = true;
            m_TemplatePath = oldTemplate;
        }
    }
    if (FileExists(m_Folders.newFolder)) {
        m_NewFolderFound = true;
        const QString newTemplate = m_Folders.newFolder + QLatin1Char('/') + kTemplateName;
        if (FileExists(newTemplate)) {
            m_NewTemplateFound = true;
            m_TemplatePath = newTemplate;
        }
    }
}

// Each check and outcome adds a numbered line. The result is true when the folder already existed
// or was created.
bool CDatabaseUpdater::MakeFolder(const QString& folder)
{
    ++m_Step;
    AddLine(IDS_ARCHIVE_LOOKING_FOR_FOLDER, {folder});
    if (FileExists(folder))
        return true;
    ++m_Step;
    AddLine(IDS_ARCHIVE_CREATING_FOLDER, {folder});
    if (QDir().mkpath(folder))
        return true;
    ++m_Step;
    AddLine(IDS_ARCHIVE_FOLDER_NOT_CREATED, {folder, m_Folders.oldFolder});
    return false;
}

void CDatabaseUpdater::SetUpInstallationFolder()
{
    // Nothing happens unless the new folder and its template were found, and the old folder is
    // archived only when it exists too.
    if (!m_NewFolderFound || !m_NewTemplateFound)
        return;
    const QString installation = m_Folders.newFolder + QLatin1Char('/');
    ++m_Step;
    AddLine(IDS_UPDATE_SETTING_INSTALLATION_FOLDER, {installation});
    m_Settings.SetInstallationDirectory(installation);
    if (!m_OldFolderFound)
        return;

    const QString archive = m_Folders.newFolder + QStringLiteral("/Archives");
    const QString versionArchive = archive + QLatin1Char('/') + m_OldVersion;
    // For old version "v3.90" the archive is newFolder + "/Archives/v3.90". Archives is created
    // first, then the version folder inside it.
    if (!MakeFolder(archive) || !MakeFolder(versionArchive))
        return;
    ++m_Step;
    AddLine(IDS_ARCHIVE_LOOKING_FOR_FOLDER, {versionArchive});
    if (!FileExists(versionArchive))
        return;
    const QString everything = m_Folders.oldFolder + QStringLiteral("/*");
    ++m_Step;
    AddLine(IDS_ARCHIVE_COPYING_FOLDER, {everything, versionArchive});
    // The archive must not lie in the folder it saves, nor may the new
    // database: deleting the old folder would take them with it.
    if (IsInside(versionArchive, m_Folders.oldFolder) || IsInside(m_NewDatabasePath, m_Folders.oldFolder)
        || !CopyFolderContents(m_Folders.oldFolder, versionArchive)) {
        ++m_Step;
        AddLine(IDS_ARCHIVE_COPY_FAILED, {everything, versionArchive});
        return;
    }
    ++m_Step;
    AddLine(IDS_ARCHIVE_EMPTYING_OLD_FOLDER, {m_Folders.oldFolder});
    // The old folder is emptied only after a full copy succeeded. rmdir then removes only an empty
    // folder, and its result is ignored.
    if (DeleteFolderContents(m_Folders.oldFolder)) {
        ++m_Step;
        AddLine(IDS_ARCHIVE_OLD_FOLDER_EMPTIED, {m_Folders.oldFolder, m_Folders.oldFolder});
        QDir().rmdir(m_Folders.oldFolder);
    } else {
        ++m_Step;
        AddLine(IDS_ARCHIVE_OLD_FOLDER_NOT_DELETED,
                {m_Folders.oldFolder, QString(), versionArchive, m_Folders.oldFolder});
    }
}

void CDatabaseUpdater::DeleteOldVersionKeys()
{
    // The sections are groups of the same settings file.
    QSettings storage(m_Settings.FileName(), QSettings::NativeFormat);
    // Removing a group deletes every key under it, and sync writes the change at once.
    for (const QString& section : OldVersionSections())
        storage.remove(section);
    storage.sync();
}

// ---- Manual upgrade ------------------------------------------------------------

bool CDatabaseUpdater::SelectDatabaseToUpdate(const QString& path)
{
    QString version;
    // A file whose version cannot be read is rejected without a notice.
    if (path.isEmpty() || !CDatabaseUpgrade::ReadDatabaseVersion(path, version))
        return false;
    // An empty result from CopyVersionOf means this version cannot be upgraded, and the operator
    // is told so.
    const QString copyVersion = CDatabaseUpgrade::CopyVersionOf(version);
    if (copyVersion.isEmpty()) {
        m_Services.userInterface.ShowTimedNotice(StringTable::Format(IDS_UPDATE_REFUSED, {path, version}), 5,
                                                 UserInterface::Icon::Warning);
        return false;
    }
    m_OldVersion = copyVersion;
    m_OldDatabasePath = path;
    if (m_Display)
        m_Display->ShowProgress();
    return true;
}

CDatabaseUpdater::NewNameResult CDatabaseUpdater::SelectNewDatabaseName(const QString& path)
{
    UserInterface& ui = m_Services.userInterface;
    if (path.isEmpty())
        return NewNameResult::Cancelled;
    // The new database is never made over the one being upgraded.
    if (!m_OldDatabasePath.isEmpty() && SameFile(path, m_OldDatabasePath))
        return NewNameResult::Cancelled;
    // An existing file is replaced only after the operator answers Yes.
    if (FileExists(path)
        && ui.Ask(StringTable::Text(IDS_CONFIRM_OVERWRITE), UserInterface::Icon::Question)
            != UserInterface::Answer::Yes)
        return NewNameResult::Cancelled;

    // The installation directory is stored ending in '/' by SelectInstallationFolder and
    // SetUpInstallationFolder, so the template name is appended directly.
    const QString templatePath = m_Settings.GetInstallationDirectory() + kTemplateName;
    // QFile::copy does not overwrite, so the file whose replacement was confirmed is removed
    // first.
    QFile::remove(path);
    if (!FileExists(templatePath) || !QFile::copy(templatePath, path)) {
        ui.ShowTimedNotice(StringTable::Text(IDS_UPDATE_USE_INSTALLATION_FOLDER), 5, UserInterface::Icon::Warning);
        return NewNameResult::Failed;
    }
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    m_NewDatabasePath = path;
    if (m_Display)
        m_Display->ShowProgress();
    return NewNameResult::Made;
}

bool CDatabaseUpdater::SelectInstallationFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // For "/apps/x" this stores "/apps/x/", the form that template lookups append kTemplateName
    // to.
    const QString installation = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    m_Settings.SetInstallationDirectory(installation);
    m_Services.userInterface.ShowTimedNotice(
        StringTable::Format(IDS_UPDATE_INSTALLATION_FOLDER_CHANGED, {installation}), 5,
        UserInterface::Icon::Information);
    return true;
}

// StartUpdate expects both paths and m_OldVersion to be set by the Select calls or the setters
// beforehand.
bool CDatabaseUpdater::StartUpdate()
{
    m_Step = 1;
    AddLine(IDS_UPDATE_MANUAL_START);
    m_ResultState = kManualRunning;
    ++m_Step;
    AddLine(IDS_UPDATE_LOOKING_FOR_FOLDERS);
    FindInstallationFolders();
    if (!CopyDatabaseContents()) {
        // An incomplete database is no database: it goes, and the operator
        // is told that the upgrade was not done.
        QFile::remove(m_NewDatabasePath);
        m_ResultState = kNoResult;
        m_Services.userInterface.ShowTimedNotice(
            StringTable::Format(IDS_UPDATE_REFUSED, {m_OldDatabasePath, NewVersion()}), 5,
            UserInterface::Icon::Warning);
        EndRun();
        return false;
    }
    m_ResultState = kManualDone;
    ++m_Step;
    AddLine(IDS_UPDATE_MANUAL_DONE);
    EndRun();
    return true;
}

// Clears the paths, version, text and state so the Select steps can begin again; the folder flags
// and template path are kept.
void CDatabaseUpdater::UpdateAnotherDatabase()
{
    m_ProgressText.clear();
    m_OldDatabasePath.clear();
    m_NewDatabasePath.clear();
    m_OldVersion.clear();
    m_Step = 0;
    m_ProgressPosition = 0;
    m_ResultState = kNoResult;
    if (m_Display)
        m_Display->ShowProgress();
}

// ---- The copy --------------------------------------------------------------------

bool CDatabaseUpdater::CopyDatabaseContents()
{
    ++m_Step;
    AddLine(IDS_UPDATE_COPY_START, {NewVersion()});
    CDatabaseUpgrade upgrade(m_Services, m_OldDatabasePath, m_NewDatabasePath, m_OldVersion);
    // An empty table name adds an empty line without taking a step number.
    const bool copied = upgrade.CopyContents([this](const QString& table) {
        if (table.isEmpty()) {
            AddLine(QString());
            return;
        }
        ++m_Step;
        AddLine(IDS_UPDATE_COPYING_TABLE, {table, NewVersion()});
    });
    if (!copied) {
        // The failure goes to the error log together with the upgrade's last error.
        m_Services.logs.WriteErrorLog(QStringLiteral("TVDB"), QStringLiteral("CopyDatabaseContents"),
                                      StringTable::Text(IDS_DB_RECORDSET_FAILED), upgrade.GetLastError());
    }
    // The notes are added whether or not the copy succeeded, each starting on a line of its own.
    for (const QString& note : upgrade.GetNotes())
        AddLine(QStringLiteral("\r\n") + note);
    return copied;
}
