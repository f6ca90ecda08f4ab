/*
 * Tests XmlAutoImportThread, which looks for XML files in a configured folder and hands each
 * settled one to a callback. It does so once per ScanOnce call, or again and again on its own
 * thread between Start and Stop. The fixture gives settings through a lambda read at each scan and
 * uses a FixedClock that tests move by hand. Its callbacks record handed files under a mutex and
 * notify a condition variable, collect names that do not decode, and count stop requests to an
 * import under way. Periods set the wait between files and between scans, and how long a file must
 * stay unchanged.
 */
#include "Core/DataExchange/XmlAutoImportThread.h"

#include "Support/FixedClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class XmlAutoImportThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        settings.autoImport = true;
        // The folder name holds a blank, so paths with spaces are exercised throughout.
        settings.folder = root.filePath("Coronis XML");
        clock.now = QDateTime(QDate(2024, 5, 14), QTime(12, 0));
    }

    XmlAutoImportThread MakeThread(XmlAutoImportThread::Periods periods = NoWaits())
    {
        // The settings lambda returns the fixture's current settings, so changes made after
        // MakeThread, such as clearing the folder, apply at the next scan.
        return XmlAutoImportThread([this] { return settings; },
                                   [this](const QString& path, const QString& name) {
                                       // The lock is needed because in the threaded tests this
                                       // runs on the scanning thread while the test waits on
                                       // changed.
                                       std::lock_guard lock(mutex);
                                       handed << name;
                                       handedPaths << path;
                                       changed.notify_all();
                                   },
                                   clock, periods, [this](const QString& path) { badNames << path; },
                                   [this] { ++handOverStops; });
    }

    // No waits between files and no settle time.
    static XmlAutoImportThread::Periods NoWaits()
    {
        // Default periods; NoWaits zeroes only the wait between files and the settle time, so
        // betweenScans keeps its default.
        XmlAutoImportThread::Periods periods;
        periods.betweenFiles = 0ms;
        periods.settle = 0ms;
        return periods;
    }

    // A file last written age ago by the test clock.
    void WriteFile(const QString& path, const QByteArray& content, std::chrono::seconds age = 60s)
    {
        QFile file(path);
        // A failed ASSERT here returns from this helper only, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        ASSERT_TRUE(file.flush());
        // The modification time is the test clock minus age, so a negative age gives a time in the
        // future.
        ASSERT_TRUE(file.setFileTime(clock.now.addSecs(-age.count()), QFileDevice::FileModificationTime));
    }

    QTemporaryDir root;
    XmlAutoImportThread::Settings settings;
    FixedClock clock;
    QStringList badNames;
    // Counts calls of the last callback, the one that tells an import under way to stop.
    int handOverStops = 0;
    std::mutex mutex;
    std::condition_variable changed;
    QStringList handed;
    QStringList handedPaths;
};

TEST_F(XmlAutoImportThreadTest, DoesNothingWhileAutomaticImportIsOff)
{
    settings.autoImport = false;
    auto thread = MakeThread();
    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    // While import is off, a scan does not even create the folder.
    EXPECT_FALSE(QFileInfo::exists(settings.folder));
}

TEST_F(XmlAutoImportThreadTest, CreatesTheImportFolderAndBothArchives)
{
    auto thread = MakeThread();
    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    EXPECT_TRUE(FolderExists(settings.folder));
    EXPECT_TRUE(FolderExists(settings.folder + "/XML Archive"));
    EXPECT_TRUE(FolderExists(settings.folder + "/Unextracted XML Archive"));
}

TEST_F(XmlAutoImportThreadTest, HandsNothingOverWhenTheFolderCannotBeMade)
{
    settings.folder = root.filePath("missing parent/Coronis XML");
    auto thread = MakeThread();
    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    // The folder is not made when its parent is missing, and an empty folder setting also hands
    // nothing over.
    EXPECT_FALSE(QFileInfo::exists(settings.folder));

    settings.folder.clear();
    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    EXPECT_TRUE(handed.isEmpty());
}

