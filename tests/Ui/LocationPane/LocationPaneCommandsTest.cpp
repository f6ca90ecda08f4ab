// The popups of the location tree as the operator opens them (right button,
// keyboard), Enter and double click, and the logger, area/region, database
// and folder commands run from them.

#include "Ui/LocationPane/LocationPaneFixture.h"

#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Support/DefaultAreaRegionRow.h"
#include "Ui/Dialogs/DialogDriver.h"
#include "Ui/Dialogs/NewAreas.h"
#include "Ui/Widgets/ContextMenu.h"
#include "Ui/Widgets/DialogButtons.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

namespace {

// Each test gets the location pane fixture, with the pane shown at 400 by 700 so that items have
// on-screen rectangles to click on.
class LocationPaneCommandsTest : public LocationPaneTest
{
protected:
    void SetUp() override
    {
        LocationPaneTest::SetUp();
        pane->resize(400, 700);
        pane->show();
        QApplication::processEvents();
    }

    // Sends a context-menu request to the pane and gives the popup's command
    // ids in order (0 for a separator); `inside` runs while the popup is open.
    QList<int> OpenPopup(QContextMenuEvent::Reason reason, QTreeWidgetItem* item,
                         const std::function<void(CContextMenu*)>& inside = {})
    {
        QList<int> ids;
        // This is queued before the event is sent. It reads the popup only if a CContextMenu is
        // the active popup when it runs; otherwise `ids` stays empty and the comparison fails.
        QTimer::singleShot(0, [&ids, &inside] {
            auto* popup = qobject_cast<CContextMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            for (QAction* action : popup->actions())
                ids << (action->isSeparator() ? 0 : action->data().toInt());
            if (inside)
                inside(popup);
            // Closes the popup once it has been read and `inside` has run.
            popup->close();
        });
        // For a keyboard request with no item, the point stays at (-1, -1), so no item lies under
        // it.
        QPoint point(-1, -1);
        if (item) {
            // The item is scrolled into view first, so its rectangle is on screen and its centre
            // hits it.
            pane->scrollToItem(item);
            point = pane->visualItemRect(item).center();
        }
        QContextMenuEvent event(reason, point, pane->viewport()->mapToGlobal(point));
        // Item rectangles are in viewport coordinates, so the event goes to the viewport rather
        // than to the pane.
        QApplication::sendEvent(pane->viewport(), &event);
        return ids;
    }

    // Searches only the root's direct children and returns the first one whose item kind matches,
    // or nullptr if none does.
    static QTreeWidgetItem* FolderOf(QTreeWidgetItem* root, int kind)
    {
        for (int i = 0; i < root->childCount(); ++i)
            if (CLocationPane::GetItemKind(root->child(i)) == kind)
                return root->child(i);
        return nullptr;
    }

    // Adds a leak-state row for the serial to the database file at `path`. The Serial_Alphabet it
    // stores uses the same " (a)" form the tree labels show.
    static void AddLeakStateRow(const QString& path, const QString& serial, const QString& area)
    {
        Exec(path,
             QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) "
                            "VALUES ('%1', '%1 (a)', '%2')")
                 .arg(serial, area));
    }

    // Reads the status straight from the database file, so the test sees what the command wrote,
    // not what the tree shows.
    QString LoggerStatus(const QString& path, const QString& alphabet)
    {
        return TestSql::Peek(path, QStringLiteral("SELECT LoggerActivityStatus FROM tNoctal WHERE Serial_Alphabet = ?"),
                             {alphabet})
            .toString();
    }
};

