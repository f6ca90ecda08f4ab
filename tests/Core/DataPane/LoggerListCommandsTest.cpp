// The commands of a location's leak events and of a logger's history: the
// rows they change, what they ask, the notes dialog they open, their log
// lines and the views they tell.

#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/LoggerListCommands.h"
#include "Core/Shell/DialogRequest.h"
#include "Support/LoggerListFixture.h"

#include <QFile>

namespace {

const QString kLogger = QStringLiteral("00001234 (a)");
const QString kArea = QStringLiteral("Norte");

class LoggerListCommandsTest : public LoggerListFixture
{
protected:
    void SetUp() override
    {
        LoggerListFixture::SetUp();
        // Set before each test so that the row and log dates can be checked as fixed texts. The
        // leak-state recount line below still shows 01/05/2024 for the first of May, so not every
        // date follows this choice.
        app.m_DateFormatIndex = 1; // MM/DD/YY
        // The pane is passed only as the sender, and the hint checks compare it by address. Every
        // test gets fresh commands over the fixture's document.
        commands = std::make_unique<LoggerListCommands>(*document, &pane);
    }

    // Fills the LOC1 location view and picks the row whose first column equals the id. When no row
    // matches, it records a failure but returns a default row, so the test keeps running and
    // reports its other expectations.
    DataPaneRow Event(int id)
    {
        for (const DataPaneRow& row : Fill(DisplayKind::UnitLocation, "LOC1"))
            if (row.texts[0] == QString::number(id))
                return row;
        ADD_FAILURE() << "no event " << id;
        return {};
    }
    // Reads one column of tHistory straight from the database rather than from a row, so a test
    // sees what a command really stored. For example, EventColumn(7, "Repaired") runs SELECT
    // Repaired FROM tHistory WHERE EventID = 7.
    QVariant EventColumn(int id, const char* column)
    {
        return Value(QStringLiteral("SELECT %1 FROM tHistory WHERE EventID = %2").arg(column).arg(id));
    }
    // The notes dialog hands back this text, as if the operator left it so.
    void NotesDialogLeaves(const QString& text)
    {
        // Replaces the fixture's answer for the Notes dialog. Every later Notes dialog in the same
        // test returns an accepted result carrying this text as NotesText, until the function is
        // called again.
        ui.dialogAnswers[DialogName::Notes] = [text](const DialogRequest&) {
            DialogResult result;
            result.accepted = true;
            result.outputs.insert(DialogInput::NotesText, text);
            return result;
        };
    }

    // Only its address matters: it is handed to the commands as the sender and compared with each
    // hint's sender.
    QObject pane;
    std::unique_ptr<LoggerListCommands> commands;
};

TEST_F(LoggerListCommandsTest, MarkingAnEventSetsItsFlagAndPictureAndMayOfferItsNotes)
{
    // One row per mark command. It gives the flag the event starts with, the command to run, and
    // the Repaired value and status picture expected after it.
    struct Case
    {
        const char* name;
        bool startsRepaired;
        // A pointer to a member function, so one loop body drives both OnMarkAsRepaired and
        // OnMarkAsLeak.
        bool (LoggerListCommands::*command)(DataPaneRow&);
        int repairedAfter;
        int statusImage;
    };
    // Each case starts from the opposite flag, so the mark really changes the stored value: 0
    // becomes 1 for repaired, and 1 becomes 0 for leak.
    const Case cases[] = {
        {"repaired", false, &LoggerListCommands::OnMarkAsRepaired, 1, IMAGE_REPAIRED},
        {"leak", true, &LoggerListCommands::OnMarkAsLeak, 0, IMAGE_LEAK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied on each pass so event 7 can be added again with this case's starting flag.
        Exec(QStringLiteral("DELETE FROM tHistory"));
        // The event carries "old notes", so its row starts with the notes picture in column 5.
        AddEvent(7, "LOC1", "Leak", At(1, 1), 40, 10, c.startsRepaired, QStringLiteral("old notes"));
        // Cleared so the question and dialog checks below count only this pass.
        ui.questions.clear();
        ui.dialogs.clear();

        // No: the flag and the status picture change, the notes picture stays.
        ui.answers.enqueue(UserInterface::Answer::No);
        DataPaneRow row = Event(7);
        // Called through the member pointer on the raw object. The row is passed by reference, so
        // the command changes its pictures in place.
        EXPECT_TRUE((commands.get()->*c.command)(row));
        EXPECT_EQ(EventColumn(7, "Repaired").toInt(), c.repairedAfter);
        EXPECT_EQ(row.Image(1), c.statusImage);
        EXPECT_EQ(row.Image(5), IMAGE_NOTES);
        // Whatever the answer, the same question about updating the notes is asked after the mark.
        EXPECT_EQ(ui.questions, QStringList{"¿Desea actualizar las notas para este evento?"});
        EXPECT_TRUE(ui.dialogs.isEmpty());

        // Yes: the stored notes are offered for editing; emptied, the picture goes.
        ui.answers.enqueue(UserInterface::Answer::Yes);
        // The dialog leaves empty text, so afterwards the event is shown as having no notes.
        NotesDialogLeaves(QString());
        EXPECT_TRUE((commands.get()->*c.command)(row));
        ASSERT_EQ(ui.dialogs.size(), 1);
        EXPECT_EQ(ui.dialogs[0].name, QString(DialogName::Notes));
        EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::EventId).toInt(), 7);
        EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::NotesText).toString(), QStringLiteral("old notes"));
        EXPECT_TRUE(ui.dialogs[0].inputs.value(DialogInput::Editable).toBool());
        // Here -1 stands for no picture in the column.
        EXPECT_EQ(row.Image(5), -1);
    }
    // Checked once, after both cases, so neither mark nor either dialog wrote an error.
    EXPECT_TRUE(ErrorLog().isEmpty());
}

