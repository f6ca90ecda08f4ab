/*
 * Checks the engineering info kept per repeater number and the lookups on logger rows, through
 * LoggerDatabaseFixture's db and its Count, Text, Sql, LogLines and Logger helpers. A levels
 * report creates or updates the row of its number, and a firmware version can only update a row
 * that a levels report created. Logger rows added with AddNoctal are then split into registered
 * and new, listed and looked up by serial.
 */
#include "Core/Database/NoctalRecord.h"
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"
#include "Core/Reports/SmsRepeaterEngineeringInfo.h"
#include "Core/Shell/StringIds.h"
#include "LoggerDatabaseFixture.h"

namespace {

const QString kRepeater = QStringLiteral("+34600000001");

using RepeaterInfoTest = LoggerDatabaseFixture;

// Builds a levels report for kRepeater; the network time text is the read time formatted as
// dd/MM/yy HH:mm:ss.
CSmsRepeaterENGLevelInfoReport Levels(const QString& sent, const QDateTime& read)
{
    CSmsRepeaterENGLevelInfoReport report;
    report.Levels.KSRTel = kRepeater;
    report.Levels.TotalSMSSent = sent;
    report.Levels.KSRBatteryVoltage = "3600mV";
    report.Levels.GsmNetworkSignalStrength = "61%";
    report.Levels.NetworkTimeText = read.toString("dd/MM/yy HH:mm:ss");
    report.Levels.KSRStatusReadDate = read;
    return report;
}

// The first report inserts a row without a log line and leaves KSRSerial null. The second, for the
// same number, updates that row to 12 sent and writes one activity line holding both the old and
// the new count.
TEST_F(RepeaterInfoTest, TheFirstLevelsReplyAddsTheRowAndTheNextUpdatesItWithALogLine)
{
    ASSERT_TRUE(db.AddSmsLevelReport(Levels("10", QDateTime(QDate(2024, 5, 1), QTime(9, 0)))));
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 1);
    EXPECT_EQ(Text("SELECT KSRStatusReadDate FROM tSMSRepeaterInfoForTrainedEngineer"), "2024-05-01 09:00:00");
    EXPECT_TRUE(Sql("SELECT KSRSerial FROM tSMSRepeaterInfoForTrainedEngineer").isNull());
    EXPECT_TRUE(LogLines("activity").isEmpty());

    ASSERT_TRUE(db.AddSmsLevelReport(Levels("12", QDateTime(QDate(2024, 5, 2), QTime(9, 0)))));
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 1);
    EXPECT_EQ(Text("SELECT TotalSMSSent FROM tSMSRepeaterInfoForTrainedEngineer"), "12");
    const QStringList lines = LogLines("activity");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("|AddorUpdateSmsLevelEntries|UpdateSMSRepeaterLEVELStatusInfo|"));
    EXPECT_TRUE(lines[0].contains("SMS Sent: 10"));
    EXPECT_TRUE(lines[0].contains("SMS Sent: 12"));

    CSmsRepeaterEngineeringInfo info;
    info.KSRTel = kRepeater;
    ASSERT_TRUE(db.GetRepeaterEngineeringInfo(info));
    EXPECT_EQ(info.TotalSMSSent, "12");
    EXPECT_EQ(info.KSRBatteryVoltage, "3600mV");
    // No version has been stored, so the firmware read date stays empty.
    EXPECT_TRUE(info.KSRFWVersionReadDate.isEmpty());
}

TEST_F(RepeaterInfoTest, AVersionIsStoredOnlyOnceTheRowExists)
{
    CSmsRepeaterENGVersionInfoReport version;
    version.Version.KSRTel = kRepeater;
    version.Version.KSRFWVersion = "2.13";
    version.Version.KSRFWVersionReadDate = QDateTime(QDate(2024, 5, 3), QTime(8, 0));
    // With no row for the number, the update fails and inserts nothing.
    EXPECT_FALSE(db.UpdateSMSRepeaterFWVersionStatusInfo(version));
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 0);

    ASSERT_TRUE(db.AddSmsLevelReport(Levels("10", QDateTime(QDate(2024, 5, 1), QTime(9, 0)))));
    ASSERT_TRUE(db.UpdateSMSRepeaterFWVersionStatusInfo(version));
    EXPECT_EQ(Text("SELECT KSRFWVersion FROM tSMSRepeaterInfoForTrainedEngineer"), "2.13");
    EXPECT_EQ(
        LogLines("activity").filter("|AddorUpdateRepeaterFirmwareVersion|UpdateSMSRepeaterFWVersionStatusInfo|").size(),
        1);
}