TEST_F(LocationPaneCommandsTest, EachItemOpensItsPopupByRightButtonAndKeyboard)
{
    Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("Norte"));
    QTreeWidgetItem* root = Root(0);
    root->setExpanded(true);
    QTreeWidgetItem* area = Child(root, QStringLiteral("Norte"));
    ASSERT_NE(area, nullptr);
    area->setExpanded(true);
    QTreeWidgetItem* logger = Child(area, QStringLiteral("12345678 (a)"));
    ASSERT_NE(logger, nullptr);

    // The command ids each kind's popup must show, in order, with 0 where a separator stands.
    const struct
    {
        int kind;
        QList<int> ids;
    } cases[] = {
        {TreeItemKind::DatabaseRoot, {32949, 32951, 0, 32993, 0, 33044}},
        {TreeItemKind::AreaRegion,
         {32945, 32964, 32970, 33009, 33013, 0, 32997, 32855, 32968, 0, 33063, 33064, 0, 33065}},
        {TreeItemKind::Logger, {32952, 32947, 32954, 32969, 0, 32953, 33008, 0, 32946, 33007, 0, 33066}},
        {TreeItemKind::SentFolder, {32975, 32978}},
        {TreeItemKind::UnrecognisedFolder, {32976, 32984}},
        {TreeItemKind::FailedFolder, {32977, 32979}},
        {TreeItemKind::ReceivedFolder, {32991, 32992}},
        {TreeItemKind::RepeatersFolder, {33005, 33006}},
        {TreeItemKind::AlarmsFolder, {33042, 33041}},
    };
    for (const auto& c : cases) {
        // The item is looked up again on every call, so each check uses the item the tree holds at
        // that moment.
        auto item = [&]() -> QTreeWidgetItem* {
            if (c.kind == TreeItemKind::DatabaseRoot)
                return Root(0);
            if (c.kind == TreeItemKind::AreaRegion)
                return Child(Root(0), QStringLiteral("Norte"));
            if (c.kind == TreeItemKind::Logger)
                return Child(Child(Root(0), QStringLiteral("Norte")), QStringLiteral("12345678 (a)"));
            return FolderOf(Root(0), c.kind);
        };
        ASSERT_NE(item(), nullptr) << c.kind;
        // The root is made current before each right click. For every kind except the root, the
        // check that follows then shows that the click moved the selection.
        pane->setCurrentItem(Root(0));
        EXPECT_EQ(OpenPopup(QContextMenuEvent::Mouse, item()), c.ids) << "right button, kind " << c.kind;
        EXPECT_EQ(pane->currentItem(), item()) << c.kind;
        // Shift+F10 or the menu key: the selected item's popup.
        EXPECT_EQ(OpenPopup(QContextMenuEvent::Keyboard, nullptr), c.ids) << "keyboard, kind " << c.kind;
    }
}

TEST_F(LocationPaneCommandsTest, RightClickBelowTheLastItemOpensTheSelectedItemsPopup)
{
    pane->setCurrentItem(Root(0));
    QList<int> ids;
    QTimer::singleShot(0, [&ids] {
        if (auto* popup = qobject_cast<CContextMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : popup->actions())
                ids << (action->isSeparator() ? 0 : action->data().toInt());
            popup->close();
        }
    });
    // A point 5 pixels above the bottom of the 700-pixel viewport, below the few rows the tree
    // has.
    const QPoint below(20, pane->viewport()->height() - 5);
    ASSERT_EQ(pane->itemAt(below), nullptr);
    QContextMenuEvent event(QContextMenuEvent::Mouse, below, pane->viewport()->mapToGlobal(below));
    QApplication::sendEvent(pane->viewport(), &event);
    // These are the root's ids from the table above, because the root was selected before the
    // click.
    EXPECT_EQ(ids, (QList<int>{32949, 32951, 0, 32993, 0, 33044}));
}

TEST_F(LocationPaneCommandsTest, TheRightClickedLoggerOfTheSecondDatabaseIsTheOnlyOneChanged)
{
    const QString second = OpenAnother(QStringLiteral("b/Other.mdb"));
    // Both databases get the same serial in the same area, so only the database can tell the two
    // loggers apart.
    for (const QString& path : {current.Path(), second}) {
        AddLogger(path, QStringLiteral("12345678"), QStringLiteral("Tavrin"));
        AddLeakStateRow(path, QStringLiteral("12345678"), QStringLiteral("Tavrin"));
    }
    Root(0)->setExpanded(true);
    Root(1)->setExpanded(true);
    Child(Root(1), QStringLiteral("Tavrin"))->setExpanded(true);
    // A folder of the first database is selected.
    pane->setCurrentItem(FolderOf(Root(0), TreeItemKind::SentFolder));
    ASSERT_EQ(document->GetDatabase().GetPath(), current.Path());

    QTreeWidgetItem* logger = Child(Child(Root(1), QStringLiteral("Tavrin")), QStringLiteral("12345678 (a)"));
    ASSERT_NE(logger, nullptr);
    // The command is triggered from inside the popup, while the right-clicked logger of the second
    // database is its target.
    OpenPopup(QContextMenuEvent::Mouse, logger,
              [](CContextMenu* popup) { popup->Action(ID_NOCTALSLOGGERS_MAKELOGGERINACTIVE)->trigger(); });

    // Only the second file's logger turns INACTIVE. The current database then switches to the
    // second file, and the title follows.
    EXPECT_EQ(LoggerStatus(second, QStringLiteral("12345678 (a)")), QStringLiteral("INACTIVE"));
    EXPECT_EQ(LoggerStatus(current.Path(), QStringLiteral("12345678 (a)")), QStringLiteral("ACTIVE"));
    EXPECT_EQ(DatabaseName(), second);
    ASSERT_FALSE(view.titles.isEmpty());
    EXPECT_EQ(view.titles.last(), QStringLiteral("Tavrin - ") + second);
}

