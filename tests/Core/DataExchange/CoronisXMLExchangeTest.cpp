#include "Core/DataExchange/CoronisXMLExchange.h"

#include "Core/DataExchange/XmlAutoImport.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/CoronisXmlFiles.h"
#include "Support/FixedClock.h"
#include "Support/TemplateDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

using CoronisXmlFiles::Document;
using CoronisXmlFiles::Log;
using CoronisXmlFiles::Record;

const QString Routine = QStringLiteral("CCoronisXMLExchange::StartImportXMLFile()");

// Serial of the active logger that the database holds at start.
constexpr int KnownSerial = 300000;

struct HistoryRow
{
    QString serial, serialAlphabet, area, date, status;
    int level = 0, spread = 0;
    QString kind;
    bool operator==(const HistoryRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HistoryRow& row)
{
    const QStringList fields{row.serial, row.serialAlphabet, row.area, row.date, row.status,
                             QString::number(row.level), QString::number(row.spread), row.kind};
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
        app = std::make_unique<ApplicationState>(work.filePath("Tavrin.conf"));
        app->SetClock(&clock);
        CRegistrySettings& settings = app->GetSettings();
        settings.SetDatabaseName(database.Path());
        settings.SetCoronisXmlAutoImportFolder(folder());
        settings.SetActivityLogFileLoc(work.filePath("ActivityLog.log"));
        settings.SetErrLogFileLoc(work.filePath("ErrorLog.log"));
        ASSERT_TRUE(QDir().mkpath(archive()));
        ASSERT_TRUE(QDir().mkpath(unextracted()));

        check = QSqlDatabase::addDatabase("QSQLITE", "coronis-check");
        check.setDatabaseName(database.Path());
        ASSERT_TRUE(check.open());
        Execute("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus) "
                "VALUES ('00300000', 'Norte', '00300000 (a)', 'ACTIVE')");
        Execute("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')");

        exchange = &app->GetXmlExchange();
        QObject::connect(exchange, &CCoronisXMLExchange::NoctalListsChanged, [this] { ++listRefreshes; });
    }

    void TearDown() override
    {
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
        exchange->SetFilePath(path);
        exchange->SetFileName(name);
        EXPECT_TRUE(exchange->StartImportXMLFile());
        return path;
    }

