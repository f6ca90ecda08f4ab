// Adding, modifying and moving loggers, and the logger status, as their
// dialogs do it: rows written, notices, activity lines and hints.

#include "Core/Dialogs/AddLoggerCommand.h"
#include "Core/Dialogs/ModifyLoggerForm.h"
#include "Core/Dialogs/MoveLoggerCommand.h"
#include "Core/Dialogs/NoctalStatusForm.h"
#include "Core/Dialogs/PipeSensitivityAuthorisation.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include "Core/Dialogs/DialogFixture.h"

namespace {

class LoggerAdministrationTest : public DialogFixture
{
protected:
    // Builds an eight-character logger whose address, notes and repeater number differ from the
    // fixture's defaults, so a test can tell written values from copied ones; sensitivityIndex is
    // left for each test to set.
    LoggerFields NewLogger(const QString& serial)
    {
        LoggerFields fields;
        fields.serial = serial;
        fields.locationNumber = QStringLiteral("42");
        fields.address1 = QStringLiteral("Avenida Sur 3");
        fields.address2 = QStringLiteral("Esquina");
        fields.notes = QStringLiteral("Nuevo");
        fields.repeaterNumber = QStringLiteral("+34600111222");
        return fields;
    }
    // Reads one column of the tNoctal row found by its serial-and-alphabet key, as text; the
    // column name is placed into the query text and only the key is bound.
    QString Column(const QString& column, const QString& alphabet)
    {
        return Sql(QStringLiteral("SELECT %1 FROM tNoctal WHERE Serial_Alphabet = ?").arg(column), {alphabet})
            .toString();
    }
    // Makes every later authorisation dialog return accepted with the given code marked, so
    // Authorise() runs without typing; the answer stays in place until a test replaces it.
    void AnswerAuthorisation(QLatin1String code)
    {
        ui.dialogAnswers[DialogName::PipeSensitivityAuthorisation] = [code](const DialogRequest&) {
            return DialogResult{true, {{code, true}}};
        };
    }
};

TEST_F(LoggerAdministrationTest, AddsALoggerOfEightDigitsUnderItsNextAlphabet)
{
    // The fixture logger "12345678 (a)" already exists in Norte, so adding the same serial to Sur
    // must take the next alphabet, "(b)".
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    AddLoggerCommand command(*document, QStringLiteral("Sur"));
    LoggerFields fields = NewLogger(QStringLiteral("12345678"));
    // Index 0 is the list's first entry and is stored as setting 5; in every pair these tests
    // check, setting equals index plus 5 (0→5, 5→10, 10→15, 20→25).
    fields.sensitivityIndex = 0;
    ASSERT_EQ(command.Add(fields), AddLoggerCommand::Outcome::Added);
    EXPECT_EQ(command.GetResultLine(), QString::fromUtf8("12345678 (b) añadido a Sur"));
    EXPECT_EQ(Column("Database", "12345678 (b)"), "Sur");
    EXPECT_EQ(Column("SensitivityFilter", "12345678 (b)"), "5");
    EXPECT_EQ(Column("SMSRepeaterTEL", "12345678 (b)"), "+34600111222");
    // The older alphabet's row is kept, but it is marked inactive once the serial is added again.
    EXPECT_EQ(Column("LoggerActivityStatus", "12345678 (a)"), "INACTIVE");
    // No history comes with a logger added by hand.
    EXPECT_EQ(Count("tNoctalHistory"), 0);
    // Hints are recorded as hexadecimal texts, so the id is formatted in base 16 to match.
    EXPECT_TRUE(HintsSent().contains(QString::number(HINT_LOGGERS_CHANGED, 16)));
}

TEST_F(LoggerAdministrationTest, RefusesASerialThatIsNotEightCharactersLong)
{
    AddLoggerCommand command(*document, QStringLiteral("Sur"));
    // Seven, nine and zero characters: the short, long and empty serials each give exactly one
    // warning notice, and no row is written.
    for (const char* serial : {"1234567", "123456789", ""}) {
        // Cleared on each pass so that the size check sees only this attempt's notice.
        ui.notices.clear();
        EXPECT_EQ(command.Add(NewLogger(QString::fromLatin1(serial))), AddLoggerCommand::Outcome::WrongSerialLength);
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text, "ERROR: Longitud Numero Serie Incorrecta.");
        EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    }
    EXPECT_EQ(Count("tNoctal"), 0);
}

