// The location tree as an operator uses it: databases, folders, areas and
// loggers, selection and the database switch, and the view hints.

#include "Ui/LocationPane/LocationPaneFixture.h"

#include "Core/LocationPane/TreeImage.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/ListFilter.h"

namespace {

// The children of an expanded root on the template: six counted folders, then the default area.
// The tests index into this order, using child 0 for repeaters, 1 for alarms, 4 for sent messages
// and 6 onward for areas.
const QStringList kEmptyRoot = {
    "Repetidores SMS (0)", "ALARMAS (0)", "SMS No reconocidos (0)", "Mensajes Recibidos (0)", "SMS Enviados (0)",
    "SMS Fallados (0)",    "Tavrin"};

TEST_F(LocationPaneTest, TheSettingsDatabaseIsTheFirstRootAndItsFolderAndAreasFillOnExpand)
{
    ASSERT_EQ(Roots(), QStringList{QStringLiteral("Tavrin.mdb")});
    EXPECT_EQ(pane->currentItem(), Root(0));
    EXPECT_TRUE(ShowsImage(Root(0), TreeImage::DatabaseRoot));
    // Before the first expansion a root holds a single placeholder with this fixed label. The
    // placeholder is what lets the root be expanded at all.
    EXPECT_EQ(Children(Root(0)), QStringList{QStringLiteral("{E6D7D89B-3EA7-456f-8888-60D4705428B3}")});

    Root(0)->setExpanded(true);
    EXPECT_EQ(Children(Root(0)), kEmptyRoot);
    EXPECT_TRUE(ShowsImage(Root(0)->child(0), TreeImage::RepeatersFolder));
    EXPECT_TRUE(ShowsImage(Root(0)->child(1), TreeImage::AlarmsFolder));
    EXPECT_TRUE(ShowsImage(Root(0)->child(6), TreeImage::AreaRegion));
    EXPECT_EQ(CLocationPane::GetItemKind(Root(0)->child(4)), TreeItemKind::SentFolder);

    // Collapsing leaves the placeholder; the next expansion reads the database again.
    Root(0)->setExpanded(false);
    // Collapsing drops the filled children and puts the placeholder back, so the counts read on
    // expansion are always current.
    EXPECT_EQ(Root(0)->childCount(), 1);
    Exec(current.Path(), QStringLiteral("INSERT INTO tSentMessages (SIM, Message) VALUES ('+3460', 'x')"));
    // The rows 'Norte' and 'dummy' are inserted, but only Norte is listed below. With Norte
    // listed, the default area is not shown either.
    Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('dummy')"));
    Root(0)->setExpanded(true);
    EXPECT_EQ(Root(0)->child(4)->text(0), QStringLiteral("SMS Enviados (1)"));
    EXPECT_EQ(Children(Root(0)).mid(6), QStringList{QStringLiteral("Norte")});
}

TEST_F(LocationPaneTest, TwoDatabasesOfOneNameGetTwoRootsThatEachOpenTheirOwnFile)
{
    const QString second = OpenAnother(QStringLiteral("b/Tavrin.mdb"));
    // A second file with the same name gets the suffix " [1]", so the two roots can be told apart.
    ASSERT_EQ(Roots(), (QStringList{"Tavrin.mdb", "Tavrin.mdb [1]"}));
    // The database just opened stays the current one, its root selected.
    EXPECT_EQ(pane->currentItem(), Root(1));
    EXPECT_EQ(document->GetDatabase().GetPath(), second);
    EXPECT_EQ(DatabaseName(), second);

    // Selecting a root switches the document to that root's file.
    pane->setCurrentItem(Root(0));
    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    view.hints.clear();
    view.titles.clear();
    // Expanding root 1 alone does not switch the database. Selecting its Sent folder does, and it
    // also updates the title, the setting and a kind-5 show hint sent by the pane.
    Root(1)->setExpanded(true);
    pane->setCurrentItem(Root(1)->child(4));
    EXPECT_EQ(document->GetDatabase().GetPath(), second);
    EXPECT_EQ(DatabaseName(), second);
    ASSERT_FALSE(view.titles.isEmpty());
    EXPECT_EQ(view.titles.last(), QStringLiteral("Tavrin - ") + second);
    ASSERT_FALSE(view.hints.isEmpty());
    const RecordedHint& shown = view.hints.last();
    EXPECT_EQ(shown.hint, HINT_SHOW);
    EXPECT_EQ(shown.kind, 5);
    EXPECT_EQ(shown.sender, pane.get());

    pane->setCurrentItem(Root(0));
    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    // Selecting root 0 sends a kind-9 hint whose second text is the root's label.
    EXPECT_EQ(view.hints.last().kind, 9);
    EXPECT_EQ(view.hints.last().secondText, QStringLiteral("Tavrin.mdb"));

    // Opening a listed database again adds no root and selects its own.
    OpenAnother(QStringLiteral("b/Tavrin.mdb"));
    EXPECT_EQ(Roots(), (QStringList{"Tavrin.mdb", "Tavrin.mdb [1]"}));
    EXPECT_EQ(pane->currentItem(), Root(1));
    EXPECT_EQ(document->GetDatabase().GetPath(), second);
}

TEST_F(LocationPaneTest, ASixthDatabaseIsToldAndTheFiveRootsStay)
{
    // Four more copies plus the settings' database make five roots, which the test then shows to
    // be the limit.
    for (int i = 1; i < 5; ++i)
        OpenAnother(QStringLiteral("n%1/Red.mdb").arg(i));
    ASSERT_EQ(Roots(), (QStringList{"Tavrin.mdb", "Red.mdb", "Red.mdb [1]", "Red.mdb [2]", "Red.mdb [3]"}));
    EXPECT_TRUE(ui.notices.isEmpty());
    // The sixth copy is refused: no root is added, one notice is shown for 5 seconds, and the
    // selection is back on root 0.
    OpenAnother(QStringLiteral("n5/Red.mdb"));
    EXPECT_EQ(pane->topLevelItemCount(), 5);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].text.startsWith(QStringLiteral("Numero Maximo de Bases de Datos alcanzado")));
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_EQ(pane->currentItem(), Root(0));
}

