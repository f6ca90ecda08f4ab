// The manual leak-history entry, the area/region activation and the
// loggers-in-leak list: rows written, recounts, notices and the export.

#include "Core/Dialogs/AreaRegionActivationForm.h"
#include "Core/Dialogs/LoggersInLeakList.h"
#include "Core/Dialogs/ManualLeakHistoryForm.h"

#include "Core/Dialogs/DialogFixture.h"

#include <QFile>

namespace {

// One logger's serial with its alphabet suffix. SetUp adds it in "Norte", and the forms and
// history rows address it by this text.
const QString kAlphabet = QStringLiteral("12345678 (a)");

class LeakHistoryDialogsTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    }
    // The form is made once per test and reused, but its serial and area text are set again on
    // every call, so each Form() call works on the same logger.
    ManualLeakHistoryForm& Form()
    {
        if (!form)
            form = std::make_unique<ManualLeakHistoryForm>(*document);
        form->SetSerial(kAlphabet);
        form->SetText(QStringLiteral("Norte"));
        return *form;
    }
    // Joins one day's status, level, spread and entry kind with '|', so a single string compares
    // the whole row. Dates are stored as the ISO date followed by midnight.
    QString Status(const QDate& date)
    {
        return Sql("SELECT Status || '|' || Level || '|' || Spread || '|' || IsScheduledorUnScheduled FROM "
                   "tNoctalHistory WHERE Serial_Alphabet = ? AND Date = ?",
                   {kAlphabet, date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")})
            .toString();
    }

    std::unique_ptr<ManualLeakHistoryForm> form;
    const QDate day{2024, 5, 10};
};

// Level 40 with spread 24 differs by 16 and is stored as a leak day. Spread 25 gives 15, the
// logger's setting, and is stored as no leak.
TEST_F(LeakHistoryDialogsTest, AManualDayIsALeakDayFromADifferenceOfSixteen)
{
    const struct
    {
        QDate date;
        int level;
        int spread;
        const char* stored;
    } cases[] = {{{2024, 5, 10}, 40, 24, "Leak|40|24|Entrada Manual"},
                 {{2024, 5, 11}, 40, 25, "No Leak|40|25|Entrada Manual"}};
    for (const auto& item : cases) {
        // An empty CheckDay result means no history row exists yet for that date, so Confirm adds
        // a row rather than asking.
        EXPECT_TRUE(Form().CheckDay(item.date).isEmpty());
        EXPECT_EQ(Form().Confirm("564738291", item.level, item.spread, false), ManualLeakHistoryForm::Outcome::Done);
        EXPECT_EQ(Status(item.date), item.stored);
    }
    // One success notice is shown per entry, two in all.
    EXPECT_EQ(NoticeTexts(),
              QStringList(2, QString::fromUtf8("Entrada historico 12345678 (a) pedida añadida correctamente. ")));
    // The newest day (40 - 25) is no leak day at the logger's setting 15.
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 0);
    // Hints are recorded as hexadecimal text, so the constant is formatted in base 16 to match.
    EXPECT_TRUE(HintsSent().contains(QString::number(HINT_LOGGERS_CHANGED, 16)));
}

