#pragma once
// The work of the database update dialog without its window: the automatic
// upgrade of an earlier installation at the first start of this version
// (settings, database, installation folder) and the manual upgrade of one
// chosen database. Every step adds a numbered line to the progress text,
// which a Display shows as it grows.

#include "Core/Shell/CoreServices.h"

#include <QString>
#include <QStringList>

class CRegistrySettings;

class CDatabaseUpdater
{
public:
    // Result states of a run.
    enum ResultState {
        kNoResult = 0,
        kAutomaticDone = 1,       // automatic upgrade done
        kAutomaticNotDone = 2,    // no earlier section names a database, or the new file was not made
        kAutomaticNoTemplate = 3, // no template database in either installation folder
        kManualRunning = 4,
        kManualDone = 5,
    };

    // The installation folders of the earlier and of this version: the data
    // folders under the old and the new company names.
    struct InstallationFolders
    {
        QString oldFolder;
        QString newFolder;
        static InstallationFolders Default();
    };

    // What the window shows of a run.
    class Display
    {
    public:
        virtual ~Display() = default;
        // The progress text, bar or one of the paths changed; the upgrade
        // runs on the main thread, so the window repaints at once.
        virtual void ShowProgress() = 0;
        // The run ended in the given state; kAutomaticDone, kAutomaticNotDone
        // and kAutomaticNoTemplate close the dialog.
        virtual void RunEnded(int resultState) = 0;
    };

    explicit CDatabaseUpdater(const CoreServices& services,
                              const InstallationFolders& folders = InstallationFolders::Default());
    void SetDisplay(Display* display) { m_Display = display; }

    // The start-up's automatic upgrade without a window: runs the automatic
    // upgrade and, when it did not upgrade, empties DatabaseName (written at
    // once). True when an earlier database was upgraded and DatabaseName
    // names the new one.
    static bool RunAtFirstStart(const CoreServices& services,
                                const InstallationFolders& folders = InstallationFolders::Default());

    // Automatic mode: finds the newest earlier settings section that names a
    // database, makes the new database from the template beside it (or in
    // the new installation folder), copies the old contents, moves the old
    // installation folder into the new one's archive and, only when all that
    // succeeded, stores the settings for this version and deletes the
    // earlier sections.
    void AutoUpgrade();
    bool WasUpdated() const { return m_Updated; }

    // Manual mode, one step per button.
    // The database to upgrade: accepted when its version is one that can be
    // upgraded; otherwise the operator is told (IDS_UPDATE_REFUSED) and false.
    bool SelectDatabaseToUpdate(const QString& path);
    enum class NewNameResult { Cancelled, Made, Failed };
    // The new database: a copy of the template of the installation folder.
    NewNameResult SelectNewDatabaseName(const QString& path);
    // The installation folder chosen by the operator (the template's home).
    bool SelectInstallationFolder(const QString& folder);
    // Copies the chosen database into the new one.
    bool StartUpdate();
    void UpdateAnotherDatabase();

    void SetNewDatabasePath(const QString& path) { m_NewDatabasePath = path; }
    void SetOldDatabasePath(const QString& path) { m_OldDatabasePath = path; }
    void SetOldVersion(const QString& text) { m_OldVersion = text; }
    QString GetNewDatabasePath() const { return m_NewDatabasePath; }
    QString GetOldDatabasePath() const { return m_OldDatabasePath; }
    QString GetOldVersion() const { return m_OldVersion; }

    // Copies the old database into the new one, one progress line per
    // table. False when the copy failed; the new file is then incomplete.
    bool CopyDatabaseContents();

    QString GetProgressText() const { return m_ProgressText; }
    int GetProgressPosition() const { return m_ProgressPosition; }
    int GetResultState() const { return m_ResultState; }
    QString GetTemplatePath() const { return m_TemplatePath; }

    // The name of the new database made from an old path: in the new
    // installation folder when asked, the old version replaced by this one,
    // or "(v4.20)" put before the extension. Never the old file itself.
    static QString NewDatabaseName(const QString& oldPath, const QString& oldVersion, bool intoNewFolder,
                                   const InstallationFolders& folders);
    // The settings sections of earlier versions, in the order they go.
    static const QStringList& OldVersionSections();

private:
    void AddLine(const QString& line);
    void AddLine(int id, const QStringList& args = {});
    void EndRun();
    bool UpgradeDatabaseFile();
    void FindInstallationFolders();
    void SetUpInstallationFolder();
    bool MakeFolder(const QString& folder);
    void DeleteOldVersionKeys();
    static bool FileExists(const QString& path);

    const CoreServices m_Services;
    CRegistrySettings& m_Settings;
    InstallationFolders m_Folders;
    Display* m_Display = nullptr;

    QString m_TemplatePath;
    int m_ResultState = kNoResult;
    QString m_ProgressText;
    int m_ProgressPosition = 0;
    bool m_NewFolderFound = false;
    bool m_OldFolderFound = false;
    bool m_OldTemplateFound = false;
    bool m_NewTemplateFound = false;
    bool m_Updated = false;
    int m_Step = 1;
    QString m_NewDatabasePath;
    QString m_OldDatabasePath;
    QString m_OldVersion;
};
