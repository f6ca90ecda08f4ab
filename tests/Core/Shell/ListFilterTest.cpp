// The list filters' menu rules: the two toggle pairs that exclude each
// other, the switch-offs, and what start-up takes from the settings. Every
// change must be in the settings at once, so each case reads them back
// through a second settings object.

#include "Core/Shell/ListFilter.h"

#include "Core/Shell/RegistrySettings.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

using Flags = std::array<int, 4>; // leak only, no leak only, active only, inactive only

// Each test gets its own temporary folder, so the settings file starts absent and loading sees
// only values that the test itself stored.
class ListFilterTest : public ::testing::Test
{
protected:
    // The settings file lives in the per-test folder, so no run reads what another wrote; the
    // member initializer of settings calls File(), which needs folder to exist already.
    QString File() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }

    // The settings as the next run finds them.
    std::unique_ptr<CRegistrySettings> Reread() const
    {
        // A new object reading the same file sees only what has reached the disk, so a value held
        // only in memory by settings or filter would fail the comparison.
        auto reread = std::make_unique<CRegistrySettings>(File());
        reread->Load();
        return reread;
    }

    // Writes the four toggles in Flags order through the shared settings; the filter sees them
    // only after its next LoadFromSettings.
    void StoreToggles(const Flags& flags)
    {
        settings.SetFilterLeakOnlyStatusFlag(flags[0]);
        settings.SetFilterNoLeakOnlyStatusFlag(flags[1]);
        settings.SetFilterByActiveLoggerStatusFlag(flags[2]);
        settings.SetFilterByInActiveLoggerStatusFlag(flags[3]);
    }

    static Flags TogglesOf(const ListFilter& f)
    {
        // Same order as Flags, so one EXPECT_EQ compares the whole state and a mismatch prints all
        // four values.
        return {f.m_bFilterLeakOnly, f.m_bFilterNoLeakOnly, f.m_bFilterActiveOnly, f.m_bFilterInactiveOnly};
    }

    static Flags TogglesOf(const CRegistrySettings& s)
    {
        return {s.GetFilterLeakOnlyStatusFlag(), s.GetFilterNoLeakOnlyStatusFlag(),
                s.GetFilterByActiveLoggerStatusFlag(), s.GetFilterByInActiveLoggerStatusFlag()};
    }

    // Members are built in declaration order: folder must exist before settings takes its file
    // path, and settings before filter, which is built on it.
    QTemporaryDir folder;
    CRegistrySettings settings{File()};
    ListFilter filter{settings};
};

// One click on a filter menu item: which toggle, the check mark it showed, and the four flags
// before and after in Flags order.
struct ToggleCase
{
    const char* name;
    // Called through a pointer to member, so one loop drives all four toggles.
    void (ListFilter::*toggle)(bool);
    // The check mark the item showed when clicked; true means the click switches that filter off.
    bool checked;
    Flags before;
    Flags after;
};

// Each pair excludes only its own partner. In "no leak only turns leak off", {1, 0, 1, 0} becomes
// {0, 1, 1, 0}: leak only clears, no leak only sets, and active only stays on because it belongs
// to the other pair.
const ToggleCase kToggleCases[] = {
    {"leak only comes on", &ListFilter::ToggleLeakOnly, false, {0, 0, 0, 0}, {1, 0, 0, 0}},
    {"leak only turns no leak off", &ListFilter::ToggleLeakOnly, false, {0, 1, 0, 0}, {1, 0, 0, 0}},
    {"leak only goes off alone", &ListFilter::ToggleLeakOnly, true, {1, 0, 0, 0}, {0, 0, 0, 0}},
    {"no leak only turns leak off", &ListFilter::ToggleNoLeakOnly, false, {1, 0, 1, 0}, {0, 1, 1, 0}},
    {"no leak only goes off alone", &ListFilter::ToggleNoLeakOnly, true, {0, 1, 0, 1}, {0, 0, 0, 1}},
    // The item's check mark decides, not the flag: a checked item goes off
    // and leaves the other of its pair as it is.
    {"a checked item only goes off", &ListFilter::ToggleLeakOnly, true, {0, 1, 0, 0}, {0, 1, 0, 0}},
    {"active only turns inactive off", &ListFilter::ToggleActiveOnly, false, {1, 0, 0, 1}, {1, 0, 1, 0}},
    {"active only goes off alone", &ListFilter::ToggleActiveOnly, true, {0, 0, 1, 0}, {0, 0, 0, 0}},
    {"inactive only turns active off", &ListFilter::ToggleInactiveOnly, false, {0, 1, 1, 0}, {0, 1, 0, 1}},
    {"inactive only goes off alone", &ListFilter::ToggleInactiveOnly, true, {0, 0, 0, 1}, {0, 0, 0, 0}},
};

} // namespace

