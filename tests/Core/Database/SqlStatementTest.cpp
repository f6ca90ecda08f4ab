/*
 * Checks SqlStatement and SqlConnection against a copy of the template database. Every named
 * placeholder must be bound and must exist in the text; a repeated name binds everywhere and a
 * colon inside quotes stays text. Dates and times go in as ISO text and come back through
 * ParseDateTime, Access wildcards become escaped LIKE patterns, and opening a missing file fails
 * without creating it. The fixture opens one connection in SetUp. Statements built from that
 * connection itself, rather than from its QSqlDatabase, reuse a kept query that is prepared once
 * and never given to two live statements.
 */
#include "Core/Database/SqlConnection.h"
#include "Core/Database/SqlStatement.h"

#include "Support/TemplateDatabase.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// copy is declared before connection, so the connection is destroyed first and the copy outlives
// it.
class SqlStatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(copy.IsValid());
        ASSERT_EQ(connection.Open(copy.Path()), SqlConnection::OpenResult::Opened);
    }

    TemplateDatabase copy;
    SqlConnection connection;
};

TEST_F(SqlStatementTest, RefusesToRunWithAPlaceholderLeftUnbound)
{
    SqlStatement statement(
        connection.Database(),
        QStringLiteral("INSERT INTO tOutgoingMessages (LocationRef, SIM) VALUES (:pLocation, :pSIM)"));
    statement.Bind(QStringLiteral("pLocation"), QStringLiteral("LOC1"));
    // Only pLocation is bound, so Exec fails and the error names the one left, pSIM; the count
    // below shows nothing reached the table.
    EXPECT_FALSE(statement.Exec());
    EXPECT_TRUE(statement.ErrorText().contains(QStringLiteral("pSIM")));

    SqlStatement count(connection.Database(), QStringLiteral("SELECT COUNT(*) FROM tOutgoingMessages"));
    ASSERT_TRUE(count.Exec());
    ASSERT_TRUE(count.Next());
    EXPECT_EQ(count.Int(0), 0);
}

TEST_F(SqlStatementTest, RefusesANameTheStatementDoesNotHave)
{
    SqlStatement statement(connection.Database(),
                           QStringLiteral("SELECT LocationRef FROM tKalvo WHERE LocationRef = :pLocation"));
    statement.Bind(QStringLiteral("pLocation"), QStringLiteral("A"));
    // pLocaton is not in the text, so Exec fails even though every placeholder the text has is
    // bound.
    statement.Bind(QStringLiteral("pLocaton"), QStringLiteral("A"));
    EXPECT_FALSE(statement.Exec());
}

TEST_F(SqlStatementTest, BindsARepeatedNameEverywhereAndIgnoresColonsInQuotes)
{
    // ':x' sits inside quotes and is not a placeholder, while pValue appears twice. The expected
    // 'ab:xab' leaves nothing between ':x' and the last 'ab', so the SIM column of the row read
    // holds an empty text.
    SqlStatement statement(
        connection.Database(),
        QStringLiteral("SELECT :pValue || ':x' || [Host PC SIM Number] || :pValue FROM tHostPCSIMNumber"));
    statement.Bind(QStringLiteral("pValue"), QStringLiteral("ab"));
    ASSERT_TRUE(statement.Exec()) << qPrintable(statement.ErrorText());
    ASSERT_TRUE(statement.Next());
    EXPECT_EQ(statement.Text(0), QStringLiteral("ab:xab"));
}

