// File New, Open and Save As on database files, and the one routine that
// switches the current database.

#include "Core/Database/SqlConnection.h"
#include "Core/Shell/SingleInstanceLock.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "DocumentFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using Icon = UserInterface::Icon;
using Answer = UserInterface::Answer;

// Queued messages of a location in a database file; -1 when it does not open.
int OutgoingRows(const QString& path, const QString& location)
{
    // The file is opened the way the program opens a database; any result other than Opened, or a
    // query that fails, gives -1, so a file that cannot be checked is never taken for one with
    // zero rows.
    SqlConnection connection;
    if (connection.Open(path) != SqlConnection::OpenResult::Opened)
        return -1;
    QSqlQuery query(connection.Database());
    // The location is bound rather than spliced into the text, so any location string can be
    // passed.
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM tOutgoingMessages WHERE LocationRef = ?"));
    query.addBindValue(location);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The bytes SQLite keeps its journal mode in; a file only read keeps them.
QByteArray HeaderModeBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Takes the two bytes at offsets 18 and 19 of the file; an unreadable file gives an empty
    // array, so the caller only compares the result with an earlier read of the same file.
    return file.readAll().mid(18, 2);
}

// Adds helpers that build a second database with one known row, check that a refused command left
// the document untouched, and give the one broadcast a successful switch makes.
class TavrinDocFileCommandsTest : public DocumentFixture
{
protected:
    // Runs statements on a connection of the test's own, opened as the
    // program opens a database.
    static void Exec(const QString& path, const QStringList& statements)
    {
        // This static Exec hides the fixture's Exec inside this class. Statements run in order,
        // and the first one that fails stops the rest; the ASSERT returns only from this helper.
        SqlConnection connection;
        ASSERT_EQ(connection.Open(path), SqlConnection::OpenResult::Opened) << qPrintable(path);
        QSqlQuery query(connection.Database());
        for (const QString& sql : statements)
            ASSERT_TRUE(query.exec(sql)) << qPrintable(sql);
    }

    // Another Tavrin database beside the current one, with one queued message
    // of location "OTHER".
    QString MakeOtherDatabase(const QString& name = QStringLiteral("Other.mdb"))
    {
        const QString path = folder.filePath(name);
        // QFile::copy refuses to overwrite, so each name may be made only once per test; the
        // failure is recorded but the path is still returned.
        EXPECT_TRUE(QFile::copy(TemplateDatabase::TemplatePath(), path));
        // Owner write is added to whatever permissions the copy has, so the insert below and the
        // later commands can write the file.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        // This single row is the marker the tests count later: 1 means the file was left alone, 0
        // means it was replaced by a template copy.
        Exec(path,
             {QStringLiteral("INSERT INTO tOutgoingMessages (LocationRef, SIM, Message) "
                             "VALUES ('OTHER', '+34600000001', 'kcmd:lock')")});
        return path;
    }

    // Checks that the document is still open on the fixture's file, that the setting still names
    // it and that no title was emitted; callers check the broadcasts themselves.
    void ExpectNothingChanged()
    {
        EXPECT_TRUE(document->GetDatabase().IsOpen());
        EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
        EXPECT_EQ(DatabaseName(), current.Path());
        EXPECT_TRUE(view.titles.isEmpty());
    }

    // A switch broadcasts one hint with no sender and a hint object whose kind and action are
    // compared as recorded and whose texts are empty.
    RecordedHint DatabaseOpenedHint() const { return RecordedHint{nullptr, HINT_SHOW, true, 3, 0, {}, {}}; }
};

// Building the document alone opens the database named in the settings, sets the title to "Tavrin
// - " plus its path and makes it the active document.
TEST_F(TavrinDocFileCommandsTest, TheDocumentOpensTheDatabaseOfTheSettings)
{
    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    EXPECT_EQ(document->GetDatabaseVersionText(), QStringLiteral("v4.20"));
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Tavrin - ") + current.Path());
    EXPECT_EQ(CTavrinDoc::GetActiveDocument(), document.get());
}

