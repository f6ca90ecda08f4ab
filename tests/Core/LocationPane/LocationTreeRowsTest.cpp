/*
 * Checks LocationTreeRows, which reads from the document's database the rows the location tree
 * shows: six message folders labelled with their row counts, the list of areas/regions, and the
 * loggers of one area with a picture chosen from each logger's newest history row. Helpers insert
 * loggers and history rows as SQL text. Serial_Alphabet is set to the serial plus " (a)", which
 * becomes the row label. Each check builds a LocationTreeRows after setting the app's list filter.
 * Read failures are checked through the "|LP|" lines each method writes to the error log.
 */
#include "Core/LocationPane/LocationTreeRows.h"

#include "Core/Database/Recordset.h"
#include "Core/Document/DocumentFixture.h"
#include "Core/LocationPane/TreeImage.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/ListFilter.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

class LocationTreeRowsTest : public DocumentFixture
{
protected:
    // Values are spliced into the SQL text without escaping, so arguments must not contain quotes.
    // The chained arg calls fill %1..%3, then %4 with the sensitivity, then %5 with the location,
    // which is empty by default.
    void AddLogger(const QString& serial, const QString& area, const QString& activity, int sensitivity,
                   const QString& location = QString())
    {
        Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, "
                            "SensitivityFilter, LocationNumber) VALUES ('%1', '%2', '%1 (a)', '%3', %4, '%5')")
                 .arg(serial, area, activity)
                 .arg(sensitivity)
                 .arg(location));
    }

    // Every Date is the given day at midnight. AlarmTriggered is an empty string unless an alarm
    // text is given.
    void AddHistory(const QString& serial, const QString& area, const QString& date, const QString& status, int level,
                    int spread, const QString& alarm = QString())
    {
        Exec(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, "
                            "Spread, AlarmTriggered) VALUES ('%1', '%2', '%1 (a)', '%3 00:00:00', '%4', %5, %6, '%7')")
                 .arg(serial, area, date, status)
                 .arg(level)
                 .arg(spread)
                 .arg(alarm));
    }

    QStringList Labels(const QList<LoggerRow>& rows)
    {
        QStringList labels;
        for (const LoggerRow& row : rows)
            labels << row.label;
        return labels;
    }
};

// The folder order fixed here is why other tests reach the sent folder at index 4. With an empty
// area table the single area "Tavrin" is shown, and nothing is logged.
TEST_F(LocationTreeRowsTest, AnEmptyDatabaseHasSixFoldersAtZeroAndTheAreaTavrin)
{
    LocationTreeRows rows(*document);
    const QList<FolderRow> folders = rows.ReadFolders();
    ASSERT_EQ(folders.size(), 6);
    const struct
    {
        int kind;
        int image;
        const char* label;
    } expected[] = {
        {TreeItemKind::RepeatersFolder, TreeImage::RepeatersFolder, "Repetidores SMS (0)"},
        {TreeItemKind::AlarmsFolder, TreeImage::AlarmsFolder, "ALARMAS (0)"},
        {TreeItemKind::UnrecognisedFolder, TreeImage::UnrecognisedFolder, "SMS No reconocidos (0)"},
        {TreeItemKind::ReceivedFolder, TreeImage::ReceivedFolder, "Mensajes Recibidos (0)"},
        {TreeItemKind::SentFolder, TreeImage::SentFolder, "SMS Enviados (0)"},
        {TreeItemKind::FailedFolder, TreeImage::FailedFolder, "SMS Fallados (0)"},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(folders[i].kind, expected[i].kind) << i;
        EXPECT_EQ(folders[i].image, expected[i].image) << i;
        EXPECT_EQ(folders[i].label, QString::fromUtf8(expected[i].label)) << i;
    }
    EXPECT_EQ(rows.ReadAreaRegions(), QStringList{QStringLiteral("Tavrin")});
    EXPECT_TRUE(ErrorLog().isEmpty());
}