TEST_F(LoggerListCommandsTest, AMarkThatFailsIsLoggedAndChangesNothing)
{
    AddEvent(7, "LOC1", "Leak", At(1, 1), 40, 10);
    DataPaneRow row = Event(7);
    // The row was read while the event existed. Once the table is emptied, both marks find nothing
    // to update.
    Exec(QStringLiteral("DELETE FROM tHistory"));

    EXPECT_FALSE(commands->OnMarkAsRepaired(row));
    EXPECT_FALSE(commands->OnMarkAsLeak(row));
    // The picture from the fill is unchanged. No question is asked, because the mark fails before
    // the notes are offered.
    EXPECT_EQ(row.Image(1), IMAGE_LEAK);
    EXPECT_TRUE(ui.questions.isEmpty());
    // Each failing routine writes exactly one error line under its own name.
    EXPECT_EQ(LinesWith(ErrorLog(), QStringLiteral("OnMarkAsRepaired")).size(), 1);
    const QStringList leak = LinesWith(ErrorLog(), QStringLiteral("OnMarkAsLeak"));
    ASSERT_EQ(leak.size(), 1);
    EXPECT_TRUE(leak[0].contains(QStringLiteral("Failed to mark as leak")));
}

TEST_F(LoggerListCommandsTest, AMarkWhoseNotesCannotBeReadKeepsTheMarkAndOffersNoEmptyNotes)
{
    const struct
    {
        const char* routine;
        bool (LoggerListCommands::*command)(DataPaneRow&);
        int repairedAfter;
    } cases[] = {
        {"OnMarkAsRepaired", &LoggerListCommands::OnMarkAsRepaired, 1},
        {"OnMarkAsLeak", &LoggerListCommands::OnMarkAsLeak, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        Exec(QStringLiteral("DELETE FROM tHistory"));
        // The event starts repaired exactly when the case ends with 0, which is the leak case, so
        // each mark flips the stored flag.
        AddEvent(7, "LOC1", "Leak", At(1, 1), 40, 10, c.repairedAfter == 0, QStringLiteral("old notes"));
        DataPaneRow row = Event(7);
        // Another program's copy of the table keeps its notes under another name.
        Exec(QStringLiteral("ALTER TABLE tHistory RENAME COLUMN Notes TO Remarks"));
        ui.dialogs.clear();
        ui.answers.enqueue(UserInterface::Answer::Yes);
        NotesDialogLeaves(QString());

        // The mark itself succeeds and still returns true even though reading the notes afterwards
        // fails.
        EXPECT_TRUE((commands.get()->*c.command)(row));
        EXPECT_EQ(EventColumn(7, "Repaired").toInt(), c.repairedAfter);
        EXPECT_TRUE(ui.dialogs.isEmpty());
        // No dialog opened, so the row keeps its notes picture and the renamed column still holds
        // the old text.
        EXPECT_EQ(row.Image(5), IMAGE_NOTES);
        EXPECT_EQ(EventColumn(7, "Remarks").toString(), QStringLiteral("old notes"));
        const QStringList failed = LinesWith(ErrorLog(), QStringLiteral("Failed to get event's notes."));
        ASSERT_EQ(failed.size(), 1);
        // The routine's name appears between pipe characters in the error line, for example
        // |OnMarkAsLeak|.
        EXPECT_TRUE(failed[0].contains(QStringLiteral("|%1|").arg(QLatin1String(c.routine)))) << qPrintable(failed[0]);
        // The column is renamed back and the error log file removed, so the next case again finds
        // exactly one failure line.
        Exec(QStringLiteral("ALTER TABLE tHistory RENAME COLUMN Remarks TO Notes"));
        QFile::remove(folder.filePath(QStringLiteral("ErrorLog.log")));
    }
}

TEST_F(LoggerListCommandsTest, NotesCommandsOpenTheDialogAndFollowWhatItLeaves)
{
    AddEvent(7, "LOC1", "Leak", At(1, 1), 40, 10);
    AddEvent(8, "LOC1", "Leak", At(2, 1), 40, 10, false, QStringLiteral("valve"));

    // Adding: an empty dialog; notes left give the picture.
    DataPaneRow row = Event(7);
    NotesDialogLeaves(QString());
    // With empty text the add returns false and no picture appears. In these calls, true comes
    // back exactly when the notes picture changes.
    EXPECT_FALSE(commands->OnAddNotes(row));
    EXPECT_EQ(row.Image(5), -1);
    NotesDialogLeaves(QStringLiteral("typed"));
    EXPECT_TRUE(commands->OnAddNotes(row));
    EXPECT_EQ(row.Image(5), IMAGE_NOTES);
    // The add dialog opens with empty, editable text.
    EXPECT_EQ(ui.dialogs.last().inputs.value(DialogInput::NotesText).toString(), QString());
    EXPECT_TRUE(ui.dialogs.last().inputs.value(DialogInput::Editable).toBool());

    // Modifying: the stored notes, editable; the picture stays unless they are emptied.
    DataPaneRow withNotes = Event(8);
    NotesDialogLeaves(QStringLiteral("valve 2"));
    // Notes that stay non-empty leave the picture as it was, so the result is false. The dialog
    // was offered the stored "valve".
    EXPECT_FALSE(commands->OnModifyNotes(withNotes));
    EXPECT_EQ(withNotes.Image(5), IMAGE_NOTES);
    EXPECT_EQ(ui.dialogs.last().inputs.value(DialogInput::NotesText).toString(), QStringLiteral("valve"));
    NotesDialogLeaves(QString());
    EXPECT_TRUE(commands->OnModifyNotes(withNotes));
    EXPECT_EQ(withNotes.Image(5), -1);

    // Viewing: read only.
    commands->OnViewNotes(Event(8));
    EXPECT_FALSE(ui.dialogs.last().inputs.value(DialogInput::Editable).toBool());
    // Still "valve" after both modify calls, so neither command wrote the dialog's text into
    // tHistory.
    EXPECT_EQ(ui.dialogs.last().inputs.value(DialogInput::NotesText).toString(), QStringLiteral("valve"));

    // Clearing: the stored notes go.
    DataPaneRow cleared = Event(8);
    // Clearing changes the table itself, unlike the dialog commands, and removes the picture.
    EXPECT_TRUE(commands->OnLocationcommandsClearnotes(cleared));
    EXPECT_EQ(cleared.Image(5), -1);
    EXPECT_EQ(EventColumn(8, "Notes").toString(), QString());
    EXPECT_TRUE(ErrorLog().isEmpty());
}

TEST_F(LoggerListCommandsTest, NotesOfAnEventThatIsGoneAreLoggedAndNoDialogOpens)
{
    AddEvent(8, "LOC1", "Leak", At(2, 1), 40, 10, false, QStringLiteral("valve"));
    DataPaneRow row = Event(8);
    Exec(QStringLiteral("DELETE FROM tHistory"));

    // Each of the three commands finds the event gone. None of them opens a dialog, and the row
    // keeps its notes picture.
    EXPECT_FALSE(commands->OnModifyNotes(row));
    commands->OnViewNotes(row);
    EXPECT_FALSE(commands->OnLocationcommandsClearnotes(row));
    EXPECT_TRUE(ui.dialogs.isEmpty());
    EXPECT_EQ(row.Image(5), IMAGE_NOTES);
    const QStringList read = LinesWith(ErrorLog(), QStringLiteral("Failed to get event's notes."));
    // Two lines report a failed notes read, and the first of them names OnViewNotes. The clear
    // writes its own separate failure line.
    ASSERT_EQ(read.size(), 2);
    EXPECT_TRUE(read[0].contains(QStringLiteral("OnViewNotes")));
    const QStringList clear = LinesWith(ErrorLog(), QStringLiteral("Failed to clear notes"));
    ASSERT_EQ(clear.size(), 1);
    EXPECT_TRUE(clear[0].contains(QStringLiteral("OnLocationcommandsClearnotes")));
}

TEST_F(LoggerListCommandsTest, RemovingAnEventAsksThenDeletesItAndRedrawsTheGraph)
{
    AddEvent(7, "LOC1", "Leak", At(1, 1), 40, 10);
    const DataPaneRow row = Event(7);

    ui.answers.enqueue(UserInterface::Answer::No);
    // Answering No leaves the event in the table and sends no hint.
    EXPECT_FALSE(commands->OnLocationcommandsRemove(row));
    EXPECT_EQ(Count("tHistory"), 1);
    EXPECT_TRUE(view.hints.isEmpty());

    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_TRUE(commands->OnLocationcommandsRemove(row));
    // The same confirmation is asked on both calls, before anything is deleted.
    EXPECT_EQ(ui.questions, (QStringList{"¿Esta seguro?", "¿Esta seguro?"}));
    EXPECT_EQ(Count("tHistory"), 0);
    ASSERT_EQ(view.hints.size(), 1);
    EXPECT_EQ(view.hints[0].hint, HINT_GRAPH_REDRAW);
    // The redraw hint names the pane as its sender. A successful delete shows no notice.
    EXPECT_EQ(view.hints[0].sender, &pane);
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(LoggerListCommandsTest, AnEventThatCannotBeDeletedIsShownAndLoggedAndNothingIsTold)
{
    AddEvent(7, "LOC1", "Leak", At(1, 1), 40, 10);
    const DataPaneRow row = Event(7);
    // The row stays in hand while the table is emptied, so the delete after Yes fails.
    Exec(QStringLiteral("DELETE FROM tHistory"));

    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_FALSE(commands->OnLocationcommandsRemove(row));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].text.startsWith(QStringLiteral("Fallo al borrar evento.\n\nMotivo: ")))
        << qPrintable(ui.notices[0].text);
    // The text must be longer than its fixed opening, so some reason follows "Motivo: ".
    EXPECT_GT(ui.notices[0].text.size(), QStringLiteral("Fallo al borrar evento.\n\nMotivo: ").size());
    // The warning notice lasts 5 seconds. The failure sends no hint.
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    const QStringList lines = LinesWith(ErrorLog(), QStringLiteral("Failed to delete history event"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("OnLocationcommandsRemove")));
    EXPECT_TRUE(view.hints.isEmpty());
}

