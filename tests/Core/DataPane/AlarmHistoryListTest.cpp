// The alarm history list: its rows, their order, and what its delete
// command removes and logs.

#include "Core/DataPane/AlarmHistoryCommands.h"
#include "Core/DataPane/AlarmHistoryRows.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/Shell/ListFilter.h"
#include "Support/RepeaterListFixture.h"

namespace {

// Three alarm events are inserted in the id order 10, 9, 100, with dates and texts chosen so that
// sorting by id, by date or by the second column gives a different order each time, and with one
// lower-case serial so that a case-sensitive sort would show.
class AlarmHistoryListTest : public RepeaterListFixture
{
protected:
    void SetUp() override
    {
        RepeaterListFixture::SetUp();
        app.m_DateFormatIndex = 1; // MM/DD/YY
        // The arguments after the id give the nine shown columns in order: serial alphabet,
        // repeater identity, repeater serial, repeater SIM, date, message type, repeater alarm and
        // logger alarm.
        AddAlarm(10, QStringLiteral("AB12CD34 (a)"), QStringLiteral("E1"), QStringLiteral("R0001"),
                 QStringLiteral("+34600000001"), QStringLiteral("2024-05-02 08:30:00"), QStringLiteral("Programado"),
                 QStringLiteral("Bateria Baja,Baja Señal GSM"), QStringLiteral("Fuga"));
        // Event 9 is the latest and has a lower-case serial, so its place depends on whether the
        // comparison ignores case.
        AddAlarm(9, QStringLiteral("ab12cd35 (b)"), QStringLiteral("E2"), QStringLiteral("R0002"),
                 QStringLiteral("+34600000002"), QStringLiteral("2024-05-03 07:00:00"), QStringLiteral("No Programado"),
                 QString(), QStringLiteral("Baja Señal RF"));
        // Event 100 falls on the last second of 2023 and has empty alarm texts. As text, "100"
        // would sort between "10" and "9"; as a number it sorts last.
        AddAlarm(100, QStringLiteral("AB12CD36 (c)"), QStringLiteral("E1"), QStringLiteral("R0001"),
                 QStringLiteral("+34600000001"), QStringLiteral("2023-12-31 23:59:59"), QStringLiteral("Programado"),
                 QString(), QString());
    }

