// The list filter dialogs' logic over a fresh database: what each OK sets
// and writes, what the lists then read, the repeater options and the
// filters-information boxes with the other dialogs answered as an operator
// would. Dates sit on days 12 or lower, so a day and month swapped would
// still be a valid, different date and show.

#include "Core/Database/Recordset.h"
#include "Core/Dialogs/DateRangeFilter.h"
#include "Core/Dialogs/FiltersInformation.h"
#include "Core/Dialogs/LocationNumberFilter.h"
#include "Core/Dialogs/RepeaterNumberFilter.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/SentSmsRecord.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"

namespace {

// Each test works on a fresh database and settings. filter is the fixture's list filter, which the
// dialogs under test change.
class ListFilterDialogsTest : public DatabaseFixture
{
protected:
    ListFilterDialogsTest()
    {
        // Counts only the view updates that carry HINT_LOGGERS_CHANGED, so a test can tell how
        // many times a dialog asked the lists to reload.
        QObject::connect(&doc, &CTavrinDoc::ViewsUpdated, [this](QObject*, int hint, CUpdateHint*) {
            if (hint == HINT_LOGGERS_CHANGED)
                ++refreshes;
        });
    }

    // The settings as the next run reads them.
    std::unique_ptr<CRegistrySettings> Stored() const
    {
        // A new settings object loaded from the copied file sees only what the dialogs wrote out,
        // not what the in-memory filter holds.
        auto stored = std::make_unique<CRegistrySettings>(copy.PathOf(QStringLiteral("Tavrin.conf")));
        stored->Load();
        return stored;
    }

    void AddRepeater(const QVariant& sim, const QString& serial)
    {
        Sql(QStringLiteral("INSERT INTO tSMSRepeaterConfiguration (SMSTelNumber, SerialNumber) VALUES (?, ?)"),
            {sim, serial});
    }

    // Reads back the Message column of the sent list, which applies the current filter. A failed
    // read fails the test and yields an empty list.
    QStringList SentTexts()
    {
        std::unique_ptr<Recordset> rows;
        EXPECT_TRUE(db.GetSentMessages(rows, false));
        return rows ? rows->ColumnTexts(rows->FieldIndex(QStringLiteral("Message"))) : QStringList();
    }

