/*
 * Tests of adding, finding, updating, listing and deleting logger installations and their history
 * rows. A serial can have several installations told apart by a letter suffix (' (a)', ' (b)'),
 * and AddNoctal and SetNoctalActive keep one of them active in both tNoctal and
 * tNoctalLeakStateMonitor. History rows come from the day slots of a report entry. Their status,
 * kind, battery and alarm texts follow the entry's flags and the repeater settings, which the
 * VelmorHistory cases check. The fixture's filter fields narrow the list and history queries, and
 * the date queries accept several written date forms.
 */
#include "Core/Database/NoctalRecord.h"
#include "Core/Shell/StringIds.h"
#include "LoggerDatabaseFixture.h"

#include <ostream>

namespace {

using LoggersTest = LoggerDatabaseFixture;

TEST(NoctalRecordTest, StartsWithDefaultSensitivityAndNothingElse)
{
    const CNoctalRecord record;
    EXPECT_EQ(record.SensitivityFilter, 15);
    EXPECT_FALSE(record.Deployed.isValid());
    EXPECT_TRUE(record.SerialAlphabet.isEmpty());
    EXPECT_TRUE(record.Serial.isEmpty());
    EXPECT_TRUE(record.SMSRepeaterTEL.isEmpty());
}

TEST_F(LoggersTest, AddingASerialTwiceMakesTheOlderInstallationInactiveInBothTables)
{
    CNoctalReportEntry first = Logger("00123456");
    ASSERT_TRUE(db.AddNoctal(first, false, false)) << db.GetLastErrorId();
    // AddNoctal writes the chosen alphabet back into the entry, and the first installation of a
    // serial gets (a).
    EXPECT_EQ(first.SerialAlphabet, "00123456 (a)");

    CNoctalReportEntry second = Logger("00123456", "Sur");
    ASSERT_TRUE(db.AddNoctal(second, false, false)) << db.GetLastErrorId();
    EXPECT_EQ(second.SerialAlphabet, "00123456 (b)");

    // The second installation of the serial retires the first in both tables and is itself active.
    // Its leak-state row carries the area of its own entry.
    EXPECT_EQ(Text("SELECT LoggerActivityStatus FROM tNoctal WHERE Serial_Alphabet = '00123456 (a)'"), "INACTIVE");
    EXPECT_EQ(Text("SELECT LoggerStatus FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '00123456 (a)'"),
              "INACTIVE");
    EXPECT_EQ(Text("SELECT LoggerActivityStatus FROM tNoctal WHERE Serial_Alphabet = '00123456 (b)'"), "ACTIVE");
    EXPECT_EQ(Text("SELECT LoggerStatus FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '00123456 (b)'"),
              "ACTIVE");
    EXPECT_EQ(Text("SELECT Deployed FROM tNoctal WHERE Serial_Alphabet = '00123456 (b)'"), "2024-03-01 00:00:00");
    EXPECT_EQ(Text("SELECT AreaRegion FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '00123456 (b)'"), "Sur");
}

TEST_F(LoggersTest, AddingTheSerialOfAnActiveUnitFails)
{
    // A tKalvo unit with the same serial and Dormant 0 blocks the add, and no logger row is
    // written.
    Sql("INSERT INTO tKalvo (LocationRef, SerialNumber, Dormant) VALUES ('LOC1', '00123456', 0)");
    CNoctalReportEntry entry = Logger("00123456");
    EXPECT_FALSE(db.AddNoctal(entry, true, false));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SERIAL_IN_USE);
    EXPECT_EQ(Count("tNoctal"), 0);
}

TEST_F(LoggersTest, AddingALoggerWhoseLeakStateRowIsRefusedFailsWithItsHistory)
{
    // The trigger aborts every leak-state insert, so adding the logger fails with the database's
    // error text and leaves no history row behind.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON tNoctalLeakStateMonitor BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CNoctalReportEntry entry = Logger("00123456");
    entry.DayDate[0] = QDateTime(QDate(2024, 5, 1), QTime(3, 0)).toSecsSinceEpoch();
    entry.DayLeakState[0] = "N";

    EXPECT_FALSE(db.AddNoctal(entry, true, true));
    EXPECT_FALSE(db.GetLastErrorText().isEmpty());
    EXPECT_EQ(Count("tNoctalHistory"), 0);
}

