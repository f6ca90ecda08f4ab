/*
 * Tests opening, closing and file-level behaviour of CTavrinDatabase on a copy of the template
 * database that DatabaseFixture supplies. Each test starts with db already open on copy.Path().
 * Results are checked through IsOpen, GetPath, GetVersionText, GetLastErrorId and the notices
 * collected by ui. Several tests put a second connection on the same file, either a SqlConnection
 * or another CTavrinDatabase built from Services(), to show that objects sharing a file neither
 * block nor corrupt each other. Extra files are named with copy.PathOf so they sit beside the
 * copy.
 */
#include "Core/Database/TavrinDatabase.h"

#include "Core/Database/SqlConnection.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"
#include "Support/TestSql.h"

#include <QFile>
#include <QSqlQuery>

#include <functional>
#include <vector>

namespace {

// Runs statements on a new SQLite file: a database of some other program.
void MakeSqliteFile(const QString& path, const QStringList& statements)
{
    // ASSERT_TRUE inside a void helper returns only from the helper. A failing statement therefore
    // skips the remaining statements, and the calling test carries on with the failure recorded.
    for (const QString& statement : statements)
        ASSERT_TRUE(TestSql::Exec(path, statement));
}

using TavrinDatabaseOpenTest = DatabaseFixture;

// No open call appears here, so the fixture has already opened the copy. The test checks the state
// after a successful open and then after CloseDatabase.
TEST_F(TavrinDatabaseOpenTest, OpensTheTemplateAndReadsItsVersion)
{
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetPath(), copy.Path());
    EXPECT_EQ(db.GetVersionText(), QStringLiteral("v4.20"));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NO_ERROR);
    EXPECT_TRUE(ui.notices.isEmpty());

    // Closing clears the path and resets the version text to "v0.0", so callers never read stale
    // values from the last file.
    db.CloseDatabase();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.GetPath().isEmpty());
    EXPECT_EQ(db.GetVersionText(), QStringLiteral("v0.0"));
}

// A missing path must fail with IDS_DB_FILE_MISSING and show no notice. The existence check
// afterwards proves that the open attempt did not create an empty database at that path.
TEST_F(TavrinDatabaseOpenTest, AMissingFileIsReportedAndNotCreated)
{
    const QString missing = copy.PathOf(QStringLiteral("Nowhere.mdb"));
    EXPECT_FALSE(db.OpenDatabase(missing));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_FILE_MISSING);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(ui.notices.isEmpty());
}

// 4096 bytes of 'x' make a file that exists but has no database header, so the engine itself
// refuses it. Only this failure shows an Error notice. Its text comes from the engine, so the test
// checks only that the text is not empty.
TEST_F(TavrinDatabaseOpenTest, AFileThatIsNoDatabaseIsRefusedWithTheEnginesMessage)
{
    const QString path = copy.PathOf(QStringLiteral("Letter.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    EXPECT_FALSE(db.OpenDatabase(path));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_OPEN_FAILED);
    EXPECT_FALSE(db.IsOpen());
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices.at(0).icon, UserInterface::Icon::Error);
    EXPECT_FALSE(ui.notices.at(0).text.isEmpty());
}

// Both files are valid SQLite databases. The first has no tVersion at all. The second has tVersion
// with the template's version 4.20 but a different MagicNumber. Both give IDS_DB_NOT_RECOGNISED,
// so the magic number is checked and not just the table or the version.
TEST_F(TavrinDatabaseOpenTest, ForeignDatabasesAndWrongMagicNumbersAreNotRecognised)
{
    const QString foreign = copy.PathOf(QStringLiteral("Foreign.mdb"));
    MakeSqliteFile(foreign, {QStringLiteral("CREATE TABLE Customers (Name TEXT)")});
    EXPECT_FALSE(db.OpenDatabase(foreign));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NOT_RECOGNISED);
    EXPECT_FALSE(db.IsOpen());

    const QString wrongMagic = copy.PathOf(QStringLiteral("WrongMagic.mdb"));
    MakeSqliteFile(
        wrongMagic,
        {QStringLiteral("CREATE TABLE tVersion (MagicNumber TEXT, VersionMajor INTEGER, VersionMinor INTEGER)"),
         QStringLiteral("INSERT INTO tVersion VALUES ('3202005695', 4, 20)")});
    EXPECT_FALSE(db.OpenDatabase(wrongMagic));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NOT_RECOGNISED);
    EXPECT_FALSE(db.IsOpen());
    // A refused file leaves no path behind, exactly as if nothing had been opened.
    EXPECT_TRUE(db.GetPath().isEmpty());
}

