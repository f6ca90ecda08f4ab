// The exports of a logger item and of an area/region item: history files,
// logger details, phone numbers and the file for the reader software.

#include "Core/Export/ExportFixture.h"

#include "Core/Export/ReaderSoftwareCsv.h"
#include "Core/Platform/TextFileWriter.h"
#include "Core/Shell/ListFilter.h"

namespace {

// Uses the shared export fixture unchanged. AddLogger's third argument is the setting that decides
// both the sensitivity label and how days are judged, and a fourth value of INACTIVE marks a
// logger that the active-only exports skip.
class LoggerExportsTest : public ExportFixture
{ };

// Setting 12 reads as Plastico 115% and judges a day by level minus spread above 12. So 30 - 17 =
// 13 is a leak though stored No Leak, and 30 - 18 = 12 is not though stored Leak.
TEST_F(LoggerExportsTest, OneLoggersHistoryJudgesEachDayByItsSetting)
{
    AddLogger(QStringLiteral("0A1B2C3D"), QStringLiteral("Norte"), 12);
    // Oldest first, whatever the order of storing; the stored statuses are
    // not what a setting other than 15 reads.
    AddDay(QStringLiteral("0A1B2C3D"), QStringLiteral("Norte"), QStringLiteral("2007-03-26"), QStringLiteral("No Leak"),
           30, 17,
           {QStringLiteral("Programado"), QStringLiteral("OK"), QString::fromUtf8("Señal 80%"), QStringLiteral("OK"),
            QStringLiteral("-71 dBm"), QString()});
    AddDay(QStringLiteral("0A1B2C3D"), QStringLiteral("Norte"), QStringLiteral("2007-03-25"), QStringLiteral("Leak"),
           30, 18,
           {QStringLiteral("No Programado"), QStringLiteral("Bajo"), QString::fromUtf8("Baja Señal RF 20%, 3 dias"),
            QStringLiteral("Bajo"), QStringLiteral("-90 dBm"), QStringLiteral("Si")});
    // A day of the same serial in another area, so it must not appear in the Norte history.
    AddDay(QStringLiteral("0A1B2C3D"), QStringLiteral("Sur"), QStringLiteral("2007-03-27"), QStringLiteral("Leak"), 99,
           0);

    ChooseTarget();
    // The item carries the listed name with its (a) suffix, plus the area; the Serie line shows
    // the serial without the suffix.
    const ExportItem logger{QStringLiteral("0A1B2C3D (a)"), QStringLiteral("Norte")};
    // Rows are numbered from 1, oldest first. Each holds number, status, date, level, spread and
    // the six stored texts, and the text containing a comma is quoted.
    CsvExports(*document).ExportNoctalData(&logger);

    // A reported text that a spreadsheet would take for a formula ("-90 dBm"
    // is not a plain number) is kept as text.
    EXPECT_EQ(Written(),
              Lines({
                  "Serie,0A1B2C3D",
                  "Numero Serie,0A1B2C3D (a)",
                  "Area/Region,Norte",
                  "Sensibilidad Tub.,Plastico 115%",
                  kHistoryTitles,
                  "1,No Fuga,03/25/07,30,18,No Programado,Bajo,\"Baja Se\xf1"
                  "al RF 20%, 3 dias\",Bajo,"
                  "'-90 dBm,Si",
                  "2,Fuga,03/26/07,30,17,Programado,OK,Se\xf1"
                  "al 80%,OK,'-71 dBm,",
              }));
    // The dialog offers only the general CSV filter for this export.
    EXPECT_EQ(ui.fileFilters, QStringList{QStringLiteral("Tavrin CSV Files (*.csv)")});
    EXPECT_TRUE(ui.notices.isEmpty());
}

// Setting 15 reads as Normal 100% and takes the stored status as it is; the day stored no texts,
// so its six trailing fields are empty.
TEST_F(LoggerExportsTest, ALoggerWithAShortSerialHasItsHistoryWritten)
{
    AddLogger(QStringLiteral("70123"), QStringLiteral("Tavrin"), 15);
    AddDay(QStringLiteral("70123"), QStringLiteral("Tavrin"), QStringLiteral("2007-03-25"), QStringLiteral("Leak"), 40,
           10);

    ChooseTarget();
    const ExportItem logger{QStringLiteral("70123 (a)"), QStringLiteral("Tavrin")};
    CsvExports(*document).ExportNoctalData(&logger);

    EXPECT_EQ(Written(),
              Lines({
                  "Serie,70123",
                  "Numero Serie,70123 (a)",
                  "Area/Region,Tavrin",
                  "Sensibilidad Tub.,Normal 100%",
                  kHistoryTitles,
                  "1,Fuga,03/25/07,40,10,,,,,,",
              }));
}

// No AddLogger call, so the logger has no row and the sensitivity falls back to Normal 100%. Only
// the exact status Leak counts, so the lowercase leak and the empty status are written as No Fuga
// whatever their level and spread.
TEST_F(LoggerExportsTest, ALoggerNoLongerListedKeepsItsStoredStatuses)
{
    AddDay(QStringLiteral("0A1B2C3D"), QStringLiteral("Norte"), QStringLiteral("2007-03-25"), QStringLiteral("Leak"), 0,
           50);
    AddDay(QStringLiteral("0A1B2C3D"), QStringLiteral("Norte"), QStringLiteral("2007-03-26"), QStringLiteral("leak"),
           90, 0);
    AddDay(QStringLiteral("0A1B2C3D"), QStringLiteral("Norte"), QStringLiteral("2007-03-27"), QString(), 90, 0);
    // Index 0 writes day/month/year, 25/03/07.
    app.m_DateFormatIndex = 0;

    ChooseTarget();
    const ExportItem logger{QStringLiteral("0A1B2C3D (a)"), QStringLiteral("Norte")};
    CsvExports(*document).ExportNoctalData(&logger);

    EXPECT_EQ(Written(),
              Lines({
                  "Serie,0A1B2C3D",
                  "Numero Serie,0A1B2C3D (a)",
                  "Area/Region,Norte",
                  "Sensibilidad Tub.,Normal 100%",
                  kHistoryTitles,
                  "1,Fuga,25/03/07,0,50,,,,,,",
                  "2,No Fuga,26/03/07,90,0,,,,,,",
                  "3,No Fuga,27/03/07,90,0,,,,,,",
              }));
}

// Loggers appear in serial order whatever the order of adding, dummy and the Sur logger are left
// out, and numbering restarts at 1 for each logger.
TEST_F(LoggerExportsTest, AnAreasHistoriesNumberEachLoggersRowsFromOne)
{
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Norte"), 10);
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), 15);
    AddLogger(QStringLiteral("dummy"), QStringLiteral("Norte"), 15);
    AddLogger(QStringLiteral("33333333"), QStringLiteral("Sur"), 15);
    AddDay(QStringLiteral("11111111"), QStringLiteral("Norte"), QStringLiteral("2024-05-01"), QStringLiteral("Leak"),
           40, 10);
    AddDay(QStringLiteral("11111111"), QStringLiteral("Norte"), QStringLiteral("2024-05-02"), QStringLiteral("No Leak"),
           40, 10);
    // Setting 10 makes 25 - 14 = 11 a leak, so the stored No Leak is written as Fuga.
    AddDay(QStringLiteral("22222222"), QStringLiteral("Norte"), QStringLiteral("2024-05-01"), QStringLiteral("No Leak"),
           25, 14);

    ChooseTarget();
    const ExportItem area{QStringLiteral("Norte"), QString()};
    CsvExports(*document).ExportAreaNoctalData(&area);

    // The area line and a blank line open the file, and each logger block is followed by a blank
    // line, so the file ends with one.
    EXPECT_EQ(Written(),
              Lines({
                  "Area/Region,Norte",
                  "",
                  "Serie,11111111",
                  "Numero Serie,11111111 (a)",
                  "Sensibilidad Tub.,Normal 100%",
                  kHistoryTitles,
                  "1,Fuga,05/01/24,40,10,,,,,,",
                  "2,No Fuga,05/02/24,40,10,,,,,,",
                  "",
                  "Serie,22222222",
                  "Numero Serie,22222222 (a)",
                  "Sensibilidad Tub.,Sensitivo 125%",
                  kHistoryTitles,
                  "1,Fuga,05/01/24,25,14,,,,,,",
                  "",
              }));
}

