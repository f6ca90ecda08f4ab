// Received reports meet a database that cannot take them: nothing may tell
// the worker to empty a SIM slot before the report's rows are committed, the
// failure reaches the error log and the operator once, and the same message
// read again after the fault is stored exactly once.

#include "DispatcherFixture.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <memory>

namespace {

class StoreFaultsTest : public DispatcherTest
{
protected:
    void SetUp() override
    {
        DispatcherTest::SetUp();
        // The document's is then the one connection on the file.
        db.CloseDatabase();
    }

    // One message as the worker hands it over from SIM slot index.
    void Receive(int index, const QString& sender, const QString& body)
    {
        CIncomingSms sms;
        sms.SetRaw(QStringLiteral("+CMGR: \"REC UNREAD\",\"%1\",,\"26/02/03,14:05:00+04\"").arg(sender).toLatin1(),
                   body.toLatin1());
        sms.Parse();
        std::unique_ptr<CSmsMessage> report;
        ASSERT_TRUE(CreateReport(sms.GetType(), report));
        report->ExtractData(&sms);
        report->SetSIMIndex(index);
        ASSERT_TRUE(app.GetIncomingExchange().PushReport(std::move(report)));
        dispatcher.OnMessageReceived(0);
    }

    // The answers for the worker, as "slot:stored" texts.
    QStringList Answers()
    {
        QStringList answers;
        for (const CModemExchange::HandledReport& handled : app.GetIncomingExchange().TakeHandledReports())
            answers << QStringLiteral("%1:%2").arg(handled.simIndex).arg(handled.stored ? "stored" : "kept");
        return answers;
    }

    int StoreFailureLines() const
    {
        return int(
            ReadLog(QStringLiteral("ErrorLog.log"))
                .split(QStringLiteral("\r\n"))
                .filter(QStringLiteral("|MF|OnMessageReceived|") + StringTable::Text(IDS_SMS_STORE_FAILED) + u'|')
                .size());
    }

    int Unrecognised(const QString& sender)
    {
        return Count(QStringLiteral("tUnrecognisedMessages"), "SIM = ?", {sender});
    }

    static QSqlDatabase DocumentConnection(const QString& path)
    {
        for (const QString& name : QSqlDatabase::connectionNames()) {
            QSqlDatabase connection = QSqlDatabase::database(name, false);
            if (connection.isOpen() && connection.databaseName().contains(QFileInfo(path).fileName()))
                return connection;
        }
        return {};
    }

public:
    // Makes the document's file full: no page may be added, and every page
    // of the messages table is filled to its last bytes.
    void FillDocumentDatabase()
    {
        QSqlDatabase connection = DocumentConnection(copy.Path());
        ASSERT_TRUE(connection.isValid());
        QSqlQuery query(connection);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
        const int pages = query.value(0).toInt();
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2)));
        for (int size = 4096; size >= 1; size /= 2) {
            while (query.exec(QStringLiteral("INSERT INTO tUnrecognisedMessages (SIM, Message) VALUES ('filler', '%1')")
                                  .arg(QString(size, QLatin1Char('x'))))) { }
        }
    }

    void EmptyDocumentDatabase()
    {
        QSqlQuery query(DocumentConnection(copy.Path()));
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
    }
};

struct Fault
{
    const char* name;
    std::function<void(StoreFaultsTest&, const QString& path)> begin;
    std::function<void(StoreFaultsTest&, const QString& path)> end;
};

