/*
 * Tests CDatabaseUpgrade by copying each stored earlier-version database into a fresh copy of the
 * template and comparing what lands there with what the old file holds. UpgradeTest gives every
 * test a temporary directory, a template copy at m_NewPath and an ApplicationState wired to a
 * recording user interface. OldCopy places the labelled fixture beside it, so the upgrade and any
 * test edits touch only copies. EveryLayoutTest runs over each earlier layout, and the Is350,
 * LacksSensitivityFilter and LacksStaggering gates choose how the old side is read for comparison.
 * The remaining tests cover progress lines, failure on unreadable old tables, refusal of bad paths
 * and CopyVersionOf's mapping of version text.
 */
#include "Core/Application/ApplicationState.h"
#include "Core/Database/DatabaseUpgrade.h"

#include "Support/OldDatabases.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TestSql.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using OldDatabases::Rows;

// One earlier database and the version text that the update names it by.
struct UpgradeCase
{
    const char* label;   // the fixture's database version
    const char* version; // the old version text given to the copy
};

// Lets gtest print a parameter in failure messages, for example "3.81 as v3.82".
std::ostream& operator<<(std::ostream& out, const UpgradeCase& c)
{
    return out << c.label << " as " << c.version;
}

// The layout gates, written out from the version text.
bool Is350(const QString& v)
{
    return v == "v3.50";
}
bool LacksSensitivityFilter(const QString& v)
{
    // Any text not in this list counts as having the column, so v3.90, v4.00, v4.0 and v4.1 all
    // read SensitivityFilter from the old file.
    return QStringList{"v3.50", "v3.70", "v3.80", "v3.81", "v3.82"}.contains(v);
}
bool LacksStaggering(const QString& v)
{
    // Only these two versions lack the staggering columns; for them the expected old side
    // substitutes 0, 0.
    return v == "v3.50" || v == "v3.70";
}

// A stored leak date, whichever text form the monitor keeps.
QDate StoredDate(const QString& text)
{
    // Day-first text is tried first.
    const QDate dayFirst = QDate::fromString(text, "dd/MM/yyyy");
    // If day-first parsing fails, only the first 10 characters are read as an ISO date, which
    // drops any time part: "2024-03-05 00:00:00" gives 5 March 2024. Empty or unparseable text
    // yields an invalid QDate, which equals the default QDate() that the expectations use for "no
    // leak".
    return dayFirst.isValid() ? dayFirst : QDate::fromString(text.left(10), Qt::ISODate);
}

class UpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every path below lives in this directory, so a failed creation must stop the test before
        // any file is written.
        ASSERT_TRUE(m_Dir.isValid());
        // Installed before any test builds a CDatabaseUpgrade from m_App.Services().
        m_App.SetUserInterface(&m_Ui);
        m_NewPath = m_Dir.filePath("new.mdb");
        // Each test starts from an unmodified template; tests that upgrade more than once recopy
        // it themselves.
        ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::TemplatePath(), m_NewPath));
    }

    QString OldCopy(const QString& label)
    {
        const QString path = m_Dir.filePath("old " + label + ".mdb");
        // EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function that
        // returns a value; a failed copy still returns the path, and later checks then fail.
        EXPECT_TRUE(OldDatabases::CopyFile(OldDatabases::PathOf(label), path));
        return path;
    }

    // Each row comes back as a list of column texts, so comparisons are by text.
    QList<QStringList> New(const QString& sql) { return Rows(m_NewPath, sql); }

    QTemporaryDir m_Dir;
    ApplicationState m_App;
    RecordingUserInterface m_Ui;
    QString m_NewPath;
};

// The label picks the fixture file and the version is the text handed to the upgrade.
class EveryLayoutTest : public UpgradeTest, public ::testing::WithParamInterface<UpgradeCase>
{ };

