/*
 * Checks CDatabaseUpdater, which copies an earlier version's database into a new file of the
 * current layout. The automatic path (AutoUpgrade or RunAtFirstStart) does the work in order. It
 * picks the newest earlier settings section whose database exists and names the new file with
 * NewDatabaseName. It copies the tables and moves the settings into the current section. It
 * archives the old installation into the new folder, removes it and posts one notice. The manual
 * path runs SelectDatabaseToUpdate, SelectNewDatabaseName, then StartUpdate, and leaves the
 * settings alone. Every test works in a temporary folder with its own settings file and a
 * recording user interface.
 */
#include "Core/Application/ApplicationState.h"
#include "Core/Database/DatabaseUpdater.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include "Support/OldDatabases.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TestSql.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Folders = CDatabaseUpdater::InstallationFolders;

class UpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets an empty temporary folder. Neither installation folder exists until
        // MakeInstallation creates it.
        ASSERT_TRUE(m_Dir.isValid());
        // Notices and questions from the updater land in m_Ui, where tests read them back and
        // queue answers to questions.
        m_App.SetUserInterface(&m_Ui);
        m_Folders = {m_Dir.filePath("share/Velmor Vudozuradozid/Tavrin"), m_Dir.filePath("share/Brontal Ltd/Tavrin")};
    }

    // An installation folder of either company name, with its template.
    void MakeInstallation(const QString& folder, bool withTemplate = true)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        // The template is stored as TVDB.dat. Tests leave it out to stand for an installation
        // without a template.
        if (withTemplate)
            ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::TemplatePath(), folder + "/TVDB.dat"));
    }

    // An earlier database of the given layout, copied to path.
    void PlaceOldDatabase(const QString& label, const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The sample database is picked by its version label, and the copy can sit anywhere,
        // inside or outside an installation folder.
        ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::PathOf(label), path));
    }

    void WriteSection(const QString& section, const QVariantMap& values)
    {
        // Writes straight to the file m_App was built on, then syncs, so a new QSettings or
        // Settings().Load() sees the values. The settings already loaded in memory do not change
        // by this alone.
        QSettings storage(SettingsFile(), QSettings::NativeFormat);
        storage.beginGroup(section);
        for (auto it = values.begin(); it != values.end(); ++it)
            storage.setValue(it.key(), it.value());
        storage.endGroup();
        storage.sync();
    }

    QVariant ReadSetting(const QString& section, const QString& name)
    {
        QSettings storage(SettingsFile(), QSettings::NativeFormat);
        // A fresh QSettings shows what is on disk, not what CRegistrySettings holds in memory.
        return storage.value(section + "/" + name);
    }

    QStringList Sections()
    {
        QSettings storage(SettingsFile(), QSettings::NativeFormat);
        // Each top-level group is one version's section, such as "v3.90" or "v4.3".
        return storage.childGroups();
    }

    QString SettingsFile() const { return m_Dir.filePath("Tavrin.conf"); }
    CRegistrySettings& Settings() { return m_App.GetSettings(); }

    QStringList NoticeTexts() const
    {
        QStringList texts;
        for (const auto& notice : m_Ui.notices)
            texts << notice.text;
        return texts;
    }

    QTemporaryDir m_Dir;
    // Built on the same file SettingsFile() returns, so the helpers above read and write the
    // sections this application state uses.
    ApplicationState m_App{m_Dir.filePath("Tavrin.conf")};
    RecordingUserInterface m_Ui;
    Folders m_Folders;
};

