/*
 * Tests how the five logs write their lines and how LogFileCommands clears them or moves them to
 * new files. The fixture wires an ApplicationState to a RecordingUserInterface and a FixedClock,
 * with its settings file in a temporary folder, and each test points log paths into that folder.
 * Results are read back as raw bytes, as the paths held by the settings, and as the notices,
 * questions and file dialogs the interface recorded; replies to questions and dialogs are queued
 * on the interface before the call that needs them. LogCommandTest adds a database and all five
 * paths.
 */
#include "Core/Application/ApplicationState.h"
#include "Core/Application/LogFileCommands.h"
#include "Core/Shell/ActivityLog.h"
#include "Core/Shell/AppLog.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/ErrorLog.h"
#include "Core/Shell/IncomingSmsLog.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SentSmsLog.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/FixedClock.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TestSql.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A file that is missing or cannot be opened reads as empty, so tests that must tell the two apart
// check QFile::exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splitting on LF leaves each line's CR in place, which is why expected lines end in \r; the empty
// piece after the final LF is dropped, so "a\r\nb\r\n" gives "a\r" and "b\r".
QList<QByteArray> Lines(const QString& path)
{
    QList<QByteArray> lines = ReadAll(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class LogFileTest : public ::testing::Test
{
protected:
    // The clock stays at 5 March 2024, 08:07:09, so each line's date and time are known in
    // advance.
    LogFileTest()
    {
        state.SetUserInterface(&ui);
        state.SetClock(&clock);
        // With that clock, index 0 writes 05/03/24, index 1 writes 03/05/24 and index 2 writes
        // 2024/03/05, as the tests below expect.
        state.m_DateFormatIndex = 1;
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // What the program's logs read, for a log object of the test's own.
    LogSources Sources() { return {state.GetSettings(), state.GetClock(), state}; }

    // A small SQLite database, as the log commands only move logs while the
    // settings' database can be opened.
    QString MakeDatabase(const QString& path)
    {
        // The folder is made first, as the database may sit in a subfolder such as net/, which the
        // fallback tests then take as the logs' new folder.
        QDir().mkpath(QFileInfo(path).path());
        TestSql::Exec(path, QStringLiteral("CREATE TABLE tVersion (MagicNumber TEXT)"));
        return path;
    }

    QTemporaryDir folder;
    RecordingUserInterface ui;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9))};
    // Declared after folder, ui and clock, so all three exist when it is built and when the
    // constructor body hands the last two to it.
    ApplicationState state{folder.filePath(QStringLiteral("Tavrin.conf"))};
};

// An empty field still gets its separator, so the second line ends in ||, and every line ends in
// CR LF.
TEST_F(LogFileTest, ALineIsDateTimeAndFieldsWithCrLf)
{
    state.GetSettings().SetErrLogFileLoc(Path(QStringLiteral("ErrorLog.log")));
    state.WriteErrorLog(QStringLiteral("MF"), QStringLiteral("OnSentMessage"), QStringLiteral("x"),
                        QStringLiteral("y"));
    state.WriteErrorLog(QStringLiteral("MF"), QStringLiteral("R"), QString(), QString());
    EXPECT_EQ(ReadAll(Path(QStringLiteral("ErrorLog.log"))),
              QByteArray("03/05/24|08:07:09|MF|OnSentMessage|x|y\r\n03/05/24|08:07:09|MF|R||\r\n"));
}

