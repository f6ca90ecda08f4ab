/*
 * Tests for CRegistrySettings, which keeps the program's settings in a QSettings file under a
 * group named after the running version, here v4.3. Each test gets a fresh temporary folder, seeds
 * values with the fixture's Store, and checks the results through the getters and, with Stored, in
 * the file itself. The tests separate three kinds of value: those whose setters write the file at
 * once, those held in memory until Save, and those that are never stored. They also fix the order
 * of use: the constructor gives built-in values, Load replaces them with stored values or
 * load-time defaults, and Save writes the in-memory set into the current group.
 */
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/RegistrySettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegistrySettingsTest : public ::testing::Test
{
protected:
    // Path of the settings file inside the temporary folder; calling this creates nothing, which
    // the constructor test relies on when it checks that the file is absent.
    QString File() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }

    // What the file holds for a value of the running version's group.
    QVariant Stored(const QString& name) const
    {
        // Reads through a separate QSettings object, so a check sees only values the class has
        // handed to its storage, not values held only in its members.
        QSettings stored(File(), QSettings::NativeFormat);
        // An absent value comes back as an invalid QVariant, which the isValid checks use to prove
        // that something was not written.
        return stored.value(QStringLiteral("v4.3/") + name);
    }

    // Seeds a value before the class under test is built; the section defaults to the running
    // version's group, and older groups such as v4.1 or v4.20 can be seeded to test Load of a
    // former section.
    void Store(const QString& name, const QVariant& value, const QString& section = QStringLiteral("v4.3"))
    {
        QSettings stored(File(), QSettings::NativeFormat);
        // The QSettings destructor at the end of this scope writes the value out, so it is present
        // when the class under test reads the file.
        stored.setValue(section + u'/' + name, value);
    }

    // Removed with its contents when the fixture is destroyed, so every test starts with no
    // settings file.
    QTemporaryDir folder;
};

TEST_F(RegistrySettingsTest, WritesIntoTheGroupOfTheRunningVersion)
{
    // Stored hard-codes v4.3, so this check guards the group name that every other test inspects.
    EXPECT_EQ(CRegistrySettings::CurrentSection(), QStringLiteral("v4.3"));
    CRegistrySettings settings(File());
    // SetDatabaseName writes at once: the file is checked without any call to Save.
    settings.SetDatabaseName(QStringLiteral("/data/TVDB.mdb"));
    EXPECT_EQ(Stored(QStringLiteral("DatabaseName")).toString(), QStringLiteral("/data/TVDB.mdb"));
}

