/*
 * Exercises the message logs of CTavrinDatabase through the DatabaseFixture's db, filter and ui
 * members. It covers type keys derived from message text, the sent, failed and incoming lists with
 * their date and number filters, the queue of outgoing commands per location, and single-row and
 * whole-log deletion. Records are written with the Add methods and read back as Recordset lists,
 * or checked with the fixture's Count and Sql helpers. Failures are asserted both by the false
 * return value and by GetLastErrorId, which reads IDS_DB_NO_ERROR after a successful delete.
 */
#include "Core/Database/TavrinDatabase.h"

#include "Core/Database/OutgoingMessage.h"
#include "Core/Reports/ReceivedSmsRecord.h"
#include "Core/Reports/SentSmsRecord.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"

#include <functional>

namespace {

using MessagesTest = DatabaseFixture;

// Builds a sent record from the three fields these tests set; every other field keeps its default.
CSentSmsRecord SentRecord(const QDateTime& time, const QString& number, const QString& text)
{
    CSentSmsRecord record;
    record.Time = time;
    record.Number = number;
    record.Text = text;
    return record;
}

// Reads one field from every row, rewinding first so rows already walked still count. The list
// keeps the recordset's order, which is what the filter tests compare, and the cursor is left at
// EOF.
QStringList Column(Recordset& rows, const QString& field)
{
    QStringList values;
    const int column = rows.FieldIndex(field);
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
        values << rows.Text(column);
    return values;
}

// Each case pairs an input text with the keys SentMessageType and FailedMessageType give it. Sent
// keys name the exact GET command only in upper case, so "get config" and "GET STATUS" fall to the
// unspecified key, while every GET case gives the failed key "GET ". "abc" comes back upper-cased
// and the empty text stays empty.
TEST(MessageTypeTest, KeysOfSentAndFailedMessages)
{
    const struct
    {
        const char* text;
        const char* sent;
        const char* failed;
    } cases[] = {
        {"GET CONFIG", "GET CONFIG: SMS Repeater", "GET "},
        {"GET LEVELS", "GET LEVELS: SMS Repeater", "GET "},
        {"GET VER", "GET VERSION: SMS Repeater", "GET "},
        {"get config", "UNSPECIFIED GET: SMS Repeater", "GET "},
        {"GET STATUS", "UNSPECIFIED GET: SMS Repeater", "GET "},
        {"SET NUM1=+34600", "DEBUG_SMS_SETUP_CONFIG_IGNORE", "DEBUG_SMS_SETUP_CONFIG_IGNORE"},
        {"ecu=1234", "SMS_CONFIG_SETUP", "SMS_CONFIG_SETUP"},
        {"aKSR rest", "SMS_CONFIG_SETUP", "SMS_CONFIG_SETUP"},
        {"kcmd:ack 3", "KCMD", "KCMD"},
        {"abc", "ABC", "ABC"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Streaming the input text names the failing case in the test output.
        EXPECT_EQ(CTavrinDatabase::SentMessageType(QString::fromLatin1(c.text)), QString::fromLatin1(c.sent)) << c.text;
        EXPECT_EQ(CTavrinDatabase::FailedMessageType(QString::fromLatin1(c.text)), QString::fromLatin1(c.failed))
            << c.text;
    }
}

// The same record written to both logs gets a different key and status in each: the sent row takes
// the full command key and "YES", the failed row the shortened "GET " key and "NO".
TEST_F(MessagesTest, SentAndFailedMessagesAreStoredWithTypeAndStatus)
{
    const QDateTime when(QDate(2024, 3, 1), QTime(9, 15, 30));
    const CSentSmsRecord levels = SentRecord(when, QStringLiteral("+34600111222"), QStringLiteral("GET LEVELS"));
    ASSERT_TRUE(db.AddSentMessage(&levels));
    ASSERT_TRUE(db.AddFailedMessage(&levels));
    // A null record is refused rather than stored, so the sent list below still holds one row.
    EXPECT_FALSE(db.AddSentMessage(nullptr));

    std::unique_ptr<Recordset> sent;
    // true asks for every row whatever the filter holds, as TheAllRowsFlagIgnoresEveryFilter
    // checks.
    ASSERT_TRUE(db.GetSentMessages(sent, true));
    ASSERT_EQ(sent->RowCount(), 1);
    EXPECT_EQ(sent->Text(sent->FieldIndex(QStringLiteral("Message_Type"))), QStringLiteral("GET LEVELS: SMS Repeater"));
    EXPECT_EQ(sent->Text(sent->FieldIndex(QStringLiteral("Sent_Status"))), QStringLiteral("YES"));
    EXPECT_EQ(sent->DateTime(sent->FieldIndex(QStringLiteral("DateTime"))), when);
    // The record's Number is stored in the SIM column.
    EXPECT_EQ(sent->Text(sent->FieldIndex(QStringLiteral("SIM"))), QStringLiteral("+34600111222"));

    std::unique_ptr<Recordset> failed;
    ASSERT_TRUE(db.GetFailedMessages(failed, true));
    ASSERT_EQ(failed->RowCount(), 1);
    EXPECT_EQ(failed->Text(failed->FieldIndex(QStringLiteral("Message_Type"))), QStringLiteral("GET "));
    EXPECT_EQ(failed->Text(failed->FieldIndex(QStringLiteral("Sent_Status"))), QStringLiteral("NO"));
}

// Fills the sent and incoming logs with the same four rows out of time order, so the lists must
// sort them. It then sets a date range of 2 to 5 March and a filter number; each test turns the
// filters on with the m_b flags.
class MessageFilterTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        const struct
        {
            QDateTime time;
            const char* number;
            const char* text;
        } rows[] = {
            {QDateTime(QDate(2024, 3, 1), QTime(8, 0)), "+34600000001", "first"},
            {QDateTime(QDate(2024, 3, 5), QTime(18, 0)), "+34600000002", "last day evening"},
            {QDateTime(QDate(2024, 3, 3), QTime(12, 0)), "+34600000001", "middle"},
            {QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1)), "+34600000001", "after"},
        };
        for (const auto& row : rows) {
            const CSentSmsRecord record =
                SentRecord(row.time, QString::fromLatin1(row.number), QString::fromLatin1(row.text));
            ASSERT_TRUE(db.AddSentMessage(&record));
            CReceivedSmsRecord received;
            received.Time = row.time;
            received.Number = record.Number;
            received.Text = record.Text;
            ASSERT_TRUE(db.AddIncomingMessage(&received));
        }
        // The end date includes the whole last day: "last day evening" at 18:00 on 5 March passes
        // the date filter, while "after", one second into 6 March, does not.
        filter.m_FilterDateStartQuery = QStringLiteral("2024/3/2");
        filter.m_FilterDateEndQuery = QStringLiteral("2024/3/5");
        filter.m_FilterSendraSim = QStringLiteral("+34600000001");
    }
};