TEST_F(LogFileTest, EachLogWritesItsOwnFieldsToItsOwnPath)
{
    CRegistrySettings& settings = state.GetSettings();
    settings.SetAppLogFileLoc(Path(QStringLiteral("app.log")));
    settings.SetSentSMSLogFileLoc(Path(QStringLiteral("sent.log")));
    settings.SetIncomingSMSLogFileLoc(Path(QStringLiteral("in.log")));
    settings.SetActivityLogFileLoc(Path(QStringLiteral("act.log")));
    // Index 2 puts the year first, for all four logs alike.
    state.m_DateFormatIndex = 2;
    state.WriteAppLog(QStringLiteral("APP"), QStringLiteral("Tavrin Application"), QStringLiteral("Started"),
                      QString());
    // Sent and incoming SMS lines carry only number and text after date and time; the activity log
    // takes three fields, the app log four.
    state.WriteSentSmsLog(QStringLiteral("+34600111222"), QStringLiteral("kcmd:config"));
    state.WriteIncomingSmsLog(QStringLiteral("+34600333444"), QStringLiteral("GNET 1"));
    state.WriteActivityLog(QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("D"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("app.log"))),
              QByteArray("2024/03/05|08:07:09|APP|Tavrin Application|Started|\r\n"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("sent.log"))),
              QByteArray("2024/03/05|08:07:09|+34600111222|kcmd:config\r\n"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("in.log"))), QByteArray("2024/03/05|08:07:09|+34600333444|GNET 1\r\n"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("act.log"))), QByteArray("2024/03/05|08:07:09|R|E|D\r\n"));
}

TEST_F(LogFileTest, TextIsWrittenInWindows1252AndLineBreaksBecomeBlanks)
{
    state.GetSettings().SetIncomingSMSLogFileLoc(Path(QStringLiteral("in.log")));
    state.m_DateFormatIndex = 0;
    // Both CR LF and the lone LF turn into one blank each, so the message stays on one line; each
    // accented letter and the euro sign become a single byte in the expected text.
    state.WriteIncomingSmsLog(QStringLiteral("+34600"), QStringLiteral("Fallo al añadir\r\nlínea 2\n3 €"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("in.log"))),
              QByteArray("05/03/24|08:07:09|+34600|Fallo al a\xf1"
                         "adir l\xed"
                         "nea 2 3 \x80\r\n"));
}