// The version is lowered to 4.19 through Sql and a fresh object opens the file. The open still
// succeeds and reports "v4.19". Refusing an older file is left to the caller, which reads
// GetVersionText.
TEST_F(TavrinDatabaseOpenTest, AnOlderVersionStillOpensTheCallerDecides)
{
    Sql(QStringLiteral("UPDATE tVersion SET VersionMinor = 19"));
    CTavrinDatabase other(Services());
    EXPECT_TRUE(other.OpenDatabase(copy.Path()));
    EXPECT_EQ(other.GetVersionText(), QStringLiteral("v4.19"));
}

// The file is made read-only before the open. After opening, the owner's write bit is set again,
// and a real write through AddOutgoingMessage succeeds.
TEST_F(TavrinDatabaseOpenTest, AReadOnlyFileOpensAndIsLeftWritable)
{
    db.CloseDatabase();
    QFile::setPermissions(copy.Path(), QFile::ReadOwner | QFile::ReadUser);
    ASSERT_TRUE(db.OpenDatabase(copy.Path()));
    EXPECT_TRUE(QFile::permissions(copy.Path()) & QFile::WriteOwner);
    EXPECT_TRUE(
        db.AddOutgoingMessage(QStringLiteral("LOC"), QStringLiteral("+34600111222"), QStringLiteral("kcmd:lock")));
}

// An older file is simulated by dropping the index and its sqlite_stat1 row. OpenDatabase
// recreates both, but only when it can get a write.
TEST_F(TavrinDatabaseOpenTest, AFileWithoutTheLoggerHistoryIndexGetsItWhenOpened)
{
    db.CloseDatabase();
    // A file made before the index came into the template.
    Sql(QStringLiteral("DROP INDEX tNoctalHistory_Logger"));
    // The stat row must go too; otherwise the exact stat comparison later could pass on the
    // leftover row.
    Sql(QStringLiteral("DELETE FROM sqlite_stat1 WHERE idx = 'tNoctalHistory_Logger'"));
    const QString index = QStringLiteral("type = 'index' AND name = 'tNoctalHistory_Logger'");

    // Opened while another connection writes, it opens at once without it.
    SqlConnection writer;
    // writer holds an open write transaction, so OpenDatabase cannot add the index. It must still
    // succeed at once and leave the index missing for a later open.
    ASSERT_EQ(writer.Open(copy.Path()), SqlConnection::OpenResult::Opened);
    ASSERT_EQ(writer.BeginWrite(), SqlConnection::WriteResult::Begun);
    ASSERT_TRUE(db.OpenDatabase(copy.Path()));
    EXPECT_EQ(Count(QStringLiteral("sqlite_master"), index), 0);
    // Rolling back and closing releases the write, so the next open is free to create the index.
    writer.RollbackWrite();
    writer.Close();

    // OpenDatabase is called on an object that is already open and still succeeds.
    ASSERT_TRUE(db.OpenDatabase(copy.Path()));
    EXPECT_EQ(Count(QStringLiteral("sqlite_master"), index), 1);
    // With the planner's figure of the template, taken from the date index.
    EXPECT_EQ(Sql(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = 'tNoctalHistory_Logger'")).toString(),
              QStringLiteral("3650000 365 365 365"));
    // A separate connection asks the planner how it would count rows filtered on Serial_Alphabet,
    // Serial and Database. Column 3 of EXPLAIN QUERY PLAN is the detail text. It must name the
    // restored index, and it is printed on failure.
    SqlConnection reader;
    ASSERT_EQ(reader.Open(copy.Path()), SqlConnection::OpenResult::Opened);
    QSqlQuery plan(reader.Database());
    ASSERT_TRUE(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT COUNT(*) FROM tNoctalHistory WHERE "
                                         "Serial_Alphabet = 'x' AND Serial = 'x' AND Database = 'x'")));
    ASSERT_TRUE(plan.next());
    EXPECT_TRUE(plan.value(3).toString().contains(QStringLiteral("INDEX tNoctalHistory_Logger")))
        << qPrintable(plan.value(3).toString());
    // Finishing the query releases the statement before db closes and reopens the file.
    plan.finish();

    // A further open on a file that already has the index must not add a second sqlite_stat1 row,
    // so both counts stay at 1.
    db.CloseDatabase();
    ASSERT_TRUE(db.OpenDatabase(copy.Path()));
    EXPECT_EQ(Count(QStringLiteral("sqlite_master"), index), 1);
    EXPECT_EQ(Count(QStringLiteral("sqlite_stat1"), QStringLiteral("idx = 'tNoctalHistory_Logger'")), 1);
}

