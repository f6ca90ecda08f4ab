// Loggers that reports and imports file under the default area/region
// "Tavrin" stay reachable in the tree once other areas/regions are listed:
// the read lists the default one beside them, and a report or an import
// gives it its row.

#include "DispatcherFixture.h"

#include "Core/DataExchange/CoronisXmlImport.h"
#include "Core/DataPane/LoggerListRows.h"
#include "Core/LocationPane/LocationTreeRows.h"
#include "Support/CoronisXmlFiles.h"

#include <QFile>

namespace {

const QString kRepeater = QStringLiteral("+34600111222");

class DefaultAreaRegionTest : public DispatcherTest
{
protected:
    // Areas/regions made before any logger was filed under the default one.
    void ListAreas()
    {
        Sql(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('Sur')"));
    }

    int DefaultRows()
    {
        return Count(QStringLiteral("tAreaRegionAvailable"), QStringLiteral("Area_Region = 'Tavrin'"));
    }

    // The serial alphabets the tree lists under each area/region it shows.
    QStringList TreeLoggers()
    {
        LocationTreeRows rows(doc);
        QStringList listed;
        for (const QString& area : rows.ReadAreaRegions()) {
            QList<LoggerRow> loggers;
            EXPECT_TRUE(rows.ReadLoggers(area, loggers)) << qPrintable(area);
            for (const LoggerRow& logger : loggers)
                listed << area + QStringLiteral("/") + logger.label;
        }
        return listed;
    }

    // The loggers filed under the default area/region, as TreeLoggers names them.
    QStringList DefaultAreaLoggers()
    {
        const QString alphabets = Sql(QStringLiteral("SELECT group_concat(Serial_Alphabet, '|') FROM tNoctal WHERE "
                                                     "Database = 'Tavrin'"))
                                      .toString();
        QStringList named;
        for (const QString& alphabet : alphabets.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            named << QStringLiteral("Tavrin/") + alphabet;
        return named;
    }

    // The loggers the database root's line counts.
    int RootLoggerCount()
    {
        std::vector<DataPaneRow> rows;
        EXPECT_TRUE(LoggerListRows::ShowAreaRegionSummary(doc, CUpdateHint(), rows));
        return rows.size() == 1 && rows[0].texts.size() == 3 ? rows[0].texts[1].toInt() : -1;
    }

    // Imports a Coronis XML file into the current database off the document.
    CoronisXmlImport::Outcome ImportXml(const QList<CoronisXmlFiles::Log>& logs)
    {
        const QString path = copy.PathOf(QStringLiteral("readings.xml"));
        EXPECT_TRUE(CoronisXmlFiles::Write(path, CoronisXmlFiles::Document(logs)));
        CoronisXmlImport import(Services());
        return import.ImportFile(path);
    }
};

// Each way a logger the database does not know arrives.
enum class Arrival { GnetReport, RepeaterDataReport, CoronisXmlImport };

class DefaultAreaRegionArrivalTest : public DefaultAreaRegionTest, public ::testing::WithParamInterface<Arrival>
{
protected:
    void Arrive()
    {
        switch (GetParam()) {
        case Arrival::GnetReport:
            ReceiveText(kRepeater,
                        QStringLiteral("GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000#5A"));
            break;
        case Arrival::RepeaterDataReport:
            ReceiveText(kRepeater, QStringLiteral("sdra:report,0030391005050D07L400AFFFFFF1005000207N0102"));
            break;
        case Arrival::CoronisXmlImport:
            EXPECT_EQ(ImportXml({{QStringLiteral("2024-05-10T10:15:00"), CoronisXmlFiles::Record(500000, 40, 20)},
                                 {QStringLiteral("2024-05-11T10:15:00"), CoronisXmlFiles::Record(500001, 30, 20)}})
                          .storedCount,
                      2);
            break;
        }
        ASSERT_GT(Count(QStringLiteral("tNoctal"), QStringLiteral("Database = 'Tavrin'")), 0);
    }
};

TEST_P(DefaultAreaRegionArrivalTest, AnUnknownLoggerIsReachableUnderTheDefaultAreaBesideListedOnes)
{
    ListAreas();
    Arrive();

    // The row comes with the logger, before any tree is filled.
    EXPECT_EQ(DefaultRows(), 1);
    const QStringList listed = TreeLoggers();
    for (const QString& logger : DefaultAreaLoggers())
        EXPECT_TRUE(listed.contains(logger)) << qPrintable(logger);
    EXPECT_EQ(RootLoggerCount(), Count(QStringLiteral("tNoctal")));
    EXPECT_EQ(Count(QStringLiteral("tAreaRegionAvailable")), 3);
}

TEST_P(DefaultAreaRegionArrivalTest, ADatabaseWithoutAreasGetsNoRow)
{
    Arrive();

    EXPECT_EQ(Count(QStringLiteral("tAreaRegionAvailable")), 0);
    // The tree shows the default area/region by itself, with the loggers.
    EXPECT_EQ(LocationTreeRows(doc).ReadAreaRegions(), QStringList{QStringLiteral("Tavrin")});
    const QStringList listed = TreeLoggers();
    for (const QString& logger : DefaultAreaLoggers())
        EXPECT_TRUE(listed.contains(logger)) << qPrintable(logger);
    EXPECT_EQ(Count(QStringLiteral("tAreaRegionAvailable")), 0);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, DefaultAreaRegionArrivalTest,
                         ::testing::Values(Arrival::GnetReport, Arrival::RepeaterDataReport, Arrival::CoronisXmlImport),
                         [](const ::testing::TestParamInfo<Arrival>& info) {
                             switch (info.param) {
                             case Arrival::GnetReport:
                                 return std::string("GnetReport");
                             case Arrival::RepeaterDataReport:
                                 return std::string("RepeaterDataReport");
                             case Arrival::CoronisXmlImport:
                                 return std::string("CoronisXmlImport");
                             }
                             return std::string();
                         });

TEST_F(DefaultAreaRegionTest, OpeningADatabaseWhoseDefaultAreaWentUnlistedListsItWithoutWritingIt)
{
    // Areas/regions made elsewhere while loggers were filed under the default one.
    ListAreas();
    Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('00500000', 'Tavrin', "
                       "'00500000 (a)'), ('00600000', 'Norte', '00600000 (a)')"));
    ASSERT_EQ(DefaultRows(), 0);

    CTavrinDoc opened(app.Services());
    ASSERT_TRUE(opened.GetDatabase().IsOpen());
    // The read lists it after the areas/regions listed, with its logger.
    EXPECT_EQ(LocationTreeRows(opened).ReadAreaRegions(),
              QStringList({QStringLiteral("Norte"), QStringLiteral("Sur"), QStringLiteral("Tavrin")}));
    EXPECT_TRUE(TreeLoggers().contains(QStringLiteral("Tavrin/00500000 (a)"))) << qPrintable(TreeLoggers().join(u' '));
    EXPECT_EQ(RootLoggerCount(), 2);
    EXPECT_EQ(DefaultRows(), 0);
}

TEST_F(DefaultAreaRegionTest, OpeningLeavesAnEmptyListAndAListedDefaultAsTheyAre)
{
    Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('00500000', 'Tavrin', "
                       "'00500000 (a)')"));
    ASSERT_TRUE(doc.OpenDatabase(copy.Path()));
    EXPECT_EQ(Count(QStringLiteral("tAreaRegionAvailable")), 0);