TEST_F(LogFileTest, AnEmptyPathWritesNothing)
{
    // No path has been set for the error log here, so writing and deleting both report false.
    CErrorLog log(Sources());
    EXPECT_FALSE(log.Write(QStringLiteral("MF"), QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("N")));
    EXPECT_FALSE(log.DeleteFile());
    // Nothing at all was created in the folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLosesItsLineSilently)
{
    state.GetSettings().SetSentSMSLogFileLoc(Path(QStringLiteral("missing/sent.log")));
    // The folder missing/ does not exist, so the file cannot be opened; Write reports false and
    // the user is told nothing.
    EXPECT_FALSE(CSentSmsLog(Sources()).Write(QStringLiteral("+34"), QStringLiteral("t")));
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(LogFileTest, ThreadsWritingAtOnceNeverInterleaveOrLoseALine)
{
    const QString path = Path(QStringLiteral("ErrorLog.log"));
    state.GetSettings().SetErrLogFileLoc(path);
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Even-numbered threads share the log object held by state, odd ones each build their own
        // on the same path, so lines must stay whole across objects, not only within one.
        threads.emplace_back([this, t] {
            // Half the threads share the application's log object, the others
            // use one of their own on the same file.
            CErrorLog own(Sources());
            for (int i = 0; i < kLines; ++i) {
                // The t-i prefix makes every line unique; the 40-character tail shows whether a
                // line was cut.
                const QString notes = QStringLiteral("%1-%2-").arg(t).arg(i) + QString(40, u'x');
                if (t % 2 == 0)
                    state.WriteErrorLog(QStringLiteral("MH"), QStringLiteral("Worker"), QStringLiteral("e"), notes);
                else
                    own.Write(QStringLiteral("MH"), QStringLiteral("Worker"), QStringLiteral("e"), notes);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    const QList<QByteArray> lines = Lines(path);
    // 8 threads times 200 lines is 1600 lines; fewer would mean lines lost or merged.
    ASSERT_EQ(lines.size(), kThreads * kLines);
    QSet<QByteArray> seen;
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.startsWith("03/05/24|08:07:09|MH|Worker|e|")) << line.constData();
        // Lines keeps the CR, so a whole line ends in 40 x's and a CR.
        ASSERT_TRUE(line.endsWith(QByteArray(40, 'x') + '\r')) << line.constData();
        seen.insert(line);
    }
    // 1600 distinct lines: no line was written twice and none replaced another.
    EXPECT_EQ(seen.size(), kThreads * kLines);
}

TEST_F(LogFileTest, AppLogThatCannotOpenItsFileMovesAllLogsToTheDatabaseFolder)
{
    CRegistrySettings& settings = state.GetSettings();
    const QString database = MakeDatabase(Path(QStringLiteral("net/TVDB.mdb")));
    settings.SetDatabaseName(database);
    // The folder gone/ does not exist, so the app log cannot open its file and falls back to the
    // database's folder.
    settings.SetAppLogFileLoc(Path(QStringLiteral("gone/TavrinAppLog.log")));
    settings.SetActivityLogFileLoc(Path(QStringLiteral("act.log")));
    const QString net = Path(QStringLiteral("net/"));

    state.WriteAppLog(QStringLiteral("APP"), QStringLiteral("Tavrin Application"), QStringLiteral("Started"),
                      QString());

    // All five logs move to the database's folder under their default file names, not only the app
    // log that failed.
    EXPECT_EQ(settings.GetAppLogFileLoc(), net + QStringLiteral("TavrinAppLog.log"));
    EXPECT_EQ(settings.GetErrLogFileLoc(), net + QStringLiteral("ErrorLog.log"));
    EXPECT_EQ(settings.GetSentSMSLogFileLoc(), net + QStringLiteral("OutgoingSMSLog.log"));
    EXPECT_EQ(settings.GetIncomingSMSLogFileLoc(), net + QStringLiteral("IncomingSMSLog.log"));
    EXPECT_EQ(settings.GetActivityLogFileLoc(), net + QStringLiteral("ActivityLog.log"));
    // The line that could not be written goes to the new app log file.
    EXPECT_EQ(ReadAll(net + QStringLiteral("TavrinAppLog.log")),
              QByteArray("03/05/24|08:07:09|APP|Tavrin Application|Started|\r\n"));

    // Activity log first, application log last; each move is logged and announced.
    ASSERT_EQ(ui.notices.size(), 5);
    // Notices come in this order, each naming the new path and shown for 5 seconds with the
    // information icon.
    const struct
    {
        const char* file;
        int notice;
    } moves[] = {{"ActivityLog.log", IDS_LOG_NOW_ACTIVITY},
                 {"IncomingSMSLog.log", IDS_LOG_NOW_INCOMING_SMS},
                 {"OutgoingSMSLog.log", IDS_LOG_NOW_SENT_SMS},
                 {"ErrorLog.log", IDS_LOG_NOW_ERROR},
                 {"TavrinAppLog.log", IDS_LOG_NOW_APPLICATION}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ui.notices[i].text, StringTable::Format(moves[i].notice, {net + QLatin1String(moves[i].file)}));
        EXPECT_EQ(ui.notices[i].seconds, 5);
        EXPECT_EQ(ui.notices[i].icon, UserInterface::Icon::Information);
    }
    const QList<QByteArray> activity = Lines(net + QStringLiteral("ActivityLog.log"));
    ASSERT_EQ(activity.size(), 5);
    // The first activity line records the activity log's own move and is written to its new file;
    // the old path here is act.log, set above.
    EXPECT_EQ(activity[0],
              "03/05/24|08:07:09|OverwriteDefaultLogFilePathtoDatabaseLoc|UpdateAllLogFilesName|"
                  + Path(QStringLiteral("act.log")).toUtf8() + " cambiado a " + net.toUtf8() + "ActivityLog.log.\r");
    // The last of the five lines records the app log's move from gone/.
    EXPECT_TRUE(activity[4].contains("gone/TavrinAppLog.log cambiado a "));
}

TEST_F(LogFileTest, FallbackWithoutAnOpenableDatabaseKeepsThePathsAndDropsTheLine)
{
    CRegistrySettings& settings = state.GetSettings();
    // The database file does not exist, so it cannot be opened.
    settings.SetDatabaseName(Path(QStringLiteral("nothere.mdb")));
    const QString appLog = Path(QStringLiteral("gone/TavrinAppLog.log"));
    settings.SetAppLogFileLoc(appLog);

    // Without an openable database the fallback does not happen: the line is dropped and the path
    // stays.
    EXPECT_FALSE(state.GetAppLog().Write(QStringLiteral("APP"), QStringLiteral("R"), QStringLiteral("E"), QString()));
    EXPECT_EQ(settings.GetAppLogFileLoc(), appLog);
    ASSERT_EQ(ui.notices.size(), 1);
    // The warning names the database path.
    EXPECT_EQ(ui.notices[0].text,
              QStringLiteral("¡Aplicacion incapaz de crear %1!").arg(Path(QStringLiteral("nothere.mdb"))));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    // Trying the database does not create its file.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("nothere.mdb"))));
}

TEST_F(LogFileTest, FallbackIsLeftToTheMainThread)
{
    CRegistrySettings& settings = state.GetSettings();
    settings.SetDatabaseName(MakeDatabase(Path(QStringLiteral("net/TVDB.mdb"))));
    const QString appLog = Path(QStringLiteral("gone/TavrinAppLog.log"));
    settings.SetAppLogFileLoc(appLog);
    bool written = true;
    // The write comes from a thread other than the main one, with an openable database this time.
    std::thread worker([&] {
        written = state.GetAppLog().Write(QStringLiteral("MODEM"), QStringLiteral("R"), QStringLiteral("E"), QString());
    });
    worker.join();
    // From that thread the line is dropped, the path stays and nothing is shown, though the same
    // setup moves all logs when the write comes from the main thread.
    EXPECT_FALSE(written);
    EXPECT_EQ(settings.GetAppLogFileLoc(), appLog);
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(LogFileTest, ADatabasePathWithoutFolderMovesTheLogsToBareNames)
{
    // Bare names are relative to the working folder: make it the test's own.
    const QString previous = QDir::currentPath();
    // Bare names are resolved against the working folder, set here to the test's folder and set
    // back at the end.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    state.GetSettings().SetDatabaseName(MakeDatabase(QStringLiteral("TVDB.mdb")));
    state.GetSettings().SetAppLogFileLoc(Path(QStringLiteral("gone/TavrinAppLog.log")));
    state.WriteAppLog(QStringLiteral("APP"), QStringLiteral("R"), QStringLiteral("Moved"), QString());
    const CRegistrySettings& settings = state.GetSettings();
    // With no folder in the database path, each log gets just its default name.
    EXPECT_EQ(settings.GetErrLogFileLoc(), QStringLiteral("ErrorLog.log"));
    EXPECT_EQ(settings.GetAppLogFileLoc(), QStringLiteral("TavrinAppLog.log"));
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("TavrinAppLog.log"))).endsWith("|APP|R|Moved|\r\n"));
    // Five activity lines, one per moved log, as in the test with a folder.
    EXPECT_EQ(Lines(Path(QStringLiteral("ActivityLog.log"))).size(), 5);
    QDir::setCurrent(previous);
}