// The fields filter typing, not a paste: what is kept must be what the
// reports give (8 decimal digits), a setting of the list and "+" and digits.
TEST_F(LoggerAdministrationTest, RefusesFieldsNotOfTheirForm)
{
    AddLoggerCommand command(*document, QStringLiteral("Sur"));
    struct Case
    {
        const char* serial;
        int sensitivityIndex;
        const char* repeaterNumber;
        int message;
    } cases[] = {
        {"1'%_;/\\\"", 10, "+34600111222", IDS_SERIAL_NOT_VALID},
        {"1234 678", 10, "+34600111222", IDS_SERIAL_NOT_VALID},
        {"12345678", 999, "+34600111222", IDS_PIPE_SENSITIVITY_NOT_VALID},
        {"12345678", 21, "+34600111222", IDS_PIPE_SENSITIVITY_NOT_VALID},
        {"12345678", -1, "+34600111222", IDS_PIPE_SENSITIVITY_NOT_VALID},
        {"12345678", 10, "+34 600 111 222", IDS_REPEATER_TEL_NOT_VALID},
    };
    for (const Case& c : cases) {
        // The three sensitivity cases share one serial, so the trace alone cannot tell them apart;
        // the expected message id is what separates a failure among them.
        SCOPED_TRACE(c.serial);
        ui.notices.clear();
        LoggerFields fields = NewLogger(QString::fromLatin1(c.serial));
        fields.sensitivityIndex = c.sensitivityIndex;
        fields.repeaterNumber = QString::fromLatin1(c.repeaterNumber);
        // Each refusal returns NotValid with one notice; the loop ends with tNoctal still empty.
        EXPECT_EQ(command.Add(fields), AddLoggerCommand::Outcome::NotValid);
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text, StringTable::Text(c.message));
    }
    EXPECT_EQ(Count("tNoctal"), 0);

    // The list's last entry and an empty repeater number are kept.
    LoggerFields fields = NewLogger(QStringLiteral("00012345"));
    // Index 20, the last entry, maps to setting 25, and an empty repeater number passes the check.
    fields.sensitivityIndex = 20;
    fields.repeaterNumber.clear();
    EXPECT_EQ(command.Add(fields), AddLoggerCommand::Outcome::Added);
    EXPECT_EQ(Column("SensitivityFilter", "00012345 (a)"), "25");
}

TEST_F(LoggerAdministrationTest, AFailedAdditionIsToldWithOneText)
{
    // With the database closed the addition cannot be made; the test checks that this failure
    // gives the Refused outcome, a single notice text and no result line.
    document->CloseDatabase();
    AddLoggerCommand command(*document, QStringLiteral("Sur"));
    EXPECT_EQ(command.Add(NewLogger(QStringLiteral("12345678"))), AddLoggerCommand::Outcome::Refused);
    EXPECT_EQ(NoticeTexts(), QStringList{"Error: El Noctal ya existe en la Base de Datos Actual."});
    EXPECT_TRUE(command.GetResultLine().isEmpty());
}

TEST_F(LoggerAdministrationTest, ModifyReadsTheLoggerByAlphabetAlone)
{
    // Creates the logger with alphabet "a" and setting 12; the form then receives only the
    // alphabet key, with no serial or database.
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"), "a", 12);
    ModifyLoggerForm form(*document);
    form.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    const LoggerFields fields = form.Load();
    EXPECT_EQ(fields.serial, "12345678");
    EXPECT_EQ(fields.address1, "Calle Mayor 1");
    EXPECT_EQ(fields.activityStatus, "ACTIVE");
    // Stored setting 12 is shown as list index 7, which is 12 - 5.
    EXPECT_EQ(fields.sensitivityIndex, 7);
    // Month, day and year are held without leading zeros, month first, although the logs and
    // status rows print the day first.
    EXPECT_EQ(QStringList({fields.month, fields.day, fields.year}), QStringList({"5", "7", "2009"}));
    // With no access code given the sensitivity list is locked, and the authorise button is
    // offered.
    EXPECT_FALSE(form.IsListEnabled());
    EXPECT_TRUE(form.IsAuthoriseShown());
}

