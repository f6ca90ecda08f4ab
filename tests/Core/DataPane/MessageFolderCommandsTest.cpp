// The message folders' commands: what goes from the tables, what is logged,
// asked, told and queued.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/TextSmsSender.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/MessageFolderCommands.h"
#include "Core/Shell/ListFilter.h"
#include "Support/MessageFolderFixture.h"

namespace {

class MessageFolderCommandsTest : public MessageFolderFixture
{
protected:
    void SetUp() override
    {
        MessageFolderFixture::SetUp();
        app.m_DateFormatIndex = 1; // MM/DD/YY
        // Emptied so each test counts only the thread messages its own commands queue.
        app.GetIncomingExchange().ClearThreadMessages();
        // Built with the pane as the sender that the hints are checked against.
        commands = std::make_unique<MessageFolderCommands>(*document, &pane);
    }

    QObject pane;
    std::unique_ptr<MessageFolderCommands> commands;
};

TEST_F(MessageFolderCommandsTest, RemovingUnrecognisedMessagesDeletesEachSelectedRowThatStillExists)
{
    AddUnrecognised(1, At(1, 1), "+1", "uno");
    AddUnrecognised(2, At(2, 2), "+2", "dos");
    AddUnrecognised(3, At(3, 3), "+3", "tres");
    // The folder lists newest first, so the selection is IDs 3, 2 and 1.
    const std::vector<DataPaneRow> selected = Fill(DisplayKind::UnrecognisedFolder); // 3, 2, 1
    Exec(QStringLiteral("DELETE FROM tUnrecognisedMessages WHERE ID = 2"));        // gone meanwhile
    ui.answers.enqueue(UserInterface::Answer::Yes);

    // One result per selected row, in selection order. ID 2 no longer exists and gives false; the
    // others go.
    EXPECT_EQ(commands->OnUnrecognisedmessagesRemove(selected), (std::vector<bool>{true, false, true}));
    // A single question covers the whole selection.
    EXPECT_EQ(ui.questions, QStringList{"¿Esta seguro?"});
    EXPECT_EQ(Count("tUnrecognisedMessages"), 0);
    const QStringList removed = LinesWith(ActivityLog(), QStringLiteral("RemoveUnrecognisedMessage (Deleted)"));
    ASSERT_EQ(removed.size(), 2);
    EXPECT_TRUE(
        removed[0].contains(QStringLiteral("ID:  3, Fecha Registrada: 05/03/24 03:00:00, SIM: +3, Datos: tres")))
        << qPrintable(removed[0]);
    EXPECT_TRUE(
        removed[1].contains(QStringLiteral("ID:  1, Fecha Registrada: 05/01/24 01:00:00, SIM: +1, Datos: uno")));
    const QStringList failed = LinesWith(ErrorLog(), QStringLiteral("Fallo al borrar SMSs no reconocidos"));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].contains(QStringLiteral("RemoveUnrecognisedMessage")));
    // One hint at the end, for the other views: the unrecognised folder is recounted.
    ASSERT_EQ(view.hints.size(), 1);
    EXPECT_EQ(view.hints[0].sender, &pane);
    EXPECT_EQ(view.hints[0].hint, HINT_SHOW);
    // The hint's kind 4 and action 7 are checked as given.
    EXPECT_EQ(view.hints[0].kind, 4);
    EXPECT_EQ(view.hints[0].action, 7);
}