TEST_F(RegistrySettingsTest, ConstructorGivesTheBuiltInValues)
{
    // Built-in values differ from load defaults: DataPaneHeight is 0 here but 300 after Load, the
    // auto-send flag is 0 against 1, and column widths are 0 against 125.
    CRegistrySettings settings(File());
    EXPECT_EQ(settings.GetInModemPort(), 1);
    EXPECT_EQ(settings.GetInModemType(), 0);
    EXPECT_EQ(settings.GetDateTimeFormat(), ID_DATE_FORMAT_MMDDYY);
    EXPECT_EQ(settings.GetLocPaneWidth(), 200);
    EXPECT_EQ(settings.GetDataPaneHeight(), 0);
    EXPECT_EQ(settings.GetAutoSendGETCONFIGSMSStatusFlag(), 0);
    EXPECT_EQ(settings.GetIncomingColumnWidth(0), 0);
    EXPECT_EQ(settings.GetSerialDeviceTemplate(), QStringLiteral("/dev/ttyS%1"));
    EXPECT_TRUE(settings.GetDatabaseName().isEmpty());
    EXPECT_FALSE(settings.IsPipeSensitivityChangesEnabled());
    // The constructor reads nothing and writes nothing.
    EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(RegistrySettingsTest, LoadOfAnEmptyFileGivesTheLoadDefaults)
{
    // With no file at all, Load falls back to its own defaults, so this test fixes the values a
    // first start sees.
    CRegistrySettings settings(File());
    settings.Load();
    EXPECT_EQ(settings.GetInModemPort(), 1);
    EXPECT_EQ(settings.GetInModemType(), 0);
    EXPECT_EQ(settings.GetDateTimeFormat(), ID_DATE_FORMAT_MMDDYY);
    EXPECT_EQ(settings.GetLocPaneWidth(), 200);
    EXPECT_EQ(settings.GetDataPaneHeight(), 300);
    EXPECT_EQ(settings.GetAutoSendGETCONFIGSMSStatusFlag(), 1);
    EXPECT_EQ(settings.GetAutoImportCoronisXMLFileFlag(), 0);
    EXPECT_TRUE(settings.GetCoronisXmlAutoImportFolder().isEmpty());
    // The incoming and unrecognised lists have four columns and the history and repeater settings
    // lists have eleven; every column loads as 125.
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(settings.GetIncomingColumnWidth(column), 125);
        EXPECT_EQ(settings.GetUnrecognisedColumnWidth(column), 125);
    }
    for (int column = 0; column < 11; ++column) {
        EXPECT_EQ(settings.GetHistoryColumnWidth(column), 125);
        EXPECT_EQ(settings.GetRepeaterSettingsColumnWidth(column), 125);
    }
    EXPECT_EQ(settings.GetDMAColumnWidth(1), 125);
    EXPECT_EQ(settings.GetLocationHistoryColumnWidth(5), 125);
    EXPECT_EQ(settings.GetAreaSummaryColumnWidth(2), 125);
    EXPECT_EQ(settings.GetSerialDeviceTemplate(), QStringLiteral("/dev/ttyS%1"));
}

