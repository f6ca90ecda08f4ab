/*
 * Checks how a repeater configuration form turns into a "SET" command, into stored config data and
 * into the twenty-line settings file, and how it is filled back from a database row or a file.
 * Example builds the baseline form that most tests copy and then change. The file tests write
 * through WriteRepeaterConfigurationFile, read the raw bytes back and compare them. They also send
 * lines through ReadRepeaterConfigurationFile and ApplyRepeaterConfigurationFileLines to check the
 * round trip. Other cases check that refused values return a message id and leave the form
 * untouched.
 */
#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Dialogs/RepeaterConfigurationEditor.h"
#include "Core/Dialogs/RepeaterConfigurationForm.h"
#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Shell/StringIds.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Baseline form with every field held as the text a combo would show: one number set, the second
// left empty, weekday patrols, Monday reports, and staggering of 1 digit and a 10 second offset.
RepeaterConfigurationForm Example()
{
    RepeaterConfigurationForm form;
    form.num1 = "+34911111111";
    form.num2 = "";
    form.patrolDays = "-MTWTF-";
    form.reportDays = "-M-----";
    form.patrolStartHour = "10";
    form.patrolStartMinute = "00";
    form.reportHour = "11";
    form.reportMinute = "00";
    form.duration = "30 seconds";
    form.staggerDigits = "1";
    form.staggerOffset = "10";
    return form;
}

// Returns an empty array when the file cannot be opened, so the later byte comparisons fail
// instead of reading stale data.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RepeaterConfigurationFormTest, TheFormSendsWhatItStores)
{
    RepeaterConfigurationForm form = Example();
    // The old type ends after RPT-DAYS with no STAGGER part. Empty numbers are sent as NONE.
    // Values are hex: 30 seconds gives 1e, "-MTWTF-" sets bits 1 to 5 to give 3e, and "-M-----"
    // gives 02.
    form.repeaterType = "VELMOR_OLD";
    form.num1.clear();
    EXPECT_EQ(SetCommandFromForm(form).Build(),
              "SET NUM1 NONE NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 1100 PAT-DAYS 3e RPT-DAYS 02");
    form.repeaterType = "VELMOR";
    // The newer type adds the staggering digits and offset as two hex bytes: 1 gives 01 and 10
    // gives 0a.
    EXPECT_TRUE(SetCommandFromForm(form).Build().endsWith(" RPT-DAYS 02 STAGGER 01 0a"));

    // Typed single digits are padded; a typed duration stays within the list.
    form.patrolStartHour = "7";
    form.patrolStartMinute = "5";
    // 500 is above every listed duration, so the stored value becomes 120, which is 78 in the
    // command.
    form.duration = "500";
    const CSmsRepeaterConfigData data = ConfigDataFromForm(form);
    EXPECT_EQ(data.PatrolStartTime, "07:05");
    EXPECT_EQ(data.PatrolDuration, "120");
    EXPECT_EQ(data.PatrolDays, "-MTWTF-");
    EXPECT_EQ(data.SendAttemptNumber, "1");
    EXPECT_TRUE(SetCommandFromForm(form).Build().contains(" PAT-DUR 78 PAT-START 0705 "));
    form.duration = "";
    // An empty duration reads as 20 seconds.
    EXPECT_EQ(form.DurationSeconds(), 20);
}

TEST(RepeaterConfigurationFormTest, AStoredRowIsShownByItsDayLettersAndTimeParts)
{
    CSmsRepeaterConfig row;
    row.PatrolDays = "S-T-T-S";
    row.DataReport_DayofWeek = "1111111"; // the defaults of a missing row tick nothing
    row.PatrolStartTime = "09:30";
    // A report time with no minute part fills only the hour and leaves the minute empty.
    row.DataReportTime = "11";
    row.PatrolDuration = "40";
    row.StaggeringSerialDigits = 2;
    row.StaggeringTimeOffset = 200;
    const RepeaterConfigurationForm form = FormFromRecord(row);
    EXPECT_EQ(form.patrolDays, "S-T-T-S");
    // A stored "1111111" shows as no ticked report days.
    EXPECT_EQ(form.reportDays, "-------");
    EXPECT_EQ(form.patrolStartHour, "09");
    EXPECT_EQ(form.patrolStartMinute, "30");
    EXPECT_EQ(form.reportHour, "11");
    EXPECT_EQ(form.reportMinute, "");
    EXPECT_EQ(form.DurationSeconds(), 40);
    EXPECT_EQ(form.StaggerDigitCount(), 2);
    EXPECT_EQ(form.StaggerOffsetSeconds(), 200);
}