    CTavrinDoc doc{Services()};
    int refreshes = 0;
};

TEST_F(ListFilterDialogsTest, ADateRangeIsKeptInBothFormsAndItsLastDayCountsWhole)
{
    // A temporary dialog is enough, because Accept writes straight into filter and the settings.
    DateRangeFilter(filter).Accept(QDate(2026, 3, 7), QDate(2026, 3, 9));

    // The display form is month first with a two-digit year. The query form is year/month/day
    // without leading zeros, so 7 March 2026 becomes "2026/3/7".
    EXPECT_EQ(filter.m_bFilterDate, 1);
    EXPECT_EQ(filter.m_FilterDateStart, QStringLiteral("03/07/26"));
    EXPECT_EQ(filter.m_FilterDateEnd, QStringLiteral("03/09/26"));
    EXPECT_EQ(filter.m_FilterDateStartQuery, QStringLiteral("2026/3/7"));
    EXPECT_EQ(filter.m_FilterDateEndQuery, QStringLiteral("2026/3/9"));
    const auto stored = Stored();
    EXPECT_EQ(stored->GetFilterDateStatusFlag(), 1);
    EXPECT_EQ(stored->GetFilterDateStartString(), QStringLiteral("03/07/26"));
    EXPECT_EQ(stored->GetFilterDateEndtQueryString(), QStringLiteral("2026/3/9"));

    // The lists read it: the start day from midnight, the end day to its
    // last second, and nothing of the day after.
    const auto sent = [this](const QDateTime& at, const QString& text) {
        CSentSmsRecord record(at, QStringLiteral("+34600000001"), text);
        ASSERT_TRUE(db.AddSentMessage(&record));
    };
    // Five messages around the range: one second before it, its first second, late on its last
    // day, just after it, and 3 July, the swapped reading of 7 March.
    sent(QDateTime(QDate(2026, 3, 6), QTime(23, 59, 59)), QStringLiteral("day before"));
    sent(QDateTime(QDate(2026, 3, 7), QTime(0, 0, 0)), QStringLiteral("first day"));
    sent(QDateTime(QDate(2026, 3, 9), QTime(23, 30, 0)), QStringLiteral("last day late"));
    sent(QDateTime(QDate(2026, 3, 10), QTime(0, 10, 0)), QStringLiteral("day after"));
    sent(QDateTime(QDate(2026, 7, 3), QTime(12, 0, 0)), QStringLiteral("day and month swapped"));
    // Only the two messages inside the range come back, newest first.
    EXPECT_EQ(SentTexts(), (QStringList{"last day late", "first day"}));

    // Reopened, the dialog starts from the range chosen.
    const DateRangeFilter reopened(filter);
    // The stored start wins over the today passed in, and the end follows the stored end.
    const QDate start = reopened.InitialStart(QDate(2026, 1, 2));
    EXPECT_EQ(start, QDate(2026, 3, 7));
    EXPECT_EQ(reopened.InitialEnd(start), QDate(2026, 3, 9));
}

TEST_F(ListFilterDialogsTest, WithoutAStoredRangeBothPickersStartToday)
{
    // With no stored range, both pickers start on the date given as today.
    const DateRangeFilter dialog(filter);
    const QDate today(2026, 2, 11);
    EXPECT_EQ(dialog.InitialStart(today), today);
    EXPECT_EQ(dialog.InitialEnd(today), today);
    // Format 0 puts the day first and format 2 the year first.
    EXPECT_EQ(DateRangeFilter::PickerFormat(0), QStringLiteral("dd'/'MM'/'yy"));
    EXPECT_EQ(DateRangeFilter::PickerFormat(2), QStringLiteral("yyyy'/'MM'/'dd"));
}

TEST_F(ListFilterDialogsTest, TheMenuSwitchOffKeepsTheStoredDatesButTheInformationDialogForgetsThem)
{
    DateRangeFilter(filter).Accept(QDate(2026, 3, 7), QDate(2026, 3, 9));
    // Switching off clears the query text and stores flag 0, but keeps the stored dates for the
    // next time. ClearDateRange empties them as well.
    filter.SwitchOffDateRange();
    EXPECT_TRUE(filter.m_FilterDateStartQuery.isEmpty());
    EXPECT_EQ(Stored()->GetFilterDateStatusFlag(), 0);
    EXPECT_EQ(Stored()->GetFilterDateStartQueryString(), QStringLiteral("2026/3/7"));

    DateRangeFilter(filter).Accept(QDate(2026, 3, 7), QDate(2026, 3, 9));
    filter.ClearDateRange();
    EXPECT_EQ(Stored()->GetFilterDateStatusFlag(), 0);
    EXPECT_TRUE(Stored()->GetFilterDateStartQueryString().isEmpty());
    EXPECT_TRUE(Stored()->GetFilterDateEndString().isEmpty());
}

TEST_F(ListFilterDialogsTest, LocationNumbersAreOfferedOnceWithoutTheHeadingText)
{
    for (const char* number : {"12", "12", "7", "location"})
        Sql(QStringLiteral("INSERT INTO tNoctal (Serial, LocationNumber) VALUES ('00000001', ?)"),
            {QString::fromLatin1(number)});
    // The column holds two equal numbers and the heading text. The choices hold each number once
    // and drop the heading.
    LocationNumberFilter dialog(filter, &doc);
    const QStringList choices = dialog.Choices();
    EXPECT_EQ(choices, (QStringList{"12", "7"}));
    // With no filter set, the first choice is preselected. After accepting "7", a new dialog
    // preselects index 1.
    EXPECT_EQ(dialog.InitialIndex(choices), 0);

    dialog.Accept(QStringLiteral("7"));
    EXPECT_EQ(filter.m_bFilterLocationNumber, 1);
    EXPECT_EQ(filter.m_FilterLocationNumber, QStringLiteral("7"));
    EXPECT_EQ(Stored()->GetFilterLocationNumberStatusFlag(), 1);
    EXPECT_EQ(Stored()->GetFilterLocationNumberString(), QStringLiteral("7"));
    EXPECT_EQ(LocationNumberFilter(filter, &doc).InitialIndex(choices), 1);

    // Unlike the date switch-off, switching off the location number also empties the stored text.
    filter.SwitchOffLocationNumber();
    EXPECT_EQ(Stored()->GetFilterLocationNumberStatusFlag(), 0);
    EXPECT_TRUE(Stored()->GetFilterLocationNumberString().isEmpty());

    // Without a database nothing is offered; an empty text is still taken.
    EXPECT_TRUE(LocationNumberFilter(filter, nullptr).Choices().isEmpty());
}

TEST_F(ListFilterDialogsTest, ARepeaterWithoutSerialIsOfferedBySimOnly)
{
    // Three repeaters: a complete one, one without a serial and one without a SIM. The SIM list
    // keeps an empty entry for the null SIM, while the serial list leaves out the empty serial.
    AddRepeater(QStringLiteral("+34600000020"), QStringLiteral("00012345"));
    AddRepeater(QStringLiteral("+34600000021"), QString());
    AddRepeater(QVariant(), QStringLiteral("00012399"));
    RepeaterNumberFilter dialog(filter, app.Services(), &doc);
    EXPECT_EQ(dialog.m_Sims, (QStringList{"+34600000020", "+34600000021", ""}));
    EXPECT_EQ(dialog.m_Serials, (QStringList{"00012345", "00012399"}));
    // Neither filter on: no option, both lists disabled.
    EXPECT_EQ(dialog.GetOption(), RepeaterNumberFilter::Option::None);
    EXPECT_FALSE(dialog.IsSimListEnabled());
    EXPECT_FALSE(dialog.IsSerialListEnabled());

    // OK without an option sets nothing.
    dialog.Accept(QStringLiteral("+34600000020"), QStringLiteral("00012345"));
    EXPECT_FALSE(filter.IsRepeaterOn());
}

TEST_F(ListFilterDialogsTest, ASerialFilterListsByItsRepeatersSimNumber)
{
    AddRepeater(QStringLiteral("+34600000020"), QStringLiteral("00012345"));
    RepeaterNumberFilter dialog(filter, app.Services(), &doc);
    dialog.ChooseSerialOption();
    EXPECT_TRUE(dialog.IsSerialListEnabled());
    EXPECT_FALSE(dialog.IsSimListEnabled());
    // Only the serial is given, and Accept looks up its SIM number and stores it with the serial.
    dialog.Accept(QString(), QStringLiteral("00012345"));

    EXPECT_EQ(filter.m_bFilterSendraSerial, 1);
    EXPECT_EQ(filter.m_FilterSendraSerial, QStringLiteral("00012345"));
    EXPECT_EQ(filter.m_FilterSendraSim, QStringLiteral("+34600000020"));
    EXPECT_EQ(Stored()->GetFilterSendraSMSSIMString(), QStringLiteral("+34600000020"));
    EXPECT_EQ(Stored()->GetFilterSendraSMSSerialStatusFlag(), 1);

    // The lists keep that repeater's messages only.
    for (const char* number : {"+34600000020", "+34600000099"}) {
        // Two messages, one to the repeater's number and one to another. The serial filter lists
        // only the first.
        CSentSmsRecord record(QDateTime(QDate(2026, 3, 7), QTime(8, 0)), QString::fromLatin1(number),
                              QString::fromLatin1(number));
        ASSERT_TRUE(db.AddSentMessage(&record));
    }
    EXPECT_EQ(SentTexts(), QStringList{"+34600000020"});

    // Reopened with the serial filter on: its option is taken, the SIM list
    // disabled; choosing the SIM option switches the serial filter off at
    // once, whatever the dialog's end.
    RepeaterNumberFilter reopened(filter, app.Services(), &doc);
    EXPECT_EQ(reopened.GetOption(), RepeaterNumberFilter::Option::Serial);
    EXPECT_FALSE(reopened.IsSimListEnabled());
    // The stored serial is the only one offered, so its index is 0.
    EXPECT_EQ(reopened.InitialSerialIndex(), 0);
    reopened.ChooseSimOption();
    EXPECT_EQ(filter.m_bFilterSendraSerial, 0);
    EXPECT_TRUE(filter.m_FilterSendraSim.isEmpty());
    EXPECT_EQ(Stored()->GetFilterSendraSMSSerialStatusFlag(), 0);
    EXPECT_TRUE(Stored()->GetFilterSendraSMSSIMString().isEmpty());
}

TEST_F(ListFilterDialogsTest, ASerialWithoutSimNumberStopsTheFilterWithANotice)
{
    AddRepeater(QStringLiteral("+34600000020"), QStringLiteral("00012345"));
    // Sets a serial filter first, so it can be seen switched off when the accepted serial has no
    // repeater row and therefore no SIM number.
    filter.SetRepeaterSerial(QStringLiteral("00012345"), QStringLiteral("+34600000020"));
    RepeaterNumberFilter dialog(filter, app.Services(), &doc);
    dialog.Accept(QString(), QStringLiteral("99999999"));

    ASSERT_EQ(ui.notices.size(), 1);
    // The notice text comes from the string table and is shown for 5 seconds with a warning icon.
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_FILTER_SERIAL_STOPPED));
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    EXPECT_FALSE(filter.IsRepeaterOn());
    EXPECT_EQ(Stored()->GetFilterSendraSMSSerialStatusFlag(), 0);
}

