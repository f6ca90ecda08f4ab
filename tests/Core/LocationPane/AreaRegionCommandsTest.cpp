/*
 * Tests AreaRegionCommands against a database that TreeCommandFixture sets up. Each test seeds
 * area/region rows and loggers through SQL helpers, scripts the interface's answers and dialog
 * results, runs one command, then checks the database and the tree listing. It also checks the
 * questions, notices, dialogs, view hints and activity/error logs that the fixture records. The
 * rename tests let the scripted dialog call AreaRegionNaming::Rename itself, so the command acts
 * on real dialog outputs. Queued answers and dialog handlers must be in place before a command
 * runs, because the command uses them up as it asks.
 */
#include "Core/LocationPane/AreaRegionCommands.h"

#include "Core/Dialogs/AreaRegionNaming.h"
#include "Core/LocationPane/LocationTreeRows.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/ListFilter.h"
#include "TreeCommandFixture.h"

namespace {

class AreaRegionCommandsTest : public TreeCommandFixture
{
protected:
    // Builds a fresh command object for one area/region on the current database, so nothing
    // carries over between commands except the app, document and fixture state.
    AreaRegionCommands Area(const QString& name) { return AreaRegionCommands(app, *document, current.Path(), name); }
    void AddArea(const QString& name)
    {
        // The name goes into the SQL text as it stands, so only names without quotes can be added
        // this way.
        Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('%1')").arg(name));
    }
    // Returns the names the document reads, sorted so that comparisons do not depend on read
    // order, or an empty list when the read fails.
    QStringList Areas()
    {
        QStringList names;
        std::unique_ptr<Recordset> rows;
        if (document->GetAreaRegions(rows))
            names = rows->ColumnTexts(0);
        names.sort();
        return names;
    }
    // The rename dialog as the operator fills it and answers Yes: it renames
    // in the database.
    void AnswerRename(const QString& typed)
    {
        // Yes is queued before Rename runs, so any question Rename asks gets Yes. The handler then
        // returns Done and the new name as the dialog's outputs, which is what the command reads
        // back.
        ui.dialogAnswers[DialogName::RenameAreaRegion] = [this, typed](const DialogRequest& request) {
            ui.answers.enqueue(UserInterface::Answer::Yes);
            const AreaRegionNaming::RenameOutcome outcome =
                AreaRegionNaming::Rename(*document, request.inputs.value(DialogInput::AreaRegion).toString(), typed);
            return DialogResult{true, {{DialogInput::Done, outcome.done}, {DialogInput::NewName, outcome.newName}}};
        };
    }
    // Each area/region the tree lists, with the loggers it lists under it.
    QList<std::pair<QString, QStringList>> TreeListing()
    {
        // Follows the tree's own order from ReadAreaRegions. An area whose loggers cannot be read
        // fails the test and is named in the message.
        LocationTreeRows rows(*document);
        QList<std::pair<QString, QStringList>> listing;
        for (const QString& area : rows.ReadAreaRegions()) {
            QList<LoggerRow> loggers;
            EXPECT_TRUE(rows.ReadLoggers(area, loggers)) << qPrintable(area);
            QStringList labels;
            for (const LoggerRow& logger : loggers)
                labels << logger.label;
            listing.append({area, labels});
        }
        return listing;
    }
    // Counts the recorded hints equal to the one given, so tests can require a hint exactly once
    // rather than at least once.
    int HintCount(int hint) const
    {
        return static_cast<int>(std::count_if(view.hints.begin(), view.hints.end(),
                                              [hint](const RecordedHint& h) { return h.hint == hint; }));
    }
};

// Tavrin has a row and one logger. After the rename to Sur, both names are rows, and one activity
// line records the old and new names.
TEST_F(AreaRegionCommandsTest, RenamingTheDefaultAreaKeepsItsRowBesideTheNewName)
{
    AddArea(QStringLiteral("Tavrin"));
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Tavrin"));
    AnswerRename(QStringLiteral("Sur"));

    EXPECT_EQ(Area(QStringLiteral("Tavrin")).Rename(), QStringLiteral("Sur"));

    // Areas() sorts, so Sur comes before Tavrin; the old row is kept next to the new one.
    EXPECT_EQ(Areas(), (QStringList{QStringLiteral("Sur"), QStringLiteral("Tavrin")}));
    EXPECT_EQ(ActivityLines(),
              QStringList{QStringLiteral("OnVardelarearegionRenamearearegion|Renombrar Area/Region|Tavrin -> Sur")});
}

// Only the logger names Tavrin and no row exists for it, yet after the rename both Sur and Tavrin
// are rows.
TEST_F(AreaRegionCommandsTest, RenamingTheUnlistedDefaultAreaListsTheNewNameToo)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Tavrin"));
    AnswerRename(QStringLiteral("Sur"));