    QList<HistoryRow> History()
    {
        QList<HistoryRow> rows;
        QSqlQuery query(check);
        EXPECT_TRUE(query.exec("SELECT Serial, Serial_Alphabet, Database, Date, Status, Level, Spread, IsScheduledorUnScheduled "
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

    static QStringList Files(const QString& path)
    {
        return QDir(path).entryList(QDir::Files, QDir::Name);
    }

    TemplateDatabase database;
    QTemporaryDir work;
    FixedClock clock{QDateTime(QDate(2024, 5, 14), QTime(12, 0))};
    std::unique_ptr<ApplicationState> app;
    CCoronisXMLExchange* exchange = nullptr;
    QSqlDatabase check;
    int listRefreshes = 0;
};

const QString Xml = QStringLiteral("Entrada XML Coronis");

TEST_F(CoronisXMLExchangeTest, StoresNewDaysOfAKnownLoggerAndArchivesTheFile)
{
    Import("readings.xml", Document({{"2009-03-17T10:15:00", Record(KnownSerial, 40, 24)},
                                     {"2009-03-18T10:15:00", Record(KnownSerial, 40, 25)},
                                     {"2009-03-19T10:15:00", Record(KnownSerial, 31, 15)}}));

    const QList<HistoryRow> expected{
        {"00300000", "00300000 (a)", "Norte", "2009-03-17 00:00:00", "Leak", 40, 24, Xml},
        {"00300000", "00300000 (a)", "Norte", "2009-03-18 00:00:00", "No Leak", 40, 25, Xml},
        {"00300000", "00300000 (a)", "Norte", "2009-03-19 00:00:00", "Leak", 31, 15, Xml},
    };
    EXPECT_EQ(History(), expected);
    EXPECT_TRUE(Files(folder()).isEmpty());
    EXPECT_EQ(Files(archive()), QStringList{"readings.xml"});
    EXPECT_EQ(ActivityLines(),
              QList<LogLine>({{Routine, StringTable::Text(IDS_XML_ARCHIVED), archive() + "/readings.xml"}}));
    EXPECT_EQ(listRefreshes, 1);
}

TEST_F(CoronisXMLExchangeTest, AddsALoggerOfAnUnknownSerialToAreaTavrin)
{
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

    EXPECT_EQ(History(), QList<HistoryRow>({{"00500000", serialAlphabet, "Tavrin", "2009-03-17 00:00:00", "No Leak", 20, 5,
                                             Xml}}));
    EXPECT_EQ(Files(archive()), QStringList{"new.xml"});
}

TEST_F(CoronisXMLExchangeTest, AFileImportedAgainAddsNothingAndGoesToTheUnextractedArchive)
{
    const QByteArray content = Document({{"2009-03-17", Record(KnownSerial, 40, 24)}});
    Import("again.xml", content);
    ASSERT_EQ(History().size(), 1);

    Import("again.xml", content);
    EXPECT_EQ(History().size(), 1);
    EXPECT_EQ(Files(unextracted()), QStringList{"again.xml"});
    EXPECT_EQ(ActivityLines().value(1),
              (LogLine {Routine, StringTable::Text(IDS_XML_UNEXTRACTED_ARCHIVED), unextracted() + "/again.xml"}));

    // The same bytes are archived already: this copy may go.
    const QString path = Import("again.xml", content);
    EXPECT_TRUE(Files(folder()).isEmpty());
    EXPECT_EQ(ActivityLines().value(2),
              (LogLine {Routine, StringTable::Text(IDS_XML_UNEXTRACTED_DUPLICATE_DELETED), path}));
    EXPECT_EQ(listRefreshes, 1);
}

TEST_F(CoronisXMLExchangeTest, AFileWhoseNameIsTakenByAnotherArchivedFileStays)
{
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
    ASSERT_TRUE(CoronisXmlFiles::Write(archive() + "/copy.xml", content));
    const QString path = Import("copy.xml", content);

    EXPECT_EQ(History().size(), 1);
    EXPECT_TRUE(Files(folder()).isEmpty());
    EXPECT_EQ(ActivityLines(),
              QList<LogLine>({{Routine, StringTable::Text(IDS_XML_ARCHIVED_DUPLICATE_DELETED), path}}));
}

TEST_F(CoronisXMLExchangeTest, TheLastChildOfTheRootDecidesTheArchive)
{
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
         2, false},
        {"a record of another kind comes last",
         Document({{"2010-02-01", Record(KnownSerial, 40, 24)}, {"2010-02-02", Record(KnownSerial, 40, 24, "a7")}}), 1,
         false},
        {"a serial out of range comes first",
         Document({{"2010-03-01", Record(0x3FFFF, 40, 24)}, {"2010-03-02", Record(KnownSerial, 40, 24)}}), 1, true},
        {"a spread of 0 comes first",
         Document({{"2010-04-01", Record(KnownSerial, 40, 0)}, {"2010-04-02", Record(KnownSerial, 40, 24)}}), 1, true},
        {"a day already stored comes last",
         Document({{"2010-05-01", Record(KnownSerial, 40, 24)}, {"2010-05-01T23:00", Record(KnownSerial, 50, 24)}}), 1,
         false},
    };
    int file = 0;
    for (const Case& c : cases) {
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
    const QByteArray cases[] = {
        whole.left(whole.indexOf("2011-01-03")),   // cut while it was written
        whole.left(whole.size() - 4),              // cut in the closing tag
        "this is not XML",
        "<Readings><Log/></Readings>",             // another root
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
                  (LogLine {Routine, StringTable::Text(IDS_XML_UNEXTRACTED_ARCHIVED), unextracted() + "/" + name}));
    }
    EXPECT_TRUE(Files(folder()).isEmpty());
    EXPECT_EQ(listRefreshes, 0);
}

TEST_F(CoronisXMLExchangeTest, AFileWithoutEntriesStaysInTheFolder)
{
    Import("empty.xml", "<Logs/>");
    Import("blank.xml", "<?xml version=\"1.0\"?>\n<Logs>\n  \n</Logs>\n");
    EXPECT_EQ(Files(folder()), QStringList({"blank.xml", "empty.xml"}));
    EXPECT_TRUE(ActivityLines().isEmpty());
}

TEST_F(CoronisXMLExchangeTest, NothingIsStoredWhenTheDatabaseCannotBeOpened)
{
    app->GetSettings().SetDatabaseName(work.filePath("missing.mdb"));
    Import("orphan.xml", Document({{"2009-03-17", Record(KnownSerial, 40, 24)}}));
    EXPECT_TRUE(History().isEmpty());
    EXPECT_EQ(Files(unextracted()), QStringList{"orphan.xml"});
    EXPECT_FALSE(QFileInfo::exists(work.filePath("missing.mdb")));
}

// Runs the main thread's events until done() or a generous deadline.
template <typename Done>
bool ProcessEventsUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::yield();
    }
    return true;
}