TEST_F(TavrinDocFileCommandsTest, OpenSwitchesDatabaseSettingAndTitleTogether)
{
    const QString other = MakeOtherDatabase();
    // The queued path is the answer the recording interface gives to the file dialog.
    ui.chosenPaths.enqueue(other);

    document->OnFileOpen();

    EXPECT_EQ(document->GetDatabase().GetPath(), other);
    EXPECT_EQ(OutgoingRows(document->GetDatabase().GetPath(), QStringLiteral("OTHER")), 1);
    EXPECT_EQ(DatabaseName(), other);
    EXPECT_EQ(view.titles, QStringList{QStringLiteral("Tavrin - ") + other});
    EXPECT_EQ(view.hints, QList<RecordedHint>{DatabaseOpenedHint()});
    EXPECT_TRUE(ui.notices.isEmpty());
    // A completed open writes a Started line to the application log; the refused opens below must
    // not write it.
    EXPECT_TRUE(AppLog().contains(QStringLiteral("|OnFileOpen|OnFileOpen|Started|\r\n"))) << qPrintable(AppLog());
    // Stored at once, not only in memory.
    CRegistrySettings stored(app.GetSettings().FileName());
    // A second settings object reads the same file, so the new name must already be on disk.
    stored.Load();
    EXPECT_EQ(stored.GetDatabaseName(), other);
}

TEST_F(TavrinDocFileCommandsTest, CancelledOpenChangesNothing)
{
    // Nothing is queued, so the dialog gives no path and the command counts as cancelled; the
    // single caption shows the dialog was still offered once.
    document->OnFileOpen();

    ExpectNothingChanged();
    EXPECT_TRUE(view.hints.isEmpty());
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_EQ(ui.fileCaptions.size(), 1);
}

TEST_F(TavrinDocFileCommandsTest, OpenRefusesFilesThatAreNotCurrentTavrinDatabases)
{
    const QString foreign = folder.filePath(QStringLiteral("foreign.mdb"));
    {
        // An empty file is an empty SQLite database.
        QFile create(foreign);
        ASSERT_TRUE(create.open(QIODevice::WriteOnly));
    }
    // The journal mode is set to DELETE before the header bytes are captured, so a refused open
    // that switched the file to write-ahead logging would show up as changed bytes.
    Exec(foreign, {QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("CREATE TABLE tNotes (Text TEXT)")});

    const QString text = folder.filePath(QStringLiteral("notes.mdb"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database at all");
    }
    const QString older = MakeOtherDatabase(QStringLiteral("Older.mdb"));
    // Changing only the minor version turns a good database into an incompatible one; changing the
    // magic number makes it unrecognised instead.
    Exec(older, {QStringLiteral("UPDATE tVersion SET VersionMinor = 1")});
    const QString otherMagic = MakeOtherDatabase(QStringLiteral("OtherMagic.mdb"));
    Exec(otherMagic, {QStringLiteral("UPDATE tVersion SET MagicNumber = '1234'")});

    // Each file paired with the reason that must appear in the notice: not recognised,
    // incompatible, or missing for a path that was never created.
    const struct
    {
        QString path;
        int reason;
    } cases[] = {
        {foreign, IDS_DB_NOT_RECOGNISED},
        {text, IDS_DB_NOT_RECOGNISED},
        {otherMagic, IDS_DB_NOT_RECOGNISED},
        {older, IDS_DATABASE_INCOMPATIBLE},
        {folder.filePath(QStringLiteral("gone.mdb")), IDS_DB_FILE_MISSING},
    };
    // Captured once before any open attempt; the comparison after the loop shows none of the five
    // attempts wrote the file.
    const QByteArray foreignHeader = HeaderModeBytes(foreign);
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        // Notices and hints are cleared on each pass so every case must produce exactly one
        // warning of its own, shown for 5 seconds.
        ui.notices.clear();
        view.hints.clear();
        ui.chosenPaths.enqueue(c.path);

        document->OnFileOpen();

        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text,
                  StringTable::Format(IDS_DATABASE_OPEN_FAILED_REASON, {StringTable::Text(c.reason)}));
        EXPECT_EQ(ui.notices[0].icon, Icon::Warning);
        EXPECT_EQ(ui.notices[0].seconds, 5);
        ExpectNothingChanged();
        EXPECT_TRUE(view.hints.isEmpty());
        // The open database is still usable.
        int count = -1;
        // Counting the single tVersion row proves the document's connection still answers queries
        // after the refused open.
        EXPECT_TRUE(document->GetTableRecordCount(QStringLiteral("tVersion"), count));
        EXPECT_EQ(count, 1);
    }
    EXPECT_FALSE(AppLog().contains(QStringLiteral("OnFileOpen")));
    // The refused file was only read.
    EXPECT_EQ(HeaderModeBytes(foreign), foreignHeader);
    // A refused open of a missing path must not create the file.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("gone.mdb"))));
}