// Each case sets the three filter flags and expects the same messages, newest first, from both the
// sent and the incoming list. Without filters all four rows appear in time order; the date filter
// keeps 3 and 5 March; the number filter keeps the three rows of +34600000001, as does the serial
// flag alone; date and number together keep only "middle".
TEST_F(MessageFilterTest, ListsFollowTheDateAndRepeaterFilters)
{
    const struct
    {
        int date;
        int bySim;
        int bySerial;
        QStringList expected;
    } cases[] = {
        {0, 0, 0, {"after", "last day evening", "middle", "first"}},
        {1, 0, 0, {"last day evening", "middle"}},
        {0, 1, 0, {"after", "middle", "first"}},
        {0, 0, 1, {"after", "middle", "first"}},
        {1, 1, 0, {"middle"}},
    };
    for (const auto& c : cases) {
        filter.m_bFilterDate = c.date;
        filter.m_bFilterSendraSim = c.bySim;
        filter.m_bFilterSendraSerial = c.bySerial;
        std::unique_ptr<Recordset> sent;
        // false applies the filter flags set just above.
        ASSERT_TRUE(db.GetSentMessages(sent, false));
        EXPECT_EQ(Column(*sent, QStringLiteral("Message")), c.expected) << c.date << c.bySim << c.bySerial;
        std::unique_ptr<Recordset> incoming;
        ASSERT_TRUE(db.GetIncomingMessages(incoming, false));
        EXPECT_EQ(Column(*incoming, QStringLiteral("Message")), c.expected) << c.date << c.bySim << c.bySerial;
    }
}

// Even with the date and number filters on, the true flag returns all four rows.
TEST_F(MessageFilterTest, TheAllRowsFlagIgnoresEveryFilter)
{
    filter.m_bFilterDate = 1;
    filter.m_bFilterSendraSim = 1;
    std::unique_ptr<Recordset> sent;
    ASSERT_TRUE(db.GetSentMessages(sent, true));
    EXPECT_EQ(Column(*sent, QStringLiteral("Message")), (QStringList{"after", "last day evening", "middle", "first"}));

    // A list is only handed into an empty pointer.
    EXPECT_FALSE(db.GetSentMessages(sent, true));
    // The refusal is reported as a bad parameter.
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

// The four rows use two numbers, so the list holds each number once; it is sorted here so the
// check does not depend on the order the query returns.
TEST_F(MessageFilterTest, ListsTheDistinctNumbersMessagesWereSentTo)
{
    std::unique_ptr<Recordset> sims;
    ASSERT_TRUE(db.GetSentMessageSIMs(sims));
    QStringList numbers = Column(*sims, QStringLiteral("SIM"));
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"+34600000001", "+34600000002"}));
}

