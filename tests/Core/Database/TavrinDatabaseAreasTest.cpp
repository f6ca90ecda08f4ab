/*
 * Tests of the area/region operations of the logger database: renaming, adding names, moving one
 * logger, activating installations, area sensitivity, overwriting a history day and the audit
 * texts written before deletion. Each test builds rows through the database's own AddNoctal and
 * AddAreaRegion or through raw SQL from the fixture. It then calls one operation and counts rows
 * per table to show what changed. AddLoggerWithCopies and CopiesOf work as a pair: the first puts
 * the area name into four tables per logger, and the second sums how many rows of five tables
 * still hold a given name.
 */
#include "Core/Database/NoctalRecord.h"
#include "Core/Shell/StringIds.h"
#include "LoggerDatabaseFixture.h"

namespace {

class AreasTest : public LoggerDatabaseFixture
{
protected:
    // A logger of area "Norte" with one history day, a linked-notes row and a leak-state row.
    void AddLoggerWithCopies(const QString& serial)
    {
        // With a date in slot 0, AddNoctal writes one history row for this logger, besides its
        // logger and leak-state rows.
        CNoctalReportEntry logger = Logger(serial, "Norte");
        logger.DayDate[0] = QDateTime(QDate(2024, 5, 1), QTime(3, 0)).toSecsSinceEpoch();
        logger.DayLeakState[0] = "L";
        logger.DayLevel[0] = 40;
        logger.DaySpread[0] = 10;
        ASSERT_TRUE(db.AddNoctal(logger, true, false));
        // The linked-notes row is written by hand with the alphabet that AddNoctal filled into the
        // entry, so it names the same installation.
        Sql("INSERT INTO tSMSRepeaterLinkedNoctalLoggerUniqueDetails (NoctalAreaRegion, NoctalSerial, "
            "NoctalSerialAlphabet) VALUES ('Norte', ?, ?)",
            {serial, logger.SerialAlphabet});
    }