    std::vector<DataPaneRow> Fill() { return RepeaterListFixture::Fill(DisplayKind::AlarmsFolder); }
};

TEST_F(AlarmHistoryListTest, RowsShowTheEventsInIdOrderThroughTheDateAndRepeaterFilters)
{
    std::vector<DataPaneRow> rows = Fill();
    EXPECT_EQ(Column(rows, 0), (QStringList{"9", "10", "100"}));
    EXPECT_EQ(rows[1].texts,
              (QStringList{"10", "AB12CD34 (a)", "E1", "R0001", "+34600000001", "05/02/24 08:30:00", "Programado",
                           "Bateria Baja,Baja Señal GSM", "Fuga"}));
    EXPECT_EQ(rows[1].Image(0), -1);

    // Index 2 shows the same times as yyyy/MM/dd, so the column can be checked without the row
    // order changing.
    app.m_DateFormatIndex = 2;
    EXPECT_EQ(Column(Fill(), 5), (QStringList{"2024/05/03 07:00:00", "2024/05/02 08:30:00", "2023/12/31 23:59:59"}));

    // The last day of the range counts whole.
    ListFilter& filter = app.GetListFilter();
    // Event 10 at 08:30 on the end day is kept. Event 100, on the day before the start, and event
    // 9, on the day after the end, both drop out.
    filter.SetDateRange(QDate(2024, 1, 1), QDate(2024, 5, 2));
    EXPECT_EQ(Column(Fill(), 0), QStringList{"10"});
    filter.SetDateRange(QDate(2023, 12, 31), QDate(2024, 5, 3));
    EXPECT_EQ(Column(Fill(), 0), (QStringList{"9", "10", "100"}));
    // Events 10 and 100 share this SIM, and the new range leaves out 100's date, so only 10 passes
    // both filters.
    filter.SetRepeaterSim(QStringLiteral("+34600000001"));
    filter.SetDateRange(QDate(2024, 5, 2), QDate(2024, 5, 3));
    EXPECT_EQ(Column(Fill(), 0), QStringList{"10"});
}

TEST_F(AlarmHistoryListTest, IdsSortAsNumbersDatesByTimeAndTextsWithoutCase)
{
    std::vector<DataPaneRow> rows = Fill();
    const RowCompare compare = DisplayModes::Find(DisplayKind::AlarmsFolder)->compare;
    ASSERT_EQ(compare, &AlarmHistoryRows::CompareAlarmHistoryRows);
    struct Case
    {
        int column;
        bool ascending;
        QStringList ids;
    };
    // The cases run in turn over the same vector, so each sort starts from the order the last one
    // left. Column 1 ascending gives 34, 35, 36, which holds only when case is ignored. Column 6
    // puts "No Programado" before "Programado".
    const Case cases[] = {
        {0, false, {"100", "10", "9"}},
        {0, true, {"9", "10", "100"}},
        // 12/31/23, 05/02/24, 05/03/24: by time, not by the texts shown.
        {5, true, {"100", "10", "9"}},
        {5, false, {"9", "10", "100"}},
        {1, true, {"10", "9", "100"}},
        {6, true, {"9", "10", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SortRows(rows, compare, c.column, c.ascending);
        EXPECT_EQ(Column(rows, 0), c.ids);
    }
    // A row with no texts, or a column past the ninth, makes the comparison return equal rather
    // than fail.
    EXPECT_EQ(compare(rows[0], DataPaneRow(), 0, true), 0);
    EXPECT_EQ(compare(rows[0], rows[1], 9, true), 0);
}

TEST_F(AlarmHistoryListTest, DeletingAnEventLogsItsShownTextsAndTellsTheAlarmViews)
{
    AlarmHistoryCommands commands(*document);
    const DataPaneRow row = Fill().at(1); // event 10
    ui.answers.enqueue(UserInterface::Answer::Yes);

    // The single queued Yes answers the confirmation question, and the command then deletes event
    // 10.
    EXPECT_TRUE(commands.OnDatapanealarmhistoryDeleteselectedalarmhistory(row));

    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("¿Esta seguro?")});
    EXPECT_EQ(Count("tAlarmHistory"), 2);
    EXPECT_EQ(Count("tAlarmHistory WHERE EventID = 10"), 0);
    const QStringList lines = LinesWith(ActivityLog(), QStringLiteral("DeleteAlarmHistoryByID (Deleted)"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(
        "|OnDatapanealarmhistoryDeleteselectedalarmhistory|DeleteAlarmHistoryByID (Deleted)|ID: 10, Alfabeto_Serie "
        "Noctal: AB12CD34 (a), No.Id Sendra SMS: E1, No SIM Sendra SMS: +34600000001, Fecha Registro: 05/02/24 "
        "08:30:00, Tipo Mensaje: Programado, Tipo Alarma Sendra SMS: Bateria Baja,Baja Señal GSM, Tipo Alarma "
        "Noctal: Fuga")))
        << qPrintable(lines[0]);
    ASSERT_EQ(view.hints.size(), 1);
    EXPECT_EQ(view.hints[0].hint, HINT_ALARMS_CHANGED);
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(AlarmHistoryListTest, AnEventThatCannotBeDeletedIsToldAndNotLoggedAsDeleted)
{
    AlarmHistoryCommands commands(*document);
    // The row of event 9 is taken before that event is removed directly in the database, so the
    // command later acts on an id that is already gone.
    const DataPaneRow row = Fill().at(0);
    Exec(QStringLiteral("DELETE FROM tAlarmHistory WHERE EventID = 9"));
    ui.answers.enqueue(UserInterface::Answer::Yes);
    ui.answers.enqueue(UserInterface::Answer::No);

    // The first call takes the Yes and fails on the missing event, which gives one error line and
    // one warning. The second call gets event 10, the new first row, but the No stops it, so the
    // table keeps two rows.
    EXPECT_FALSE(commands.OnDatapanealarmhistoryDeleteselectedalarmhistory(row));
    EXPECT_FALSE(commands.OnDatapanealarmhistoryDeleteselectedalarmhistory(Fill().at(0)));

    EXPECT_EQ(Count("tAlarmHistory"), 2);
    EXPECT_FALSE(ActivityLog().contains(QStringLiteral("(Deleted)")));
    EXPECT_EQ(LinesWith(ErrorLog(),
                        QStringLiteral("|DP|OnDatapanealarmhistoryDeleteselectedalarmhistory|Fallo al "
                                       "borrar SMS de la Base Datos.|"))
                  .size(),
              1);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("Fallo al borrar historico eventos"));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(AlarmHistoryListTest, AListThatCannotBeReadIsLoggedAsTheAlarmHistory)
{
    // With the table gone, the mode's build fails, and the error line is tagged with
    // ShowAlarmHistory and the alarm history text.
    Exec(QStringLiteral("DROP TABLE tAlarmHistory"));
    std::vector<DataPaneRow> rows;
    EXPECT_FALSE(
        DisplayModes::Find(DisplayKind::AlarmsFolder)->build(*document, CUpdateHint(DisplayKind::AlarmsFolder), rows));
    EXPECT_TRUE(rows.empty());
    const QStringList failed = LinesWith(ErrorLog(), QStringLiteral("|DP|ShowAlarmHistory|"));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].contains(QStringLiteral("|Fallo al leer Historico Alarmas desde Base Datos|")))
        << qPrintable(failed[0]);
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("Configuracion Repetidores")));
}

} // namespace