TEST_F(SqlStatementTest, StoresDatesAndTimesAsIsoTextAndReadsThemBack)
{
    const QDateTime when(QDate(2007, 3, 5), QTime(18, 4, 9));
    SqlStatement insert(connection.Database(),
                        QStringLiteral("INSERT INTO tSentMessages (DateTime, Message) VALUES (:pWhen, :pText)"));
    // Bind returns the statement, so binds chain; the null QString checks how an absent text is
    // stored.
    insert.Bind(QStringLiteral("pWhen"), when).Bind(QStringLiteral("pText"), QString());
    ASSERT_TRUE(insert.Exec());

    SqlStatement read(connection.Database(), QStringLiteral("SELECT DateTime, Message FROM tSentMessages"));
    ASSERT_TRUE(read.Exec());
    ASSERT_TRUE(read.Next());
    EXPECT_EQ(read.Value(0).toString(), QStringLiteral("2007-03-05 18:04:09"));
    EXPECT_EQ(read.DateTime(0), when);
    // A null QString is stored as an empty text, not as NULL.
    EXPECT_FALSE(read.IsNull(1));

    // A bare time takes the date 1899-12-30 and a bare date the time 00:00:00; a year below 1000
    // is padded to four digits.
    EXPECT_EQ(SqlStatement::ToStored(QTime(10, 30)).toString(), QStringLiteral("1899-12-30 10:30:00"));
    EXPECT_EQ(SqlStatement::ToStored(QDate(2010, 1, 2)).toString(), QStringLiteral("2010-01-02 00:00:00"));
    EXPECT_EQ(SqlStatement::ToStored(QDate(812, 7, 4)).toString(), QStringLiteral("0812-07-04 00:00:00"));
    // A time with its own offset is stored as its clock shows it.
    EXPECT_EQ(
        SqlStatement::ToStored(QDateTime(QDate(2024, 3, 31), QTime(2, 30, 5), Qt::OffsetFromUTC, 7200)).toString(),
        QStringLiteral("2024-03-31 02:30:05"));
    // A null variant stays null and a bool becomes 1.
    EXPECT_TRUE(SqlStatement::ToStored(QVariant()).isNull());
    EXPECT_EQ(SqlStatement::ToStored(true).toInt(), 1);
}

// The stored form is read digit by digit; every text must read as Qt's
// general parsers read it, including those that are not quite that form.
TEST(SqlStatementParseDateTime, ReadsEveryTextAsQtsParsersDo)
{
    // The reference reading trims the text, then tries the stored form, then Qt::ISODate, then a
    // bare date at midnight, and the first valid one wins. ' 2007-03-05 18:04:09 ' passes only
    // after trimming, and '2024-01-01T10:20:30' only through ISODate.
    const auto general = [](const QString& text) {
        const QString trimmed = text.trimmed();
        QDateTime dateTime = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dateTime.isValid())
            dateTime = QDateTime::fromString(trimmed, Qt::ISODate);
        if (!dateTime.isValid()) {
            const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
            if (date.isValid())
                dateTime = QDateTime(date, QTime(0, 0));
        }
        return dateTime;
    };
    const char* const texts[] = {
        "2024-01-31 23:59:59", "1899-12-30 10:30:00", "0812-07-04 00:00:00", " 2007-03-05 18:04:09 ",
        "2024-02-29 12:00:00", "2023-02-29 12:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
        "2024-01-01 10:60:00", "2024-01-01T10:20:30", "2024-01-01",          "2024-1-01 10:20:30",
        "2024-01-01 10:20",    "2024/01/01 10:20:30", "2024-01-01 1a:20:30", "abcd-ef-gh ij:kl:mn",
        "2024-03-31 02:30:00", "2024-10-27 02:30:00", "",
    };
    // Also where clocks change: a day without the hour 02:00-03:00 and one
    // that shows it twice.
    const QByteArray zoneBefore = qgetenv("TZ");
    // Setting TZ and calling tzset makes the local-time conversions of both readers follow that
    // zone.
    for (const char* zone : {"UTC", "Europe/Madrid"}) {
        qputenv("TZ", zone);
        tzset();
        for (const char* text : texts) {
            const QString stored = QString::fromLatin1(text);
            const QDateTime read = SqlStatement::ParseDateTime(stored);
            const QDateTime expected = general(stored);
            // Validity must agree; the instant, in milliseconds since the epoch, is compared only
            // when the reference reading accepts the text.
            EXPECT_EQ(read.isValid(), expected.isValid()) << zone << " " << text;
            if (expected.isValid())
                EXPECT_EQ(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch()) << zone << " " << text;
        }
    }
    // Restores TZ as it was, unsetting it if it was unset, and calls tzset again so later tests
    // run in the original zone.
    if (zoneBefore.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zoneBefore);
    tzset();
    EXPECT_FALSE(SqlStatement::ParseDateTime(QVariant()).isValid());
}