TEST_F(ListFilterDialogsTest, TheSimOptionTakesTheTypedNumber)
{
    RepeaterNumberFilter dialog(filter, app.Services(), &doc);
    // The serial filter is set after the dialog was built, and it is still cleared once the SIM
    // option is chosen and accepted.
    filter.SetRepeaterSerial(QStringLiteral("00012345"), QStringLiteral("+34600000020"));
    dialog.ChooseSimOption();
    // The typed SIM is taken as it is, even though it matches no repeater.
    dialog.Accept(QStringLiteral("+34600000077"), QStringLiteral("00012345"));
    EXPECT_EQ(filter.m_bFilterSendraSim, 1);
    EXPECT_EQ(filter.m_bFilterSendraSerial, 0);
    EXPECT_EQ(Stored()->GetFilterSendraSMSSIMString(), QStringLiteral("+34600000077"));
    EXPECT_EQ(Stored()->GetFilterSendraSMSSIMStatusFlag(), 1);
}

// --- The filters-information dialog -----------------------------------------

TEST_F(ListFilterDialogsTest, InformationShowsTheFiltersThatAreOn)
{
    // Turns on four filters of different kinds; the information dialog reads which ones are on
    // from filter.
    DateRangeFilter(filter).Accept(QDate(2026, 3, 7), QDate(2026, 3, 9));
    filter.SetLocationNumber(QStringLiteral("12"));
    filter.ToggleNoLeakOnly(false);
    filter.SetRepeaterSerial(QStringLiteral("00012345"), QStringLiteral("+34600000020"));
    // Format 0 puts the day first, so here the range shows as "07/03/26" while the filter itself
    // holds "03/07/26".
    app.m_DateFormatIndex = 0;

    const FiltersInformation info(filter, app.Services(), app.m_DateFormatIndex, &doc);
    EXPECT_TRUE(info.IsChecked(FiltersInformation::DateRange));
    EXPECT_TRUE(info.IsChecked(FiltersInformation::LocationNumber));
    EXPECT_FALSE(info.IsChecked(FiltersInformation::LeakOnly));
    EXPECT_TRUE(info.IsChecked(FiltersInformation::NoLeakOnly));
    EXPECT_FALSE(info.IsChecked(FiltersInformation::RepeaterSim));
    EXPECT_TRUE(info.IsChecked(FiltersInformation::RepeaterSerial));
    EXPECT_FALSE(info.IsChecked(FiltersInformation::ActiveOnly));
    EXPECT_EQ(info.m_StartDate, QStringLiteral("07/03/26"));
    EXPECT_EQ(info.m_EndDate, QStringLiteral("09/03/26"));
    EXPECT_EQ(info.m_LocationNumber, QStringLiteral("12"));
    // The dialog's SIM stays empty even though the serial filter holds one; only the serial box is
    // checked.
    EXPECT_TRUE(info.m_RepeaterSim.isEmpty());
    EXPECT_EQ(info.m_RepeaterSerial, QStringLiteral("00012345"));
}