TEST_F(LoggerAdministrationTest, ASavedChangeIsLoggedBeforeAndAfterAndRecountsTheLeakState)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    // One history day with level 40 and spread 20, recorded as no leak, lets the recount after
    // saving be checked against the new threshold.
    Sql("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Level, Spread, Status) VALUES ('12345678 (a)', "
        "'2009-05-12 00:00:00', 40, 20, 'No Leak')");
    ModifyLoggerForm form(*document);
    form.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    // Serial and database are set as well, because the activity line names both of them.
    form.SetSerial(QStringLiteral("12345678"));
    form.SetDatabase(QStringLiteral("Norte"));
    LoggerFields fields = form.Load();
    // The higher code unlocks the list for this form only: the authorise button stays visible but
    // disabled, and the shared setting is left off.
    AnswerAuthorisation(DialogInput::HigherCode);
    form.Authorise();
    EXPECT_TRUE(form.IsListEnabled());
    EXPECT_TRUE(form.IsAuthoriseShown());
    EXPECT_FALSE(form.IsAuthoriseEnabled());
    fields.sensitivityIndex = 5; // 125%, n = 10
    fields.notes = QStringLiteral("Revisado");
    ASSERT_TRUE(form.Save(fields));

    EXPECT_EQ(Column("SensitivityFilter", "12345678 (a)"), "10");
    EXPECT_EQ(Column("AdditionalInformation", "12345678 (a)"), "Revisado");
    // Two lines are expected: the before-and-after record of the logger, then the leak-state
    // recount; the text is split on CRLF and empty parts are dropped.
    const QStringList lines = ActivityLog().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(
        "|OnVardelModify|UpdateNoctalStatusDetails|Area/Region: Norte, Numero Serie: 12345678 (a), Serie Noctal: "
        "12345678| (Configuracion Original) ID Localizacion: 17, Direccion1: Calle Mayor 1, Direccion2: Portal 2, "
        "Notas: Junto al hidrante, Fecha: 07/05/09, Telefono: , Estado Actividad: ACTIVE, Sensibilidad Tub: 100%| "
        "(Configuracion Actualizada) Localizacion ID: 17, Direccion1: Calle Mayor 1,  Direccion2: Portal 2, Notas: "
        "Revisado, Fecha: 07/05/09, SMS Tel: , Estado Actividad: ACTIVE Sensibilidad Tub: 125% "))
        << qPrintable(lines[0]);
    // 40 - 20 is a leak day above the new threshold of 10.
    EXPECT_TRUE(lines[1].contains("|CModifyLogger::OnOK()|UpdateLeakStateMonitorTablePlusActivityLog|"));
    // Level minus spread is 40 - 20 = 20, which is above setting 10, so the monitor counts one day
    // in leak.
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 1);
    EXPECT_TRUE(HintsSent().contains(QString::number(HINT_LOGGERS_CHANGED, 16)));
    // The higher code unlocks this dialog only.
    EXPECT_FALSE(app.GetSettings().IsPipeSensitivityChangesEnabled());
}

TEST_F(LoggerAdministrationTest, TheStoredSensitivityChangesOnlyThroughTheUnlockedList)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    // Opens the given form on the fixture logger by its alphabet key alone and returns the loaded
    // fields.
    const auto open = [this](ModifyLoggerForm& form) {
        form.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
        return form.Load();
    };
    // Settings the list cannot show select no entry and survive any OK.
    for (const int stored : {2, 4, 26, 30}) {
        // Settings 2 and 4 lie below setting 5 (index 0), and 26 and 30 lie above 25 (index 20),
        // so none of them has a list entry.
        Sql("UPDATE tNoctal SET SensitivityFilter = ?", {stored});
        ModifyLoggerForm form(*document);
        const LoggerFields fields = open(form);
        // Index -1 means that no entry is selected.
        EXPECT_EQ(fields.sensitivityIndex, -1) << stored;
        // Saving with index -1 on a locked list must leave the stored value exactly as it was.
        ASSERT_TRUE(form.Save(fields));
        EXPECT_EQ(Column("SensitivityFilter", "12345678 (a)"), QString::number(stored));
    }

    // A locked list changes nothing, whatever entry reaches it.
    Sql("UPDATE tNoctal SET SensitivityFilter = 15");
    ModifyLoggerForm locked(*document);
    LoggerFields fields = open(locked);
    // Setting 15 loads as index 10; no code was given, so moving the index to 0 must not reach the
    // row.
    EXPECT_EQ(fields.sensitivityIndex, 10);
    fields.sensitivityIndex = 0;
    ASSERT_TRUE(locked.Save(fields));
    EXPECT_EQ(Column("SensitivityFilter", "12345678 (a)"), "15");

    // Unlocked by the access code, the chosen entry is stored.
    Sql("UPDATE tNoctal SET SensitivityFilter = 30");
    ModifyLoggerForm unlocked(*document);
    fields = open(unlocked);
    AnswerAuthorisation(DialogInput::HigherCode);
    unlocked.Authorise();
    // After unlocking, a save that still carries index -1 keeps the out-of-list value 30; only a
    // real entry replaces it.
    ASSERT_TRUE(unlocked.Save(fields));
    EXPECT_EQ(Column("SensitivityFilter", "12345678 (a)"), "30");
    fields.sensitivityIndex = 0;
    ASSERT_TRUE(unlocked.Save(fields));
    // Index 0, chosen on the unlocked list, stores setting 5.
    EXPECT_EQ(Column("SensitivityFilter", "12345678 (a)"), "5");
}