class NoctalReportDeletionTest : public LoggerListCommandsTest
{
protected:
    void SetUp() override
    {
        LoggerListCommandsTest::SetUp();
        // Twelve reports follow, with event ids 10 to 120 on the 1st to the 12th of May.
        AddLogger(kLogger, kArea);
        // Twelve loud days: every one a leak day for the recount.
        for (int day = 1; day <= 12; ++day)
            AddReport(day * 10, kLogger, kArea, At(day, 1), "Leak", 40 + day, 10);
    }
    // The logger's history rows, oldest first and numbered from 1.
    std::vector<DataPaneRow> History() { return Fill(DisplayKind::Logger, kLogger, kArea); }
    // The recounted number of days in leak for the logger, read straight from the monitor table.
    int LeakDays() { return Value(QStringLiteral("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor")).toInt(); }
};

TEST_F(NoctalReportDeletionTest, DeletingAReportLogsItRecountsTheLeakStateAndTellsTheLoggerLists)
{
    std::vector<DataPaneRow> rows = History();
    // Rows are oldest first, so rows[4] is the report of May 5th, event 50. No question is asked
    // before this delete.
    EXPECT_TRUE(commands->OnDatapanenoctalDeleteselecteddatareport(rows[4], kLogger)); // position 5
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM tNoctalHistory WHERE EventID = 50")).toInt(), 0);
    // Twelve reports less the deleted one leaves 11.
    EXPECT_EQ(Count("tNoctalHistory"), 11);
    EXPECT_TRUE(ui.questions.isEmpty());

    const QStringList deleted = LinesWith(ActivityLog(), QStringLiteral("Borrado (Ver Derecha): "));
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_TRUE(deleted[0].contains(QStringLiteral("OnDatapanenoctalDeleteselecteddatareport")));
    EXPECT_TRUE(deleted[0].contains(QStringLiteral("Historico Noctal (Borrado)| ID: 50, Serie Noctal: 00001234")))
        << qPrintable(deleted[0]);
    // Eleven leak days remain: the 1st to the 4th and the 6th to the 12th.
    EXPECT_EQ(LeakDays(), 11);
    const QStringList recount = LinesWith(ActivityLog(), QStringLiteral("UpdateLeakStateMonitorTablePlusActivityLog"));
    ASSERT_EQ(recount.size(), 1);
    EXPECT_TRUE(recount[0].contains(QStringLiteral("CDataPane::OnDatapanenoctalDeleteselecteddatareport()")));
    // The run still starts on the 1st and last reports on the 12th. The gap left by the 5th
    // changes only the count, which goes from 12 to 11.
    EXPECT_TRUE(recount[0].contains(QStringLiteral("Nueva Duracion en Fuga: 11, Fecha Inicio Nueva Fuga: 01/05/2024, "
                                                   "Ultimo Fecha Envio Nueva Fuga: 12/05/2024")))
        << qPrintable(recount[0]);
    ASSERT_EQ(view.hints.size(), 1);
    // A single loggers-changed hint tells the other logger lists.
    EXPECT_EQ(view.hints[0].hint, HINT_LOGGERS_CHANGED);

    // Position 4 still names the fourth report read, after the rows were sorted.
    rows.erase(rows.begin() + 4);
    // Sorted by position, descending, so "4" no longer sits at its old index. The delete must
    // therefore follow the row's record and not its place in the list.
    SortRows(rows, DisplayModes::Find(DisplayKind::Logger)->compare, 0, false);
    auto fourth = std::find_if(rows.begin(), rows.end(), [](const DataPaneRow& r) { return r.texts[0] == "4"; });
    ASSERT_NE(fourth, rows.end());
    EXPECT_TRUE(commands->OnDatapanenoctalDeleteselecteddatareport(*fourth, kLogger));
    // The row showing position 4 removes event 40, the fourth report read.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM tNoctalHistory WHERE EventID = 40")).toInt(), 0);
    EXPECT_TRUE(ErrorLog().isEmpty());
}