TEST_F(RegistrySettingsTest, LoadReadsStoredValues)
{
    // An empty file is enough, because Load keeps a stored database name only when the file it
    // names exists, as the next test shows.
    QFile database(folder.filePath(QStringLiteral("Net.mdb")));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    Store(QStringLiteral("DatabaseName"), database.fileName());
    Store(QStringLiteral("InModemPort"), 3);
    Store(QStringLiteral("InModemType"), 2);
    Store(QStringLiteral("DateTimeFormat"), ID_DATE_FORMAT_YYYYMMDD);
    Store(QStringLiteral("TavrinErrLogFileLoc"), QStringLiteral("/logs/ErrorLog.log"));
    Store(QStringLiteral("FilterDateEndtQueryString"), QStringLiteral("#12/31/2024#"));
    Store(QStringLiteral("FilterSendraSMSSIMString"), QStringLiteral("+34600111222"));
    Store(QStringLiteral("LocPaneWidth"), 333);
    // TV_LEVEL is the stored name of history column 3 and LOC_NOTES that of location-history
    // column 5, as the checks below read them back.
    Store(QStringLiteral("TV_LEVEL"), 77);
    Store(QStringLiteral("LOC_NOTES"), 88);
    Store(QStringLiteral("DataPaneHeight"), 444);
    // A stored 5 reads back as enabled, not only a stored 1.
    Store(QStringLiteral("EnablePipeSensitivityChanges"), 5);
    Store(QStringLiteral("SerialDeviceTemplate"), QStringLiteral("/dev/ttyUSB%1"));

    CRegistrySettings settings(File());
    settings.Load();
    EXPECT_EQ(settings.GetDatabaseName(), database.fileName());
    EXPECT_EQ(settings.GetInModemPort(), 3);
    EXPECT_EQ(settings.GetInModemType(), 2);
    EXPECT_EQ(settings.GetDateTimeFormat(), ID_DATE_FORMAT_YYYYMMDD);
    EXPECT_EQ(settings.GetErrLogFileLoc(), QStringLiteral("/logs/ErrorLog.log"));
    EXPECT_EQ(settings.GetFilterDateEndtQueryString(), QStringLiteral("#12/31/2024#"));
    EXPECT_EQ(settings.GetFilterSendraSMSSIMString(), QStringLiteral("+34600111222"));
    EXPECT_EQ(settings.GetLocPaneWidth(), 333);
    EXPECT_EQ(settings.GetHistoryColumnWidth(3), 77);
    EXPECT_EQ(settings.GetLocationHistoryColumnWidth(5), 88);
    EXPECT_EQ(settings.GetDataPaneHeight(), 444);
    EXPECT_TRUE(settings.IsPipeSensitivityChangesEnabled());
    // GetSerialDevicePath fills the template's %1 with the port number: /dev/ttyUSB%1 with 0 gives
    // /dev/ttyUSB0.
    EXPECT_EQ(settings.GetSerialDevicePath(0), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(RegistrySettingsTest, LoadForgetsADatabaseThatIsGoneWithoutWriting)
{
    const QString missing = folder.filePath(QStringLiteral("Gone.mdb"));
    Store(QStringLiteral("DatabaseName"), missing);
    CRegistrySettings settings(File());
    settings.Load();
    // The in-memory name is emptied because its file does not exist, yet the stored name stays,
    // which shows that Load does not write it.
    EXPECT_TRUE(settings.GetDatabaseName().isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("DatabaseName")).toString(), missing);
}

TEST_F(RegistrySettingsTest, SaveKeepsTheNameOfADatabaseMissingAtLoadUntilAnotherIsChosen)
{
    const QString missing = folder.filePath(QStringLiteral("Away.mdb"));
    Store(QStringLiteral("DatabaseName"), missing);
    {
        // Start-up empties the name when no database is chosen at all.
        CRegistrySettings settings(File());
        settings.Load();
        settings.SetDatabaseName(QString());
        // When the in-memory name is empty, Save writes the name remembered from Load, so the
        // missing database survives a start where none was chosen.
        settings.Save();
    }
    EXPECT_EQ(Stored(QStringLiteral("DatabaseName")).toString(), missing);
    {
        CRegistrySettings settings(File());
        settings.Load();
        // A non-empty choice replaces the remembered name at Save.
        settings.SetDatabaseName(QStringLiteral("/data/Chosen.mdb"));
        settings.Save();
    }
    EXPECT_EQ(Stored(QStringLiteral("DatabaseName")).toString(), QStringLiteral("/data/Chosen.mdb"));
}

TEST_F(RegistrySettingsTest, AMissingDatabaseOfAnOlderSectionIsNotCarriedOver)
{
    Store(QStringLiteral("DatabaseName"), folder.filePath(QStringLiteral("Old.mdb")), QStringLiteral("v4.1"));
    CRegistrySettings settings(File());
    // Loading an older group remembers nothing for Save when that group's database is missing, so
    // the current group gets an empty name.
    settings.Load(QStringLiteral("v4.1"));
    settings.Save();
    EXPECT_TRUE(Stored(QStringLiteral("DatabaseName")).toString().isEmpty());
}

TEST_F(RegistrySettingsTest, LoadStoresTheDefaultImportFolderOfTheInstallation)
{
    // The installation path already ends in a slash and the folder name is appended directly:
    // /opt/tavrin/ plus Coronis XML gives /opt/tavrin/Coronis XML.
    Store(QStringLiteral("InstallationDirectory"), QStringLiteral("/opt/tavrin/"));
    CRegistrySettings settings(File());
    settings.Load();
    EXPECT_EQ(settings.GetCoronisXmlAutoImportFolder(), QStringLiteral("/opt/tavrin/Coronis XML"));
    // Load writes the derived folder back into the current group.
    EXPECT_EQ(Stored(QStringLiteral("CoronisXmlAutoImportFolder")).toString(),
              QStringLiteral("/opt/tavrin/Coronis XML"));
}

TEST_F(RegistrySettingsTest, LoadKeepsAnImportFolderOfTheOperatorsChoice)
{
    Store(QStringLiteral("InstallationDirectory"), QStringLiteral("/opt/tavrin/"));
    // A folder already stored takes precedence over the derived one and is left untouched.
    Store(QStringLiteral("CoronisXmlAutoImportFolder"), QStringLiteral("/srv/xml"));
    CRegistrySettings settings(File());
    settings.Load();
    EXPECT_EQ(settings.GetCoronisXmlAutoImportFolder(), QStringLiteral("/srv/xml"));
    EXPECT_EQ(Stored(QStringLiteral("CoronisXmlAutoImportFolder")).toString(), QStringLiteral("/srv/xml"));
}

TEST_F(RegistrySettingsTest, LoadOfAnOlderSectionThenSaveCarriesItsValuesForward)
{
    Store(QStringLiteral("LocPaneWidth"), 250, QStringLiteral("v4.20"));
    Store(QStringLiteral("FilterLocationNumberString"), QStringLiteral("L-17"), QStringLiteral("v4.20"));
    Store(QStringLiteral("IM_SIM"), 99, QStringLiteral("v4.20"));
    CRegistrySettings settings(File());
    // Load takes the group to read as an argument, while Save writes to the current group, which
    // carries the values forward from v4.20 to v4.3.
    settings.Load(QStringLiteral("v4.20"));
    EXPECT_EQ(settings.GetLocPaneWidth(), 250);
    settings.Save();
    EXPECT_EQ(Stored(QStringLiteral("LocPaneWidth")).toInt(), 250);
    EXPECT_EQ(Stored(QStringLiteral("FilterLocationNumberString")).toString(), QStringLiteral("L-17"));
    // IM_SIM is never read through a getter here, yet it still arrives in v4.3, so Save also
    // writes column widths that were only loaded.
    EXPECT_EQ(Stored(QStringLiteral("IM_SIM")).toInt(), 99);
}

TEST_F(RegistrySettingsTest, AWidthKeepsItsLowSixteenBitsAsASignedNumber)
{
    // Widths keep their low 16 bits read as signed: 65576 keeps 40, and 40000 becomes 40000 -
    // 65536 = -25536.
    Store(QStringLiteral("SM_MESSAGE"), 65536 + 40);
    Store(QStringLiteral("SM_SIM"), 40000);
    CRegistrySettings settings(File());
    settings.Load();
    // SM_MESSAGE is sent column 4 and SM_SIM is sent column 3.
    EXPECT_EQ(settings.GetSentColumnWidth(4), 40);
    EXPECT_EQ(settings.GetSentColumnWidth(3), 40000 - 65536);
}

TEST_F(RegistrySettingsTest, SaveWritesWhatLivesInMemoryAndLeavesTheRest)
{
    CRegistrySettings settings(File());
    settings.Load();
    settings.SetLocPaneWidth(210);
    settings.SetDataPaneHeight(310);
    settings.SetIncomingColumnWidth(3, 700);
    settings.SetDMAColumnWidth(0, 60);
    settings.SetUserFieldName(0, QStringLiteral("Zona"));
    settings.SetPort(5);
    // Setters of in-memory values touch no file before Save.
    EXPECT_FALSE(Stored(QStringLiteral("LocPaneWidth")).isValid());
    EXPECT_FALSE(Stored(QStringLiteral("IM_MESSAGE")).isValid());

    settings.Save();
    EXPECT_EQ(Stored(QStringLiteral("LocPaneWidth")).toInt(), 210);
    EXPECT_EQ(Stored(QStringLiteral("DataPaneHeight")).toInt(), 310);
    // IM_MESSAGE holds incoming column 3 and DMA_KALVO_COUNT holds DMA column 0.
    EXPECT_EQ(Stored(QStringLiteral("IM_MESSAGE")).toInt(), 700);
    EXPECT_EQ(Stored(QStringLiteral("DMA_KALVO_COUNT")).toInt(), 60);
    // Save writes the date format although it was never set here and its setter also writes at
    // once.
    EXPECT_EQ(Stored(QStringLiteral("DateTimeFormat")).toInt(), ID_DATE_FORMAT_MMDDYY);
    // Save writes a database name entry even though no name was set in this test.
    EXPECT_TRUE(Stored(QStringLiteral("DatabaseName")).isValid());
    // Values whose setters write at once are not part of Save.
    EXPECT_FALSE(Stored(QStringLiteral("InModemPort")).isValid());
    EXPECT_FALSE(Stored(QStringLiteral("InstallationDirectory")).isValid());
    EXPECT_FALSE(Stored(QStringLiteral("TavrinAppLogFileLoc")).isValid());
    EXPECT_FALSE(Stored(QStringLiteral("AutoSendGETCONFIGSMSStatusFlag")).isValid());
    EXPECT_FALSE(Stored(QStringLiteral("EnablePipeSensitivityChanges")).isValid());

    // A second object reading the same file shows that the widths survive while user field names
    // do not.
    CRegistrySettings reread(File());
    reread.Load();
    EXPECT_EQ(reread.GetIncomingColumnWidth(3), 700);
    EXPECT_EQ(reread.GetDMAColumnWidth(0), 60);
    EXPECT_TRUE(reread.GetUserFieldName(0).isEmpty());
}

// Every setter that writes at once, with the value name it writes.
TEST_F(RegistrySettingsTest, SettersThatWriteAtOnce)
{
    // Member-function pointers let one loop check, for each setter, its return value, its getter
    // and the value in the file under its own value name.
    CRegistrySettings settings(File());
    struct TextCase
    {
        const char* name;
        bool (CRegistrySettings::*set)(const QString&);
        QString (CRegistrySettings::*get)() const;
    };
    const TextCase texts[] = {
        {"DatabaseName", &CRegistrySettings::SetDatabaseName, &CRegistrySettings::GetDatabaseName},
        {"FilterLocationNumberString", &CRegistrySettings::SetFilterLocationNumberString,
         &CRegistrySettings::GetFilterLocationNumberString},
        {"FilterSendraSMSSIMString", &CRegistrySettings::SetFilterSendraSMSSIMString,
         &CRegistrySettings::GetFilterSendraSMSSIMString},
        {"FilterSendraSMSSerialString", &CRegistrySettings::SetFilterSendraSMSSerialString,
         &CRegistrySettings::GetFilterSendraSMSSerialString},
        {"CoronisXmlAutoImportFolder", &CRegistrySettings::SetCoronisXmlAutoImportFolder,
         &CRegistrySettings::GetCoronisXmlAutoImportFolder},
        {"InstallationDirectory", &CRegistrySettings::SetInstallationDirectory,
         &CRegistrySettings::GetInstallationDirectory},
        {"TavrinAppLogFileLoc", &CRegistrySettings::SetAppLogFileLoc, &CRegistrySettings::GetAppLogFileLoc},
        {"TavrinErrLogFileLoc", &CRegistrySettings::SetErrLogFileLoc, &CRegistrySettings::GetErrLogFileLoc},
        {"TavrinIncomingSMSLogFileLoc", &CRegistrySettings::SetIncomingSMSLogFileLoc,
         &CRegistrySettings::GetIncomingSMSLogFileLoc},
        {"TavrinSentSMSLogFileLoc", &CRegistrySettings::SetSentSMSLogFileLoc, &CRegistrySettings::GetSentSMSLogFileLoc},
        {"TavrinActivityLogFileLoc", &CRegistrySettings::SetActivityLogFileLoc,
         &CRegistrySettings::GetActivityLogFileLoc},
        {"SerialDeviceTemplate", &CRegistrySettings::SetSerialDeviceTemplate,
         &CRegistrySettings::GetSerialDeviceTemplate},
    };
    for (const TextCase& c : texts) {
        // SCOPED_TRACE adds the value name to any failure reported inside the loop.
        SCOPED_TRACE(c.name);
        // A value built from the name makes each case distinct, so a setter that wrote under
        // another name would fail its own file check.
        const QString value = QStringLiteral("valor de ") + QLatin1String(c.name);
        EXPECT_TRUE((settings.*c.set)(value));
        EXPECT_EQ((settings.*c.get)(), value);
        EXPECT_EQ(Stored(QLatin1String(c.name)).toString(), value);
    }

    struct IntCase
    {
        const char* name;
        bool (CRegistrySettings::*set)(int);
        int (CRegistrySettings::*get)() const;
        int value;
    };
    const IntCase ints[] = {
        {"InModemPort", &CRegistrySettings::SetInModemPort, &CRegistrySettings::GetInModemPort, 33},
        {"InModemType", &CRegistrySettings::SetInModemType, &CRegistrySettings::GetInModemType, 3},
        {"DateTimeFormat", &CRegistrySettings::SetDateTimeFormat, &CRegistrySettings::GetDateTimeFormat,
         ID_DATE_FORMAT_DDMMYY},
        {"FilterDateStatusFlag", &CRegistrySettings::SetFilterDateStatusFlag,
         &CRegistrySettings::GetFilterDateStatusFlag, 1},
        {"FilterLeakOnlyStatusFlag", &CRegistrySettings::SetFilterLeakOnlyStatusFlag,
         &CRegistrySettings::GetFilterLeakOnlyStatusFlag, 1},
        {"FilterNoLeakOnlyStatusFlag", &CRegistrySettings::SetFilterNoLeakOnlyStatusFlag,
         &CRegistrySettings::GetFilterNoLeakOnlyStatusFlag, 1},
        {"FilterLocationNumberStatusFlag", &CRegistrySettings::SetFilterLocationNumberStatusFlag,
         &CRegistrySettings::GetFilterLocationNumberStatusFlag, 1},
        {"FilterSendraSMSSIMStatusFlag", &CRegistrySettings::SetFilterSendraSMSSIMStatusFlag,
         &CRegistrySettings::GetFilterSendraSMSSIMStatusFlag, 1},
        {"FilterSendraSMSSerialStatusFlag", &CRegistrySettings::SetFilterSendraSMSSerialStatusFlag,
         &CRegistrySettings::GetFilterSendraSMSSerialStatusFlag, 1},
        {"FilterByActiveLoggerStatusFlag", &CRegistrySettings::SetFilterByActiveLoggerStatusFlag,
         &CRegistrySettings::GetFilterByActiveLoggerStatusFlag, 1},
        {"FilterByInActiveLoggerStatusFlag", &CRegistrySettings::SetFilterByInActiveLoggerStatusFlag,
         &CRegistrySettings::GetFilterByInActiveLoggerStatusFlag, 1},
        {"AutoSendGETCONFIGSMSStatusFlag", &CRegistrySettings::SetAutoSendGETCONFIGSMSStatusFlag,
         &CRegistrySettings::GetAutoSendGETCONFIGSMSStatusFlag, 1},
        {"AutoImportCoronisXMLFileFlag", &CRegistrySettings::SetAutoImportCoronisXMLFileFlag,
         &CRegistrySettings::GetAutoImportCoronisXMLFileFlag, 1},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE((settings.*c.set)(c.value));
        EXPECT_EQ((settings.*c.get)(), c.value);
        EXPECT_EQ(Stored(QLatin1String(c.name)).toInt(), c.value);
    }

    // SetFilterDate stores four strings in one call, the two shown dates and their two query
    // forms, each under its own value name.
    settings.SetFilterDate(QStringLiteral("01/02/24"), QStringLiteral("03/04/24"), QStringLiteral("#01/02/2024#"),
                           QStringLiteral("#03/04/2024#"));
    EXPECT_EQ(settings.GetFilterDateStartString(), QStringLiteral("01/02/24"));
    EXPECT_EQ(settings.GetFilterDateEndString(), QStringLiteral("03/04/24"));
    EXPECT_EQ(settings.GetFilterDateStartQueryString(), QStringLiteral("#01/02/2024#"));
    EXPECT_EQ(settings.GetFilterDateEndtQueryString(), QStringLiteral("#03/04/2024#"));
    EXPECT_EQ(Stored(QStringLiteral("FilterDateStartString")).toString(), QStringLiteral("01/02/24"));
    EXPECT_EQ(Stored(QStringLiteral("FilterDateEndString")).toString(), QStringLiteral("03/04/24"));
    EXPECT_EQ(Stored(QStringLiteral("FilterDateStartQueryString")).toString(), QStringLiteral("#01/02/2024#"));
    EXPECT_EQ(Stored(QStringLiteral("FilterDateEndtQueryString")).toString(), QStringLiteral("#03/04/2024#"));
}

TEST_F(RegistrySettingsTest, ModemSettersRefuseValuesOutOfRange)
{
    CRegistrySettings settings(File());
    // Two accepted writes come first, so the refused calls below can be seen to leave the file
    // alone.
    settings.SetInModemPort(7);
    settings.SetInModemType(2);
    EXPECT_FALSE(settings.SetInModemPort(34));
    // A refused port resets the in-memory value to 1, the built-in default, while the file keeps
    // 7.
    EXPECT_EQ(settings.GetInModemPort(), 1);
    EXPECT_EQ(Stored(QStringLiteral("InModemPort")).toInt(), 7);
    // -1 lies below the accepted range just as 34 lies above it.
    EXPECT_FALSE(settings.SetInModemPort(-1));
    EXPECT_FALSE(settings.SetInModemType(4));
    // A refused type likewise falls back to 0, in memory only.
    EXPECT_EQ(settings.GetInModemType(), 0);
    EXPECT_EQ(Stored(QStringLiteral("InModemType")).toInt(), 2);

    // SetModemType and SetPort keep a second pair of values with the same limits, 3 and 33, held
    // only in memory.
    EXPECT_TRUE(settings.SetModemType(3));
    EXPECT_EQ(settings.GetModemType(), 3);
    EXPECT_FALSE(settings.SetModemType(4));
    EXPECT_EQ(settings.GetModemType(), 0);
    EXPECT_TRUE(settings.SetPort(33));
    EXPECT_FALSE(settings.SetPort(34));
    // The second exchange is never stored.
    EXPECT_FALSE(QFileInfo::exists(File())
                 && QSettings(File(), QSettings::NativeFormat).contains(QStringLiteral("v4.3/Port")));
}

TEST_F(RegistrySettingsTest, PipeSensitivityUnlockIsStoredAndCanBeSwitchedOffForGood)
{
    CRegistrySettings settings(File());
    // The flag is stored as 1 or 0.
    settings.SetEnablePipeSensitivityChanges(true);
    EXPECT_EQ(Stored(QStringLiteral("EnablePipeSensitivityChanges")).toInt(), 1);
    settings.SetEnablePipeSensitivityChanges(false);
    EXPECT_FALSE(settings.IsPipeSensitivityChangesEnabled());
    EXPECT_EQ(Stored(QStringLiteral("EnablePipeSensitivityChanges")).toInt(), 0);
    // Switching the flag off holds across a reload because the 0 is on disk.
    CRegistrySettings reloaded(File());
    reloaded.Load();
    EXPECT_FALSE(reloaded.IsPipeSensitivityChangesEnabled());
}

TEST_F(RegistrySettingsTest, UserFieldNamesAndPrefixLiveInMemoryOnly)
{
    CRegistrySettings settings(File());
    // Names exist for indices 0 to 4; a set at index 5 is ignored, and gets at 5 or -1 give empty
    // text.
    settings.SetUserFieldName(4, QStringLiteral("Campo 5"));
    settings.SetUserFieldName(5, QStringLiteral("ignorado"));
    EXPECT_EQ(settings.GetUserFieldName(4), QStringLiteral("Campo 5"));
    EXPECT_TRUE(settings.GetUserFieldName(5).isEmpty());
    EXPECT_TRUE(settings.GetUserFieldName(-1).isEmpty());
    // The number prefix starts empty, and nothing in this test creates the file.
    EXPECT_TRUE(settings.GetNumberPrefix().isEmpty());
    EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(RegistrySettingsTest, WidthGettersOutsideTheirListAndSettersIgnoringThem)
{
    CRegistrySettings settings(File());
    settings.Load();
    // Each row gives a list's column count and the width its getter returns for an index outside
    // the list: 125 for most lists, 200 for the two summary lists and 11 for history.
    struct Case
    {
        const char* list;
        int (CRegistrySettings::*get)(int) const;
        void (CRegistrySettings::*set)(int, int);
        int columns;
        int outside;
    };
    const Case cases[] = {
        {"incoming", &CRegistrySettings::GetIncomingColumnWidth, &CRegistrySettings::SetIncomingColumnWidth, 4, 125},
        {"unrecognised", &CRegistrySettings::GetUnrecognisedColumnWidth, &CRegistrySettings::SetUnrecognisedColumnWidth,
         4, 125},
        {"sent", &CRegistrySettings::GetSentColumnWidth, &CRegistrySettings::SetSentColumnWidth, 6, 125},
        {"failed", &CRegistrySettings::GetFailedColumnWidth, &CRegistrySettings::SetFailedColumnWidth, 6, 125},
        {"dma", &CRegistrySettings::GetDMAColumnWidth, &CRegistrySettings::SetDMAColumnWidth, 2, 125},
        {"location history", &CRegistrySettings::GetLocationHistoryColumnWidth,
         &CRegistrySettings::SetLocationHistoryColumnWidth, 6, 125},
        {"area summary", &CRegistrySettings::GetAreaSummaryColumnWidth, &CRegistrySettings::SetAreaSummaryColumnWidth,
         3, 200},
        {"reader summary", &CRegistrySettings::GetReaderDbSummaryColumnWidth,
         &CRegistrySettings::SetReaderDbSummaryColumnWidth, 2, 200},
        {"history", &CRegistrySettings::GetHistoryColumnWidth, &CRegistrySettings::SetHistoryColumnWidth, 11, 11},
        {"alarm history", &CRegistrySettings::GetAlarmHistoryColumnWidth,
         &CRegistrySettings::SetAlarmHistoryColumnWidth, 9, 125},
        {"repeater settings", &CRegistrySettings::GetRepeaterSettingsColumnWidth,
         &CRegistrySettings::SetRepeaterSettingsColumnWidth, 11, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Both the first index past the end and -1 give the fallback.
        EXPECT_EQ((settings.*c.get)(c.columns), c.outside);
        EXPECT_EQ((settings.*c.get)(-1), c.outside);
        (settings.*c.set)(c.columns - 1, 321);
        (settings.*c.set)(c.columns, 999);
        // The last valid index takes the write, while the write of 999 one place past the end is
        // dropped, so that getter still gives the fallback.
        EXPECT_EQ((settings.*c.get)(c.columns - 1), 321);
        EXPECT_EQ((settings.*c.get)(c.columns), c.outside);
    }
}

TEST_F(RegistrySettingsTest, ResetColumnWidthsWritesTheFirstStartWidths)
{
    CRegistrySettings settings(File());
    settings.Load();
    settings.SetDMAColumnWidth(0, 77);
    // ResetColumnWidths restores fixed start widths and writes them to the file at once, unlike
    // the per-column setters; the DMA widths are not among those it resets.
    settings.ResetColumnWidths();
    EXPECT_EQ(settings.GetUnrecognisedColumnWidth(3), 780);
    EXPECT_EQ(settings.GetSentColumnWidth(2), 202);
    EXPECT_EQ(settings.GetFailedColumnWidth(4), 453);
    EXPECT_EQ(settings.GetAlarmHistoryColumnWidth(7), 203);
    EXPECT_EQ(settings.GetRepeaterSettingsColumnWidth(7), 143);
    EXPECT_EQ(settings.GetAreaSummaryColumnWidth(0), 150);
    EXPECT_EQ(settings.GetReaderDbSummaryColumnWidth(1), 185);
    EXPECT_EQ(settings.GetHistoryColumnWidth(10), 365);
    EXPECT_EQ(settings.GetDMAColumnWidth(0), 77);
    EXPECT_EQ(Stored(QStringLiteral("IM_MESSAGE")).toInt(), 780);
    EXPECT_EQ(Stored(QStringLiteral("TV_ALARMSTATUS")).toInt(), 365);
    // No check above reads SNS_PENDING_STATUS, yet the reset stores 125 for it.
    EXPECT_EQ(Stored(QStringLiteral("SNS_PENDING_STATUS")).toInt(), 125);
}

} // namespace