// A row added through db is counted through second straight away. Closing second must not disturb
// db, which still counts afterwards.
TEST_F(TavrinDatabaseOpenTest, SeveralObjectsWorkOnOneFileAtOnce)
{
    CTavrinDatabase second(Services());
    ASSERT_TRUE(second.OpenDatabase(copy.Path()));
    ASSERT_TRUE(
        db.AddOutgoingMessage(QStringLiteral("LOC"), QStringLiteral("+34600111222"), QStringLiteral("kcmd:lock")));
    int count = 0;
    ASSERT_TRUE(second.GetTableRecordCount(QStringLiteral("tOutgoingMessages"), count));
    EXPECT_EQ(count, 1);
    second.CloseDatabase();
    EXPECT_TRUE(db.GetTableRecordCount(QStringLiteral("tOutgoingMessages"), count));
}

// Every lambda covers a different kind of call: a count, a lookup, a state change, a recordset
// read or a delete. Each must return false and set IDS_DB_NOT_OPEN on an object that was never
// opened. The streamed index identifies the lambda that failed.
TEST_F(TavrinDatabaseOpenTest, EveryOperationOnAClosedObjectAnswersNotOpen)
{
    CTavrinDatabase closed(Services());
    int count = 0;
    QString text;
    bool flag = false;
    std::unique_ptr<Recordset> rows;
    const std::vector<std::function<bool()>> operations = {
        [&] { return closed.GetTableRecordCount(QStringLiteral("tKalvo"), count); },
        [&] { return closed.GetHostPCSIMNumber(text); },
        [&] { return closed.IsLocationKnown(QStringLiteral("L"), flag); },
        [&] { return closed.GetLocationFromSIM(QStringLiteral("+3460"), text); },
        [&] { return closed.SetUnitDormant(QStringLiteral("L")); },
        [&] { return closed.GetUnitCountInDMA(QStringLiteral("D"), count); },
        [&] { return closed.GetLocationHistory(QStringLiteral("L"), rows); },
        [&] { return closed.MarkLeakRepaired(1); },
        [&] { return closed.AddOutgoingMessage(QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("T")); },
        [&] { return closed.GetSentMessages(rows, true); },
        [&] { return closed.DeleteIncomingMessage(1); },
    };
    for (size_t i = 0; i < operations.size(); ++i) {
        EXPECT_FALSE(operations[i]()) << i;
        EXPECT_EQ(closed.GetLastErrorId(), IDS_DB_NOT_OPEN) << i;
    }
}

TEST_F(TavrinDatabaseOpenTest, CountsTablesOfTheSchemaOnly)
{
    Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial) VALUES ('1'), ('2')"));
    // The count starts at -1, so a result of 2 proves the call wrote it.
    int count = -1;
    ASSERT_TRUE(db.GetNoctalHistoryCount(count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(db.GetTableRecordCount(QStringLiteral("tVersion"), count));
    EXPECT_EQ(count, 1);

    // Only schema tables may be counted. sqlite_master is refused with IDS_DB_RECORDSET_FAILED and
    // the count is reset to 0. A name with a second statement appended is refused too, and tKalvo
    // still counts 0 afterwards.
    EXPECT_FALSE(db.GetTableRecordCount(QStringLiteral("sqlite_master"), count));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_RECORDSET_FAILED);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(db.GetTableRecordCount(QStringLiteral("tKalvo; DROP TABLE tKalvo"), count));
    EXPECT_EQ(Count(QStringLiteral("tKalvo")), 0);
}

// An empty recordset counts 0. The three rows are inserted out of date order. After MoveLast,
// counting puts the cursor back on the first row, and that row is 'c' (2024-01-03), the latest
// date. So with true the rows come newest first.
TEST_F(TavrinDatabaseOpenTest, CountingARecordsetLeavesItOnItsFirstRow)
{
    std::unique_ptr<Recordset> empty;
    ASSERT_TRUE(db.GetSentMessages(empty, true));
    EXPECT_EQ(db.GetRecordCount(empty.get()), 0);

    Sql(QStringLiteral("INSERT INTO tSentMessages (DateTime, Message) VALUES "
                       "('2024-01-01 10:00:00', 'a'), ('2024-01-03 10:00:00', 'c'), ('2024-01-02 10:00:00', 'b')"));
    std::unique_ptr<Recordset> rows;
    ASSERT_TRUE(db.GetSentMessages(rows, true));
    rows->MoveLast();
    EXPECT_EQ(db.GetRecordCount(rows.get()), 3);
    EXPECT_EQ(rows->Text(rows->FieldIndex(QStringLiteral("Message"))), QStringLiteral("c"));

    // A missing recordset counts 0, is logged and leaves the last error alone.
    ASSERT_FALSE(db.DeleteSentMessage(999));
    EXPECT_EQ(db.GetRecordCount(nullptr), 0);
    EXPECT_EQ(db.GetLastErrorId(), IDS_SENT_NOT_DELETED);
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log"))
                    .contains(QStringLiteral("|TVDB|GetRecordCount|Error Parametro|pRecordset == NULL\r\n")));
}