TEST_F(LeakHistoryDialogsTest, AStoredDayIsShownAndOverwrittenOnlyWhenTicked)
{
    // Enters 50/10, a difference of 40 and so a leak, storing the day that the later Form() calls
    // then find.
    Form().CheckDay(day);
    Form().Confirm("564738291", 50, 10, false);
    EXPECT_EQ(Form().GetDayText(),
              "Nivel y Dispersion existen para la fecha seleccionada.\nNivel = 50\nDispersion= 10");
    EXPECT_TRUE(Form().IsDayStored());
    // The recount after the entry counted the leak day.
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 1);
    EXPECT_TRUE(ActivityLog().contains("|CManualLeakHistoryEntry::UpdateLeakStateMonitorTableAfterManualEntry()|"));

    // Clearing the notices lets the next check count only what the unticked overwrite shows.
    ui.notices.clear();
    // Without the overwrite tick, the stored 50/10 row stays as it is and a warning notice says
    // so.
    Form().Confirm("564738291", 20, 10, false);
    EXPECT_EQ(Status(day), "Leak|50|10|Entrada Manual");
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].text.startsWith("Entrada historico 12345678 (a) no sobreescrita."));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);

    // With the tick the row becomes 20/10, a difference of 10 and so no leak, marked as a manual
    // overwrite. The recount then drops the run from 1 day to 0.
    Form().Confirm("564738291", 20, 10, true);
    EXPECT_EQ(Status(day), "No Leak|20|10|Sobreescritura Manual");
    EXPECT_EQ(Form().GetDayText(),
              "Nivel y Dispersion existen para la fecha seleccionada.\nNivel = 20\nDispersion= 10");
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 0);
}

TEST_F(LeakHistoryDialogsTest, AnOlderDayEnteredByHandLeavesARunInLeakAsItStands)
{
    // Seeds a three-day leak run from 10 to 12 May and the matching monitor row, so the entries
    // below can be checked not to disturb it.
    for (int date = 10; date <= 12; ++date)
        Sql("INSERT INTO tNoctalHistory (Serial_Alphabet, Database, Date, Level, Spread, Status) VALUES (?, 'Norte', "
            "?, 50, 10, 'Leak')",
            {kAlphabet, QDateTime(QDate(2024, 5, date), QTime(0, 0))});
    Sql("UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = 3, LeakStartDate = '2024-05-10 00:00:00', "
        "LeakLastRecordDate = '2024-05-12 00:00:00'");

    // A day of no leak, then a leak day behind it.
    for (const int level : {20, 60}) {
        SCOPED_TRACE(level);
        // Both dates lie before the start of the run. The first is no leak (20 - 10 = 10) and the
        // second a leak (60 - 10 = 50), and neither changes the duration or the dates of the run.
        const QDate older = level == 20 ? QDate(2024, 5, 1) : QDate(2024, 4, 30);
        EXPECT_TRUE(Form().CheckDay(older).isEmpty());
        EXPECT_EQ(Form().Confirm("564738291", level, 10, false), ManualLeakHistoryForm::Outcome::Done);
        EXPECT_EQ(Sql("SELECT [Duration in Leak] || ' ' || LeakStartDate || ' ' || LeakLastRecordDate FROM "
                      "tNoctalLeakStateMonitor")
                      .toString(),
                  "3 2024-05-10 00:00:00 2024-05-12 00:00:00");
        // The logger stays in the leak list after each older entry.
        EXPECT_EQ(LoggersInLeakList::Fill(*document, QString()).size(), 1);
    }
    // Neither older entry ran the recount that writes this activity-log entry.
    EXPECT_FALSE(ActivityLog().contains("UpdateLeakStateMonitorTablePlusActivityLog"));
}

TEST_F(LeakHistoryDialogsTest, OnlyTheHigherCodeOpensTheHistory)
{
    Form().CheckDay(day);
    // Queues a Yes for the question this code raises, which makes Confirm return TryAgain. The
    // empty code then gives Close, two questions are asked in all, and no history row is written.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_EQ(Form().Confirm("938274", 50, 10, false), ManualLeakHistoryForm::Outcome::TryAgain);
    EXPECT_EQ(Form().Confirm("", 50, 10, false), ManualLeakHistoryForm::Outcome::Close);
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(Count("tNoctalHistory"), 0);
}

