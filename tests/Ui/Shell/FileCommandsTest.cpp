// The File menu's database commands, run from the main window.

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/MainWindowFixture.h"
#include "Ui/LocationPane/LocationPane.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"
#include "Ui/Shell/TavrinApp.h"

#include <QAction>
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
        ui.chosenPaths.enqueue(c.chosen);
        frame->GetMenu().Action(c.command)->trigger();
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

} // namespace