TEST_F(LocationPaneTest, LoggersShowTheirPictureAndTheLeakOnlyFilterHidesThoseWithoutHistory)
{
    Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro')"));
    // 10000002 has a Leak reading. 10000001 has sensitivity 8 and no history, and it is inserted
    // last but listed first.
    AddLogger(current.Path(), QStringLiteral("10000002"), QStringLiteral("Centro"));
    AddReading(current.Path(), QStringLiteral("10000002"), QStringLiteral("Centro"), QStringLiteral("Leak"), 40, 10);
    AddLogger(current.Path(), QStringLiteral("10000001"), QStringLiteral("Centro"), 8);
    Root(0)->setExpanded(true);
    QTreeWidgetItem* area = Child(Root(0), QStringLiteral("Centro"));
    ASSERT_NE(area, nullptr);

    view.hints.clear();
    // Expanding an area only fills it, so the recorded hints stay empty.
    area->setExpanded(true);
    ASSERT_EQ(Children(area), (QStringList{"10000001 (a)", "10000002 (a)"}));
    EXPECT_TRUE(ShowsImage(area->child(0), TreeImage::LoggerSetActive));
    EXPECT_TRUE(ShowsImage(area->child(1), TreeImage::LoggerActiveLeak));
    // A logger item's tree info carries the name of its area.
    EXPECT_EQ(CLocationPane::GetTreeInfo(area->child(1)).text, QStringLiteral("Centro"));
    // Expanding an area changes no selection: the other panes keep what they show.
    EXPECT_TRUE(view.hints.isEmpty());

    pane->setCurrentItem(area->child(1));
    // Selecting a logger sends a kind-11 hint with its label and its area.
    EXPECT_EQ(view.hints.last().kind, 11);
    EXPECT_EQ(view.hints.last().firstText, QStringLiteral("10000002 (a)"));
    EXPECT_EQ(view.hints.last().secondText, QStringLiteral("Centro"));

    // The filter only applies when the area is filled again, hence the collapse and expand. Only
    // the logger with a leak reading is left.
    app.GetListFilter().m_bFilterLeakOnly = 1;
    area->setExpanded(false);
    area->setExpanded(true);
    EXPECT_EQ(Children(area), QStringList{QStringLiteral("10000002 (a)")});
}