TEST_F(LocationTreeRowsTest, FoldersCountTheirWholeTableWhateverTheFilters)
{
    // One row is dated outside the date filter set below, yet the count stays 2 because folder
    // counts ignore the list filter.
    Exec(QStringLiteral("INSERT INTO tSentMessages (DateTime, SIM, Message) VALUES "
                        "('2020-01-01 00:00:00', '+3460', 'a'), ('2024-05-01 00:00:00', '+3461', 'b')"));
    app.GetListFilter().m_bFilterDate = 1;
    app.GetListFilter().m_FilterDateStartQuery = QStringLiteral("2024/05/01");
    app.GetListFilter().m_FilterDateEndQuery = QStringLiteral("2024/05/02");
    LocationTreeRows rows(*document);
    EXPECT_EQ(rows.ReadFolders().at(4).label, QStringLiteral("SMS Enviados (2)"));
    EXPECT_EQ(rows.RecountFolder(*MessageFolders::OfKind(TreeItemKind::SentFolder)),
              QStringLiteral("SMS Enviados (2)"));
}

TEST_F(LocationTreeRowsTest, ACountThatFailsIsLoggedAndShowsZero)
{
    // With the database closed, all six counts fail. Each is logged once under the fill name with
    // the failing call's text, and each label shows 0.
    document->CloseDatabase();
    LocationTreeRows rows(*document);
    const QList<FolderRow> folders = rows.ReadFolders();
    EXPECT_EQ(folders.at(4).label, QStringLiteral("SMS Enviados (0)"));
    const QString fillLog = ErrorLog();
    EXPECT_EQ(fillLog.count(QStringLiteral("|LP|FilllVardel_mdb_AdditionalTreesItems|Fallo al leer el contador|")), 6);
    EXPECT_TRUE(
        fillLog.contains(QStringLiteral("pDoc->GetTableRecordCount ( TVDB_SENT_MESSAGES_TABLE_NAME, &Count )")));

    // A recount logs under its own name, not under the fill name.
    EXPECT_EQ(rows.RecountFolder(*MessageFolders::OfKind(TreeItemKind::AlarmsFolder)), QStringLiteral("ALARMAS (0)"));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("|LP|UpdateAlarmHistory|Fallo al leer el contador|")));
    // The outgoing queue is logged only when asked to.
    rows.CountOutgoing(QString());
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("UpdateOutgoingMessagesCount")));
    rows.CountOutgoing(QStringLiteral("UpdateOutgoingMessagesCount"));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("|LP|UpdateOutgoingMessagesCount|Fallo al leer el contador|")));
}

TEST_F(LocationTreeRowsTest, AreasLeaveOutDummyRows)
{
    Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('dummy'), ('Sur')"));
    // The 'dummy' row is dropped and the other rows keep the order shown.
    EXPECT_EQ(LocationTreeRows(*document).ReadAreaRegions(), (QStringList{"Norte", "Sur"}));
}

// A list that fails (a lock held past the wait, an I/O error) is no list,
// logged each time; only the fill of a root shows the default area/region
// for it, as it does for an empty table.
TEST_F(LocationTreeRowsTest, AnAreaListThatCannotBeReadIsNoAnswerAndIsLogged)
{
    Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
    // Renaming the table makes the read fail while the data stays.
    Exec(QStringLiteral("ALTER TABLE tAreaRegionAvailable RENAME TO tAreasAway"));
    LocationTreeRows rows(*document);
    // TryReadAreaRegions gives no value on failure; ReadAreaRegions turns that into "Tavrin". Both
    // calls log, hence the count of 2.
    EXPECT_EQ(rows.TryReadAreaRegions(), std::nullopt);
    EXPECT_EQ(rows.ReadAreaRegions(), QStringList{QStringLiteral("Tavrin")});
    const QString failed = QStringLiteral("|LP|FillVardelAreaRegion|Fallo al leer informacion desde Base Datos|"
                                          "Error Interno Base Datos - Fallo al abrir conjunto de datos\r\n");
    EXPECT_EQ(ErrorLog().count(failed), 2) << qPrintable(ErrorLog());
}