TEST(RepeaterConfigurationFormTest, AFileIsTwentyLinesInWindows1252AndReadsBackByteForByte)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Repetidor año.ini"));
    const RepeaterConfigurationForm form = Example();
    ASSERT_TRUE(WriteRepeaterConfigurationFile(path, RepeaterConfigurationFileLines(form, path)));

    // Ten header and value pairs, each ending in CRLF. The empty second number still takes its own
    // empty line, so every later value stays on its line.
    const QByteArray expected = "[Tel PC]\r\n+34911111111\r\n[Num2]\r\n\r\n[Dias Patrulla]\r\n-MTWTF-\r\n"
                                "[Dias Envio Datos]\r\n-M-----\r\n[Hora Inicio Patrulla]\r\n10:00\r\n"
                                "[Duracion Patrulla (segundos)]\r\n30\r\n[Hora Envio Datos]\r\n11:00\r\n"
                                "[Espaciado Envio. Num digitos significativos del Num Serie SNeta usar]\r\n1\r\n"
                                "[Retraso en espaciado de envios]\r\n10\r\n[RUTA ARCHIVO]\r\n"
        + path.toLatin1() + "\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_TRUE(ReadBytes(path).contains("Repetidor a\xf1o.ini\r\n"));

    QStringList lines;
    ASSERT_TRUE(ReadRepeaterConfigurationFile(path, lines));
    RepeaterConfigurationForm loaded;
    loaded.repeaterTel = "+34600000001"; // not part of a file
    ApplyRepeaterConfigurationFileLines(lines, loaded);
    EXPECT_EQ(loaded.repeaterTel, "+34600000001");
    EXPECT_EQ(loaded.patrolDays, form.patrolDays);
    EXPECT_EQ(loaded.DurationSeconds(), 30);
    EXPECT_EQ(loaded.PatrolStartTime(), "10:00");

    const QString copy = folder.filePath(QStringLiteral("copy.ini"));
    // Writing the loaded form with the first file's path must give the same bytes, which shows the
    // read-then-write round trip loses nothing.
    ASSERT_TRUE(WriteRepeaterConfigurationFile(copy, RepeaterConfigurationFileLines(loaded, path)));
    EXPECT_EQ(ReadBytes(copy), expected);
}

// A sixteen-line file has no staggering pair. The read still returns 0 and overwrites the
// baseline's 1 and 10 with "0".
TEST(RepeaterConfigurationFormTest, AnOlderFileWithoutStaggeringReadsZeroForBoth)
{
    // Sixteen lines: the path stands where the staggering digits stand now.
    const QStringList lines{"[Tel PC]",
                            "600",
                            "[Num2]",
                            "",
                            "[Dias Patrulla]",
                            "SMTWTFS",
                            "[Dias Envio Datos]",
                            "------S",
                            "[Hora Inicio Patrulla]",
                            "08:15",
                            "[Duracion Patrulla (segundos)]",
                            "60",
                            "[Hora Envio Datos]",
                            "11:05",
                            "[RUTA ARCHIVO]",
                            "C:\\old.ini"};
    RepeaterConfigurationForm form = Example();
    EXPECT_EQ(ApplyRepeaterConfigurationFileLines(lines, form), 0);
    EXPECT_EQ(form.staggerDigits, "0");
    EXPECT_EQ(form.staggerOffset, "0");
    EXPECT_EQ(form.num1, "600");
    EXPECT_EQ(form.patrolDays, "SMTWTFS");
    EXPECT_EQ(form.patrolStartMinute, "15");
    EXPECT_EQ(form.reportHour, "11");
    EXPECT_EQ(form.reportMinute, "05");
    EXPECT_EQ(form.DurationSeconds(), 60);
}