TEST_F(LocationPaneTest, ASentHintRelabelsTheSentFolderOfTheSelectionsRootOnly)
{
    const QString second = OpenAnother(QStringLiteral("b/Other.mdb"));
    Root(0)->setExpanded(true);
    Root(1)->setExpanded(true);
    // The selection is in root 1, whose file gets two sent rows. Root 0's file is left unchanged.
    QTreeWidgetItem* area = Child(Root(1), QStringLiteral("Tavrin"));
    pane->setCurrentItem(area);
    Exec(second, QStringLiteral("INSERT INTO tSentMessages (SIM, Message) VALUES ('+3460', 'x'), ('+3461', 'y')"));

    view.hints.clear();
    document->UpdateAllViews(nullptr, HINT_SENT_CHANGED);
    EXPECT_EQ(Root(1)->child(4)->text(0), QStringLiteral("SMS Enviados (2)"));
    EXPECT_EQ(Root(0)->child(4)->text(0), QStringLiteral("SMS Enviados (0)"));
    EXPECT_EQ(pane->currentItem(), area);
    // The only recorded hint is the document's own. Relabelling does not count as a selection
    // change.
    EXPECT_EQ(view.hints.size(), 1); // the hint itself; the pane sent none

    // With the counted folder selected, it is selected again (the list reloads).
    pane->setCurrentItem(Root(1)->child(4));
    Exec(second, QStringLiteral("INSERT INTO tSentMessages (SIM, Message) VALUES ('+3462', 'z')"));
    view.hints.clear();
    document->UpdateAllViews(nullptr, HINT_SENT_CHANGED);
    EXPECT_EQ(Root(1)->child(4)->text(0), QStringLiteral("SMS Enviados (3)"));
    EXPECT_EQ(pane->currentItem(), Root(1)->child(4));
    // The document's hint, plus the pane selecting the counted folder again with a kind-5 show, so
    // the list reloads.
    ASSERT_EQ(view.hints.size(), 2);
    EXPECT_EQ(view.hints.last().kind, 5);
}

TEST_F(LocationPaneTest, HintsAfterACollapseNeitherCrashNorRelabel)
{
    Root(0)->setExpanded(true);
    // The Sent folder is selected and then deleted by the collapse. Any stored reference to it
    // would point at a removed item.
    pane->setCurrentItem(Root(0)->child(4));
    Root(0)->setExpanded(false);
    pane->setCurrentItem(Root(0));
    Exec(current.Path(), QStringLiteral("INSERT INTO tSentMessages (SIM, Message) VALUES ('+3460', 'x')"));
    // Every hint the pane listens for is sent in turn.
    for (int hint :
         {HINT_SENT_CHANGED, HINT_OUTGOING_ADDED, HINT_OUTGOING_CHANGED, HINT_FAILED_CHANGED, HINT_INCOMING_CHANGED,
          HINT_REPEATERS_CHANGED, HINT_AREAS_CHANGED, HINT_LOGGERS_CHANGED, HINT_ALARMS_CHANGED, HINT_GRAPH_REDRAW})
        document->UpdateAllViews(nullptr, hint);
    // The root stays collapsed to its placeholder, and the selection stays on the root.
    EXPECT_EQ(Root(0)->childCount(), 1);
    EXPECT_EQ(pane->currentItem(), Root(0));
    // With nothing selected either.
    pane->setCurrentItem(nullptr);
    document->UpdateAllViews(nullptr, HINT_SENT_CHANGED);
    EXPECT_EQ(pane->currentItem(), nullptr);
}

TEST_F(LocationPaneTest, AChangedLoggerListKeepsTheSelectedLoggerSelected)
{
    AddLogger(current.Path(), QStringLiteral("10000001"), QStringLiteral("Tavrin"));
    Root(0)->setExpanded(true);
    QTreeWidgetItem* area = Child(Root(0), QStringLiteral("Tavrin"));
    area->setExpanded(true);
    pane->setCurrentItem(Child(area, QStringLiteral("10000001 (a)")));
    // 10000000 sorts ahead of the selected logger, so after the refill the selected logger sits at
    // a new row. The check compares the label, not the item pointer.
    AddLogger(current.Path(), QStringLiteral("10000000"), QStringLiteral("Tavrin"));

    document->UpdateAllViews(nullptr, HINT_LOGGERS_CHANGED);
    EXPECT_EQ(Children(area), (QStringList{"10000000 (a)", "10000001 (a)"}));
    ASSERT_NE(pane->currentItem(), nullptr);
    EXPECT_EQ(pane->currentItem()->text(0), QStringLiteral("10000001 (a)"));
}