TEST_F(LeakHistoryDialogsTest, LevelsAndSpreadsOutsideZeroToNinetyNineAreRefused)
{
    // Empty and non-numeric text pass the checks; only numbers outside 0 to 99 are refused, each
    // with its own notice.
    Form();
    for (const char* valid : {"", "0", "99", "abc"})
        EXPECT_TRUE(Form().CheckLevel(QString::fromLatin1(valid))) << valid;
    EXPECT_FALSE(Form().CheckLevel("100"));
    EXPECT_FALSE(Form().CheckSpread("-1"));
    EXPECT_EQ(NoticeTexts(),
              QStringList({"Entrada Nivel no Valida.\n\nNivel Valido es 0 a 99.",
                           "Entrada Dispersion no Valida.\n\nDispersion Valida es 0 a 99."}));
}

TEST_F(LeakHistoryDialogsTest, ActivationListsMovesAndSwitchesAnAreasLoggers)
{
    // Adds a second, inactive alphabet of the same serial and two more inactive loggers, one of
    // them in another area, so the lists must filter by both area and state.
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"), "b", 15, QStringLiteral("INACTIVE"));
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Norte"), "a", 15, QStringLiteral("INACTIVE"));
    AddLogger(QStringLiteral("33333333"), QStringLiteral("Sur"), "a", 15, QStringLiteral("INACTIVE"));
    AreaRegionActivationForm form(*document);
    form.SetAreaRegion(QStringLiteral("Norte"));
    // Passing true lists the active loggers of the area. Only the fixture's logger appears, since
    // 33333333 is in "Sur".
    EXPECT_EQ(form.ListLoggers(true), QStringList{kAlphabet});
    EXPECT_EQ(form.GetLeftTitle(1), "ACTIVO (1)");
    EXPECT_EQ(form.GetRightTitle(0), "Cambiar Estado Inactivo (0)");
    // Deactivating allows two alphabets of one serial.
    EXPECT_TRUE(form.MayMoveRight(kAlphabet, {"12345678 (b)"}));

    // Passing false lists the inactive loggers of "Norte".
    EXPECT_EQ(form.ListLoggers(false), QStringList({"12345678 (b)", "22222222 (a)"}));
    EXPECT_EQ(form.GetRightTitle(2), "Cambiar a Estado Activo (2)");
    EXPECT_TRUE(form.GetInstruction().startsWith("Noctals+ INACTIVOS mostrados."));
    // When activating, a second alphabet of a serial already on the right is refused, with a
    // notice naming the serial.
    EXPECT_FALSE(form.MayMoveRight("12345678 (b)", {"12345678 (a)"}));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].text.startsWith("Ya existen numeros de serie 12345678 duplicados en la lista de la "
                                              "derecha.\n"));

    // A leak row for 22222222 (a) lets the check after Finalise show that activation recounts the
    // monitor to 1 day.
    Sql("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Level, Spread, Status) VALUES ('22222222 (a)', "
        "'2024-05-12 00:00:00', 40, 10, 'Leak')");
    // The unknown serial is passed as well, but only 22222222 (a) is activated and named in the
    // activity log.
    form.Finalise({"22222222 (a)", "99999999 (a)"});
    EXPECT_EQ(Sql("SELECT LoggerActivityStatus FROM tNoctal WHERE Serial_Alphabet = '22222222 (a)'").toString(),
              "ACTIVE");
    EXPECT_TRUE(ActivityLog().contains("|OnBtnFinalisechanges|CAreaRegionLoggerActivationOrDeactivation: "
                                       "(ACTIVADO)|22222222 (a) ,\r\n"));
    EXPECT_TRUE(ActivityLog().contains("|void CLocationPane::OnNoctalsloggersMakeloggeractive()|"));
    EXPECT_EQ(
        Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '22222222 (a)'").toInt(),
        1);
}