TEST(NewDatabaseNameTest, PutsTheNewVersionIntoTheNameAndNeverReusesTheOldOne)
{
    const Folders folders{"/share/Velmor Vudozuradozid/Tavrin", "/share/Brontal Ltd/Tavrin"};
    // A version in the name, even without its "v" ("4.0") or with a capital V, becomes v4.20.
    // Otherwise "(v4.20)" goes before the extension, or at the end when there is none. A version
    // in a folder name is replaced too. Only a file inside the old installation folder moves to
    // the new one when intoNewFolder is set. /d/Data/Net.mdb stays in /d/Data.
    const struct
    {
        const char* oldPath;
        const char* version;
        bool intoNewFolder;
        const char* expected;
    } cases[] = {
        {"/share/Velmor Vudozuradozid/Tavrin/TVDB v3.90.mdb", "v3.90", true,
         "/share/Brontal Ltd/Tavrin/TVDB v4.20.mdb"},
        {"/share/Velmor Vudozuradozid/Tavrin/TVDB v3.90.mdb", "v3.90", false,
         "/share/Velmor Vudozuradozid/Tavrin/TVDB v4.20.mdb"},
        {"/share/Velmor Vudozuradozid/Tavrin/Red.mdb", "v4.1", true, "/share/Brontal Ltd/Tavrin/Red(v4.20).mdb"},
        {"/d/Data/Net.mdb", "v4.1", true, "/d/Data/Net(v4.20).mdb"},
        {"/d/Data/Red_4.0.mdb", "v4.0", false, "/d/Data/Red_v4.20.mdb"},
        {"/d/Data/RED_V3.82.mdb", "v3.82", false, "/d/Data/RED_v4.20.mdb"},
        {"/d/v3.70/Net v3.70.mdb", "v3.70", false, "/d/v4.20/Net v4.20.mdb"},
        {"/d/Data/Net.MDB", "v4.1", false, "/d/Data/Net(v4.20).MDB"},
        {"/d/Data/Net", "v4.1", false, "/d/Data/Net(v4.20)"},
        {"/d/Data.mdb/Net", "v4.1", false, "/d/Data(v4.20).mdb/Net"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDatabaseUpdater::NewDatabaseName(c.oldPath, c.version, c.intoNewFolder, folders),
                  QString(c.expected))
            << c.oldPath;
    }
}

TEST_F(UpdaterTest, TheNewNameNeverLeadsBackToTheOldFile)
{
    // The folder named after the new version is the old folder under
    // another name: replacing the version text would give the old file.
    const QString oldPath = m_Dir.filePath("v3.70/Net.mdb");
    PlaceOldDatabase("3.70", oldPath);
    // The link makes v4.20 the same folder as v3.70. Swapping the folder's version text alone
    // would give v4.20/Net.mdb, the old file itself, so "(v4.20)" is added to the file name
    // instead.
    ASSERT_TRUE(QFile::link(m_Dir.filePath("v3.70"), m_Dir.filePath("v4.20")));

    EXPECT_EQ(CDatabaseUpdater::NewDatabaseName(oldPath, "v3.70", false, m_Folders),
              m_Dir.filePath("v4.20/Net(v4.20).mdb"));
}

