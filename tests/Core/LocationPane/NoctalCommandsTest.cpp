/*
 * Drives NoctalCommands against the fixture's template database. Each test seeds loggers and
 * records with the fixture's SQL helpers, queues the user's answers or dialog results in ui, and
 * runs one command on a TreeNoctal built by Logger. It then checks the rows left behind, the
 * activity log lines, and the notices and dialogs that ui recorded. Delete takes effect only after
 * a queued Yes. MakeActive and MakeInactive change both status columns. A parameterised suite
 * checks that an area/region emptied of its last logger stays listed, for each way its row can
 * exist.
 */
#include "Core/LocationPane/NoctalCommands.h"

#include "Core/Dialogs/MoveLoggerCommand.h"
#include "Core/LocationPane/LocationTreeRows.h"
#include "Core/Shell/DialogRequest.h"
#include "Support/DefaultAreaRegionRow.h"
#include "TreeCommandFixture.h"

namespace {

class NoctalCommandsTest : public TreeCommandFixture
{
protected:
    // Builds the tree item for a logger of the document's current file, in the Norte area/region
    // unless another is given.
    TreeNoctal Logger(const QString& alphabet, const QString& area = QStringLiteral("Norte"))
    {
        // The database label is fixed at "TVDB.mdb" whatever the path; the move test expects
        // exactly this label as the dialog's DatabaseLabel input.
        return TreeNoctal{current.Path(), QStringLiteral("TVDB.mdb"), area, alphabet};
    }
};

// Logger a has only the two rows AddLogger writes, so exactly one deletion line sits between the
// start and end lines. Logger b shares the serial and has records, which shows the delete is keyed
// by Serial_Alphabet and not by Serial.
TEST_F(NoctalCommandsTest, DeleteWritesStartOneLineAndEndForALoggerWithoutRecords)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"));
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("b"), QStringLiteral("Norte"));
    AddRecords(current.Path(), QStringLiteral("12345678"), QStringLiteral("b"), QStringLiteral("Norte"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    // The Yes queued above answers the confirmation question checked on the next line.
    EXPECT_TRUE(NoctalCommands(*document, Logger(QStringLiteral("12345678 (a)"))).Delete());

    EXPECT_EQ(ui.questions, QStringList{QString::fromUtf8("¿Esta seguro de que quiere borrar 12345678 (a)?")});
    const QStringList lines = ActivityLines();
    ASSERT_EQ(lines.size(), 3) << qPrintable(lines.join(u'\n'));
    EXPECT_EQ(lines[0], QStringLiteral("OnVardelDelete|INICIO->Borrar Noctal por Numero Serie: |12345678 (a)"));
    // Only the prefix is compared, so any text the program appends after the description does not
    // affect the result.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("OnVardelDelete|Borrado (Ver Derecha): |Estado Noctal (Borrado) | "
                                                   "Serie Noctal 12345678, Numero Serie Noctal: 12345678 (a)")))
        << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], QStringLiteral("OnVardelDelete|FIN->Borrar Noctal por Numero Serie: |12345678 (a)"));
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("12345678 (a)")), 0);
    // The other installation of the serial keeps every row.
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("12345678 (b)")), 5);
}

TEST_F(NoctalCommandsTest, DeleteRemovesEveryRecordAndDescribesEach)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"));
    AddRecords(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"));
    // Gives every tNoctal row a repeater number before the delete runs.
    Exec(current.Path(), QStringLiteral("UPDATE tNoctal SET SMSRepeaterTEL = '+34600111222'"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(NoctalCommands(*document, Logger(QStringLiteral("12345678 (a)"))).Delete());

    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("12345678 (a)")), 0);
    // The logger, its repeater link, one history row and one alarm.
    EXPECT_EQ(ActivityLines().filter(QStringLiteral("|Borrado (Ver Derecha): |")).size(), 4);
    // Removing an alarm row must raise HINT_ALARMS_CHANGED to the view; any one recorded hint of
    // that kind satisfies the check.
    EXPECT_TRUE(std::any_of(view.hints.begin(), view.hints.end(),
                            [](const RecordedHint& hint) { return hint.hint == HINT_ALARMS_CHANGED; }));
}