TEST_F(MessageFolderCommandsTest, AnsweringNoChangesNothingAndLogsNothing)
{
    AddUnrecognised(1, At(1, 1), "+1", "uno");
    AddSent(2, At(1, 1), "KCMD", "+2", "kcmd:lock");
    ui.answers.enqueue(UserInterface::Answer::No);
    ui.answers.enqueue(UserInterface::Answer::No);
    // Answering No gives false for the one selected row. Neither delete writes to the log or sends
    // a hint.
    EXPECT_EQ(commands->OnUnrecognisedmessagesRemove(Fill(DisplayKind::UnrecognisedFolder)), std::vector<bool>{false});
    EXPECT_FALSE(commands->DeleteSelectedMessage(DisplayKind::SentFolder, Fill(DisplayKind::SentFolder)[0]));
    // Both commands ask, one question each.
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(Count("tUnrecognisedMessages"), 1);
    EXPECT_EQ(Count("tSentMessages"), 1);
    EXPECT_TRUE(ActivityLog().isEmpty());
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(MessageFolderCommandsTest, DeletingOneMessageLogsItsTextsAndTellsTheViews)
{
    struct Case
    {
        int mode;
        const char* table;
        const char* routine;
        const char* event;
        const char* detail;
        int hint;
    };
    // One row for each folder, each with its own ID, so every case empties its own table.
    AddSent(5, At(1, 1), "KCMD", "+5", "kcmd:lock");
    AddFailed(6, At(2, 2), "SMS_CONFIG_SETUP", "+6", "ECU=1");
    AddIncoming(7, At(3, 3), "+7", "GNET");
    // Each case names the table, the routine, the activity line and the hint for one folder. The
    // sent detail ends in YES, the failed one in NO.
    const Case cases[] = {
        {DisplayKind::SentFolder, "tSentMessages", "OnDatapanesentmessagesClearselectedsentmessage",
         "DeleteSentMessagesByID (Deleted)",
         "ID: 5, Fecha Registrada: 05/01/24 01:00:00, Tipo Mensaje: KCMD, SIM: +5, Datos: kcmd:lock, Estado Mensaje "
         "Enviado: YES",
         HINT_SENT_CHANGED},
        {DisplayKind::FailedFolder, "tFailedMessages", "OnDatapanefailedRemove", "DeleteFailedMessageByID (Deleted)",
         "ID: 6, Fecha Registrada: 05/02/24 02:00:00, Tipo Mensaje: SMS_CONFIG_SETUP, SIM: +6, Datos: ECU=1, Estado "
         "Mensaje Enviado: NO",
         HINT_FAILED_CHANGED},
        {DisplayKind::ReceivedFolder, "tIncomingMessage", "OnDatapaneincomingRemoveselectedmessage",
         "DeleteIncomingMessageByID (Deleted)", "ID: 7, Fecha Registro: 05/03/24 03:00:00, SIM: +7, Datos: GNET",
         HINT_INCOMING_CHANGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        // Cleared so the hint count covers only this case.
        view.hints.clear();
        ui.answers.enqueue(UserInterface::Answer::Yes);
        const DataPaneRow row = Fill(c.mode).at(0);
        EXPECT_TRUE(commands->DeleteSelectedMessage(c.mode, row));
        EXPECT_EQ(Count(c.table), 0);
        const QStringList lines = LinesWith(ActivityLog(), c.event);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(c.routine));
        EXPECT_TRUE(lines[0].contains(c.detail)) << qPrintable(lines[0]);
        ASSERT_EQ(view.hints.size(), 1);
        EXPECT_EQ(view.hints[0].hint, c.hint);

        // The row is gone from the table: a second delete fails and is logged.
        ui.answers.enqueue(UserInterface::Answer::Yes);
        // The row handed over is the one just deleted, so this delete fails and writes an error
        // line naming the routine.
        EXPECT_FALSE(commands->DeleteSelectedMessage(c.mode, row));
        const QStringList failed = LinesWith(ErrorLog(), c.routine);
        ASSERT_EQ(failed.size(), 1);
        EXPECT_TRUE(failed[0].contains(QStringLiteral("Fallo al borrar SMS de la Base Datos.")));
    }
}

TEST_F(MessageFolderCommandsTest, ClearingAllUnderAFilterLogsEveryRowThatWent)
{
    AddSent(1, At(1, 1), "KCMD", "+1", "uno");
    AddSent(2, At(2, 2), "GET CONFIG: SMS Repeater", "+2", "GET CONFIG");
    AddSent(3, At(3, 3), "KCMD", "+1", "tres");
    ListFilter& filter = app.GetListFilter();
    // A SIM filter of +1 is switched on, yet the clear removes all three rows, +2 included, and
    // logs each one.
    filter.m_bFilterSendraSim = 1;
    filter.m_FilterSendraSim = QStringLiteral("+1");
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(commands->ClearAllMessages(DisplayKind::SentFolder));
    EXPECT_EQ(ui.questions, QStringList{"¡Por favor confirme para borrar tabla SMS enviados!"});
    EXPECT_EQ(Count("tSentMessages"), 0);
    const QStringList lines = LinesWith(ActivityLog(), QStringLiteral("DeleteSentMessagesTable (Deleted)"));
    // Three lines, newest first. These lines use English labels, unlike the single deletes.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(
        QStringLiteral("ID: 3, Logged Date: 05/03/24, SIM: +1, Data: tres, Message Type: KCMD, Sent Status: YES")))
        << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("ID: 2, Logged Date: 05/02/24, SIM: +2, Data: GET CONFIG, "
                                                 "Message Type: GET CONFIG: SMS Repeater")))
        << qPrintable(lines[1]);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("ID: 1, Logged Date: 05/01/24, SIM: +1, Data: uno")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("OnDatapaneSentmessagesClearAllsentmessages")));
    ASSERT_FALSE(view.hints.isEmpty());
    // At least one hint is sent, and the last one says the sent folder changed.
    EXPECT_EQ(view.hints.back().hint, HINT_SENT_CHANGED);
}