TEST_F(TavrinDocFileCommandsTest, NewCopiesTheTemplateAndOpensIt)
{
    // The operator names the file without its extension.
    ui.chosenPaths.enqueue(folder.filePath(QStringLiteral("Fresh")));
    // The command adds the ".mdb" extension to the name the operator typed.
    const QString created = folder.filePath(QStringLiteral("Fresh.mdb"));

    document->OnFileNew();

    ASSERT_TRUE(QFile::exists(created));
    EXPECT_EQ(document->GetDatabase().GetPath(), created);
    EXPECT_EQ(document->GetDatabaseVersionText(), QStringLiteral("v4.20"));
    // Starting from a non-empty value proves the call really set the host number, to the empty
    // value of a fresh template.
    QString hostNumber = QStringLiteral("unset");
    EXPECT_TRUE(document->GetHostPCSIMNumber(hostNumber));
    EXPECT_EQ(hostNumber, QString());
    EXPECT_EQ(DatabaseName(), created);
    EXPECT_EQ(view.titles, QStringList{QStringLiteral("Tavrin - ") + created});
    EXPECT_EQ(view.hints, QList<RecordedHint>{DatabaseOpenedHint()});
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, StringTable::Format(IDS_FILE_CREATED, {created}));
    EXPECT_EQ(ui.notices[0].icon, Icon::Information);
    // No question is asked because the chosen file did not exist.
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_TRUE(AppLog().contains(QStringLiteral("|OnFileNew|OnFileNew|Started|\r\n")));
}

TEST_F(TavrinDocFileCommandsTest, NewOverAnExistingFileAsksFirst)
{
    const QString other = MakeOtherDatabase();

    // The first attempt is answered No: nothing changes and the marker row survives. The second is
    // answered Yes: the file is replaced by a template copy with no queued messages.
    ui.chosenPaths.enqueue(other);
    ui.answers.enqueue(Answer::No);
    document->OnFileNew();

    EXPECT_EQ(ui.questions, QStringList{StringTable::Text(IDS_CONFIRM_OVERWRITE)});
    ExpectNothingChanged();
    EXPECT_EQ(OutgoingRows(other, QStringLiteral("OTHER")), 1);

    ui.chosenPaths.enqueue(other);
    ui.answers.enqueue(Answer::Yes);
    document->OnFileNew();

    EXPECT_EQ(document->GetDatabase().GetPath(), other);
    int count = -1;
    EXPECT_TRUE(document->GetTableRecordCount(QStringLiteral("tOutgoingMessages"), count));
    EXPECT_EQ(count, 0);
}

TEST_F(TavrinDocFileCommandsTest, NewOverTheOpenDatabaseReplacesIt)
{
    // The row added here is gone afterwards, showing that New can replace the very file the
    // document has open and reopen it.
    ASSERT_TRUE(document->AddOutgoingMessage(QStringLiteral("HERE"), QStringLiteral("+34600000002"),
                                             QStringLiteral("kcmd:free")));
    ui.chosenPaths.enqueue(current.Path());
    ui.answers.enqueue(Answer::Yes);

    document->OnFileNew();

    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    int count = -1;
    EXPECT_TRUE(document->GetTableRecordCount(QStringLiteral("tOutgoingMessages"), count));
    EXPECT_EQ(count, 0);
}

TEST_F(TavrinDocFileCommandsTest, NewWithoutTemplateKeepsTheOpenDatabase)
{
    // The fixture copied the template into the installation folder as TVDB.dat; removing it leaves
    // New nothing to copy.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("TVDB.dat"))));
    const QString wanted = folder.filePath(QStringLiteral("Fresh.mdb"));
    ui.chosenPaths.enqueue(wanted);

    document->OnFileNew();

    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, StringTable::Format(IDS_FILE_NOT_CREATED, {wanted}));
    EXPECT_EQ(ui.notices[0].icon, Icon::Warning);
    ExpectNothingChanged();
    EXPECT_TRUE(view.hints.isEmpty());
    EXPECT_FALSE(QFile::exists(wanted));
}

