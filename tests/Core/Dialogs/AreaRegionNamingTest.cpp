// New and renamed areas/regions, and the notes of a history event, as their
// dialogs store them.

#include "Core/Dialogs/AreaRegionNaming.h"
#include "Core/Dialogs/EventNotes.h"

#include "Core/Dialogs/DialogFixture.h"
#include "Support/DefaultAreaRegionRow.h"

namespace {

using AreaRegionNaming::NewAreaOutcome;

// Gives each test the dialog fixture's document on a fresh database, adds one row counter, and
// keeps the notices, questions and hints its dialogs produce for checking.
class AreaRegionNamingTest : public DialogFixture
{
protected:
    // Counts the tAreaRegionAvailable rows whose Area_Region equals name under COLLATE BINARY.
    // "NORTE" and "Norte" therefore count apart, so a result of 1 shows that no variant in another
    // case was stored beside the name.
    int Areas(const QString& name) { return Count("tAreaRegionAvailable", "Area_Region = ? COLLATE BINARY", {name}); }
};

TEST_F(AreaRegionNamingTest, ANewNameIsAddedAndHandedOver)
{
    // AddNewArea returns three things: close says whether the dialog may close, handOver says
    // whether the name goes on to its caller, and name is the name as it was taken.
    const NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(*document, QStringLiteral("Norte"));
    EXPECT_TRUE(outcome.close);
    EXPECT_TRUE(outcome.handOver);
    EXPECT_EQ(Areas("Norte"), 1);
    // A successful addition gives exactly one notice, and it is informational.
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QString::fromUtf8("Añadida Crrectamente \n Nombre Region/Area: Norte"));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Information);
    // HintsSent writes each recorded hint in hexadecimal. Only the hint that the area list changed
    // may be sent, and it is sent once.
    EXPECT_EQ(HintsSent(), QStringList{QString::number(HINT_AREAS_CHANGED, 16)});

    EXPECT_EQ(outcome.name, "Norte");
}

// One area/region has one name in any case, as the database compares names;
// the blanks around a typed name are not part of it.
TEST_F(AreaRegionNamingTest, ANameAlreadyAnAreasInAnyCaseOrWithBlanksAroundIsADuplicate)
{
    Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')");
    const QString refused = "Incapaz de crear nueva Area/Region. Areas o Regiones Vacias o Entrada Duplicada.";
    // Each spelling differs from the stored 'Norte' only in case or in blanks around it. Each one
    // must be refused while the dialog stays open, with close and handOver both false.
    for (const char* typed : {"NORTE", "norte", " Norte", "nORTE  "}) {
        // The notices are cleared on each pass, so NoticeTexts holds only the notice for this
        // attempt.
        ui.notices.clear();
        const NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(*document, QString::fromLatin1(typed));
        EXPECT_FALSE(outcome.close) << typed;
        EXPECT_FALSE(outcome.handOver) << typed;
        EXPECT_EQ(NoticeTexts(), QStringList{refused}) << typed;
    }
    // After four refusals the single seeded row is still the only one, and no hint was sent.
    EXPECT_EQ(Count("tAreaRegionAvailable"), 1);
    EXPECT_TRUE(view.hints.isEmpty());

    // A new name is added and handed over as it stands between the blanks.
    const NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(*document, QStringLiteral("  Sur Este "));
    // The outer blanks are dropped but the inner one stays, so "  Sur Este " is stored and handed
    // over as "Sur Este".
    EXPECT_TRUE(outcome.handOver);
    EXPECT_EQ(outcome.name, "Sur Este");
    EXPECT_EQ(Areas("Sur Este"), 1);
    EXPECT_EQ(ui.notices.last().text, QString::fromUtf8("Añadida Crrectamente \n Nombre Region/Area: Sur Este"));

    // Blanks alone are no name.
    ui.notices.clear();
    // A blank-only name closes the dialog (close true), unlike a duplicate, which keeps it open.
    // Nothing is handed over, and the table still holds two rows: Norte and Sur Este.
    const NewAreaOutcome blank = AreaRegionNaming::AddNewArea(*document, QStringLiteral("   "));
    EXPECT_TRUE(blank.close);
    EXPECT_FALSE(blank.handOver);
    EXPECT_EQ(NoticeTexts(), QStringList{refused});
    EXPECT_EQ(Count("tAreaRegionAvailable"), 2);
}