TEST_F(LeakHistoryDialogsTest, AnActivationThatFailsLeavesTheSerialsActiveAlphabetAndSaysSo)
{
    // The second alphabet lacks its leak-state row, so it cannot go active.
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"), "b", 15, QStringLiteral("INACTIVE"));
    Sql("DELETE FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '12345678 (b)'");
    AreaRegionActivationForm form(*document);
    form.SetAreaRegion(QStringLiteral("Norte"));
    form.ListLoggers(false);
    form.Finalise({"12345678 (b)"});

    const auto status = [this](const char* alphabet) {
        return Sql("SELECT LoggerActivityStatus FROM tNoctal WHERE Serial_Alphabet = ?", {QString::fromLatin1(alphabet)})
            .toString();
    };
    // The failed activation leaves (a) active and (b) inactive, logs an empty list, and names (b)
    // in a warning notice.
    EXPECT_EQ(status("12345678 (a)"), "ACTIVE");
    EXPECT_EQ(status("12345678 (b)"), "INACTIVE");
    EXPECT_EQ(Sql("SELECT LoggerStatus FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = ?", {kAlphabet}).toString(),
              "ACTIVE");
    EXPECT_TRUE(ActivityLog().contains("(ACTIVADO)|\r\n"));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, "Fallo al cambiar el Estado de Actividad. Sin cambios en: 12345678 (b) ,");
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
}

TEST_F(LeakHistoryDialogsTest, ActivationDescribesALoggerByItsNewestReport)
{
    AreaRegionActivationForm form(*document);
    // Describe gives nothing until the logger has a history row. After that it adds the location
    // details the fixture stored and the date of the newest report, day first.
    EXPECT_TRUE(form.Describe(kAlphabet).isEmpty());
    Sql("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Level, Spread, Status) VALUES (?, "
        "'2024-05-12 00:00:00', 40, 10, 'Leak')",
        {kAlphabet});
    EXPECT_EQ(form.Describe(kAlphabet),
              "12345678 (a)\nNumero Ubicacion: 17\nDirecc 1: Calle Mayor 1\nDirecc 2: "
              "Portal 2\nInfo Adicional: Junto al hidrante\nUltima Fecha Envio: 12/05/24");
}

TEST_F(LeakHistoryDialogsTest, ActivationDeactivatesAndAsksBeforeLeavingWithChanges)
{
    AreaRegionActivationForm form(*document);
    form.SetAreaRegion(QStringLiteral("Norte"));
    form.ListLoggers(true);
    // Finalise with the active list makes the logger inactive and logs it as deactivated.
    form.Finalise({kAlphabet});
    EXPECT_EQ(Sql("SELECT LoggerActivityStatus FROM tNoctal").toString(), "INACTIVE");
    EXPECT_TRUE(ActivityLog().contains("CAreaRegionLoggerActivationOrDeactivation: (INACTIVADO)|12345678 (a) ,"));
    // With 0 no question is asked. With 1 the question is asked, and the queued No keeps the form
    // open.
    EXPECT_TRUE(form.MayClose(0));
    EXPECT_TRUE(ui.questions.isEmpty());
    ui.answers.enqueue(UserInterface::Answer::No);
    EXPECT_FALSE(form.MayClose(1));
    EXPECT_EQ(ui.questions, QStringList{QString::fromUtf8("¿Esta seguro de que desea salir sin guardar los cambios?")});
}

TEST_F(LeakHistoryDialogsTest, TheLeakListHoldsActiveLoggersInLeakWithTheirDetails)
{
    // Adds an active and an inactive logger in "Sur" and puts both into a three-day leak; the
    // fixture's logger stays at 0 days.
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Sur"), "b", 12);
    AddLogger(QStringLiteral("33333333"), QStringLiteral("Sur"), "a", 15, QStringLiteral("INACTIVE"));
    Sql("UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = 3, LeakStartDate = '2024-05-08 00:00:00', "
        "LeakLastRecordDate = '2024-05-10 00:00:00' WHERE Serial_Alphabet IN ('22222222 (b)', '33333333 (a)')");
    Sql("UPDATE tNoctal SET Address1 = 'Calle 1, bajo', AdditionalInformation = 'Ver\r\nvalvula' WHERE Serial = "
        "'22222222'");
    // Only the active logger in leak is listed, so one row comes back.
    const QList<CActiveLoggersLeakStateInfo> rows = LoggersInLeakList::Fill(*document, QString());
    ASSERT_EQ(rows.size(), 1);
    // The cells show the dates day first and keep the CR LF in the notes.
    const QStringList cells = LoggersInLeakList::Cells(app.Services(), rows[0]);
    EXPECT_EQ(cells,
              QStringList({"22222222 (b)", "Sur", "Plastico 115%", "3", "08/05/24", "10/05/24", "Calle 1, bajo",
                           "Portal 2", "Ver\r\nvalvula"}));
    // For the CSV, CR and LF each become a space, which is why two spaces appear.
    EXPECT_EQ(LoggersInLeakList::MakeCsvField(cells[8]), "Ver  valvula");
}

