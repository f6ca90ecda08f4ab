// The list pane as an operator uses it on the message folders: what each
// folder shows, column widths, sorting, popups, keys and the clipboard.

#include "Ui/DataPane/DataPane.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/DataPaneFixture.h"
#include "Support/MessageFolderFixture.h"
#include "Ui/DataPane/DataPaneModel.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>

namespace {

// Adds the message-folder rows, AddIncoming, AddSent, AddFailed and AddUnrecognised, to the pane
// fixture.
class DataPaneTest : public DataPaneFixture<MessageFolderFixture>
{
protected:
    // The settings are loaded before the fixture's own set-up, so anything that set-up reads from
    // them sees the starting widths.
    void SetUp() override
    {
        // The widths the program starts with.
        app.GetSettings().Load();
        DataPaneFixture::SetUp();
    }

    // Emitting sectionClicked reaches whatever is connected to the header's click without a mouse
    // event, so the header does not flip its own sort arrow.
    void ClickColumn(int column) { emit pane->header()->sectionClicked(column); }
};

TEST_F(DataPaneTest, TheReceivedFolderShowsItsColumnsWidthsAndRowsNewestFirst)
{
    // Set before Show, so that the fill uses 333 for the Mensaje column.
    app.GetSettings().SetIncomingColumnWidth(3, 333);
    AddIncoming(1, At(1, 9), "+34600000001", "GNET uno");
    AddIncoming(2, At(2, 10), "+34600000002", "sdra: dos");
    Show(DisplayKind::ReceivedFolder);

    EXPECT_EQ(pane->GetDisplayMode(), DisplayKind::ReceivedFolder);
    EXPECT_EQ(Titles(), (QStringList{"ID", "Fecha/Hora", "SIM", "Mensaje"}));
    EXPECT_EQ(pane->header()->sectionSize(3), 333);
    // 125 is the starting width from the loaded settings.
    EXPECT_EQ(pane->header()->sectionSize(0), 125);
    // Newest first: message 2, dated on day 2, comes before message 1.
    EXPECT_EQ(Cells(0), (QStringList{"2", "1"}));
    EXPECT_EQ(Cells(1), (QStringList{"05/02/24 10:00:00", "05/01/24 09:00:00"}));
    EXPECT_EQ(Cells(3), (QStringList{"sdra: dos", "GNET uno"}));
    // The received folder allows selecting several rows, while the failed folder below allows only
    // one.
    EXPECT_EQ(pane->selectionMode(), QAbstractItemView::ExtendedSelection);

    Show(DisplayKind::FailedFolder);
    EXPECT_EQ(Titles(),
              (QStringList{"ID", "Fecha/Hora", "Tipo Mensaje", "SIM Destino", "Mensaje", "Estado Mensaje Enviado"}));
    EXPECT_EQ(pane->model()->rowCount(), 0);
    EXPECT_EQ(pane->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(DataPaneTest, OtherKindsAndOtherHintsLeaveTheListAsItIs)
{
    AddUnrecognised(1, At(1, 1), "+1", "x");
    Show(DisplayKind::UnrecognisedFolder);
    AddUnrecognised(2, At(2, 2), "+2", "y");
    // None of these kinds takes the list away from the unrecognised folder.
    for (int kind : {3, 4, 6, 8, 12, 13, 17})
        Show(kind);
    // A loggers-changed hint, and a show hint with no hint object, must not refill the list
    // either.
    CUpdateHint hint(DisplayKind::ReceivedFolder);
    document->UpdateAllViews(nullptr, HINT_LOGGERS_CHANGED, &hint);
    document->UpdateAllViews(nullptr, HINT_SHOW, nullptr);
    EXPECT_EQ(pane->GetDisplayMode(), DisplayKind::UnrecognisedFolder);
    // Only message 1 shows: message 2 was added after the fill, and nothing since then refilled
    // the list.
    EXPECT_EQ(Cells(0), QStringList{"1"});
}

TEST_F(DataPaneTest, ADraggedWidthIsKeptInTheSettingsAndSurvivesRefillsAndModeChanges)
{
    Show(DisplayKind::SentFolder);
    // Resizing the section is enough to store the width; no separate save step is needed.
    pane->header()->resizeSection(4, 410);
    EXPECT_EQ(app.GetSettings().GetSentColumnWidth(4), 410);
    Show(DisplayKind::SentFolder);
    EXPECT_EQ(pane->header()->sectionSize(4), 410);
    Show(DisplayKind::ReceivedFolder);
    // A width dragged in the sent folder does not leak into the received folder's columns.
    EXPECT_EQ(pane->header()->sectionSize(3), 125);
    EXPECT_EQ(app.GetSettings().GetIncomingColumnWidth(3), 125);
    Show(DisplayKind::SentFolder);
    EXPECT_EQ(pane->header()->sectionSize(4), 410);
}

TEST_F(DataPaneTest, AColumnClickSortsAndASecondClickTurnsTheOrderRound)
{
    AddUnrecognised(9, At(3, 1), "+1", "b");
    AddUnrecognised(10, At(1, 1), "+2", "A");
    AddUnrecognised(100, At(2, 1), "+3", "c");
    Show(DisplayKind::UnrecognisedFolder);
    // The fill order is by date, newest first: 9 on day 3, 100 on day 2, 10 on day 1.
    ASSERT_EQ(Cells(0), (QStringList{"9", "100", "10"}));
    ClickColumn(0);
    // IDs sort as numbers, not as text; a text sort would give 10, 100, 9.
    EXPECT_EQ(Cells(0), (QStringList{"9", "10", "100"}));
    ClickColumn(0);
    EXPECT_EQ(Cells(0), (QStringList{"100", "10", "9"}));
    ClickColumn(3);
    EXPECT_EQ(Cells(3), (QStringList{"A", "b", "c"}));
    // A refill keeps the fill's order; the remembered column turns round next.
    Show(DisplayKind::UnrecognisedFolder);
    EXPECT_EQ(Cells(0), (QStringList{"9", "100", "10"}));
    // Column 3 is still the remembered column after the refill, so this click sorts it descending.
    ClickColumn(3);
    EXPECT_EQ(Cells(3), (QStringList{"c", "b", "A"}));
}

TEST_F(DataPaneTest, TheHeaderShowsTheSortedColumnsArrowTheWayItWasSorted)
{
    AddUnrecognised(9, At(3, 1), "+1", "b");
    AddUnrecognised(10, At(1, 1), "+2", "A");
    Show(DisplayKind::UnrecognisedFolder);
    // Showing the pane gives the header a geometry, which sectionViewportPosition needs for the
    // clicks below.
    pane->resize(900, 300);
    pane->show();
    QHeaderView* header = pane->header();
    EXPECT_TRUE(header->isSortIndicatorShown());
    // -1 means that no column shows an arrow.
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    // Clicked with the mouse, as the header's own arrow flip comes with it.
    const auto click = [header](int column) {
        // The click lands in the middle of the section.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        const QPointF global = header->viewport()->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &release);
    };
    const struct
    {
        int column;
        Qt::SortOrder order;
        QStringList cells;
    } clicks[] = {
        {0, Qt::AscendingOrder, {"9", "10"}},
        {0, Qt::DescendingOrder, {"10", "9"}},
        {3, Qt::AscendingOrder, {"10", "9"}},
    };
    for (const auto& c : clicks) {
        click(c.column);
        EXPECT_EQ(header->sortIndicatorSection(), c.column);
        EXPECT_EQ(header->sortIndicatorOrder(), c.order) << c.column;
        EXPECT_EQ(Cells(0), c.cells) << c.column;
    }
    // Refilled rows come as read: no arrow.
    Show(DisplayKind::UnrecognisedFolder);
    EXPECT_EQ(header->sortIndicatorSection(), -1);
}

TEST_F(DataPaneTest, ThePopupNeedsASelectedRowAndItsCopyPutsTheMessagesOnTheClipboard)
{
    AddIncoming(1, At(1, 1), "+1", "uno");
    AddIncoming(2, At(2, 2), "+2", "dos");
    AddIncoming(3, At(3, 3), "+3", "tres");
    Show(DisplayKind::ReceivedFolder);
    // No popup appears while no row is selected.
    EXPECT_EQ(pane->ShowContextMenu(QPoint(10, 10)), nullptr);

    // Rows are newest first, 3, 2, 1, so rows 0 and 2 are "tres" and "uno".
    Select({0, 2});
    CContextMenu* menu = pane->ShowContextMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items,
              (QStringList{"Copiar", "Borrar Mensaje Seleccionado", "-",
                           "Borrar Todos los Mensajes Entrantes Seleccionados"}));
    menu->Action(ID_COPY_INCOMING_MESSAGES)->trigger();
    // Each selected message is followed by CR LF, in row order.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("tres\r\nuno\r\n"));
}

TEST_F(DataPaneTest, TheMenuKeyOpensThePopupOfTheModeAtTheMouseCursor)
{
    AddFailed(1, At(1, 1), "KCMD", "+1", "kcmd:lock");
    Show(DisplayKind::FailedFolder);
    Select({0});
    // A keyboard popup comes with no usable position, so it is placed at the mouse cursor.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(-1, -1));
    QApplication::sendEvent(pane.get(), &key);
    ASSERT_NE(pane->GetContextMenu(), nullptr);
    EXPECT_NE(pane->GetContextMenu()->Action(ID_DATAPANEFAILED_SENDNOW), nullptr);
    EXPECT_EQ(pane->GetContextMenu()->pos(), QCursor::pos());
}

TEST_F(DataPaneTest, DeletingTheSelectedSentMessageTakesOnlyTheFirstSelectedRow)
{
    AddSent(1, At(1, 1), "KCMD", "+1", "uno");
    AddSent(2, At(2, 2), "KCMD", "+2", "dos");
    AddSent(3, At(3, 3), "KCMD", "+3", "tres");
    Show(DisplayKind::SentFolder);
    // Rows 1 and 2 are messages 2 and 1; only message 2, the first selected, is deleted.
    Select({1, 2});
    // The queued Yes answers the confirmation that the delete asks for.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    pane->ShowContextMenu(QPoint())->Action(ID_DATAPANESENTMESSAGES_CLEARSELECTEDSENTMESSAGE)->trigger();
    EXPECT_EQ(Cells(0), (QStringList{"3", "1"}));
    EXPECT_EQ(Count("tSentMessages"), 2);
}

TEST_F(DataPaneTest, ClearingAllReceivedMessagesEmptiesTheTableButNotTheRowsOnScreen)
{
    AddIncoming(1, At(1, 1), "+1", "uno");
    Show(DisplayKind::ReceivedFolder);
    Select({0});
    ui.answers.enqueue(UserInterface::Answer::Yes);
    pane->ShowContextMenu(QPoint())->Action(ID_DATAPANEINCOMING_CLEARALLINCOMINGMESSAGES)->trigger();
    EXPECT_EQ(Count("tIncomingMessage"), 0);
    // The rows on screen are not refilled after the table is emptied.
    EXPECT_EQ(Cells(0), QStringList{"1"});
}

TEST_F(DataPaneTest, SendingAFailedMessageAgainQueuesItAndRemovesItsRow)
{
    // The queue is emptied first, so the message read below can only come from this send.
    app.GetIncomingExchange().ClearThreadMessages();
    AddFailed(4, At(1, 1), "KCMD", "+34611111111", "kcmd:free");
    AddFailed(5, At(2, 2), "KCMD", "+34622222222", "kcmd:lock");
    Show(DisplayKind::FailedFolder);
    // Rows are 5 then 4, so row 1 is message 4.
    Select({1});
    pane->ShowContextMenu(QPoint())->Action(ID_DATAPANEFAILED_SENDNOW)->trigger();
    CThreadMessage request;
    ASSERT_TRUE(app.GetIncomingExchange().GetThreadMessage(&request));
    EXPECT_EQ(request.m_Number, QStringLiteral("+34611111111"));
    EXPECT_EQ(request.m_Text, QStringLiteral("kcmd:free"));
    EXPECT_EQ(Cells(0), QStringList{"5"});
}

TEST_F(DataPaneTest, DeleteAndSelectAllKeysActOnlyOnUnrecognisedMessages)
{
    AddUnrecognised(1, At(1, 1), "+1", "uno");
    AddUnrecognised(2, At(2, 2), "+2", "dos");
    AddUnrecognised(3, At(3, 3), "+3", "tres");
    AddIncoming(4, At(1, 1), "+4", "cuatro");
    AddIncoming(5, At(2, 1), "+5", "cinco");
    Show(DisplayKind::ReceivedFolder);
    // In the received folder, Ctrl+A selects nothing and Delete asks no question.
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(pane->SelectedPositions().empty());
    Select({0});
    Press(Qt::Key_Delete);
    EXPECT_TRUE(ui.questions.isEmpty());

    Show(DisplayKind::UnrecognisedFolder);
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pane->SelectedPositions(), (std::vector<int>{0, 1, 2}));
    // Rows 3, 2, 1: rows 0 and 2 are messages 3 and 1, which leaves message 2.
    Select({0, 2});
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Press(Qt::Key_Delete);
    EXPECT_EQ(ui.questions, QStringList{"¿Esta seguro?"});
    EXPECT_EQ(Cells(0), QStringList{"2"});
    EXPECT_EQ(Count("tUnrecognisedMessages"), 1);
}

TEST_F(DataPaneTest, CopyOutsideTheMessageFoldersIsRefusedAndCutDoesNothing)
{
    // With no folder shown, copy counts as handled (true) but is refused with a notice.
    EXPECT_TRUE(pane->OnCmdMsg(ID_EDIT_COPY));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text,
              QStringLiteral("No esta permitida la copia para el mensaje seleccionado. Solo se "
                             "pueden copiar SMS. "));
    AddSent(1, At(1, 1), "KCMD", "+1", "uno");
    Show(DisplayKind::SentFolder);
    Select({0});
    // Ctrl+X neither asks a question nor removes a row.
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(pane->model()->rowCount(), 1);
    // Paste is not handled, so OnCmdMsg returns false.
    EXPECT_FALSE(pane->OnCmdMsg(ID_EDIT_PASTE));
}

