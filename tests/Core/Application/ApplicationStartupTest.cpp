/*
 * Checks the start-up steps against an ApplicationState whose settings live in a file in a
 * temporary folder. The steps covered are taking the installation folder from the chosen database,
 * filling default log and import paths under it, refusing incompatible databases, defaulting and
 * installing the template, handing the stored port and modem type to the incoming exchange,
 * copying stored settings into the state, and deciding what a start-up modem initialisation leaves
 * behind. Several tests read the file again through a second CRegistrySettings or QSettings. That
 * shows a value was written to disk and not only held in memory.
 */
#include "Core/Application/ApplicationStartup.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/Shell/DatabaseCompatibility.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/ShippedTemplate.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ApplicationStartupTest : public ::testing::Test
{
protected:
    // m_Folder must stay declared before m_App, because m_App's initialiser calls SettingsFile(),
    // and members are built in declaration order; m_Settings is bound into m_App after it exists.
    QString SettingsFile() const { return m_Folder.filePath(QStringLiteral("Tavrin.conf")); }
    // The settings as the next run finds them.
    std::unique_ptr<CRegistrySettings> Reread() const
    {
        // A second CRegistrySettings on the same file, loaded afresh, sees only what has reached
        // the file and nothing held in m_Settings.
        auto reread = std::make_unique<CRegistrySettings>(SettingsFile());
        reread->Load();
        return reread;
    }

    QTemporaryDir m_Folder;
    ApplicationState m_App{SettingsFile()};
    CRegistrySettings& m_Settings = m_App.GetSettings();
};

} // namespace

TEST_F(ApplicationStartupTest, FirstRunLearnsTheInstallationFolderAndPointsTheLogsIntoIt)
{
    const QString data = m_Folder.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // No installation folder is known yet, so adopting Data/x.mdb makes the database's own folder,
    // with a trailing slash, the installation folder.
    AdoptChosenDatabase(m_Settings, data + QStringLiteral("/x.mdb"));
    EXPECT_EQ(m_Settings.GetDatabaseName(), data + QStringLiteral("/x.mdb"));
    EXPECT_EQ(m_Settings.GetInstallationDirectory(), data + QStringLiteral("/"));

    // FillDefaultPaths creates Logfiles under the installation folder and gives each log a fixed
    // name there; the XML import folder is "Coronis XML" beside Logfiles, not inside it.
    FillDefaultPaths(m_Settings);
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/Logfiles")).isDir());
    EXPECT_EQ(m_Settings.GetAppLogFileLoc(), data + QStringLiteral("/Logfiles/TavrinAppLog.log"));
    EXPECT_EQ(m_Settings.GetErrLogFileLoc(), data + QStringLiteral("/Logfiles/ErrorLog.log"));
    EXPECT_EQ(m_Settings.GetIncomingSMSLogFileLoc(), data + QStringLiteral("/Logfiles/IncomingSMSLog.log"));
    EXPECT_EQ(m_Settings.GetSentSMSLogFileLoc(), data + QStringLiteral("/Logfiles/OutgoingSMSLog.log"));
    EXPECT_EQ(m_Settings.GetActivityLogFileLoc(), data + QStringLiteral("/Logfiles/ActivityLog.log"));
    EXPECT_EQ(m_Settings.GetCoronisXmlAutoImportFolder(), data + QStringLiteral("/Coronis XML"));

    // Written at once: a second reader of the file sees them.
    CRegistrySettings reread(m_Folder.filePath(QStringLiteral("Tavrin.conf")));
    reread.Load();
    EXPECT_EQ(reread.GetInstallationDirectory(), data + QStringLiteral("/"));
    EXPECT_EQ(reread.GetErrLogFileLoc(), data + QStringLiteral("/Logfiles/ErrorLog.log"));
}

TEST_F(ApplicationStartupTest, KnownInstallationFolderAndLogPathsAreKept)
{
    // Both values are set beforehand: adopting a database elsewhere leaves the installation folder
    // alone, and FillDefaultPaths keeps the error log's path while still filling the empty
    // application log path.
    m_Settings.SetInstallationDirectory(m_Folder.path() + QStringLiteral("/"));
    m_Settings.SetErrLogFileLoc(QStringLiteral("/elsewhere/Errors.log"));
    AdoptChosenDatabase(m_Settings, QStringLiteral("/other/place/y.mdb"));
    EXPECT_EQ(m_Settings.GetInstallationDirectory(), m_Folder.path() + QStringLiteral("/"));
    FillDefaultPaths(m_Settings);
    EXPECT_EQ(m_Settings.GetErrLogFileLoc(), QStringLiteral("/elsewhere/Errors.log"));
    EXPECT_EQ(m_Settings.GetAppLogFileLoc(), m_Folder.path() + QStringLiteral("/Logfiles/TavrinAppLog.log"));
}