TEST_F(ListFilterDialogsTest, InformationRunsTheDateDialogAndCancelLeavesTheBoxClear)
{
    FiltersInformation info(filter, app.Services(), app.m_DateFormatIndex, &doc);
    // No answer is set for the date dialog, so it ends without accepting: the box stays clear, the
    // filter stays off, and no refresh is sent.
    info.Click(FiltersInformation::DateRange, true);
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].name, DialogName::FilterDateRange);
    EXPECT_FALSE(info.IsChecked(FiltersInformation::DateRange));
    EXPECT_EQ(filter.m_bFilterDate, 0);
    EXPECT_EQ(refreshes, 0);

    app.m_DateFormatIndex = 1;
    // The second answer checks that the dialog is opened with the current date format index, then
    // accepts a range as an operator would.
    ui.dialogAnswers[DialogName::FilterDateRange] = [this](const DialogRequest& request) {
        EXPECT_EQ(request.inputs.value(DialogInput::DateFormatIndex).toInt(), 1);
        DateRangeFilter(filter).Accept(QDate(2026, 3, 7), QDate(2026, 3, 9));
        return DialogResult{true, {}};
    };
    info.Click(FiltersInformation::DateRange, true);
    EXPECT_TRUE(info.IsChecked(FiltersInformation::DateRange));
    // With format index 1 the start shows month first.
    EXPECT_EQ(info.m_StartDate, QStringLiteral("03/07/26"));
    EXPECT_EQ(refreshes, 1);

    // Unticking clears the range in the filter, the dialog and the stored settings, and sends a
    // second refresh.
    info.Click(FiltersInformation::DateRange, false);
    EXPECT_EQ(filter.m_bFilterDate, 0);
    EXPECT_TRUE(info.m_StartDate.isEmpty());
    EXPECT_TRUE(Stored()->GetFilterDateStartString().isEmpty());
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ListFilterDialogsTest, InformationPairsExcludeEachOther)
{
    filter.ToggleNoLeakOnly(false);
    FiltersInformation info(filter, app.Services(), app.m_DateFormatIndex, &doc);
    // Ticking leak only unticks no leak only, both in the dialog and in the stored flags.
    info.Click(FiltersInformation::LeakOnly, true);
    EXPECT_TRUE(info.IsChecked(FiltersInformation::LeakOnly));
    EXPECT_FALSE(info.IsChecked(FiltersInformation::NoLeakOnly));
    EXPECT_EQ(Stored()->GetFilterLeakOnlyStatusFlag(), 1);
    EXPECT_EQ(Stored()->GetFilterNoLeakOnlyStatusFlag(), 0);

    // Each click sends one refresh, so the three clicks give three.
    info.Click(FiltersInformation::InactiveOnly, true);
    info.Click(FiltersInformation::InactiveOnly, false);
    EXPECT_EQ(filter.m_bFilterInactiveOnly, 0);
    EXPECT_EQ(Stored()->GetFilterByInActiveLoggerStatusFlag(), 0);
    EXPECT_EQ(refreshes, 3);
}