TEST_F(CoronisXMLExchangeTest, TheFolderThreadHandsFilesToTheMainThread)
{
    app->GetSettings().SetAutoImportCoronisXMLFileFlag(1);
    const QString path = folder() + "/dropped.xml";
    ASSERT_TRUE(CoronisXmlFiles::Write(path, Document({{"2012-06-01", Record(KnownSerial, 40, 24)}})));
    // Written a minute ago: no longer growing.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();

    XmlAutoImportPeriods periods;
    periods.betweenFiles = std::chrono::milliseconds(0);
    std::unique_ptr<XmlAutoImportThread> thread = MakeXmlAutoImportThread(*app, periods);
    thread->Start();
    EXPECT_TRUE(ProcessEventsUntil([&] { return Files(archive()).contains("dropped.xml"); }));
    EXPECT_TRUE(thread->Stop());

    EXPECT_EQ(History().size(), 1);
    EXPECT_EQ(ActivityLines(),
              QList<LogLine>({{Routine, StringTable::Text(IDS_XML_ARCHIVED), archive() + "/dropped.xml"}}));
}

TEST_F(CoronisXMLExchangeTest, EachHandOverImportsItsOwnFileOnce)
{
    const QString first = folder() + "/first.xml";
    const QString second = folder() + "/second.xml";
    ASSERT_TRUE(CoronisXmlFiles::Write(first, Document({{"2012-07-01", Record(KnownSerial, 40, 24)}})));
    ASSERT_TRUE(CoronisXmlFiles::Write(second, Document({{"2012-07-02", Record(KnownSerial, 40, 24)}})));

    // Handed over from another thread faster than the main thread imports.
    std::thread([&] {
        exchange->PostFileReady(first, "first.xml");
        exchange->PostFileReady(second, "second.xml");
        exchange->PostFileReady(first, "first.xml");
    }).join();
    EXPECT_TRUE(History().isEmpty()) << "imports run on the main thread";
    EXPECT_TRUE(ProcessEventsUntil([&] { return ActivityLines().size() >= 2 && Files(folder()).isEmpty(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(Files(archive()), QStringList({"first.xml", "second.xml"}));
    EXPECT_EQ(ActivityLines(),
              QList<LogLine>({{Routine, StringTable::Text(IDS_XML_ARCHIVED), archive() + "/first.xml"},
                              {Routine, StringTable::Text(IDS_XML_ARCHIVED), archive() + "/second.xml"}}));
    EXPECT_EQ(History().size(), 2);
}

} // namespace