    EXPECT_EQ(Area(QStringLiteral("Tavrin")).Rename(), QStringLiteral("Sur"));

    EXPECT_EQ(Areas(), (QStringList{QStringLiteral("Sur"), QStringLiteral("Tavrin")}));
}

// Renamed to another spelling of its own name, the default area/region is
// still one area/region, with one row and its loggers listed once, however
// it was listed before: by its row, for its loggers alone, or as the one a
// file without areas/regions shows.
TEST_F(AreaRegionCommandsTest, RenamingTheDefaultAreaToAnotherSpellingOfItsNameLeavesOneArea)
{
    // Each case gives the SQL VALUES list to seed, the name the operator types and the name Rename
    // returns. Surrounding blanks are trimmed, so "Tavrin " returns "Tavrin"; case differences are
    // kept, so "TAVRIN" returns "TAVRIN". An empty list seeds no rows.
    const struct
    {
        const char* rows;
        const char* typed;
        const char* name;
    } cases[] = {
        {"('Norte'), ('Tavrin')", "TAVRIN", "TAVRIN"},
        {"('Norte'), ('Tavrin')", "Tavrin ", "Tavrin"},
        {"('Norte')", "tavrin", "tavrin"},
        {"('Norte')", "Tavrin", "Tavrin"},
        {"", "TAVRIN", "TAVRIN"},
        {"", " Tavrin", "Tavrin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " -> " + c.typed);
        // Areas, loggers and leak-state rows are all cleared so that each case starts from an
        // empty file; AddLogger below writes the logger again.
        Exec(current.Path(), QStringLiteral("DELETE FROM tAreaRegionAvailable"));
        Exec(current.Path(), QStringLiteral("DELETE FROM tNoctal"));
        Exec(current.Path(), QStringLiteral("DELETE FROM tNoctalLeakStateMonitor"));
        // An empty list is skipped because INSERT with an empty VALUES clause is not valid SQL.
        if (*c.rows)
            Exec(current.Path(),
                 QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES %1").arg(QLatin1String(c.rows)));
        AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Tavrin"));
        AnswerRename(QString::fromLatin1(c.typed));

        EXPECT_EQ(Area(QStringLiteral("Tavrin")).Rename(), QString::fromLatin1(c.name));

        // Exactly one row spelt Tavrin exists after every case, including the cases that seeded
        // none.
        EXPECT_EQ(
            Count(current.Path(), QStringLiteral("tAreaRegionAvailable"), QStringLiteral("Area_Region = 'Tavrin'")), 1);
        // The tree lists the area under the returned spelling, with its one logger, once.
        QList<std::pair<QString, QStringList>> listed{{QString::fromLatin1(c.name), {QStringLiteral("12345678 (a)")}}};
        // Norte, when seeded, has no loggers and is listed before the renamed area.
        if (*c.rows)
            listed.prepend({QStringLiteral("Norte"), {}});
        EXPECT_EQ(TreeListing(), listed);
        // Only the last line is compared, because the activity log keeps the lines of earlier
        // cases.
        EXPECT_EQ(ActivityLines().last(),
                  QStringLiteral("OnVardelarearegionRenamearearegion|Renombrar Area/Region|Tavrin -> ") + c.name);
    }
}

// Norte has no loggers, and after the rename only Este remains, with no row kept for the old name.
TEST_F(AreaRegionCommandsTest, RenamingAnotherAreaAddsNoRowAndACancelWritesNothing)
{
    AddArea(QStringLiteral("Norte"));
    AnswerRename(QStringLiteral("Este"));
    EXPECT_EQ(Area(QStringLiteral("Norte")).Rename(), QStringLiteral("Este"));
    EXPECT_EQ(Areas(), QStringList{QStringLiteral("Este")});

    // With no scripted handler, the rename gives nothing to act on: Rename returns an empty name
    // and no second activity line appears.
    ui.dialogAnswers.clear();
    EXPECT_TRUE(Area(QStringLiteral("Este")).Rename().isEmpty());
    EXPECT_EQ(ActivityLines().size(), 1);
}

// Norte holds an active logger and an inactive logger with records; Sur holds one logger with
// records. The active-only filter is switched on to show that deletion ignores it.
TEST_F(AreaRegionCommandsTest, DeletingAnAreaRemovesAndDescribesEveryLoggerWhateverTheFilters)
{
    AddArea(QStringLiteral("Norte"));
    AddArea(QStringLiteral("Sur"));
    AddLogger(current.Path(), QStringLiteral("11111111"), QStringLiteral("a"), QStringLiteral("Norte"));
    AddLogger(current.Path(), QStringLiteral("22222222"), QStringLiteral("a"), QStringLiteral("Norte"),
              QStringLiteral("INACTIVE"));
    AddRecords(current.Path(), QStringLiteral("22222222"), QStringLiteral("a"), QStringLiteral("Norte"));
    AddLogger(current.Path(), QStringLiteral("33333333"), QStringLiteral("a"), QStringLiteral("Sur"));
    AddRecords(current.Path(), QStringLiteral("33333333"), QStringLiteral("a"), QStringLiteral("Sur"));
    app.GetListFilter().ToggleActiveOnly(false); // ticked now
    ASSERT_NE(app.GetListFilter().m_bFilterActiveOnly, 0);
    // Answers the confirmation question; without this, Delete does nothing, as
    // AnAreaDeletionAnsweredNoChangesNothing shows.
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(Area(QStringLiteral("Norte")).Delete());

    EXPECT_EQ(ui.questions, QStringList{QString::fromUtf8("¿Esta seguro?")});
    // The wait cursor comes after the question and goes with the command.
    EXPECT_EQ(ui.waitCursor, (QList<bool>{true, false}));
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("11111111 (a)")), 0);
    // The inactive logger the filter hides goes with its alarms.
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("22222222 (a)")), 0);
    // Sur's logger keeps the five rows that AddLogger and AddRecords give one logger, the same
    // count the failed-deletion test expects.
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("33333333 (a)")), 5);
    EXPECT_EQ(Areas(), QStringList{QStringLiteral("Sur")});
    const QStringList lines = ActivityLines();
    // At least the start line, the end line and one line for each of Norte's two loggers.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), QStringLiteral("OnVardeldatabaseRemovedatabase|INICIO->Borrar Area/Region: |Norte"));
    EXPECT_EQ(lines.last(), QStringLiteral("OnVardeldatabaseRemovedatabase|FIN->Borrar Area/Region: |Norte"));
    const QStringList deleted = lines.filter(QStringLiteral("|Borrado (Ver Derecha): |"));
    // Every line between the start and end lines describes a deleted row.
    EXPECT_EQ(deleted.size(), lines.size() - 2);
    EXPECT_EQ(deleted.filter(QStringLiteral("Serie Noctal 22222222, Numero Serie Noctal: 22222222 (a)")).size(), 1);
    EXPECT_EQ(deleted.filter(QStringLiteral("Serie Noctal 11111111, Numero Serie Noctal: 11111111 (a)")).size(), 1);
    // The inactive logger's history row and alarm are described as well.
    EXPECT_EQ(deleted.filter(QStringLiteral("22222222 (a)")).size(), 4);
    // One alarms-changed hint covers the whole deletion rather than one per logger.
    EXPECT_EQ(HintCount(HINT_ALARMS_CHANGED), 1);
}

