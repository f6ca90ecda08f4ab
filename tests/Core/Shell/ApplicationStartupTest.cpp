/*
 * Checks the startup steps that settle where the database and log files live. AdoptChosenDatabase
 * records a chosen database and, when no installation folder is known, takes the database's folder
 * as it. FillDefaultPaths then creates a Logfiles folder there and fills the log and import paths
 * that are still empty. ChooseDatabaseFile keeps asking until it gets a compatible file or a
 * cancel. Each test works on a settings file inside its own temporary folder.
 */
#include "Core/Shell/ApplicationStartup.h"

#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ApplicationStartupTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the folder exists before m_App takes a path in
    // it, and m_App exists before m_Settings refers into it.
    QTemporaryDir m_Folder;
    ApplicationState m_App{m_Folder.filePath(QStringLiteral("Tavrin.conf"))};
    CRegistrySettings& m_Settings = m_App.GetSettings();
};

} // namespace

TEST_F(ApplicationStartupTest, FirstRunLearnsTheInstallationFolderAndPointsTheLogsIntoIt)
{
    const QString data = m_Folder.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // No installation folder is known yet, so the database's folder, with a trailing slash,
    // becomes it.
    AdoptChosenDatabase(m_Settings, data + QStringLiteral("/x.mdb"));
    EXPECT_EQ(m_Settings.GetDatabaseName(), data + QStringLiteral("/x.mdb"));
    EXPECT_EQ(m_Settings.GetInstallationDirectory(), data + QStringLiteral("/"));

    FillDefaultPaths(m_Settings);
    // FillDefaultPaths creates the Logfiles folder on disk, not only the paths.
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
    m_Settings.SetInstallationDirectory(m_Folder.path() + QStringLiteral("/"));
    m_Settings.SetErrLogFileLoc(QStringLiteral("/elsewhere/Errors.log"));
    // A known installation folder is kept even when the database lies elsewhere.
    AdoptChosenDatabase(m_Settings, QStringLiteral("/other/place/y.mdb"));
    EXPECT_EQ(m_Settings.GetInstallationDirectory(), m_Folder.path() + QStringLiteral("/"));
    FillDefaultPaths(m_Settings);
    // A path already set is kept; only empty ones get defaults.
    EXPECT_EQ(m_Settings.GetErrLogFileLoc(), QStringLiteral("/elsewhere/Errors.log"));
    EXPECT_EQ(m_Settings.GetAppLogFileLoc(), m_Folder.path() + QStringLiteral("/Logfiles/TavrinAppLog.log"));
}

TEST_F(ApplicationStartupTest, LogFolderThatCannotBeMadeLeavesThePathsEmpty)
{
    // A plain file named Logfiles blocks creating a folder of that name.
    QFile blocker(m_Folder.filePath(QStringLiteral("Logfiles")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_Settings.SetInstallationDirectory(m_Folder.path() + QStringLiteral("/"));
    // GetLogFolder answers empty when the folder cannot be made. FillDefaultPaths then sets no
    // paths, the import folder included.
    EXPECT_TRUE(GetLogFolder(m_Settings.GetInstallationDirectory()).isEmpty());
    FillDefaultPaths(m_Settings);
    EXPECT_TRUE(m_Settings.GetAppLogFileLoc().isEmpty());
    EXPECT_TRUE(m_Settings.GetCoronisXmlAutoImportFolder().isEmpty());
}

TEST_F(ApplicationStartupTest, AnIncompatibleChoiceIsRefusedAndAskedAgain)
{
    TemplateDatabase good;
    ASSERT_TRUE(good.IsValid());
    // A file without database content gives an incompatible first choice before the good template.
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
    ui.chosenPaths.enqueue(foreign);
    ui.chosenPaths.enqueue(good.Path());
    EXPECT_EQ(ChooseDatabaseFile(ui), good.Path());
    // First the dialog, then the incompatibility notice waited for, then a second dialog for the
    // next queued path.
    EXPECT_EQ(ui.events, (QStringList{"file dialog", "notice waited for", "file dialog"}));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices.at(0).text, StringTable::Text(IDS_DATABASE_INCOMPATIBLE));
    EXPECT_EQ(ui.notices.at(0).icon, UserInterface::Icon::Error);

    // With no path queued, ChooseDatabaseFile ends with an empty path instead of asking again.
    RecordingUserInterface cancelled;
    EXPECT_TRUE(ChooseDatabaseFile(cancelled).isEmpty());
}