TEST_F(ListFilterTest, TogglePairsExcludeEachOtherAndAreStoredAtOnce)
{
    // All cases share one fixture; StoreToggles writes all four flags, so nothing from the
    // previous case survives into the next.
    for (const ToggleCase& c : kToggleCases) {
        SCOPED_TRACE(c.name);
        StoreToggles(c.before);
        // Reloading puts the before flags into the filter, whose members would otherwise still
        // hold the previous case's result.
        filter.LoadFromSettings();
        (filter.*c.toggle)(c.checked);
        EXPECT_EQ(TogglesOf(filter), c.after);
        // The same expectation on disk: the toggle must have written every changed flag, not only
        // updated the filter.
        EXPECT_EQ(TogglesOf(*Reread()), c.after);
    }
}

// SetFilterDate takes the two display dates and then the two query dates; switching the range off
// clears all four in the filter but writes only the flag.
TEST_F(ListFilterTest, SwitchingTheDateRangeOffKeepsTheStoredDates)
{
    settings.SetFilterDateStatusFlag(1);
    settings.SetFilterDate(QStringLiteral("02/05/24"), QStringLiteral("03/05/24"), QStringLiteral("2024/5/2"),
                           QStringLiteral("2024/5/3"));
    filter.LoadFromSettings();
    EXPECT_EQ(filter.m_FilterDateStartQuery, QStringLiteral("2024/5/2"));
    // IsAnyOn follows the date flag here, as no other filter is on.
    EXPECT_TRUE(filter.IsAnyOn());

    filter.SwitchOffDateRange();
    EXPECT_EQ(filter.m_bFilterDate, 0);
    EXPECT_TRUE(filter.m_FilterDateStart.isEmpty());
    EXPECT_TRUE(filter.m_FilterDateEnd.isEmpty());
    EXPECT_TRUE(filter.m_FilterDateStartQuery.isEmpty());
    EXPECT_TRUE(filter.m_FilterDateEndQuery.isEmpty());
    EXPECT_FALSE(filter.IsAnyOn());
    const auto stored = Reread();
    EXPECT_EQ(stored->GetFilterDateStatusFlag(), 0);
    EXPECT_EQ(stored->GetFilterDateStartQueryString(), QStringLiteral("2024/5/2"));
    // One query string and one display string are read back, one of each pair, and both are still
    // stored.
    EXPECT_EQ(stored->GetFilterDateEndString(), QStringLiteral("03/05/24"));
}

// Unlike the date range, switching off here also empties the stored text, as the reread shows.
TEST_F(ListFilterTest, SwitchingTheLocationNumberOffForgetsItsText)
{
    settings.SetFilterLocationNumberStatusFlag(1);
    settings.SetFilterLocationNumberString(QStringLiteral("L-7"));
    filter.LoadFromSettings();
    EXPECT_EQ(filter.m_FilterLocationNumber, QStringLiteral("L-7"));

    filter.SwitchOffLocationNumber();
    EXPECT_EQ(filter.m_bFilterLocationNumber, 0);
    EXPECT_TRUE(filter.m_FilterLocationNumber.isEmpty());
    const auto stored = Reread();
    EXPECT_EQ(stored->GetFilterLocationNumberStatusFlag(), 0);
    EXPECT_TRUE(stored->GetFilterLocationNumberString().isEmpty());
}

