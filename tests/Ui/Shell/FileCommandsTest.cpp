// The File menu's database commands, run from the main window.

#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SingleInstanceLock.h"
#include "Support/DefaultAreaRegionRow.h"
#include "Support/MainWindowFixture.h"
#include "Support/TestSql.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/Dialogs/DialogDriver.h"
#include "Ui/Dialogs/MoveLogger.h"
#include "Ui/GraphPane/GraphPane.h"
#include "Ui/LocationPane/LocationPane.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"
#include "Ui/Shell/TavrinApp.h"
#include "Ui/Widgets/ContextMenu.h"
#include "Ui/Widgets/DialogButtons.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileCommandsTest : public MainWindowFixture
{
protected:
    FileCommandsTest()
    {
        Store(QStringLiteral("InstallationDirectory"), Folder());
        Store(QStringLiteral("DatabaseName"), MakeDatabase(QStringLiteral("TVDB.mdb")));
        MakeDatabase(QStringLiteral("TVDB.dat"));
    }

    static void AddLogger(const QString& path, const QString& serial, const QString& area)
    {
        TestSql::Exec(path,
                      QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, "
                                     "LoggerActivityStatus, SensitivityFilter) "
                                     "VALUES (?, ?, ? || ' (a)', 'ACTIVE', 15)"),
                      {serial, area, serial});
    }
    static QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& label)
    {
        for (int i = 0; item && i < item->childCount(); ++i)
            if (item->child(i)->text(0) == label)
                return item->child(i);
        return nullptr;
    }
    static QStringList Children(const QTreeWidgetItem* item)
    {
        QStringList labels;
        for (int i = 0; item && i < item->childCount(); ++i)
            labels << item->child(i)->text(0);
        return labels;
    }
    // The File menu's command on the file the operator chooses.
    void Choose(CMainFrame* frame, int command, const QString& path)
    {
        ui.chosenPaths.enqueue(path);
        frame->GetMenu().Action(command)->trigger();
    }
};

TEST_F(FileCommandsTest, OpenNewAndSaveAsRetitleTheWindow)
{
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    const struct
    {
        int command;
        QString chosen;
    } cases[] = {
        {ID_FILE_OPEN, MakeDatabase(QStringLiteral("Other.mdb"))},
        {ID_FILE_NEW, folder.filePath(QStringLiteral("Fresh.mdb"))},
        {ID_FILE_SAVE_AS, folder.filePath(QStringLiteral("Copy.mdb"))},
    };
    const QString first = folder.filePath(QStringLiteral("TVDB.mdb"));
    QStringList titles;
    QObject::connect(frame, &QWidget::windowTitleChanged, [&titles](const QString& title) { titles << title; });
    for (const auto& c : cases) {
        titles.clear();
        Choose(frame, c.command, c.chosen);
        // The file the operator chose is the current database: the document,
        // the setting, the title and the tree's selection all name it.
        EXPECT_EQ(app->GetDocument()->GetDatabase().GetPath(), c.chosen) << c.command;
        EXPECT_EQ(app->GetState().GetSettings().GetDatabaseName(), c.chosen) << c.command;
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavrin - ") + c.chosen) << c.command;
        EXPECT_FALSE(titles.isEmpty() || titles.contains(QStringLiteral("Tavrin - ") + first)) << c.command;
        CLocationPane* pane = frame->GetLocationPane();
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->currentItem(), nullptr);
        EXPECT_EQ(pane->currentItem()->text(0), QFileInfo(c.chosen).fileName()) << c.command;
        EXPECT_EQ(pane->GetOpenDatabases().PathOfLabel(pane->currentItem()->text(0)), c.chosen) << c.command;
    }
}