TEST_P(EveryLayoutTest, CopiesEveryRowAndColumnThatTheLayoutHas)
{
    const QString v = GetParam().version;
    const QString oldPath = OldCopy(GetParam().label);
    // Taken before the copy so that any write to the old file shows as a changed checksum.
    const QByteArray before = OldDatabases::Checksum(oldPath);

    CDatabaseUpgrade upgrade(m_App.Services(), oldPath, m_NewPath, v);
    ASSERT_TRUE(upgrade.CopyContents()) << upgrade.GetLastError().toStdString();
    EXPECT_EQ(OldDatabases::Checksum(oldPath), before) << "the old database was changed";

    // Compares the new table with the old query's rows. An empty old query means the table must
    // come out empty. When there is an old query, the fixture must also have rows, so a table that
    // is empty on both sides cannot pass unnoticed.
    const auto expectCopied = [&](const QString& table, const QString& newSql, const QString& oldSql) {
        const QList<QStringList> expected = oldSql.isEmpty() ? QList<QStringList>{} : Rows(oldPath, oldSql);
        const QList<QStringList> copied = New(newSql);
        EXPECT_EQ(copied, expected) << table.toStdString();
        if (!oldSql.isEmpty())
            EXPECT_FALSE(expected.isEmpty()) << table.toStdString() << ": the fixture has rows";
    };

    // Loggers: every column, the placeholder left out; SensitivityFilter keeps
    // the template's 15 where the old layout had none.
    expectCopied(
        "tNoctal",
        "SELECT Serial, Database, LocationNumber, Address1, Address2, Deployed, AdditionalInformation, "
        "SMSRepeaterTEL, LoggerActivityStatus, Serial_Alphabet, SensitivityFilter FROM tNoctal ORDER BY rowid",
        QString("SELECT Serial, Database, LocationNumber, Address1, Address2, Deployed, AdditionalInformation, "
                "SMSRepeaterTEL, LoggerActivityStatus, Serial_Alphabet, %1 FROM tNoctal "
                "WHERE Serial <> 'dummy' ORDER BY rowid")
            .arg(LacksSensitivityFilter(v) ? "15" : "SensitivityFilter"));
    // The placeholder logger with serial 'dummy' must not reach the new database.
    EXPECT_EQ(New("SELECT COUNT(*) FROM tNoctal WHERE Serial = 'dummy'"), (QList<QStringList>{{"0"}}));

    // For v3.50 the six status columns are expected as NULL, because the old side selects NULL in
    // their place.
    expectCopied(
        "tNoctalHistory",
        "SELECT Serial, Database, Date, Status, Level, Spread, Notes, Serial_Alphabet, IsScheduledorUnScheduled, "
        "NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus, KSRGSMSignalStrength, AlarmTriggered "
        "FROM tNoctalHistory ORDER BY EventID",
        QString("SELECT Serial, Database, Date, Status, Level, Spread, Notes, Serial_Alphabet, %1 "
                "FROM tNoctalHistory ORDER BY rowid")
            .arg(Is350(v) ? "NULL, NULL, NULL, NULL, NULL, NULL"
                          : "IsScheduledorUnScheduled, NoctalBatteryStatus, NoctalRFSignalStrength, "
                            "KSRBatteryStatus, KSRGSMSignalStrength, AlarmTriggered"));

    // For v3.50 the old query is empty, so the alarm history must come out with no rows.
    expectCopied("tAlarmHistory",
                 "SELECT NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime, IsOrNotScheduled, "
                 "KSRAlarmType, NoctalAlarmType FROM tAlarmHistory ORDER BY EventID",
                 Is350(v) ? QString()
                          : "SELECT NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime, IsOrNotScheduled, "
                            "KSRAlarmType, NoctalAlarmType FROM tAlarmHistory ORDER BY rowid");

    // The logs arrive newest first, so their new IDs run from the newest.
    for (const QString table : {"tSentMessages", "tFailedMessages"}) {
        // ROW_NUMBER over DateTime DESC gives the newest old row ID 1: three rows dated the 1st,
        // 2nd and 3rd get IDs 3, 2 and 1.
        expectCopied(table,
                     "SELECT ID, DateTime, Message_Type, SIM, Message, Sent_Status FROM " + table + " ORDER BY ID",
                     "SELECT ROW_NUMBER() OVER (ORDER BY DateTime DESC), DateTime, Message_Type, SIM, Message, "
                     "Sent_Status FROM "
                         + table + " ORDER BY DateTime DESC");
    }
    // Same numbering as above, for the logs that have no type or status columns.
    for (const QString table : {"tIncomingMessage", "tUnrecognisedMessages"}) {
        expectCopied(table, "SELECT ID, DateTime, SIM, Message FROM " + table + " ORDER BY ID",
                     "SELECT ROW_NUMBER() OVER (ORDER BY DateTime DESC), DateTime, SIM, Message FROM " + table
                         + " ORDER BY DateTime DESC");
    }
    // Pins the newest fixture message to a fixed value, so ID 1 is checked independently of the
    // window query above.
    EXPECT_EQ(New("SELECT DateTime FROM tSentMessages WHERE ID = 1"), (QList<QStringList>{{"2024-01-03 08:15:45"}}));

    // Shared leading columns, ending in ", " so each query appends its own tail.
    const QString head = "SerialNumber, KSRECUNumber, SMSTelNumber, HostPCModemTel_NUM1, NUM2, PatrolDays, "
                         "PatrolStartTime, PatrolDuration, DataReport_DayofWeek, DataReportTime, ";
    const QString staggering = LacksStaggering(v) ? "0, 0" : "StaggeringSerialDigits, StaggeringTimeOffset";
    // v3.50 repeaters are expected with RepeaterType 'VELMOR_OLD', and layouts without staggering
    // with 0 in both staggering columns.
    expectCopied("tSMSRepeaterConfiguration",
                 "SELECT " + head
                     + "PendingStatus, RepeaterType, StaggeringSerialDigits, StaggeringTimeOffset "
                       "FROM tSMSRepeaterConfiguration ORDER BY rowid",
                 "SELECT " + head + "PendingStatus, " + (Is350(v) ? "'VELMOR_OLD'" : "RepeaterType") + ", " + staggering
                     + " FROM tSMSRepeaterConfiguration ORDER BY rowid");
    // The pending table has no RepeaterType, so only the staggering substitution applies.
    expectCopied("tSMSRepeaterConfigurationPending",
                 "SELECT " + head
                     + "SendAttemptNumber, StaggeringSerialDigits, StaggeringTimeOffset "
                       "FROM tSMSRepeaterConfigurationPending ORDER BY rowid",
                 "SELECT " + head + "SendAttemptNumber, " + staggering
                     + " FROM tSMSRepeaterConfigurationPending ORDER BY rowid");

    // 3.50 had no alarm configuration and no engineering table: each copied
    // repeater gets a row of each with its serial and SMS number.
    expectCopied("tSMSRepeaterAlarmConfig",
                 "SELECT KSRSerial, KSRTel, AlarmConfigSMSSentDate, AlarmConfigActiveDate, KSRALARMReportFlags, "
                 "[N+RSSIAlarmThreshold], [N+ChangeofLeakStateAlarm], KSRLowGSMAlarmThreshold, KSRLowGSMAlarmState, "
                 "ECUOptions, GSMBandSelNum, [N+RegionSettings], SMSReceiveWindow FROM tSMSRepeaterAlarmConfig "
                 "ORDER BY rowid",
                 Is350(v)
                     ? "SELECT SerialNumber, SMSTelNumber, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, "
                       "NULL FROM tSMSRepeaterConfiguration ORDER BY rowid"
                     : "SELECT KSRSerial, KSRTel, AlarmConfigSMSSentDate, AlarmConfigActiveDate, "
                       "KSRALARMReportFlags, [N+RSSIAlarmThreshold], [N+ChangeofLeakStateAlarm], "
                       "KSRLowGSMAlarmThreshold, COALESCE(KSRLowGSMAlarmState, 0), ECUOptions, GSMBandSelNum, "
                       "[N+RegionSettings], SMSReceiveWindow FROM tSMSRepeaterAlarmConfig ORDER BY rowid");
    // Twenty columns; the v3.50 case below supplies serial and SMS number followed by 18 NULLs to
    // match.
    const QString engineering =
        "KSRSerial, KSRTel, GsmNetworkSignalStrength, KSRBatteryStatus, KSRStatusReadDate, KSRBatteryVoltage, "
        "TotalSMSSent, TotalExtraOSMSSent, TotalSMSSentFailure, TotalSMSReceived, RadioConfigErrorCounter, "
        "NetworkLogonFailureCounter, SIMCardFailureCounter, GSMModemConfigFailureCounter, "
        "KSRConfigChangeviaSMSCounter, KSRConfigChangeviaRadioCounter, KSRFWVersionReadDate, KSRFWVersion, "
        "KSRGnetUpdateDate, KSRGnetMsgType";
    expectCopied("tSMSRepeaterInfoForTrainedEngineer",
                 "SELECT " + engineering + " FROM tSMSRepeaterInfoForTrainedEngineer ORDER BY ID",
                 Is350(v) ? "SELECT SerialNumber, SMSTelNumber" + QString(", NULL").repeated(18)
                         + " FROM tSMSRepeaterConfiguration ORDER BY rowid"
                          : "SELECT " + engineering + " FROM tSMSRepeaterInfoForTrainedEngineer ORDER BY rowid");

    const QString linked = "NoctalAreaRegion, NoctalSerial, SMSRepeaterTelNumber, Address1, Address2, Notes, "
                           "NoctalSerialAlphabet FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails";
    // New IDs must follow the old row order.
    expectCopied("tSMSRepeaterLinkedNoctalLoggerUniqueDetails", "SELECT " + linked + " ORDER BY ID",
                 "SELECT " + linked + " ORDER BY rowid");

    // Areas come from the loggers: "Tavrin" and a logger without one add
    // none, and two loggers of one area add it once.
    EXPECT_EQ(New("SELECT Area_Region FROM tAreaRegionAvailable ORDER BY rowid"),
              (QList<QStringList>{{"North"}, {"East"}}));

    // One monitor row per copied logger, its area and status taken from the logger's Database and
    // LoggerActivityStatus columns.
    expectCopied("tNoctalLeakStateMonitor",
                 "SELECT Serial, Serial_Alphabet, AreaRegion, LoggerStatus FROM tNoctalLeakStateMonitor ORDER BY rowid",
                 "SELECT Serial, Serial_Alphabet, Database, LoggerActivityStatus FROM tNoctal "
                 "WHERE Serial <> 'dummy' ORDER BY rowid");

    // The single host SIM number is pinned to the fixture's value.
    EXPECT_EQ(New("SELECT [Host PC SIM Number] FROM tHostPCSIMNumber"), (QList<QStringList>{{"+34600111222"}}));
    // Unit tables and the outgoing queue stay empty; the version is the template's.
    EXPECT_EQ(New("SELECT (SELECT COUNT(*) FROM tKalvo) + (SELECT COUNT(*) FROM tOutgoingMessages)"),
              (QList<QStringList>{{"0"}}));
    // The version row stays as the template has it, not as the old file had it.
    EXPECT_EQ(New("SELECT MagicNumber, VersionMajor, VersionMinor FROM tVersion"),
              (QList<QStringList>{{"3202005694", "4", "20"}}));
}