TEST_F(StoreFaultsTest, AReportIsReleasedForDeletionOnlyOnceCommittedAndStoredOnceAfterTheFault)
{
    const QString path = copy.Path();
    const QString moved = path + QStringLiteral(".away");
    const Fault fault[] = {
        {"read-only file", [](StoreFaultsTest&, const QString& file) { QFile::setPermissions(file, QFile::ReadOwner); },
         [](StoreFaultsTest&, const QString& file) {
             QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
         }},
        {"file removed", [&](StoreFaultsTest&, const QString& file) { QFile::rename(file, moved); },
         [&](StoreFaultsTest&, const QString& file) { QFile::rename(moved, file); }},
        {"disk full", [](StoreFaultsTest& test, const QString&) { test.FillDocumentDatabase(); },
         [](StoreFaultsTest& test, const QString&) { test.EmptyDocumentDatabase(); }},
    };
    int round = 0;
    for (const Fault& f : fault) {
        SCOPED_TRACE(f.name);
        const QString sender = QStringLiteral("+3460000010%1").arg(round);
        const int failuresBefore = StoreFailureLines();
        const int noticesBefore = int(ui.notices.size());
        f.begin(*this, path);

        // Two messages during the fault: both stay on the SIM.
        Receive(3, sender, QStringLiteral("hola"));
        Receive(4, sender, QStringLiteral("adios"));
        EXPECT_EQ(Answers(), (QStringList{QStringLiteral("3:kept"), QStringLiteral("4:kept")}));
        // Read again by the sweep while the fault lasts: still kept, and the
        // failure is told once.
        Receive(3, sender, QStringLiteral("hola"));
        EXPECT_EQ(Answers(), QStringList{QStringLiteral("3:kept")});
        EXPECT_EQ(StoreFailureLines(), failuresBefore + 1);
        EXPECT_EQ(int(ui.notices.size()), noticesBefore + 1);

        f.end(*this, path);
        EXPECT_EQ(Unrecognised(sender), 0);
        Receive(3, sender, QStringLiteral("hola"));
        Receive(4, sender, QStringLiteral("adios"));
        EXPECT_EQ(Answers(), (QStringList{QStringLiteral("3:stored"), QStringLiteral("4:stored")}));
        EXPECT_EQ(Unrecognised(sender), 2);
        EXPECT_EQ(StoreFailureLines(), failuresBefore + 1);
        ++round;
    }
}

TEST_F(StoreFaultsTest, ADatabaseHeldByAnotherProgramIsWaitedForWithoutBlocking)
{
    dispatcher.SetBusyWait(60000, 5000);
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
    other.setDatabaseName(copy.Path());
    ASSERT_TRUE(other.open());
    {
        QSqlQuery query(other);
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO tUnrecognisedMessages (SIM, Message) VALUES ('x', 'y')")));
    }

    Receive(5, kOther, QStringLiteral("hola"));
    Receive(6, kOther, QStringLiteral("adios"));
    // Both wait, in order, and nothing is answered yet.
    EXPECT_EQ(dispatcher.GetWaitingCount(), 2);
    EXPECT_TRUE(Answers().isEmpty());
    EXPECT_EQ(StoreFailureLines(), 0);
    // A wait longer than the busy time is told, once.
    dispatchClock.now = dispatchClock.now.addSecs(6);
    dispatcher.HandleWaitingReports();
    dispatcher.HandleWaitingReports();
    EXPECT_EQ(StoreFailureLines(), 1);
    EXPECT_EQ(dispatcher.GetWaitingCount(), 2);

    QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
    dispatcher.HandleWaitingReports();
    EXPECT_EQ(dispatcher.GetWaitingCount(), 0);
    EXPECT_EQ(Answers(), (QStringList{QStringLiteral("5:stored"), QStringLiteral("6:stored")}));
    EXPECT_EQ(Unrecognised(kOther), 2);
}

TEST_F(StoreFaultsTest, RepliesAndViewsWaitForTheCommit)
{
    InstallUnit();
    TakeRequests();
    hints.clear();
    QFile::setPermissions(copy.Path(), QFile::ReadOwner);
    // An install request that cannot be stored sends no confirmation and
    // shows nothing.
    Receive(7, QStringLiteral("+34600000004"),
            QStringLiteral("LOGGER:12345670 UNIT:K0007 INS:%1 DMA:Norte loc:LOC-007").arg(kInstaller));
    EXPECT_EQ(Answers(), QStringList{QStringLiteral("7:kept")});
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_TRUE(hints.isEmpty());

    QFile::setPermissions(copy.Path(), QFile::ReadOwner | QFile::WriteOwner);
    Receive(7, QStringLiteral("+34600000004"),
            QStringLiteral("LOGGER:12345670 UNIT:K0007 INS:%1 DMA:Norte loc:LOC-007").arg(kInstaller));
    EXPECT_EQ(Answers(), QStringList{QStringLiteral("7:stored")});
    EXPECT_EQ(TakeRequests().size(), 2);
    EXPECT_FALSE(hints.isEmpty());
}

} // namespace