TEST_F(NoctalCommandsTest, DeleteRemovesALoggerWhoseSerialIsNotEightCharacters)
{
    // Repeaters report loggers by a decimal serial of any length.
    for (const QString& serial : {QStringLiteral("70123"), QStringLiteral("1234567890")}) {
        // Each pass uses its own serial, so rows left by the previous pass cannot match. Each pass
        // also queues its own Yes, because every Delete consumes one answer.
        SCOPED_TRACE(qPrintable(serial));
        const QString alphabet = serial + QStringLiteral(" (a)");
        AddLogger(current.Path(), serial, QStringLiteral("a"), QStringLiteral("Tavrin"));
        AddRecords(current.Path(), serial, QStringLiteral("a"), QStringLiteral("Tavrin"));
        ui.answers.enqueue(UserInterface::Answer::Yes);

        EXPECT_TRUE(NoctalCommands(*document, Logger(alphabet, QStringLiteral("Tavrin"))).Delete());

        EXPECT_EQ(RowsOf(current.Path(), alphabet), 0);
    }
}

TEST_F(NoctalCommandsTest, ALoggerNotFoundUnderItsKeysIsNotReportedDeleted)
{
    AddLogger(current.Path(), QStringLiteral("70123"), QStringLiteral("a"), QStringLiteral("Tavrin"));
    AddRecords(current.Path(), QStringLiteral("70123"), QStringLiteral("a"), QStringLiteral("Tavrin"));
    QStringList texts;

    // The first key lacks its closing parenthesis, so no row matches it; the call must return
    // false and add no description.
    EXPECT_FALSE(document->DeleteNoctalWithRecords(QStringLiteral("70123 (a"), QStringLiteral("Tavrin"),
                                                   QStringLiteral("70123 (a)"), texts));

    EXPECT_TRUE(texts.isEmpty());
    // All five rows written by AddLogger and AddRecords are still there.
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("70123 (a)")), 5);
}

TEST_F(NoctalCommandsTest, DeleteAnsweredNoChangesNothing)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"));

    // No answer is queued, so the confirmation counts as declined and Delete returns false.
    EXPECT_FALSE(NoctalCommands(*document, Logger(QStringLiteral("12345678 (a)"))).Delete());

    // The two rows AddLogger wrote remain, and nothing reaches the activity log.
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("12345678 (a)")), 2);
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(NoctalCommandsTest, FailedDeleteRemovesNothingAndWritesNoDeletedLine)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"));
    AddRecords(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"));
    // The last table refuses, after the others were already emptied.
    Exec(current.Path(),
         QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tAlarmHistory "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger makes the tAlarmHistory delete abort after the earlier tables were emptied.
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_FALSE(NoctalCommands(*document, Logger(QStringLiteral("12345678 (a)"))).Delete());

    // Finding all five rows again shows the earlier deletes are undone together with the refused
    // one. The failure goes to an error notice and the error log, never to the activity log.
    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("12345678 (a)")), 5);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("Incapaz de borrar el Noctal"));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Error);
    EXPECT_TRUE(ActivityLog().isEmpty());
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("OnVardelDelete")));
}