TEST_F(LoggersTest, HistoryRowsFollowTheSlotsThatHoldAReading)
{
    CNoctalReportEntry entry = Logger("00123456");
    entry.DayDate[0] = QDateTime(QDate(2024, 5, 1), QTime(3, 0)).toSecsSinceEpoch();
    entry.DayLeakState[0] = "L";
    entry.DayLevel[0] = 300;
    entry.DaySpread[0] = 10;
    // Slot 1 stays empty, so only three slots hold a reading and three rows are written.
    entry.DayDate[2] = QDateTime(QDate(2024, 5, 2), QTime(3, 0)).toSecsSinceEpoch();
    entry.DayLeakState[2] = "N";
    entry.DayDate[3] = QDateTime(QDate(2024, 5, 3), QTime(3, 0)).toSecsSinceEpoch();
    entry.DayLeakState[3] = "?";
    ASSERT_TRUE(db.AddNoctal(entry, true, true));

    EXPECT_EQ(Count("tNoctalHistory"), 3);
    // History dates are stored at midnight of the reading's day, and the level 300 given is stored
    // as 44.
    EXPECT_EQ(Sql("SELECT Level FROM tNoctalHistory WHERE Date = '2024-05-01 00:00:00'").toInt(), 44);
    EXPECT_EQ(Text("SELECT Status FROM tNoctalHistory WHERE Date = '2024-05-02 00:00:00'"), "No Leak");
    // 'N' gives 'No Leak', while '?' is stored as 'Leak'.
    EXPECT_EQ(Text("SELECT Status FROM tNoctalHistory WHERE Date = '2024-05-03 00:00:00'"), "Leak");
    EXPECT_EQ(Count("tNoctalHistory", "IsScheduledorUnScheduled = 'Entrada XML Coronis'"), 3);

    CNoctalReportEntry empty = Logger("00999999");
    // An entry with no filled slot adds the logger but no history.
    EXPECT_TRUE(db.AddNoctal(empty, true, false));
    EXPECT_EQ(Count("tNoctalHistory", "Serial = '00999999'"), 0);
}

TEST_F(LoggersTest, ManualEntryIsMarkedAndNeedsNoRepeater)
{
    CNoctalReportEntry entry = Reading("00123456", QDate(2024, 5, 1), "N");
    entry.SerialAlphabet = "00123456 (a)";
    ASSERT_TRUE(db.AddNoctalHistory(entry, true, false));
    EXPECT_EQ(Text("SELECT IsScheduledorUnScheduled FROM tNoctalHistory"), "Entrada Manual");
    // No repeater exists for this manual entry, and its repeater battery text stays NULL.
    EXPECT_TRUE(Sql("SELECT KSRBatteryStatus FROM tNoctalHistory").isNull());
}

// One reading's flags and GSM signal, with the texts expected in its history row.
struct VelmorCase
{
    const char* name;
    quint8 loggerUnscheduled, loggerBatteryLow, repeaterUnscheduled, repeaterBatteryLow;
    const char* signal;
    const char* kind;
    const char* loggerBattery;
    const char* repeaterBattery;
    const char* alarm; // nullptr: no value
};

// Names the case in test names and failure messages.
std::ostream& operator<<(std::ostream& out, const VelmorCase& c)
{
    return out << c.name;
}

class VelmorHistory : public LoggerDatabaseFixture, public ::testing::WithParamInterface<VelmorCase>
{ };