// The dummy placeholder is never written, so the file is the area line, with ñ as the byte 0xF1,
// then one blank line.
TEST_F(LoggerExportsTest, AnAreaWithOnlyItsPlaceholderGivesItsNameAndAnEmptyLine)
{
    AddLogger(QStringLiteral("dummy"), QString::fromUtf8("Montaña"), 15);
    ChooseTarget();
    const ExportItem area{QString::fromUtf8("Montaña"), QString()};
    CsvExports(*document).ExportAreaNoctalData(&area);
    EXPECT_EQ(Written(),
              Lines({"Area/Region,Monta\xf1"
                     "a",
                     ""}));
}

// Details list each logger in serial order with the repeater whose SMS telephone matches the
// logger's, and separate blocks with a blank line that does not follow the last one.
TEST_F(LoggerExportsTest, DetailsListEveryFoundLoggerWithItsRepeaterAndDeployedDay)
{
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Norte"), 12);
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), 15);
    AddLogger(QStringLiteral("dummy"), QStringLiteral("Norte"), 15);
    // Address1 keeps its comma and is quoted. In the notes the comma, carriage return and line
    // feed each become a space, three in all, so no quoting is needed.
    Exec(QStringLiteral("UPDATE tNoctal SET LocationNumber = '1234', Address1 = ?, Address2 = '', "
                        "Deployed = '2009-03-05 10:00:00', AdditionalInformation = ?, SMSRepeaterTEL = '+34600111222' "
                        "WHERE Serial = '11111111'"),
         {QStringLiteral("Calle Mayor, 5"), QStringLiteral("Junto al pozo,\r\nlado norte")});
    // Cleaned first, then quoted for the quotes that remain; values a
    // spreadsheet would run are kept as text.
    Exec(QStringLiteral("UPDATE tNoctal SET LocationNumber = ?, Address1 = ?, Address2 = ?, AdditionalInformation = ? "
                        "WHERE Serial = '22222222'"),
         {QStringLiteral("=3+3"), QStringLiteral("+cmd|' /C calc'!A0"), QStringLiteral("@SUM(1+1)"),
          QStringLiteral("Pozo \"grande\",\nnorte")});
    // The repeater row supplies serial R0001 for the telephone stored on 11111111; 22222222 has no
    // telephone, so its repeater fields and its unset deployment day stay empty.
    Exec(QStringLiteral("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, SMSTelNumber) "
                        "VALUES ('R0001', '+34600111222')"));

    ChooseTarget();
    const ExportItem area{QStringLiteral("Norte"), QString()};
    CsvExports(*document).ExportAreaNoctalDetails(&area);

    // Deployment 2009-03-05 is written 03/05/09 without the time. In the second notes the comma
    // and line feed become two spaces, and the remaining quotes are doubled inside the quotes the
    // field needs; setting 12 gives Plastico 115%.
    EXPECT_EQ(Written(),
              Lines({
                  "Area/Region,Norte",
                  "",
                  "Serie,11111111",
                  "Numero Serie,11111111 (a)",
                  "Numero Localizacion,1234",
                  "Direccion 1,\"Calle Mayor, 5\"",
                  "Direccion 2,",
                  "Notas,Junto al pozo   lado norte",
                  "Numero Telefono Repetidor SMS,+34600111222",
                  "Serie Repetidor,R0001",
                  "Instalado,03/05/09",
                  "Sensibilidad Tub.,Normal 100%",
                  "",
                  "Serie,22222222",
                  "Numero Serie,22222222 (a)",
                  "Numero Localizacion,'=3+3",
                  "Direccion 1,'+cmd|' /C calc'!A0",
                  "Direccion 2,'@SUM(1+1)",
                  "Notas,\"Pozo \"\"grande\"\"  norte\"",
                  "Numero Telefono Repetidor SMS,",
                  "Serie Repetidor,",
                  "Instalado,",
                  "Sensibilidad Tub.,Plastico 115%",
              }));
}

