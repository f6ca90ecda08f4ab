// The list pane on a unit location's events, the DMA, database and
// area/region counts and a logger's history, as an operator uses it: each
// opened from the hint the location pane sends, with its popups, keys and
// double-click.

#include "Ui/DataPane/DataPane.h"

#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/DataPaneFixture.h"
#include "Support/LoggerListFixture.h"
#include "Ui/DataPane/DataPaneModel.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>

namespace {

// The logger's serial with " (a)"; the pane reports the serial without it.
const QString kLogger = QStringLiteral("00001234 (a)");
const QString kArea = QStringLiteral("Norte");

class LoggerListsPaneTest : public DataPaneFixture<LoggerListFixture>
{
protected:
    // The settings are loaded before the fixture's own set-up, as in the message-folder tests.
    void SetUp() override
    {
        app.GetSettings().Load();
        DataPaneFixture::SetUp();
    }

    // The picture index of a cell in the pane's model; -1 means the cell has no picture.
    int Image(int row, int column) const { return pane->GetModel().Row(row).Image(column); }
    bool Enabled(CContextMenu* menu, int id) const { return menu->Action(id)->isEnabled(); }
};

TEST_F(LoggerListsPaneTest, EachModeOpensFromItsHintWithItsColumnsAndRows)
{
    AddUnit("LOC1", "Centro");
    AddEvent(7, "LOC1", "Leak", At(1, 1), 40, 10);
    AddArea(kArea);
    AddLogger(kLogger, kArea);
    AddReport(1, kLogger, kArea, At(1, 1), "Leak", 40, 10);
    AddReport(2, kLogger, kArea, At(2, 1), "No Leak", 20, 10);
    struct Case
    {
        int kind;
        QString first;
        QString second;
        QString firstTitle;
        int columns;
        QStringList firstColumn;
    };
    // Each case gives the mode, the two values that the hint carries, and the expected column
    // count, first title and first column.
    const Case cases[] = {
        {DisplayKind::UnitLocation, "LOC1", {}, "IDevento", 6, {"7"}},
        {DisplayKind::Dma, {}, "Centro", "Kalvos in DMA", 2, {"1"}},
        {DisplayKind::DatabaseRoot, {}, "db", "Numero de Areas/Regiones", 3, {"1"}},
        {DisplayKind::AreaRegion, {}, kArea, "Numero de Noctals", 2, {"1"}},
        {DisplayKind::Logger, kLogger, kArea, "IDevento", 11, {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Show(c.kind, c.first, c.second);
        EXPECT_EQ(pane->GetDisplayMode(), c.kind);
        EXPECT_EQ(pane->model()->columnCount(), c.columns);
        EXPECT_EQ(pane->model()->headerData(0, Qt::Horizontal).toString(), c.firstTitle);
        EXPECT_EQ(Cells(0), c.firstColumn);
    }
    // The logger's history judges by the stored status, with its pictures.
    EXPECT_EQ(Image(0, 1), IMAGE_LEAK);
    EXPECT_EQ(Image(1, 1), IMAGE_NO_LEAK);
    const QVariant picture = pane->model()->index(0, 1).data(Qt::DecorationRole);
    ASSERT_TRUE(picture.canConvert<QIcon>());
    EXPECT_FALSE(picture.value<QIcon>().isNull());
    // The third column's text is centred.
    EXPECT_EQ(pane->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter,
              Qt::AlignHCenter);
    // The serial is taken without its " (a)", together with the area.
    EXPECT_EQ(pane->GetNoctalLogger().serial, QStringLiteral("00001234"));
    EXPECT_EQ(pane->GetNoctalLogger().areaRegion, kArea);
}

TEST_F(LoggerListsPaneTest, TheEventsPopupEnablesItsItemsByTheSelectedEventsPictures)
{
    AddEvent(7, "LOC1", "Leak", At(3, 1), 40, 10);
    AddEvent(8, "LOC1", "Leak", At(2, 1), 40, 10, true, QStringLiteral("valve"));
    AddEvent(9, "LOC1", "No Leak", At(1, 1), 4, 10, true);
    Show(DisplayKind::UnitLocation, "LOC1");
    // No popup appears while no row is selected.
    EXPECT_EQ(pane->ShowContextMenu(QPoint()), nullptr);

    struct Case
    {
        int row;
        bool repaired, leak, add, notes;
    };
    // Rows are newest first. Row 0 is event 7, a leak with neither the flag nor notes. Row 1 is
    // event 8, a leak with the flag and notes. Row 2 is event 9, no leak, with the flag. Every
    // notes item is enabled only for the event that has notes.
    const Case cases[] = {{0, true, false, true, false}, {1, false, true, false, true}, {2, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Select(c.row);
        CContextMenu* menu = pane->ShowContextMenu(QPoint());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Enabled(menu, ID_MARK_AS_REPAIRED), c.repaired);
        EXPECT_EQ(Enabled(menu, ID_MARK_AS_LEAK), c.leak);
        EXPECT_EQ(Enabled(menu, ID_ADD_NOTES), c.add);
        EXPECT_EQ(Enabled(menu, ID_MODIFY_NOTES), c.notes);
        EXPECT_EQ(Enabled(menu, ID_VIEW_NOTES), c.notes);
        EXPECT_EQ(Enabled(menu, ID_LOCATIONCOMMANDS_CLEARNOTES), c.notes);
        EXPECT_TRUE(Enabled(menu, ID_LOCATIONCOMMANDS_REMOVE));
    }
}

TEST_F(LoggerListsPaneTest, TheEventsPopupCommandsChangeTheRowAndTheTable)
{
    AddEvent(7, "LOC1", "Leak", At(3, 1), 40, 10);
    AddEvent(8, "LOC1", "Leak", At(2, 1), 40, 10, true, QStringLiteral("valve"));
    Show(DisplayKind::UnitLocation, "LOC1");

    Select(0);
    // The queued No answers the question the command asks; the row and the table are marked
    // repaired all the same.
    ui.answers.enqueue(UserInterface::Answer::No);
    pane->ShowContextMenu(QPoint())->Action(ID_MARK_AS_REPAIRED)->trigger();
    EXPECT_EQ(Image(0, 1), IMAGE_REPAIRED);
    EXPECT_EQ(Value(QStringLiteral("SELECT Repaired FROM tHistory WHERE EventID = 7")).toInt(), 1);

    Select(1);
    pane->ShowContextMenu(QPoint())->Action(ID_LOCATIONCOMMANDS_CLEARNOTES)->trigger();
    // Clearing the notes removes the notes picture from column 5.
    EXPECT_EQ(Image(1, 5), -1);

    Select(1);
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // After Yes, event 8 is removed from the screen and from the table.
    pane->ShowContextMenu(QPoint())->Action(ID_LOCATIONCOMMANDS_REMOVE)->trigger();
    EXPECT_EQ(Cells(0), QStringList{"7"});
    EXPECT_EQ(Count("tHistory"), 1);
}

TEST_F(LoggerListsPaneTest, KeysAndDoubleClickOpenTheNotesOrRemoveTheEvent)
{
    AddEvent(7, "LOC1", "Leak", At(3, 1), 40, 10);
    AddEvent(8, "LOC1", "Leak", At(2, 1), 40, 10, false, QStringLiteral("valve"));
    Show(DisplayKind::UnitLocation, "LOC1");

    // Enter: the notes of an event that has some, read only; nothing otherwise.
    Select(0);
    // Event 7 has no notes, so Enter opens nothing.
    Press(Qt::Key_Return);
    EXPECT_TRUE(ui.dialogs.isEmpty());
    Select(1);
    Press(Qt::Key_Return);
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_FALSE(ui.dialogs[0].inputs.value(DialogInput::Editable).toBool());

    // Double-click: add notes to an event without, change those of one with.
    ui.dialogAnswers[DialogName::Notes] = [](const DialogRequest&) {
        DialogResult result;
        result.accepted = true;
        result.outputs.insert(DialogInput::NotesText, QStringLiteral("typed"));
        return result;
    };
    Select(0);
    emit pane->doubleClicked(pane->model()->index(0, 0));
    // Event 7's dialog opens empty, and accepting it gives the row its notes picture.
    EXPECT_EQ(ui.dialogs.last().inputs.value(DialogInput::NotesText).toString(), QString());
    EXPECT_EQ(Image(0, 5), IMAGE_NOTES);
    Select(1);
    emit pane->doubleClicked(pane->model()->index(1, 0));
    EXPECT_EQ(ui.dialogs.last().inputs.value(DialogInput::NotesText).toString(), QStringLiteral("valve"));

    // Delete: after "¿Esta seguro?".
    Select(0);
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Press(Qt::Key_Delete);
    EXPECT_EQ(ui.questions, QStringList{"¿Esta seguro?"});
    // Deleting event 7 leaves only event 8.
    EXPECT_EQ(Cells(0), QStringList{"8"});
}

TEST_F(LoggerListsPaneTest, TheHistoryPopupDeletesTheSelectedReportAndLeavesAGap)
{
    AddLogger(kLogger, kArea);
    for (int day = 1; day <= 5; ++day)
        AddReport(day, kLogger, kArea, At(day, 1), "Leak", 40, 10);
    Show(DisplayKind::Logger, kLogger, kArea);

    // Shown even without a selected row.
    CContextMenu* menu = pane->ShowContextMenu(QPoint());
    ASSERT_NE(menu, nullptr);
    // With nothing selected, the command deletes nothing.
    menu->Action(ID_DATAPANENOCTAL_DELETESELECTEDDATAREPORT)->trigger();
    EXPECT_EQ(Count("tNoctalHistory"), 5);

    pane->OnColumnClick(0); // ascending
    pane->OnColumnClick(0); // descending: 5, 4, 3, 2, 1
    // In descending order, row 1 is report 4.
    Select(1);
    pane->ShowContextMenu(QPoint())->Action(ID_DATAPANENOCTAL_DELETESELECTEDDATAREPORT)->trigger();
    // The remaining IDs are not renumbered, which leaves the gap where 4 was.
    EXPECT_EQ(Cells(0), (QStringList{"5", "3", "2", "1"}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM tNoctalHistory WHERE EventID = 4")).toInt(), 0);
    // The loggers' hint that followed does not refill the list.
    EXPECT_EQ(pane->model()->rowCount(), 4);
}

} // namespace