TEST_F(XmlAutoImportThreadTest, HandsOverXmlFilesOfTheFolderOnlyAtEveryScan)
{
    auto thread = MakeThread();
    thread.ScanOnce();
    const QDir folder(settings.folder);
    WriteFile(folder.filePath("b.xml"), "<Logs/>");
    WriteFile(folder.filePath("a.XML"), "<Logs/>");
    WriteFile(folder.filePath("notes.txt"), "text");
    WriteFile(folder.filePath("XML Archive/archived.xml"), "<Logs/>");
    WriteFile(folder.filePath("Unextracted XML Archive/unextracted.xml"), "<Logs/>");
    ASSERT_TRUE(folder.mkdir("folder.xml"));

    // Only .xml files directly in the folder are handed over, matched without regard to case and
    // sorted by name; archived files and a directory named folder.xml are skipped. Names are
    // returned and full paths handed over.
    EXPECT_EQ(thread.ScanOnce(), QStringList({"a.XML", "b.xml"}));
    EXPECT_EQ(handedPaths, QStringList({folder.filePath("a.XML"), folder.filePath("b.xml")}));
    // What the import left in the folder is offered again.
    EXPECT_EQ(thread.ScanOnce(), QStringList({"a.XML", "b.xml"}));
}

TEST_F(XmlAutoImportThreadTest, TakesAFileOnlyOnceItsSizeAndTimeStayedTheSameForTheSettleTime)
{
    XmlAutoImportThread::Periods periods = NoWaits();
    periods.settle = 10s;
    auto thread = MakeThread(periods);
    thread.ScanOnce();
    const QString path = QDir(settings.folder).filePath("growing.xml");

    // A copy that keeps its source's old time while it grows.
    WriteFile(path, "<Logs><Log>", 3600s);
    // The first write sets the time 3600 s before the test clock.
    EXPECT_TRUE(thread.ScanOnce().isEmpty()) << "first seen: it may still grow";
    clock.now = clock.now.addSecs(10);
    // Ten seconds on, with age 3610 s, the file time is the same as before but the size grew, so
    // the settle time starts again.
    WriteFile(path, "<Logs><Log></Log>", 3610s);
    EXPECT_TRUE(thread.ScanOnce().isEmpty()) << "its size changed";
    clock.now = clock.now.addSecs(9);
    EXPECT_TRUE(thread.ScanOnce().isEmpty()) << "unchanged for 9 s only";
    clock.now = clock.now.addSecs(1);
    // Ten seconds unchanged by the test clock since the last change, 9 + 1, equals the settle
    // time, so the file is taken.
    EXPECT_EQ(thread.ScanOnce(), QStringList({"growing.xml"}));

    // Written again with the same size: its time changed.
    WriteFile(path, "<Logs><Lug></Lug>", 1s);
    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    clock.now = clock.now.addSecs(10);
    // A time in the future (another machine's clock) settles the same way.
    WriteFile(path, "<Logs><Lug></Lug>", -3600s);
    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    clock.now = clock.now.addSecs(10);
    // Settling is measured on the test clock since the last seen change, so a file time in the
    // future does not matter.
    EXPECT_EQ(thread.ScanOnce(), QStringList({"growing.xml"}));
    // Left in the folder by the import, it is offered again at every scan.
    EXPECT_EQ(thread.ScanOnce(), QStringList({"growing.xml"}));
}

TEST_F(XmlAutoImportThreadTest, FollowsNoSymbolicLinkOutOfTheFolder)
{
    auto thread = MakeThread();
    thread.ScanOnce();
    const QDir folder(settings.folder);
    WriteFile(root.filePath("outside.xml"), "<Logs/>");
    ASSERT_TRUE(QFile::link(root.filePath("outside.xml"), folder.filePath("link.xml")));
    ASSERT_TRUE(QFile::link(root.filePath("nowhere.xml"), folder.filePath("dangling.xml")));
    WriteFile(folder.filePath("inside.xml"), "<Logs/>");

    // Both links are skipped, the one to a file outside the folder and the dangling one.
    EXPECT_EQ(thread.ScanOnce(), QStringList({"inside.xml"}));
}