TEST_F(NoctalCommandsTest, ActsOnTheItemsDatabaseNotTheDocumentsCurrentOne)
{
    // Both files hold the same logger; only the one named by the item's databasePath may change.
    TemplateDatabase other;
    for (const QString& path : {current.Path(), other.Path()})
        AddLogger(path, QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"));
    ASSERT_EQ(document->GetDatabase().GetPath(), current.Path());
    ui.answers.enqueue(UserInterface::Answer::Yes);

    TreeNoctal logger = Logger(QStringLiteral("12345678 (a)"));
    logger.databasePath = other.Path();
    // The item now points at the other file while the document still has the current one open.
    NoctalCommands(*document, logger).MakeInactive();

    EXPECT_EQ(Status(other.Path(), QStringLiteral("12345678 (a)")), QStringLiteral("INACTIVE/INACTIVE"));
    EXPECT_EQ(Status(current.Path(), QStringLiteral("12345678 (a)")), QStringLiteral("ACTIVE/ACTIVE"));
    // The item's database became the current one, everywhere at once.
    EXPECT_EQ(document->GetDatabase().GetPath(), other.Path());
    EXPECT_EQ(DatabaseName(), other.Path());
    ASSERT_FALSE(view.titles.isEmpty());
    // The window title ends with the new path, so the view was told of the switch.
    EXPECT_EQ(view.titles.last(), QStringLiteral("Tavrin - ") + other.Path());
}

// The same sentence is written to the activity log and shown as a notice lasting five seconds.
TEST_F(NoctalCommandsTest, MakeInactiveLogsTheWholeMessageAndShowsIt)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"));

    NoctalCommands(*document, Logger(QStringLiteral("12345678 (a)"))).MakeInactive();

    const QString message =
        QStringLiteral("12345678 (a) ha sido desactivado, no hay actividad en el Noctal con Numero Serie 12345678.");
    EXPECT_EQ(ActivityLines(),
              QStringList{QStringLiteral("OnNoctalsloggersMakeloggerinactive|"
                                         "UpdateNoctalLoggertoINACTIVEStateUsingSerialAlphabet: %1|")
                              .arg(message)});
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, message);
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_EQ(Status(current.Path(), QStringLiteral("12345678 (a)")), QStringLiteral("INACTIVE/INACTIVE"));
}

