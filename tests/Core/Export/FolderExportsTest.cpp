// The exports of the repeater and alarm folders, and the steps every export
// shares: the save dialog, the overwrite question and the template copy.

#include "Core/Export/ExportFixture.h"

#include "Core/Export/RepeaterConfigurationsCsv.h"
#include "Core/Shell/ListFilter.h"
#include "Support/FileSizeLimit.h"

#include <QDir>

#include <functional>

namespace {

// Adds two helpers that insert rows straight into the repeater configuration and alarm history
// tables, so each test stores only the values its expected output depends on.
class FolderExportsTest : public ExportFixture
{
protected:
    // Binds texts to the eleven text columns in the order listed, and digits and offset to the two
    // staggering columns. QStringList::value returns a null QString past the end of the list, so a
    // shorter list leaves the remaining columns empty, as the second repeater of the first test
    // relies on.
    void AddRepeater(const QStringList& texts, int digits, int offset)
    {
        QVariantList values;
        for (int i = 0; i < 11; ++i)
            values << texts.value(i);
        values << digits << offset;
        Exec(QStringLiteral("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, KSRECUNumber, SMSTelNumber, "
                            "HostPCModemTel_NUM1, NUM2, PatrolDays, PatrolStartTime, PatrolDuration, "
                            "DataReport_DayofWeek, DataReportTime, PendingStatus, StaggeringSerialDigits, "
                            "StaggeringTimeOffset) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             values);
    }

    // Every alarm gets the same logger, ECU number, repeater serial and Programado type, so the
    // expected rows differ only in telephone, date and the two alarm lists.
    void AddAlarm(const QString& tel, const QString& dateTime, const QString& repeaterAlarms,
                  const QString& loggerAlarms)
    {
        Exec(QStringLiteral("INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, "
                            "DateTime, IsOrNotScheduled, KSRAlarmType, NoctalAlarmType) "
                            "VALUES ('AB12CD34 (a)', 'E1', 'R0001', ?, ?, 'Programado', ?, ?)"),
             {tel, dateTime, repeaterAlarms, loggerAlarms});
    }

    // Title line that opens every alarm history export, even one with no rows; unlike the data
    // rows, its names are separated by a comma and a space.
    static constexpr const char* kAlarmTitles =
        "ID Evento, Alfabeto Serie Noctal, Numero Id Sendra SMS, Serie Sendra SMS, Tel Sendra SMS, Fecha/Hora, "
        "Tipo Mensaje, Tipo Alarma/s Sendra SMS, Tipo Alarma/s Noctal";
};

// Blocks follow in storage order with no heading, each closed by the line of equals signs. The
// spacing line is SendSpacing of the serial: the last three characters 567 of 01234567 times
// offset 10 give 5670.
TEST_F(FolderExportsTest, EachRepeaterIsOneBlockWithItsSendSpacing)
{
    AddRepeater({QStringLiteral("01234567"), QStringLiteral("E1"), QStringLiteral("+34600111222"),
                 QStringLiteral("+34699000000"), QString(), QStringLiteral("1111111"), QStringLiteral("02:00"),
                 QStringLiteral("3600"), QStringLiteral("1000000"), QStringLiteral("06:00"), QStringLiteral("No")},
                3, 10);
    // Only serial, ECU and telephone are given, the ECU as a null QString, so every other text
    // column stays empty. The spacing is 12 times 7, 84, because the A ends the number read from
    // 12A.
    AddRepeater({QStringLiteral("12A"), QString(), QStringLiteral("+34600333444")}, 3, 7);

    // Each export asks the save dialog for a path, so every export here is preceded by its own
    // ChooseTarget.
    ChooseTarget();
    CsvExports(*document).ExportRepeaterConfigurations();

    // The pending-flag title is split after \xbf because a hex escape takes every following hex
    // digit and C is one. The file holds one byte per character, so the inverted question mark is
    // the single byte 0xBF.
    const QByteArray first = Lines({
        "[Serie Repetidor]",
        "01234567",
        "[Indentidad Repetidor.]",
        "E1",
        "[Tel Repetidor]",
        "+34600111222",
        "[Tel PC]",
        "+34699000000",
        "[Num2]",
        "",
        "[Dias Patrulla]",
        "1111111",
        "[Hora Inicio Patrulla]",
        "02:00",
        "[Duracion Patrulla (segundos)]",
        "3600",
        "[Dias Envio Datos]",
        "1000000",
        "[Hora Envio Datos]",
        "06:00",
        "[\xbf"
        "Configuracion Pendiente?]",
        "No",
        "[Espaciado Envio. Num digitos significativos del Num Serie SNeta usar]",
        "3",
        "[Retraso en espaciado de envios]",
        "10",
        "[Espaciado Envio (Segundos)]",
        "5670",
        "=============================================",
    });
    const QByteArray second = Lines({
        "[Serie Repetidor]",
        "12A",
        "[Indentidad Repetidor.]",
        "",
        "[Tel Repetidor]",
        "+34600333444",
        "[Tel PC]",
        "",
        "[Num2]",
        "",
        "[Dias Patrulla]",
        "",
        "[Hora Inicio Patrulla]",
        "",
        "[Duracion Patrulla (segundos)]",
        "",
        "[Dias Envio Datos]",
        "",
        "[Hora Envio Datos]",
        "",
        "[\xbf"
        "Configuracion Pendiente?]",
        "",
        "[Espaciado Envio. Num digitos significativos del Num Serie SNeta usar]",
        "3",
        "[Retraso en espaciado de envios]",
        "7",
        "[Espaciado Envio (Segundos)]",
        "84",
        "=============================================",
    });
    // The whole file is the two blocks back to back, with no title line before them and nothing
    // after the last separator.
    EXPECT_EQ(Written(), first + second);
    EXPECT_EQ(ui.fileFilters, QStringList{QStringLiteral("Tavrin SMS Repeaters' Configurations CSV Files (*.csv)")});

    // The repeater filter leaves one block.
    app.GetListFilter().m_bFilterSendraSim = 1;
    // The filter value matches the second repeater's SMS telephone, and the file then holds that
    // block alone.
    app.GetListFilter().m_FilterSendraSim = QStringLiteral("+34600333444");
    ChooseTarget();
    CsvExports(*document).ExportRepeaterConfigurations();
    EXPECT_EQ(Written(), second);
}

TEST_F(FolderExportsTest, NoStoredConfigurationGivesAnEmptyFile)
{
    // An earlier file is written first, so the checks show that it was replaced by an empty file
    // rather than left as it was.
    Write(Target(), "an older export\r\n");
    ChooseTarget();
    CsvExports(*document).ExportRepeaterConfigurations();
    EXPECT_TRUE(QFile::exists(Target()));
    EXPECT_EQ(Written(), QByteArray());
}

// Each case traces SendSpacing: the last digits characters of the serial (all of it when shorter,
// so 0123 with 9 gives 123 times 2, 246) are read as a signed number up to the first other
// character, then multiplied by offset. The -5 from 12-5 gives -15, and the leading space of 9 7
// is skipped. Zero or negative digits, an empty serial, or AB all give 0.
TEST(SendSpacingTest, TheLastDigitsOfTheSerialTimesTheOffset)
{
    const struct
    {
        const char* serial;
        int digits;
        int offset;
        int spacing;
    } cases[] = {
        {"01234567", 3, 10, 5670}, {"12A", 3, 10, 120}, {"01234567", 0, 10, 0}, {"", 3, 10, 0},
        {"01234567", -1, 10, 0},   {"0123", 9, 2, 246}, {"12-5", 2, 3, -15},    {"AB", 2, 5, 0},
        {"9 7", 2, 1, 7},
    };
    // The streamed serial and digit count name the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(RepeaterConfigurationsCsv::SendSpacing(QString::fromLatin1(c.serial), c.digits, c.offset), c.spacing)
            << c.serial << " " << c.digits;
}

TEST_F(FolderExportsTest, AlarmNamesAreSeparatedBySemicolonsAndOnlyTheDayIsWritten)
{
    // Commas inside each alarm list become semicolons, keeping any space after them, so the
    // unquoted row keeps its nine fields; ñ comes out as the single byte 0xF1.
    AddAlarm(QStringLiteral("+34600111222"), QStringLiteral("2008-12-31 23:59:00"),
             QString::fromUtf8("Bateria Baja,Baja Señal GSM"), QString::fromUtf8("Fuga, Baja Señal RF 20%"));
    // Null alarm lists give two empty trailing fields.
    AddAlarm(QStringLiteral("+34600333444"), QStringLiteral("2009-01-02 08:00:00"), QString(), QString());

    ChooseTarget();
    CsvExports(*document).ExportAlarmHistory();
    // The default date form is month/day/two-digit year with no time, so 2008-12-31 23:59:00
    // becomes 12/31/08. The literal is split after each \xf1 because a is a hex digit that the
    // escape would otherwise swallow.
    EXPECT_EQ(Written(),
              Lines({
                  kAlarmTitles,
                  "1,AB12CD34 (a),E1,R0001,+34600111222,12/31/08,Programado,"
                  "Bateria Baja;Baja Se\xf1"
                  "al GSM,Fuga; Baja Se\xf1"
                  "al RF 20%",
                  "2,AB12CD34 (a),E1,R0001,+34600333444,01/02/09,Programado,,",
              }));
    EXPECT_EQ(ui.fileFilters, QStringList{QStringLiteral("Tavrin Alarms' History CSV Files (*.csv)")});

    // The other forms of dates, and the repeater filter.
    app.m_DateFormatIndex = 0;
    app.GetListFilter().m_bFilterSendraSim = 1;
    app.GetListFilter().m_FilterSendraSim = QStringLiteral("+34600333444");
    ChooseTarget();
    CsvExports(*document).ExportAlarmHistory();
    EXPECT_EQ(Written(), Lines({kAlarmTitles, "2,AB12CD34 (a),E1,R0001,+34600333444,02/01/09,Programado,,"}));

    // Index 2 puts the four-digit year first, 2009/01/02.
    app.m_DateFormatIndex = 2;
    ChooseTarget();
    CsvExports(*document).ExportAlarmHistory();
    EXPECT_EQ(Written(), Lines({kAlarmTitles, "2,AB12CD34 (a),E1,R0001,+34600333444,2009/01/02,Programado,,"}));
}

// A field starting with =, +, - or @ gets a leading apostrophe unless it reads as a plain number:
// +34600111222 and -5 stay as they are, while -1+1 and @SUM(1+1) are prefixed. The comma inside
// the formula also becomes a semicolon, since the row is written unquoted.
TEST_F(FolderExportsTest, AlarmFieldsASpreadsheetWouldRunAreKeptAsText)
{
    AddAlarm(QStringLiteral("@SUM(1+1)"), QStringLiteral("2008-12-31 23:59:00"), QStringLiteral("=HYPERLINK(a,b)"),
             QStringLiteral("+cmd|' /C calc'!A0"));
    AddAlarm(QStringLiteral("+34600111222"), QStringLiteral("2009-01-02 08:00:00"), QStringLiteral("-5"),
             QStringLiteral("-1+1"));

    ChooseTarget();
    CsvExports(*document).ExportAlarmHistory();
    EXPECT_EQ(Written(),
              Lines({
                  kAlarmTitles,
                  "1,AB12CD34 (a),E1,R0001,'@SUM(1+1),12/31/08,Programado,'=HYPERLINK(a;b),'+cmd|' /C "
                  "calc'!A0",
                  "2,AB12CD34 (a),E1,R0001,+34600111222,01/02/09,Programado,-5,'-1+1",
              }));
}

// With no rows the file is the title line alone, unlike the repeater export, whose empty result is
// a zero-byte file.
TEST_F(FolderExportsTest, AnEmptyAlarmHistoryGivesTheTitleLineAlone)
{
    ChooseTarget();
    CsvExports(*document).ExportAlarmHistory();
    EXPECT_EQ(Written(), Lines({kAlarmTitles}));
}

TEST_F(FolderExportsTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    AddAlarm(QStringLiteral("+34600111222"), QStringLiteral("2008-12-31 23:59:00"), QString(), QString());
    Write(Target(), "the previous export\r\n");

    ui.chosenPaths.enqueue(Target());
    // Answering No to the overwrite question leaves the earlier bytes in place.
    ui.answers.enqueue(UserInterface::Answer::No);
    CsvExports(*document).ExportAlarmHistory();
    EXPECT_EQ(ui.questions, QStringList{QString::fromUtf8("Ya existe un fichero con este nombre.\n\n¿Sobreescribir?")});
    EXPECT_EQ(Written(), QByteArray("the previous export\r\n"));

    ui.chosenPaths.enqueue(Target());
    // The question is asked again for the second export, and Yes lets the new content replace the
    // file.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    CsvExports(*document).ExportAlarmHistory();
    EXPECT_TRUE(Written().startsWith("ID Evento, "));
    EXPECT_EQ(ui.questions.size(), 2);
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("export*")}, QDir::Files),
              QStringList{QStringLiteral("export.csv")});
}

