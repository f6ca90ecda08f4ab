// The branch of DMAs and unit locations over a fresh database: which units
// a DMA item lists, and how a unit's popup opens (greyed entries, the lock
// tick, the submenu of stored histograms).

#include "Core/LocationPane/DmaBranch.h"

#include "Core/Shell/CommandIds.h"
#include "UnitFixture.h"

namespace {

// LocationRef of every unit and histogram these tests add; the popup is always read for it.
const QString kLocation = QStringLiteral("LOC-001");
// The unit's SIM, which AddOutgoing also uses so that the queued command is found as waiting for
// this unit.
const QString kSim = QStringLiteral("+34600000002");

class DmaBranchTest : public UnitFixture
{
protected:
    // The UPDATE has no WHERE and sets ReportingLocked on every tKalvo row, so it relies on this
    // unit being the only one in the table.
    void AddTheUnit(bool dormant, bool reportingLocked = false)
    {
        AddUnit({kLocation, QStringLiteral("Norte"), QStringLiteral("K0001"), kSim, 3600, dormant});
        Sql(QStringLiteral("UPDATE tKalvo SET ReportingLocked = ?"), {reportingLocked ? 1 : 0});
    }

    // A null type is stored as SQL NULL. Rows get ids in the order they are added, as the
    // histogram test expects (the second insert has id 2).
    void AddHistogram(const char* dateTime, const QVariant& type)
    {
        Sql(QStringLiteral("INSERT INTO tHistogram (LocationRef, DateTime, Type) VALUES (?, ?, ?)"),
            {kLocation, QString::fromLatin1(dateTime), type});
    }