TEST_F(UpdaterTest, UpgradesTheNewestEarlierInstallationAtTheFirstStart)
{
    MakeInstallation(m_Folders.oldFolder);
    MakeInstallation(m_Folders.newFolder);
    const QString oldPath = m_Folders.oldFolder + "/TVDB v3.90.mdb";
    PlaceOldDatabase("3.90", oldPath);
    // Kept to prove the archived copy is the old database byte for byte.
    const QByteArray oldBytes = OldDatabases::Checksum(oldPath);
    ASSERT_TRUE(QDir().mkpath(m_Folders.oldFolder + "/Logfiles"));
    // A file in a subfolder shows that the archive takes the whole folder tree.
    QFile log(m_Folders.oldFolder + "/Logfiles/ErrorLog.log");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("old line\r\n");
    log.close();

    // v4.1 names a database that is gone; v3.90 names the one to upgrade.
    WriteSection("v4.1", {{"DatabaseName", m_Dir.filePath("gone.mdb")}});
    // v4.1 is the newest section but its database is gone, so v3.90 is used. v3.40 names the same
    // file and is older. v3.61 has no database name at all. After success all four sections are
    // gone.
    WriteSection("v3.90", {{"DatabaseName", oldPath}, {"FilterLocationNumberString", "L-7"}, {"LocPaneWidth", 321}});
    WriteSection("v3.40", {{"DatabaseName", oldPath}});
    WriteSection("v3.61", {{"InModemPort", 3}});

    CDatabaseUpdater updater(m_App.Services(), m_Folders);
    updater.AutoUpgrade();

    const QString newPath = m_Folders.newFolder + "/TVDB v4.20.mdb";
    EXPECT_EQ(updater.GetResultState(), CDatabaseUpdater::kAutomaticDone);
    EXPECT_TRUE(updater.WasUpdated());
    EXPECT_EQ(updater.GetNewDatabasePath(), newPath);
    EXPECT_EQ(OldDatabases::Rows(newPath, "SELECT COUNT(*) FROM tNoctal"), (QList<QStringList>{{"5"}}));

    // This version's settings come from the earlier section and name the new
    // database; every earlier section is gone.
    EXPECT_EQ(Settings().GetDatabaseName(), newPath);
    // The current section is v4.3 while the new file carries v4.20, so the section name and the
    // database version are not the same text.
    EXPECT_EQ(ReadSetting("v4.3", "DatabaseName").toString(), newPath);
    EXPECT_EQ(ReadSetting("v4.3", "FilterLocationNumberString").toString(), "L-7");
    EXPECT_EQ(ReadSetting("v4.3", "LocPaneWidth").toInt(), 321);
    // The installation directory is stored with a trailing slash.
    EXPECT_EQ(ReadSetting("v4.3", "InstallationDirectory").toString(), m_Folders.newFolder + "/");
    EXPECT_EQ(Sections(), QStringList{"v4.3"});

    // The old installation is archived whole in the new one, then removed.
    const QString archive = m_Folders.newFolder + "/Archives/v3.90";
    EXPECT_EQ(OldDatabases::Checksum(archive + "/TVDB v3.90.mdb"), oldBytes);
    EXPECT_TRUE(QFile::exists(archive + "/Logfiles/ErrorLog.log"));
    EXPECT_TRUE(QFile::exists(archive + "/TVDB.dat"));
    // The old folder is removed only after its archive holds the database, the log and the
    // template.
    EXPECT_FALSE(QFile::exists(m_Folders.oldFolder));

    EXPECT_EQ(NoticeTexts(), QStringList{StringTable::Text(IDS_UPDATE_AUTO_DONE_NOTICE)});
    ASSERT_EQ(m_Ui.notices.size(), 1);
    // The single notice asks to stay up for 5 seconds.
    EXPECT_EQ(m_Ui.notices[0].seconds, 5);

    // Numbered lines, the first without a line break before it.
    const QString text = updater.GetProgressText();
    EXPECT_TRUE(text.startsWith(StringTable::Format(IDS_UPDATE_AUTO_START, {"1"}))) << text.toStdString();
    EXPECT_TRUE(text.contains(StringTable::Format(IDS_UPDATE_LOOKING_FOR_VERSION, {"2", "v4.1"})));
    EXPECT_TRUE(text.contains(StringTable::Format(IDS_UPDATE_VERSION_FOUND, {"5", "v3.90", "v4.20"})));
    EXPECT_TRUE(text.contains(StringTable::Format(IDS_UPDATE_COPYING_TABLE, {"10", "tHostPCSIMNumber", "v4.20"})));
    // Every progress line starts "N." and lines are joined by "\r\n", so the last line's number is
    // the count of line breaks plus one. The start line is 1. The section without a database is
    // checked at 2, and v3.90 is found at 5.
    EXPECT_TRUE(text.endsWith(StringTable::Format(IDS_UPDATE_AUTO_DONE, {QString::number(text.count("\r\n") + 1)})));
    QList<int> numbers;
    for (const QString& line : text.split("\r\n"))
        numbers << line.section('.', 0, 0).toInt();
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], i + 1) << "line " << i;
    // The progress bar ends at 100 when the upgrade is done.
    EXPECT_EQ(updater.GetProgressPosition(), 100);
}