// With no path queued the dialog counts as cancelled: no question is asked and no csv file
// appears.
TEST_F(FolderExportsTest, ACancelledDialogWritesNothingAndANameGetsTheCsvExtension)
{
    CsvExports(*document).ExportAlarmHistory();
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList());

    // A new file is written without a question.
    ui.chosenPaths.enqueue(folder.filePath(QStringLiteral("alarms")));
    // The bare name alarms is saved as alarms.csv, and because no file of that name existed, no
    // overwrite question is asked.
    CsvExports(*document).ExportAlarmHistory();
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(Bytes(folder.filePath(QStringLiteral("alarms.csv"))), Lines({kAlarmTitles}));
}

// TVCSV.dat in the export folder is the template that a new target name receives before the export
// runs.
TEST_F(FolderExportsTest, TheTemplateNeverTakesThePlaceOfAnEarlierFile)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), 15);
    Write(folder.filePath(QStringLiteral("TVCSV.dat")), "template\r\n");
    Write(Target(), "the previous export\r\n");

    // A command that ends without a selected item, or on a query that
    // fails, leaves the earlier file as it was.
    ChooseTarget();
    // No item is passed, so the command ends; since export.csv already existed, the template is
    // not copied over it.
    CsvExports(*document).ExportAreaNoctalDetails(nullptr);
    EXPECT_EQ(Written(), QByteArray("the previous export\r\n"));
    ChooseTarget();
    // A logger item with an empty area is expected to end the same way, again leaving the earlier
    // bytes.
    const ExportItem logger{QStringLiteral("11111111 (a)"), QString()};
    CsvExports(*document).ExportNoctalData(&logger);
    EXPECT_EQ(Written(), QByteArray("the previous export\r\n"));

    // A new name gets the template.
    const QString other = folder.filePath(QStringLiteral("other.csv"));
    // other.csv did not exist, so it gets the template even though the command then ends for lack
    // of an item; the copy therefore comes before the item is checked.
    ui.chosenPaths.enqueue(other);
    CsvExports(*document).ExportAreaNoctalDetails(nullptr);
    EXPECT_EQ(Bytes(other), QByteArray("template\r\n"));

    // Once written, the file holds the export alone.
    ChooseTarget();
    const ExportItem area{QStringLiteral("Norte"), QString()};
    // export.csv already existed, so it gets no template copy; the completed phones export begins
    // with its column titles and shows no notice.
    CsvExports(*document).ExportActiveNoctalPhones(&area);
    EXPECT_TRUE(Written().startsWith("Area/Region,Serie,"));
    EXPECT_FALSE(Written().contains("template"));
    EXPECT_TRUE(ui.notices.isEmpty());
}