TEST_P(EveryLayoutTest, RecountsTheLeakStateOfActiveLoggersFromTheirHistory)
{
    const QString v = GetParam().version;
    CDatabaseUpgrade upgrade(m_App.Services(), OldCopy(GetParam().label), m_NewPath, v);
    // Leak counts are read from the monitor table that CopyContents fills.
    ASSERT_TRUE(upgrade.CopyContents());

    struct Expected
    {
        const char* alphabet;
        int days;
        QDate start;
        QDate last;
    };
    // 00000002 (a) ends with three leak days; 00000001 (a)'s one day is a
    // leak only under its own setting 12, which came with 3.90; the inactive
    // logger and the one whose status is not exactly "ACTIVE" stay at 0.
    const bool ownSetting = !LacksSensitivityFilter(v);
    const QList<Expected> expected = {
        {"00000002 (a)", 3, QDate(2024, 3, 3), QDate(2024, 3, 5)},
        {"00000001 (a)", ownSetting ? 1 : 0, ownSetting ? QDate(2024, 3, 5) : QDate(),
         ownSetting ? QDate(2024, 3, 5) : QDate()},
        {"00000003 (a)", 0, {}, {}},
        {"00000005 (b)", 0, {}, {}},
        {"00000006 (a)", 0, {}, {}},
    };
    for (const Expected& e : expected) {
        const auto rows = New(QString("SELECT [Duration in Leak], LeakStartDate, LeakLastRecordDate "
                                      "FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '%1'")
                                  .arg(e.alphabet));
        // Exactly one monitor row per logger; ASSERT stops before rows[0] is indexed when there is
        // none.
        ASSERT_EQ(rows.size(), 1) << e.alphabet;
        EXPECT_EQ(rows[0][0].toInt(), e.days) << e.alphabet;
        // Compared through StoredDate so either stored text form passes; an empty column and
        // QDate() both mean no date.
        EXPECT_EQ(StoredDate(rows[0][1]), e.start) << e.alphabet;
        EXPECT_EQ(StoredDate(rows[0][2]), e.last) << e.alphabet;
    }
}