TEST_F(TavrinDocFileCommandsTest, NewFromATemplateOfAnotherVersionIsNotOpened)
{
    // The template itself is made incompatible, so the new file is refused at the open step and
    // the reason appears inside the new-database notice.
    Exec(folder.filePath(QStringLiteral("TVDB.dat")), {QStringLiteral("UPDATE tVersion SET VersionMinor = 1")});
    ui.chosenPaths.enqueue(folder.filePath(QStringLiteral("Fresh.mdb")));

    document->OnFileNew();

    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text,
              StringTable::Format(IDS_NEW_DATABASE_OPEN_FAILED, {StringTable::Text(IDS_DATABASE_INCOMPATIBLE)}));
    ExpectNothingChanged();
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(TavrinDocFileCommandsTest, SaveAsGivesACopyWithTheSameRowsAndOpensIt)
{
    ASSERT_TRUE(document->AddOutgoingMessage(QStringLiteral("HERE"), QStringLiteral("+34600000002"),
                                             QStringLiteral("kcmd:free")));
    // Another connection on the file writes a row and stays open, so the
    // row is still in the write-ahead log when the copy is made.
    CTavrinDatabase other(app.Services());
    ASSERT_TRUE(other.OpenDatabase(current.Path()));
    ASSERT_TRUE(
        other.AddOutgoingMessage(QStringLiteral("THERE"), QStringLiteral("+34600000003"), QStringLiteral("kcmd:lock")));
    const QString copy = folder.filePath(QStringLiteral("Copy.mdb"));
    ui.chosenPaths.enqueue(copy);
    // Cleared so only the broadcasts of the save itself are compared.
    view.hints.clear();

    document->OnFileSaveAs();

    EXPECT_EQ(document->GetDatabase().GetPath(), copy);
    EXPECT_EQ(DatabaseName(), copy);
    EXPECT_EQ(view.titles, QStringList{QStringLiteral("Tavrin - ") + copy});
    EXPECT_EQ(view.hints, QList<RecordedHint>{DatabaseOpenedHint()});
    EXPECT_TRUE(ui.notices.isEmpty());
    other.CloseDatabase();
    EXPECT_EQ(OutgoingRows(copy, QStringLiteral("HERE")), 1);
    EXPECT_EQ(OutgoingRows(copy, QStringLiteral("THERE")), 1);
    // Unlike Open and New, Save As writes no Started line.
    EXPECT_FALSE(AppLog().contains(QStringLiteral("OnFileSaveAs")));
}

TEST_F(TavrinDocFileCommandsTest, SaveAsOverAnExistingFileAnsweredNoChangesNothing)
{
    const QString other = MakeOtherDatabase();
    ui.chosenPaths.enqueue(other);
    ui.answers.enqueue(Answer::No);

    document->OnFileSaveAs();

    EXPECT_EQ(ui.questions, QStringList{StringTable::Text(IDS_CONFIRM_OVERWRITE)});
    ExpectNothingChanged();
    EXPECT_TRUE(view.hints.isEmpty());
    EXPECT_EQ(OutgoingRows(other, QStringLiteral("OTHER")), 1);
}