TEST_F(LeakHistoryDialogsTest, TheLeakListSortsEachColumnByItsKind)
{
    // a has more days and a start date, and b has neither. Column 3 compares days. Column 4
    // compares the start, with a null start ordering first. Column 5 finds two null dates equal.
    CActiveLoggersLeakStateInfo a;
    a.SerialAlphabet = "b";
    a.DaysInLeak = 10;
    a.LeakStart = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    CActiveLoggersLeakStateInfo b;
    b.SerialAlphabet = "A";
    b.DaysInLeak = 9;
    // Column 0 compares the serial text, and "b" sorts after "A".
    EXPECT_GT(LoggersInLeakList::Compare(a, b, 0), 0);
    EXPECT_GT(LoggersInLeakList::Compare(a, b, 3), 0);
    EXPECT_GT(LoggersInLeakList::Compare(a, b, 4), 0);
    EXPECT_EQ(LoggersInLeakList::Compare(a, b, 5), 0);
}

TEST_F(LeakHistoryDialogsTest, TheExportWritesTitleHeadingsAndRowsAsShown)
{
    const QString path = folder.filePath("leak.csv");
    // The fixture's UI returns the queued path when a file name is asked for.
    ui.chosenPaths.enqueue(path);
    LoggersInLeakList::ExportCsv(app.Services(),
                                 {{"22222222 (b)", "Sur, Este", "Normal 100%", "3", "08/05/24", "10/05/24",
                                   "Calle 1, bajo", "Portal 2", "Ver\r\nvalvula"}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines end in CR LF. The area containing a comma is quoted, while in the address column the
    // comma becomes a space, as do CR and LF in the notes.
    EXPECT_EQ(file.readAll(),
              "INFO REGISTRADORES ACTIVOS EN FUGA\r\n"
              "Numero Serie,Area/Region,Sensibilidad Tub.,Dias en Fuga,Inicio Fuga,Ultimo Informe "
              "Fuga,Direccion 1,Direccion 2,Notas\r\n"
              "22222222 (b),\"Sur, Este\",Normal 100%,3,08/05/24,10/05/24,Calle 1  bajo,Portal 2,Ver  "
              "valvula\r\n");
    file.close();

    // An existing file is replaced only after Yes.
    ui.chosenPaths.enqueue(path);
    // The path now exists, so the export asks before writing, and the queued No keeps the old
    // contents.
    ui.answers.enqueue(UserInterface::Answer::No);
    LoggersInLeakList::ExportCsv(app.Services(), {});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Sur, Este"));
    EXPECT_EQ(ui.questions, QStringList{QString::fromUtf8("Ya existe un fichero con este nombre.\n\n¿Sobreescribir?")});
}

TEST_F(LeakHistoryDialogsTest, AnExportThatCannotBeWrittenIsTold)
{
    // The folder does not exist, so the open fails and a notice shown for 5 seconds says so.
    ui.chosenPaths.enqueue(folder.filePath("no such folder/leak.csv"));
    LoggersInLeakList::ExportCsv(app.Services(), {{"22222222 (b)", "Sur"}});
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("Incapaz de abrir fichero para editar."));
    EXPECT_EQ(ui.notices[0].seconds, 5);
}

} // namespace