// A file an earlier version gave one area/region's name in two cases: the
// deletion of an area/region takes the loggers the tree listed under it, and
// none that it lists under another area/region.
TEST_F(AreaRegionCommandsTest, DeletingAnAreaTakesOnlyTheLoggersTheTreeListedUnderIt)
{
    // Norte and norte are separate rows. The area to delete is taken from TreeListing rather than
    // assumed, so the test holds however LocationTreeRows orders or groups them.
    AddArea(QStringLiteral("Norte"));
    AddArea(QStringLiteral("norte"));
    AddArea(QStringLiteral("Sur"));
    for (const auto& [serial, area] : {std::pair{"11111111", "Norte"}, {"22222222", "norte"}, {"33333333", "Sur"}}) {
        AddLogger(current.Path(), QLatin1String(serial), QStringLiteral("a"), QLatin1String(area));
        AddRecords(current.Path(), QLatin1String(serial), QStringLiteral("a"), QLatin1String(area));
    }
    QList<std::pair<QString, QStringList>> listed = TreeListing();
    ASSERT_FALSE(listed.isEmpty());
    // takeFirst removes the deleted area, leaving exactly the listing expected after the deletion.
    const auto [deleted, deletedLoggers] = listed.takeFirst();
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(Area(deleted).Delete());

    for (const QString& logger : deletedLoggers)
        EXPECT_EQ(RowsOf(current.Path(), logger), 0) << qPrintable(logger);
    // Loggers listed under the remaining areas keep all five of their rows.
    for (const auto& [area, loggers] : std::as_const(listed))
        for (const QString& logger : loggers)
            EXPECT_EQ(RowsOf(current.Path(), logger), 5) << qPrintable(area + u'/' + logger);
    // The tree afterwards is the earlier listing without its first area.
    EXPECT_EQ(TreeListing(), listed);
}