TEST_F(TavrinDocFileCommandsTest, SaveAsOverAnExistingFileAnsweredYesReplacesIt)
{
    const QString other = MakeOtherDatabase();
    // A journal left by the file being replaced must not reach the copy.
    {
        QFile stale(other + QStringLiteral("-wal"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(64, 'x'));
    }
    ui.chosenPaths.enqueue(other);
    ui.answers.enqueue(Answer::Yes);

    document->OnFileSaveAs();

    EXPECT_EQ(document->GetDatabase().GetPath(), other);
    EXPECT_EQ(DatabaseName(), other);
    // A result of 0 rather than -1 shows the replaced file opens and holds no marker row.
    EXPECT_EQ(OutgoingRows(other, QStringLiteral("OTHER")), 0);
    int count = -1;
    EXPECT_TRUE(document->GetTableRecordCount(QStringLiteral("tOutgoingMessages"), count));
    EXPECT_EQ(count, 0);
}

TEST_F(TavrinDocFileCommandsTest, FailedSaveAsReturnsToThePreviousDatabase)
{
    // The folder does not exist, so the copy cannot be made.
    ui.chosenPaths.enqueue(folder.filePath(QStringLiteral("missing folder/Copy.mdb")));

    document->OnFileSaveAs();

    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_DATABASE_SAVE_FAILED));
    EXPECT_EQ(ui.notices[0].icon, Icon::Warning);
    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    EXPECT_EQ(DatabaseName(), current.Path());
    // After the failure the document reopens its previous database, which emits the old title
    // again.
    EXPECT_EQ(view.titles, QStringList{QStringLiteral("Tavrin - ") + current.Path()});
    // The views are told to rebuild all the same.
    EXPECT_EQ(view.hints, QList<RecordedHint>{DatabaseOpenedHint()});
}

TEST_F(TavrinDocFileCommandsTest, AFailedReturnToThePreviousDatabaseIsReported)
{
    // The open file vanishes under the document: nothing can bring it back.
    ASSERT_TRUE(QFile::remove(current.Path()));
    ui.chosenPaths.enqueue(folder.filePath(QStringLiteral("missing folder/Copy.mdb")));

    document->OnFileSaveAs();

    // Two notices in order: the failed save, then the failed return naming the path and the
    // reason, separated by blank lines.
    ASSERT_EQ(ui.notices.size(), 2);
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_DATABASE_SAVE_FAILED));
    EXPECT_EQ(ui.notices[1].text,
              StringTable::Text(IDS_DB_OPEN_FAILED) + QStringLiteral("\n\n") + current.Path() + QStringLiteral("\n\n")
                  + StringTable::Text(IDS_DB_FILE_MISSING));
    EXPECT_EQ(ui.notices[1].icon, Icon::Warning);
    // The document is left with no open database and no new title, while the setting still names
    // the lost file.
    EXPECT_FALSE(document->GetDatabase().IsOpen());
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("|DOC|OnFileSaveAs|") + StringTable::Text(IDS_DB_FILE_MISSING)))
        << qPrintable(ErrorLog());
    // The setting keeps naming the database the operator had.
    EXPECT_EQ(DatabaseName(), current.Path());
    EXPECT_TRUE(view.titles.isEmpty());
}

TEST_F(TavrinDocFileCommandsTest, TheSingleInstanceLockFollowsTheCurrentDatabase)
{
    QTemporaryDir locks;
    // Every lock made on the same folder acts as a separate program competing for the same
    // databases.
    SingleInstanceLock lock(locks.path());
    ASSERT_TRUE(lock.Acquire(current.Path()));
    // The document holds this lock and moves it as it switches; each step leaves the previous
    // step's database free.
    document->SetInstanceLock(&lock);
    const QString opened = MakeOtherDatabase();
    const QString created = folder.filePath(QStringLiteral("Fresh.mdb"));
    const QString saved = folder.filePath(QStringLiteral("Copy.mdb"));

    // Open, New and Save As in turn: after each, a second program is
    // refused on the database the document works on and allowed on the one
    // it left.
    const struct
    {
        const char* command;
        void (CTavrinDoc::*run)();
        QString chosen;
        QString left;
    } steps[] = {
        {"open", &CTavrinDoc::OnFileOpen, opened, current.Path()},
        {"new", &CTavrinDoc::OnFileNew, created, opened},
        {"save as", &CTavrinDoc::OnFileSaveAs, saved, created},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        ui.chosenPaths.enqueue(step.chosen);
        (document.get()->*step.run)();
        ASSERT_EQ(document->GetDatabase().GetPath(), step.chosen);
        // A fresh lock acts as a second program: refused on the document's current file, allowed
        // on the one it just left.
        SingleInstanceLock second(locks.path());
        EXPECT_FALSE(second.Acquire(step.chosen));
        EXPECT_TRUE(second.Acquire(step.left));
    }

    // A database that another program works on is not switched to; the
    // document keeps its own database and lock.
    SingleInstanceLock other(locks.path());
    // The other program now holds the file the document opened first, so opening it again is
    // refused with the already-running reason.
    ASSERT_TRUE(other.Acquire(opened));
    ui.notices.clear();
    ui.chosenPaths.enqueue(opened);
    document->OnFileOpen();
    EXPECT_EQ(document->GetDatabase().GetPath(), saved);
    EXPECT_EQ(DatabaseName(), saved);
    ASSERT_FALSE(ui.notices.isEmpty());
    EXPECT_EQ(ui.notices[0].text,
              StringTable::Format(IDS_DATABASE_OPEN_FAILED_REASON, {StringTable::Text(IDS_ALREADY_RUNNING)}));
    SingleInstanceLock third(locks.path());
    // The document still holds its lock on its own file after the refusal.
    EXPECT_FALSE(third.Acquire(saved));
    // Cleared before the local lock goes out of scope, so the document keeps no pointer to it
    // through teardown.
    document->SetInstanceLock(nullptr);
}

