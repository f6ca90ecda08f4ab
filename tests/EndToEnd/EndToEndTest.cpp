// Runs the real program as an operator would start it: offscreen, its own
// settings and data folders, a fresh database and the modem simulator on a
// pseudo-terminal. SMS of every type arrive through the simulator; the test
// then reads what the program stored, sent and logged, and ends it.

#include "ModemSimulator.h"
#include "Support/UnitReportBytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Bound on every wait for the simulator or for a reply, 60 seconds, so a slow program is given
// time but a hung one still fails the test.
constexpr int kWaitMs = 60000;

// The installer's, the unit's, an operator's and a repeater's numbers as senders and recipients;
// the tIncomingMessage count at the end repeats kRepeaterSim as a literal, so the two must change
// together.
const QByteArray kInstaller = "+34600000001";
const QByteArray kUnitSim = "+34600000002";
const QByteArray kReplacementSim = "+34600000003";
const QByteArray kOperator = "+34600000009";
const QByteArray kRepeaterSim = "+34600000020";

using UnitReportBytes::DataReport;
using UnitReportBytes::Histogram;

// An 8-bit SMS-DELIVER as units send their reports.
QByteArray UnitPdu(const QByteArray& sender, const QByteArray& userData)
{
    // Every report PDU is built with the same constant third argument, so only sender and user
    // data differ between them.
    return UnitReportBytes::UnitPdu(sender, userData, "42502170801080");
}

// Each test gets its own temporary home holding a copy of the template database, a modem simulator
// and a settings file, all made in SetUp before StartProgram launches the program against them.
class EndToEndTest : public ::testing::Test
{
protected:
    // Lays out the home the program will see: config and data folders that StartProgram passes as
    // XDG_CONFIG_HOME and XDG_DATA_HOME, with the installation folder and the database inside the
    // data folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_Home.isValid());
        m_ConfigHome = m_Home.filePath(QStringLiteral("config"));
        m_DataHome = m_Home.filePath(QStringLiteral("data"));
        m_Installation = m_DataHome + QStringLiteral("/Velmor Vudozuradozid/Tavrin/");
        ASSERT_TRUE(QDir().mkpath(m_Installation));
        m_Database = m_Installation + QStringLiteral("Tavrin.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRIN_BINARY_DIR "/TVDB.dat"), m_Database));
        // The copied database is made owner read and write so the program can update it whatever
        // permissions the copy came with.
        QFile::setPermissions(m_Database, QFile::ReadOwner | QFile::WriteOwner);

        // The path modem0 matches the SerialDeviceTemplate "modem%1" with InModemPort 0 written
        // below, which is how the program finds the simulator.
        m_Modem = std::make_unique<ModemSimulator>(m_Home.filePath(QStringLiteral("modem0")));
        ASSERT_TRUE(m_Modem->Start());

        // Written to the same path under the config folder that the program is pointed at through
        // XDG_CONFIG_HOME, inside the group "v4.3".
        QSettings settings(m_ConfigHome + QStringLiteral("/Velmor Vudozuradozid/Tavrin.conf"), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("v4.3"));
        settings.setValue(QStringLiteral("DatabaseName"), m_Database);
        settings.setValue(QStringLiteral("InstallationDirectory"), m_Installation);
        settings.setValue(QStringLiteral("InModemPort"), 0);
        settings.setValue(QStringLiteral("InModemType"), 0);
        settings.setValue(QStringLiteral("SerialDeviceTemplate"), m_Home.filePath(QStringLiteral("modem%1")));
        settings.setValue(QStringLiteral("AutoSendGETCONFIGSMSStatusFlag"), 0);
        settings.endGroup();
        // Flushes the file to disk now, before StartProgram can launch the program that reads it.
        settings.sync();
    }

    void TearDown() override
    {
        // A test that failed part-way can leave the program running; it is ended here first, and
        // only then is the simulator behind its serial device stopped.
        if (m_Program.state() != QProcess::NotRunning) {
            m_Program.kill();
            m_Program.waitForFinished(5000);
        }
        if (m_Modem)
            m_Modem->Stop();
    }