TEST_F(ApplicationStartupTest, LogFolderThatCannotBeMadeLeavesThePathsEmpty)
{
    // A plain file named Logfiles stops the folder from being made, so GetLogFolder returns an
    // empty path and FillDefaultPaths fills none of the paths checked below.
    QFile blocker(m_Folder.filePath(QStringLiteral("Logfiles")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_Settings.SetInstallationDirectory(m_Folder.path() + QStringLiteral("/"));
    EXPECT_TRUE(GetLogFolder(m_Settings.GetInstallationDirectory()).isEmpty());
    FillDefaultPaths(m_Settings);
    EXPECT_TRUE(m_Settings.GetAppLogFileLoc().isEmpty());
    EXPECT_TRUE(m_Settings.GetCoronisXmlAutoImportFolder().isEmpty());
}

TEST_F(ApplicationStartupTest, AnIncompatibleChoiceIsRefusedAndAskedAgain)
{
    TemplateDatabase good;
    ASSERT_TRUE(good.IsValid());
    // Plain text under a .mdb name beside the template, which the compatibility check must refuse.
    const QString foreign = good.PathOf(QStringLiteral("foreign.mdb"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no database");
    file.close();

    // The notice is waited for before the file dialog opens again.
    struct OrderedUserInterface : RecordingUserInterface
    {
        QStringList events;
        void ShowNoticeAndWait(const QString& text, Icon icon) override
        {
            events << QStringLiteral("notice waited for");
            RecordingUserInterface::ShowNoticeAndWait(text, icon);
        }
        QString ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) override
        {
            events << QStringLiteral("file dialog");
            return RecordingUserInterface::ChooseFileToOpen(caption, folder, filter);
        }
    } ui;
    // The dialog answers in queue order: the foreign file first, then the template.
    ui.chosenPaths.enqueue(foreign);
    ui.chosenPaths.enqueue(good.Path());
    EXPECT_EQ(ChooseDatabaseFile(ui), good.Path());
    EXPECT_EQ(ui.events, (QStringList{"file dialog", "notice waited for", "file dialog"}));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices.at(0).text, StringTable::Text(IDS_DATABASE_INCOMPATIBLE));
    EXPECT_EQ(ui.notices.at(0).icon, UserInterface::Icon::Error);

    // With no path queued the dialog yields nothing, as a cancel would, and ChooseDatabaseFile
    // then returns an empty path.
    RecordingUserInterface cancelled;
    EXPECT_TRUE(ChooseDatabaseFile(cancelled).isEmpty());
}

TEST_F(ApplicationStartupTest, AnEmptyInstallationFolderBecomesTheUsersDataFolder)
{
    // Loading a fresh file leaves the installation folder empty, so the default applies, the call
    // returns true and the value is on disk at once; an installation folder already set makes the
    // call return false and stays.
    m_Settings.Load();
    EXPECT_TRUE(ApplyInstallationFolderDefault(m_Settings));
    EXPECT_TRUE(DefaultInstallationFolder().endsWith(QStringLiteral("/Velmor Vudozuradozid/Tavrin/")));
    EXPECT_EQ(m_Settings.GetInstallationDirectory(), DefaultInstallationFolder());
    EXPECT_EQ(Reread()->GetInstallationDirectory(), DefaultInstallationFolder());

    m_Settings.SetInstallationDirectory(QStringLiteral("/srv/tavrin/"));
    EXPECT_FALSE(ApplyInstallationFolderDefault(m_Settings));
    EXPECT_EQ(m_Settings.GetInstallationDirectory(), QStringLiteral("/srv/tavrin/"));
}

TEST_F(ApplicationStartupTest, AMissingTemplateIsPutIntoTheInstallationFolder)
{
    const QString installation = m_Folder.filePath(QStringLiteral("new/Tavrin/"));
    // The target folder does not exist yet. The copy must pass the compatibility check and be
    // writable, and no ".part" file may remain beside it.
    ASSERT_TRUE(InstallTemplateDatabase(installation));
    const QString copied = installation + QStringLiteral("TVDB.dat");
    EXPECT_TRUE(IsDatabaseCompatible(copied));
    EXPECT_TRUE(QFileInfo(copied).isWritable());
    EXPECT_FALSE(QFileInfo::exists(copied + QStringLiteral(".part")));

    // One already there is the installation's own: kept as it is.
    QFile own(copied);
    // The copy is overwritten with other bytes to show that a second install does not replace an
    // existing TVDB.dat.
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("own template");
    own.close();
    EXPECT_TRUE(InstallTemplateDatabase(installation));
    QFile reread(copied);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), QByteArray("own template"));

    // An empty installation folder is refused outright.
    EXPECT_FALSE(InstallTemplateDatabase(QString()));
}