// LOC-7 queues three config commands and a lock. Replacing keeps the newest config command (WED)
// plus the lock, so 2 rows stay, and the OTHER location is not touched.
TEST_F(MessagesTest, QueuedConfigurationCommandsKeepOnlyTheLastOne)
{
    const QString location = QStringLiteral("LOC-7");
    ASSERT_TRUE(db.AddOutgoingMessage(location, QStringLiteral("+1"), QStringLiteral("kcmd:config day:MON")));
    ASSERT_TRUE(db.AddOutgoingMessage(location, QStringLiteral("+2"), QStringLiteral("kcmd:lock")));
    ASSERT_TRUE(db.AddOutgoingMessage(location, QStringLiteral("+3"), QStringLiteral("kcmd:config day:TUE")));
    ASSERT_TRUE(db.AddOutgoingMessage(location, QStringLiteral("+4"), QStringLiteral("kcmd:config day:WED")));
    ASSERT_TRUE(db.AddOutgoingMessage(QStringLiteral("OTHER"), QStringLiteral("+5"), QStringLiteral("kcmd:config x")));

    ASSERT_TRUE(db.ReplaceQueuedConfigMessage(location));
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages"), QStringLiteral("LocationRef = 'LOC-7'")), 2);
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages"), QStringLiteral("LocationRef = 'OTHER'")), 1);

    // The lookup is keyed by the location given to the constructor and fills in the SIM, the text
    // and the row id of the kept command.
    COutgoingMessage queued(location);
    bool found = false;
    ASSERT_TRUE(db.GetQueuedConfigMessage(found, queued));
    EXPECT_TRUE(found);
    EXPECT_EQ(queued.m_SIM, QStringLiteral("+4"));
    EXPECT_EQ(queued.m_Message, QStringLiteral("kcmd:config day:WED"));
    EXPECT_GT(queued.m_ID, 0);

    // An unknown location is a successful lookup with found set to false, while a message without
    // a location is refused as a bad parameter.
    COutgoingMessage none(QStringLiteral("NOBODY"));
    ASSERT_TRUE(db.GetQueuedConfigMessage(found, none));
    EXPECT_FALSE(found);
    COutgoingMessage empty;
    EXPECT_FALSE(db.GetQueuedConfigMessage(found, empty));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

// found, id and message start with non-default values to show that a miss resets them. Location
// B's "kcmd:lock now" is not returned as a queued lock or free, and A's command is not returned
// for B.
TEST_F(MessagesTest, FindsAQueuedLockOrFreeOfTheLocationOnly)
{
    ASSERT_TRUE(db.AddOutgoingMessage(QStringLiteral("A"), QStringLiteral("+1"), QStringLiteral("kcmd:free")));
    ASSERT_TRUE(db.AddOutgoingMessage(QStringLiteral("B"), QStringLiteral("+2"), QStringLiteral("kcmd:lock now")));
    bool found = true;
    int id = -1;
    QString message = QStringLiteral("x");
    ASSERT_TRUE(db.GetQueuedLockFreeMessage(QStringLiteral("B"), found, id, message));
    EXPECT_FALSE(found);
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(message.isEmpty());

    ASSERT_TRUE(db.GetQueuedLockFreeMessage(QStringLiteral("A"), found, id, message));
    EXPECT_TRUE(found);
    EXPECT_EQ(message, QStringLiteral("kcmd:free"));
    // The id from the lookup deletes the row once; a second delete finds nothing and fails with
    // IDS_OUTGOING_NOT_DELETED.
    ASSERT_TRUE(db.DeleteOutgoingMessage(id));
    EXPECT_FALSE(db.DeleteOutgoingMessage(id));
    EXPECT_EQ(db.GetLastErrorId(), IDS_OUTGOING_NOT_DELETED);
}

// Location A queues four commands and B one lock, five rows in all.
TEST_F(MessagesTest, DeletesQueuedRowsByLocationAndPattern)
{
    for (const char* text : {"kcmd:lock", "kcmd:free", "kcmd:lhisto", "50%_done"})
        ASSERT_TRUE(db.AddOutgoingMessage(QStringLiteral("A"), QStringLiteral("+1"), QString::fromLatin1(text)));
    ASSERT_TRUE(db.AddOutgoingMessage(QStringLiteral("B"), QStringLiteral("+2"), QStringLiteral("kcmd:lock")));

    // '*' works as the wildcard. Only A's "kcmd:lock" is removed and B's lock stays, leaving 4.
    ASSERT_TRUE(db.DeleteLocationOutgoingMessagesLike(QStringLiteral("A"), QStringLiteral("*lock*")));
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 4);
    // '%' and '_' in the pattern are plain characters.
    ASSERT_TRUE(db.DeleteLocationOutgoingMessagesLike(QStringLiteral("A"), QStringLiteral("*0%_d*")));
    // Only "50%_done" matched, leaving 3.
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 3);
    // A pattern that matches nothing still succeeds and leaves the count at 3.
    ASSERT_TRUE(db.DeleteLocationOutgoingMessagesLike(QStringLiteral("A"), QStringLiteral("*x_y*")));
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 3);

    // Removes A's two remaining rows, leaving only B's lock.
    ASSERT_TRUE(db.DeleteLocationOutgoingMessages(QStringLiteral("A")));
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 1);
    // An empty location or an empty SIM is rejected as a bad parameter.
    EXPECT_FALSE(db.DeleteLocationOutgoingMessages(QString()));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
    EXPECT_FALSE(db.AddOutgoingMessage(QStringLiteral("A"), QString(), QStringLiteral("x")));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

