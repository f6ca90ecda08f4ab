/*
 * Checks how CCoronisXMLExchange handles one XML file handed over from the import folder. It
 * covers which readings reach tNoctalHistory and where the file ends up: archive, unextracted
 * archive, deleted, or left in the folder. It also checks what the activity log, error log and
 * operator notices say. Each test builds an ApplicationState on a temporary settings file with a
 * fixed clock and a recording user interface, pointed at a template database. A second SQLite
 * connection seeds that database, alters it behind the exchange and reads back the results.
 * Further tests cover paced transactions, stop requests, database faults and the background folder
 * thread.
 */
#include "Core/DataExchange/CoronisXMLExchange.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/XmlAutoImport.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/CoronisXmlFiles.h"
#include "Support/FixedClock.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

using CoronisXmlFiles::Document;
using CoronisXmlFiles::Log;
using CoronisXmlFiles::Record;

// Every log line that an import writes carries this routine name.
const QString Routine = QStringLiteral("CCoronisXMLExchange::StartImportXMLFile()");

// Serial of the active logger that the database holds at start.
constexpr int KnownSerial = 300000;

// One tNoctalHistory row in the column order History selects. area holds the Database column and
// kind holds IsScheduledorUnScheduled. The defaulted == lets EXPECT_EQ compare whole lists, and
// operator<< prints them on failure.
struct HistoryRow
{
    QString serial, serialAlphabet, area, date, status;
    int level = 0, spread = 0;
    QString kind;
    bool operator==(const HistoryRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HistoryRow& row)
{
    // Fields are joined with '|' only so that a failing comparison prints readably.
    const QStringList fields{row.serial,
                             row.serialAlphabet,
                             row.area,
                             row.date,
                             row.status,
                             QString::number(row.level),
                             QString::number(row.spread),
                             row.kind};
    return out << fields.join('|').toStdString();
}

struct LogLine
{
    QString routine, event, detail;
    bool operator==(const LogLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LogLine& line)
{
    return out << QStringList({line.routine, line.event, line.detail}).join('|').toStdString();
}

class CoronisXMLExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.IsValid());
        ASSERT_TRUE(work.isValid());
        // The exchange reads the database, the import folder and both log paths from these
        // settings; the archive folders are made beforehand, since the tests look into them.
        app = std::make_unique<ApplicationState>(work.filePath("Tavrin.conf"));
        app->SetClock(&clock);
        app->SetUserInterface(&ui);
        CRegistrySettings& settings = app->GetSettings();
        settings.SetDatabaseName(database.Path());
        settings.SetCoronisXmlAutoImportFolder(folder());
        settings.SetActivityLogFileLoc(work.filePath("ActivityLog.log"));
        settings.SetErrLogFileLoc(work.filePath("ErrorLog.log"));
        ASSERT_TRUE(QDir().mkpath(archive()));
        ASSERT_TRUE(QDir().mkpath(unextracted()));

        // A named second connection seeds and inspects the same file independently of the
        // exchange. TearDown closes it and drops the handle before removing the name, so no
        // QSqlDatabase still uses the connection when it goes.
        check = QSqlDatabase::addDatabase("QSQLITE", "coronis-check");
        check.setDatabaseName(database.Path());
        ASSERT_TRUE(check.open());
        // The known logger starts active in area Norte, and Norte is listed as an available area.
        Execute("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus) "
                "VALUES ('00300000', 'Norte', '00300000 (a)', 'ACTIVE')");
        Execute("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')");