TEST_F(RepeaterInfoTest, DeletingByNumberLeavesRepeatersWithoutSerialAlone)
{
    // Two rows without a serial; deleting by number with an empty serial leaves one.
    Sql("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRTel) VALUES (?), ('+34600000002')", {kRepeater});
    EXPECT_TRUE(db.DeleteRepeaterEngineeringInfo(kRepeater, QString()));
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 1);
    // Two more rows of kRepeater make three. The delete then returns false with
    // IDS_DB_DELETE_QUERY_FAILED, yet the count drops to 1, so both duplicates were removed.
    Sql("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRTel) VALUES (?), (?)", {kRepeater, kRepeater});
    EXPECT_FALSE(db.DeleteRepeaterEngineeringInfo(kRepeater, QString()));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_DELETE_QUERY_FAILED);
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 1);
}

TEST_F(RepeaterInfoTest, LoggerLookUps)
{
    // 00000001 keeps the location number Logger gives it and gains an address, 00000002 has its
    // location number cleared, and a raw row named dummy with location L0 is inserted beside them.
    CNoctalReportEntry registered = Logger("00000001");
    registered.Address2 = "Calle Mayor";
    ASSERT_TRUE(db.AddNoctal(registered, false, false));
    CNoctalReportEntry fresh = Logger("00000002");
    fresh.LocationNumber.clear();
    ASSERT_TRUE(db.AddNoctal(fresh, false, false));
    Sql("INSERT INTO tNoctal (Serial, Serial_Alphabet, LocationNumber) VALUES ('dummy', 'dummy (a)', 'L0')");

    std::unique_ptr<Recordset> active;
    ASSERT_TRUE(db.GetActiveNoctalList(active));
    int count = 0;
    QStringList registeredSerials{QStringLiteral("left from before")};
    QStringList newSerials;
    // The count of 2 leaves the dummy row out. The preset entry is gone, so the lists are filled
    // from empty: 00000001 is reported as registered and 00000002, without a location number, as
    // new.
    ASSERT_TRUE(db.SplitRegisteredNoctals(*active, count, registeredSerials, newSerials));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(registeredSerials, QStringList({"00000001 (a)"}));
    EXPECT_EQ(newSerials, QStringList({"00000002 (a)"}));

    std::unique_ptr<Recordset> numbers;
    ASSERT_TRUE(db.GetLocationNumbers(numbers));
    EXPECT_EQ(numbers->RowCount(), 2); // "L0" of the placeholder and "L1"

    QString areaRegion = "x";
    // An unknown serial returns false and clears the output, but it is not an error.
    EXPECT_FALSE(db.GetNoctalAreaRegion("00000009 (a)", areaRegion));
    EXPECT_TRUE(areaRegion.isEmpty());
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NO_ERROR);

    CSmsRepeaterConfig linked;
    linked.SerialAlphabet = "00000001 (a)";
    linked.AreaRegion = "Norte";
    // Without a linked repeater the lookup fails, again with no error set.
    EXPECT_FALSE(db.GetNoctalRepeaterTel(linked));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NO_ERROR);

    // Once inactive, the logger is missing from the active lookup (IDS_NOCTAL_NOT_FOUND) but is
    // still found by its serial.
    ASSERT_TRUE(db.SetNoctalInactive("00000002 (a)"));
    CNoctalRecord record;
    record.SerialAlphabet = "00000002 (a)";
    EXPECT_FALSE(db.GetActiveNoctalDetails(record));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NOCTAL_NOT_FOUND);
    EXPECT_TRUE(db.GetNoctalBySerialAlphabet(record));
}

} // namespace