    // A row of another case lists the default area's loggers already.
    Sql(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('TAVRIN')"));
    ASSERT_TRUE(doc.OpenDatabase(copy.Path()));
    EXPECT_EQ(Count(QStringLiteral("tAreaRegionAvailable")), 2);

    // Without a logger of its own the default area/region gets no row.
    Sql(QStringLiteral("DELETE FROM tAreaRegionAvailable WHERE Area_Region = 'TAVRIN'"));
    Sql(QStringLiteral("UPDATE tNoctal SET Database = 'Norte'"));
    ASSERT_TRUE(doc.OpenDatabase(copy.Path()));
    EXPECT_EQ(Count(QStringLiteral("tAreaRegionAvailable")), 1);
}

// An earlier version, which told names apart by case, left rows of one name
// in two cases: the tree lists that area/region once, under its first row's
// spelling, with each of its loggers once, and the root counts them once.
// Reading writes nothing.
TEST_F(DefaultAreaRegionTest, RowsOfOneNameInTwoCasesListTheAreaAndEachLoggerOnce)
{
    Sql(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('Sur'), ('NORTE'), "
                       "('tavrin'), ('Tavrin')"));
    Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES "
                       "('00600000', 'Norte', '00600000 (a)'), ('00600001', 'NORTE', '00600001 (a)'), "
                       "('00700000', 'Sur', '00700000 (a)'), ('00500000', 'Tavrin', '00500000 (a)')"));

    ASSERT_TRUE(doc.OpenDatabase(copy.Path()));
    EXPECT_EQ(LocationTreeRows(doc).ReadAreaRegions(),
              QStringList({QStringLiteral("Norte"), QStringLiteral("Sur"), QStringLiteral("tavrin")}));
    EXPECT_EQ(TreeLoggers(),
              QStringList({QStringLiteral("Norte/00600000 (a)"), QStringLiteral("Norte/00600001 (a)"),
                           QStringLiteral("Sur/00700000 (a)"), QStringLiteral("tavrin/00500000 (a)")}));
    EXPECT_EQ(RootLoggerCount(), 4);
    EXPECT_EQ(Count(QStringLiteral("tAreaRegionAvailable")), 5);
}