TEST(SqlStatementLikePattern, TurnsAccessWildcardsIntoEscapedSqlitePatterns)
{
    const struct
    {
        const char* access;
        const char* sqlite;
    } cases[] = {
        {"*lock*", "%lock%"}, {"kcmd:config*", "kcmd:config%"}, {"50%_off", "50\\%\\_off"},
        {"a?c", "a_c"},       {"back\\slash", "back\\\\slash"},
    };
    // '*' and '?' become '%' and '_', while a literal '%', '_' or backslash gets a backslash
    // before it, so '50%_off' becomes '50\%\_off'.
    for (const auto& c : cases)
        EXPECT_EQ(SqlStatement::LikePattern(QString::fromLatin1(c.access)), QString::fromLatin1(c.sqlite)) << c.access;
}

TEST(SqlConnectionTest, NeverCreatesAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.mdb"));
    SqlConnection connection;
    // Missing is its own result; the file must not exist afterwards and the connection stays
    // closed.
    EXPECT_EQ(connection.Open(path), SqlConnection::OpenResult::Missing);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(connection.IsOpen());
}

// A statement kept by the connection is prepared once and run again; one
// still in use is not handed out twice, so the same text can run nested.
TEST_F(SqlStatementTest, KeptStatementsArePreparedOnceAndNeverShared)
{
    const QString insert =
        QStringLiteral("INSERT INTO tOutgoingMessages (LocationRef, SIM) VALUES (:pLocation, :pSIM)");
    const QString select = QStringLiteral("SELECT LocationRef FROM tOutgoingMessages WHERE SIM = :pSIM ORDER BY ID");
    const QSqlQuery* first = nullptr;
    for (const char* location : {"A", "B", "C"}) {
        SqlStatement statement(connection, insert);
        // The query's address lies outside the statement object, so the QSqlQuery belongs to the
        // connection and not to the statement.
        const auto* own = reinterpret_cast<const char*>(&statement);
        const auto* query = reinterpret_cast<const char*>(&statement.Query());
        EXPECT_TRUE(query < own || query >= own + sizeof statement) << "not the connection's";
        if (!first)
            first = &statement.Query();
        // Each of the three passes gets the same query, the one prepared on the first pass.
        EXPECT_EQ(&statement.Query(), first) << "prepared again";
        statement.Bind(QStringLiteral("pLocation"), QString::fromLatin1(location))
            .Bind(QStringLiteral("pSIM"), QStringLiteral("+34"));
        ASSERT_TRUE(statement.Exec()) << qPrintable(statement.ErrorText());
    }

    SqlStatement outer(connection, select);
    outer.Bind(QStringLiteral("pSIM"), QStringLiteral("+34"));
    ASSERT_TRUE(outer.Exec());
    ASSERT_TRUE(outer.Next());
    QStringList seen;
    {
        // outer still has rows to read, so inner must get a different query for the same text.
        SqlStatement inner(connection, select);
        EXPECT_NE(&inner.Query(), &outer.Query());
        inner.Bind(QStringLiteral("pSIM"), QStringLiteral("+34"));
        ASSERT_TRUE(inner.Exec());
        while (inner.Next())
            seen << inner.Text(0);
    }
    // This is a do-while because outer already stands on its first row; inner has read all three
    // rows before outer goes on, giving A, B, C twice.
    do
        seen << outer.Text(0);
    while (outer.Next());
    EXPECT_EQ(seen, (QStringList{"A", "B", "C", "A", "B", "C"}));
}

} // namespace