TEST_P(VelmorHistory, TextsOfTheReading)
{
    const VelmorCase& c = GetParam();
    AddRepeater("+34600000001");
    // Low-GSM alarm on at 10 of 31 (32 percent).
    Sql("INSERT INTO tSMSRepeaterAlarmConfig (KSRTel, KSRLowGSMAlarmThreshold, KSRLowGSMAlarmState) "
        "VALUES ('+34600000001', '10', 1)");
    CNoctalReportEntry entry = Reading("00123456", QDate(2024, 5, 1), "N");
    entry.SerialAlphabet = "00123456 (a)";
    entry.Unscheduled = c.loggerUnscheduled;
    entry.BatteryLow = c.loggerBatteryLow;
    entry.RepeaterUnscheduled = c.repeaterUnscheduled;
    entry.RepeaterBatteryLow = c.repeaterBatteryLow;
    entry.RepeaterGsmSignal = c.signal;
    entry.RfSignalPercent = 70;
    ASSERT_TRUE(db.AddNoctalHistory(entry, false, false));
    EXPECT_EQ(Text("SELECT IsScheduledorUnScheduled FROM tNoctalHistory"), c.kind);
    EXPECT_EQ(Text("SELECT NoctalBatteryStatus FROM tNoctalHistory"), c.loggerBattery);
    EXPECT_EQ(Text("SELECT NoctalRFSignalStrength FROM tNoctalHistory"), "70%");
    EXPECT_EQ(Text("SELECT KSRBatteryStatus FROM tNoctalHistory"), c.repeaterBattery);
    EXPECT_EQ(Text("SELECT KSRGSMSignalStrength FROM tNoctalHistory"), c.signal);
    const QVariant alarm = Sql("SELECT AlarmTriggered FROM tNoctalHistory");
    if (c.alarm)
        EXPECT_EQ(alarm.toString(), QString::fromUtf8(c.alarm));
    else
        EXPECT_TRUE(alarm.isNull());
}

// In these cases, a low repeater battery or a GSM signal below 32% gives Alarma Sendra, and a low
// logger battery or an unscheduled logger gives Alarma Noctal. Both sides together give the joint
// text. Repeater unscheduled alone raises no Sendra alarm but marks the reading No Programado, as
// the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelmorHistory,
    ::testing::Values(
        VelmorCase{"Quiet", 0, 0, 0, 0, "71%", "Programado", "OK", "OK", nullptr},
        VelmorCase{"RepeaterBattery", 0, 0, 0, 1, "71%", "Programado", "OK", "Bajo", "Alarma Sendra"},
        VelmorCase{"LowGsm", 0, 0, 0, 0, "30%", "Programado", "OK", "OK", "Alarma Sendra"},
        VelmorCase{"LoggerBattery", 0, 1, 0, 0, "71%", "Programado", "Bajo", "OK", "Alarma Noctal"},
        VelmorCase{"LoggerUnscheduled", 1, 0, 0, 0, "71%", "No Programado", "OK", "OK", "Alarma Noctal"},
        VelmorCase{"BothWithRepeaterBattery", 0, 1, 1, 1, "71%", "No Programado", "Bajo", "Bajo",
                   "Alarma Sendra & Noctal"},
        VelmorCase{"BothWithLowGsm", 0, 1, 1, 0, "30%", "No Programado", "Bajo", "OK", "Alarma Sendra & Noctal"},
        VelmorCase{"LoggerAndRepeaterUnscheduled", 0, 1, 1, 0, "71%", "No Programado", "Bajo", "OK", "Alarma Noctal"}),
    [](const ::testing::TestParamInfo<VelmorCase>& info) { return std::string(info.param.name); });

TEST_F(LoggersTest, RadioTechReadingKeepsOnlyTheRadioStep)
{
    // With a RADIO-TECH repeater, the percent comes from RfSignalTens and the
    // scheduled/unscheduled text stays NULL.
    AddRepeater("+34600000001", "RADIO-TECH");
    CNoctalReportEntry entry = Reading("00123456", QDate(2024, 5, 1), "N");
    entry.SerialAlphabet = "00123456 (a)";
    entry.RfSignalTens = 60;
    ASSERT_TRUE(db.AddNoctalHistory(entry, false, false));
    EXPECT_EQ(Text("SELECT NoctalRFSignalStrength FROM tNoctalHistory"), "60%");
    EXPECT_TRUE(Sql("SELECT IsScheduledorUnScheduled FROM tNoctalHistory").isNull());
}