class LogCommandTest : public LogFileTest
{
protected:
    // All five logs sit in the test's folder under their default names, next to an openable
    // database, so the commands act rather than refuse.
    LogCommandTest()
    {
        CRegistrySettings& settings = state.GetSettings();
        settings.SetDatabaseName(MakeDatabase(Path(QStringLiteral("TVDB.mdb"))));
        settings.SetAppLogFileLoc(Path(QStringLiteral("TavrinAppLog.log")));
        settings.SetErrLogFileLoc(Path(QStringLiteral("ErrorLog.log")));
        settings.SetSentSMSLogFileLoc(Path(QStringLiteral("OutgoingSMSLog.log")));
        settings.SetIncomingSMSLogFileLoc(Path(QStringLiteral("IncomingSMSLog.log")));
        settings.SetActivityLogFileLoc(Path(QStringLiteral("ActivityLog.log")));
    }

    // Bound after the base class is built, so state already exists.
    LogFileCommands& commands = state.GetLogFileCommands();
};

TEST_F(LogCommandTest, ClearingALogRemovesItsFileAfterConfirmation)
{
    struct Case
    {
        // Log numbers 0 to 4: application, error, sent SMS, incoming SMS, activity.
        int log;
        const char* routine;
        const char* event;
    };
    const Case cases[] = {
        {0, "OnSettingsLogfilesClearlogfilesCleartavrinapplicationlogfile", "DeleteTavrinAppLog"},
        {1, "OnSettingsLogfilesClearlogfilesCleartavrinerrorlogfile", "DeleteTavrinErrorLog"},
        {2, "OnSettingsLogfilesClearlogfilesClearoutgoingsmslogfile", "DeleteOutgoingMessageLog"},
        {3, "OnSettingsLogfilesClearlogfilesClearincomingsmslogfile", "DeleteIncomingMessageLog"},
        {4, "OnSettingsLogfilesClearactivitylogfile", "DeleteActivityLog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        const QString path = commands.LogPath(c.log);
        QFile file(path);
        // Each log file exists with content before it is cleared.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
        file.close();
        ui.notices.clear();
        ui.questions.clear();
        // The queued Yes answers the confirmation question.
        ui.answers.enqueue(UserInterface::Answer::Yes);

        commands.ClearLogFile(c.log);

        ASSERT_EQ(ui.questions.size(), 1);
        EXPECT_EQ(ui.questions[0], QStringLiteral("¿Esta seguro de que quiere borrar  %1?").arg(path));
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text, QStringLiteral("%1 ha sido borrado de sus registros.").arg(path));
        EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Information);
        // Each clear adds a line to the activity log: routine, event and an empty last field.
        EXPECT_EQ(Lines(Path(QStringLiteral("ActivityLog.log"))).last(),
                  QByteArray("03/05/24|08:07:09|") + c.routine + '|' + c.event + "|\r");
        // The activity log is left out: the line recording its own clearing writes its file again.
        if (c.log != 4) {
            EXPECT_FALSE(QFile::exists(path));
        }
    }
}