TEST_F(UpdaterTest, MakesTheNewDatabaseBesideTheOldOneWithoutANewInstallationFolder)
{
    MakeInstallation(m_Folders.oldFolder);
    const QString oldPath = m_Dir.filePath("Data/Red_4.0.mdb");
    PlaceOldDatabase("4.00", oldPath);
    WriteSection("v4.0", {{"DatabaseName", oldPath}});

    // RunAtFirstStart returns true when the automatic upgrade was made.
    EXPECT_TRUE(CDatabaseUpdater::RunAtFirstStart(m_App.Services(), m_Folders));

    // With intoNewFolder false the file stays in Data, and Red_4.0.mdb becomes Red_v4.20.mdb.
    const QString newPath = m_Dir.filePath("Data/Red_v4.20.mdb");
    EXPECT_EQ(Settings().GetDatabaseName(), newPath);
    EXPECT_EQ(OldDatabases::Rows(newPath, "SELECT COUNT(*) FROM tSMSRepeaterConfiguration"),
              (QList<QStringList>{{"2"}}));
    // Without the new installation nothing moves.
    EXPECT_TRUE(QFile::exists(m_Folders.oldFolder + "/TVDB.dat"));
    EXPECT_FALSE(QFile::exists(m_Folders.newFolder));
    EXPECT_TRUE(QFile::exists(oldPath));
}

TEST_F(UpdaterTest, AFailedCopyLeavesTheOldDatabaseAndEverySettingAsTheyWere)
{
    MakeInstallation(m_Folders.oldFolder);
    MakeInstallation(m_Folders.newFolder);
    const QString oldPath = m_Folders.oldFolder + "/TVDB v3.90.mdb";
    PlaceOldDatabase("3.90", oldPath);
    // Half-way through the copy a table is missing.
    ASSERT_TRUE(TestSql::Exec(oldPath, "DROP TABLE tSMSRepeaterConfigurationPending"));
    const QByteArray oldBytes = OldDatabases::Checksum(oldPath);
    WriteSection("v3.90", {{"DatabaseName", oldPath}, {"FilterLocationNumberString", "L-7"}});
    WriteSection("v4.3", {{"InModemPort", 7}});
    // Load puts v4.3's InModemPort 7 into memory. The later checks then show that the settings in
    // memory, not only those in the file, are as before.
    Settings().Load();
    // A file already at the new name stays as it was.
    const QString newPath = m_Folders.newFolder + "/TVDB v4.20.mdb";
    ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::PathOf("4.00"), newPath));
    // Its checksum is compared after the failed run.
    const QByteArray newBytes = OldDatabases::Checksum(newPath);

    EXPECT_FALSE(CDatabaseUpdater::RunAtFirstStart(m_App.Services(), m_Folders));

    EXPECT_EQ(OldDatabases::Checksum(oldPath), oldBytes);
    EXPECT_EQ(OldDatabases::Checksum(newPath), newBytes);
    // Only the two files that were there before remain, so no partial copy is left under another
    // name.
    EXPECT_EQ(QDir(m_Folders.newFolder).entryList(QDir::Files), (QStringList{"TVDB v4.20.mdb", "TVDB.dat"}));
    EXPECT_FALSE(QFile::exists(m_Folders.newFolder + "/Archives"));
    // Neither section is merged or dropped, and no FilterLocationNumberString reaches v4.3.
    EXPECT_EQ(Sections(), (QStringList{"v3.90", "v4.3"}));
    EXPECT_EQ(ReadSetting("v3.90", "DatabaseName").toString(), oldPath);
    EXPECT_EQ(ReadSetting("v3.90", "FilterLocationNumberString").toString(), "L-7");
    EXPECT_FALSE(ReadSetting("v4.3", "FilterLocationNumberString").isValid());
    EXPECT_EQ(ReadSetting("v4.3", "InModemPort").toInt(), 7);
    EXPECT_EQ(Settings().GetInModemPort(), 7);
    // The database name is empty in memory, since the v4.3 section never had one.
    EXPECT_TRUE(Settings().GetDatabaseName().isEmpty());
    EXPECT_EQ(NoticeTexts(), QStringList{StringTable::Text(IDS_UPDATE_AUTO_NOT_DONE_NOTICE)});
}