// With the inactive-only filter set, details include only the logger stored as INACTIVE.
TEST_F(LoggerExportsTest, DetailsFollowTheLoggerListFilters)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), 15);
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Norte"), 15, QStringLiteral("INACTIVE"));
    app.GetListFilter().m_bFilterInactiveOnly = 1;

    ChooseTarget();
    const ExportItem area{QStringLiteral("Norte"), QString()};
    CsvExports(*document).ExportAreaNoctalDetails(&area);

    EXPECT_TRUE(Written().contains("Serie,22222222\r\n"));
    EXPECT_FALSE(Written().contains("11111111"));
}

// Only active loggers are listed, dummy excluded. Tel PC first comes from HostPCModemTel_NUM1 of
// the repeater matching the logger's telephone, so it is empty for 22222222, which has no
// telephone.
TEST_F(LoggerExportsTest, PhoneNumbersOfActiveLoggersTakeTheHostNumberFromTheDatabaseOrTheRepeater)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), 15);
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Norte"), 15);
    AddLogger(QStringLiteral("33333333"), QStringLiteral("Norte"), 15, QStringLiteral("INACTIVE"));
    AddLogger(QStringLiteral("dummy"), QStringLiteral("Norte"), 15);
    Exec(QStringLiteral("UPDATE tNoctal SET SMSRepeaterTEL = '+34600111222' WHERE Serial IN ('11111111', '33333333')"));
    Exec(QStringLiteral("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, SMSTelNumber, HostPCModemTel_NUM1) "
                        "VALUES ('R0001', '+34600111222', '+34699000000')"));
    const ExportItem area{QStringLiteral("Norte"), QString()};

    ChooseTarget();
    CsvExports(*document).ExportActiveNoctalPhones(&area);
    EXPECT_EQ(Written(),
              Lines({
                  "Area/Region,Serie,Numero Serie,Numero Telefono Repetidor SMS,Tel PC",
                  "Norte,11111111,11111111 (a),+34600111222,+34699000000",
                  "Norte,22222222,22222222 (a),,",
              }));
    EXPECT_EQ(ui.fileFilters, QStringList{QStringLiteral("Tavrin Active Loggers CSV Files (*.csv)")});

    // Once a host PC SIM number is stored, it fills Tel PC on every row, including the logger
    // without a repeater, in place of the repeater's number.
    Exec(QStringLiteral("UPDATE tHostPCSIMNumber SET [Host PC SIM Number] = '+34655000000'"));
    ChooseTarget();
    CsvExports(*document).ExportActiveNoctalPhones(&area);
    EXPECT_EQ(Written(),
              Lines({
                  "Area/Region,Serie,Numero Serie,Numero Telefono Repetidor SMS,Tel PC",
                  "Norte,11111111,11111111 (a),+34600111222,+34655000000",
                  "Norte,22222222,22222222 (a),,+34655000000",
              }));
}