// Each of the seven exports runs with the file size limited to 16 bytes, so its final write fails.
// The earlier export must survive, exactly one notice must be shown, and no other export* file may
// remain.
TEST_F(FolderExportsTest, AFailingFinalWriteKeepsTheEarlierFileAndIsTold)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), 15);
    AddDay(QStringLiteral("11111111"), QStringLiteral("Norte"), QStringLiteral("2024-05-01"), QStringLiteral("Leak"),
           30, 5);
    AddRepeater({QStringLiteral("R0001"), QStringLiteral("E1"), QStringLiteral("+34600111222")}, 0, 0);
    AddAlarm(QStringLiteral("+34600111222"), QStringLiteral("2008-12-31 23:59:00"), QString(), QString());
    Write(folder.filePath(QStringLiteral("TVCSV.dat")), "template\r\n");
    const ExportItem logger{QStringLiteral("11111111 (a)"), QStringLiteral("Norte")};
    const ExportItem area{QStringLiteral("Norte"), QString()};
    // One entry per export command, so the same checks run for all seven; the number passed to
    // SCOPED_TRACE names the one that fails.
    const std::function<void(CsvExports&)> exports[] = {
        [&](CsvExports& e) { e.ExportNoctalData(&logger); },
        [&](CsvExports& e) { e.ExportAreaNoctalData(&area); },
        [&](CsvExports& e) { e.ExportAreaNoctalDetails(&area); },
        [&](CsvExports& e) { e.ExportActiveNoctalPhones(&area); },
        [&](CsvExports& e) { e.ExportActiveNoctalsForReader(&area); },
        [&](CsvExports& e) { e.ExportRepeaterConfigurations(); },
        [&](CsvExports& e) { e.ExportAlarmHistory(); },
    };
    int number = 0;
    for (const auto& run : exports) {
        SCOPED_TRACE(number++);
        // The earlier file is rewritten before each round so the comparison starts from known
        // bytes, and notices are cleared so each round counts only its own.
        Write(Target(), "the previous export\r\n");
        ui.notices.clear();
        ChooseTarget();
        {
            // Every export is longer than this.
            FileSizeLimit full(16);
            // The inner block lifts the limit before the next round's Write, whose 21 bytes would
            // exceed it. The assertion stops the test if the limit could not be set, since the
            // round would then prove nothing.
            ASSERT_TRUE(full.IsActive());
            CsvExports exporter(*document);
            run(exporter);
        }
        EXPECT_EQ(Written(), QByteArray("the previous export\r\n"));
        ASSERT_EQ(ui.notices.size(), 1);
        // The notice uses the same text as when the file cannot be opened.
        EXPECT_EQ(ui.notices[0].text, QStringLiteral("Incapaz de abrir fichero para editar."));
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("export*")}, QDir::Files),
                  QStringList{QStringLiteral("export.csv")});
    }
}

// Without a template file and with no item, nothing is written and no notice is shown.
TEST_F(FolderExportsTest, WithoutATemplateAnEndedCommandLeavesThePreviousFile)
{
    Write(Target(), "the previous export\r\n");
    ChooseTarget();
    CsvExports(*document).ExportNoctalData(nullptr);
    EXPECT_EQ(Written(), QByteArray("the previous export\r\n"));
    EXPECT_TRUE(ui.notices.isEmpty());
}

} // namespace