        exchange = &app->GetXmlExchange();
        // With exchange as the context object, a signal sent from another thread reaches this
        // counter only through the main thread's event loop.
        QObject::connect(exchange, &CCoronisXMLExchange::NoctalListsChanged, exchange, [this] { ++listRefreshes; });
    }

    void TearDown() override
    {
        app->SetUserInterface(nullptr);
        check.close();
        check = QSqlDatabase();
        QSqlDatabase::removeDatabase("coronis-check");
    }

    QString folder() const { return work.filePath("Coronis XML"); }
    QString archive() const { return folder() + "/XML Archive"; }
    QString unextracted() const { return folder() + "/Unextracted XML Archive"; }

    void Execute(const QString& sql)
    {
        QSqlQuery query(check);
        ASSERT_TRUE(query.exec(sql)) << qPrintable(sql);
    }

    // Puts a file into the import folder and imports it as a hand-over would.
    QString Import(const QString& name, const QByteArray& content)
    {
        const QString path = QDir(folder()).filePath(name);
        EXPECT_TRUE(CoronisXmlFiles::Write(path, content));
        // The path and name are set as a hand-over would set them. StartImportXMLFile must report
        // true, which says nothing about where the file went.
        exchange->SetFilePath(path);
        exchange->SetFileName(name);
        EXPECT_TRUE(exchange->StartImportXMLFile());
        return path;
    }

    QList<HistoryRow> History()
    {
        QList<HistoryRow> rows;
        QSqlQuery query(check);
        EXPECT_TRUE(query.exec(
            "SELECT Serial, Serial_Alphabet, Database, Date, Status, Level, Spread, IsScheduledorUnScheduled "
            "FROM tNoctalHistory ORDER BY EventID"));
        while (query.next())
            rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toString(), query.value(5).toInt(),
                         query.value(6).toInt(), query.value(7).toString()});
        return rows;
    }

    // Lines of a log as routine, event (or error) and detail (or notes);
    // the error log has a module before the routine.
    QList<LogLine> LogLines(const QString& fileName, int firstField = 2)
    {
        QList<LogLine> lines;
        QFile file(work.filePath(fileName));
        // A log that was never written yields no lines, the same as an empty one.
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QStringList fields = QString::fromLatin1(raw).remove('\r').split('|');
            if (fields.size() >= firstField + 3)
                lines.append({fields[firstField], fields[firstField + 1], fields.mid(firstField + 2).join('|')});
        }
        return lines;
    }
    QList<LogLine> ActivityLines() { return LogLines("ActivityLog.log"); }

    // Names only, sorted, so comparisons do not depend on directory order.
    static QStringList Files(const QString& path) { return QDir(path).entryList(QDir::Files, QDir::Name); }

    TemplateDatabase database;
    QTemporaryDir work;
    RecordingUserInterface ui;
    // The exchange's clock stays at 2024-05-14 12:00; new loggers' Deployed date and the file-age
    // checks read it.
    FixedClock clock{QDateTime(QDate(2024, 5, 14), QTime(12, 0))};
    std::unique_ptr<ApplicationState> app;
    CCoronisXMLExchange* exchange = nullptr;
    QSqlDatabase check;
    int listRefreshes = 0;
};

// The kind written into every row stored from an XML file.
const QString Xml = QStringLiteral("Entrada XML Coronis");

TEST_F(CoronisXMLExchangeTest, StoresNewDaysOfAKnownLoggerAndArchivesTheFile)
{
    // Only the day of each time is stored. Level 40 with spread 24 is stored as Leak, with spread
    // 25 as No Leak, and 31 with 15 as Leak again.
    Import("readings.xml",
           Document({{"2009-03-17T10:15:00", Record(KnownSerial, 40, 24)},
                     {"2009-03-18T10:15:00", Record(KnownSerial, 40, 25)},
                     {"2009-03-19T10:15:00", Record(KnownSerial, 31, 15)}}));

    const QList<HistoryRow> expected{
        {"00300000", "00300000 (a)", "Norte", "2009-03-17 00:00:00", "Leak", 40, 24, Xml},
        {"00300000", "00300000 (a)", "Norte", "2009-03-18 00:00:00", "No Leak", 40, 25, Xml},
        {"00300000", "00300000 (a)", "Norte", "2009-03-19 00:00:00", "Leak", 31, 15, Xml},
    };
    EXPECT_EQ(History(), expected);
    // A stored file leaves the import folder for the archive, with one activity line naming its
    // new path and one list refresh.
    EXPECT_TRUE(Files(folder()).isEmpty());
    EXPECT_EQ(Files(archive()), QStringList{"readings.xml"});
    EXPECT_EQ(ActivityLines(),
              QList<LogLine>({{Routine, StringTable::Text(IDS_XML_ARCHIVED), archive() + "/readings.xml"}}));
    EXPECT_EQ(listRefreshes, 1);
}