// The tree as the operator left it stays so when a database is opened or
// created: the first database's root and area/region stay expanded, with
// the area/region's loggers read again. The selection stays only inside
// the database that is now current; else that database's root is selected,
// so the file just chosen is the one the other panes show.
TEST_F(FileCommandsTest, OpeningADatabaseKeepsTheExpandedTree)
{
    const QString first = folder.filePath(QStringLiteral("TVDB.mdb"));
    TestSql::Exec(first, QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro')"));
    AddLogger(first, QStringLiteral("10000001"), QStringLiteral("Centro"));
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    CLocationPane* pane = frame->GetLocationPane();
    ASSERT_NE(pane, nullptr);
    const auto centro = [&] { return Child(pane->topLevelItem(0), QStringLiteral("Centro")); };
    ASSERT_EQ(pane->topLevelItemCount(), 1);
    pane->topLevelItem(0)->setExpanded(true);
    ASSERT_NE(centro(), nullptr);
    centro()->setExpanded(true);
    ASSERT_EQ(Children(centro()), QStringList{QStringLiteral("10000001 (a)")});
    pane->setCurrentItem(Child(centro(), QStringLiteral("10000001 (a)")));

    const struct
    {
        int command;
        QString chosen;
    } cases[] = {
        {ID_FILE_OPEN, MakeDatabase(QStringLiteral("Other.mdb"))},
        {ID_FILE_NEW, folder.filePath(QStringLiteral("Fresh.mdb"))},
    };
    for (const auto& c : cases) {
        Choose(frame, c.command, c.chosen);
        ASSERT_GE(pane->topLevelItemCount(), 2) << c.command;
        EXPECT_TRUE(pane->topLevelItem(0)->isExpanded()) << c.command;
        ASSERT_NE(centro(), nullptr) << c.command;
        EXPECT_TRUE(centro()->isExpanded()) << c.command;
        EXPECT_EQ(Children(centro()), QStringList{QStringLiteral("10000001 (a)")}) << c.command;
        // The logger selected was of the first database: the file chosen
        // stays the current one, its root selected.
        ASSERT_NE(pane->currentItem(), nullptr) << c.command;
        EXPECT_EQ(pane->currentItem()->text(0), QFileInfo(c.chosen).fileName()) << c.command;
        EXPECT_EQ(app->GetDocument()->GetDatabase().GetPath(), c.chosen) << c.command;
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavrin - ") + c.chosen) << c.command;
    }

    // A selection inside the database opened stays selected, and the other
    // roots stay expanded.
    const QString other = folder.filePath(QStringLiteral("Other.mdb"));
    QTreeWidgetItem* otherRoot = pane->topLevelItem(1);
    ASSERT_EQ(otherRoot->text(0), QStringLiteral("Other.mdb"));
    otherRoot->setExpanded(true);
    QTreeWidgetItem* area = Child(otherRoot, QStringLiteral("Tavrin"));
    ASSERT_NE(area, nullptr);
    pane->setCurrentItem(area);
    Choose(frame, ID_FILE_OPEN, other);
    EXPECT_TRUE(pane->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(pane->topLevelItem(1)->isExpanded());
    ASSERT_NE(pane->currentItem(), nullptr);
    EXPECT_EQ(pane->currentItem()->text(0), QStringLiteral("Tavrin"));
    EXPECT_EQ(CLocationPane::RootOf(pane->currentItem()), pane->topLevelItem(1));
    EXPECT_EQ(app->GetDocument()->GetDatabase().GetPath(), other);
    EXPECT_EQ(app->GetState().GetSettings().GetDatabaseName(), other);
}

// Filling the tree reads a database and writes nothing into it: not into
// the current one, nor into another root's that the operator made read-only
// or that another running Tavrin holds. A logger filed under the default
// area/region beside listed ones is found by the read and listed under an
// item of that name all the same.
class TreeReadTest : public FileCommandsTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool HeldByAnotherProgram() const { return GetParam(); }
};

TEST_P(TreeReadTest, ExpandingAndOpeningListTheDefaultAreaWithoutWritingIt)
{
    const QString first = folder.filePath(QStringLiteral("TVDB.mdb"));
    const QString other = MakeDatabase(QStringLiteral("Other.mdb"));
    for (const QString& path : {first, other}) {
        TestSql::Exec(path, QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
        AddLogger(path, QStringLiteral("10000001"), QStringLiteral("Norte"));
    }
    // Filed there by a version that listed no default area/region.
    AddLogger(first, QStringLiteral("50000001"), QStringLiteral("Tavrin"));
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    CLocationPane* pane = frame->GetLocationPane();
    ASSERT_NE(pane, nullptr);
    Choose(frame, ID_FILE_OPEN, other);
    Choose(frame, ID_FILE_OPEN, first);
    ASSERT_EQ(pane->topLevelItemCount(), 2);
    ASSERT_EQ(app->GetDocument()->GetDatabase().GetPath(), first);

    // Meanwhile another program files a logger there; the file is then
    // held by it, or made read-only.
    AddLogger(other, QStringLiteral("50000002"), QStringLiteral("Tavrin"));
    SingleInstanceLock elsewhere;
    if (HeldByAnotherProgram())
        ASSERT_TRUE(elsewhere.Acquire(other));
    else
        ASSERT_TRUE(QFile::setPermissions(other, QFile::ReadOwner));

    const struct
    {
        const char* root;
        const char* defaultLogger;
    } roots[] = {{"TVDB.mdb", "50000001 (a)"}, {"Other.mdb", "50000002 (a)"}};
    for (const auto& root : roots) {
        QTreeWidgetItem* item = pane->findItems(QString::fromLatin1(root.root), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << root.root;
        item->setExpanded(true);
        Child(item, QStringLiteral("Tavrin"))->setExpanded(true);
    }
    // Opened again, the file is read again into the tree as the operator left it.
    Choose(frame, ID_FILE_OPEN, first);
    for (const auto& root : roots) {
        SCOPED_TRACE(root.root);
        QTreeWidgetItem* item = pane->findItems(QString::fromLatin1(root.root), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Children(item).mid(6), QStringList({QStringLiteral("Norte"), QStringLiteral("Tavrin")}));
        QTreeWidgetItem* area = Child(item, QStringLiteral("Tavrin"));
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->isExpanded());
        EXPECT_EQ(Children(area), QStringList{QString::fromLatin1(root.defaultLogger)});
    }
    for (const QString& path : {first, other})
        EXPECT_EQ(TestSql::Count(path, QStringLiteral("tAreaRegionAvailable")), 1) << qPrintable(path);
    EXPECT_EQ(app->GetDocument()->GetDatabase().GetPath(), first);
}

INSTANTIATE_TEST_SUITE_P(OtherFiles, TreeReadTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "HeldByAnotherProgram" : "ReadOnly");
                         });