// A popup item of a display mode that no row of the pane's table answers
// would do nothing when chosen.
TEST(DataPaneCommandsTest, EveryItemOfEveryModesPopupIsAnsweredByThePane)
{
    // A std::function, captured by reference, lets the lambda call itself for submenus.
    const std::function<void(const QMenu&)> check = [&check](const QMenu& menu) {
        for (const QAction* action : menu.actions()) {
            if (action->menu())
                check(*action->menu());
            else if (!action->isSeparator())
                EXPECT_TRUE(CDataPane::AnswersCommand(action->data().toInt())) << action->data().toInt();
        }
    };
    int popups = 0;
    for (const DisplayModeInfo& info : DisplayModes::All()) {
        // A negative popup means the mode has no popup to check.
        if (info.popup < 0)
            continue;
        SCOPED_TRACE(info.mode);
        const CContextMenu menu(info.popup);
        ASSERT_FALSE(menu.actions().isEmpty());
        check(menu);
        ++popups;
    }
    // The loop must have checked at least eight popups.
    EXPECT_GE(popups, 8);
    EXPECT_FALSE(CDataPane::AnswersCommand(ID_EDIT_PASTE));
}

TEST_F(DataPaneTest, ResizingThePaneStoresItsHeight)
{
    // Resizing alone stores the new height in the settings.
    pane->resize(800, 217);
    EXPECT_EQ(app.GetSettings().GetDataPaneHeight(), 217);
}

} // namespace
