// A long Coronis XML import runs off the main thread on a connection of its
// own: an SMS report that arrives in its middle is stored, by the usual way
// through the dispatcher, before the import ends, and neither side loses a row.

#include "DispatcherFixture.h"

#include "Core/DataExchange/CoronisXmlImport.h"
#include "Support/CoronisXmlFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Holds the importing thread at the start of chosen entries until the test
// lets it go on.
class EntryGate
{
public:
    explicit EntryGate(QList<int> holdAt)
        : m_HoldAt(std::move(holdAt))
    {
    }

    // The import's progress sink: each entry starts with its "Log" line.
    void Line(const QString& line)
    {
        if (!line.contains(QStringLiteral("\"Log\"")))
            return;
        std::unique_lock lock(m_Mutex);
        const int entry = m_Entries++;
        if (!m_HoldAt.contains(entry))
            return;
        m_Holding = entry;
        m_Changed.notify_all();
        m_Changed.wait(lock, [&] { return m_Released.contains(entry); });
        m_Holding = -1;
    }

    bool WaitUntilHolding(int entry)
    {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_Holding == entry; });
    }

    void Release(int entry)
    {
        std::lock_guard lock(m_Mutex);
        m_Released << entry;
        m_Changed.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    QList<int> m_HoldAt;
    QList<int> m_Released;
    int m_Entries = 0;
    int m_Holding = -1;
};

class ReportsDuringCoronisImportTest : public DispatcherTest
{
protected:
    static bool RunUntil(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(30000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        return true;
    }
};

TEST_F(ReportsDuringCoronisImportTest, AnSmsReceivedDuringALongImportIsStoredBeforeItEnds)
{
    QList<CoronisXmlFiles::Log> logs;
    for (int day = 1; day <= 6; ++day)
        logs.append(
            {QStringLiteral("2025-01-%1").arg(day, 2, 10, QLatin1Char('0')), CoronisXmlFiles::Record(300000, 40, 24)});
    const QString path = copy.PathOf(QStringLiteral("long.xml"));
    ASSERT_TRUE(CoronisXmlFiles::Write(path, CoronisXmlFiles::Document(logs)));

    // Two entries per transaction: the second entry's start finds the write
    // lock held, the third's finds it free.
    EntryGate gate({1, 2});
    CoronisXmlImport import(app.Services(), [&gate](int, const QString& line) { gate.Line(line); });
    CoronisImportPacing pacing;
    pacing.entriesPerTransaction = 2;
    pacing.holdLock = std::chrono::minutes(1);
    pacing.pause = std::chrono::milliseconds(0);
    import.SetPacing(pacing);
    dispatcher.SetBusyWait(5, 60000);

    CoronisXmlImport::Outcome outcome;
    std::thread importing([&] { outcome = import.ImportFile(path); });
    ASSERT_TRUE(gate.WaitUntilHolding(1));

    // The report meets the import's write lock and waits for its turn.
    ReceiveText(kOther, QStringLiteral("durante la importacion"));
    EXPECT_EQ(dispatcher.GetWaitingCount(), 1);
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages"), "SIM = ?", {kOther}), 0);

    // At its next commit the import lets the waiting report in before it
    // goes on, and is then held at its third entry.
    gate.Release(1);
    EXPECT_TRUE(RunUntil([&] { return Count(QStringLiteral("tUnrecognisedMessages"), "SIM = ?", {kOther}) == 1; }));
    ASSERT_TRUE(gate.WaitUntilHolding(2));
    EXPECT_EQ(dispatcher.GetWaitingCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("tNoctalHistory")), 2);
    EXPECT_TRUE(ui.notices.isEmpty()) << "the wait is no failure to store";

    gate.Release(2);
    importing.join();
    EXPECT_EQ(outcome.storedCount, 6);
    EXPECT_TRUE(outcome.Extracted());
    EXPECT_EQ(Count(QStringLiteral("tNoctalHistory")), 6);
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages"), "SIM = ?", {kOther}), 1);
    EXPECT_EQ(Count(QStringLiteral("tIncomingMessage"), "SIM = ?", {kOther}), 1);
}

} // namespace
