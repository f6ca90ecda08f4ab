/*
 * Tests the CTavrinDatabase calls that find, read and change units stored as tKalvo rows, and
 * CKalvoInfo's comparison of configuration fields. UnitsTest writes rows straight into tKalvo with
 * SQL; each test then calls db and checks both the return value and GetLastErrorId. Active-unit
 * lookups skip rows flagged Dormant, so several tests pair a dormant row and an active row that
 * share a serial or SIM. Failure cases are kept in tables of lambdas with their expected error id
 * and run in a loop, so one body checks them all.
 */
#include "Core/Database/TavrinDatabase.h"

#include "Core/Database/KalvoInfo.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"

#include <functional>

namespace {

// Adds a row helper to DatabaseFixture; db, Sql, Count and clock come from the base.
class UnitsTest : public DatabaseFixture
{
protected:
    // A tKalvo row as an installation leaves it; dma empty stores NULL.
    void InsertUnit(const QString& location, const QString& dma, const QString& serial, const QString& sim,
                    bool dormant = false)
    {
        // Values bind to the placeholders in column order. An empty dma binds a null QVariant, so
        // the column holds NULL rather than an empty string; the no-DMA lookups and counts below
        // rely on this.
        Sql(QStringLiteral(
                "INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber, Dormant) VALUES (?, ?, ?, ?, ?)"),
            {location, dma.isEmpty() ? QVariant() : QVariant(dma), serial, sim, dormant ? 1 : 0});
    }
};

// IsLocationKnown finds dormant rows as well as active ones, and "loc-2" finds LOC-2, so the match
// ignores case. A missing location still returns true with known set to false: the return value
// reports the query, and known reports the answer.
TEST_F(UnitsTest, KnowsLocationsDormantOrNot)
{
    InsertUnit(QStringLiteral("LOC-1"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"));
    InsertUnit(QStringLiteral("LOC-2"), QStringLiteral("North"), QStringLiteral("S2"), QStringLiteral("+342"), true);
    bool known = false;
    for (const char* location : {"LOC-1", "LOC-2", "loc-2"}) {
        ASSERT_TRUE(db.IsLocationKnown(QString::fromLatin1(location), known));
        EXPECT_TRUE(known) << location;
    }
    ASSERT_TRUE(db.IsLocationKnown(QStringLiteral("LOC-3"), known));
    EXPECT_FALSE(known);
}

// OLD is dormant and NEW is active with the same S1 and +341, so each lookup must pick NEW.
// NODMA's NULL DMA comes back as an empty string. TWIN-A and TWIN-B are both active with S5 and
// +345, which makes them ambiguous.
TEST_F(UnitsTest, FindsTheOneActiveUnitBySerialOrSim)
{
    InsertUnit(QStringLiteral("OLD"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"), true);
    InsertUnit(QStringLiteral("NEW"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"));
    InsertUnit(QStringLiteral("NODMA"), QString(), QStringLiteral("S9"), QStringLiteral("+349"));
    InsertUnit(QStringLiteral("TWIN-A"), QStringLiteral("South"), QStringLiteral("S5"), QStringLiteral("+345"));
    InsertUnit(QStringLiteral("TWIN-B"), QStringLiteral("South"), QStringLiteral("S5"), QStringLiteral("+345"));

    QString location;
    QString dma;
    ASSERT_TRUE(db.GetLocationFromSerial(QStringLiteral("S1"), location));
    EXPECT_EQ(location, QStringLiteral("NEW"));
    ASSERT_TRUE(db.GetLocationFromSIM(QStringLiteral("+341"), location));
    EXPECT_EQ(location, QStringLiteral("NEW"));
    ASSERT_TRUE(db.FindActiveUnitBySIM(QStringLiteral("+349"), location, dma));
    EXPECT_EQ(location, QStringLiteral("NODMA"));
    EXPECT_TRUE(dma.isEmpty());
    ASSERT_TRUE(db.FindActiveUnitBySerial(QStringLiteral("S1"), location, dma));
    EXPECT_EQ(dma, QStringLiteral("North"));

    const struct
    {
        std::function<bool()> lookUp;
        int error;
    } failures[] = {
        {[&] { return db.GetLocationFromSerial(QStringLiteral("S0"), location); }, IDS_SERIAL_NOT_FOUND},
        {[&] { return db.GetLocationFromSerial(QStringLiteral("S5"), location); }, IDS_SERIAL_NOT_UNIQUE},
        {[&] { return db.GetLocationFromSIM(QStringLiteral("+340"), location); }, IDS_SIM_NOT_ACTIVE},
        {[&] { return db.GetLocationFromSIM(QStringLiteral("+345"), location); }, IDS_SIM_NOT_UNIQUE},
        {[&] { return db.FindActiveUnitBySIM(QStringLiteral("+345"), location, dma); }, IDS_SIM_NOT_UNIQUE},
        {[&] { return db.FindActiveUnitBySerial(QStringLiteral("S0"), location, dma); }, IDS_SERIAL_NOT_FOUND},
    };
    // Each failing lookup must return false, set its own error and clear location, even though an
    // earlier call had filled it.
    for (const auto& failure : failures) {
        EXPECT_FALSE(failure.lookUp());
        EXPECT_EQ(db.GetLastErrorId(), failure.error);
        EXPECT_TRUE(location.isEmpty());
    }

    // These variants report absence through found and still return true. A duplicate is not an
    // error here: S5 yields one of the twins. An empty SIM is rejected as a bad parameter.
    bool found = true;
    ASSERT_TRUE(db.GetLocationBySerial(QStringLiteral("S0"), found, location));
    EXPECT_FALSE(found);
    ASSERT_TRUE(db.GetLocationBySerial(QStringLiteral("S5"), found, location));
    EXPECT_TRUE(found);
    EXPECT_TRUE(location.startsWith(QStringLiteral("TWIN")));
    ASSERT_TRUE(db.GetLocationBySIM(QStringLiteral("+341"), found, location));
    EXPECT_EQ(location, QStringLiteral("NEW"));
    EXPECT_FALSE(db.GetLocationBySIM(QString(), found, location));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

// Dormant rows are ignored, so the serial and SIM of a retired unit can be given to a new one. A
// value held by an active row returns false and sets an "in use" error.
TEST_F(UnitsTest, SerialsAndSimsOfDormantUnitsAreFree)
{
    InsertUnit(QStringLiteral("OLD"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"), true);
    InsertUnit(QStringLiteral("NOW"), QStringLiteral("North"), QStringLiteral("S2"), QStringLiteral("+342"));
    EXPECT_TRUE(db.IsSerialFree(QStringLiteral("S1")));
    EXPECT_TRUE(db.IsSIMFree(QStringLiteral("+341")));
    EXPECT_FALSE(db.IsSerialFree(QStringLiteral("S2")));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SERIAL_IN_USE);
    EXPECT_FALSE(db.IsSIMFree(QStringLiteral("+342")));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SIM_IN_USE);
}

TEST_F(UnitsTest, ReadsTheSimAndLockOfActiveLocationsOnly)
{
    InsertUnit(QStringLiteral("A"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"));
    InsertUnit(QStringLiteral("D"), QStringLiteral("North"), QStringLiteral("S2"), QStringLiteral("+342"), true);
    // NOSIM gets only a LocationRef, so SIMNumber is NULL and Dormant takes its column default.
    // The failure is IDS_LOCATION_SIM_READ_FAILED rather than IDS_LOCATION_NOT_ACTIVE, so the row
    // still counts as active. sim is cleared on failure.
    Sql(QStringLiteral("INSERT INTO tKalvo (LocationRef) VALUES ('NOSIM')"));

    QString sim;
    ASSERT_TRUE(db.GetLocationSIM(QStringLiteral("A"), sim));
    EXPECT_EQ(sim, QStringLiteral("+341"));
    EXPECT_FALSE(db.GetLocationSIM(QStringLiteral("D"), sim));
    EXPECT_EQ(db.GetLastErrorId(), IDS_LOCATION_NOT_ACTIVE);
    EXPECT_FALSE(db.GetLocationSIM(QStringLiteral("NOSIM"), sim));
    EXPECT_EQ(db.GetLastErrorId(), IDS_LOCATION_SIM_READ_FAILED);
    EXPECT_TRUE(sim.isEmpty());

    // locked starts as true, so the first false proves the call wrote it. Lock and Free toggle the
    // flag, and reading a dormant location fails as not active.
    bool locked = true;
    ASSERT_TRUE(db.IsReportingLocked(QStringLiteral("A"), locked));
    EXPECT_FALSE(locked);
    ASSERT_TRUE(db.LockUnitReporting(QStringLiteral("A")));
    ASSERT_TRUE(db.IsReportingLocked(QStringLiteral("A"), locked));
    EXPECT_TRUE(locked);
    ASSERT_TRUE(db.FreeUnitReporting(QStringLiteral("A")));
    ASSERT_TRUE(db.IsReportingLocked(QStringLiteral("A"), locked));
    EXPECT_FALSE(locked);
    EXPECT_FALSE(db.IsReportingLocked(QStringLiteral("D"), locked));
    EXPECT_EQ(db.GetLastErrorId(), IDS_LOCATION_NOT_ACTIVE);
}

TEST_F(UnitsTest, StateChangesMustTouchExactlyOneRow)
{
    InsertUnit(QStringLiteral("A"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"));
    const struct
    {
        std::function<bool(const QString&)> change;
        int error;
    } cases[] = {
        {[&](const QString& l) { return db.SetUnitDormant(l); }, IDS_NO_ROW_CHANGED},
        {[&](const QString& l) { return db.SetUnitActive(l); }, IDS_UNIT_ACTIVE_NOT_SET},
        {[&](const QString& l) { return db.LockUnitReporting(l); }, IDS_UNIT_LOCK_NOT_SET},
        {[&](const QString& l) { return db.FreeUnitReporting(l); }, IDS_UNIT_FREE_NOT_SET},
    };
    // The cases run in order on one row, and each must succeed from the state the previous one
    // left. A missing location changes no row and gives that call's own error. An empty location
    // is a bad parameter before any query runs.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.change(QStringLiteral("A")));
        EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NO_ERROR);
        EXPECT_FALSE(c.change(QStringLiteral("MISSING")));
        EXPECT_EQ(db.GetLastErrorId(), c.error);
        EXPECT_FALSE(c.change(QString()));
        EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
    }
    ASSERT_TRUE(db.SetUnitDormant(QStringLiteral("A")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Dormant FROM tKalvo WHERE LocationRef = 'A'")).toInt(), 1);
}

// DeleteUnit removes the tKalvo row but not the tHistory row for the same location. Deleting an
// absent unit returns true, unlike the state changes, which fail when no row changes.
TEST_F(UnitsTest, DeletingAUnitKeepsItsHistory)
{
    InsertUnit(QStringLiteral("A"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"));
    Sql(QStringLiteral("INSERT INTO tHistory (LocationRef, Status) VALUES ('A', 'Leak')"));
    ASSERT_TRUE(db.DeleteUnit(QStringLiteral("A")));
    EXPECT_EQ(Count(QStringLiteral("tKalvo")), 0);
    EXPECT_EQ(Count(QStringLiteral("tHistory")), 1);
    EXPECT_TRUE(db.DeleteUnit(QStringLiteral("A")));
}

TEST_F(UnitsTest, ReadsAWholeUnitWithItsDisplayDates)
{
    // Columns are filled by position in schema order. AckMode is stored as the text of IDS_MESSAGE
    // and read back as 1. A date part of 1899-12-30 is dropped and only the time is shown. Dates
    // display as MM/dd/yy, so '2024-05-14 11:58:00' becomes "05/14/24" and "11:58:00".
    Sql(QStringLiteral("INSERT INTO tKalvo VALUES ('LOC', NULL, 'S1', '+341', 'N77', 21, 3.65, 3.5, 1, 0, 'TUE', "
                       "'1899-12-30 10:30:00', 3, 4, ?, '+3491', NULL, '2024-05-14 11:58:00', '2024-05-13 00:00:00', "
                       "'1899-12-30 23:01:02', '2024-05-14 11:57:00', 0, 1, 'note', 'u1', 'u2', NULL, 'u4', 'u5')"),
        {StringTable::Text(IDS_MESSAGE)});
    CKalvoInfo unit(QStringLiteral("LOC"));
    ASSERT_TRUE(db.GetUnitDetails(unit));
    EXPECT_TRUE(unit.m_DMA.isEmpty());
    EXPECT_EQ(unit.m_SerialNumber, QStringLiteral("S1"));
    EXPECT_EQ(unit.m_NoctalSerial, QStringLiteral("N77"));
    EXPECT_EQ(unit.m_GSMSignal, 21);
    EXPECT_FLOAT_EQ(unit.m_KalvoBattery, 3.65f);
    EXPECT_TRUE(unit.m_ReportingLocked);
    EXPECT_FALSE(unit.m_LoggerConnected);
    EXPECT_EQ(unit.m_ReportDay, QStringLiteral("TUE"));
    EXPECT_EQ(unit.m_ReportTime, QStringLiteral("10:30:00"));
    EXPECT_EQ(unit.m_RetryCount, 3);
    EXPECT_EQ(unit.m_RetryHours, 4);
    EXPECT_EQ(unit.m_AckMode, 1);
    EXPECT_EQ(unit.m_Tavr1, QStringLiteral("+3491"));
    EXPECT_TRUE(unit.m_Tavr2.isEmpty());
    EXPECT_EQ(unit.m_HostReportDate, QStringLiteral("05/14/24"));
    EXPECT_EQ(unit.m_HostReportTime, QStringLiteral("11:58:00"));
    EXPECT_EQ(unit.m_UnitReportDate, QStringLiteral("05/13/24"));
    EXPECT_EQ(unit.m_UnitReportTime, QStringLiteral("23:01:02"));
    EXPECT_FALSE(unit.m_Dormant);
    EXPECT_TRUE(unit.m_ChangedState);
    EXPECT_EQ(unit.m_Notes, QStringLiteral("note"));
    EXPECT_EQ(unit.m_UserField[0], QStringLiteral("u1"));
    EXPECT_TRUE(unit.m_UserField[2].isEmpty());
    EXPECT_EQ(unit.m_UserField[4], QStringLiteral("u5"));

    // The delivery-report text maps AckMode to 0.
    Sql(QStringLiteral("UPDATE tKalvo SET AckMode = ?"), {StringTable::Text(IDS_ACK_MODE_DELIVERY_REPORT)});
    ASSERT_TRUE(db.GetUnitDetails(unit));
    EXPECT_EQ(unit.m_AckMode, 0);

    // A missing location fails as not active and leaves AckMode at the constructor default of 2.
    CKalvoInfo missing(QStringLiteral("NOPE"));
    EXPECT_FALSE(db.GetUnitDetails(missing));
    EXPECT_EQ(db.GetLastErrorId(), IDS_LOCATION_NOT_ACTIVE);
    EXPECT_EQ(missing.m_AckMode, 2);
}

// Only ReportDay, ReportTime, RetryCount, RetryHours, AckMode, Tavr1 and Tavr2 take part in the
// comparison; Notes and SIMNumber differ without effect. Changing "MON" to "mon" breaks equality,
// so the day is compared with case.
TEST(KalvoInfoTest, ComparesTheSevenConfigurationFields)
{
    CKalvoInfo a(QStringLiteral("L"));
    EXPECT_EQ(a.m_AckMode, 2);
    EXPECT_EQ(a.m_LocationRef, QStringLiteral("L"));
    a.m_ReportDay = QStringLiteral("MON");
    CKalvoInfo b = a;
    b.m_Notes = QStringLiteral("other notes");
    b.m_SIMNumber = QStringLiteral("+34");
    EXPECT_TRUE(a.IsSameConfiguration(b));
    const std::function<void(CKalvoInfo&)> changes[] = {
        [](CKalvoInfo& i) { i.m_ReportDay = QStringLiteral("mon"); },
        [](CKalvoInfo& i) { i.m_ReportTime = QStringLiteral("10:00:00"); },
        [](CKalvoInfo& i) { i.m_RetryCount = 1; },
        [](CKalvoInfo& i) { i.m_RetryHours = 1; },
        [](CKalvoInfo& i) { i.m_AckMode = 1; },
        [](CKalvoInfo& i) { i.m_Tavr1 = QStringLiteral("+1"); },
        [](CKalvoInfo& i) { i.m_Tavr2 = QStringLiteral("+2"); },
    };
    for (const auto& change : changes) {
        CKalvoInfo c = a;
        change(c);
        EXPECT_FALSE(a.IsSameConfiguration(c));
    }
}

TEST_F(UnitsTest, NotesAndUserFields)
{
    InsertUnit(QStringLiteral("A"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"));
    ASSERT_TRUE(db.UpdateLocationNotes(QStringLiteral("A"), QStringLiteral("valve near the school")));
    QString notes;
    ASSERT_TRUE(db.GetLocationNotes(QStringLiteral("A"), notes));
    EXPECT_EQ(notes, QStringLiteral("valve near the school"));
    // Updating notes for a missing location fails with IDS_NOTES_NOT_UPDATED, while reading them
    // fails as not active.
    EXPECT_FALSE(db.UpdateLocationNotes(QStringLiteral("B"), QStringLiteral("x")));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NOTES_NOT_UPDATED);
    EXPECT_FALSE(db.GetLocationNotes(QStringLiteral("B"), notes));
    EXPECT_EQ(db.GetLastErrorId(), IDS_LOCATION_NOT_ACTIVE);

    Sql(QStringLiteral("UPDATE tKalvo SET UserField3 = 'three'"));
    std::unique_ptr<Recordset> fields;
    // One row of five columns comes back, UserField1 to UserField5 in order, so index 2 holds
    // UserField3.
    ASSERT_TRUE(db.GetUserFields(QStringLiteral("A"), fields));
    ASSERT_EQ(fields->RowCount(), 1);
    EXPECT_EQ(fields->FieldCount(), 5);
    EXPECT_EQ(fields->Text(2), QStringLiteral("three"));
}

// Times are set relative to the fixture's clock.now. 299 seconds counts as recent and 300 does
// not, so the window is strictly under five minutes. A report 60 seconds in the future is not
// recent. recent starts at the opposite of the expected value, so the call must write it.
TEST_F(UnitsTest, HasReportedRecentlyOnlyWithinFiveMinutesAndNotInTheFuture)
{
    InsertUnit(QStringLiteral("A"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"));
    const struct
    {
        int secondsAgo;
        bool recent;
    } cases[] = {{10, true}, {299, true}, {300, false}, {3600, false}, {-60, false}};
    for (const auto& c : cases) {
        Sql(QStringLiteral("UPDATE tKalvo SET LastReportDateTavrin = ?"), {clock.now.addSecs(-c.secondsAgo)});
        bool recent = !c.recent;
        ASSERT_TRUE(db.HasReportedRecently(QStringLiteral("A"), recent));
        EXPECT_EQ(recent, c.recent) << c.secondsAgo;
    }
}

// "north" is counted with "North", so DMA names match without case. An empty DMA counts the rows
// whose DMA is NULL. An unknown DMA returns true with a count of 0.
TEST_F(UnitsTest, CountsTheUnitsOfADmaOrWithoutOne)
{
    InsertUnit(QStringLiteral("A"), QStringLiteral("North"), QStringLiteral("S1"), QStringLiteral("+341"));
    InsertUnit(QStringLiteral("B"), QStringLiteral("north"), QStringLiteral("S2"), QStringLiteral("+342"));
    InsertUnit(QStringLiteral("C"), QString(), QStringLiteral("S3"), QStringLiteral("+343"));
    int count = 0;
    ASSERT_TRUE(db.GetUnitCountInDMA(QStringLiteral("North"), count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(db.GetUnitCountInDMA(QString(), count));
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(db.GetUnitCountInDMA(QStringLiteral("East"), count));
    EXPECT_EQ(count, 0);
}

} // namespace