TEST_F(MessageFolderCommandsTest, AMessageStoredWhileTheClearAllQuestionIsOpenStays)
{
    AddIncoming(1, At(1, 1), "+1", "uno");
    // A second message is stored while the confirmation is being asked.
    ui.whileAsking = [this](const QString&) { AddIncoming(2, At(2, 2), "+2", "llegado durante la pregunta"); };
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(commands->ClearAllMessages(DisplayKind::ReceivedFolder));

    // Only ID 1 goes and is logged. The clear removes what it had before the question, not the row
    // that arrived during it.
    EXPECT_EQ(Count("tIncomingMessage"), 1);
    const QStringList lines = LinesWith(ActivityLog(), QStringLiteral("DeleteIncomingMessagesTable (Deleted)"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("ID: 1, ")));
}

TEST_F(MessageFolderCommandsTest, ClearingReceivedMessagesTellsTheViewsAndLogsEachRow)
{
    AddIncoming(1, At(1, 1), "+1", "uno");
    AddIncoming(2, At(2, 2), "+2", "dos");
    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_TRUE(commands->ClearAllMessages(DisplayKind::ReceivedFolder));
    EXPECT_EQ(Count("tIncomingMessage"), 0);
    const QStringList lines = LinesWith(ActivityLog(), QStringLiteral("DeleteIncomingMessagesTable (Deleted)"));
    ASSERT_EQ(lines.size(), 2);
    // Newest first again. Received lines carry no message type.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("ID: 2, Logged Date: 05/02/24, SIM: +2, Data: dos")));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Message Type")));
    ASSERT_EQ(view.hints.size(), 1);
    EXPECT_EQ(view.hints[0].hint, HINT_INCOMING_CHANGED);
}

