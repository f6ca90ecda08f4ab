// The template's planner statistics make the look-ups of the storing paths
// seek by the column that tells rows apart, not by the area or date index
// that happens to be named too.

#include "Core/Database/SqlConnection.h"
#include "Support/TemplateDatabase.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Runs EXPLAIN QUERY PLAN on the statement and joins the detail column, index 3 of SQLite's plan
// rows, of every step, one step per line.
QString Plan(const QSqlDatabase& database, const QString& sql)
{
    QSqlQuery query(database);
    EXPECT_TRUE(query.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) << qPrintable(sql);
    QStringList steps;
    while (query.next())
        steps << query.value(3).toString();
    return steps.join(QLatin1Char('\n'));
}

TEST(PlannerStatisticsTest, LookUpsUseTheIndexOfTheirKey)
{
    TemplateDatabase copy;
    ASSERT_TRUE(copy.IsValid());
    SqlConnection connection;
    ASSERT_EQ(connection.Open(copy.Path()), SqlConnection::OpenResult::Opened);
    // Each look-up names its key column together with an area or date column. The index expected
    // is the one on the key, such as Serial_Alphabet rather than Database.
    const struct
    {
        const char* sql;
        const char* index;
    } cases[] = {
        {"SELECT Serial FROM tNoctal WHERE Serial = 'x' AND Database = 'x' AND Serial_Alphabet = 'x' LIMIT 1",
         "tNoctal_SerialAlphabet"},
        {"SELECT Database FROM tNoctal WHERE Database = 'x' AND Serial_Alphabet = 'x'", "tNoctal_SerialAlphabet"},
        {"SELECT EventID FROM tNoctalHistory WHERE Date = 'x' AND Serial = 'x' AND Database = 'x' AND Serial_Alphabet = 'x'",
         "tNoctalHistory_SerialAlphabet_Date"},
        {"SELECT Serial FROM tNoctalLeakStateMonitor WHERE AreaRegion = 'x' AND Serial_Alphabet = 'x'",
         "tNoctalLeakStateMonitor_SerialAlphabet"},
        {"SELECT LocationRef FROM tKalvo WHERE DMA = 'x' AND SIMNumber = 'x'", "tKalvo_SIMNumber"},
    };
    for (const auto& c : cases) {
        const QString plan = Plan(connection.Database(), QLatin1String(c.sql));
        // The space after the name keeps an index from matching another whose name merely begins
        // with it, so each case needs that exact index in the plan.
        EXPECT_TRUE(plan.contains(QStringLiteral("INDEX %1 ").arg(QLatin1String(c.index)))) << qPrintable(plan);
    }
}

} // namespace