TEST_F(LoggerAdministrationTest, AnAddressEditKeepsTheLeakRunTheListsShow)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    // Seven loud days, newest first; the logger itself judged the newest and
    // the two oldest as leak, and the lists show them so at setting 15.
    const QStringList statuses{"Leak", "No Leak", "No Leak", "No Leak", "No Leak", "Leak", "Leak"};
    // Day 0 is the newest; each day has level 40 and spread 10, so every day is loud whatever
    // status it was given.
    for (int day = 0; day < statuses.size(); ++day)
        Sql("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Level, Spread, Status) VALUES ('12345678 (a)', ?, 40, "
            "10, ?)",
            {QDateTime(QDate(2009, 5, 12 - day), QTime(0, 0)), statuses[day]});
    // Presets the monitor to a one-day leak that starts and ends at the newest record, as the
    // lists show it.
    Sql("UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = 1, LeakStartDate = '2009-05-12 00:00:00', "
        "LeakLastRecordDate = '2009-05-12 00:00:00'");

    ModifyLoggerForm form(*document);
    form.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    LoggerFields fields = form.Load();
    fields.address1 = QStringLiteral("Calle Nueva 9");
    // Only the address changes, so the save must leave the preset monitor row alone and log no
    // recount.
    ASSERT_TRUE(form.Save(fields));

    EXPECT_EQ(Column("Address1", "12345678 (a)"), "Calle Nueva 9");
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 1);
    EXPECT_FALSE(ActivityLog().contains("UpdateLeakStateMonitorTablePlusActivityLog"));
}

TEST_F(LoggerAdministrationTest, TheLowerCodeUnlocksChangesForGoodOnceSaved)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    ModifyLoggerForm form(*document);
    form.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    const LoggerFields fields = form.Load();
    // The lower code unlocks the list and removes the authorise button. The setting that keeps
    // changes unlocked for later forms is written only when this form is saved.
    AnswerAuthorisation(DialogInput::LowerCode);
    form.Authorise();
    EXPECT_TRUE(form.IsListEnabled());
    EXPECT_FALSE(form.IsAuthoriseShown());
    EXPECT_FALSE(app.GetSettings().IsPipeSensitivityChangesEnabled());
    ASSERT_TRUE(form.Save(fields));
    EXPECT_TRUE(app.GetSettings().IsPipeSensitivityChangesEnabled());

    // A new form reads that setting on Load, so its list opens unlocked and no button is shown.
    ModifyLoggerForm next(*document);
    next.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    next.Load();
    EXPECT_TRUE(next.IsListEnabled());
    EXPECT_FALSE(next.IsAuthoriseShown());
}