INSTANTIATE_TEST_SUITE_P(EarlierVersions, EveryLayoutTest,
                         ::testing::Values(UpgradeCase{"3.40", "v3.50"}, UpgradeCase{"3.70", "v3.70"},
                                           UpgradeCase{"3.80", "v3.80"}, UpgradeCase{"3.81", "v3.81"},
                                           UpgradeCase{"3.81", "v3.82"}, UpgradeCase{"3.90", "v3.90"},
                                           UpgradeCase{"4.00", "v4.00"}, UpgradeCase{"4.00", "v4.0"},
                                           UpgradeCase{"4.00", "v4.1"}));

TEST_F(UpgradeTest, ShowsOneLinePerTableGroupInTheOrderOfTheCopy)
{
    // The empty strings are progress lines expected between groups; the list order is the order
    // CopyContents must report.
    const QStringList common = {"tHostPCSIMNumber",
                                "tNoctalHistory",
                                "tNoctal",
                                "",
                                "tAreaRegionAvailable",
                                "tNoctalLeakStateMonitor",
                                "",
                                "tAlarmHistory",
                                "tFailedMessages",
                                "tSentMessages",
                                "tIncomingMessage",
                                "tUnrecognisedMessages",
                                "tSMSRepeaterConfiguration",
                                "tSMSRepeaterConfigurationPending"};
    const QStringList newest = common
        + QStringList{"tSMSRepeaterAlarmConfig", "tSMSRepeaterInfoForTrainedEngineer",
                      "tSMSRepeaterLinkedNoctalLoggerUniqueDetails"};
    // For v3.50 the engineering table is reported before the alarm configuration, the reverse of
    // newer layouts.
    const QStringList v350 = common
        + QStringList{"tSMSRepeaterInfoForTrainedEngineer", "tSMSRepeaterAlarmConfig",
                      "tSMSRepeaterLinkedNoctalLoggerUniqueDetails"};
    for (const auto& [label, version, lines] :
         {std::tuple{"4.00", "v4.00", newest}, std::tuple{"3.40", "v3.50", v350}}) {
        // Recopied on each pass because the previous pass filled m_NewPath.
        ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::TemplatePath(), m_NewPath));
        QStringList shown;
        CDatabaseUpgrade upgrade(m_App.Services(), OldCopy(label), m_NewPath, version);
        // Every name passed to the progress callback is collected, empty ones included.
        ASSERT_TRUE(upgrade.CopyContents([&shown](const QString& table) { shown << table; }));
        EXPECT_EQ(shown, lines) << version;
    }
}

