/*
 * Checks MessageTableClearing, which asks for confirmation, empties one message table, writes each
 * removed row as a line in the activity log, and sends the views their hint. It also deletes an
 * SMS log file after a question. The UI stub answers from a queue and records questions and
 * notices, and the view records hints, so each test queues one Yes per question it expects
 * answered. The checks read the activity and error logs, the table counts and the hint counts.
 */
#include "Core/LocationPane/MessageTableClearing.h"

#include "Core/Shell/ListFilter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/MessageFolderFixture.h"

#include <QFile>

#include <functional>

namespace {

class MessageTableClearingTest : public MessageFolderFixture
{
protected:
    // Date format 1 makes activity dates read month first, as in 05/12/24.
    MessageTableClearingTest() { app.m_DateFormatIndex = 1; }

    QStringList ActivityLines() const
    {
        QStringList lines;
        // section(u'|', 2) drops the first two '|' fields of each line and keeps the rest.
        for (const QString& line : ActivityLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.section(u'|', 2);
        return lines;
    }
    int HintCount(int hint) const
    {
        return static_cast<int>(std::count_if(view.hints.begin(), view.hints.end(),
                                              [hint](const RecordedHint& h) { return h.hint == hint; }));
    }
    MessageTableClearing Clearing() { return MessageTableClearing(app, *document); }
};

TEST_F(MessageTableClearingTest, ClearingSentMessagesWritesEachRowNewestFirstAndHintsTwice)
{
    AddSent(1, At(10, 8), QStringLiteral("Config"), QStringLiteral("+34600000001"), QStringLiteral("SET A"));
    AddSent(2, At(11, 8), QStringLiteral("Config"), QStringLiteral("+34600000002"), QStringLiteral("SET B"));
    AddSent(3, At(12, 23, 59), QStringLiteral("Query"), QStringLiteral("+34600000003"), QStringLiteral("GET VER"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    // Rows are written newest first, so id 3 comes first. The sent hint is recorded twice, once
    // per table refresh.
    EXPECT_TRUE(Clearing().ClearTable(MessageTableClearing::Table::Sent));

    EXPECT_EQ(ui.questions, QStringList{QString::fromUtf8("¡Por favor confirme para borrar tabla SMS enviados!")});
    EXPECT_EQ(Count(QStringLiteral("tSentMessages")), 0);
    const QStringList lines = ActivityLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0],
              QStringLiteral("OnSentmessagesClearallsentmessages|DeleteSentMessagesTable (Deleted)|ID: 3, "
                             "Fecha Registro: 05/12/24, SIM: +34600000003, Datos: GET VER, Tipo Mensaje: "
                             "Query, Estado Mensaje Enviado: YES"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("|ID: 2, ")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("|ID: 1, ")));
    EXPECT_EQ(HintCount(HINT_SENT_CHANGED), 2);
}

TEST_F(MessageTableClearingTest, EveryRemovedRowIsWrittenWhateverTheListFilters)
{
    for (int id = 1; id <= 3; ++id)
        AddUnrecognised(id, At(10 + id, 9), QStringLiteral("+34600000001"), QStringLiteral("x%1").arg(id));
    // The date filter allows only one day, yet all three rows are deleted and written, because
    // clearing ignores the list filter.
    app.GetListFilter().SetDateRange(QDate(2024, 5, 12), QDate(2024, 5, 12));
    ASSERT_NE(app.GetListFilter().m_bFilterDate, 0);
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(Clearing().ClearTable(MessageTableClearing::Table::Unrecognised));

    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 0);
    EXPECT_EQ(ActivityLines().size(), 3);
    EXPECT_TRUE(ActivityLines()[0].startsWith(
        QStringLiteral("OnUnrecognisedmessagesClearallunrecognisedmessages|DeleteUnrecognisedMessagesTable (Deleted)|"
                       "ID: 3, Fecha Registro: 05/13/24, SIM: +34600000001, Datos: x3")));
}

TEST_F(MessageTableClearingTest, FailedAndAlarmLinesUseTheirOwnLabelsAndSeparators)
{
    AddFailed(7, At(9, 14), QStringLiteral("Config"), QStringLiteral("+34600000009"), QStringLiteral("SET X"));
    Exec(QStringLiteral("INSERT INTO tAlarmHistory (EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, "
                        "DateTime, IsOrNotScheduled, KSRAlarmType, NoctalAlarmType) VALUES (4, '12345678 (a)', 'E1', "
                        "'R1', '+34600111222', '2024-05-08 17:45:00', 'Programado', 'a', 'b')"));
    ui.answers.enqueue(UserInterface::Answer::Yes);
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(Clearing().ClearTable(MessageTableClearing::Table::Failed));
    EXPECT_TRUE(Clearing().ClearTable(MessageTableClearing::Table::AlarmHistory));

    // Failed lines use "Fecha:" and status NO. Alarm lines join fields with "," and no space.
    EXPECT_EQ(ActivityLines(),
              (QStringList{QStringLiteral("OnFailedmessagesClearallfailedmessages|DeleleFailedMessagesTable (Deleted)|"
                                          "ID: 7, Fecha: 05/09/24, SIM: +34600000009, Datos: SET X, Tipo Mensaje: "
                                          "Config, Estado Mensaje Enviado: NO"),
                           QStringLiteral("OnLocationpanealarmhistoryClearallalarmhistorys|DeleteAlarmHistoriesTable "
                                          "(Deleted)|ID: 4,Numero Serie Noctal: 12345678 (a),Indentidad Repetidor.: "
                                          "E1,Serie Repetidor: R1,SIM: +34600111222,Fecha/Hora: 05/08/24,"
                                          "Programado/No Programado: Programado,Tipo Alarma Sendra SMS: a,"
                                          "Tipo Alarma Noctal+: b")}));
    EXPECT_EQ(HintCount(HINT_FAILED_CHANGED), 1);
    EXPECT_EQ(HintCount(HINT_ALARMS_CHANGED), 1);
}

TEST_F(MessageTableClearingTest, ReceivedMessagesHintBeforeTheirLines)
{
    AddIncoming(1, At(10, 8), QStringLiteral("+34600000001"), QStringLiteral("hola"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(Clearing().ClearTable(MessageTableClearing::Table::Incoming));

    EXPECT_EQ(Count(QStringLiteral("tIncomingMessage")), 0);
    // Received messages send one hint, not two.
    EXPECT_EQ(HintCount(HINT_INCOMING_CHANGED), 1);
    EXPECT_EQ(ActivityLines(),
              QStringList{QStringLiteral("OnReceivedsmsClearallreceivedmessages|DeleteIncomingMessagesTable (Deleted)|"
                                         "ID: 1, Fecha Registro: 05/10/24, SIM: +34600000001, Datos: hola")});
}

TEST_F(MessageTableClearingTest, AnEmptyTableOrANoWritesNothingAndHintsNothing)
{
    // The first call asks about an empty table and returns false. The one queued Yes is used up
    // there, so the second question has no Yes and the row is kept.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_FALSE(Clearing().ClearTable(MessageTableClearing::Table::Sent));
    AddSent(1, At(10, 8), QStringLiteral("Config"), QStringLiteral("+34600000001"), QStringLiteral("SET A"));
    EXPECT_FALSE(Clearing().ClearTable(MessageTableClearing::Table::Sent));

    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("tSentMessages")), 1);
    EXPECT_TRUE(ActivityLog().isEmpty());
    EXPECT_EQ(HintCount(HINT_SENT_CHANGED), 0);
}

TEST_F(MessageTableClearingTest, RowsStoredWhileTheQuestionIsOpenAreNeitherDeletedNorLogged)
{
    using Table = MessageTableClearing::Table;
    const struct
    {
        Table table;
        const char* name;
        std::function<void(int)> add;
    } cases[] = {
        {Table::Sent, "tSentMessages", [this](int id) { AddSent(id, At(10, 8), "Config", "+34600000001", "SET"); }},
        {Table::Unrecognised, "tUnrecognisedMessages",
         [this](int id) { AddUnrecognised(id, At(10, 8), "+34600000001", "x"); }},
        {Table::Failed, "tFailedMessages",
         [this](int id) { AddFailed(id, At(10, 8), "Config", "+34600000001", "SET"); }},
        {Table::Incoming, "tIncomingMessage", [this](int id) { AddIncoming(id, At(10, 8), "+34600000001", "hola"); }},
        {Table::AlarmHistory, "tAlarmHistory",
         [this](int id) {
             Exec(QStringLiteral("INSERT INTO tAlarmHistory (EventID, NoctalSerialAlphabet, DateTime) VALUES (%1, "
                                 "'12345678 (a)', '2024-05-08 17:45:00')")
                      .arg(id));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = ActivityLines().size();
        c.add(1);
        c.add(2);
        // Row 3 is added while the question is open. Only rows 1 and 2, present when asked, are
        // deleted and logged, so the count stays 1.
        ui.whileAsking = [&c](const QString&) { c.add(3); };
        ui.answers.enqueue(UserInterface::Answer::Yes);

        EXPECT_TRUE(Clearing().ClearTable(c.table));

        EXPECT_EQ(Count(QString::fromLatin1(c.name)), 1);
        const QStringList lines = ActivityLines().mid(before);
        // Each table lists in its own order; the two rows there when asked go.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.filter(QStringLiteral("|ID: 1,")).size(), 1);
        EXPECT_EQ(lines.filter(QStringLiteral("|ID: 2,")).size(), 1);
        // Emptied so the next case starts from no rows.
        Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.name)));
    }
    // Cleared so that no later question runs the last case's insert.
    ui.whileAsking = {};
}