TEST_F(LoggerAdministrationTest, AnInstallationDateThatFailsTheCheckKeepsTheDialogOpen)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    const struct
    {
        const char* month;
        const char* day;
        const char* year;
    } wrong[] = {{"5", "7", "209"},   {"", "7", "2009"},  {"5", "123", "2009"}, {"5", "32", "2009"},
                 {"13", "7", "2009"}, {"5", "7", "1979"}, {"5", "0", "2009"}};
    // The cases are a three-digit year, an empty month, a three-digit day, day 32, month 13, year
    // 1979 and day 0. Each builds a fresh form, so one failure leaves no state for the next case.
    for (const auto& date : wrong) {
        ModifyLoggerForm form(*document);
        form.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
        LoggerFields fields = form.Load();
        fields.month = QString::fromLatin1(date.month);
        fields.day = QString::fromLatin1(date.day);
        fields.year = QString::fromLatin1(date.year);
        ui.notices.clear();
        // A false return keeps the dialog open, and the only notice is the date-format text.
        EXPECT_FALSE(form.Save(fields)) << date.month << "/" << date.day << "/" << date.year;
        EXPECT_EQ(NoticeTexts(), QStringList{"Formato Fecha Incorrecto"});
    }
    // A logger that is not found has no date and cannot be saved.
    ModifyLoggerForm missing(*document);
    // No row has this key, so Load gives fields without a date, and Save fails before it writes or
    // logs anything.
    missing.SetSerialAlphabet(QStringLiteral("87654321 (a)"));
    EXPECT_FALSE(missing.Save(missing.Load()));
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(LoggerAdministrationTest, MovesALoggerWithItsData)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    // The history row also carries serial and database, so the test can check that a move with
    // data keeps it under the same alphabet key.
    Sql("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Level, Spread, Status) VALUES "
        "('12345678', 'Norte', '12345678 (a)', '2009-05-12 00:00:00', 40, 20, 'Leak')");
    MoveLoggerCommand command(*document, QStringLiteral("12345678 (a)"), QStringLiteral("Norte"));
    // With false the existing row moves with its data: its database changes in place, the history
    // row stays, and no notice is shown.
    EXPECT_EQ(command.Move(QStringLiteral("Sur"), false), "Sur");
    EXPECT_EQ(Column("Database", "12345678 (a)"), "Sur");
    EXPECT_EQ(Count("tNoctalHistory", "Serial_Alphabet = '12345678 (a)'"), 1);
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(LoggerAdministrationTest, MovingWithoutDataStartsTheLoggerAfreshForSerialsOfAnyLength)
{
    // Five, eight and ten characters: a move does not apply the eight-character rule that adding
    // does.
    for (const char* text : {"12345", "12345678", "1234567890"}) {
        const QString serial = QString::fromLatin1(text);
        AddLogger(serial, QStringLiteral("Norte"));
        // A repeater number and a linked-details row let the test check that these details follow
        // the logger to its new alphabet and region.
        Sql("UPDATE tNoctal SET SMSRepeaterTEL = '+34600111222' WHERE Serial = ?", {serial});
        Sql("INSERT INTO tSMSRepeaterLinkedNoctalLoggerUniqueDetails (NoctalAreaRegion, NoctalSerial, "
            "SMSRepeaterTelNumber, Address1, Address2, Notes, NoctalSerialAlphabet) VALUES ('Norte', ?, "
            "'+34600111222', 'Calle', 'Portal', 'Nota', ?)",
            {serial, serial + " (a)"});
        ui.notices.clear();
        MoveLoggerCommand command(*document, serial + " (a)", QStringLiteral("Norte"));
        // With true, the old row stays in Norte as inactive and a new "(b)" row is added to Sur,
        // active and with the old address. The only notice is the addition's own text.
        EXPECT_EQ(command.Move(QStringLiteral("Sur"), true), "Sur");
        EXPECT_EQ(Column("LoggerActivityStatus", serial + " (a)"), "INACTIVE");
        EXPECT_EQ(Column("Database", serial + " (a)"), "Norte");
        EXPECT_EQ(Column("Database", serial + " (b)"), "Sur");
        EXPECT_EQ(Column("LoggerActivityStatus", serial + " (b)"), "ACTIVE");
        EXPECT_EQ(Column("Address1", serial + " (b)"), "Calle Mayor 1");
        EXPECT_EQ(NoticeTexts(), QStringList{QString::fromUtf8("%1 añadido a Sur").arg(serial)});
        EXPECT_EQ(Count("tSMSRepeaterLinkedNoctalLoggerUniqueDetails",
                        "NoctalSerialAlphabet = ? AND NoctalAreaRegion = 'Sur' AND Notes = 'Nota'", {serial + " (b)"}),
                  1);
    }
}

