// The whole way of a received SMS: the simulated modem holds it, the worker
// reads it and hands it over, the dispatcher stores it, and only then is it
// deleted from the SIM. A database that cannot be written keeps every
// message on the SIM until the fault ends; each is then stored once.

#include "DispatcherFixture.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemWorker.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "ModemTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <functional>

namespace {

class ReceivedSmsPathTest : public DispatcherTest
{
protected:
    SimulatedModem sim;
    std::unique_ptr<CModemWorkerThread> worker;

    void SetUp() override
    {
        DispatcherTest::SetUp();
        CRegistrySettings& settings = app.GetSettings();
        settings.SetInstallationDirectory(copy.PathOf(QString()));
        settings.SetSerialDeviceTemplate(sim.DeviceTemplate());
        app.GetIncomingExchange().SetComPort(0);
        worker = std::make_unique<CModemWorkerThread>(app.GetIncomingExchange(), ShortTimings());
        ASSERT_TRUE(worker->Start());
        app.GetIncomingExchange().RequestModemInit();
        ASSERT_TRUE(RunUntil([this] { return app.GetIncomingExchange().IsModemRunning(); }));
    }

    void TearDown() override
    {
        app.m_bClosing = 1;
        EXPECT_TRUE(worker->Wait(5000));
    }

    // Runs the main thread's events until the condition holds.
    static bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return true;
    }

    int Rows(const QString& sender) { return Count(QStringLiteral("tUnrecognisedMessages"), "SIM = ?", {sender}); }
};

TEST_F(ReceivedSmsPathTest, MessagesWaitOnTheSimWhileTheDatabaseCannotBeWritten)
{
    QFile::setPermissions(copy.Path(), QFile::ReadOwner);
    sim.modem->StoreMessage(Sms("+34600111222", "uno"), true);
    sim.modem->StoreMessage(Sms("+34600111333", "dos"), true);
    // Both read, handed over and refused; the failure is told once.
    ASSERT_TRUE(RunUntil([this] { return sim.modem->CountCommands("AT+CMGR=2") >= 2 && ui.notices.size() == 1; }));
    ASSERT_TRUE(RunUntil([this] { return sim.modem->CountCommands("AT+CMGL") >= 1; }));
    EXPECT_EQ(sim.modem->CountCommands("AT+CMGD"), 0);
    EXPECT_EQ(sim.modem->StoredIndexes(), (QList<int>{1, 2}));
    EXPECT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(
        ReadLog(QStringLiteral("ErrorLog.log"))
            .contains(QStringLiteral("|MF|OnMessageReceived|") + StringTable::Text(IDS_SMS_STORE_FAILED) + u'|'));

    // The sweep reads them again once the file can be written.
    QFile::setPermissions(copy.Path(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(RunUntil([this] { return sim.modem->StoredIndexes().isEmpty(); }));
    EXPECT_EQ(Rows(QStringLiteral("+34600111222")), 1);
    EXPECT_EQ(Rows(QStringLiteral("+34600111333")), 1);
    // A later message goes the short way.
    sim.modem->StoreMessage(Sms("+34600111444", "tres"), true);
    ASSERT_TRUE(
        RunUntil([this] { return Rows(QStringLiteral("+34600111444")) == 1 && sim.modem->StoredIndexes().isEmpty(); }));
    EXPECT_EQ(ui.notices.size(), 1);
}

TEST_F(ReceivedSmsPathTest, TextModeBodiesAreStoredByteForByte)
{
    QByteArray longText;
    for (int i = 0; longText.size() < 1500; ++i)
        longText += "ruido" + QByteArray::number(i) + ' ';
    longText.truncate(1500);
    sim.modem->StoreMessage(Sms("+34600111555", "kcmd:x\r\nOK\r\nsigue"), true);
    sim.modem->StoreMessage(Sms("+34600111666", longText), true);
    ASSERT_TRUE(RunUntil([this] { return sim.modem->StoredIndexes().isEmpty(); }));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Message FROM tUnrecognisedMessages WHERE SIM = '+34600111555'")).toString(),
              QStringLiteral("kcmd:x\nOK\nsigue"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Message FROM tUnrecognisedMessages WHERE SIM = '+34600111666'")).toString(),
              QString::fromLatin1(longText));
}

} // namespace
