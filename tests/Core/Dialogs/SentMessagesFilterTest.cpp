// The sent-messages filter: what it offers and which sent messages its
// queries find when run on a fresh database.

#include "Core/Database/SqlConnection.h"
#include "Core/Dialogs/SentMessagesFilter.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/SentSmsRecord.h"
#include "Support/DatabaseFixture.h"

#include <QSqlQuery>

namespace {

// Fills a fresh database with one kalvo at LOC-001 holding SIM ...02. It then sends four messages
// on the 6th, 7th, 9th and 10th, so each filter choice can be checked by the texts it finds.
class SentMessagesFilterTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        Sql(QStringLiteral("INSERT INTO tKalvo (LocationRef, SIMNumber) VALUES ('LOC-001', '+34600000002')"));
        Send(QDate(2026, 3, 6), "+34600000002", "kcmd:lock");
        Send(QDate(2026, 3, 7), "+34600000002", "kcmd:config day:mon");
        Send(QDate(2026, 3, 9), "+34600000003", "kcmd:config");
        // Every message is sent at 23:30. The date case therefore finds the 9th only if the query
        // covers the whole To day, not just its midnight.
        Send(QDate(2026, 3, 10), "+34600000002", "kcmd:synctime");
    }

    void Send(const QDate& day, const char* sim, const char* text)
    {
        CSentSmsRecord record(QDateTime(day, QTime(23, 30)), QString::fromLatin1(sim), QString::fromLatin1(text));
        ASSERT_TRUE(db.AddSentMessage(&record));
    }

    // The messages the query finds, in the order it gives them.
    QStringList Run(const SentMessagesQuery& query)
    {
        // Opens its own connection on the copy. Each value is bound to the placeholder named by
        // its key with a ':' in front. Column 3 holds the message text. The results are sorted, so
        // each case lists its texts alphabetically, whatever order the query returns them in.
        SqlConnection connection;
        EXPECT_EQ(connection.Open(copy.Path()), SqlConnection::OpenResult::Opened);
        QSqlQuery sql(connection.Database());
        EXPECT_TRUE(sql.prepare(query.sql)) << qPrintable(query.sql);
        for (auto it = query.values.cbegin(); it != query.values.cend(); ++it)
            sql.bindValue(QLatin1Char(':') + it.key(), it.value());
        EXPECT_TRUE(sql.exec()) << qPrintable(query.sql);
        QStringList messages;
        while (sql.next())
            messages << sql.value(3).toString();
        messages.sort();
        return messages;
    }
};

TEST_F(SentMessagesFilterTest, OffersTheSentSimsTheirUnitsLocationsAndTheCommands)
{
    CTavrinDoc doc{Services()};
    SentMessagesFilter filter(&doc);
    // The SIM list has "Ninguno" first, then the two distinct SIMs that were sent to.
    EXPECT_EQ(filter.m_Sims.first(), QStringLiteral("Ninguno"));
    EXPECT_EQ(filter.m_Sims.size(), 3);
    EXPECT_EQ(filter.m_Locations, (QStringList{"Ninguno", "LOC-001"}));
    EXPECT_EQ(SentMessagesFilter::Commands().size(), 8);
    EXPECT_EQ(SentMessagesFilter::Commands().last(), QStringLiteral("kcmd:ack"));
}

TEST_F(SentMessagesFilterTest, EachChoiceNarrowsTheSentMessages)
{
    const QDate from(2026, 3, 7);
    const QDate to(2026, 3, 9);
    const struct
    {
        const char* name;
        const char* sim;
        const char* location;
        bool byDate;
        const char* command;
        QStringList found;
    } cases[] = {
        {"nothing", "", "", false, "", {"kcmd:config", "kcmd:config day:mon", "kcmd:lock", "kcmd:synctime"}},
        {"SIM", "+34600000002", "", false, "", {"kcmd:config day:mon", "kcmd:lock", "kcmd:synctime"}},
        {"SIM before location", "+34600000003", "LOC-001", false, "", {"kcmd:config"}},
        {"location and command", "", "LOC-001", false, "config", {"kcmd:config day:mon"}},
        {"dates, the To day whole", "", "", true, "", {"kcmd:config", "kcmd:config day:mon"}},
        {"SIM, dates and command", "+34600000002", "", true, "kcmd:config", {"kcmd:config day:mon"}},
        {"a quote is only a value", "", "LOC-001\" OR \"1\"=\"1", false, "", {}},
    };
    for (const auto& c : cases) {
        const SentMessagesQuery query =
            SentMessagesFilter::BuildQuery(QString::fromLatin1(c.sim), QString::fromLatin1(c.location), c.byDate, from,
                                           to, QString::fromLatin1(c.command));
        EXPECT_EQ(Run(query), c.found) << c.name;
    }
}

} // namespace
