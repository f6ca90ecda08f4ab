/*
 * Compares AreaRegionName::Same, in both argument orders, with what SQLite answers for the same
 * pair under COLLATE NOCASE, so the rule treats names as the database does. Each pair is first
 * asserted against an in-memory SQLite database, so a row whose expected outcome disagrees with
 * SQLite stops before the rule is tried.
 */
#include "Core/Rules/AreaRegionName.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Whether SQLite takes the two texts for one under NOCASE, as the database
// compares area/region names.
bool SameForSqlite(const QString& a, const QString& b)
{
    // A named connection is added and removed on every call, so repeated calls never meet an
    // existing connection or touch the default one.
    const QString connection = QStringLiteral("AreaRegionNameTest");
    bool same = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(QStringLiteral(":memory:"));
        EXPECT_TRUE(database.open());
        QSqlQuery query(database);
        // The comparison's result comes back as 1 or 0 in the only column, read as a bool.
        EXPECT_TRUE(query.prepare(QStringLiteral("SELECT ? = ? COLLATE NOCASE")));
        query.addBindValue(a);
        query.addBindValue(b);
        EXPECT_TRUE(query.exec() && query.next());
        same = query.value(0).toBool();
    }
    QSqlDatabase::removeDatabase(connection);
    return same;
}

TEST(AreaRegionNameTest, NamesAreOneWhereTheDatabaseTakesThemForOne)
{
    const struct
    {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Norte", "Norte", true},
        {"Norte", "norte", true},
        {"Norte", "NORTE", true},
        {"Tavrin", "tAVRIN", true},
        {"Zona 1-B", "zona 1-b", true},
        {"Norte", "Norte ", false},
        {"Norte", " Norte", false},
        {"Norte", "Nortes", false},
        {"", "", true},
        // Only ASCII letters are of one case: the database tells these apart.
        {"Ñandú", "ñandú", false},
        {"Ñandú", "ÑANDú", true},
        {"Éste", "éste", false},
        {"Straße", "STRASSE", false},
        {"İzmir", "izmir", false},
        {"Kelvin", "\u212Aelvin", false},
        {"ıvan", "Ivan", false},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        SCOPED_TRACE(qPrintable(a + QStringLiteral(" | ") + b));
        // An assertion rather than an expectation: if SQLite disagrees with the row, the rule's
        // results below would prove nothing.
        ASSERT_EQ(SameForSqlite(a, b), c.same);
        EXPECT_EQ(AreaRegionName::Same(a, b), c.same);
        EXPECT_EQ(AreaRegionName::Same(b, a), c.same);
    }
}

} // namespace
