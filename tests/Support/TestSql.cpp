#include "Support/TestSql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>

namespace TestSql {

namespace {

enum class OnFailure { FailTest, Quiet };

// Runs the statement on a connection made for it alone and hands back the
// first column of the first row; invalid when there is none or it failed.
QVariant Run(const QString& path, const QString& sql, const QVariantList& values, OnFailure onFailure, bool& ran)
{
    // Tests of the background import may arrange rows from more than one thread.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("test-sql-%1").arg(++counter);
    ran = false;
    QVariant result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (onFailure == OnFailure::FailTest)
                ADD_FAILURE() << "cannot open " << qPrintable(path) << ": " << qPrintable(db.lastError().text());
        } else {
            QSqlQuery query(db);
            ran = query.prepare(sql);
            for (const QVariant& value : values)
                query.addBindValue(value);
            ran = ran && query.exec();
            if (!ran && onFailure == OnFailure::FailTest)
                ADD_FAILURE() << qPrintable(query.lastError().text()) << " " << qPrintable(sql);
            if (ran && query.next())
                result = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

bool Exec(const QString& path, const QString& sql, const QVariantList& values)
{
    bool ran = false;
    Run(path, sql, values, OnFailure::FailTest, ran);
    return ran;
}

QVariant Value(const QString& path, const QString& sql, const QVariantList& values)
{
    bool ran = false;
    return Run(path, sql, values, OnFailure::FailTest, ran);
}

QVariant Peek(const QString& path, const QString& sql, const QVariantList& values)
{
    bool ran = false;
    return Run(path, sql, values, OnFailure::Quiet, ran);
}

int Count(const QString& path, const QString& table, const QString& where, const QVariantList& values)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const QVariant count = Peek(path, sql, values);
    return count.isValid() ? count.toInt() : -1;
}

} // namespace TestSql