TEST_F(LoggersTest, FindNoctalByAlphabetAloneOrByAllThree)
{
    CNoctalReportEntry entry = Logger("00123456", "Norte");
    entry.SMSRepeaterTEL = "+34600000001";
    entry.SensitivityFilter = 12;
    ASSERT_TRUE(db.AddNoctal(entry, false, false));

    CNoctalRecord record;
    record.SerialAlphabet = "00123456 (a)";
    // The alphabet alone is enough to find the row and fill in the record's other fields.
    ASSERT_TRUE(db.FindNoctal(record));
    EXPECT_EQ(record.Database, "Norte");
    EXPECT_EQ(record.SensitivityFilter, 12);
    EXPECT_EQ(record.SMSRepeaterTEL, "+34600000001");
    EXPECT_EQ(record.LoggerActivityStatus, "ACTIVE");

    CNoctalRecord elsewhere;
    elsewhere.SerialAlphabet = "00123456 (a)";
    elsewhere.Serial = "00123456";
    elsewhere.Database = "Sur";
    // With all three keys set, a wrong area makes the search fail even though the alphabet exists.
    EXPECT_FALSE(db.FindNoctal(elsewhere));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NOCTAL_NOT_FOUND);

    CNoctalRecord none;
    EXPECT_FALSE(db.FindNoctal(none));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