// One page of the area/region table's index damaged, the logger tables
// intact: an import stores every logger's day all the same, the failed row
// reaches the error log, and the next import lists the default area/region.
class DamagedAreaIndexTest : public DefaultAreaRegionTest
{
protected:
    // The index's root page, which holds the few areas/regions of a test
    // whole, is overwritten; its bytes are kept for Repair. No connection
    // may hold the file meanwhile.
    void Damage()
    {
        doc.CloseDatabase();
        db.CloseDatabase();
        const qint64 pageSize = Sql(QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 page =
            Sql(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'tAreaRegionAvailable_Name'"))
                .toLongLong();
        ASSERT_GT(pageSize, 0);
        ASSERT_GT(page, 1);
        // Gone with the last connection, the write-ahead log holds nothing more.
        ASSERT_FALSE(QFile::exists(copy.Path() + QStringLiteral("-wal")));
        offset = (page - 1) * pageSize;
        QFile file(copy.Path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset));
        kept = file.read(pageSize);
        ASSERT_EQ(kept.size(), pageSize);
        ASSERT_TRUE(file.seek(offset));
        ASSERT_EQ(file.write(QByteArray(pageSize, '\xff')), pageSize);
    }
    void Repair()
    {
        QFile file(copy.Path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset));
        ASSERT_EQ(file.write(kept), kept.size());
    }
    int Days(const QString& serialAlphabet)
    {
        return Count(QStringLiteral("tNoctalHistory"), QStringLiteral("Serial_Alphabet = ?"), {serialAlphabet});
    }

    qint64 offset = 0;
    QByteArray kept;
};

TEST_F(DamagedAreaIndexTest, AnImportStoresEveryDayAndLogsTheAreaRowItCouldNotWrite)
{
    ListAreas();
    Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES "
                       "('00600000', 'Norte', '00600000 (a)')"));
    Damage();

    // A logger the database knows and one it does not.
    const CoronisXmlImport::Outcome outcome =
        ImportXml({{QStringLiteral("2024-05-10T10:15:00"), CoronisXmlFiles::Record(600000, 40, 20)},
                   {QStringLiteral("2024-05-10T10:15:00"), CoronisXmlFiles::Record(500000, 30, 20)}});
    EXPECT_EQ(outcome.storedCount, 2);
    EXPECT_FALSE(outcome.TryAgain()) << qPrintable(outcome.unavailableReason);
    EXPECT_EQ(Days(QStringLiteral("00600000 (a)")), 1);
    EXPECT_EQ(Days(QStringLiteral("00500000 (a)")), 1);
    EXPECT_EQ(Count(QStringLiteral("tNoctal"), QStringLiteral("Serial = '00500000' AND Database = 'Tavrin'")), 1);
    EXPECT_EQ(
        LogLines(QStringLiteral("ErrorLog.log")).filter(QStringLiteral("|DB|KeepDefaultAreaRegionListed|")).size(), 1)
        << qPrintable(ReadLog(QStringLiteral("ErrorLog.log")));
    // The tree finds the new logger without the row.
    ASSERT_TRUE(doc.OpenDatabase(copy.Path()));
    EXPECT_TRUE(TreeLoggers().contains(QStringLiteral("Tavrin/00500000 (a)"))) << qPrintable(TreeLoggers().join(u' '));
    doc.CloseDatabase();

    // The next import, of known loggers only, writes the row.
    Repair();
    EXPECT_EQ(ImportXml({{QStringLiteral("2024-05-11T10:15:00"), CoronisXmlFiles::Record(600000, 40, 20)}}).storedCount,
              1);
    EXPECT_EQ(DefaultRows(), 1);
    EXPECT_EQ(Count(QStringLiteral("tAreaRegionAvailable")), 3);
    EXPECT_EQ(Sql(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

} // namespace