// A logger filed under "Tavrin", with no area row yet, stands for reports kept under the default
// area.
TEST_F(AreaRegionNamingTest, TheFirstAreaKeepsLoggersOfTheDefaultAreaReachable)
{
    // Loggers that reports filed under the default area/region, which the
    // tree shows while no area/region is listed.
    AddLogger(QStringLiteral("sdra:41"), QStringLiteral("Tavrin"));
    // Adding the first real area also writes a "Tavrin" row, so those loggers stay listed.
    EXPECT_TRUE(AreaRegionNaming::AddNewArea(*document, QStringLiteral("Norte")).handOver);
    EXPECT_EQ(Areas("Norte"), 1);
    EXPECT_EQ(Areas("Tavrin"), 1);

    // Once listed, it is not listed twice.
    EXPECT_TRUE(AreaRegionNaming::AddNewArea(*document, QStringLiteral("Sur")).handOver);
    // A second addition finds the "Tavrin" row already there and does not write another.
    EXPECT_EQ(Areas("Tavrin"), 1);
}

// Here the only logger belongs to Norte, so nothing sits under the default area.
TEST_F(AreaRegionNamingTest, TheDefaultAreaGetsNoRowWithoutLoggers)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    EXPECT_TRUE(AreaRegionNaming::AddNewArea(*document, QStringLiteral("Norte")).handOver);
    // With no logger under "Tavrin", adding Norte writes no row for it.
    EXPECT_EQ(Areas("Tavrin"), 0);
}

// A duplicate and an empty name both give the same refusal text. Only the duplicate keeps the
// dialog open (close false).
TEST_F(AreaRegionNamingTest, ADuplicateKeepsTheDialogOpenAndAnEmptyNameClosesIt)
{
    Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')");
    const QString refused = "Incapaz de crear nueva Area/Region. Areas o Regiones Vacias o Entrada Duplicada.";
    NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(*document, QStringLiteral("Norte"));
    EXPECT_FALSE(outcome.close);
    EXPECT_FALSE(outcome.handOver);
    outcome = AreaRegionNaming::AddNewArea(*document, QString());
    EXPECT_TRUE(outcome.close);
    EXPECT_FALSE(outcome.handOver);
    EXPECT_EQ(NoticeTexts(), QStringList({refused, refused}));
    // The refusal is shown as a warning, and nothing was added to the table or hinted.
    EXPECT_EQ(ui.notices[1].icon, UserInterface::Icon::Warning);
    EXPECT_EQ(Areas("Norte"), 1);
    EXPECT_TRUE(view.hints.isEmpty());
}

// Runs each test once for each way the default area's row can exist, given by
// DefaultAreaRegionRow. ListAreasBesideTheDefault arranges the rows for the parameter it is given.
class DefaultAreaRegionNamingTest : public AreaRegionNamingTest,
                                    public ::testing::WithParamInterface<DefaultAreaRegionRow>
{ };

TEST_P(DefaultAreaRegionNamingTest, TheListedDefaultAreasNameIsADuplicate)
{
    AddLogger(QStringLiteral("50000001"), QStringLiteral("Tavrin"));
    ListAreasBesideTheDefault(current.Path(), GetParam());
    // The count of "Tavrin" rows is taken after the arranging, so the checks below hold whichever
    // parameter is in use.
    const int rows = Areas("Tavrin");

    const NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(*document, QStringLiteral("Tavrin"));

    EXPECT_FALSE(outcome.close);
    EXPECT_FALSE(outcome.handOver);
    EXPECT_EQ(NoticeTexts(),
              QStringList{"Incapaz de crear nueva Area/Region. Areas o Regiones Vacias o Entrada Duplicada."});
    EXPECT_EQ(Areas("Tavrin"), rows);
    EXPECT_TRUE(view.hints.isEmpty());
    // In another case, or with blanks around it, it is the same name, with
    // the row or without.
    for (const char* typed : {"TAVRIN", " tavrin "}) {
        EXPECT_FALSE(AreaRegionNaming::AddNewArea(*document, QString::fromLatin1(typed)).handOver) << typed;
        // The whole table stays at the "Tavrin" rows plus one other row, so no refused spelling
        // added anything.
        EXPECT_EQ(Count("tAreaRegionAvailable"), rows + 1) << typed;
    }
}