// Each item of the log-file menus acts on the log it names, and on no other.
TEST_F(LogCommandTest, EachMenuItemActsOnTheLogItNames)
{
    struct Case
    {
        int id;
        bool newFile; // else the log is cleared
        int log;
        const char* routine;
    };
    const Case cases[] = {
        {ID_LOG_CLEAR_APPLICATION, false, 0, "OnSettingsLogfilesClearlogfilesCleartavrinapplicationlogfile"},
        {ID_LOG_NEW_APPLICATION, true, 0, "OnSettingsLogfilesNewtavrinapplicationlogfile"},
        {ID_LOG_CLEAR_ERROR, false, 1, "OnSettingsLogfilesClearlogfilesCleartavrinerrorlogfile"},
        {ID_LOG_NEW_ERROR, true, 1, "OnSettingsLogfilesNewtavrinerrorlogfile"},
        {ID_LOG_CLEAR_SENT_SMS, false, 2, "OnSettingsLogfilesClearlogfilesClearoutgoingsmslogfile"},
        {ID_LOG_NEW_SENT_SMS, true, 2, "OnSettingsLogfilesNewoutgoingsmslogfile"},
        {ID_LOG_CLEAR_INCOMING_SMS, false, 3, "OnSettingsLogfilesClearlogfilesClearincomingsmslogfile"},
        {ID_LOG_NEW_INCOMING_SMS, true, 3, "OnSettingsLogfilesNewincomingsmslogfile"},
        {ID_LOG_CLEAR_ACTIVITY, false, 4, "OnSettingsLogfilesClearactivitylogfile"},
        {ID_LOG_NEW_ACTIVITY, true, 4, "OnSettingsLogfilesNewactivitylogfile"},
    };
    const auto logPaths = [this] {
        QStringList paths;
        for (int log = 0; log < LogFileCommands::kLogCount; ++log)
            paths << commands.LogPath(log);
        return paths;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QStringList expected = logPaths();
        const QString path = expected[c.log];
        ui.questions.clear();
        if (c.newFile) {
            // A name per command id, so each new path differs from the others.
            expected[c.log] = Path(QStringLiteral("nuevo%1.log").arg(c.id));
            // The path the file dialog will return.
            ui.chosenPaths.enqueue(expected[c.log]);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            ui.answers.enqueue(UserInterface::Answer::Yes);
        }

        EXPECT_TRUE(commands.OnCommand(c.id));

        // All five paths compared at once: only the named log's path changes, and only for a
        // new-file item.
        EXPECT_EQ(logPaths(), expected);
        EXPECT_TRUE(Lines(commands.LogPath(LogFileCommands::ActivityLogNumber)).last().contains(c.routine));
        if (!c.newFile) {
            ASSERT_EQ(ui.questions.size(), 1);
            EXPECT_TRUE(ui.questions[0].contains(path));
            // A cleared file is gone, except the activity log, which the record of the clearing
            // makes again.
            EXPECT_EQ(QFile::exists(path), c.log == LogFileCommands::ActivityLogNumber);
        }
    }
    // Five new-file items, one file dialog each.
    EXPECT_EQ(ui.fileCaptions.size(), 5);

    ui.questions.clear();
    ui.notices.clear();
    // This id is not one the commands handle: OnCommand returns false and asks, shows and opens
    // nothing.
    EXPECT_FALSE(commands.OnCommand(ID_VIEW_LOG_FILE_PATHS));
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_EQ(ui.fileCaptions.size(), 5);
}