TEST_F(MessageFolderCommandsTest, AClearAllAnsweredNoOrOnAnEmptyTableLogsNothing)
{
    AddIncoming(1, At(1, 1), "+1", "uno");
    ui.answers.enqueue(UserInterface::Answer::No);
    // Answering No leaves the row and returns false.
    EXPECT_FALSE(commands->ClearAllMessages(DisplayKind::ReceivedFolder));
    EXPECT_EQ(Count("tIncomingMessage"), 1);

    ui.answers.enqueue(UserInterface::Answer::Yes);
    // An empty table gives false even after Yes. Neither call writes to the log or sends a hint.
    EXPECT_FALSE(commands->ClearAllMessages(DisplayKind::SentFolder)); // empty table
    EXPECT_TRUE(ActivityLog().isEmpty());
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(MessageFolderCommandsTest, SendingAFailedMessageAgainQueuesItLogsItAndDeletesTheFailedRow)
{
    AddFailed(8, At(4, 4), "KCMD", "+34699999999", "kcmd:config 1");
    const DataPaneRow row = Fill(DisplayKind::FailedFolder).at(0);

    EXPECT_TRUE(commands->OnDatapanefailedSendnow(row));
    CThreadMessage request;
    // The queued request sends the stored number and text as a text SMS.
    ASSERT_TRUE(app.GetIncomingExchange().GetThreadMessage(&request));
    EXPECT_EQ(request.m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(request.m_Number, QStringLiteral("+34699999999"));
    EXPECT_EQ(request.m_Text, QStringLiteral("kcmd:config 1"));
    // Exactly one request was queued, since none remains after taking the first.
    EXPECT_FALSE(app.GetIncomingExchange().HasThreadMessage());
    // The sent SMS log gets one line of the number and text, joined by a pipe.
    EXPECT_EQ(LinesWith(SentSmsLog(), QStringLiteral("+34699999999|kcmd:config 1")).size(), 1);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("SMS no enviado puesto en colo para enviar de nuevo"));
    EXPECT_EQ(ui.notices[0].seconds, 5);
    // The failed row goes once its message is queued, and the failed folder gets a hint with kind
    // 7.
    EXPECT_EQ(Count("tFailedMessages"), 0);
    EXPECT_EQ(LinesWith(ActivityLog(), QStringLiteral("OnDatapanefailedSendnow")).size(), 1);
    ASSERT_EQ(view.hints.size(), 1);
    EXPECT_EQ(view.hints[0].hint, HINT_FAILED_CHANGED);
    EXPECT_EQ(view.hints[0].kind, 7);
    EXPECT_EQ(view.hints[0].sender, &pane);
}

TEST_F(MessageFolderCommandsTest, AFailedMessageWhoseRowCannotBeDeletedIsStillQueuedAndTheOperatorTold)
{
    AddFailed(8, At(4, 4), "KCMD", "+34699999999", "kcmd:lock");
    const DataPaneRow row = Fill(DisplayKind::FailedFolder).at(0);
    Exec(QStringLiteral("DELETE FROM tFailedMessages"));

    // The failed row is already gone, so the delete after queuing fails and the command returns
    // false.
    EXPECT_FALSE(commands->OnDatapanefailedSendnow(row));
    EXPECT_FALSE(commands->OnDatapanefailedSendnow(row)); // a second try queues it once more
    // Each call still queues the message, so two requests wait.
    EXPECT_EQ(app.GetIncomingExchange().GetThreadMessageCount(), 2);
    // Each call shows two notices, and the second of them is the warning about the failed delete.
    ASSERT_EQ(ui.notices.size(), 4);
    EXPECT_EQ(ui.notices[1].icon, UserInterface::Icon::Warning);
    EXPECT_TRUE(ui.notices[1].text.startsWith(
        QStringLiteral("Fallo al borrar mensaje fallado seleccionado desde Base Datos.\n\nMotivo: ")));
    EXPECT_GT(ui.notices[1].text.size(), 70);
    EXPECT_EQ(LinesWith(ErrorLog(), QStringLiteral("Fallo al borrar SMS de la Base Datos.")).size(), 2);
    // Two error lines are written and no hint is sent, since nothing was removed.
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(MessageFolderCommandsTest, ARefusedQueueLeavesTheFailedRowAndShowsNothing)
{
    AddFailed(8, At(4, 4), "KCMD", "+34699999999", "kcmd:lock");
    // A sender without an exchange refuses every request.
    TextSmsSender refusing(nullptr, app.GetSentSmsLog(), app.GetErrorLog());
    CoreServices services = app.Services();
    // A copy of the application's services with only the text SMS sender swapped for the refusing
    // one.
    CoreServices withRefusal{services.logs,     services.userInterface, services.clock,
                             services.settings, services.state,         refusing};
    // The fixture's document is replaced, so this test's commands and fills use the refusing
    // sender.
    document.reset();
    document = std::make_unique<CTavrinDoc>(withRefusal);
    MessageFolderCommands refused(*document, &pane);

    // When the queue refuses, nothing is deleted, no notice is shown and nothing goes to the sent
    // log.
    EXPECT_FALSE(refused.OnDatapanefailedSendnow(Fill(DisplayKind::FailedFolder).at(0)));
    EXPECT_EQ(Count("tFailedMessages"), 1);
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_TRUE(SentSmsLog().isEmpty());
    const QStringList lines = LinesWith(ErrorLog(), QStringLiteral("Fallo al añadir SMS a la cola de intercambio"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Error Interno Critico")));
}

TEST_F(MessageFolderCommandsTest, CopyGivesTheSelectedMessagesEachEndedByCrLf)
{
    AddSent(1, At(1, 1), "KCMD", "+1", "uno");
    AddSent(2, At(2, 2), "KCMD", "+2", "dos");
    QString text;
    EXPECT_TRUE(commands->CopyToClipboard(DisplayKind::SentFolder, Fill(DisplayKind::SentFolder), text));
    // The copy is newest first, like the folder, and each message is followed by CR LF.
    EXPECT_EQ(text, QStringLiteral("dos\r\nuno\r\n"));
    EXPECT_TRUE(ui.notices.isEmpty());

    EXPECT_FALSE(commands->CopyToClipboard(DisplayKind::ReceivedFolder, {}, text));
    // An empty selection gives false and a notice, and it clears the text left by the earlier
    // copy.
    EXPECT_TRUE(text.isEmpty());
    // The logger view is not a message folder, so the copy is refused with a warning.
    EXPECT_FALSE(commands->CopyToClipboard(DisplayKind::Logger, Fill(DisplayKind::SentFolder), text));
    ASSERT_EQ(ui.notices.size(), 2);
    EXPECT_EQ(ui.notices[0].text,
              QStringLiteral("No se copiaron los SMS. Por favor asegurese que el mensaje para "
                             "copiar esta en la Ventana Datos "));
    EXPECT_EQ(ui.notices[1].text,
              QStringLiteral("No esta permitida la copia para el mensaje seleccionado. Solo se "
                             "pueden copiar SMS. "));
    EXPECT_EQ(ui.notices[1].icon, UserInterface::Icon::Warning);
}

} // namespace