    void StartProgram()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Offscreen lets the program's windows run without a display, and the XDG variables keep
        // its settings, data and runtime files inside the temporary home.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_ConfigHome);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_DataHome);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_Home.path());
        environment.insert(QStringLiteral("TAVRIN_TEST_AUTOCLOSE"), QStringLiteral("1"));
        m_Program.setProcessEnvironment(environment);
        // The program's output goes straight to the test's output, where it shows next to the
        // failures.
        m_Program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_Program.start(QStringLiteral(TAVRIN_EXECUTABLE), {});
        ASSERT_TRUE(m_Program.waitForStarted(10000));
    }

    void Receive(const QByteArray& sender, const QByteArray& text)
    {
        ModemSimulator::StoredMessage message;
        message.sender = sender;
        message.text = text;
        // The call then waits until the SIM is empty, so each message has been taken before the
        // next is stored and messages reach the program one at a time, in order.
        m_Modem->StoreMessage(message, true);
        WaitForEmptySim();
    }

    void ReceivePdu(const QByteArray& sender, const QByteArray& userData)
    {
        ModemSimulator::StoredMessage message;
        message.sender = sender;
        message.pdu = UnitPdu(sender, userData);
        // Text mode shows 8-bit data as the hexadecimal digits of its user
        // data: the marker, then the report's bytes.
        message.text = message.pdu.right((7 + userData.size()) * 2);
        m_Modem->StoreMessage(message, true);
        WaitForEmptySim();
    }

    void WaitForEmptySim()
    {
        // An ASSERT in a helper returns only from the helper, so a timeout here marks the test
        // failed but the test body goes on.
        ASSERT_TRUE(
            m_Modem->WaitUntil([](const ModemSimulator& modem) { return modem.SlotsUnlocked().empty(); }, kWaitMs));
    }

    bool WaitForSentTo(const QByteArray& number, const QByteArray& textStart)
    {
        // Every SMS the simulator has recorded counts, earlier ones included, and only the text's
        // start is compared; a timeout gives false and leaves the verdict to the caller.
        return m_Modem->WaitUntil(
            [&](const ModemSimulator& modem) {
                for (const auto& sms : modem.SentUnlocked())
                    if (sms.number == number && sms.text.startsWith(textStart))
                        return true;
                return false;
            },
            kWaitMs);
    }

    int CountRows(const QString& sql)
    {
        const QString name = QStringLiteral("e2e-check");
        // Stays -1 when the file cannot be opened, which fails every count check below without a
        // message of its own.
        int count = -1;
        {
            // The connection has a name of its own and opens read-only, so it never disturbs the
            // program's writes; the inner scope destroys this handle before removeDatabase, which
            // Qt requires.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(m_Database);
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (database.open()) {
                QSqlQuery query(database);
                if (query.exec(sql) && query.next())
                    count = query.value(0).toInt();
                else
                    ADD_FAILURE() << sql.toStdString();
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
        return count;
    }

    QByteArray CommandsSeen() const
    {
        // Every AT command the simulator received, one per line, printed when a wait for a command
        // fails.
        QByteArray all;
        for (const QByteArray& command : m_Modem->Commands())
            all += command + '\n';
        return all;
    }

    QString ReadLog(const QString& name)
    {
        QFile file(m_Installation + QStringLiteral("Logfiles/") + name);
        // A missing log gives an empty string, so the contains checks fail rather than the test
        // stopping.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll());
    }

    // Members are destroyed in reverse order, so the program and then the simulator are gone
    // before this folder is deleted.
    QTemporaryDir m_Home;
    QString m_ConfigHome;
    QString m_DataHome;
    QString m_Installation;
    QString m_Database;
    std::unique_ptr<ModemSimulator> m_Modem;
    QProcess m_Program;
};

} // namespace