TEST_F(LogCommandTest, ClearingIsCancelledByNo)
{
    const QString path = commands.LogPath(1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ui.answers.enqueue(UserInterface::Answer::No);
    // No cancels the clear: the file stays and nothing is shown.
    commands.ClearLogFile(1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(LogCommandTest, ClearingALogThatDoesNotExistSaysSo)
{
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // Log 2's file was never made; the answer Yes still leads to the failure notice.
    commands.ClearLogFile(2);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(
        ui.notices[0].text,
        QStringLiteral("Incapaz de borrar el contenido de %1. O el fichero esta vacio.").arg(commands.LogPath(2)));
    // A failed clear writes no activity line, so that file was not made either.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("ActivityLog.log"))));
    // The next line makes the file again.
    state.WriteSentSmsLog(QStringLiteral("+34"), QStringLiteral("t"));
    EXPECT_TRUE(QFile::exists(commands.LogPath(2)));
}

TEST_F(LogCommandTest, NewFileMovesOneLogAndRecordsTheChange)
{
    // The chosen name has no extension; .log is added to it.
    const QString chosen = Path(QStringLiteral("otro/Errores"));
    QDir().mkpath(Path(QStringLiteral("otro")));
    ui.chosenPaths.enqueue(chosen);
    commands.NewLogFile(1);
    EXPECT_EQ(state.GetSettings().GetErrLogFileLoc(), chosen + QStringLiteral(".log"));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("%1.log es ahora el Fichero de Error Tavrin.").arg(chosen));
    // The activity line names the old path and the new one with .log, then a full stop.
    EXPECT_EQ(Lines(Path(QStringLiteral("ActivityLog.log"))).last(),
              "03/05/24|08:07:09|OnSettingsLogfilesNewtavrinerrorlogfile|UpdateLogFilesName|"
                  + Path(QStringLiteral("ErrorLog.log")).toUtf8() + " cambiado a " + chosen.toUtf8() + ".log.\r");
}

TEST_F(LogCommandTest, NewActivityFileRecordsTheChangeInTheNewFile)
{
    const QString chosen = Path(QStringLiteral("Actividad2.log"));
    ui.chosenPaths.enqueue(chosen);
    commands.NewLogFile(4);
    // The record of the move lands in the new file as its only line and the old activity file is
    // never made, so the path switches before the line is written.
    EXPECT_EQ(Lines(chosen).size(), 1);
    EXPECT_TRUE(Lines(chosen)[0].contains("|OnSettingsLogfilesNewactivitylogfile|UpdateLogFilesName|"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("ActivityLog.log"))));
}

TEST_F(LogCommandTest, AnExistingFileMustBeConfirmed)
{
    const QString chosen = Path(QStringLiteral("Existente.log"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ui.chosenPaths.enqueue(chosen);
    ui.answers.enqueue(UserInterface::Answer::No);
    commands.NewLogFile(3);
    // An existing file brings one question; No keeps the old path.
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Ya existe un fichero con este nombre.\n\n¿Sobreescribir?")});
    EXPECT_EQ(state.GetSettings().GetIncomingSMSLogFileLoc(), Path(QStringLiteral("IncomingSMSLog.log")));

    ui.chosenPaths.enqueue(chosen);
    ui.answers.enqueue(UserInterface::Answer::Yes);
    commands.NewLogFile(3);
    // Yes takes the chosen file; its name already ends in .log, so nothing is added.
    EXPECT_EQ(state.GetSettings().GetIncomingSMSLogFileLoc(), chosen);
}

TEST_F(LogCommandTest, CancellingTheChoiceChangesNothing)
{
    // No path is queued for the file dialog, so no choice comes back.
    commands.NewLogFile(0);
    EXPECT_EQ(state.GetSettings().GetAppLogFileLoc(), Path(QStringLiteral("TavrinAppLog.log")));
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(LogCommandTest, NoNewFileWhileTheDatabaseCannotBeOpened)
{
    // The database cannot be opened, so the new path is refused.
    state.GetSettings().SetDatabaseName(Path(QStringLiteral("missing.mdb")));
    const QString chosen = Path(QStringLiteral("Nuevo.log"));
    ui.chosenPaths.enqueue(chosen);
    commands.NewLogFile(2);
    EXPECT_EQ(state.GetSettings().GetSentSMSLogFileLoc(), Path(QStringLiteral("OutgoingSMSLog.log")));
    ASSERT_EQ(ui.notices.size(), 1);
    // The warning names the chosen log file, not the database.
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("¡Aplicacion incapaz de crear %1!").arg(chosen));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
}

TEST_F(LogCommandTest, AFileThatIsNoDatabaseChangesNothingAndShowsNothing)
{
    const QString notDatabase = Path(QStringLiteral("texto.mdb"));
    QFile file(notDatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is given content, as SQLite opens an empty file as a new database.
    file.write("esto no es una base de datos, sino un texto bastante largo para SQLite");
    file.close();
    state.GetSettings().SetDatabaseName(notDatabase);
    ui.chosenPaths.enqueue(Path(QStringLiteral("Nuevo.log")));
    commands.NewLogFile(2);
    EXPECT_EQ(state.GetSettings().GetSentSMSLogFileLoc(), Path(QStringLiteral("OutgoingSMSLog.log")));
    // A database file that exists but cannot be read as one refuses the change with no notice at
    // all, unlike a missing one.
    EXPECT_TRUE(ui.notices.isEmpty());
}

} // namespace