TEST_F(XmlAutoImportThreadTest, TellsAFileWhoseNameDoesNotDecodeOnce)
{
    auto thread = MakeThread();
    thread.ScanOnce();
    // "caf\xe9.xml": Latin-1 bytes, not a UTF-8 name.
    const QByteArray raw = QFile::encodeName(settings.folder) + "/caf\xe9.xml";
    // POSIX open writes the raw bytes of the name, which a Qt path would encode.
    const int descriptor = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);
    WriteFile(QDir(settings.folder).filePath("plain.xml"), "<Logs/>");

    EXPECT_EQ(thread.ScanOnce(), QStringList({"plain.xml"}));
    ASSERT_EQ(badNames.size(), 1);
    // The undecodable byte is reported as a percent escape in the path, and the file is not handed
    // over.
    EXPECT_EQ(badNames[0], settings.folder + "/caf%E9.xml");
    EXPECT_EQ(thread.ScanOnce(), QStringList({"plain.xml"}));
    EXPECT_EQ(badNames.size(), 1) << "told once while the file stays";

    // Gone and back: a new file of that name is told again.
    ASSERT_EQ(::unlink(raw.constData()), 0);
    // This scan sees the file gone, so when it is made again it is reported once more.
    thread.ScanOnce();
    const int again = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(again, 0);
    ::close(again);
    thread.ScanOnce();
    EXPECT_EQ(badNames.size(), 2);
}

TEST_F(XmlAutoImportThreadTest, ScansOnItsThreadAndStopsWhileWaiting)
{
    ASSERT_TRUE(QDir().mkpath(settings.folder));
    WriteFile(QDir(settings.folder).filePath("one.xml"), "<Logs/>");
    WriteFile(QDir(settings.folder).filePath("two.xml"), "<Logs/>");

    // The program's own periods: both files are handed over at the first
    // scan only if the wait between files gives way to the stop request.
    XmlAutoImportThread::Periods periods;
    // All other periods keep their defaults, so a real wait follows each file.
    periods.settle = 0ms;
    XmlAutoImportThread thread = MakeThread(periods);
    EXPECT_FALSE(thread.IsRunning());
    thread.Start();
    {
        std::unique_lock lock(mutex);
        // Waits up to 30 s for the first hand-over; wait_for releases the mutex while waiting and
        // checks the predicate under it.
        ASSERT_TRUE(changed.wait_for(lock, 30s, [this] { return !handed.isEmpty(); }));
    }
    EXPECT_TRUE(thread.IsRunning());
    // Stop must end the wait before two.xml within 5 s; handed then holds only one.xml.
    EXPECT_TRUE(thread.Stop(5s));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(handOverStops, 1) << "an import under way is told to stop";
    std::lock_guard lock(mutex);
    EXPECT_EQ(handed, QStringList({"one.xml"}));
}

TEST_F(XmlAutoImportThreadTest, ScansAgainAfterItsPeriod)
{
    ASSERT_TRUE(QDir().mkpath(settings.folder));
    WriteFile(QDir(settings.folder).filePath("left.xml"), "<Logs/>");
    XmlAutoImportThread::Periods periods = NoWaits();
    // A 1 ms wait between scans lets the thread scan many times before the test stops it.
    periods.betweenScans = 1ms;
    XmlAutoImportThread thread = MakeThread(periods);
    thread.Start();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 30s, [this] { return handed.size() >= 3; }));
    }
    EXPECT_TRUE(thread.Stop());
    std::lock_guard lock(mutex);
    EXPECT_EQ(handed.first(), "left.xml");
    // The only file is left in place, so every hand-over is left.xml.
    EXPECT_EQ(handed.count("left.xml"), handed.size());
}

} // namespace