TEST_F(LoggersTest, DeletingALoggerTakesItsHistoryAndReportsWhenNothingWasThere)
{
    CNoctalReportEntry entry = Logger("00123456");
    entry.DayDate[0] = QDateTime(QDate(2024, 5, 1), QTime(3, 0)).toSecsSinceEpoch();
    entry.DayLeakState[0] = "L";
    ASSERT_TRUE(db.AddNoctal(entry, true, false));
    EXPECT_TRUE(db.DeleteNoctal("00123456", "Norte", "00123456 (a)"));
    EXPECT_EQ(Count("tNoctal"), 0);
    EXPECT_EQ(Count("tNoctalHistory"), 0);
    // Deleting again fails because no row is left, and an empty area is refused as a bad
    // parameter.
    EXPECT_FALSE(db.DeleteNoctal("00123456", "Norte", "00123456 (a)"));
    EXPECT_FALSE(db.DeleteNoctal("00123456", "", "00123456 (a)"));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

TEST_F(LoggersTest, AreaRegionListsFollowTheActivityAndRepeaterFilters)
{
    for (const char* serial : {"00000001", "00000002", "00000003"}) {
        CNoctalReportEntry entry = Logger(serial);
        // Only 00000003 uses repeater +34699, so the repeater filter can select it alone.
        entry.SMSRepeaterTEL = QString::fromLatin1(serial) == "00000003" ? "+34699" : "+34600";
        ASSERT_TRUE(db.AddNoctal(entry, false, false));
    }
    // 00000002 becomes inactive so that the activity filter has one row to drop.
    ASSERT_TRUE(db.SetNoctalInactive("00000002 (a)"));

    auto serials = [&]() {
        std::unique_ptr<Recordset> rows;
        EXPECT_TRUE(db.GetAreaRegionNoctals("Norte", rows));
        QStringList result;
        for (; rows && !rows->IsEOF(); rows->MoveNext())
            result << rows->Text(2);
        return result;
    };
    EXPECT_EQ(serials(), QStringList({"00000001 (a)", "00000002 (a)", "00000003 (a)"}));
    filter.m_bFilterActiveOnly = 1;
    EXPECT_EQ(serials(), QStringList({"00000001 (a)", "00000003 (a)"}));
    filter.m_bFilterSendraSim = 1;
    filter.m_FilterSendraSim = "+34699";
    EXPECT_EQ(serials(), QStringList({"00000003 (a)"}));
    // Both activity filters at once select every logger, whatever the repeater filter.
    filter.m_bFilterInactiveOnly = 1;
    EXPECT_EQ(serials().size(), 3);
}

// The database finds an area/region's rows by its name in any case of its
// ASCII letters: that is one area/region, and the name check says so.
TEST_F(LoggersTest, AreaRegionNamesAreTakenInAnyCaseAsTheDatabaseComparesThem)
{
    bool available = false;
    // The default area/region the tree shows for a file without any.
    ASSERT_TRUE(db.IsAreaRegionAvailable("tAVRIN", available));
    EXPECT_TRUE(available);

    ASSERT_TRUE(db.AddAreaRegion("Norte"));
    ASSERT_TRUE(db.AddAreaRegion(QString::fromUtf8("Ñandú")));
    // Only ASCII letters compare without case: ÑANDú matches Ñandú, but ñandú and ÑANDÚ change the
    // case of Ñ or Ú and do not match. Tavrin no longer counts once the file has areas, and a
    // trailing space or an extra letter never matches.
    const struct
    {
        const char* name;
        bool available;
    } cases[] = {
        {"Norte", true}, {"norte", true}, {"NORTE", true},  {"Norte ", false}, {"Nortes", false},
        {"Ñandú", true}, {"ÑANDú", true}, {"ñandú", false}, {"ÑANDÚ", false},  {"Tavrin", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db.IsAreaRegionAvailable(QString::fromUtf8(c.name), available)) << c.name;
        EXPECT_EQ(available, c.available) << c.name;
    }
    std::unique_ptr<Recordset> rows;
    ASSERT_TRUE(db.GetAreaRegions(rows));
    // The default name is not a stored row, so only the two added areas are listed.
    EXPECT_EQ(rows->RowCount(), 2);
}

// Logger 00123456 in "Norte" with a reading on each of 1, 2 and 3 May 2024,
// and the list's date filter set from start to end.
class DateFilteredLoggersTest : public LoggerDatabaseFixture
{
protected:
    void AddLoggerAndFilter(const char* start, const char* end)
    {
        CNoctalReportEntry entry = Logger("00123456");
        for (int day = 0; day < 3; ++day) {
            entry.DayDate[day] = QDateTime(QDate(2024, 5, 1 + day), QTime(3, 0)).toSecsSinceEpoch();
            entry.DayLeakState[day] = "N";
        }
        ASSERT_TRUE(db.AddNoctal(entry, true, false));
        // The filter dates are written as yyyy/M/d.
        filter.m_bFilterDate = 1;
        filter.m_FilterDateStartQuery = start;
        filter.m_FilterDateEndQuery = end;
    }
};

TEST_F(DateFilteredLoggersTest, HistoryUnderTheDateFilterIncludesTheWholeLastDay)
{
    AddLoggerAndFilter("2024/5/2", "2024/5/3");
    std::unique_ptr<Recordset> rows;
    ASSERT_TRUE(db.GetNoctalHistory("00123456 (a)", "00123456", "Norte", rows));
    // The readings of 2 and 3 May are both counted, so the end date itself is included.
    EXPECT_EQ(rows->RowCount(), 2);
}

TEST_F(DateFilteredLoggersTest, DeletingALoggerDescribesEveryHistoryRowWhateverTheDateFilter)
{
    AddLoggerAndFilter("2024/5/2", "2024/5/2");
    QStringList texts;
    // The filter admits only 2 May, yet all three history rows are described and deleted.
    ASSERT_TRUE(db.DeleteNoctalWithRecords("00123456", "Norte", "00123456 (a)", texts));

    // The logger's own line, then one per history row.
    EXPECT_EQ(texts.size(), 1 + 3);
    EXPECT_EQ(Count("tNoctalHistory"), 0);
}

TEST_F(LoggersTest, DetailsChangeOnlyTheInstallationNamedInFull)
{
    CNoctalReportEntry older = Logger("00123456");
    ASSERT_TRUE(db.AddNoctal(older, false, false));
    CNoctalReportEntry current = Logger("00123456");
    // current is installation (b), the active one, and older is (a).
    ASSERT_TRUE(db.AddNoctal(current, false, false));

    current.LoggerActivityStatus = "ACTIVE";
    current.LocationNumber = "L7";
    current.Address1 = "Calle Mayor, 5";
    current.Address2 = "Portal B";
    current.AdditionalInformation = "Junto al pozo";
    current.SMSRepeaterTEL = "+34600000001";
    current.SensitivityFilter = 12;
    // The row is matched by alphabet together with the activity status the entry carries, so only
    // (b) changes and (a) keeps its L1.
    ASSERT_TRUE(db.UpdateNoctalDetails(current));
    EXPECT_EQ(
        Text("SELECT LocationNumber || '|' || Address1 || '|' || Address2 || '|' || AdditionalInformation || '|' || "
             "SMSRepeaterTEL || '|' || SensitivityFilter FROM tNoctal WHERE Serial_Alphabet = '00123456 (b)'"),
        "L7|Calle Mayor, 5|Portal B|Junto al pozo|+34600000001|12");
    EXPECT_EQ(Text("SELECT LocationNumber FROM tNoctal WHERE Serial_Alphabet = '00123456 (a)'"), "L1");

    // The older installation is no longer active: nothing matches.
    older.LoggerActivityStatus = "ACTIVE";
    // (a) is INACTIVE in the table, so an entry claiming ACTIVE matches no row.
    EXPECT_FALSE(db.UpdateNoctalDetails(older));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NO_ROW_CHANGED);
}