// A file is outside input: a value that would travel inside the "SET"
// command or shift the lines of the next file is refused, and the form
// keeps what it showed.
TEST(RepeaterConfigurationFormTest, AFileWithAForeignValueChangesNothing)
{
    // Each case starts from the sound twenty lines and changes one value line. Line numbers count
    // from 1: 2 is NUM1, 4 is NUM2, 10 is patrol start and 14 is report time. The read must return
    // that case's message id and leave the form's number and both times as they were.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.ini"));
    const RepeaterConfigurationForm example = Example();
    const QStringList sound = RepeaterConfigurationFileLines(example, path);
    ASSERT_EQ(sound.size(), 20);
    struct Case
    {
        int line;
        const char* value;
        int message;
    } cases[] = {
        {2, "+34 600 111 222", IDS_NUM1_NOT_VALID},
        {2, "+34600111222 NUM2 +34999000111", IDS_NUM1_NOT_VALID},
        {4, "600\r", IDS_NUM2_NOT_VALID},
        {10, "7x:00", IDS_PATROL_HOUR_INVALID},
        {10, "10:", IDS_PATROL_MINUTE_INVALID},
        {14, "24:00", IDS_REPORT_HOUR_INVALID},
        {14, "11:1 RPT-DAYS 7f", IDS_REPORT_MINUTE_INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QStringList lines = sound;
        // The index is c.line - 1 because the cases count lines from 1.
        lines[c.line - 1] = QString::fromLatin1(c.value);
        RepeaterConfigurationForm form = example;
        form.num1 = "+34911111111";
        EXPECT_EQ(ApplyRepeaterConfigurationFileLines(lines, form), c.message);
        EXPECT_EQ(form.num1, "+34911111111");
        EXPECT_EQ(form.PatrolStartTime(), "10:00");
        EXPECT_EQ(form.ReportTime(), "11:00");
    }

    // A NUM1 holding a line end never reaches a file: it would move every later value.
    RepeaterConfigurationForm pasted = example;
    pasted.num1 = "+34911111111\r\n";
    EXPECT_EQ(RepeaterFileFaultMessage(pasted), IDS_NUM1_NOT_VALID);
    // When the form has a fault, the line builder returns an empty list, so no file can be written
    // from it.
    EXPECT_TRUE(RepeaterConfigurationFileLines(pasted, path).isEmpty());
}

struct RangeCase
{
    RepeaterCombo combo;
    const char* text;
    int message;
};

TEST(RepeaterConfigurationFormTest, TypedValuesOutsideTheirListAreRefused)
{
    // Each numeric combo accepts its top value (23, 59, 4, 255) and refuses the next one. An empty
    // stagger offset gives no message.
    const RangeCase cases[] = {
        {RepeaterCombo::PatrolStartHour, "23", 0},
        {RepeaterCombo::PatrolStartHour, "24", IDS_PATROL_HOUR_INVALID},
        {RepeaterCombo::PatrolStartMinute, "59", 0},
        {RepeaterCombo::PatrolStartMinute, "60", IDS_PATROL_MINUTE_INVALID},
        {RepeaterCombo::ReportHour, "99x", IDS_REPORT_HOUR_INVALID},
        {RepeaterCombo::ReportMinute, "75", IDS_REPORT_MINUTE_INVALID},
        {RepeaterCombo::StaggerDigits, "4", 0},
        {RepeaterCombo::StaggerDigits, "5", IDS_STAGGER_DIGITS_INVALID},
        {RepeaterCombo::StaggerOffset, "255", 0},
        {RepeaterCombo::StaggerOffset, "256", IDS_STAGGER_OFFSET_INVALID},
        {RepeaterCombo::StaggerOffset, "", 0},
        {RepeaterCombo::PatrolStartHour, "ab", 0},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(RepeaterComboRangeMessage(c.combo, QLatin1String(c.text)), c.message) << c.text;
}

} // namespace
