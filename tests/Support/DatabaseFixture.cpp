/*
 * Builds the fixture that gives each database test its own template copy, with settings, logs and
 * a recording user interface, and that queries the copy on separate connections. Members are
 * initialised in their declared order: the clock, the copy and the program state come before the
 * database, which is built from Services(). SetUp opens the database and fails the test when the
 * template is missing; Sql and Count read and write the same file on fresh connections.
 */
#include "Support/DatabaseFixture.h"

#include "Core/Database/SqlConnection.h"
#include "Core/Database/SqlStatement.h"

#include "Core/Shell/RegistrySettings.h"

#include <QFile>
#include <QStandardPaths>

DatabaseFixture::DatabaseFixture()
    : app(copy.PathOf(QStringLiteral("Tavrin.conf")))
{
    // Test mode sends QStandardPaths locations to test folders.
    QStandardPaths::setTestModeEnabled(true);
    app.SetUserInterface(&ui);
    CRegistrySettings& settings = app.GetSettings();
    settings.SetErrLogFileLoc(copy.PathOf(QStringLiteral("ErrorLog.log")));
    settings.SetActivityLogFileLoc(copy.PathOf(QStringLiteral("ActivityLog.log")));
    settings.SetAppLogFileLoc(copy.PathOf(QStringLiteral("TavrinAppLog.log")));
    settings.SetDatabaseName(copy.Path());
}

CoreServices DatabaseFixture::Services()
{
    const CoreServices program = app.Services();
    // The program's services with only the clock swapped for the test's FixedClock, so the
    // database's dates follow clock.now.
    return CoreServices{program.logs, program.userInterface, clock, program.settings, program.state, program.smsSender};
}

QString DatabaseFixture::ReadLog(const QString& fileName) const
{
    QFile file(copy.PathOf(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

DatabaseFixture::~DatabaseFixture()
{
    db.CloseDatabase();
    // The recording interface is destroyed before the program state, so it is detached here.
    app.SetUserInterface(nullptr);
}

void DatabaseFixture::SetUp()
{
    ASSERT_TRUE(copy.IsValid()) << "no template at " << qPrintable(TemplateDatabase::TemplatePath());
    ASSERT_TRUE(db.OpenDatabase(copy.Path())) << db.GetLastErrorId();
}

QVariant DatabaseFixture::Sql(const QString& sql, const QVariantList& values)
{
    SqlConnection connection;
    // A fresh connection for each call, so rows arranged or checked here go through the file
    // rather than the database object under test.
    if (connection.Open(copy.Path()) != SqlConnection::OpenResult::Opened) {
        ADD_FAILURE() << "cannot open " << qPrintable(copy.Path());
        return {};
    }
    QSqlQuery query(connection.Database());
    query.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, SqlStatement::ToStored(values.at(i)));
    if (!query.exec()) {
        ADD_FAILURE() << qPrintable(sql);
        return {};
    }
    QVariant result;
    if (query.next())
        result = query.value(0);
    // An invalid QVariant when the query returns no row.
    return result;
}

int DatabaseFixture::Count(const QString& table, const QString& where, const QVariantList& values)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // The table name and the where text are put into the SQL as given; a failed statement gives an
    // invalid value, which counts as 0.
    return Sql(sql, values).toInt();
}