// File > Nuevo over the current file, which a list refresh came before: the
// file emptied stays the current one, and what follows acts on it, not on
// the other file that lists a logger of the same name.
// The last logger of the default area/region moved to another one: File >
// Abrir lists the default area/region as before and the move dialog offers
// it, whether its row was written or the read listed it for the logger.
class DefaultAreaRegionMoveTest : public FileCommandsTest, public ::testing::WithParamInterface<DefaultAreaRegionRow>
{ };

TEST_P(DefaultAreaRegionMoveTest, OpeningAfterItsLastLoggerMovedOutListsAndOffersIt)
{
    const QString path = folder.filePath(QStringLiteral("TVDB.mdb"));
    AddLogger(path, QStringLiteral("50000001"), QStringLiteral("Tavrin"));
    ListAreasBesideTheDefault(path, GetParam());
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    CLocationPane* pane = frame->GetLocationPane();
    ASSERT_NE(pane, nullptr);
    // The operator moves the logger, with its data, to the first area/region
    // the dialog offers.
    QStringList offered;
    ui.dialogAnswers[DialogName::MoveLogger] = [&](const DialogRequest& request) {
        CMoveLogger dialog(*app->GetDocument(), request.inputs.value(DialogInput::DatabaseLabel).toString(),
                           request.inputs.value(DialogInput::AreaRegion).toString(),
                           request.inputs.value(DialogInput::SerialAlphabet).toString());
        for (const QString& name : request.inputs.value(DialogInput::AvailableAreaRegions).toStringList())
            dialog.AddAvailableAreaRegion(name);
        dialog.show();
        auto* list = DialogDriver::Find<QComboBox>(dialog, CMoveLogger::IDC_AVAILABLE_AREAS);
        offered.clear();
        for (int i = 0; list && i < list->count(); ++i)
            offered << list->itemText(i);
        DialogDriver::Press(dialog, DialogButtons::IDOK);
        return DialogResult{true, {{DialogInput::DestinationAreaRegion, dialog.GetDestinationAreaRegion()}}};
    };
    auto root = [pane] { return pane->findItems(QStringLiteral("TVDB.mdb"), Qt::MatchExactly).value(0); };
    auto move = [&](const QString& from) {
        root()->setExpanded(true);
        QTreeWidgetItem* area = Child(root(), from);
        ASSERT_NE(area, nullptr) << qPrintable(from);
        area->setExpanded(true);
        pane->setCurrentItem(Child(area, QStringLiteral("50000001 (a)")));
        ASSERT_NE(pane->currentItem(), nullptr);
        ASSERT_TRUE(pane->OnCommand(ID_MOVE_NOCTAL));
    };

    move(QStringLiteral("Tavrin"));
    EXPECT_EQ(offered, QStringList{QStringLiteral("Norte")});
    EXPECT_EQ(TestSql::Count(path, QStringLiteral("tNoctal"), QStringLiteral("Database = 'Norte'")), 1);

    Choose(frame, ID_FILE_OPEN, path);
    EXPECT_EQ(Children(root()).mid(6), (QStringList{QStringLiteral("Norte"), QStringLiteral("Tavrin")}));
    move(QStringLiteral("Norte"));
    EXPECT_EQ(offered, QStringList{QStringLiteral("Tavrin")});
}