// A file without any area/region row shows the default one in the tree: its
// name is taken there too, as when its row is the only one.
TEST_F(AreaRegionNamingTest, TheDefaultAreaShownForAFileWithoutAreasIsADuplicate)
{
    // The first pass has no rows at all, which is the state in which the tree shows the default
    // area. The second pass has only the "Tavrin" row.
    for (const bool rowWritten : {false, true}) {
        SCOPED_TRACE(rowWritten ? "row written" : "no row");
        // The table is emptied first so each pass starts from its own state alone. That is why the
        // expected count is 0 or 1.
        Sql("DELETE FROM tAreaRegionAvailable");
        if (rowWritten)
            Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Tavrin')");
        for (const char* typed : {"Tavrin", "tavrin"}) {
            ui.notices.clear();
            const NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(*document, QString::fromLatin1(typed));
            EXPECT_FALSE(outcome.handOver) << typed;
            EXPECT_EQ(NoticeTexts(),
                      QStringList{"Incapaz de crear nueva Area/Region. Areas o Regiones Vacias o Entrada Duplicada."})
                << typed;
            EXPECT_EQ(Count("tAreaRegionAvailable"), rowWritten ? 1 : 0) << typed;
        }
    }
}

// Names each instance with DefaultAreaRegionNameRow for the two values Written and
// ListedByTheRead.
INSTANTIATE_TEST_SUITE_P(DefaultAreaRegion, DefaultAreaRegionNamingTest,
                         ::testing::Values(DefaultAreaRegionRow::Written, DefaultAreaRegionRow::ListedByTheRead),
                         DefaultAreaRegionRowName);

TEST_F(AreaRegionNamingTest, AFailedAdditionIsToldAndTheNameStillHandedOver)
{
    // Closing the database makes the insert fail.
    document->CloseDatabase();
    const NewAreaOutcome outcome = AreaRegionNaming::AddNewArea(*document, QStringLiteral("Norte"));
    EXPECT_TRUE(outcome.close);
    // Even after the failure, the refusal notice is shown, the dialog closes and the typed name is
    // still handed over.
    EXPECT_TRUE(outcome.handOver);
    EXPECT_EQ(NoticeTexts(),
              QStringList{"Incapaz de crear nueva Area/Region. Areas o Regiones Vacias o Entrada Duplicada."});
}

// Rename asks a question first and acts only on a Yes. Its notices build up across the whole test
// and are checked together at the end.
TEST_F(AreaRegionNamingTest, RenamesAfterYesAndTellsEachOutcome)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')");

    // No changes nothing.
    ui.answers.enqueue(UserInterface::Answer::No);
    // A No answer returns done false and shows no notice, so the final list has no entry for it.
    EXPECT_FALSE(AreaRegionNaming::Rename(*document, "Norte", "Levante").done);
    EXPECT_EQ(ui.questions, QStringList{QString::fromUtf8("¿Reemplazar Norte con Levante?")});
    EXPECT_TRUE(ui.notices.isEmpty());

    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_TRUE(AreaRegionNaming::Rename(*document, "Norte", "Levante").done);
    // A rename rewrites the area held by the logger rows in tNoctal and also writes the new name's
    // row in tAreaRegionAvailable.
    EXPECT_EQ(Sql("SELECT Database FROM tNoctal").toString(), "Levante");
    EXPECT_EQ(Areas("Levante"), 1);

    // The name is taken without the blanks around it.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // The new name is trimmed before the question is asked, so the question names "Poniente".
    const AreaRegionNaming::RenameOutcome trimmed = AreaRegionNaming::Rename(*document, "Levante", " Poniente  ");
    EXPECT_TRUE(trimmed.done);
    EXPECT_EQ(trimmed.newName, "Poniente");
    EXPECT_EQ(ui.questions.last(), QString::fromUtf8("¿Reemplazar Levante con Poniente?"));
    EXPECT_EQ(Sql("SELECT Database FROM tNoctal").toString(), "Poniente");
    EXPECT_EQ(Areas("Poniente"), 1);

    ui.answers.enqueue(UserInterface::Answer::Yes);
    // "Tavrin" has no loggers and no row here, so it is refused as an empty area even after a Yes.
    EXPECT_FALSE(AreaRegionNaming::Rename(*document, "Tavrin", "Centro").done);
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // "Oeste" is unknown, so it is refused with the notice that keeps the old name.
    EXPECT_FALSE(AreaRegionNaming::Rename(*document, "Oeste", "Centro").done);
    EXPECT_EQ(NoticeTexts(),
              QStringList({"Nombre Area/Region actualizada a Levante.", "Nombre Area/Region actualizada a Poniente.",
                           "Actualizacion no realizada. Una Area/Region vacia no puede ser renombrada.",
                           "Actualizacion NO realizada. El nombre del Area/Region permanece como Oeste."}));
}