TEST_F(UpgradeTest, ReportsFailureWhenATableOfTheOldVersionCannotBeRead)
{
    // A 3.90 file whose unrecognised-message log is gone, and one whose
    // loggers lack the column that 3.90 brought.
    const QString missingTable = OldCopy("3.90");
    // Copying the 3.80 fixture under a 3.90 name and upgrading it as v3.90 gives a file whose
    // loggers lack the column that 3.90 reads.
    const QString missingColumn = m_Dir.filePath("old 3.80 as 3.90.mdb");
    ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::PathOf("3.80"), missingColumn));
    // Dropped only from the copy, so the fixture itself is untouched.
    ASSERT_TRUE(TestSql::Exec(missingTable, "DROP TABLE tUnrecognisedMessages"));

    for (const QString& oldPath : {missingTable, missingColumn}) {
        ASSERT_TRUE(OldDatabases::CopyFile(OldDatabases::TemplatePath(), m_NewPath));
        const QByteArray before = OldDatabases::Checksum(oldPath);
        CDatabaseUpgrade upgrade(m_App.Services(), oldPath, m_NewPath, "v3.90");
        // A failed copy must leave error text behind and the old file unchanged.
        EXPECT_FALSE(upgrade.CopyContents()) << oldPath.toStdString();
        EXPECT_FALSE(upgrade.GetLastError().isEmpty());
        EXPECT_EQ(OldDatabases::Checksum(oldPath), before);
    }
}