TEST_F(ApplicationStartupTest, TheStoredPortAndModemTypeReachTheExchangeBeforeTheWorker)
{
    // Before Load the state's modem type is 4. After storing port 3 and type 2 and loading,
    // PrepareIncomingExchange copies both into the exchange and the type into the state.
    EXPECT_EQ(m_App.m_IncomingModemType, 4);
    m_Settings.SetInModemPort(3);
    m_Settings.SetInModemType(2);
    m_Settings.Load();
    PrepareIncomingExchange(m_App);
    EXPECT_EQ(m_App.GetIncomingExchange().GetComPort(), 3);
    EXPECT_EQ(m_App.GetIncomingExchange().GetModemType(), 2);
    EXPECT_EQ(m_App.m_IncomingModemType, 2);
}

TEST_F(ApplicationStartupTest, StoredSettingsAreCopiedIntoTheState)
{
    {
        CRegistrySettings stored(SettingsFile());
        stored.SetDateTimeFormat(32955);
        stored.SetFilterNoLeakOnlyStatusFlag(1);
        stored.SetFilterLocationNumberStatusFlag(1);
        stored.SetFilterLocationNumberString(QStringLiteral("L-7"));
        stored.SetAutoImportCoronisXMLFileFlag(1);
    }
    m_Settings.Load();
    CopySettingsIntoState(m_App);
    // The day comes first from now on.
    EXPECT_EQ(m_App.FormatDate(QStringLiteral("03/14/2024")), QStringLiteral("14/03/24"));
    const ListFilter& filter = m_App.GetListFilter();
    EXPECT_EQ(filter.m_bFilterNoLeakOnly, 1);
    EXPECT_EQ(filter.m_FilterLocationNumber, QStringLiteral("L-7"));
    // The leak-only filter was never stored and stays 0.
    EXPECT_EQ(filter.m_bFilterLeakOnly, 0);
    // Asking a repeater for its configuration is on unless switched off.
    EXPECT_EQ(m_App.m_bAutoSendGetConfig, 1);
    EXPECT_EQ(m_App.m_bAutoImportXml, 1);
}

TEST_F(ApplicationStartupTest, AStartUpInitialisationKeepsThePortOnlyWhileTheModemRuns)
{
    // initialised is the dialog's result, running the modem state afterwards, keepsPort the
    // expected return and portWritten whether InModemPort reaches the file.
    struct Case
    {
        const char* name;
        bool initialised;
        bool running;
        bool keepsPort;
        bool portWritten;
    };
    const Case cases[] = {
        {"came up", true, true, true, true},
        {"failed, modem down", false, false, false, false},
        // A dialog closed early while the modem came up after all.
        {"failed, modem running", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and state, so a port written in one case cannot show in
        // the next.
        QTemporaryDir folder;
        ApplicationState app(folder.filePath(QStringLiteral("Tavrin.conf")));
        app.GetSettings().Load();
        app.GetIncomingExchange().SetModemRunning(c.running);
        // The return follows whether the modem runs, not the dialog: the third case returns true
        // with a failed dialog, yet the port is written only in the first case, where
        // initialisation succeeded.
        EXPECT_EQ(FinishStartupModemInit(app, c.initialised), c.keepsPort);
        const QSettings stored(folder.filePath(QStringLiteral("Tavrin.conf")), QSettings::NativeFormat);
        EXPECT_EQ(stored.contains(QStringLiteral("v4.3/InModemPort")), c.portWritten);
    }
}