TEST_F(AreaRegionCommandsTest, DeletingAnAreaWithoutLoggersWritesTheStartAndEndLinesOnly)
{
    AddArea(QStringLiteral("Norte"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(Area(QStringLiteral("Norte")).Delete());

    EXPECT_EQ(ActivityLines(),
              (QStringList{QStringLiteral("OnVardeldatabaseRemovedatabase|INICIO->Borrar Area/Region: |Norte"),
                           QStringLiteral("OnVardeldatabaseRemovedatabase|FIN->Borrar Area/Region: |Norte")}));
    // Norte's row is removed even though it had no loggers.
    EXPECT_TRUE(Areas().isEmpty());
}

TEST_F(AreaRegionCommandsTest, AnAreaDeletionAnsweredNoChangesNothing)
{
    // No Yes is queued here, so the confirmation is not answered Yes.
    AddArea(QStringLiteral("Norte"));
    AddLogger(current.Path(), QStringLiteral("11111111"), QStringLiteral("a"), QStringLiteral("Norte"));
    const int rows = RowsOf(current.Path(), QStringLiteral("11111111 (a)"));

    EXPECT_FALSE(Area(QStringLiteral("Norte")).Delete());

    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("11111111 (a)")), rows);
    EXPECT_EQ(Areas(), QStringList{QStringLiteral("Norte")});
    // Nothing is started: no wait cursor and not even the start line in the activity log.
    EXPECT_TRUE(ui.waitCursor.isEmpty());
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(AreaRegionCommandsTest, AFailedAreaDeletionRemovesNothingAndIsTold)
{
    AddArea(QStringLiteral("Norte"));
    AddLogger(current.Path(), QStringLiteral("11111111"), QStringLiteral("a"), QStringLiteral("Norte"));
    AddRecords(current.Path(), QStringLiteral("11111111"), QStringLiteral("a"), QStringLiteral("Norte"));
    // The trigger aborts any delete from tAlarmHistory, so the deletion fails after it has begun.
    Exec(current.Path(),
         QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tAlarmHistory "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_FALSE(Area(QStringLiteral("Norte")).Delete());

    // The logger keeps all five rows and the area keeps its row: nothing of the partial deletion
    // is left behind.
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("11111111 (a)")), 5);
    EXPECT_EQ(Areas(), QStringList{QStringLiteral("Norte")});
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("Incapaz de borrar el Noctal"));
    // The failure appears only as the one notice, with no start or end line.
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(AreaRegionCommandsTest, InactivatingAllListsTheLoggersWithTheTrailingBlank)
{
    // Norte has two active loggers and Sur has one; only Norte's are inactivated.
    AddLogger(current.Path(), QStringLiteral("11111111"), QStringLiteral("a"), QStringLiteral("Norte"));
    AddLogger(current.Path(), QStringLiteral("22222222"), QStringLiteral("a"), QStringLiteral("Norte"));
    AddLogger(current.Path(), QStringLiteral("33333333"), QStringLiteral("a"), QStringLiteral("Sur"));

    EXPECT_TRUE(Area(QStringLiteral("Norte")).InactivateAllLoggers());

    // Serials are joined with " ," and the message ends in ". ", the trailing blank the test name
    // refers to.
    const QString message = QStringLiteral(
        "Todos los N+ Inactivados en el Area/Region Norte. Noctals inactivados: 11111111 (a) ,22222222 (a). ");
    EXPECT_EQ(ActivityLines(),
              QStringList{QStringLiteral("OnArearegionInactivateallloggers|"
                                         "UpdateLoggerstoINACTIVEStateUsingAreaRegionName: %1|")
                              .arg(message)});
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, message);
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Information);
    // The one logger still ACTIVE is Sur's.
    EXPECT_EQ(Count(current.Path(), QStringLiteral("tNoctal"), QStringLiteral("LoggerActivityStatus = 'ACTIVE'")), 1);
}