TEST_F(NoctalReportDeletionTest, DeletingAnOlderReportLeavesARunInLeakAsItStands)
{
    // Event 5 is a quiet report on April 30th, before the run that starts on May 1st.
    AddReport(5, kLogger, kArea, QDateTime(QDate(2024, 4, 30), QTime(1, 0)), "No Leak", 20, 10);
    // The stored leak state says 12 days, from the 1st to the 12th of May.
    AddLeakState(kLogger, 12, QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-12 00:00:00"));
    const std::vector<DataPaneRow> rows = History();
    // Found by the event id in the row's record. Being the oldest report, it takes position 1.
    const auto older = std::find_if(rows.begin(), rows.end(), [](const DataPaneRow& row) {
        const auto* record = std::get_if<CNoctalHistoryRow>(&row.record);
        return record && record->m_EventID == 5;
    });
    ASSERT_NE(older, rows.end());

    EXPECT_TRUE(commands->OnDatapanenoctalDeleteselecteddatareport(*older, kLogger));
    EXPECT_EQ(Count("tNoctalHistory"), 12);
    // The run is left at 12 days, and no recount line is written.
    EXPECT_EQ(LeakDays(), 12);
    EXPECT_TRUE(LinesWith(ActivityLog(), QStringLiteral("UpdateLeakStateMonitorTablePlusActivityLog")).isEmpty());
}

TEST_F(NoctalReportDeletionTest, AReportThatCannotBeDeletedIsReportedNotLoggedAsDeletedAndStillRecounted)
{
    // The fifth row, event 50, is taken before that report is removed straight from the table.
    const DataPaneRow row = History()[4];
    Exec(QStringLiteral("DELETE FROM tNoctalHistory WHERE EventID = 50"));

    EXPECT_FALSE(commands->OnDatapanenoctalDeleteselecteddatareport(row, kLogger));
    // The deletion is not written to the activity log. The same text is written to the error log
    // and shown as a notice.
    EXPECT_TRUE(LinesWith(ActivityLog(), QStringLiteral("Borrado (Ver Derecha)")).isEmpty());
    const QStringList failed =
        LinesWith(ErrorLog(), QStringLiteral("Fallo al borrar informe de datos seleccionado desde Base Datos"));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].contains(QStringLiteral("OnDatapanenoctalDeleteselecteddatareport")));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("Fallo al borrar informe de datos seleccionado desde Base Datos"));
    // The leak state follows the eleven reports that are there.
    EXPECT_EQ(LeakDays(), 11);
    // Even after the failure, the recount and the loggers-changed hint still happen.
    ASSERT_EQ(view.hints.size(), 1);
    EXPECT_EQ(view.hints[0].hint, HINT_LOGGERS_CHANGED);
}

} // namespace
