#include "Support/MessageFolderFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

MessageFolderFixture::MessageFolderFixture()
{
    app.GetSettings().SetSentSMSLogFileLoc(folder.filePath(QStringLiteral("SentSms.log")));
}

void MessageFolderFixture::Exec(const QString& sql, const QVariantList& values)
{
    const QString name = QStringLiteral("data-pane-test");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(current.Path());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(sql)) << qPrintable(query.lastError().text());
        for (const QVariant& value : values)
            query.addBindValue(value);
        ASSERT_TRUE(query.exec()) << qPrintable(query.lastError().text()) << " " << qPrintable(sql);
    }
    QSqlDatabase::removeDatabase(name);
}

int MessageFolderFixture::Count(const QString& table)
{
    const QString name = QStringLiteral("data-pane-count");
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(current.Path());
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

namespace {
QString Stored(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

void MessageFolderFixture::AddUnrecognised(int id, const QDateTime& time, const QString& sim, const QString& message)
{
    Exec(QStringLiteral("INSERT INTO tUnrecognisedMessages (ID, DateTime, SIM, Message) VALUES (?, ?, ?, ?)"),
         {id, Stored(time), sim, message});
}

void MessageFolderFixture::AddIncoming(int id, const QDateTime& time, const QString& sim, const QString& message)
{
    Exec(QStringLiteral("INSERT INTO tIncomingMessage (ID, DateTime, SIM, Message) VALUES (?, ?, ?, ?)"),
         {id, Stored(time), sim, message});
}

void MessageFolderFixture::AddSent(int id, const QDateTime& time, const QString& type, const QString& sim,
                                   const QString& message, const QString& status)
{
    Exec(QStringLiteral("INSERT INTO tSentMessages (ID, DateTime, Message_Type, SIM, Message, Sent_Status)"
                        " VALUES (?, ?, ?, ?, ?, ?)"),
         {id, Stored(time), type, sim, message, status});
}

void MessageFolderFixture::AddFailed(int id, const QDateTime& time, const QString& type, const QString& sim,
                                     const QString& message)
{
    Exec(QStringLiteral("INSERT INTO tFailedMessages (ID, DateTime, Message_Type, SIM, Message, Sent_Status)"
                        " VALUES (?, ?, ?, ?, ?, 'NO')"),
         {id, Stored(time), type, sim, message});
}

QStringList MessageFolderFixture::Column(const std::vector<DataPaneRow>& rows, int column)
{
    QStringList texts;
    for (const DataPaneRow& row : rows)
        texts << row.texts.value(column);
    return texts;
}

QStringList MessageFolderFixture::LinesWith(const QString& log, const QString& text)
{
    QStringList lines;
    for (const QString& line : log.split(QStringLiteral("\r\n")))
        if (line.contains(text))
            lines << line;
    return lines;
}