TEST_F(AreaRegionCommandsTest, InactivatingAllWithoutActiveLoggersOnlyTells)
{
    AddLogger(current.Path(), QStringLiteral("11111111"), QStringLiteral("a"), QStringLiteral("Norte"),
              QStringLiteral("INACTIVE"));

    // Returns false when the area has no active logger, after one notice and with no activity
    // line.
    EXPECT_FALSE(Area(QStringLiteral("Norte")).InactivateAllLoggers());

    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text,
              QStringLiteral("No hay Noctals Activos Area/Region seleccionada: Norte.\n\n\n"
                             "Si no es correcto, por informe a Brontal Ltd."));
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(AreaRegionCommandsTest, AFailedInactivationIsLoggedAsAnErrorAndWarned)
{
    // A logger without its leak-state row cannot change status.
    Exec(current.Path(),
         QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, "
                        "LoggerActivityStatus) VALUES ('11111111', 'Norte', '11111111 (a)', 'ACTIVE')"));

    // Still returns true: the failure is reported through a warning notice and an error-log line,
    // not through the result.
    EXPECT_TRUE(Area(QStringLiteral("Norte")).InactivateAllLoggers());

    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    EXPECT_TRUE(ui.notices[0].text.startsWith(
        QStringLiteral("Fallo al DESACTIVAR todos los Noctals+ activos en el area/region Norte.")));
    EXPECT_TRUE(ui.notices[0].text.endsWith(QStringLiteral("Noctals+ a Desactivar: 11111111 (a).")));
    EXPECT_TRUE(ErrorLog().contains(
        QStringLiteral("OnArearegionInactivateallloggers|UpdateLoggerstoINACTIVEStateUsingAreaRegionName|Fallo")));
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(AreaRegionCommandsTest, TheNewAreaIsHandedOnOnceAndDummyIsNot)
{
    const struct
    {
        QString added;
        QString shown;
    } cases[] = {{QStringLiteral("Oeste"), QStringLiteral("Oeste")}, {QStringLiteral("dummy"), QString()}};
    for (const auto& c : cases) {
        view.hints.clear();
        // The scripted dialog hands its name over through app.m_NewAreaName, as the command
        // expects.
        ui.dialogAnswers[DialogName::NewAreas] = [this, added = c.added](const DialogRequest&) {
            app.m_NewAreaName = added;
            return DialogResult{true, {}};
        };
        EXPECT_EQ(AreaRegionCommands(app, *document, current.Path()).AddAreasRegions(), c.shown);
        // The command empties m_NewAreaName after reading it, so a later run cannot hand the same
        // name on again.
        EXPECT_TRUE(app.m_NewAreaName.isEmpty());
        // Both cases send one loggers-changed hint, including the "dummy" case that returns
        // nothing.
        EXPECT_EQ(HintCount(HINT_LOGGERS_CHANGED), 1) << qPrintable(c.added);
    }
    // Nothing added: nothing to show and no hint.
    view.hints.clear();
    // With no handler, no name is added, so nothing is returned and no hint is sent.
    ui.dialogAnswers.clear();
    EXPECT_TRUE(AreaRegionCommands(app, *document, current.Path()).AddAreasRegions().isEmpty());
    EXPECT_EQ(HintCount(HINT_LOGGERS_CHANGED), 0);
}

TEST_F(AreaRegionCommandsTest, ADialogClosedWithoutANameHandsOnNoEarlierOne)
{
    // File > New Areas handed "Norte" over and nobody took it; this run of
    // the dialog is closed with Esc, which hands nothing over.
    app.m_NewAreaName = QStringLiteral("Norte");
    // Returns a rejected result without setting m_NewAreaName, so only the earlier leftover name
    // is present.
    ui.dialogAnswers[DialogName::NewAreas] = [](const DialogRequest&) { return DialogResult{false, {}}; };

    EXPECT_TRUE(AreaRegionCommands(app, *document, current.Path()).AddAreasRegions().isEmpty());
    EXPECT_EQ(HintCount(HINT_LOGGERS_CHANGED), 0);
}

