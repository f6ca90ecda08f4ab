/*
 * Seeds the four message tables through Exec, with times stored as text in the layout Stored
 * writes, then builds a display mode's rows for a hint and reads back one column or the log lines
 * holding a text. The constructor points the sent-SMS log into the test's folder, which is where
 * SentSmsLog reads it.
 */
#include "Support/MessageFolderFixture.h"

#include "Core/DataPane/DisplayModes.h"
#include "Core/Document/ViewHints.h"
#include "Support/TestSql.h"

MessageFolderFixture::MessageFolderFixture()
{
    // Set in the constructor, before any test body runs, so the sent-SMS log the program writes
    // lands in the temporary folder.
    app.GetSettings().SetSentSMSLogFileLoc(folder.filePath(QStringLiteral("SentSms.log")));
}

int MessageFolderFixture::Count(const QString& table)
{
    return TestSql::Count(current.Path(), table);
}

std::vector<DataPaneRow> MessageFolderFixture::Fill(int mode, const QString& first, const QString& second)
{
    // The hint carries the two texts the location pane would send.
    CUpdateHint hint(mode);
    hint.SetFirstText(first);
    hint.SetSecondText(second);
    std::vector<DataPaneRow> rows;
    // A false result from build fails the test, but the rows built so far are still returned.
    EXPECT_TRUE(DisplayModes::Find(mode)->build(*document, hint, rows));
    return rows;
}

namespace {
QString Stored(const QDateTime& time)
{
    // The text form the tables hold: At(3, 14, 5) becomes "2024-05-03 14:05:00".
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
    // Sent_Status is fixed at 'NO' here, whereas AddSent takes it as an argument.
    Exec(QStringLiteral("INSERT INTO tFailedMessages (ID, DateTime, Message_Type, SIM, Message, Sent_Status)"
                        " VALUES (?, ?, ?, ?, ?, 'NO')"),
         {id, Stored(time), type, sim, message});
}

QStringList MessageFolderFixture::Column(const std::vector<DataPaneRow>& rows, int column)
{
    QStringList texts;
    // value() gives an empty text for a row shorter than the column, so the list keeps one entry
    // per row.
    for (const DataPaneRow& row : rows)
        texts << row.texts.value(column);
    return texts;
}

QStringList MessageFolderFixture::LinesWith(const QString& log, const QString& text)
{
    QStringList lines;
    // Splits only on CR LF; a log with bare LF endings comes back as a single line.
    for (const QString& line : log.split(QStringLiteral("\r\n")))
        if (line.contains(text))
            lines << line;
    return lines;
}