TEST_F(LocationPaneTest, AChangedAreaListRefillsEveryExpandedArea)
{
    Exec(current.Path(),
         QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('A1'), ('A2'), ('A3'), ('A4')"));
    AddLogger(current.Path(), QStringLiteral("10000001"), QStringLiteral("A1"));
    Root(0)->setExpanded(true);
    for (const char* name : {"A1", "A2", "A3", "A4"})
        Child(Root(0), QString::fromLatin1(name))->setExpanded(true);
    pane->setCurrentItem(Child(Child(Root(0), QStringLiteral("A1")), QStringLiteral("10000001 (a)")));
    // A4 was expanded empty. Its new logger can only appear if the area hint refills every
    // expanded area, not just the selected one.
    AddLogger(current.Path(), QStringLiteral("40000001"), QStringLiteral("A4"));

    document->UpdateAllViews(nullptr, HINT_AREAS_CHANGED);
    EXPECT_EQ(Children(Child(Root(0), QStringLiteral("A4"))), QStringList{QStringLiteral("40000001 (a)")});
}

TEST_F(LocationPaneTest, ADatabaseThatDoesNotOpenChangesNeitherTitleNorSetting)
{
    const QString second = OpenAnother(QStringLiteral("b/Gone.mdb"));
    ASSERT_EQ(pane->topLevelItemCount(), 2);
    pane->setCurrentItem(Root(0));
    // The file is removed after its root was listed, so the root stays while opening it fails.
    QFile::remove(second);
    view.titles.clear();
    pane->setCurrentItem(Root(1));
    // The failed open leaves the setting on the first file and sets no title.
    EXPECT_EQ(DatabaseName(), current.Path());
    EXPECT_TRUE(view.titles.isEmpty());
    // Expanding it lists no folder, only the default area.
    Root(1)->setExpanded(true);
    EXPECT_EQ(Children(Root(1)), QStringList{QStringLiteral("Tavrin")});
}

TEST_F(LocationPaneTest, ExpandingAnotherDatabaseReadsItWithoutMakingItCurrent)
{
    // A second file with its own area, a sent row and a logger, alongside a logger in the first
    // file.
    const QString second = OpenAnother(QStringLiteral("b/Other.mdb"));
    Exec(second, QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Sur')"));
    Exec(second, QStringLiteral("INSERT INTO tSentMessages (SIM, Message) VALUES ('+3460', 'x')"));
    AddLogger(second, QStringLiteral("20000002"), QStringLiteral("Sur"));
    AddLogger(current.Path(), QStringLiteral("10000001"), QStringLiteral("Tavrin"));
    Root(0)->setExpanded(true);
    QTreeWidgetItem* area = Child(Root(0), QStringLiteral("Tavrin"));
    area->setExpanded(true);
    pane->setCurrentItem(Child(area, QStringLiteral("10000001 (a)")));
    ASSERT_EQ(document->GetDatabase().GetPath(), current.Path());
    view.hints.clear();
    view.titles.clear();

    // Expanding root 1 and its Sur area reads the second file without a database switch.
    Root(1)->setExpanded(true);
    Child(Root(1), QStringLiteral("Sur"))->setExpanded(true);

    // The second file's own folders, areas and loggers...
    EXPECT_EQ(Root(1)->child(4)->text(0), QStringLiteral("SMS Enviados (1)"));
    EXPECT_EQ(Children(Root(1)).mid(6), QStringList{QStringLiteral("Sur")});
    EXPECT_EQ(Children(Child(Root(1), QStringLiteral("Sur"))), QStringList{QStringLiteral("20000002 (a)")});
    // ...while the list, the commands and received reports stay on the first.
    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    EXPECT_EQ(DatabaseName(), current.Path());
    EXPECT_TRUE(view.titles.isEmpty());
    EXPECT_TRUE(view.hints.isEmpty());
    EXPECT_EQ(pane->currentItem()->text(0), QStringLiteral("10000001 (a)"));

    // Selecting an item of the second file is what makes it current.
    pane->setCurrentItem(Child(Child(Root(1), QStringLiteral("Sur")), QStringLiteral("20000002 (a)")));
    EXPECT_EQ(document->GetDatabase().GetPath(), second);
    EXPECT_EQ(DatabaseName(), second);
}

TEST_F(LocationPaneTest, ARootWhoseFileIsMissingIsToldAndThePanesStayOnTheCurrentDatabase)
{
    const QString second = OpenAnother(QStringLiteral("b/Gone.mdb"));
    Root(0)->setExpanded(true);
    // The alarms folder of root 0 is selected, so the other panes are showing the first database
    // when the switch fails.
    pane->setCurrentItem(Root(0)->child(1));
    QFile::remove(second);
    view.hints.clear();

    pane->setCurrentItem(Root(1));

    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    EXPECT_TRUE(document->GetDatabase().IsOpen());
    ASSERT_EQ(ui.notices.size(), 1);
    // The warning notice gives the reason and says the previous database is kept. The error log
    // names the missing path.
    EXPECT_EQ(ui.notices[0].text,
              QStringLiteral("Fallo al abrir Base Datos.\n\nMotivo: El fichero de la Base Datos no "
                             "existe\n\nVolver a la Base Datos anterior.\n"));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    EXPECT_TRUE(ErrorLog().contains(second));
    // The other panes show nothing, not the first database under the second's root.
    ASSERT_EQ(view.hints.size(), 1);
    EXPECT_EQ(view.hints[0].kind, DisplayKind::Nothing);

    // Its commands and exports tell the same, and read nothing of the first.
    ui.notices.clear();
    // Both commands return true, each shows one notice, and neither opens a dialog or a file
    // prompt.
    EXPECT_TRUE(pane->OnCommand(ID_PC_PHONE_NUMBER));
    EXPECT_TRUE(pane->OnCommand(ID_EXPORT_ALARM_HISTORY_TO_CSV));
    EXPECT_EQ(ui.notices.size(), 2);
    EXPECT_TRUE(ui.dialogs.isEmpty());
    EXPECT_TRUE(ui.fileCaptions.isEmpty());
    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
}

TEST_F(LocationPaneTest, AnOpenedDatabaseLeavesTheBranchesOpenAndShowsWhatIsSelected)
{
    Root(0)->setExpanded(true);
    pane->setCurrentItem(Child(Root(0), QStringLiteral("Tavrin")));
    // Opening another database keeps root 0's listing, but the selection belonged to root 0, so
    // the new root is selected and shown.
    const QString second = OpenAnother(QStringLiteral("b/Other.mdb"));
    EXPECT_EQ(Children(Root(0)), kEmptyRoot);
    // The selection was in the other database: the new one's root is shown.
    EXPECT_EQ(pane->currentItem(), Root(1));
    ASSERT_FALSE(view.hints.isEmpty());
    EXPECT_EQ(view.hints.last().kind, DisplayKind::DatabaseRoot);
    EXPECT_EQ(document->GetDatabase().GetPath(), second);

    // A selection in the database opened again stays, and the panes are
    // left showing it.
    Root(1)->setExpanded(true);
    QTreeWidgetItem* area = Child(Root(1), QStringLiteral("Tavrin"));
    ASSERT_NE(area, nullptr);
    pane->setCurrentItem(area);
    view.hints.clear();
    // Opening the same path again keeps the selected area in root 1. It re-announces that area as
    // an AreaRegion hint from the pane.
    OpenAnother(QStringLiteral("b/Other.mdb"));
    EXPECT_EQ(Children(Root(0)), kEmptyRoot);
    EXPECT_EQ(Children(Root(1)), kEmptyRoot);
    ASSERT_NE(pane->currentItem(), nullptr);
    EXPECT_EQ(pane->currentItem(), Child(Root(1), QStringLiteral("Tavrin")));
    ASSERT_FALSE(view.hints.isEmpty());
    EXPECT_EQ(view.hints.last().kind, DisplayKind::AreaRegion);
    EXPECT_EQ(view.hints.last().secondText, QStringLiteral("Tavrin"));
    EXPECT_EQ(view.hints.last().sender, pane.get());
    EXPECT_EQ(document->GetDatabase().GetPath(), second);
}

TEST_F(LocationPaneTest, TheOwnHintsOfThePaneDoNotComeBackToIt)
{
    Root(0)->setExpanded(true);
    // The rebuild of a "database opened" hint broadcasts "show the database";
    // the pane does not rebuild again on its own broadcast.
    view.hints.clear();
    // The broadcast goes through the document, so it also reaches the pane's own handler, and the
    // pane rebuilds on it.
    CUpdateHint opened(12);
    document->UpdateAllViews(nullptr, HINT_SHOW, &opened);
    ASSERT_EQ(view.hints.size(), 3); // the hint, the first root's selection, "show the database"
    EXPECT_EQ(view.hints.last().kind, 9);
    EXPECT_EQ(view.hints.last().sender, pane.get());
    // The rebuild leaves root 0 collapsed to its placeholder. A second rebuild from the pane's own
    // broadcast would show up as more hints than the three counted.
    EXPECT_EQ(Root(0)->childCount(), 1);
}

} // namespace