TEST_F(ListFilterDialogsTest, InformationFollowsTheOptionChosenInTheRepeaterDialog)
{
    AddRepeater(QStringLiteral("+34600000020"), QStringLiteral("00012345"));
    FiltersInformation info(filter, app.Services(), app.m_DateFormatIndex, &doc);
    // The SIM box checked, but the operator chooses the serial in the dialog.
    ui.dialogAnswers[DialogName::FilterSendraSmsNumber] = [this](const DialogRequest&) {
        RepeaterNumberFilter dialog(filter, app.Services(), &doc);
        dialog.ChooseSerialOption();
        dialog.Accept(QString(), QStringLiteral("00012345"));
        return DialogResult{true, {}};
    };
    // The dialog's answer decides the boxes: afterwards the SIM box is clear and the serial box is
    // checked with the chosen serial.
    info.Click(FiltersInformation::RepeaterSim, true);
    EXPECT_FALSE(info.IsChecked(FiltersInformation::RepeaterSim));
    EXPECT_TRUE(info.IsChecked(FiltersInformation::RepeaterSerial));
    EXPECT_EQ(info.m_RepeaterSerial, QStringLiteral("00012345"));
    EXPECT_TRUE(info.m_RepeaterSim.isEmpty());

    // Unticking the serial turns the repeater filter off and empties the stored SIM. Two refreshes
    // are counted, one per click.
    info.Click(FiltersInformation::RepeaterSerial, false);
    EXPECT_FALSE(filter.IsRepeaterOn());
    EXPECT_TRUE(info.m_RepeaterSerial.isEmpty());
    EXPECT_TRUE(Stored()->GetFilterSendraSMSSIMString().isEmpty());
    EXPECT_EQ(refreshes, 2);
}

} // namespace