TEST_F(UpgradeTest, RefusesFilesThatAreMissingNotDatabasesOrTheSameFile)
{
    const QString oldPath = OldCopy("3.90");
    const QString notADatabase = m_Dir.filePath("access.mdb");
    {
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes 100 repetitions of a 19-byte block; the explicit length keeps the bytes after the
        // first zero, which a C-string constructor would stop at.
        file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB", 19).repeated(100));
    }
    const QByteArray before = OldDatabases::Checksum(oldPath);
    // The last two cases name one file twice, the second through a "./" segment, so comparing the
    // path text alone would not catch it.
    const struct
    {
        QString oldPath;
        QString newPath;
    } cases[] = {
        {m_Dir.filePath("missing.mdb"), m_NewPath},
        {oldPath, m_Dir.filePath("missing new.mdb")},
        {notADatabase, m_NewPath},
        {oldPath, oldPath},
        {oldPath, m_Dir.path() + "/./" + QFileInfo(oldPath).fileName()},
    };
    for (const auto& c : cases) {
        CDatabaseUpgrade upgrade(m_App.Services(), c.oldPath, c.newPath, "v3.90");
        EXPECT_FALSE(upgrade.CopyContents()) << c.oldPath.toStdString() << " -> " << c.newPath.toStdString();
    }
    // Failed attempts must not create either missing file.
    EXPECT_FALSE(QFile::exists(m_Dir.filePath("missing.mdb")));
    EXPECT_FALSE(QFile::exists(m_Dir.filePath("missing new.mdb")));
    EXPECT_EQ(OldDatabases::Checksum(oldPath), before);
}

TEST(CopyVersionTest, TakesTheLayoutOfTheVersionThatWroteTheFile)
{
    // Each pair maps the version that wrote a file to the layout version used to copy it; an empty
    // result means no layout is known, as for v3.50, v4.20, v3.82 and empty text, while v3.40 maps
    // to v3.50 and v3.81 to v3.82.
    const std::pair<const char*, const char*> cases[] = {
        {"v3.40", "v3.50"}, {"v3.70", "v3.70"}, {"v3.80", "v3.80"}, {"v3.81", "v3.82"}, {"v3.90", "v3.90"},
        {"v4.00", "v4.00"}, {"v3.50", ""},      {"v4.20", ""},      {"v3.82", ""},      {"", ""},
    };
    for (const auto& [read, copied] : cases)
        EXPECT_EQ(CDatabaseUpgrade::CopyVersionOf(read), QString(copied)) << read;
}

} // namespace