TEST_F(AreaRegionCommandsTest, ACommandOnADatabaseThatCannotBeMadeCurrentSaysSoAndDoesNothing)
{
    // The path lies in a folder the fixture never creates, so the file cannot be opened.
    const QString gone = folder.filePath(QStringLiteral("moved/Gone.mdb"));
    const std::function<void(AreaRegionCommands&)> commands[] = {
        [](AreaRegionCommands& c) { c.AddNoctal(); },
        [](AreaRegionCommands& c) { c.PcPhoneNumber(); },
        [](AreaRegionCommands& c) { c.ViewNoctalsInLeak(); },
        [](AreaRegionCommands& c) { EXPECT_TRUE(c.AddAreasRegions().isEmpty()); },
    };
    for (const auto& command : commands) {
        ui.notices.clear();
        // A new object on the missing path for each command; each one must give the single
        // open-failure notice.
        AreaRegionCommands area(app, *document, gone, QStringLiteral("Norte"));
        command(area);
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text,
                  QStringLiteral("Fallo al abrir Base Datos.\n\nMotivo: El fichero de la Base "
                                 "Datos no existe\n\nVolver a la Base Datos anterior.\n"));
    }
    // None of the commands opens a dialog once the database fails to open.
    EXPECT_TRUE(ui.dialogs.isEmpty());
    // The document stays on the current database and keeps it open, and the error log names the
    // missing path.
    EXPECT_EQ(document->GetDatabase().GetPath(), current.Path());
    EXPECT_TRUE(document->GetDatabase().IsOpen());
    EXPECT_EQ(DatabaseName(), current.Path());
    EXPECT_TRUE(ErrorLog().contains(gone));
}

TEST_F(AreaRegionCommandsTest, DialogsAreOpenedWithTheirInputs)
{
    struct Case
    {
        std::function<void(AreaRegionCommands&)> command;
        QString dialog;
        QVariantMap inputs;
    };
    const QVariantMap area{{DialogInput::AreaRegion, QStringLiteral("Norte")}};
    // Area commands pass the area name as their only input, PcPhoneNumber passes none, and the
    // leak and repeater dialogs pass empty strings.
    const Case cases[] = {
        {[](AreaRegionCommands& c) { c.AddNoctal(); }, DialogName::AddLogger, area},
        {[](AreaRegionCommands& c) { c.SelectActivation(); }, DialogName::AreaRegionLoggerActivation, area},
        {[](AreaRegionCommands& c) { c.ChangePipeSensitivity(); }, DialogName::ChangeAreaRegionLoggersPipeSensitivity,
         area},
        {[](AreaRegionCommands& c) { c.PcPhoneNumber(); }, DialogName::HostPCSIMNumber, {}},
        {[](AreaRegionCommands& c) { c.ViewNoctalsInLeak(); },
         DialogName::ActiveLoggersInLeak,
         {{DialogInput::FilterText, QString()}}},
        {[](AreaRegionCommands& c) { c.AddSmsRepeaterConfiguration(); },
         DialogName::SMSRepeaterConfiguration,
         {{DialogInput::RepeaterAreaRegion, QString()},
          {DialogInput::RepeaterLoggerSerialAlphabet, QString()},
          {DialogInput::RepeaterTel, QString()}}},
    };
    for (const Case& c : cases) {
        ui.dialogs.clear();
        AreaRegionCommands commands = Area(QStringLiteral("Norte"));
        c.command(commands);
        ASSERT_EQ(ui.dialogs.size(), 1) << qPrintable(c.dialog);
        EXPECT_EQ(ui.dialogs[0].name, c.dialog);
        EXPECT_EQ(ui.dialogs[0].inputs, c.inputs) << qPrintable(c.dialog);
    }
    // The repeater folder recounts whatever the dialog did.
    EXPECT_EQ(HintCount(HINT_REPEATERS_CHANGED), 1);
}

TEST_F(AreaRegionCommandsTest, ClosingAsksWithThePathThenTellsAndLogs)
{
    // Both calls work on a const object, and ConfirmClose returns false because no Yes is queued.
    const AreaRegionCommands commands(app, *document, current.Path());
    EXPECT_FALSE(commands.ConfirmClose());
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Por favor confirme para cerrar: \n %1?").arg(current.Path())});

    // ReportClosed gives one notice naming the path and writes one activity line with the path.
    commands.ReportClosed();
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text,
              QString::fromUtf8("¡%1 ha cerrado exitosamente! Para volver a abrir por favor use la opcion de la "
                                "barra de menus.")
                  .arg(current.Path()));
    EXPECT_EQ(
        ActivityLines(),
        QStringList{QStringLiteral("OnMsaccessdatabaseRemoveAccessDatabase|Base Datos Cerrada|") + current.Path()});
}

} // namespace