TEST_F(CoronisXMLExchangeTest, AddsALoggerOfAnUnknownSerialToAreaTavrin)
{
    // Serial 500000 is stored as eight digits with leading zeros. The logger is added to area
    // Tavrin as active, deployed on the clock's day. Only the prefix of its Serial_Alphabet is
    // fixed by the test.
    Import("new.xml", Document({{"2009-03-17", Record(500000, 20, 5)}}));

    QSqlQuery query(check);
    ASSERT_TRUE(query.exec("SELECT Serial, Database, Serial_Alphabet, LoggerActivityStatus, Deployed FROM tNoctal "
                           "WHERE Serial = '00500000'"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(1).toString(), "Tavrin");
    const QString serialAlphabet = query.value(2).toString();
    EXPECT_TRUE(serialAlphabet.startsWith("00500000 (")) << qPrintable(serialAlphabet);
    EXPECT_EQ(query.value(3).toString(), "ACTIVE");
    EXPECT_TRUE(query.value(4).toString().startsWith("2024-05-14")) << query.value(4).toString().toStdString();
    EXPECT_FALSE(query.next());

    EXPECT_EQ(
        History(),
        QList<HistoryRow>({{"00500000", serialAlphabet, "Tavrin", "2009-03-17 00:00:00", "No Leak", 20, 5, Xml}}));
    EXPECT_EQ(Files(archive()), QStringList{"new.xml"});
}

TEST_F(CoronisXMLExchangeTest, AFileImportedAgainAddsNothingAndGoesToTheUnextractedArchive)
{
    const QByteArray content = Document({{"2009-03-17", Record(KnownSerial, 40, 24)}});
    // The second import finds its only day already stored, so nothing is added and the file goes
    // to the unextracted archive.
    Import("again.xml", content);
    ASSERT_EQ(History().size(), 1);

    Import("again.xml", content);
    EXPECT_EQ(History().size(), 1);
    EXPECT_EQ(Files(unextracted()), QStringList{"again.xml"});
    EXPECT_EQ(ActivityLines().value(1),
              (LogLine{Routine, StringTable::Text(IDS_XML_UNEXTRACTED_ARCHIVED), unextracted() + "/again.xml"}));

    // The same bytes are archived already: this copy may go.
    const QString path = Import("again.xml", content);
    EXPECT_TRUE(Files(folder()).isEmpty());
    EXPECT_EQ(ActivityLines().value(2),
              (LogLine{Routine, StringTable::Text(IDS_XML_UNEXTRACTED_DUPLICATE_DELETED), path}));
    // Only the first import, which stored a row, refreshes the lists.
    EXPECT_EQ(listRefreshes, 1);
}

TEST_F(CoronisXMLExchangeTest, AFileWhoseNameIsTakenByAnotherArchivedFileStays)
{
    // A different file already holds the name in the archive. The readings are still stored, but
    // the file stays. No activity line is written, and one error line names the archive path in
    // its event and the file in its detail.
    ASSERT_TRUE(CoronisXmlFiles::Write(archive() + "/day.xml", "<Logs>another file</Logs>"));
    const QString path = Import("day.xml", Document({{"2009-03-17", Record(KnownSerial, 40, 24)}}));

    EXPECT_EQ(History().size(), 1);
    EXPECT_EQ(Files(folder()), QStringList{"day.xml"});
    EXPECT_TRUE(ActivityLines().isEmpty());
    const QList<LogLine> errors = LogLines("ErrorLog.log", 3);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].event.contains(archive() + "/day.xml")) << qPrintable(errors[0].event);
    EXPECT_EQ(errors[0].routine, Routine);
    EXPECT_EQ(errors[0].detail, path);
}