TEST_F(LocationTreeRowsTest, OnlyDummyAreasShowNoArea)
{
    Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('dummy')"));
    // Unlike an empty table, which gives "Tavrin", a table holding only dummy rows gives an empty
    // list.
    EXPECT_TRUE(LocationTreeRows(*document).ReadAreaRegions().isEmpty());
}

TEST_F(LocationTreeRowsTest, TheNewestReadingOfEachLoggerChoosesItsPicture)
{
    // The 'dummy' serial is left out, and the Norte logger is in another area, so only three rows
    // are listed.
    AddLogger(QStringLiteral("10000001"), QStringLiteral("Centro"), QStringLiteral("ACTIVE"), 15);
    AddHistory(QStringLiteral("10000001"), QStringLiteral("Centro"), QStringLiteral("2024-05-12"),
               QStringLiteral("No Leak"), 5, 1);
    AddHistory(QStringLiteral("10000001"), QStringLiteral("Centro"), QStringLiteral("2024-05-13"),
               QStringLiteral("Leak"), 40, 1);
    // The newer row is added first: the date decides, not the order of the rows.
    AddLogger(QStringLiteral("10000002"), QStringLiteral("Centro"), QStringLiteral("INACTIVE"), 8);
    AddHistory(QStringLiteral("10000002"), QStringLiteral("Centro"), QStringLiteral("2024-05-13"),
               QStringLiteral("Leak"), 28, 20, QStringLiteral("Alarma"));
    AddHistory(QStringLiteral("10000002"), QStringLiteral("Centro"), QStringLiteral("2024-05-01"),
               QStringLiteral("Leak"), 90, 20);
    AddLogger(QStringLiteral("10000003"), QStringLiteral("Centro"), QStringLiteral("ACTIVE"), 8);
    AddLogger(QStringLiteral("dummy"), QStringLiteral("Centro"), QStringLiteral("ACTIVE"), 15);
    AddLogger(QStringLiteral("20000001"), QStringLiteral("Norte"), QStringLiteral("ACTIVE"), 15);

    QList<LoggerRow> rows;
    ASSERT_TRUE(LocationTreeRows(*document).ReadLoggers(QStringLiteral("Centro"), rows));
    ASSERT_EQ(Labels(rows), (QStringList{"10000001 (a)", "10000002 (a)", "10000003 (a)"}));
    EXPECT_EQ(rows[0].image, TreeImage::LoggerActiveLeak);
    EXPECT_EQ(rows[1].image, TreeImage::LoggerSetInactiveAlarm); // 28 - 20 is not above 8
    // A logger with no history gets the active picture without leak.
    EXPECT_EQ(rows[2].image, TreeImage::LoggerSetActive);
    EXPECT_EQ(rows[0].areaRegion, QStringLiteral("Centro"));
}