    // Appending " (dormant)" to each label lets one list comparison check both the location and
    // its dormant flag.
    QStringList Locations(const QString& dma)
    {
        QList<DmaLocationRow> rows;
        EXPECT_TRUE(DmaBranch::ReadDmaLocations(doc, dma, 0, rows));
        QStringList labels;
        for (const DmaLocationRow& row : rows)
            labels << row.location + (row.dormant ? QStringLiteral(" (dormant)") : QString());
        return labels;
    }
};

// Only the exact label "General" means "no DMA". "GENERAL" is taken as a named DMA and finds the
// unit stored as "general", so that name comparison ignores case.
TEST_F(DmaBranchTest, GeneralListsTheUnitsWithoutDmaAndAnyOtherLabelIsANamedDma)
{
    AddUnit({QStringLiteral("A"), QString(), QStringLiteral("S1"), QStringLiteral("+1")});
    AddUnit({QStringLiteral("B"), QStringLiteral("general"), QStringLiteral("S2"), QStringLiteral("+2"), 60, true});
    AddUnit({QStringLiteral("C"), QStringLiteral("Norte"), QStringLiteral("S3"), QStringLiteral("+3")});

    EXPECT_EQ(Locations(QStringLiteral("General")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(Locations(QStringLiteral("GENERAL")), QStringList{QStringLiteral("B (dormant)")});
    EXPECT_EQ(Locations(QStringLiteral("Norte")), QStringList{QStringLiteral("C")});
}

TEST_F(DmaBranchTest, ADmaWithAnEmptyLabelListsNothingAndTheFailureIsLogged)
{
    // The stale row shows that a failed read still clears the output list, not just leaves it
    // unfilled.
    QList<DmaLocationRow> rows{{QStringLiteral("stale"), false}};
    EXPECT_FALSE(DmaBranch::ReadDmaLocations(doc, QString(), 0, rows));
    EXPECT_TRUE(rows.isEmpty());
    const QString log = ReadLog(QStringLiteral("ErrorLog.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("FillDMA")));
    EXPECT_TRUE(log.contains(QStringLiteral("Location Pane")));
}

// Show filters 0 to 5 map both ways. Filter 6 falls back to SHOW_ALL, and a command that is not a
// show command gives -1.
TEST_F(DmaBranchTest, TheShowCommandsAndTheirFilters)
{
    const struct
    {
        int command;
        int filter;
    } showCases[] = {
        {ID_DMA_SHOW_ALL, 0},        {ID_DMA_SHOW_LOWBATTERYONLY, 1}, {ID_DMA_SHOW_LEAKONLY, 2},
        {ID_DMA_SHOW_LATEREPORT, 3}, {ID_DMA_SHOW_INCORRECTTIME, 4},  {ID_DMA_SHOW_CHANGEDSTATE, 5},
    };
    for (const auto& c : showCases) {
        EXPECT_EQ(DmaBranch::FilterOfShowCommand(c.command), c.filter);
        EXPECT_EQ(DmaBranch::ShowCommandOfFilter(c.filter), c.command);
    }
    EXPECT_EQ(DmaBranch::ShowCommandOfFilter(6), ID_DMA_SHOW_ALL);
    EXPECT_EQ(DmaBranch::FilterOfShowCommand(ID_DMA_BATCHREPORTTIME), -1);

    // The level commands come in a different order from the show filters. For example,
    // kLevelFilterCommands[1] maps to filter 5, not 1.
    const int levelFilters[] = {0, 5, 4, 2, 3, 1};
    for (int flag = 0; flag < 6; ++flag)
        EXPECT_EQ(DmaBranch::FilterOfLevelCommand(DmaBranch::kLevelFilterCommands[flag]), levelFilters[flag]);
}

// The stored lock is 1, yet a unit marked dormant reports locked as false and leaves lockState at
// true. Only MAKEACTIVE and VIEW_HISTOGRAM stay enabled among the listed commands, and the one
// histogram is still offered.
TEST_F(DmaBranchTest, ADormantUnitGetsOnlyActivationHistoryAndPurgeButKeepsItsHistograms)
{
    AddTheUnit(true, true);
    AddHistogram("2024-05-10 08:00:00", QStringLiteral("RH"));
    bool lockState = true;

    const UnitPopupState popup = DmaBranch::ReadUnitPopup(doc, kLocation, true, lockState);

    QList<int> greyed = popup.greyed;
    std::sort(greyed.begin(), greyed.end());
    QList<int> expected{ID_COMMANDMENU_CONFIGURE,        ID_COMMAND_REQUESTCONFIGURATION,
                        ID_COMMANDMENU_SYNCHRONISETIME,  ID_COMMANDMENU_GETRECENTHISTOGRAM,
                        ID_COMMANDMENU_GETLEAKHISTOGRAM, ID_COMMANDMENU_MAKEINACTIVE,
                        ID_COMMAND_REPORTINGLOCKED};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(greyed, expected);
    EXPECT_EQ(popup.locked, std::optional<bool>(false));
    EXPECT_EQ(popup.histograms.size(), 1);
    EXPECT_TRUE(lockState) << "the popup of a dormant unit leaves the lock state";
}

// A queued "kcmd:free" or "kcmd:lock" outranks the stored flag. With nothing queued, the stored
// flag decides.
TEST_F(DmaBranchTest, TheLockTickShowsWhatAWaitingCommandAsksForElseTheStoredFlag)
{
    const struct
    {
        bool storedLocked;
        const char* waiting; // null: none
        bool ticked;
    } cases[] = {
        {true, "kcmd:free", false},
        {false, "kcmd:lock", true},
        {true, nullptr, true},
        {false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waiting ? c.waiting : "none");
        // Both tables are emptied each round, so the earlier case's unit and queued command cannot
        // affect this one.
        Sql(QStringLiteral("DELETE FROM tKalvo"));
        Sql(QStringLiteral("DELETE FROM tOutgoingMessages"));
        AddTheUnit(false, c.storedLocked);
        if (c.waiting)
            AddOutgoing(kLocation, kSim, QString::fromLatin1(c.waiting));
        // lockState starts opposite to the expected tick, so the check below proves that the call
        // wrote it.
        bool lockState = !c.ticked;

        const UnitPopupState popup = DmaBranch::ReadUnitPopup(doc, kLocation, false, lockState);

        EXPECT_EQ(popup.locked, std::optional<bool>(c.ticked));
        EXPECT_EQ(lockState, c.ticked);
        // An active unit with no histograms greys only these two commands.
        EXPECT_EQ(popup.greyed, (QList<int>{ID_COMMANDMENU_MAKEACTIVE, ID_VIEW_HISTOGRAM}));
    }
}

TEST_F(DmaBranchTest, AnUnreadableLockFlagLeavesTheTickAsTheMenuHasIt)
{
    // Marked active in the tree, dormant in the database.
    AddTheUnit(true);
    // Here locked has no value, yet lockState still comes back false. The Spanish message is the
    // logged failure.
    bool lockState = true;
    const UnitPopupState popup = DmaBranch::ReadUnitPopup(doc, kLocation, false, lockState);
    EXPECT_FALSE(popup.locked.has_value());
    EXPECT_FALSE(lockState);
    EXPECT_TRUE(
        ReadLog(QStringLiteral("ErrorLog.log")).contains(QStringLiteral("Fallo al Bloquear el Envio de Datos")));
}

// Entries are sorted newest first, with day-first dates and two-digit years. Type "LH" adds "
// (Fuga)", while "RH" and NULL add nothing. histogramId is the row id, and commandId is
// ID_HISTOGRAM_FIRST plus the position, so the third entry gets +2.
TEST_F(DmaBranchTest, TheHistogramSubmenuListsTheNewestThousandWithTheirIds)
{
    AddTheUnit(false);
    AddHistogram("2024-05-10 08:00:00", QVariant());
    AddHistogram("2024-05-11 09:30:00", QStringLiteral("LH"));
    AddHistogram("2024-05-09 07:00:00", QStringLiteral("RH"));

    bool lockState = false;
    UnitPopupState popup = DmaBranch::ReadUnitPopup(doc, kLocation, false, lockState);
    ASSERT_EQ(popup.histograms.size(), 3);
    // In the operator's date form (day first unless changed).
    EXPECT_EQ(popup.histograms.at(0).label, QStringLiteral("11/05/24 09:30:00 (Fuga)"));
    EXPECT_EQ(popup.histograms.at(1).label, QStringLiteral("10/05/24 08:00:00"));
    EXPECT_EQ(popup.histograms.at(2).label, QStringLiteral("09/05/24 07:00:00"));
    EXPECT_EQ(popup.histograms.at(0).histogramId, 2);
    EXPECT_EQ(popup.histograms.at(1).histogramId, 1);
    EXPECT_EQ(popup.histograms.at(2).commandId, ID_HISTOGRAM_FIRST + 2);
    EXPECT_FALSE(popup.greyed.contains(ID_VIEW_HISTOGRAM));

    Sql(QStringLiteral("DELETE FROM tHistogram"));
    // Inserts 1001 rows, i = 0..1000, one minute apart from midnight. The newest 1000 are kept, so
    // the last entry is i = 1 at 00:01 and i = 0 is dropped. Command ids run from
    // ID_HISTOGRAM_FIRST to ID_HISTOGRAM_LAST.
    Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                       "INSERT INTO tHistogram (LocationRef, DateTime, Type) "
                       "SELECT ?, datetime('2024-01-01 00:00:00', '+' || i || ' minutes'), 'RH' FROM n"),
        {kLocation});
    popup = DmaBranch::ReadUnitPopup(doc, kLocation, false, lockState);
    ASSERT_EQ(popup.histograms.size(), 1000);
    EXPECT_EQ(popup.histograms.first().commandId, ID_HISTOGRAM_FIRST);
    EXPECT_EQ(popup.histograms.last().commandId, ID_HISTOGRAM_LAST);
    EXPECT_EQ(popup.histograms.last().label, QStringLiteral("01/01/24 00:01:00")) << "the oldest has no entry";
}

} // namespace