TEST_F(UpdaterTest, EndsWithoutUpgradeWhenNothingCanBeUpgraded)
{
    const QString oldPath = m_Dir.filePath("Data/Net.mdb");
    PlaceOldDatabase("3.70", oldPath);
    const struct
    {
        const char* name;
        bool withSection;
        int state;
        int lastLine;
        // With no earlier section the state is kAutomaticNotDone. With a section but no TVDB.dat
        // in either folder it is kAutomaticNoTemplate, each with its own last line and notice.
        int notice;
    } cases[] = {
        {"no earlier section", false, CDatabaseUpdater::kAutomaticNotDone, IDS_UPDATE_NO_EARLIER_SETTINGS,
         IDS_UPDATE_AUTO_NOT_DONE_NOTICE},
        {"no template in either folder", true, CDatabaseUpdater::kAutomaticNoTemplate,
         IDS_UPDATE_NO_INSTALLATION_FOLDER, IDS_UPDATE_NO_INSTALLATION_FOLDER_NOTICE},
    };
    for (const auto& c : cases) {
        m_Ui.notices.clear();
        // Clearing the notices and the settings file keeps the first case from leaking into the
        // second. Each case then loads a file holding only v4.3 with InModemPort 6.
        QSettings(SettingsFile(), QSettings::NativeFormat).clear();
        WriteSection("v4.3", {{"InModemPort", 6}});
        if (c.withSection)
            WriteSection("v3.70", {{"DatabaseName", oldPath}});
        Settings().Load();

        CDatabaseUpdater updater(m_App.Services(), m_Folders);
        updater.AutoUpgrade();

        EXPECT_EQ(updater.GetResultState(), c.state) << c.name;
        EXPECT_FALSE(updater.WasUpdated()) << c.name;
        // The last progress line is checked with the number it must have, the line-break count
        // plus one.
        EXPECT_TRUE(updater.GetProgressText().endsWith(
            StringTable::Format(c.lastLine, {QString::number(updater.GetProgressText().count("\r\n") + 1)})))
            << c.name;
        EXPECT_EQ(NoticeTexts(), QStringList{StringTable::Text(c.notice)}) << c.name;
        // This version's settings are back in memory; earlier ones are kept.
        EXPECT_EQ(Settings().GetInModemPort(), 6) << c.name;
        EXPECT_EQ(Sections().contains("v3.70"), c.withSection) << c.name;
        // No new file appears beside Net.mdb in either case.
        EXPECT_EQ(QDir(m_Dir.filePath("Data")).entryList(QDir::Files), QStringList{"Net.mdb"}) << c.name;
    }
}

TEST_F(UpdaterTest, KeepsTheOldInstallationWhenItsArchiveCannotBeMade)
{
    MakeInstallation(m_Folders.oldFolder);
    MakeInstallation(m_Folders.newFolder);
    // A file where the archive folder should go.
    QFile blocker(m_Folders.newFolder + "/Archives");
    // The file named Archives blocks making the archive folder. The upgrade itself still counts as
    // done, but the old database stays where it was.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString oldPath = m_Folders.oldFolder + "/Net v3.80.mdb";
    PlaceOldDatabase("3.80", oldPath);
    WriteSection("v3.80", {{"DatabaseName", oldPath}});

    CDatabaseUpdater updater(m_App.Services(), m_Folders);
    updater.AutoUpgrade();

    EXPECT_TRUE(updater.WasUpdated());
    EXPECT_TRUE(QFile::exists(oldPath));
    EXPECT_TRUE(QFile::exists(m_Folders.newFolder + "/Net v4.20.mdb"));
    // The message is formatted with "#" in the line-number slot and only the text after it is
    // searched for, so any line number matches.
    const QString refused = StringTable::Format(IDS_ARCHIVE_FOLDER_NOT_CREATED,
                                                {"#", m_Folders.newFolder + "/Archives/v3.80", m_Folders.oldFolder})
                                .section('#', 1);
    EXPECT_TRUE(updater.GetProgressText().contains(refused)) << updater.GetProgressText().toStdString();
}

// ---- Manual upgrade ---------------------------------------------------------------

class ManualUpdaterTest : public UpdaterTest
{
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        MakeInstallation(m_Folders.newFolder);
        // Every manual test starts with a new installation folder holding the template, and the
        // installation directory setting points at it.
        Settings().SetInstallationDirectory(m_Folders.newFolder + "/");
    }
};