TEST_F(LocationTreeRowsTest, TheListFiltersDecideWhichLoggersAreListed)
{
    AddLogger(QStringLiteral("10000001"), QStringLiteral("Centro"), QStringLiteral("ACTIVE"), 15, QStringLiteral("7"));
    AddHistory(QStringLiteral("10000001"), QStringLiteral("Centro"), QStringLiteral("2024-05-13"),
               QStringLiteral("Leak"), 40, 1);
    AddLogger(QStringLiteral("10000002"), QStringLiteral("Centro"), QStringLiteral("ACTIVE"), 15, QStringLiteral("8"));
    AddHistory(QStringLiteral("10000002"), QStringLiteral("Centro"), QStringLiteral("2024-04-01"),
               QStringLiteral("No Leak"), 4, 1);
    AddLogger(QStringLiteral("10000003"), QStringLiteral("Centro"), QStringLiteral("INACTIVE"), 15,
              QStringLiteral("7"));

    auto listed = [this] {
        QList<LoggerRow> rows;
        EXPECT_TRUE(LocationTreeRows(*document).ReadLoggers(QStringLiteral("Centro"), rows));
        return Labels(rows);
    };
    EXPECT_EQ(listed(), (QStringList{"10000001 (a)", "10000002 (a)", "10000003 (a)"}));
    app.GetListFilter().m_bFilterLeakOnly = 1;
    // Leak only: 10000001 has status Leak at sensitivity 15, 10000002 reads No Leak, and 10000003
    // has no reading and is dropped.
    EXPECT_EQ(listed(), (QStringList{"10000001 (a)"}));
    app.GetListFilter().m_bFilterLeakOnly = 0;
    app.GetListFilter().m_bFilterNoLeakOnly = 1;
    EXPECT_EQ(listed(), (QStringList{"10000002 (a)"}));
    app.GetListFilter().m_bFilterNoLeakOnly = 0;
    // Only the readings in the date range count: 10000002 has none there.
    app.GetListFilter().m_bFilterDate = 1;
    app.GetListFilter().m_FilterDateStartQuery = QStringLiteral("2024/05/01");
    app.GetListFilter().m_FilterDateEndQuery = QStringLiteral("2024/05/31");
    // The location filter below keeps 10000003 even though it has no history.
    EXPECT_EQ(listed(), (QStringList{"10000001 (a)"}));
    app.GetListFilter().m_bFilterDate = 0;
    app.GetListFilter().m_bFilterLocationNumber = 1;
    app.GetListFilter().m_FilterLocationNumber = QStringLiteral("7");
    EXPECT_EQ(listed(), (QStringList{"10000001 (a)", "10000003 (a)"}));
    app.GetListFilter().m_bFilterLocationNumber = 0;
    app.GetListFilter().m_bFilterActiveOnly = 1;
    // Active only drops the INACTIVE logger 10000003.
    EXPECT_EQ(listed(), (QStringList{"10000001 (a)", "10000002 (a)"}));
}

TEST_F(LocationTreeRowsTest, LoggersThatCannotBeReadAreLogged)
{
    document->CloseDatabase();
    QList<LoggerRow> rows;
    // A failed read returns false and leaves the list empty.
    EXPECT_FALSE(LocationTreeRows(*document).ReadLoggers(QStringLiteral("Centro"), rows));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(ErrorLog().contains(
        QStringLiteral("|LP|FillVardelDatabase|Fallo al leer informacion desde Base Datos|Error Interno Base Datos")));
}

// Checks that SQLite finds the newest row through the index tNoctalHistory_SerialAlphabet_Date,
// with no temporary B-tree to sort for ORDER BY Date DESC.
TEST_F(LocationTreeRowsTest, TheNewestHistoryRowIsFoundByTheDateIndex)
{
    // The plan of the statement the tree runs once per logger.
    const QString name = QStringLiteral("plan-test");
    QString detail;
    {
        // A separate named connection to the same file. The inner scope ends the database and
        // query handles before removeDatabase, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(current.Path());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "EXPLAIN QUERY PLAN SELECT * FROM tNoctalHistory WHERE Serial_Alphabet = 'x' AND Serial = 'x' AND "
            "Database = 'y' ORDER BY Date DESC LIMIT 1")));
        // Column 3 of EXPLAIN QUERY PLAN output is the plan's detail text.
        while (query.next())
            detail += query.value(3).toString() + QStringLiteral("\n");
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_TRUE(detail.contains(QStringLiteral("tNoctalHistory_SerialAlphabet_Date"))) << qPrintable(detail);
    EXPECT_FALSE(detail.contains(QStringLiteral("TEMP B-TREE"))) << qPrintable(detail);
}

} // namespace