TEST_F(LocationPaneCommandsTest, ADeletedLoggerLeavesItsAreaAndTheOtherLoggers)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("Tavrin"));
    AddLogger(current.Path(), QStringLiteral("87654321"), QStringLiteral("Tavrin"));
    Root(0)->setExpanded(true);
    QTreeWidgetItem* area = Child(Root(0), QStringLiteral("Tavrin"));
    area->setExpanded(true);
    pane->setCurrentItem(Child(area, QStringLiteral("12345678 (a)")));
    // Queues the Yes answer the delete confirmation will consume.
    ui.answers.enqueue(UserInterface::Answer::Yes);

    ASSERT_TRUE(pane->OnCommand(ID_VARDEL_DELETE));

    // The area keeps its item, and only the other logger remains under it.
    EXPECT_EQ(Children(Child(Root(0), QStringLiteral("Tavrin"))), QStringList{QStringLiteral("87654321 (a)")});
    EXPECT_TRUE(ActivityLog().contains(QStringLiteral("FIN->Borrar Noctal por Numero Serie: |12345678 (a)")));
}

TEST_F(LocationPaneCommandsTest, EnterAndDoubleClickOpenTheStatusOfALoggerOnly)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("Tavrin"));
    Root(0)->setExpanded(true);
    QTreeWidgetItem* area = Child(Root(0), QStringLiteral("Tavrin"));
    area->setExpanded(true);

    // Enter is sent on the root, an area and a folder, none of which is a logger.
    for (QTreeWidgetItem* item : {Root(0), area, FolderOf(Root(0), TreeItemKind::SentFolder)}) {
        pane->setCurrentItem(item);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(pane.get(), &enter);
    }
    EXPECT_TRUE(ui.dialogs.isEmpty());
    // Enter on the area does not collapse it.
    EXPECT_TRUE(area->isExpanded());

    QTreeWidgetItem* logger = Child(area, QStringLiteral("12345678 (a)"));
    pane->setCurrentItem(logger);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pane.get(), &enter);
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].name, DialogName::NoctalStatus);
    // The status dialog receives the logger's alphabet serial and its area as inputs.
    EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::SerialAlphabet).toString(), QStringLiteral("12345678 (a)"));
    EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::AreaRegion).toString(), QStringLiteral("Tavrin"));

    // A double click opens the same dialog a second time.
    emit pane->itemDoubleClicked(logger, 0);
    EXPECT_EQ(ui.dialogs.size(), 2);
}

TEST_F(LocationPaneCommandsTest, ClosingTheSecondOfThreeDatabasesMakesTheFirstCurrent)
{
    const QString second = OpenAnother(QStringLiteral("b/Segunda.mdb"));
    const QString third = OpenAnother(QStringLiteral("c/Tercera.mdb"));
    ASSERT_EQ(Roots(), (QStringList{"Tavrin.mdb", "Segunda.mdb", "Tercera.mdb"}));
    // Clears the titles recorded so far, so only titles set by the close are checked.
    view.titles.clear();

    OpenPopup(QContextMenuEvent::Mouse, Root(1), [this](CContextMenu* popup) {
        // The Yes is queued inside the popup, just before the command that asks the question.
        ui.answers.enqueue(UserInterface::Answer::Yes);
        popup->Action(ID_MSACCESSDATABASE_REMOVE_ACCESS_DATABASE)->trigger();
    });

    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Por favor confirme para cerrar: \n %1?").arg(second)});
    // The wait cursor is switched on and then off exactly once during the close.
    EXPECT_EQ(ui.waitCursor, (QList<bool>{true, false}));
    EXPECT_EQ(Roots(), (QStringList{"Tavrin.mdb", "Tercera.mdb"}));
    // After the middle root goes, the first root becomes current and its database is the current
    // one.
    EXPECT_EQ(pane->currentItem(), Root(0));
    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    EXPECT_EQ(DatabaseName(), current.Path());
    ASSERT_FALSE(view.titles.isEmpty());
    EXPECT_EQ(view.titles.last(), QStringLiteral("Tavrin - ") + current.Path());
    EXPECT_TRUE(ActivityLog().contains(QStringLiteral("|Base Datos Cerrada|") + second));
    // The third database is opened only so that the closed one is the middle of three roots.
    Q_UNUSED(third);
}