TEST_F(EndToEndTest, ReceivesEveryMessageTypeAnswersAndExitsCleanly)
{
    StartProgram();
    // The program is up once the initialised modem is asked for its signal.
    ASSERT_TRUE(m_Modem->WaitForCommand("AT+CSQ", 1, kWaitMs)) << CommandsSeen().constData();

    // One time shared by the data report and both histograms.
    const quint32 unitTime = 1717000000u;
    // An installation message: the installer is expected to get a confirmation naming serial
    // K0001, and the unit a config command.
    Receive(kUnitSim, "LOGGER:12345678 UNIT:K0001 INS:" + kInstaller + " DMA:Sector Norte loc:LOC-001");
    EXPECT_TRUE(WaitForSentTo(kInstaller, "Unidad Instalada Completa. Serie:K0001"));
    EXPECT_TRUE(WaitForSentTo(kUnitSim, "kcmd:config"));

    Receive(kUnitSim,
            "LOGGER:12345678 UNIT:K0001 DAY:MON TIME:06:30 RETRY-CNT:3 RETRY-HRS:2 ACK-MODE:SMS TV1:+34600000100 "
            "TV2:+34600000101");
    // The report carries 3, and the acknowledgement expected back is "kcmd:ack 3".
    ReceivePdu(kUnitSim, DataReport(3, unitTime));
    EXPECT_TRUE(WaitForSentTo(kUnitSim, "kcmd:ack 3"));
    // Two histograms, 50 and 51, account for the two rows expected in tHistogram.
    ReceivePdu(kUnitSim, Histogram(50, unitTime, 3));
    ReceivePdu(kUnitSim, Histogram(51, unitTime, 2));
    Receive(kUnitSim, "LOGGER:12345678 UNIT:K0001 SYNCTIME");
    Receive(kUnitSim, "LOGGER:12345678 UNIT:K0001 LOCK");
    Receive(kUnitSim, "LOGGER:12345678 UNIT:K0001 FREE");
    Receive(kOperator, "tavr:status");
    EXPECT_TRUE(WaitForSentTo(kOperator, "tavr:status version:v4.3  time:"));
    // Plain text with no command prefix; the checks below expect exactly one row in
    // tUnrecognisedMessages.
    Receive(kOperator, "hola que tal");

    // The six kinds of repeater message.
    Receive(kRepeaterSim, "sdra:report,0030391005050D07L400AFFFFFF1005000207N0102");
    Receive(kRepeaterSim, "GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000#5A");
    Receive(
        kRepeaterSim,
        "KSR004205-JAN-10 08:02<+34600111222><+34700111222>SM-W-FS09:1509:45045-M-W-F-12:30L10101010010101012060100EU05,12 "
        "0026214472");
    Receive(
        kRepeaterSim,
        "VBAT=3600MV RSSI=15 SMS TX:00FF EXTRA=0002 SMS FAIL=0003 RX=0010 CC1100=0004 LOGON=0005 SIM=0006 MODEM=0007 "
        "CHANGE=0008,0009 DB");
    Receive(kRepeaterSim, "SENDRA VER.2.12 B 0000429D");
    Receive(kRepeaterSim, "ECU=0042 S/N=00FFFF NUM1=+34600111222NUM2=<None>PST=0730 PDur=1E PDay=3E RT=1100 RD=41");

    // Unit K0002 sends a REP message and then a DEL message, both naming the installer's number.
    Receive(kUnitSim, "LOGGER:12345679 UNIT:K0002 REP:" + kInstaller + " DMA:Sector Norte loc:LOC-001");
    Receive(kUnitSim, "LOGGER:12345679 UNIT:K0002 DEL:" + kInstaller + " DMA:Sector Norte loc:LOC-001");

    // Stored rows.
    EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM tHistogram")), 2);
    EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM tUnrecognisedMessages")), 1);
    // These three tables are checked with lower bounds rather than exact counts.
    EXPECT_GE(CountRows(QStringLiteral("SELECT COUNT(*) FROM tHistory")), 2);
    EXPECT_GE(CountRows(QStringLiteral("SELECT COUNT(*) FROM tSentMessages")), 3);
    // The six repeater messages above, one row each.
    EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM tIncomingMessage WHERE SIM = '+34600000020'")), 6);
    EXPECT_GE(CountRows(QStringLiteral("SELECT COUNT(*) FROM tNoctalHistory")), 2);

    // A clean end: the session ends as with Exit.
    ::kill(static_cast<pid_t>(m_Program.processId()), SIGTERM);
    // SIGTERM must end the program normally with exit code 0 within 15 seconds.
    ASSERT_TRUE(m_Program.waitForFinished(15000));
    EXPECT_EQ(m_Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_Program.exitCode(), 0);
    // Nothing may be left stored in the simulator's SIM once the program has ended.
    EXPECT_TRUE(m_Modem->StoredIndexes().isEmpty());

    // The logs are read from the Logfiles folder under the installation folder.
    const QString appLog = ReadLog(QStringLiteral("TavrinAppLog.log"));
    EXPECT_TRUE(appLog.contains(QStringLiteral("|APP|Tavrin Application|Started|")));
    EXPECT_TRUE(appLog.contains(QStringLiteral("|APP|Tavrin Application|Exited|")));
    const QString sentLog = ReadLog(QStringLiteral("OutgoingSMSLog.log"));
    EXPECT_TRUE(sentLog.contains(QStringLiteral("kcmd:config")));
    const QString incomingLog = ReadLog(QStringLiteral("IncomingSMSLog.log"));
    EXPECT_TRUE(incomingLog.contains(QStringLiteral("tavr:status")));
}

TEST_F(EndToEndTest, SigtermWhileTheModemDialogIsOpenEndsTheProgramWithinSeconds)
{
    // A modem that never answers: start-up stays in the initialisation
    // dialog while the handler probes the line speeds.
    m_Modem->SetSilent(true);
    StartProgram();
    ASSERT_TRUE(m_Modem->WaitForCommand("AT", 2, kWaitMs)) << CommandsSeen().constData();

    ::kill(static_cast<pid_t>(m_Program.processId()), SIGTERM);
    // The signal must end the program within 10 seconds even though initialisation never finished.
    ASSERT_TRUE(m_Program.waitForFinished(10000));
    EXPECT_EQ(m_Program.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(
        ReadLog(QStringLiteral("TavrinAppLog.log")).contains(QStringLiteral("|APP|Tavrin Application|Exited|")));
}