// Each case deletes id 1, the one row of its table. The first delete succeeds and leaves
// IDS_DB_NO_ERROR; the second finds no row and reports the table's own error, and the failed log
// uses IDS_OUTGOING_NOT_DELETED.
TEST_F(MessagesTest, DeletingOneRowTwiceGivesTheTablesOwnError)
{
    Sql(QStringLiteral("INSERT INTO tSentMessages (Message) VALUES ('s')"));
    Sql(QStringLiteral("INSERT INTO tFailedMessages (Message) VALUES ('f')"));
    Sql(QStringLiteral("INSERT INTO tIncomingMessage (Message) VALUES ('i')"));
    Sql(QStringLiteral("INSERT INTO tUnrecognisedMessages (Message) VALUES ('u')"));
    const struct
    {
        std::function<bool(int)> remove;
        int error;
    } cases[] = {
        {[&](int id) { return db.DeleteSentMessage(id); }, IDS_SENT_NOT_DELETED},
        {[&](int id) { return db.DeleteFailedMessage(id); }, IDS_OUTGOING_NOT_DELETED},
        {[&](int id) { return db.DeleteIncomingMessage(id); }, IDS_INCOMING_NOT_DELETED},
        {[&](int id) { return db.DeleteUnrecognisedMessage(id); }, IDS_UNRECOGNISED_NOT_DELETED},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.remove(1));
        EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NO_ERROR);
        EXPECT_FALSE(c.remove(1));
        EXPECT_EQ(db.GetLastErrorId(), c.error);
    }
    // Id 0 is refused as a bad parameter.
    EXPECT_FALSE(db.DeleteSentMessage(0));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

// The fake ui answers questions from the answers queue in order and records each question asked. A
// No keeps both rows and returns false after one question with the IDS_CONFIRM_CLEAR_FAILED text;
// a Yes clears the log.
TEST_F(MessagesTest, ClearingALogAsksTheOperatorFirst)
{
    Sql(QStringLiteral("INSERT INTO tFailedMessages (Message) VALUES ('a'), ('b')"));
    ui.answers.enqueue(UserInterface::Answer::No);
    EXPECT_FALSE(db.DeleteAllFailedMessages());
    EXPECT_EQ(Count(QStringLiteral("tFailedMessages")), 2);
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(ui.questions.at(0), StringTable::Text(IDS_CONFIRM_CLEAR_FAILED));

    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_TRUE(db.DeleteAllFailedMessages());
    EXPECT_EQ(Count(QStringLiteral("tFailedMessages")), 0);

    // An empty log, cleared after a Yes, reports its failure.
    const struct
    {
        std::function<bool()> clear;
        int error;
    } cases[] = {
        {[&] { return db.DeleteAllFailedMessages(); }, IDS_FAILED_NOT_CLEARED},
        {[&] { return db.DeleteAllSentMessages(); }, IDS_DB_DELETE_QUERY_FAILED},
        {[&] { return db.DeleteAllIncomingMessages(); }, IDS_DB_DELETE_QUERY_FAILED},
        {[&] { return db.DeleteAllUnrecognisedMessages(); }, IDS_DB_DELETE_QUERY_FAILED},
    };
    // Each clear gets its own Yes so the question is answered. The failed log reports
    // IDS_FAILED_NOT_CLEARED, and the other three, which hold no rows here, report
    // IDS_DB_DELETE_QUERY_FAILED.
    for (const auto& c : cases) {
        ui.answers.enqueue(UserInterface::Answer::Yes);
        EXPECT_FALSE(c.clear());
        EXPECT_EQ(db.GetLastErrorId(), c.error);
    }
}

} // namespace