TEST_F(LocationPaneCommandsTest, ClosingTheLastDatabaseLeavesNoneOpen)
{
    ui.answers.enqueue(UserInterface::Answer::Yes);
    pane->setCurrentItem(Root(0));

    ASSERT_TRUE(pane->OnCommand(ID_MSACCESSDATABASE_REMOVE_ACCESS_DATABASE));

    EXPECT_TRUE(Roots().isEmpty());
    EXPECT_FALSE(document->GetDatabase().IsOpen());
    ASSERT_FALSE(view.titles.isEmpty());
    // The title ends after " - ", with no database path.
    EXPECT_EQ(view.titles.last(), QStringLiteral("Tavrin - "));
    // The setting keeps the closed path.
    EXPECT_EQ(DatabaseName(), current.Path());
}

TEST_F(LocationPaneCommandsTest, ClosingAnsweredNoKeepsEveryRoot)
{
    OpenAnother(QStringLiteral("b/Segunda.mdb"));
    pane->setCurrentItem(Root(1));

    // No answer is queued here. OnCommand still reports the command as handled, though nothing
    // closes.
    ASSERT_TRUE(pane->OnCommand(ID_MSACCESSDATABASE_REMOVE_ACCESS_DATABASE));

    EXPECT_EQ(Roots(), (QStringList{"Tavrin.mdb", "Segunda.mdb"}));
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(LocationPaneCommandsTest, ARenamedAreaIsRelabelledAndADeletedOneLeavesTheTree)
{
    Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('Sur')"));
    Root(0)->setExpanded(true);
    // Stands in for the rename dialog. It renames the area in the document and reports Done
    // together with the new name.
    ui.dialogAnswers[DialogName::RenameAreaRegion] = [this](const DialogRequest& request) {
        const bool done = document->RenameAreaRegion(request.inputs.value(DialogInput::AreaRegion).toString(),
                                                     QStringLiteral("Este"));
        return DialogResult{true, {{DialogInput::Done, done}, {DialogInput::NewName, QStringLiteral("Este")}}};
    };
    pane->setCurrentItem(Child(Root(0), QStringLiteral("Norte")));
    ASSERT_TRUE(pane->OnCommand(ID_VARDELAREAREGION_RENAMEAREAREGION));
    // mid(6) drops the root's first six children, leaving the area labels.
    EXPECT_EQ(Children(Root(0)).mid(6), (QStringList{"Este", "Sur"}));
    // The renamed item stays current and only its label changes.
    EXPECT_EQ(pane->currentItem()->text(0), QStringLiteral("Este"));

    pane->setCurrentItem(Child(Root(0), QStringLiteral("Sur")));
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // Yes is queued before the command, so the confirmation it asks is answered.
    ASSERT_TRUE(pane->OnCommand(ID_VARDELDATABASE_REMOVEDATABASE));
    EXPECT_EQ(Children(Root(0)).mid(6), QStringList{QStringLiteral("Este")});
}

TEST_F(LocationPaneCommandsTest, ANewAreaStandsFirstAmongTheAreas)
{
    Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
    Root(0)->setExpanded(true);
    // The dialog adds the name to the database and hands it over.
    ui.dialogAnswers[DialogName::NewAreas] = [this](const DialogRequest&) {
        EXPECT_TRUE(document->AddAreaRegion(QStringLiteral("Oeste")));
        // Hands the added name over through app.m_NewAreaName, as the dialog would.
        app.m_NewAreaName = QStringLiteral("Oeste");
        return DialogResult{true, {}};
    };
    pane->setCurrentItem(Root(0));

    ASSERT_TRUE(pane->OnCommand(ID_ADD_AREAS_REGIONS));

    // The new area is placed before the existing Norte instead of in alphabetical order.
    EXPECT_EQ(Children(Root(0)).mid(6), (QStringList{"Oeste", "Norte"}));
    QTreeWidgetItem* added = Child(Root(0), QStringLiteral("Oeste"));
    EXPECT_EQ(CLocationPane::GetItemKind(added), TreeItemKind::AreaRegion);
    // The new area item carries one child right after it is added.
    EXPECT_EQ(added->childCount(), 1);
}

// Runs the same test once for each DefaultAreaRegionRow value.
class DefaultAreaRegionTreeTest : public LocationPaneCommandsTest,
                                  public ::testing::WithParamInterface<DefaultAreaRegionRow>
{ };

TEST_P(DefaultAreaRegionTreeTest, ANewAreaNamedLikeTheDefaultAreaIsRefusedAndTheTreeListsItOnce)
{
    AddLogger(current.Path(), QStringLiteral("50000001"), QStringLiteral("Tavrin"));
    // Lists areas next to the default one, in the way the parameter selects.
    ListAreasBesideTheDefault(current.Path(), GetParam());
    Root(0)->setExpanded(true);
    // Tavrin already stands once among the areas, and the logger added above is in it.
    ASSERT_EQ(Children(Root(0)).mid(6), (QStringList{"Norte", "Tavrin"}));
    // The operator types the name and presses OK; a refused name keeps the
    // dialog open, and Cancelar closes it.
    ui.dialogAnswers[DialogName::NewAreas] = [this](const DialogRequest&) {
        // Drives the real dialog instead of a stub, so its own refusal rules run.
        CNewAreas dialog(*document);
        dialog.show();
        DialogDriver::Type(DialogDriver::Find(dialog, CNewAreas::IDC_NAME), QStringLiteral("Tavrin"));
        DialogDriver::Press(dialog, DialogButtons::IDOK);
        // A refused name leaves the dialog visible, and Cancel then closes it.
        if (dialog.isVisible())
            DialogDriver::Press(dialog, DialogButtons::IDCANCEL);
        // A name is handed over only when the dialog produced one.
        if (!dialog.GetHandedOverName().isNull())
            app.m_NewAreaName = dialog.GetHandedOverName();
        return DialogResult{dialog.result() == QDialog::Accepted, {}};
    };
    pane->setCurrentItem(Root(0));

    ASSERT_TRUE(pane->OnCommand(ID_ADD_AREAS_REGIONS));

    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text,
              QStringLiteral("Incapaz de crear nueva Area/Region. Areas o Regiones Vacias o Entrada Duplicada."));
    EXPECT_EQ(Children(Root(0)).mid(6), (QStringList{"Norte", "Tavrin"}));
    // A refused name adds no row. The count is 1 only when the parameter wrote the default row
    // beforehand.
    EXPECT_EQ(TestSql::Count(current.Path(), QStringLiteral("tAreaRegionAvailable"),
                             QStringLiteral("Area_Region = 'Tavrin'")),
              GetParam() == DefaultAreaRegionRow::Written ? 1 : 0);
}