TEST_F(ListFilterTest, SwitchingTheRepeaterNumberOffTakesTheSimFilterFirst)
{
    struct Case
    {
        const char* name;
        int sim;
        int serial;
        int simAfter;
        int serialAfter;
        bool simTextKept;
        bool serialTextKept;
    };
    // Trace of "both": the SIM flag and its text go, while the serial flag stays 1 and keeps its
    // text; the serial filter alone goes off with both texts, and with neither flag on nothing is
    // touched.
    const Case cases[] = {
        {"SIM filter", 1, 0, 0, 0, false, true},
        // The serial filter lists by the SIM it looked up: both texts go.
        {"serial filter", 0, 1, 0, 0, false, false},
        {"both: the SIM filter only", 1, 1, 0, 1, false, true},
        {"neither: nothing changes", 0, 0, 0, 0, true, true},
    };
    const QString sim = QStringLiteral("+34600000020");
    const QString serial = QStringLiteral("00012345");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four values are written each round, so a case's outcome does not depend on the one
        // before.
        settings.SetFilterSendraSMSSIMStatusFlag(c.sim);
        settings.SetFilterSendraSMSSerialStatusFlag(c.serial);
        settings.SetFilterSendraSMSSIMString(sim);
        settings.SetFilterSendraSMSSerialString(serial);
        // Clears the in-memory texts so a text from the previous case cannot remain, whatever
        // loading does with a text whose flag is off.
        filter.m_FilterSendraSim.clear();
        filter.m_FilterSendraSerial.clear();
        filter.LoadFromSettings();
        // The repeater counts as on when either flag is set.
        EXPECT_EQ(filter.IsRepeaterOn(), c.sim || c.serial);

        filter.SwitchOffRepeaterNumber();
        EXPECT_EQ(filter.m_bFilterSendraSim, c.simAfter);
        EXPECT_EQ(filter.m_bFilterSendraSerial, c.serialAfter);
        const auto stored = Reread();
        EXPECT_EQ(stored->GetFilterSendraSMSSIMStatusFlag(), c.simAfter);
        EXPECT_EQ(stored->GetFilterSendraSMSSerialStatusFlag(), c.serialAfter);
        // A cleared text reads back as an empty QString.
        EXPECT_EQ(stored->GetFilterSendraSMSSIMString(), c.simTextKept ? sim : QString());
        EXPECT_EQ(stored->GetFilterSendraSMSSerialString(), c.serialTextKept ? serial : QString());
    }
}

// The texts are stored while no flag has been set, so loading must leave every text empty and no
// filter on.
TEST_F(ListFilterTest, StartUpTakesATextOnlyWithItsFlag)
{
    settings.SetFilterDate(QStringLiteral("02/05/24"), QStringLiteral("03/05/24"), QStringLiteral("2024/5/2"),
                           QStringLiteral("2024/5/3"));
    settings.SetFilterLocationNumberString(QStringLiteral("L-7"));
    settings.SetFilterSendraSMSSIMString(QStringLiteral("+34600000020"));
    settings.SetFilterSendraSMSSerialString(QStringLiteral("00012345"));
    filter.LoadFromSettings();
    EXPECT_FALSE(filter.IsAnyOn());
    EXPECT_TRUE(filter.m_FilterDateStartQuery.isEmpty());
    EXPECT_TRUE(filter.m_FilterLocationNumber.isEmpty());
    EXPECT_TRUE(filter.m_FilterSendraSim.isEmpty());

    // The serial filter brings the SIM number it was looked up with.
    settings.SetFilterSendraSMSSerialStatusFlag(1);
    // Only the serial flag is on, yet the SIM text is loaded too.
    filter.LoadFromSettings();
    EXPECT_TRUE(filter.IsRepeaterOn());
    EXPECT_EQ(filter.m_FilterSendraSerial, QStringLiteral("00012345"));
    EXPECT_EQ(filter.m_FilterSendraSim, QStringLiteral("+34600000020"));
    EXPECT_TRUE(filter.IsAnyOn());
}
