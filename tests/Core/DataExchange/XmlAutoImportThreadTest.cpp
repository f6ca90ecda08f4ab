#include "Core/DataExchange/XmlAutoImportThread.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using namespace std::chrono_literals;

class XmlAutoImportThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        settings.autoImport = true;
        settings.folder = root.filePath("Coronis XML");
        now = QDateTime::currentDateTimeUtc();
    }

    XmlAutoImportThread MakeThread(XmlAutoImportThread::Periods periods = NoWaits())
    {
        return XmlAutoImportThread([this] { return settings; },
                                   [this](const QString& path, const QString& name) {
                                       std::lock_guard lock(mutex);
                                       handed << name;
                                       handedPaths << path;
                                       changed.notify_all();
                                   },
                                   periods, [this] { return now; });
    }

    static XmlAutoImportThread::Periods NoWaits()
    {
        XmlAutoImportThread::Periods periods;
        periods.betweenFiles = 0ms;
        return periods;
    }

    // A file last written age ago by the test clock.
    void WriteFile(const QString& path, const QByteArray& content, std::chrono::seconds age = 60s)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(now.addSecs(-age.count()), QFileDevice::FileModificationTime));
    }

    QTemporaryDir root;
    XmlAutoImportThread::Settings settings;
    QDateTime now;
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

    EXPECT_EQ(thread.ScanOnce(), QStringList({"a.XML", "b.xml"}));
    EXPECT_EQ(handedPaths, QStringList({folder.filePath("a.XML"), folder.filePath("b.xml")}));
    // What the import left in the folder is offered again.
    EXPECT_EQ(thread.ScanOnce(), QStringList({"a.XML", "b.xml"}));
}

TEST_F(XmlAutoImportThreadTest, LeavesAFileStillBeingWrittenForALaterScan)
{
    auto thread = MakeThread();
    thread.ScanOnce();
    const QString path = QDir(settings.folder).filePath("growing.xml");
    WriteFile(path, "<Logs><Log>", 1s);

    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    WriteFile(path, "<Logs><Log></Log>", 1s);
    EXPECT_TRUE(thread.ScanOnce().isEmpty()) << "it grew since the last scan";
    // Unchanged since the last scan, though its time is still recent (or a
    // clock of another machine put it in the future).
    EXPECT_EQ(thread.ScanOnce(), QStringList({"growing.xml"}));

    WriteFile(path, "<Logs></Logs>", -3600s);
    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    EXPECT_EQ(thread.ScanOnce(), QStringList({"growing.xml"}));

    // Once it is older than the settle period it is taken at once.
    WriteFile(path, "<Logs/>", 1s);
    EXPECT_TRUE(thread.ScanOnce().isEmpty());
    now = now.addSecs(11);
    WriteFile(path, "<Logs/>", 11s);
    EXPECT_EQ(thread.ScanOnce(), QStringList({"growing.xml"}));
}

TEST_F(XmlAutoImportThreadTest, ScansOnItsThreadAndStopsWhileWaiting)
{
    ASSERT_TRUE(QDir().mkpath(settings.folder));
    WriteFile(QDir(settings.folder).filePath("one.xml"), "<Logs/>");
    WriteFile(QDir(settings.folder).filePath("two.xml"), "<Logs/>");

    // The program's own periods: both files are handed over at the first
    // scan only if the wait between files gives way to the stop request.
    XmlAutoImportThread thread = MakeThread(XmlAutoImportThread::Periods{});
    EXPECT_FALSE(thread.IsRunning());
    thread.Start();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 30s, [this] { return !handed.isEmpty(); }));
    }
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_TRUE(thread.Stop(5s));
    EXPECT_FALSE(thread.IsRunning());
    std::lock_guard lock(mutex);
    EXPECT_EQ(handed, QStringList({"one.xml"}));
}

TEST_F(XmlAutoImportThreadTest, ScansAgainAfterItsPeriod)
{
    ASSERT_TRUE(QDir().mkpath(settings.folder));
    WriteFile(QDir(settings.folder).filePath("left.xml"), "<Logs/>");
    XmlAutoImportThread::Periods periods = NoWaits();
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
    EXPECT_EQ(handed.count("left.xml"), handed.size());
}

} // namespace