// DefaultAreaRegionRowName gives each instance a readable name.
INSTANTIATE_TEST_SUITE_P(DefaultAreaRegion, DefaultAreaRegionTreeTest,
                         ::testing::Values(DefaultAreaRegionRow::Written, DefaultAreaRegionRow::ListedByTheRead),
                         DefaultAreaRegionRowName);

TEST_F(LocationPaneCommandsTest, ClearingAFolderEmptiesItsTableAndRecountsIt)
{
    // Three sent messages, IDs 1 to 3. The same %1 also sets the day, giving 2024-05-11 to 05-13.
    for (int i = 1; i <= 3; ++i)
        Exec(current.Path(),
             QStringLiteral("INSERT INTO tSentMessages (ID, DateTime, SIM, Message) VALUES (%1, "
                            "'2024-05-1%1 10:00:00', '+3460', 'x')")
                 .arg(i));
    Root(0)->setExpanded(true);
    QTreeWidgetItem* sent = FolderOf(Root(0), TreeItemKind::SentFolder);
    // The folder label carries the table's row count in brackets.
    ASSERT_EQ(sent->text(0), QStringLiteral("SMS Enviados (3)"));

    OpenPopup(QContextMenuEvent::Mouse, sent, [this](CContextMenu* popup) {
        ui.answers.enqueue(UserInterface::Answer::Yes);
        popup->Action(ID_SENTMESSAGES_CLEARALLSENTMESSAGES)->trigger();
    });

    EXPECT_EQ(FolderOf(Root(0), TreeItemKind::SentFolder)->text(0), QStringLiteral("SMS Enviados (0)"));
    // The log is split on CRLF, and empty pieces are skipped.
    const QStringList lines = ActivityLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // One log line per deleted message: the first names ID 3 and the last names ID 1.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("|ID: 3, ")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("|ID: 1, ")));
}

} // namespace