TEST_F(NoctalCommandsTest, MakeActiveLeavesTheSerialsOtherInstallationsInactive)
{
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("a"), QStringLiteral("Norte"),
              QStringLiteral("INACTIVE"));
    // Logger b starts ACTIVE, yet after a is activated it must read INACTIVE/INACTIVE. Activating
    // one installation of a serial turns off its others.
    AddLogger(current.Path(), QStringLiteral("12345678"), QStringLiteral("b"), QStringLiteral("Norte"));

    NoctalCommands(*document, Logger(QStringLiteral("12345678 (a)"))).MakeActive();

    EXPECT_EQ(Status(current.Path(), QStringLiteral("12345678 (a)")), QStringLiteral("ACTIVE/ACTIVE"));
    EXPECT_EQ(Status(current.Path(), QStringLiteral("12345678 (b)")), QStringLiteral("INACTIVE/INACTIVE"));
    const QStringList lines = ActivityLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0],
              QStringLiteral("OnNoctalsloggersMakeloggeractive|UpdateNoctalLoggertoACTIVEStateUsingSerial"
                             "Alphabet: (ACTIVADO)|12345678 (a)"));
    // Activation shows no notice, unlike MakeInactive.
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NoctalCommandsTest, FailedStatusChangeLogsAndShowsNothing)
{
    // Serial 87654321 was never added, so both updates find no row and must log and show nothing.
    NoctalCommands(*document, Logger(QStringLiteral("87654321 (a)"))).MakeInactive();
    NoctalCommands(*document, Logger(QStringLiteral("87654321 (a)"))).MakeActive();

    EXPECT_TRUE(ActivityLog().isEmpty());
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NoctalCommandsTest, MoveOffersEveryOtherAreaRegionAndGivesTheDestination)
{
    for (const char* area : {"Norte", "Sur", "Este"})
        Exec(current.Path(),
             QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('%1')").arg(QLatin1String(area)));
    // The stub stands for the user choosing Sur and pressing OK; MoveNoctal returns the
    // destination taken from that result.
    ui.dialogAnswers[DialogName::MoveLogger] = [](const DialogRequest&) {
        return DialogResult{true, {{DialogInput::DestinationAreaRegion, QStringLiteral("Sur")}}};
    };

    EXPECT_EQ(NoctalCommands(*document, Logger(QStringLiteral("12345678 (a)"))).MoveNoctal(), QStringLiteral("Sur"));

    ASSERT_EQ(ui.dialogs.size(), 1);
    const QVariantMap& inputs = ui.dialogs[0].inputs;
    EXPECT_EQ(inputs.value(DialogInput::DatabaseLabel).toString(), QStringLiteral("TVDB.mdb"));
    EXPECT_EQ(inputs.value(DialogInput::AreaRegion).toString(), QStringLiteral("Norte"));
    EXPECT_EQ(inputs.value(DialogInput::SerialAlphabet).toString(), QStringLiteral("12345678 (a)"));
    // The list is sorted before comparing because its order is not part of the contract. Norte is
    // absent because it is the logger's own area/region.
    QStringList offered = inputs.value(DialogInput::AvailableAreaRegions).toStringList();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Este"), QStringLiteral("Sur")}));
}

// The last logger of the default area/region leaves it; the area/region
// stays listed and offered, as it does with its row.
class DefaultAreaRegionLeftTest : public NoctalCommandsTest, public ::testing::WithParamInterface<DefaultAreaRegionRow>
{
protected:
    // The base SetUp must run first so the document and current file exist. The logger placed in
    // Tavrin is the only one there, and the parameter decides how the default area/region's row is
    // present.
    void SetUp() override
    {
        NoctalCommandsTest::SetUp();
        AddLogger(current.Path(), QStringLiteral("50000001"), QStringLiteral("a"), QStringLiteral("Tavrin"));
        ListAreasBesideTheDefault(current.Path(), GetParam());
    }
    // The areas/regions of the file opened again, as File > Abrir or the
    // next start read them.
    QStringList ListedOnceOpenedAgain()
    {
        // A failed open is recorded but does not stop the helper, so the area/regions are still
        // read and compared.
        EXPECT_TRUE(document->OpenDatabase(current.Path()));
        return LocationTreeRows(*document).ReadAreaRegions();
    }
    QStringList Offered(int dialog) const
    {
        // QList::value gives an empty request for a dialog index that was never opened, so the
        // result is then an empty list rather than an out-of-range access.
        return ui.dialogs.value(dialog).inputs.value(DialogInput::AvailableAreaRegions).toStringList();
    }
};

TEST_P(DefaultAreaRegionLeftTest, MovingItsLastLoggerOutKeepsItListedAndOffered)
{
    // OK of the move dialog on the first area/region offered, with the data.
    ui.dialogAnswers[DialogName::MoveLogger] = [this](const DialogRequest& request) {
        // The stub performs the real move inside the dialog, as OK would, and reports what Move
        // returned as the destination.
        MoveLoggerCommand command(*document, request.inputs.value(DialogInput::SerialAlphabet).toString(),
                                  request.inputs.value(DialogInput::AreaRegion).toString());
        const QString moved =
            command.Move(request.inputs.value(DialogInput::AvailableAreaRegions).toStringList().value(0), false);
        return DialogResult{true, {{DialogInput::DestinationAreaRegion, moved}}};
    };

    EXPECT_EQ(NoctalCommands(*document, Logger(QStringLiteral("50000001 (a)"), QStringLiteral("Tavrin"))).MoveNoctal(),
              QStringLiteral("Norte"));
    // Norte is the only other area/region, so it is the only one offered.
    EXPECT_EQ(Offered(0), QStringList{QStringLiteral("Norte")});
    EXPECT_EQ(Count(current.Path(), QStringLiteral("tNoctal"), QStringLiteral("Database = 'Norte'")), 1);

    EXPECT_EQ(ListedOnceOpenedAgain(), (QStringList{QStringLiteral("Norte"), QStringLiteral("Tavrin")}));
    // The move back to Tavrin is offered Tavrin alone.
    EXPECT_EQ(NoctalCommands(*document, Logger(QStringLiteral("50000001 (a)"), QStringLiteral("Norte"))).MoveNoctal(),
              QStringLiteral("Tavrin"));
    EXPECT_EQ(Offered(1), QStringList{QStringLiteral("Tavrin")});
    // After the move back, exactly one Tavrin row is in tAreaRegionAvailable, so the round trip
    // does not write it a second time.
    EXPECT_EQ(Count(current.Path(), QStringLiteral("tAreaRegionAvailable"), QStringLiteral("Area_Region = 'Tavrin'")),
              1);
}

TEST_P(DefaultAreaRegionLeftTest, DeletingItsLastLoggerKeepsItListed)
{
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(NoctalCommands(*document, Logger(QStringLiteral("50000001 (a)"), QStringLiteral("Tavrin"))).Delete());

    EXPECT_EQ(RowsOf(current.Path(), QStringLiteral("50000001 (a)")), 0);
    EXPECT_EQ(ListedOnceOpenedAgain(), (QStringList{QStringLiteral("Norte"), QStringLiteral("Tavrin")}));
}

// Runs both tests once per DefaultAreaRegionRow value, named by DefaultAreaRegionRowName.
INSTANTIATE_TEST_SUITE_P(DefaultAreaRegion, DefaultAreaRegionLeftTest,
                         ::testing::Values(DefaultAreaRegionRow::Written, DefaultAreaRegionRow::ListedByTheRead),
                         DefaultAreaRegionRowName);

TEST_F(NoctalCommandsTest, DialogsAreOpenedOnTheLogger)
{
    // Each case pairs a command, through a pointer to member, with the dialog it must open and the
    // exact inputs it must pass.
    struct Case
    {
        void (NoctalCommands::*command)();
        QString dialog;
        QVariantMap inputs;
    };
    const QString alphabet = QStringLiteral("12345678 (c)");
    const QString area = QStringLiteral("Norte");
    const Case cases[] = {
        {&NoctalCommands::ShowNoctalStatus,
         DialogName::NoctalStatus,
         {{DialogInput::Serial, QStringLiteral("12345678")},
          {DialogInput::SerialAlphabet, alphabet},
          {DialogInput::AreaRegion, area}}},
        {&NoctalCommands::ModifyNoctal,
         DialogName::ModifyLogger,
         {{DialogInput::Serial, QStringLiteral("12345678")},
          {DialogInput::SerialAlphabet, alphabet},
          {DialogInput::AreaRegion, area}}},
        {&NoctalCommands::ConfigureSmsRepeater,
         DialogName::SMSRepeaterConfiguration,
         {{DialogInput::RepeaterAreaRegion, area},
          {DialogInput::RepeaterLoggerSerialAlphabet, alphabet},
          {DialogInput::RepeaterTel, QString()}}},
        {&NoctalCommands::ManualLevelSpread,
         DialogName::ManualLeakHistoryEntry,
         {{DialogInput::SerialAlphabet, alphabet}, {DialogInput::AreaRegion, area}}},
    };
    for (const Case& c : cases) {
        // Cleared so each case sees only the dialog its own command opened.
        ui.dialogs.clear();
        NoctalCommands commands(*document, Logger(alphabet, area));
        (commands.*c.command)();
        ASSERT_EQ(ui.dialogs.size(), 1) << qPrintable(c.dialog);
        EXPECT_EQ(ui.dialogs[0].name, c.dialog);
        // The whole maps are compared, so an extra or missing input fails the case.
        EXPECT_EQ(ui.dialogs[0].inputs, c.inputs) << qPrintable(c.dialog);
    }
}

} // namespace