TEST_F(ManualUpdaterTest, AcceptsOnlyDatabasesOfVersionsThatCanBeUpgraded)
{
    const QString v350 = m_Dir.filePath("v3.50.mdb");
    ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::PathOf("3.70"), v350));
    // With major 3 and VersionMinor 5 this copy of the 3.70 sample reports v3.50, as the refused
    // notice below shows.
    ASSERT_TRUE(TestSql::Exec(v350, "UPDATE tVersion SET VersionMinor = 5"));
    const QString notADatabase = m_Dir.filePath("notes.mdb");
    QFile notes(notADatabase);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a database at all, just some text that is long enough");
    notes.close();

    const struct
    {
        QString path;
        bool accepted;
        const char* shownVersion;
        // The shown version is read from the file, so the 3.40 sample shows v3.50 and the 3.81
        // sample v3.82. The template is of the current version and refused with a notice. The text
        // file is refused without one and shows no version.
        const char* refusedVersion;
    } cases[] = {
        {OldDatabases::PathOf("3.40"), true, "v3.50", nullptr},
        {OldDatabases::PathOf("3.70"), true, "v3.70", nullptr},
        {OldDatabases::PathOf("3.81"), true, "v3.82", nullptr},
        {OldDatabases::PathOf("4.00"), true, "v4.00", nullptr},
        {OldDatabases::TemplatePath(), false, "", "v4.20"},
        {v350, false, "", "v3.50"},
        {notADatabase, false, "", nullptr},
    };
    for (const auto& c : cases) {
        m_Ui.notices.clear();
        CDatabaseUpdater updater(m_App.Services(), m_Folders);
        EXPECT_EQ(updater.SelectDatabaseToUpdate(c.path), c.accepted) << c.path.toStdString();
        EXPECT_EQ(updater.GetOldVersion(), QString(c.shownVersion)) << c.path.toStdString();
        // A refused file leaves no old path behind.
        EXPECT_EQ(updater.GetOldDatabasePath(), c.accepted ? c.path : QString());
        const QStringList expected = c.refusedVersion
            ? QStringList{StringTable::Format(IDS_UPDATE_REFUSED, {c.path, c.refusedVersion})}
            : QStringList{};
        EXPECT_EQ(NoticeTexts(), expected) << c.path.toStdString();
    }
}

TEST_F(ManualUpdaterTest, CopiesTheChosenDatabaseIntoTheChosenNewFile)
{
    const QString oldPath = m_Dir.filePath("old.mdb");
    PlaceOldDatabase("3.40", oldPath);
    const QString newPath = m_Dir.filePath("new.mdb");
    CDatabaseUpdater updater(m_App.Services(), m_Folders);
    ASSERT_TRUE(updater.SelectDatabaseToUpdate(oldPath));
    // Made means the new file was created, ready for StartUpdate to fill.
    ASSERT_EQ(updater.SelectNewDatabaseName(newPath), CDatabaseUpdater::NewNameResult::Made);
    EXPECT_EQ(updater.GetNewDatabasePath(), newPath);

    EXPECT_TRUE(updater.StartUpdate());

    EXPECT_EQ(updater.GetResultState(), CDatabaseUpdater::kManualDone);
    EXPECT_EQ(OldDatabases::Rows(newPath, "SELECT RepeaterType FROM tSMSRepeaterConfiguration"),
              (QList<QStringList>{{"VELMOR_OLD"}, {"VELMOR_OLD"}}));
    const QString text = updater.GetProgressText();
    EXPECT_TRUE(text.startsWith(StringTable::Format(IDS_UPDATE_MANUAL_START, {"1"})));
    EXPECT_TRUE(text.endsWith(StringTable::Format(IDS_UPDATE_MANUAL_DONE, {QString::number(text.count("\r\n") + 1)})));
    // The done notice names the new version, the old path and the new path.
    EXPECT_EQ(NoticeTexts(),
              QStringList{StringTable::Format(IDS_UPDATE_MANUAL_DONE_NOTICE, {"v4.20", oldPath, newPath})});
    EXPECT_EQ(updater.GetProgressPosition(), 100);
    // Nothing else changes in a manual upgrade.
    EXPECT_TRUE(Settings().GetDatabaseName().isEmpty());
    // The v4.3 section comes from the installation directory set in SetUp. A manual upgrade adds
    // nothing else.
    EXPECT_EQ(Sections(), QStringList{"v4.3"});

    // Another run numbers its lines from 1 again.
    updater.UpdateAnotherDatabase();
    EXPECT_TRUE(updater.GetProgressText().isEmpty());
    EXPECT_TRUE(updater.GetOldDatabasePath().isEmpty());
    ASSERT_TRUE(updater.SelectDatabaseToUpdate(OldDatabases::PathOf("3.90")));
    ASSERT_EQ(updater.SelectNewDatabaseName(m_Dir.filePath("second.mdb")), CDatabaseUpdater::NewNameResult::Made);
    EXPECT_TRUE(updater.StartUpdate());
    EXPECT_TRUE(updater.GetProgressText().startsWith(StringTable::Format(IDS_UPDATE_MANUAL_START, {"1"})));
}

