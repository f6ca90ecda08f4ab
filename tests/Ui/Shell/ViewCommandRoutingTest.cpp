// Edit commands of the main window reach the pane with the focus first: Copy
// and Cut reach the list pane from the tree too, Select All does not.

#include "Core/Shell/CommandIds.h"
#include "Support/MessageFolderFixture.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/DataPane/DataPaneModel.h"
#include "Ui/LocationPane/LocationPane.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSplitter>

namespace {

// The fixture builds a main frame attached to the fixture's document, with two unrecognised
// messages on show.
class ViewCommandRoutingTest : public MessageFolderFixture
{
protected:
    void SetUp() override
    {
        MessageFolderFixture::SetUp();
        frame = std::make_unique<CMainFrame>(app);
        // The frame is attached before the messages are added and the hint is sent, so its panes
        // receive the HINT_SHOW update.
        frame->AttachDocument(*document);
        AddUnrecognised(1, At(1, 1), "+1", "uno");
        AddUnrecognised(2, At(2, 2), "+2", "dos");
        CUpdateHint hint(DisplayKind::UnrecognisedFolder);
        // This hint makes the views show the unrecognised folder; the first test expects two rows
        // in the list pane after it.
        document->UpdateAllViews(nullptr, HINT_SHOW, &hint);
    }
    void TearDown() override
    {
        // The frame is destroyed before the fixture's own teardown runs, while the document it is
        // attached to still exists.
        frame.reset();
        MessageFolderFixture::TearDown();
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(ViewCommandRoutingTest, TheListPaneStandsInTheUpperRightCell)
{
    ASSERT_NE(frame->GetDataPane(), nullptr);
    EXPECT_EQ(frame->GetInnerSplitter().widget(0), frame->GetDataPane());
    EXPECT_EQ(frame->GetDataPane()->model()->rowCount(), 2);
}

TEST_F(ViewCommandRoutingTest, EditCommandsReachTheListPaneWhenTheTreeHasTheFocus)
{
    frame->show();
    QApplication::setActiveWindow(frame.get());
    frame->GetLocationPane()->setFocus();
    // Processing events lets the focus change reach the tree before any command is triggered,
    // because commands are routed by focus.
    QApplication::processEvents();

    CDataPane& pane = *frame->GetDataPane();
    // Selects the second row; the copy below expects its text to be "uno" with CRLF.
    pane.selectionModel()->select(pane.model()->index(1, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The tree's own Select All, which selects nothing: the list keeps the
    // row the operator chose there.
    frame->findChild<QAction*>(QStringLiteral("command%1").arg(ID_EDIT_SELECT_ALL))->trigger();
    EXPECT_EQ(pane.SelectedPositions(), (std::vector<int>{1}));
    // The tree still has one selected item, so the Select All triggered above went to the tree and
    // not the list.
    EXPECT_EQ(frame->GetLocationPane()->selectedItems().size(), 1);
    frame->GetMenu().Action(ID_EDIT_COPY)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("uno\r\n"));
    // OnCmdMsg returns false: no pane takes Paste in this state.
    EXPECT_FALSE(frame->OnCmdMsg(ID_EDIT_PASTE));

    // Yes is queued before Cut, so any confirmation that Cut asks through the user interface is
    // answered.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    frame->GetMenu().Action(ID_EDIT_CUT)->trigger();
    EXPECT_EQ(pane.model()->rowCount(), 1);
    // Cut deletes the row from the database table as well, not only from the model.
    EXPECT_EQ(Count("tUnrecognisedMessages"), 1);
}

TEST_F(ViewCommandRoutingTest, SelectAllReachesTheListPaneWithTheFocus)
{
    frame->show();
    QApplication::setActiveWindow(frame.get());
    frame->GetDataPane()->setFocus();
    QApplication::processEvents();

    // With the list pane focused, Select All reaches it and selects both rows.
    frame->findChild<QAction*>(QStringLiteral("command%1").arg(ID_EDIT_SELECT_ALL))->trigger();
    EXPECT_EQ(frame->GetDataPane()->SelectedPositions(), (std::vector<int>{0, 1}));
}

} // namespace