TEST_F(MessageTableClearingTest, ATableWhoseRowsCannotBeReadIsNotEmptied)
{
    AddSent(1, At(10, 8), QStringLiteral("Config"), QStringLiteral("+34600000001"), QStringLiteral("SET A"));
    // The list cannot be read; the table could still be emptied.
    Exec(QStringLiteral("ALTER TABLE tSentMessages RENAME COLUMN Sent_Status TO Other"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    // The row read fails before asking, so no question is shown and the row stays. An error notice
    // is shown, and the failure is logged under the caller's name.
    EXPECT_FALSE(Clearing().ClearTable(MessageTableClearing::Table::Sent));

    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("tSentMessages")), 1);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Error);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("OnSentmessagesClearallsentmessages")));
}

TEST_F(MessageTableClearingTest, TheSentLogIsRemovedOnceThenTheSecondRemovalFails)
{
    const QString path = folder.filePath(QStringLiteral("SentSms.log"));
    app.WriteSentSmsLog(QStringLiteral("+34600000001"), QStringLiteral("GET VER"));
    ASSERT_TRUE(QFile::exists(path));
    ui.answers.enqueue(UserInterface::Answer::Yes);
    ui.answers.enqueue(UserInterface::Answer::Yes);

    // The first deletion removes the file and shows a five-second notice. The second finds nothing
    // to delete, shows the failure notice, and is not written to the activity log.
    EXPECT_TRUE(Clearing().DeleteSmsLog(MessageTableClearing::SmsLog::Sent,
                                        QStringLiteral("OnSentmessagesClearoutgoingmessagelogfile")));
    EXPECT_FALSE(Clearing().DeleteSmsLog(MessageTableClearing::SmsLog::Sent,
                                         QStringLiteral("OnFailedmessagesClearoutgoingmessagelogfile")));

    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(ui.questions[0], QString::fromUtf8("¿Esta seguro de que quiere borrar  %1?").arg(path));
    ASSERT_EQ(ui.notices.size(), 2);
    EXPECT_EQ(ui.notices[0].text, path + QStringLiteral(" ha sido borrado de sus registros."));
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_EQ(ui.notices[1].text,
              QStringLiteral("Incapaz de borrar el contenido de %1. O el fichero esta vacio.").arg(path));
    EXPECT_EQ(ActivityLines(),
              QStringList{QStringLiteral("OnSentmessagesClearoutgoingmessagelogfile|DeleteOutgoingMessageLog|")});
    // The next line logged makes the file again.
    app.WriteSentSmsLog(QStringLiteral("+34600000001"), QStringLiteral("GET VER"));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(MessageTableClearingTest, ANoOrAnEmptyPathRemovesNothing)
{
    const QString path = folder.filePath(QStringLiteral("Incoming.log"));
    app.GetSettings().SetIncomingSMSLogFileLoc(path);
    app.WriteIncomingSmsLog(QStringLiteral("+34600000001"), QStringLiteral("hola"));
    // No answer is queued, so the file is kept and no notice is shown.
    EXPECT_FALSE(Clearing().DeleteSmsLog(MessageTableClearing::SmsLog::Incoming, QStringLiteral("r")));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(ui.notices.isEmpty());

    app.GetSettings().SetIncomingSMSLogFileLoc(QString());
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // With an empty path, a Yes still leads to the failure notice with an empty name, and nothing
    // is logged.
    EXPECT_FALSE(Clearing().DeleteSmsLog(MessageTableClearing::SmsLog::Incoming, QStringLiteral("r")));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("Incapaz de borrar el contenido de . O el fichero esta vacio."));
    EXPECT_TRUE(ActivityLog().isEmpty());
}

} // namespace