// The reader file has its own layout: a quoted product line and titles, then each active logger as
// a record that begins with a line break, so the file ends without one.
TEST_F(LoggerExportsTest, TheReaderSoftwareFileKeepsItsExactLayout)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), 10);
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Norte"), 15);
    AddLogger(QStringLiteral("33333333"), QStringLiteral("Norte"), 15, QStringLiteral("INACTIVE"));
    AddLogger(QStringLiteral("dummy"), QStringLiteral("Norte"), 15);
    // The quotes in the address and notes become apostrophes, and each comma, carriage return and
    // line feed becomes a space.
    Exec(QStringLiteral("UPDATE tNoctal SET LocationNumber = '123', Address1 = ?, Address2 = ?, "
                        "Deployed = '2009-03-05 10:00:00', AdditionalInformation = ? WHERE Serial = '11111111'"),
         {QStringLiteral("Calle \"Mayor\", 5"), QStringLiteral("Bajo\r\nB"), QString::fromUtf8("¿ok, \"x\"?")});
    Exec(QStringLiteral("UPDATE tNoctal SET LocationNumber = '12345678' WHERE Serial = '22222222'"));
    // Setting 10: level minus spread above 10 is a leak, the stored status aside.
    AddDay(QStringLiteral("11111111"), QStringLiteral("Norte"), QStringLiteral("2024-05-01"), QStringLiteral("Leak"), 0,
           0);
    // Under setting 10, 25 - 14 = 11 is above 10 and so a leak; 25 - 15 = 10 is not, and neither
    // is 0 - 0 despite its stored Leak.
    AddDay(QStringLiteral("11111111"), QStringLiteral("Norte"), QStringLiteral("2024-05-03"), QStringLiteral("No Leak"),
           25, 14);
    AddDay(QStringLiteral("11111111"), QStringLiteral("Norte"), QStringLiteral("2024-05-02"), QStringLiteral("Leak"),
           25, 15);
    // Setting 15: the stored status; only the newest 50 of 70 days.
    const QDate first(2024, 1, 1);
    // Day i is stored as Leak when i is odd, with level i. Setting 15 takes the status alone, so
    // day 68 is N despite a level of 68.
    for (int i = 0; i < 70; ++i)
        AddDay(QStringLiteral("22222222"), QStringLiteral("Norte"), first.addDays(i).toString(Qt::ISODate),
               i % 2 ? QStringLiteral("Leak") : QStringLiteral("No Leak"), i, 0);

    ChooseTarget();
    const ExportItem area{QStringLiteral("Norte"), QString()};
    CsvExports(*document).ExportActiveNoctalsForReader(&area);

    // The title line repeats Date, Status, Level and Spread fifty times and ends with a comma.
    QByteArray expected = "\"Velmor Vudozuradozid Vardel V6.2.4\"\r\n"
                          "\"Serial\",\"LocNum\",\"Address1\",\"Address2\",\"Deployed\",\"Received\"";
    for (int i = 0; i < 50; ++i)
        expected += ",\"Date\",\"Status\",\"Level\",\"Spread\"";
    expected += ",\"Additional Information\",\"Pipe Sensitivity\",";
    // A double quote of a value would end it early: it becomes a single quote.
    expected += "\r\n11111111,\"AA 123_ ____\",\"Calle 'Mayor'  5\",\"Bajo  B\",\"2009/03/05\",,"
                "\"2024/05/03\",\"L\",25,14,\"2024/05/02\",\"N\",25,15,\"2024/05/01\",\"N\",0,0,";
    // Days run newest first. Three real days leave 47 of the 50 slots, each filled with an empty
    // quoted date and status and a zero level and spread.
    for (int i = 0; i < 47; ++i)
        expected += "\"\",\"\", 0 , 0,";
    // The notes' inverted question mark is written as the byte 0xBF; setting 10 reads as Sensitivo
    // 125%.
    expected += "\"\xbfok  'x'?\",\"Sensitivo 125%\"";
    // Location 12345678 fills both groups of the pattern. Empty addresses and deployment are
    // written as empty quoted fields, and the received field as empty and unquoted.
    expected += "\r\n22222222,\"AA 1234 5678\",\"\",\"\",\"\",,";
    // Only the newest 50 of the 70 days are written, from day 69 down to day 20.
    for (int i = 69; i >= 20; --i)
        expected += QStringLiteral("\"%1\",\"%2\",%3,0,")
                        .arg(first.addDays(i).toString(QStringLiteral("yyyy/MM/dd")), QLatin1String(i % 2 ? "L" : "N"))
                        .arg(i)
                        .toLatin1();
    // No additional information gives an empty quoted field before the sensitivity.
    expected += "\"\",\"Normal 100%\"";
    EXPECT_EQ(Written(), expected);
    EXPECT_EQ(ui.fileFilters,
              QStringList{QStringLiteral("Tavrin Active Loggers for Noctal Software CSV Files (*.csv)")});
}