TEST_F(TavrinDocFileCommandsTest, NewAndSaveAsNeverWriteADatabaseAnotherProgramWorksOn)
{
    QTemporaryDir locks;
    SingleInstanceLock lock(locks.path());
    ASSERT_TRUE(lock.Acquire(current.Path()));
    document->SetInstanceLock(&lock);
    const QString held = MakeOtherDatabase();
    SingleInstanceLock other(locks.path());
    ASSERT_TRUE(other.Acquire(held));

    const struct
    {
        const char* command;
        void (CTavrinDoc::*run)();
    } commands[] = {{"new", &CTavrinDoc::OnFileNew}, {"save as", &CTavrinDoc::OnFileSaveAs}};
    // Yes is queued each round, yet the held file must be refused before any overwrite question is
    // asked; the unused answer is cleared so it cannot answer a later question.
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        ui.notices.clear();
        ui.questions.clear();
        ui.chosenPaths.enqueue(held);
        ui.answers.enqueue(Answer::Yes);
        (document.get()->*c.run)();
        // The other program's rows are still there, and nobody asked to overwrite them.
        EXPECT_EQ(OutgoingRows(held, QStringLiteral("OTHER")), 1);
        EXPECT_TRUE(ui.questions.isEmpty());
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_ALREADY_RUNNING));
        ExpectNothingChanged();
        EXPECT_TRUE(view.hints.isEmpty());
        ui.answers.clear();
    }
    // The document keeps its own lock; its own file may still be saved over.
    SingleInstanceLock third(locks.path());
    EXPECT_FALSE(third.Acquire(current.Path()));
    // The document's own lock does not count as held elsewhere, which is why New and Save As over
    // its own file remain allowed.
    EXPECT_FALSE(lock.IsHeldElsewhere(current.Path()));
    document->SetInstanceLock(nullptr);
}

TEST_F(TavrinDocFileCommandsTest, SetCurrentDatabaseIsTheOneSwitch)
{
    const QString other = MakeOtherDatabase();
    QString reason;

    // The one routine the file commands switch through: on success it updates the open path, the
    // setting and the title together, emitting the title once.
    ASSERT_TRUE(document->SetCurrentDatabase(other, &reason));
    EXPECT_EQ(document->GetDatabase().GetPath(), other);
    EXPECT_EQ(DatabaseName(), other);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Tavrin - ") + other);
    EXPECT_EQ(view.titles, QStringList{document->GetTitle()});

    const QString older = MakeOtherDatabase(QStringLiteral("Older.mdb"));
    // Version 3.90 is refused as incompatible: the reason is filled in and the path, setting and
    // title count stay as they were after the first switch.
    Exec(older, {QStringLiteral("UPDATE tVersion SET VersionMajor = 3, VersionMinor = 90")});
    EXPECT_FALSE(document->SetCurrentDatabase(older, &reason));
    EXPECT_EQ(reason, StringTable::Text(IDS_DATABASE_INCOMPATIBLE));
    EXPECT_EQ(document->GetDatabase().GetPath(), other);
    EXPECT_EQ(DatabaseName(), other);
    EXPECT_EQ(view.titles.size(), 1);
}

} // namespace