TEST_F(ManualUpdaterTest, AFailedCopyRemovesTheNewFileAndSaysSo)
{
    const QString oldPath = m_Dir.filePath("old.mdb");
    PlaceOldDatabase("3.90", oldPath);
    ASSERT_TRUE(TestSql::Exec(oldPath, "DROP TABLE tSMSRepeaterLinkedNoctalLoggerUniqueDetails"));
    const QString newPath = m_Dir.filePath("new.mdb");
    CDatabaseUpdater updater(m_App.Services(), m_Folders);
    ASSERT_TRUE(updater.SelectDatabaseToUpdate(oldPath));
    ASSERT_EQ(updater.SelectNewDatabaseName(newPath), CDatabaseUpdater::NewNameResult::Made);

    // A table missing from the 3.90 file makes the copy fail.
    EXPECT_FALSE(updater.StartUpdate());

    EXPECT_NE(updater.GetResultState(), CDatabaseUpdater::kManualDone);
    // The new file is removed, and the notice reuses the refused text with the new version.
    EXPECT_FALSE(QFile::exists(newPath));
    EXPECT_EQ(NoticeTexts(), QStringList{StringTable::Format(IDS_UPDATE_REFUSED, {oldPath, "v4.20"})});
    // The done text is formatted with "@" as its line number and only the part after it is
    // searched for, so any line number would be found.
    EXPECT_FALSE(
        updater.GetProgressText().contains(StringTable::Format(IDS_UPDATE_MANUAL_DONE, {"@"}).section('@', 1)));
}