TEST_F(LoggerAdministrationTest, AMoveWithoutDataWhoseAdditionFailsChangesNothingAndSaysWhy)
{
    struct Case
    {
        const char* name;
        const char* fault;
        const char* reason;
    };
    // Two ways that the addition inside a move can fail: the serial already belongs to a working
    // unit in tKalvo, or a trigger aborts the leak-state insert.
    const Case cases[] = {
        {"serial of a working unit", "INSERT INTO tKalvo (LocationRef, SerialNumber) VALUES ('L1', '12345678')",
         "Unit serial number is already in database"},
        {"leak-state row refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON tNoctalLeakStateMonitor BEGIN SELECT RAISE(ABORT, 'lleno'); END",
         "Error Interno Base Datos - Fallo al abrir conjunto de datos"},
    };
    for (const Case& c : cases) {
        // Logger, monitor, unit rows and the trigger are cleared, so each case starts from the one
        // fixture logger.
        Sql("DELETE FROM tNoctal");
        Sql("DELETE FROM tNoctalLeakStateMonitor");
        Sql("DELETE FROM tKalvo");
        Sql("DROP TRIGGER IF EXISTS refuse");
        AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
        Sql(QString::fromLatin1(c.fault));
        ui.notices.clear();
        MoveLoggerCommand command(*document, QStringLiteral("12345678 (a)"), QStringLiteral("Norte"));
        EXPECT_TRUE(command.Move(QStringLiteral("Sur"), true).isEmpty()) << c.name;
        // Nothing changes: there is still one logger row, it is still active, and so is its
        // leak-state row.
        EXPECT_EQ(Count("tNoctal"), 1) << c.name;
        EXPECT_EQ(Column("LoggerActivityStatus", "12345678 (a)"), "ACTIVE") << c.name;
        EXPECT_EQ(Count("tNoctalLeakStateMonitor", "LoggerStatus = 'ACTIVE'"), 1) << c.name;
        // All notices are joined with '|', so any second notice would break the match; the reason
        // follows a blank line.
        EXPECT_EQ(NoticeTexts().join(u'|').toStdString(),
                  "Fallo al mover el Noctal 12345678 (a) a Sur. No se ha hecho ningun cambio.\n\nMotivo: "
                      + std::string(c.reason))
            << c.name;
    }
}

TEST_F(LoggerAdministrationTest, AMoveWithoutAChoiceMovesNothing)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    MoveLoggerCommand command(*document, QStringLiteral("12345678 (a)"), QStringLiteral("Norte"));
    // An empty target returns empty, leaves the row active and adds no row.
    EXPECT_TRUE(command.Move(QString(), true).isEmpty());
    EXPECT_EQ(Column("LoggerActivityStatus", "12345678 (a)"), "ACTIVE");
    EXPECT_EQ(Count("tNoctal"), 1);
}

TEST_F(LoggerAdministrationTest, StatusShowsTheTenRowsOfALoggerFoundByAlphabet)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"), "a", 12);
    NoctalStatusForm form(*document);
    form.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    // Each row pairs a label with its value and is compared in order; the repeater rows are empty
    // because the logger has no repeater number.
    const QList<NoctalStatusForm::Row> rows = form.Load();
    const QList<NoctalStatusForm::Row> expected = {
        {"Estado Noctal", "ACTIVE"},
        {"Numero Serie", "12345678"},
        {"Nombre Base Datos", "Norte"},
        {"Numero Localizacion", "17"},
        {"Direccion 1", "Calle Mayor 1"},
        {"Direccion 2", "Portal 2"},
        {"Sensibilidad Tub.", "Plastico 115%"},
        {"Instalado", "07/05/09"},
        {"Numero Telefono Repetidor SMS", ""},
        {"Serie Repetidor", ""},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(form.GetNotes(), "Junto al hidrante");
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(LoggerAdministrationTest, StatusNamesTheRepeaterOrWaitsForItsConfiguration)
{
    // Setting 13 shows as "110% A medida", and a configuration row with the logger's repeater
    // number puts that repeater's serial in the last row.
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"), "a", 13);
    Sql("UPDATE tNoctal SET SMSRepeaterTEL = '+34600111222'");
    Sql("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, SMSTelNumber) VALUES ('SR-77', '+34600111222')");
    NoctalStatusForm known(*document);
    known.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    QList<NoctalStatusForm::Row> rows = known.Load();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[6].second, "110% A medida");
    EXPECT_EQ(rows[9].second, "SR-77");

    // A number without any configuration row, the query sent before and
    // the automatic query on.
    Sql("DELETE FROM tSMSRepeaterConfiguration");
    // With the configuration row gone, a monitor row for the number and the automatic query
    // switched on make the form show an information notice and leave the serial row empty.
    Sql("INSERT INTO tKSRAutoConfigMsgSentMonitor (SMSTelNumber, DateConfigMsgSent) VALUES ('+34600111222', "
        "'2024-05-13 10:00:00')");
    app.m_bAutoSendGetConfig = 1;
    NoctalStatusForm waiting(*document);
    waiting.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    rows = waiting.Load();
    EXPECT_TRUE(rows[9].second.isEmpty());
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text,
              "Numero Serie Sendra no disponible. A la espera de respuesta del SNet con numero "
              "SIM +34600111222 al mensaje GET CONFIG enviado anteriormente.");
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Information);
}