INSTANTIATE_TEST_SUITE_P(DefaultAreaRegion, DefaultAreaRegionMoveTest,
                         ::testing::Values(DefaultAreaRegionRow::Written, DefaultAreaRegionRow::ListedByTheRead),
                         DefaultAreaRegionRowName);

TEST_F(FileCommandsTest, NewOverTheCurrentFileAfterAListRefreshKeepsThatFileCurrent)
{
    const QString first = folder.filePath(QStringLiteral("TVDB.mdb"));
    const QString other = folder.filePath(QStringLiteral("Other.mdb"));
    TestSql::Exec(first, QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro')"));
    AddLogger(first, QStringLiteral("10000001"), QStringLiteral("Centro"));
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    CLocationPane* pane = frame->GetLocationPane();
    ASSERT_NE(pane, nullptr);
    Choose(frame, ID_FILE_SAVE_AS, other);
    ASSERT_EQ(pane->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        pane->topLevelItem(i)->setExpanded(true);
        ASSERT_NE(Child(pane->topLevelItem(i), QStringLiteral("Centro")), nullptr) << i;
        Child(pane->topLevelItem(i), QStringLiteral("Centro"))->setExpanded(true);
    }
    QTreeWidgetItem* otherRoot = pane->topLevelItem(1);
    ASSERT_EQ(otherRoot->text(0), QStringLiteral("Other.mdb"));
    pane->setCurrentItem(Child(Child(otherRoot, QStringLiteral("Centro")), QStringLiteral("10000001 (a)")));
    ASSERT_EQ(app->GetDocument()->GetDatabase().GetPath(), other);

    // Filters applied: the lists are read again.
    frame->GetMenu().Action(ID_FILTER_ACTIVE_ONLY)->trigger();
    ui.answers.enqueue(UserInterface::Answer::Yes); // the file is overwritten
    Choose(frame, ID_FILE_NEW, other);

    EXPECT_EQ(TestSql::Count(other, QStringLiteral("tNoctal")), 0);
    EXPECT_EQ(app->GetDocument()->GetDatabase().GetPath(), other);
    EXPECT_EQ(app->GetState().GetSettings().GetDatabaseName(), other);
    EXPECT_EQ(Stored(QStringLiteral("DatabaseName")).toString(), other);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavrin - ") + other);
    ASSERT_NE(pane->currentItem(), nullptr);
    EXPECT_EQ(CLocationPane::RootOf(pane->currentItem())->text(0), QStringLiteral("Other.mdb"));
    // The first file's logger stays listed, not selected.
    EXPECT_EQ(Children(Child(pane->topLevelItem(0), QStringLiteral("Centro"))),
              QStringList{QStringLiteral("10000001 (a)")});
}

// File > Abrir of the current file with a logger selected: the logger stays
// selected and the other panes end on it, its graph with its print menu.
TEST_F(FileCommandsTest, OpeningTheCurrentFileKeepsTheSelectedLoggerShown)
{
    const QString first = folder.filePath(QStringLiteral("TVDB.mdb"));
    TestSql::Exec(first, QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro')"));
    AddLogger(first, QStringLiteral("10000001"), QStringLiteral("Centro"));
    auto app = Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    CLocationPane* pane = frame->GetLocationPane();
    CGraphPane* graph = frame->GetGraphPane();
    CDataPane* list = frame->GetDataPane();
    ASSERT_TRUE(pane && graph && list);
    pane->topLevelItem(0)->setExpanded(true);
    QTreeWidgetItem* centro = Child(pane->topLevelItem(0), QStringLiteral("Centro"));
    ASSERT_NE(centro, nullptr);
    centro->setExpanded(true);
    pane->setCurrentItem(Child(centro, QStringLiteral("10000001 (a)")));
    ASSERT_EQ(graph->GetPage().GetKind(), DisplayKind::Logger);

    Choose(frame, ID_FILE_OPEN, first);

    ASSERT_NE(pane->currentItem(), nullptr);
    EXPECT_EQ(pane->currentItem()->text(0), QStringLiteral("10000001 (a)"));
    EXPECT_EQ(graph->GetPage().GetKind(), DisplayKind::Logger);
    EXPECT_EQ(graph->GetPage().GetFirstText(), QStringLiteral("10000001 (a)"));
    std::unique_ptr<CContextMenu> menu = graph->CreateContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->Action(ID_PRINT_GRAPH), nullptr);
    EXPECT_EQ(list->GetDisplayMode(), DisplayKind::Logger);
}

} // namespace