TEST_F(CoronisXMLExchangeTest, AStoredFileWhoseIdenticalCopyIsArchivedIsDeleted)
{
    const QByteArray content = Document({{"2009-03-17", Record(KnownSerial, 40, 24)}});
    // The archive holds the same bytes under the same name, so after storing, the handed-over copy
    // is deleted instead of moved.
    ASSERT_TRUE(CoronisXmlFiles::Write(archive() + "/copy.xml", content));
    const QString path = Import("copy.xml", content);

    EXPECT_EQ(History().size(), 1);
    EXPECT_TRUE(Files(folder()).isEmpty());
    EXPECT_EQ(ActivityLines(),
              QList<LogLine>({{Routine, StringTable::Text(IDS_XML_ARCHIVED_DUPLICATE_DELETED), path}}));
}

TEST_F(CoronisXMLExchangeTest, WhatWasStoredDecidesTheArchive)
{
    // Whether a file is archived depends only on whether at least one row was added. Skipped
    // entries send a file to the unextracted archive only when nothing was stored. The same day at
    // a later hour counts as stored, and the last case repeats days stored by the first two cases.
    struct Case
    {
        const char* name;
        QByteArray content;
        int rowsAdded;
        bool archived;
    };
    const Case cases[] = {
        {"a child that is no Log comes last",
         Document({{"2010-01-01", Record(KnownSerial, 40, 24)}, {"2010-01-02", Record(KnownSerial, 40, 24)}},
                  "  <Other/>\n"),
         2, true},
        {"a record of another kind comes last",
         Document({{"2010-02-01", Record(KnownSerial, 40, 24)}, {"2010-02-02", Record(KnownSerial, 40, 24, "a7")}}), 1,
         true},
        {"a serial out of range comes first",
         Document({{"2010-03-01", Record(0x3FFFF, 40, 24)}, {"2010-03-02", Record(KnownSerial, 40, 24)}}), 1, true},
        {"a day already stored comes last",
         Document({{"2010-05-01", Record(KnownSerial, 40, 24)}, {"2010-05-01T23:00", Record(KnownSerial, 50, 24)}}), 1,
         true},
        {"no entry carries a reading",
         Document({{"2010-06-01", Record(KnownSerial, 40, 0)}, {"2010-06-02", Record(KnownSerial, 40, 24, "B7")}}), 0,
         false},
        {"every day is stored already",
         Document({{"2010-01-01", Record(KnownSerial, 40, 24)}, {"2010-02-01", Record(KnownSerial, 40, 24)}}), 0,
         false},
    };
    int file = 0;
    for (const Case& c : cases) {
        // History accumulates across cases, so rows are counted from before; file numbers run from
        // 1, so activity line file-1 belongs to this case.
        const qsizetype before = History().size();
        const QString name = QStringLiteral("case%1.xml").arg(++file);
        Import(name, c.content);
        EXPECT_EQ(History().size() - before, c.rowsAdded) << c.name;
        EXPECT_EQ(Files(c.archived ? archive() : unextracted()).contains(name), true) << c.name;
        EXPECT_EQ(ActivityLines().value(file - 1).event,
                  StringTable::Text(c.archived ? IDS_XML_ARCHIVED : IDS_XML_UNEXTRACTED_ARCHIVED))
            << c.name;
    }
    EXPECT_TRUE(Files(folder()).isEmpty());
}

TEST_F(CoronisXMLExchangeTest, AFileThatIsNotWholeStoresNothingAndGoesToTheUnextractedArchive)
{
    const QByteArray whole = Document({{"2011-01-01", Record(KnownSerial, 40, 24)},
                                       {"2011-01-02", Record(KnownSerial, 40, 24)},
                                       {"2011-01-03", Record(KnownSerial, 40, 24)}});
    // A file cut mid-entry, one cut inside its closing tag, text that is not XML, another root
    // element, crossed tags and an empty file. Each must store nothing, go to the unextracted
    // archive and refresh no list.
    const QByteArray cases[] = {
        whole.left(whole.indexOf("2011-01-03")), // cut while it was written
        whole.left(whole.size() - 4),            // cut in the closing tag
        "this is not XML",
        "<Readings><Log/></Readings>",              // another root
        "<Logs><Log><Time>2011-01-01</Log></Logs>", // crossed tags
        QByteArray(),
    };
    int file = 0;
    for (const QByteArray& content : cases) {
        const QString name = QStringLiteral("broken%1.xml").arg(++file);
        Import(name, content);
        EXPECT_TRUE(History().isEmpty()) << content.constData();
        EXPECT_TRUE(Files(unextracted()).contains(name)) << content.constData();
        EXPECT_EQ(ActivityLines().value(file - 1),
                  (LogLine{Routine, StringTable::Text(IDS_XML_UNEXTRACTED_ARCHIVED), unextracted() + "/" + name}));
    }
    EXPECT_TRUE(Files(folder()).isEmpty());
    EXPECT_EQ(listRefreshes, 0);
}