// With no history passed, WriteLogger still writes all 50 slots as empty entries.
TEST_F(LoggerExportsTest, AReaderRecordWhoseHistoryCannotBeReadHasFiftyEmptyEntries)
{
    ReaderSoftwareCsv::Logger logger;
    logger.serial = QStringLiteral("11111111");
    // The quote becomes an apostrophe before the pattern is made, so it counts as a character:
    // 12'3 and 4___.
    logger.locationNumber = QStringLiteral("12\"34");
    // The reader runs no formulas: its values are written as they are.
    logger.address1 = QStringLiteral("=3+3");
    logger.additionalInformation = QStringLiteral("@SUM(1+1)");
    // Writes one record straight to the target through its own writer, without the export command
    // or the dialog.
    TextFileWriter file;
    ASSERT_TRUE(file.Open(Target()));
    ReaderSoftwareCsv::WriteLogger(file, logger, nullptr);
    ASSERT_TRUE(file.Close());

    // The record starts with its line break, and a default Logger reads as Normal 100%.
    QByteArray expected = "\r\n11111111,\"AA 12'3 4___\",\"=3+3\",\"\",\"\",,";
    for (int i = 0; i < 50; ++i)
        expected += "\"\",\"\", 0 , 0,";
    expected += "\"@SUM(1+1)\",\"Normal 100%\"";
    EXPECT_EQ(Written(), expected);
}