// ReadDatabaseVersion is static and reads any file by path. Its result does not depend on db. The
// old copy is edited through its own connection inside a block, so that connection closes before
// the version is read.
TEST_F(TavrinDatabaseOpenTest, ReadsTheVersionOfAnotherFileWithoutTouchingItsOwn)
{
    const QString old = copy.PathOf(QStringLiteral("Old.mdb"));
    ASSERT_TRUE(QFile::copy(copy.Path(), old));
    {
        SqlConnection connection;
        ASSERT_EQ(connection.Open(old), SqlConnection::OpenResult::Opened);
        QSqlQuery query(connection.Database());
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE tVersion SET VersionMajor = 3, VersionMinor = 5")));
    }
    QString text;
    ASSERT_TRUE(CTavrinDatabase::ReadDatabaseVersion(old, text));
    // VersionMinor 5 reads back as "v3.50", while 19 and 20 show as stored.
    EXPECT_EQ(text, QStringLiteral("v3.50"));
    ASSERT_TRUE(CTavrinDatabase::ReadDatabaseVersion(copy.Path(), text));
    EXPECT_EQ(text, QStringLiteral("v4.20"));

    const QString foreign = copy.PathOf(QStringLiteral("Foreign.mdb"));
    MakeSqliteFile(foreign, {QStringLiteral("CREATE TABLE Customers (Name TEXT)")});
    // A foreign database and a missing path both return false, show no notice and create no file,
    // and db stays open throughout.
    EXPECT_FALSE(CTavrinDatabase::ReadDatabaseVersion(foreign, text));
    EXPECT_FALSE(CTavrinDatabase::ReadDatabaseVersion(copy.PathOf(QStringLiteral("none.mdb")), text));
    EXPECT_FALSE(QFile::exists(copy.PathOf(QStringLiteral("none.mdb"))));
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_TRUE(db.IsOpen());
}

// The path names the file to write, and the write goes through a connection of its own. The value
// is then read back through db's own connection.
TEST_F(TavrinDatabaseOpenTest, SetsTheHostSimNumberOnAConnectionOfItsOwn)
{
    ASSERT_TRUE(db.SetHostPCSIMNumber(QStringLiteral("+34600999888"), copy.Path()));
    QString number;
    ASSERT_TRUE(db.GetHostPCSIMNumber(number));
    EXPECT_EQ(number, QStringLiteral("+34600999888"));
    EXPECT_TRUE(ui.notices.isEmpty());

    // Works on a closed object too, and without a path on the current database.
    CTavrinDatabase closed(Services());
    ASSERT_TRUE(closed.SetHostPCSIMNumber(QStringLiteral("+34600000001"), QString()));
    ASSERT_TRUE(db.GetHostPCSIMNumber(number));
    // db reads back the closed object's number, so the write without a path reached the same copy.
    EXPECT_EQ(number, QStringLiteral("+34600000001"));
}

// With tHostPCSIMNumber empty the update changes no row. It still returns true but shows a
// five-second Warning with IDS_HOST_SIM_NOT_UPDATED filled with the number. A missing path returns
// false, shows a second notice and creates no file.
TEST_F(TavrinDatabaseOpenTest, TellsTheOperatorWhenTheHostSimNumberCannotBeWritten)
{
    Sql(QStringLiteral("DELETE FROM tHostPCSIMNumber"));
    EXPECT_TRUE(db.SetHostPCSIMNumber(QStringLiteral("+34600999888"), copy.Path()));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices.at(0).seconds, 5);
    EXPECT_EQ(ui.notices.at(0).icon, UserInterface::Icon::Warning);
    EXPECT_EQ(ui.notices.at(0).text, StringTable::Format(IDS_HOST_SIM_NOT_UPDATED, {QStringLiteral("+34600999888")}));

    EXPECT_FALSE(db.SetHostPCSIMNumber(QStringLiteral("+34600999888"), copy.PathOf(QStringLiteral("none.mdb"))));
    EXPECT_EQ(ui.notices.size(), 2);
    EXPECT_FALSE(QFile::exists(copy.PathOf(QStringLiteral("none.mdb"))));
}

} // namespace
