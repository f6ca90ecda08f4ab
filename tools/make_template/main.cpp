// Makes the database template TVDB.dat from schema.sql: runs every statement
// of the schema on a new SQLite file, then moves the file into place, so a
// failed build never leaves a half-made template behind.

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Statements end with ';' at the end of a line; "--" starts a comment line.
QStringList SplitStatements(const QString& schema)
{
    QStringList statements;
    QString current;
    // Work line by line: blank lines and lines whose trimmed text starts with '--' are dropped.
    // Other lines are collected, keeping their line breaks, until one ends with ';'. A comment
    // after code on the same line is kept with the statement.
    const QStringList lines = schema.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements << current.trimmed();
            current.clear();
        }
    }
    // Text after the last ';' is still returned as a final statement, so a last statement without
    // ';' is run too.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

int Fail(const QString& text)
{
    std::fprintf(stderr, "make_template: %s\n", qPrintable(text));
    return 1;
}

int Build(const QString& schemaPath, const QString& outputPath)
{
    QFile schemaFile(schemaPath);
    if (!schemaFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(QStringLiteral("cannot read %1").arg(schemaPath));
    const QString schema = QString::fromUtf8(schemaFile.readAll());

    // Build into OUTPUT.part, first deleting any .part left from an earlier run. The real output
    // is replaced only after every statement has committed.
    const QString partPath = outputPath + QStringLiteral(".part");
    QFile::remove(partPath);
    {
        // A named connection, so that it can be removed by name once this scope has ended.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
        db.setDatabaseName(partPath);
        if (!db.open())
            return Fail(db.lastError().text());
        QSqlQuery query(db);
        // In DELETE journal mode SQLite removes its journal file after each commit, leaving just
        // the one database file to rename.
        if (!query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
            return Fail(query.lastError().text());
        // Every statement runs in this one transaction and is committed together. A failing
        // statement is reported along with its own text.
        db.transaction();
        for (const QString& statement : SplitStatements(schema)) {
            if (!query.exec(statement))
                return Fail(query.lastError().text() + QStringLiteral("\n") + statement);
        }
        if (!db.commit())
            return Fail(db.lastError().text());
        // The query is finished and replaced and the connection closed inside the scope. This way
        // removeDatabase finds nothing still using it, and the file is closed before it is
        // renamed.
        query.finish();
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("template"));

    // The old template is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(outputPath);
    if (!QFile::rename(partPath, outputPath))
        return Fail(QStringLiteral("cannot write %1").arg(outputPath));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly two arguments after the program name: the schema path, then the output path.
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: make_template schema.sql TVDB.dat"));
    return Build(args.at(1), args.at(2));
}