    int CopiesOf(const QString& name)
    {
        // The name sits in a differently named column in each table, so each count names its own
        // column before the five are summed.
        return Count("tNoctal", "Database = ?", {name}) + Count("tNoctalHistory", "Database = ?", {name})
            + Count("tSMSRepeaterLinkedNoctalLoggerUniqueDetails", "NoctalAreaRegion = ?", {name})
            + Count("tNoctalLeakStateMonitor", "AreaRegion = ?", {name})
            + Count("tAreaRegionAvailable", "Area_Region = ?", {name});
    }
};

TEST_F(AreasTest, RenamingChangesEveryCopyOfTheName)
{
    ASSERT_TRUE(db.AddAreaRegion("Norte"));
    AddLoggerWithCopies("00000001");
    AddLoggerWithCopies("00000002");
    // Two loggers give four rows each (logger, history, linked notes, leak state), plus the one
    // name row: 2 × 4 + 1 = 9.
    EXPECT_EQ(CopiesOf("Norte"), 9);
    ASSERT_TRUE(db.RenameAreaRegion("Norte", "Montaña"));
    // After the rename no row of the five tables holds the old name, and all nine hold the new
    // one, non-ASCII letter included.
    EXPECT_EQ(CopiesOf("Norte"), 0);
    EXPECT_EQ(CopiesOf("Montaña"), 9);
}

TEST_F(AreasTest, RenamingAnAreaWithoutLeakStateRowsRenamesItsNameRowToo)
{
    ASSERT_TRUE(db.AddAreaRegion("Norte"));
    // Only a tNoctal row exists, so the rename has no leak-state or history rows to change and
    // must still rename the name row.
    Sql("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('1', 'Norte', '1 (a)')");
    ASSERT_TRUE(db.RenameAreaRegion("Norte", "Sur"));
    EXPECT_EQ(Count("tAreaRegionAvailable", "Area_Region = 'Sur'"), 1);
    EXPECT_EQ(Count("tNoctal", "Database = 'Sur'"), 1);
}

TEST_F(AreasTest, RenamingANameNoTableHoldsChangesNothing)
{
    // A name held by no table is reported as a failure rather than as a rename of zero rows.
    EXPECT_FALSE(db.RenameAreaRegion("Nadie", "Otro"));
}

// An area/region keeps one row whatever the case its name comes in.
TEST_F(AreasTest, NoOperationWritesASecondRowForAName)
{
    ASSERT_TRUE(db.AddAreaRegion("Norte"));
    // Adding the name again in any letter case reports success but writes nothing, and the first
    // spelling is kept.
    for (const char* name : {"Norte", "NORTE", "norte"})
        EXPECT_TRUE(db.AddAreaRegion(name)) << name;
    EXPECT_EQ(Count("tAreaRegionAvailable"), 1);
    EXPECT_EQ(Text("SELECT Area_Region FROM tAreaRegionAvailable"), "Norte");

    // A file an earlier version gave a second row in another case: the
    // area/region renamed keeps one row.
    Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('nORTE'), ('Sur')");
    // Three rows now exist: 'Norte', 'nORTE' and 'Sur'. Renaming Norte takes both case variants to
    // a single 'Levante' row, which leaves two rows in all.
    ASSERT_TRUE(db.RenameAreaRegion("Norte", "Levante"));
    EXPECT_EQ(Count("tAreaRegionAvailable"), 2);
    // COLLATE BINARY makes the count match 'Levante' in exactly this case, so a row left in
    // another case would not be counted.
    EXPECT_EQ(Count("tAreaRegionAvailable", "Area_Region = 'Levante' COLLATE BINARY"), 1);
}

TEST_F(AreasTest, MovingALoggerChangesEveryCopyOfItsAreaAndNothingElse)
{
    AddLoggerWithCopies("00000001");
    AddLoggerWithCopies("00000002");
    // The logger is in Norte, not Sur, so a move that names the wrong current area fails.
    EXPECT_FALSE(db.MoveNoctalToAreaRegion("00000001 (a)", "Sur", "Este"));
    ASSERT_TRUE(db.MoveNoctalToAreaRegion("00000001 (a)", "Norte", "Este"));
    // Only logger 00000001's four rows move to Este, and logger 00000002 keeps its four in Norte.
    // No name row was added for either area.
    EXPECT_EQ(CopiesOf("Este"), 4);
    EXPECT_EQ(CopiesOf("Norte"), 4);
}

TEST_F(AreasTest, ActivatingAnInstallationRetiresTheOthersOfItsSerial)
{
    CNoctalReportEntry first = Logger("00123456");
    ASSERT_TRUE(db.AddNoctal(first, false, false));
    CNoctalReportEntry second = Logger("00123456");
    ASSERT_TRUE(db.AddNoctal(second, false, false));
    // The second AddNoctal made (b) active. Activating (a) reverses that in both tables, seen here
    // through tNoctal for (a) and the leak-state row for (b).
    ASSERT_TRUE(db.SetNoctalActive("00123456 (a)"));
    EXPECT_EQ(Text("SELECT LoggerActivityStatus FROM tNoctal WHERE Serial_Alphabet = '00123456 (a)'"), "ACTIVE");
    EXPECT_EQ(Text("SELECT LoggerStatus FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '00123456 (b)'"),
              "INACTIVE");

    // Without a leak-state row the logger cannot be activated, and the serial keeps its active row.
    Sql("DELETE FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '00123456 (b)'");
    // The failed activation of (b) must leave (a) active in both tables.
    EXPECT_FALSE(db.SetNoctalActive("00123456 (b)"));
    EXPECT_EQ(db.GetLastErrorId(), IDS_NO_ROW_CHANGED);
    EXPECT_EQ(Text("SELECT group_concat(Serial_Alphabet) FROM tNoctal WHERE LoggerActivityStatus = 'ACTIVE'"),
              "00123456 (a)");
    EXPECT_EQ(Text("SELECT LoggerStatus FROM tNoctalLeakStateMonitor WHERE Serial_Alphabet = '00123456 (a)'"),
              "ACTIVE");
}

TEST_F(AreasTest, SerialsOfAnyLengthGetTheirOwnAlphabetsAndOneActiveRow)
{
    // Five- and ten-digit serials check that the suffix is added to the whole serial whatever its
    // length.
    for (const QString& serial : {QStringLiteral("12345"), QStringLiteral("1234567890")}) {
        SCOPED_TRACE(serial.toStdString());
        CNoctalReportEntry first = Logger(serial);
        ASSERT_TRUE(db.AddNoctal(first, false, false));
        CNoctalReportEntry second = Logger(serial);
        ASSERT_TRUE(db.AddNoctal(second, false, false));
        EXPECT_EQ(second.SerialAlphabet, serial + " (b)");
        ASSERT_TRUE(db.SetNoctalActive(serial + " (a)"));
        EXPECT_EQ(Count("tNoctal", "Serial = ? AND LoggerActivityStatus = 'ACTIVE'", {serial}), 1);
        EXPECT_EQ(Text("SELECT LoggerActivityStatus FROM tNoctal WHERE Serial_Alphabet = ?", {serial + " (b)"}),
                  "INACTIVE");
    }
}

TEST_F(AreasTest, AreaSensitivityFollowsTheStatusFlags)
{
    AddLoggerWithCopies("00000001");
    AddLoggerWithCopies("00000002");
    // 00000001 (a) is made inactive so that the two loggers of Norte differ in status.
    ASSERT_TRUE(db.SetNoctalInactive("00000001 (a)"));
    // With the first flag set, only one of the two rows takes 12. With both flags clear, in the
    // next call, both rows take 10.
    ASSERT_TRUE(db.SetAreaRegionSensitivity("Norte", true, false, 12));
    EXPECT_EQ(Count("tNoctal", "SensitivityFilter = 12"), 1);
    ASSERT_TRUE(db.SetAreaRegionSensitivity("Norte", false, false, 10));
    EXPECT_EQ(Count("tNoctal", "SensitivityFilter = 10"), 2);
    // Sur has no loggers, so no row changes and the call fails with its own error id.
    EXPECT_FALSE(db.SetAreaRegionSensitivity("Sur", true, true, 10));
    EXPECT_EQ(db.GetLastErrorId(), IDS_AREA_SENSITIVITY_NOT_UPDATED);
}

TEST_F(AreasTest, ManualOverwriteOfOneDay)
{
    AddLoggerWithCopies("00000001");
    CNoctalReportEntry day = Logger("00000001", "Norte");
    day.SerialAlphabet = "00000001 (a)";
    // This is the same day as the stored 1 May reading but a different hour, so the history day is
    // matched by date, not by time.
    day.DayDate[0] = QDateTime(QDate(2024, 5, 1), QTime(15, 0)).toSecsSinceEpoch();
    day.DayLeakState[0] = "";
    day.DayLevel[0] = 300;
    ASSERT_TRUE(db.UpdateNoctalHistoryOnDate(day));
    EXPECT_EQ(Text("SELECT Status FROM tNoctalHistory"), "Leak");
    // The stored level is 44 for the 300 given, the same value AddNoctal stores for a level of
    // 300.
    EXPECT_EQ(Sql("SELECT Level FROM tNoctalHistory").toInt(), 44);
    EXPECT_EQ(Text("SELECT IsScheduledorUnScheduled FROM tNoctalHistory"), "Sobreescritura Manual");
    day.DayDate[0] = QDateTime(QDate(2024, 5, 2), QTime(15, 0)).toSecsSinceEpoch();
    // 2 May has no history row, so the overwrite fails instead of adding a day.
    EXPECT_FALSE(db.UpdateNoctalHistoryOnDate(day));
    EXPECT_EQ(db.GetLastErrorId(), IDS_HISTORY_DAY_NOT_UPDATED);
}

TEST_F(AreasTest, AuditTextsDescribeTheRowsAboutToBeDeleted)
{
    AddLoggerWithCopies("00000001");
    Sql("INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRTel, DateTime, KSRAlarmType) "
        "VALUES ('00000001 (a)', '+34600000001', '2024-05-02 14:30:00', 'BAT')");
    // A bare logger row in Norte with only serial, area and alphabet set; it does not appear among
    // the alphabets reported below.
    Sql("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('dummy', 'Norte', 'dummy (a)')");
    filter.m_bFilterInactiveOnly = 0;
    std::unique_ptr<Recordset> loggers;
    ASSERT_TRUE(db.GetAreaRegionNoctals("Norte", loggers));
    QStringList texts;
    QStringList alphabets;
    // Fills one text per row about to go, in this order: the logger, its history day, its alarm
    // and its leak-state row. It also collects the alphabets of the loggers it describes.
    db.LogAreaRegionDeletion(*loggers, "Norte", texts, alphabets);
    EXPECT_EQ(alphabets, QStringList({"00000001 (a)"}));
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(
        texts[0].startsWith("Estado Noctal (Borrado) | Serie Noctal 00000001, Numero Serie Noctal: 00000001 (a), "
                            "Estado Actividad: ACTIVE, Numero Localizacion: L1,"));
    EXPECT_TRUE(texts[0].endsWith("Sensibilidad Tub: 100%."));
    EXPECT_TRUE(texts[1].contains("Estado Fuga: Fuga, Nivel: 40, Dispersion: 10"));
    // The recorded dates are printed as dates alone, in the operator's form.
    EXPECT_TRUE(texts[1].contains("Fecha Registrada: 01/05/24, Tipo Mensaje")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith("Historico Alarmas (Borrado)| ID: 1, Serie Noctal: 00000001 (a)"));
    EXPECT_TRUE(texts[2].contains("Fecha Alarma: 02/05/24,  Tipo Mensaje")) << texts[2].toStdString();
    EXPECT_TRUE(texts[3].startsWith("Tabla Estado Fuga (Borrado) | Serie Noctal+: 00000001 (a), Dias en fuga: 0"));

    QStringList single;
    // Describing the one logger by its alphabet yields three texts.
    db.LogNoctalDeletion("00000001 (a)", single);
    EXPECT_EQ(single.size(), 3);
}

} // namespace