TEST_F(LoggerAdministrationTest, StatusOfAMissingLoggerIsEmptyAndLogged)
{
    NoctalStatusForm form(*document);
    form.SetSerialAlphabet(QStringLiteral("87654321 (a)"));
    // For an unknown key, Load returns no rows and writes an error-log line; a later SaveNotes
    // logs no activity.
    EXPECT_TRUE(form.Load().isEmpty());
    EXPECT_TRUE(ErrorLog().contains("|NLSD|OnInitDialog|Fallo al leer estado Noctal desde Base Datos.|"));
    form.SaveNotes(QString());
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(LoggerAdministrationTest, StatusSavesOnlyChangedNotes)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    NoctalStatusForm form(*document);
    form.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    form.SetSerial(QStringLiteral("12345678"));
    form.SetAreaRegion(QStringLiteral("Norte"));
    form.Load();
    // The same text as stored writes nothing, logs nothing and sends no hint.
    form.SaveNotes(QStringLiteral("Junto al hidrante"));
    EXPECT_TRUE(ActivityLog().isEmpty());
    EXPECT_TRUE(view.hints.isEmpty());

    // The comparison is case-sensitive: changing only the first letter's case counts as a change,
    // which is saved, logged with the old and new notes, and hinted once.
    form.SaveNotes(QStringLiteral("junto al hidrante"));
    EXPECT_EQ(Column("AdditionalInformation", "12345678 (a)"), "junto al hidrante");
    EXPECT_TRUE(ActivityLog().contains(
        "|CLocationPane::ShowNoctalStatus|CNoctalStatusDialog::OnOK() |Area/Region: Norte,  Alfabeto Noctal Serie: "
        "12345678 (a),  Serie Noctal: 12345678 | Notas Original: Junto al hidrante | Notas Actualizado: junto al "
        "hidrante"));
    EXPECT_EQ(HintsSent(), QStringList{QString::number(HINT_LOGGERS_CHANGED, 16)});
}

TEST_F(LoggerAdministrationTest, TheAuthorisationTellsWhichCodeWasTyped)
{
    using PipeSensitivityAuthorisation::Outcome;
    const CoreServices services = app.Services();
    // A valid code returns its outcome, Lower or Higher, at once, and no question is asked.
    EXPECT_EQ(PipeSensitivityAuthorisation::Submit(services, "938274"), Outcome::Lower);
    EXPECT_EQ(PipeSensitivityAuthorisation::Submit(services, "564738291"), Outcome::Higher);
    EXPECT_TRUE(ui.questions.isEmpty());
    // One Yes is queued. The first wrong code takes it and returns TryAgain; the empty code then
    // finds no Yes and the dialog closes. Both ask the same question, so two are recorded.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_EQ(PipeSensitivityAuthorisation::Submit(services, "1234"), Outcome::TryAgain);
    EXPECT_EQ(PipeSensitivityAuthorisation::Submit(services, ""), Outcome::Closed);
    EXPECT_EQ(ui.questions,
              QStringList(2, QString::fromUtf8("Clave Introducida Incorrecta. ¿Quiere intentarlo de nuevo?")));
}

} // namespace