TEST_F(AreaRegionNamingTest, ABlankNameOrAnotherAreasNameIsRefusedWithoutAsking)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Sur"));
    Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('Sur'), ('Este')");
    const QString refused = "Actualizacion NO realizada. El nombre del Area/Region permanece como Norte.\n\nEl "
                            "nuevo nombre esta vacio o ya es el de otra Area/Region.";
    // An area known only by its loggers counts as much as a listed one.
    Sql("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('33333333', 'Oeste', '33333333 (a)')");
    // Each candidate is refused before any question is asked. The list covers an empty name,
    // blanks only, another area in any case or with blanks around it, a listed area with no
    // loggers ("Este"), and an area known only by its loggers ("oeste").
    for (const char* name : {"", "  ", "Sur", "SUR", " Sur ", "Este", "oeste"}) {
        ui.notices.clear();
        EXPECT_FALSE(AreaRegionNaming::Rename(*document, "Norte", QString::fromLatin1(name)).done) << name;
        EXPECT_EQ(NoticeTexts(), QStringList{refused}) << name;
        // value(0) returns a default notice when none was shown, so a missing notice makes this
        // check fail rather than crash.
        EXPECT_EQ(ui.notices.value(0).icon, UserInterface::Icon::Warning) << name;
    }
    EXPECT_TRUE(ui.questions.isEmpty());
    // After all the refusals, the single Norte logger and the rows for Norte and Sur are
    // unchanged.
    EXPECT_EQ(Count("tNoctal", "Database = 'Norte' COLLATE BINARY"), 1);
    EXPECT_EQ(Areas("Norte"), 1);
    EXPECT_EQ(Areas("Sur"), 1);

    // Another case of its own name is still the same area/region.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // A change of case alone is accepted after a Yes, and the logger row takes the new spelling.
    EXPECT_TRUE(AreaRegionNaming::Rename(*document, "Norte", "NORTE").done);
    EXPECT_EQ(Count("tNoctal", "Database = 'NORTE' COLLATE BINARY"), 1);

    // The database refuses them too, whoever asks.
    EXPECT_FALSE(document->RenameAreaRegion(QStringLiteral("NORTE"), QStringLiteral("Sur")));
    EXPECT_FALSE(document->RenameAreaRegion(QStringLiteral("NORTE"), QString()));
    EXPECT_EQ(Count("tNoctal", "Database = 'NORTE' COLLATE BINARY"), 1);
}

TEST_F(AreaRegionNamingTest, EventNotesAreSavedWhenChangedOrEmpty)
{
    // Seeds event 7 with stored notes "Fuga".
    Sql("INSERT INTO tHistory (EventID, LocationRef, Notes) VALUES (7, 'L1', 'Fuga')");
    EventNotes::Save(*document, 7, QStringLiteral("Fuga"), QStringLiteral("Fuga"));
    EventNotes::Save(*document, 7, QStringLiteral("Fuga"), QStringLiteral("Fuga reparada"));
    // Equal notes and changed notes are saved in turn. The changed text is what ends up stored.
    EXPECT_EQ(Sql("SELECT Notes FROM tHistory").toString(), "Fuga reparada");

    // Empty stored notes are written even when nothing was typed.
    Sql("UPDATE tHistory SET Notes = 'x'");
    EventNotes::Save(*document, 7, QString(), QString());
    // Saving empty notes for the event writes NULL over the 'x' placed there, and no notice
    // appears.
    EXPECT_TRUE(Sql("SELECT Notes FROM tHistory").isNull());
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(AreaRegionNamingTest, AFailedNotesSaveIsShownAndLogged)
{
    // Event 99 has no row, so saving its notes fails.
    EventNotes::Save(*document, 99, QString(), QStringLiteral("Nada"));
    ASSERT_EQ(ui.notices.size(), 1);
    // The reason follows the fixed prefix, and the %s placeholder is replaced in the shown text.
    EXPECT_TRUE(ui.notices[0].text.startsWith("Fallo al actualizar notas.\n\nMotivo: "));
    EXPECT_FALSE(ui.notices[0].text.endsWith("%s"));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Error);
    // The error notice is shown with seconds 0.
    EXPECT_EQ(ui.notices[0].seconds, 0);
    // The error log line is expected to hold the message template with its %s and OnOK as the
    // source.
    EXPECT_TRUE(ErrorLog().contains("|UND|OnOK|Fallo al actualizar notas.  Motivo: %s|"));
}

} // namespace