TEST_F(CoronisXMLExchangeTest, AFileThatIsNotWholeButWasChangedRecentlyWaits)
{
    const QString path = folder() + "/late.xml";
    ASSERT_TRUE(CoronisXmlFiles::Write(path, "<Logs><Log><Time>2011-01-01</Time>"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // setFileTime needs the file open. The ages are measured from the fixed clock's now, not from
    // the real time.
    ASSERT_TRUE(file.setFileTime(clock.now.addSecs(-60), QFileDevice::FileModificationTime));
    exchange->SetFilePath(path);
    exchange->SetFileName("late.xml");
    // A cut file last changed 60 seconds ago stays where it is, with nothing logged.
    exchange->StartImportXMLFile();
    EXPECT_EQ(Files(folder()), QStringList{"late.xml"});
    EXPECT_TRUE(ActivityLines().isEmpty());

    // Still cut short long after its last change: it is not coming.
    ASSERT_TRUE(file.setFileTime(clock.now.addSecs(-3600), QFileDevice::FileModificationTime));
    exchange->StartImportXMLFile();
    EXPECT_EQ(Files(unextracted()), QStringList{"late.xml"});
}

TEST_F(CoronisXMLExchangeTest, ASymbolicLinkIsNotFollowed)
{
    const QString outside = work.filePath("outside.xml");
    ASSERT_TRUE(CoronisXmlFiles::Write(outside, Document({{"2009-03-17", Record(KnownSerial, 40, 24)}})));
    const QString link = folder() + "/link.xml";
    // The link in the import folder points at a file outside it: nothing is stored, the link stays
    // a link, its target remains and nothing is logged.
    ASSERT_TRUE(QFile::link(outside, link));
    exchange->SetFilePath(link);
    exchange->SetFileName("link.xml");
    exchange->StartImportXMLFile();

    EXPECT_TRUE(History().isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(ActivityLines().isEmpty());
}

TEST_F(CoronisXMLExchangeTest, AFileWithoutEntriesStaysInTheFolder)
{
    // A Logs root with no entries, whether empty or only whitespace, stays in the folder without a
    // log line, unlike a broken file.
    Import("empty.xml", "<Logs/>");
    Import("blank.xml", "<?xml version=\"1.0\"?>\n<Logs>\n  \n</Logs>\n");
    EXPECT_EQ(Files(folder()), QStringList({"blank.xml", "empty.xml"}));
    EXPECT_TRUE(ActivityLines().isEmpty());
}

TEST_F(CoronisXMLExchangeTest, AFileStaysInTheFolderWhileTheDatabaseIsUnavailable)
{
    CoronisImportPacing pacing;
    // With busyLimit 0, a held write lock fails the import at once instead of waiting.
    pacing.busyLimit = std::chrono::milliseconds(0);
    exchange->SetPacing(pacing);
    const QString path = database.Path();
    QSqlDatabase holder;
    struct Fault
    {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    };
    // Each fault begins before an import and ends after it. During the fault the file must stay in
    // the folder with nothing stored or moved; the next import, after the fault, must store the
    // day and archive the file.
    const Fault faults[] = {
        {"file missing", [&] { app->GetSettings().SetDatabaseName(work.filePath("missing.mdb")); },
         [&] { app->GetSettings().SetDatabaseName(path); }},
        {"file not a database",
         [&] {
             CoronisXmlFiles::Write(work.filePath("notes.mdb"), "not a database");
             app->GetSettings().SetDatabaseName(work.filePath("notes.mdb"));
         },
         [&] { app->GetSettings().SetDatabaseName(path); }},
        {"write lock held by another program", [&] { Execute("BEGIN IMMEDIATE"); }, [&] { Execute("COMMIT"); }},
    };
    int day = 0;
    for (const Fault& fault : faults) {
        const QString name = QStringLiteral("waiting%1.xml").arg(++day);
        const QByteArray content =
            Document({{QStringLiteral("2013-01-%1").arg(day, 2, 10, QLatin1Char('0')), Record(KnownSerial, 40, 24)}});
        fault.begin();
        Import(name, content);
        fault.end();
        EXPECT_TRUE(History().isEmpty()) << fault.name;
        EXPECT_EQ(Files(folder()), QStringList{name}) << fault.name;
        EXPECT_TRUE(Files(unextracted()).isEmpty()) << fault.name;

        // The next scan, once the fault has ended.
        Import(name, content);
        EXPECT_EQ(History().size(), 1) << fault.name;
        EXPECT_TRUE(Files(archive()).contains(name)) << fault.name;
        Execute("DELETE FROM tNoctalHistory");
    }
    // The failed attempt did not create the missing database file.
    EXPECT_FALSE(QFileInfo::exists(work.filePath("missing.mdb")));

    // Each fault told the error log and the operator once.
    QCoreApplication::processEvents();
    const QList<LogLine> errors = LogLines("ErrorLog.log", 3);
    ASSERT_EQ(errors.size(), 3);
    for (const LogLine& line : errors) {
        EXPECT_EQ(line.routine, Routine);
        EXPECT_EQ(line.event, StringTable::Text(IDS_XML_IMPORT_FAILED));
    }
    EXPECT_EQ(ui.notices.size(), 3);
}

TEST_F(CoronisXMLExchangeTest, ADatabaseUnavailableForManyFilesIsToldOnce)
{
    // Both files fail against a missing database. Only one error line and one notice follow, and
    // the notice names the first file.
    app->GetSettings().SetDatabaseName(work.filePath("missing.mdb"));
    Import("one.xml", Document({{"2009-03-17", Record(KnownSerial, 40, 24)}}));
    Import("two.xml", Document({{"2009-03-18", Record(KnownSerial, 40, 24)}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(Files(folder()), QStringList({"one.xml", "two.xml"}));
    EXPECT_EQ(LogLines("ErrorLog.log", 3).size(), 1);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].text.contains(folder() + "/one.xml")) << qPrintable(ui.notices[0].text);
}

TEST_F(CoronisXMLExchangeTest, AnImportStoppedMidwayKeepsWhatItCommittedAndLeavesTheFile)
{
    // One entry per transaction with no pause. The progress handler asks to stop at its first
    // report, so one day is committed, the file stays and nothing is logged. The handler is
    // reported to twice, both times with one entry done.
    CoronisImportPacing pacing;
    pacing.entriesPerTransaction = 1;
    pacing.pause = std::chrono::milliseconds(0);
    exchange->SetPacing(pacing);
    QList<int> progress;
    QObject::connect(exchange, &CCoronisXMLExchange::ImportProgress, exchange, [&](const QString&, int done, int) {
        progress << done;
        exchange->RequestStop();
    });
    const QByteArray content = Document({{"2014-01-01", Record(KnownSerial, 40, 24)},
                                         {"2014-01-02", Record(KnownSerial, 40, 24)},
                                         {"2014-01-03", Record(KnownSerial, 40, 24)}});
    Import("stopped.xml", content);
    EXPECT_EQ(History().size(), 1);
    EXPECT_EQ(Files(folder()), QStringList{"stopped.xml"});
    EXPECT_TRUE(ActivityLines().isEmpty());
    EXPECT_EQ(progress, QList<int>({1, 1}));

    // At the next start the rest is stored and the file archived.
    CCoronisXMLExchange next(app->Services());
    next.SetFilePath(folder() + "/stopped.xml");
    next.SetFileName("stopped.xml");
    next.StartImportXMLFile();
    EXPECT_EQ(History().size(), 3);
    EXPECT_EQ(Files(archive()), QStringList{"stopped.xml"});
}

TEST_F(CoronisXMLExchangeTest, ALoggerInstalledAnewBetweenTransactionsTakesTheLaterDays)
{
    CoronisImportPacing pacing;
    pacing.entriesPerTransaction = 1;
    pacing.pause = std::chrono::milliseconds(0);
    exchange->SetPacing(pacing);
    // Once the first day is committed, another program installs the serial
    // anew in another area/region.
    QObject::connect(exchange, &CCoronisXMLExchange::ImportProgress, exchange, [&](const QString&, int done, int) {
        // Acts only once the first day has been committed.
        if (done != 1)
            return;
        Execute("UPDATE tNoctal SET LoggerActivityStatus = 'INACTIVE' WHERE Serial = '00300000'");
        Execute("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus) "
                "VALUES ('00300000', 'Sur', '00300000 (b)', 'ACTIVE')");
    });
    Import("moved.xml",
           Document({{"2015-01-01", Record(KnownSerial, 40, 24)},
                     {"2015-01-02", Record(KnownSerial, 40, 24)},
                     {"2015-01-03", Record(KnownSerial, 40, 24)}}));

    // The first day keeps the old install (a, Norte); the later days, committed after the
    // reinstall, go to the active install (b, Sur).
    const QList<HistoryRow> expected{
        {"00300000", "00300000 (a)", "Norte", "2015-01-01 00:00:00", "Leak", 40, 24, Xml},
        {"00300000", "00300000 (b)", "Sur", "2015-01-02 00:00:00", "Leak", 40, 24, Xml},
        {"00300000", "00300000 (b)", "Sur", "2015-01-03 00:00:00", "Leak", 40, 24, Xml},
    };
    EXPECT_EQ(History(), expected);
}

TEST_F(CoronisXMLExchangeTest, TheFolderThreadImportsOffTheMainThread)
{
    // The thread imports only with the auto-import flag set. Both periods are zero, so it starts
    // on the file without waiting.
    app->GetSettings().SetAutoImportCoronisXMLFileFlag(1);
    const QString path = folder() + "/dropped.xml";
    ASSERT_TRUE(CoronisXmlFiles::Write(path, Document({{"2012-06-01", Record(KnownSerial, 40, 24)}})));

    std::mutex mutex;
    std::condition_variable finished;
    std::thread::id importThread;
    bool done = false;
    // DirectConnection runs the handler on the emitting thread, so importThread records the thread
    // that imports. The mutex guards the shared variables, and done turns true when dropped.xml's
    // progress reaches its total.
    QObject::connect(
        exchange, &CCoronisXMLExchange::ImportProgress, exchange,
        [&](const QString& name, int walked, int total) {
            std::lock_guard lock(mutex);
            importThread = std::this_thread::get_id();
            done = name == "dropped.xml" && walked == total;
            finished.notify_all();
        },
        Qt::DirectConnection);
    XmlAutoImportPeriods periods;
    periods.betweenFiles = std::chrono::milliseconds(0);
    periods.settle = std::chrono::milliseconds(0);
    std::unique_ptr<XmlAutoImportThread> thread = MakeXmlAutoImportThread(app->Services(), *exchange, periods);
    thread->Start();
    {
        // The main thread runs no events meanwhile.
        std::unique_lock lock(mutex);
        // The wait runs no events on the main thread for up to 30 seconds, so the import cannot
        // rely on the main event loop.
        ASSERT_TRUE(finished.wait_for(lock, std::chrono::seconds(30), [&] { return done; }));
        EXPECT_NE(importThread, std::this_thread::get_id());
    }
    // Stop must report that the thread ended.
    EXPECT_TRUE(thread->Stop());

    EXPECT_EQ(History().size(), 1);
    EXPECT_EQ(Files(archive()), QStringList{"dropped.xml"});
    EXPECT_EQ(ActivityLines(),
              QList<LogLine>({{Routine, StringTable::Text(IDS_XML_ARCHIVED), archive() + "/dropped.xml"}}));
    // The window learns of the new readings on its own thread.
    EXPECT_EQ(listRefreshes, 0);
    // processEvents delivers the queued NoctalListsChanged to the counter on the main thread.
    QCoreApplication::processEvents();
    EXPECT_EQ(listRefreshes, 1);
}

} // namespace