TEST_F(LoggersTest, HistoryAroundADateTakesEveryDateFormTheProgramWrites)
{
    CNoctalReportEntry entry = Logger("00123456");
    for (int day = 0; day < 3; ++day) {
        entry.DayDate[day] = QDateTime(QDate(2024, 3, 4 + day), QTime(3, 0)).toSecsSinceEpoch();
        entry.DayLeakState[day] = "N";
    }
    ASSERT_TRUE(db.AddNoctal(entry, true, false));
    // Readings fall on 4, 5 and 6 March. Slashed dates with the year last are read month first, so
    // 03/05/2024 and 03/05/24 are 5 March, while month 13, a word and 30 February are refused. The
    // rows field holds the expected count, or -1 for a refused date.
    struct Case
    {
        const char* date;
        bool after;
        bool exact;
        int rows; // -1: refused
    } cases[] = {
        {"2024/03/05", true, true, 1},   {"2024/3/5", true, true, 1},    {"03/05/2024", true, true, 1},
        {"03/05/24", true, true, 1},     {"2024-03-05", true, true, 1},  {"03/05/2024", true, false, 2},
        {"03/05/2024", false, false, 2}, {"03/07/2024", false, true, 0}, {"13/05/2024", true, true, -1},
        {"yesterday", true, true, -1},   {"2024/02/30", true, true, -1},
    };
    // exact keeps that day alone, giving 1 row. Without exact, after takes 5 and 6 March and
    // before takes 4 and 5. Exact 7 March finds none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        std::unique_ptr<Recordset> rows;
        const bool answered = db.GetNoctalHistoryAroundDate("00123456 (a)", c.date, c.after, c.exact, rows);
        // Success must match whether a row count is expected, and a refusal must carry
        // IDS_DB_BAD_PARAMETER.
        ASSERT_EQ(answered, c.rows >= 0) << db.GetLastErrorId();
        if (answered) {
            EXPECT_EQ(rows->RowCount(), c.rows);
        } else {
            EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
        }
    }
}

} // namespace

namespace {

TEST_F(LoggersTest, NewestHistoryRowIsTheLastDateThenTheLastStored)
{
    const QString sql =
        QStringLiteral("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Status, Level) VALUES (?, ?, 'No Leak', ?)");
    // Two rows share 6 March and are stored with levels 2 then 3. Another serial holds the latest
    // date of all.
    Sql(sql, {"00123456 (a)", "2024-03-05 03:00:00", 1});
    Sql(sql, {"00123456 (a)", "2024-03-06 03:00:00", 2});
    Sql(sql, {"00123456 (a)", "2024-03-06 03:00:00", 3});
    Sql(sql, {"00123456 (a)", "2024-03-04 03:00:00", 4});
    Sql(sql, {"00999999 (a)", "2024-03-09 03:00:00", 5});

    std::unique_ptr<Recordset> newest;
    // The alphabet is given with a capital A and still matches.
    ASSERT_TRUE(db.GetNewestNoctalHistoryBySerialAlphabet("00123456 (A)", newest));
    ASSERT_EQ(newest->RowCount(), 1);
    std::unique_ptr<Recordset> all;
    ASSERT_TRUE(db.GetNoctalHistoryBySerialAlphabet("00123456 (a)", all));
    // The newest row equals the first row of the full list, so that list also puts the newest row
    // first.
    for (int column = 0; column < all->FieldCount(); ++column)
        EXPECT_EQ(newest->Value(column), all->Value(column)) << column;
    // Of the two 6 March rows, the one stored last (level 3) counts as the newest.
    EXPECT_EQ(newest->Int(2), 3);

    std::unique_ptr<Recordset> none;
    // No matching rows still succeeds, with an empty recordset.
    ASSERT_TRUE(db.GetNewestNoctalHistoryBySerialAlphabet("00000000 (a)", none));
    EXPECT_TRUE(none->IsEOF());
}

} // namespace