TEST_F(ManualUpdaterTest, AnEngineeringTableWithoutTheGnetColumnsUpgradesOnlyWhereTheyWereUncertain)
{
    const struct
    {
        const char* label;
        bool upgraded;
    } cases[] = {{"3.70", true}, {"3.80", true}, {"3.81", true}, {"3.90", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString oldPath = m_Dir.filePath(QStringLiteral("old %1.mdb").arg(c.label));
        PlaceOldDatabase(c.label, oldPath);
        for (const char* column : {"KSRGnetUpdateDate", "KSRGnetMsgType"})
            ASSERT_TRUE(TestSql::Exec(
                oldPath, QStringLiteral("ALTER TABLE tSMSRepeaterInfoForTrainedEngineer DROP COLUMN %1").arg(column)));
        const QString newPath = m_Dir.filePath(QStringLiteral("new %1.mdb").arg(c.label));
        CDatabaseUpdater updater(m_App.Services(), m_Folders);
        ASSERT_TRUE(updater.SelectDatabaseToUpdate(oldPath));
        ASSERT_EQ(updater.SelectNewDatabaseName(newPath), CDatabaseUpdater::NewNameResult::Made);

        EXPECT_EQ(updater.StartUpdate(), c.upgraded);

        EXPECT_EQ(QFile::exists(newPath), c.upgraded);
        if (c.upgraded) {
            EXPECT_EQ(updater.GetResultState(), CDatabaseUpdater::kManualDone);
            EXPECT_TRUE(updater.GetProgressText().contains("KSRGnetUpdateDate is not in the old database"))
                << updater.GetProgressText().toStdString();
            const auto rows = OldDatabases::Rows(
                newPath, "SELECT KSRSerial, KSRGnetUpdateDate, KSRGnetMsgType FROM tSMSRepeaterInfoForTrainedEngineer");
            ASSERT_FALSE(rows.isEmpty());
            for (const QStringList& row : rows) {
                EXPECT_FALSE(row[0].isEmpty());
                // The Rows helper gives a null value as "<null>".
                EXPECT_EQ(row[1], "<null>");
                EXPECT_EQ(row[2], "<null>");
            }
        }
    }
}

TEST_F(ManualUpdaterTest, ChoosingTheNewFile)
{
    const QString oldPath = m_Dir.filePath("old.mdb");
    PlaceOldDatabase("3.90", oldPath);
    const QByteArray oldBytes = OldDatabases::Checksum(oldPath);
    const QString existing = m_Dir.filePath("existing.mdb");
    ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::PathOf("3.70"), existing));
    const QByteArray existingBytes = OldDatabases::Checksum(existing);

    CDatabaseUpdater updater(m_App.Services(), m_Folders);
    ASSERT_TRUE(updater.SelectDatabaseToUpdate(oldPath));

    // The old database itself is never offered for overwriting.
    EXPECT_EQ(updater.SelectNewDatabaseName(oldPath), CDatabaseUpdater::NewNameResult::Cancelled);
    EXPECT_EQ(OldDatabases::Checksum(oldPath), oldBytes);
    EXPECT_TRUE(m_Ui.questions.isEmpty());

    // An existing file is replaced only when the operator says so.
    m_Ui.answers.enqueue(UserInterface::Answer::No);
    // The queued No cancels and keeps the file's bytes. The queued Yes lets the file be replaced
    // by a copy of the template, which the checksum below confirms.
    EXPECT_EQ(updater.SelectNewDatabaseName(existing), CDatabaseUpdater::NewNameResult::Cancelled);
    EXPECT_EQ(OldDatabases::Checksum(existing), existingBytes);
    m_Ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_EQ(updater.SelectNewDatabaseName(existing), CDatabaseUpdater::NewNameResult::Made);
    EXPECT_EQ(OldDatabases::Checksum(existing), OldDatabases::Checksum(OldDatabases::TemplatePath()));
    // The overwrite question was asked once per attempt, and never for the old file.
    EXPECT_EQ(m_Ui.questions,
              (QStringList{StringTable::Text(IDS_CONFIRM_OVERWRITE), StringTable::Text(IDS_CONFIRM_OVERWRITE)}));

    // Without a template in the installation folder the operator is told to
    // choose that folder; choosing it stores it.
    Settings().SetInstallationDirectory(m_Dir.filePath("nowhere") + "/");
    // With no template in the installation directory no new file can be made, and the notice asks
    // for the installation folder.
    EXPECT_EQ(updater.SelectNewDatabaseName(m_Dir.filePath("other.mdb")), CDatabaseUpdater::NewNameResult::Failed);
    EXPECT_EQ(NoticeTexts(), QStringList{StringTable::Text(IDS_UPDATE_USE_INSTALLATION_FOLDER)});
    EXPECT_TRUE(updater.SelectInstallationFolder(m_Folders.newFolder));
    // SelectInstallationFolder stores the folder with a trailing slash in v4.3, and the next try
    // succeeds.
    EXPECT_EQ(ReadSetting("v4.3", "InstallationDirectory").toString(), m_Folders.newFolder + "/");
    EXPECT_EQ(NoticeTexts().last(),
              StringTable::Format(IDS_UPDATE_INSTALLATION_FOLDER_CHANGED, {m_Folders.newFolder + "/"}));
    EXPECT_EQ(updater.SelectNewDatabaseName(m_Dir.filePath("other.mdb")), CDatabaseUpdater::NewNameResult::Made);
}

} // namespace