// With no active logger the file ends after the titles' trailing comma, with no line break.
TEST_F(LoggerExportsTest, TheReaderSoftwareFileOfAnAreaWithoutActiveLoggersEndsAfterItsTitles)
{
    AddLogger(QStringLiteral("33333333"), QStringLiteral("Norte"), 15, QStringLiteral("INACTIVE"));
    ChooseTarget();
    const ExportItem area{QStringLiteral("Norte"), QString()};
    CsvExports(*document).ExportActiveNoctalsForReader(&area);
    EXPECT_TRUE(Written().startsWith("\"Velmor Vudozuradozid Vardel V6.2.4\"\r\n\"Serial\","));
    EXPECT_TRUE(Written().endsWith(",\"Additional Information\",\"Pipe Sensitivity\","));
}

// Seven paths in a folder that does not exist are queued, one for each export run on the same
// CsvExports object.
TEST_F(LoggerExportsTest, AFileThatCannotBeOpenedIsToldByEveryExport)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), 15);
    const ExportItem logger{QStringLiteral("11111111 (a)"), QStringLiteral("Norte")};
    const ExportItem area{QStringLiteral("Norte"), QString()};
    const QString unreachable = folder.filePath(QStringLiteral("no such folder/export.csv"));

    CsvExports exports(*document);
    for (int i = 0; i < 7; ++i)
        ui.chosenPaths.enqueue(unreachable);
    exports.ExportNoctalData(&logger);
    exports.ExportAreaNoctalData(&area);
    exports.ExportAreaNoctalDetails(&area);
    exports.ExportActiveNoctalPhones(&area);
    exports.ExportActiveNoctalsForReader(&area);
    exports.ExportRepeaterConfigurations();
    exports.ExportAlarmHistory();

    // Every export shows the same warning for five seconds, and none creates the file.
    ASSERT_EQ(ui.notices.size(), 7);
    for (const RecordingUserInterface::Notice& notice : ui.notices) {
        EXPECT_EQ(notice.text, QStringLiteral("Incapaz de abrir fichero para editar."));
        EXPECT_EQ(notice.seconds, 5);
        EXPECT_EQ(notice.icon, UserInterface::Icon::Warning);
    }
    EXPECT_FALSE(QFile::exists(unreachable));
}

// The first four characters and the rest go in two groups after AA, each filled to four with
// underscores; a ninth character lengthens the second group, as in AA 1234 56789.
TEST(LocationPatternTest, FourAndFourFilledUpWithUnderscores)
{
    const struct
    {
        const char* number;
        const char* pattern;
    } cases[] = {
        {"", "AA ____ ____"},  {"1234", "AA 1234 ____"},  {"12345678", "AA 1234 5678"},   {"123", "AA 123_ ____"},
        {"1", "AA 1___ ____"}, {"12345", "AA 1234 5___"}, {"123456789", "AA 1234 56789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReaderSoftwareCsv::LocationPattern(QString::fromLatin1(c.number)), QString::fromLatin1(c.pattern))
            << c.number;
}

} // namespace
