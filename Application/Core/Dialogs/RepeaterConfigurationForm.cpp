/*
 * Converts between the dialog's form fields, a stored repeater record, the "SET" command, the
 * report data and a configuration file of twenty lines. Typed numbers are parsed by LeadingNumber
 * and clamped to their ranges, day texts are reduced to fixed seven-character masks, and the host
 * numbers and time parts are checked before a file is written or applied. The file holds key and
 * value lines in pairs, with each value on the even line after its key. Reading decodes
 * Windows-1252 text, changes a copy of the form and copies it back only when the checks pass.
 */
#include "Core/Dialogs/RepeaterConfigurationForm.h"

#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Platform/TextFileWriter.h"
#include "Core/Platform/Windows1252.h"
#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/TelephoneNumber.h"

#include <QFile>
#include <algorithm>

namespace {

// Letter i stands for day i, starting with Sunday; FormDays keeps a stored character only when it
// matches the letter at its own position.
const QString kDayLetters = QStringLiteral("SMTWTFS");
// The line count of a full file: the reader cuts a file down to this many lines, and whether the
// last line is empty tells an older file from a newer one.
constexpr int kFileLines = 20;

QString TwoCharacters(const QString& part)
{
    // Pads only a part shorter than two characters: "7" becomes "07" and "" becomes "0", while
    // "123" is left as it is.
    return part.size() < 2 ? QLatin1Char('0') + part : part;
}

// For example, "7" and "5" give "07:05"; FormFromRecord and the file reader split such a text
// again with left(2) and mid(3, 2).
QString Time(const QString& hour, const QString& minute)
{
    return TwoCharacters(hour) + QLatin1Char(':') + TwoCharacters(minute);
}

QString Key(int id)
{
    return QLatin1Char('[') + StringTable::Text(id) + QLatin1Char(']');
}

// A line of the file, or an empty text for a line the file does not have.
QString Line(const QStringList& lines, int number)
{
    return number <= lines.size() ? lines[number - 1] : QString();
}

} // namespace

// Reads only the digits at the start of the text: "30s" gives 30, while "abc" and "" give 0. It
// stops once the value passes 1000000, so a long run of digits cannot overflow an int. The callers
// clamp the result.
int LeadingNumber(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 1000000)
            break;
    }
    return value;
}

// Any position that is missing or holds another character becomes '-': "S-Tx" gives "S-T----".
QString FormDays(const QString& stored)
{
    QString days(7, QLatin1Char('-'));
    for (int day = 0; day < 7 && day < stored.size(); ++day) {
        if (stored[day] == kDayLetters[day])
            days[day] = kDayLetters[day];
    }
    return days;
}

// Returns the string id of the first check that fails, in this order, or 0 when all of them pass.
// The repeater's telephone is not checked here because the file does not store it.
int RepeaterFileFaultMessage(const RepeaterConfigurationForm& form)
{
    if (!IsRepeaterHostNumber(form.num1))
        return IDS_NUM1_NOT_VALID;
    if (!IsRepeaterHostNumber(form.num2))
        return IDS_NUM2_NOT_VALID;
    if (!IsRepeaterTimePart(form.patrolStartHour, 23))
        return IDS_PATROL_HOUR_INVALID;
    if (!IsRepeaterTimePart(form.patrolStartMinute, 59))
        return IDS_PATROL_MINUTE_INVALID;
    if (!IsRepeaterTimePart(form.reportHour, 23))
        return IDS_REPORT_HOUR_INVALID;
    if (!IsRepeaterTimePart(form.reportMinute, 59))
        return IDS_REPORT_MINUTE_INVALID;
    return 0;
}

// An empty repeater telephone is accepted, and any other value must be a telephone number.
int RepeaterFormFaultMessage(const RepeaterConfigurationForm& form)
{
    if (!form.repeaterTel.isEmpty() && !IsTelephoneNumber(form.repeaterTel))
        return IDS_REPEATER_TEL_NOT_VALID;
    return RepeaterFileFaultMessage(form);
}

int RepeaterConfigurationForm::DurationSeconds() const
{
    // Text that is not a number reads as 0, so it is raised to the minimum duration.
    return std::clamp(LeadingNumber(duration), kRepeaterMinimumDuration, kRepeaterMaximumDuration);
}

int RepeaterConfigurationForm::StaggerDigitCount() const
{
    return std::clamp(LeadingNumber(staggerDigits), 0, kRepeaterMaximumStaggerDigits);
}

int RepeaterConfigurationForm::StaggerOffsetSeconds() const
{
    return std::clamp(LeadingNumber(staggerOffset), 0, kRepeaterMaximumStaggerOffset);
}

QString RepeaterConfigurationForm::PatrolStartTime() const
{
    return Time(patrolStartHour, patrolStartMinute);
}

QString RepeaterConfigurationForm::ReportTime() const
{
    return Time(reportHour, reportMinute);
}

// The stored times are split as "HH:MM", and the staggering numbers become text for the combos.
RepeaterConfigurationForm FormFromRecord(const CSmsRepeaterConfig& record)
{
    RepeaterConfigurationForm form;
    form.serial = record.SerialNumber;
    form.identity = record.KSRECUNumber;
    form.repeaterTel = record.SMSTelNumber;
    form.num1 = record.HostPCModemTel_NUM1;
    form.num2 = record.NUM2;
    form.patrolDays = FormDays(record.PatrolDays);
    form.reportDays = FormDays(record.DataReport_DayofWeek);
    form.patrolStartHour = record.PatrolStartTime.left(2);
    form.patrolStartMinute = record.PatrolStartTime.mid(3, 2);
    form.reportHour = record.DataReportTime.left(2);
    form.reportMinute = record.DataReportTime.mid(3, 2);
    form.duration = record.PatrolDuration;
    form.staggerDigits = QString::number(record.StaggeringSerialDigits);
    form.staggerOffset = QString::number(record.StaggeringTimeOffset);
    form.repeaterType = record.RepeaterType;
    form.address1 = record.Address1;
    form.address2 = record.Address2;
    form.notes = record.Notes;
    return form;
}

// Uses the clamped numbers, so a value typed outside its range is sent at the nearest limit.
RepeaterSetCommand SetCommandFromForm(const RepeaterConfigurationForm& form)
{
    RepeaterSetCommand command;
    command.num1 = form.num1;
    command.num2 = form.num2;
    command.patrolDurationSeconds = form.DurationSeconds();
    command.patrolStartTime = form.PatrolStartTime();
    command.reportTime = form.ReportTime();
    command.patrolDays = form.patrolDays;
    command.reportDays = form.reportDays;
    command.repeaterType = form.repeaterType;
    command.staggerDigits = form.StaggerDigitCount();
    command.staggerOffsetSeconds = form.StaggerOffsetSeconds();
    return command;
}

CSmsRepeaterConfigData ConfigDataFromForm(const RepeaterConfigurationForm& form)
{
    CSmsRepeaterConfigData data;
    data.SerialNumber = form.serial;
    data.KSRECUNumber = form.identity;
    data.SMSTelNumber = form.repeaterTel;
    data.HostPCModemTel_NUM1 = form.num1;
    data.NUM2 = form.num2;
    data.PatrolDays = form.patrolDays;
    data.PatrolStartTime = form.PatrolStartTime();
    data.PatrolDuration = QString::number(form.DurationSeconds());
    data.DataReport_DayofWeek = form.reportDays;
    data.DataReportTime = form.ReportTime();
    data.RepeaterType = form.repeaterType;
    data.SendAttemptNumber = QStringLiteral("1");
    data.StaggeringSerialDigits = form.StaggerDigitCount();
    data.StaggeringTimeOffset = form.StaggerOffsetSeconds();
    return data;
}

QStringList RepeaterConfigurationFileLines(const RepeaterConfigurationForm& form, const QString& path)
{
    // A line end inside a value would move every later value to another line.
    if (RepeaterFileFaultMessage(form) != 0)
        return {};
    QStringList lines{
        Key(IDS_HOST_PC_TEL),       form.num1,
        Key(IDS_REPEATER_NUM2),     form.num2,
        Key(IDS_PATROL_DAYS),       form.patrolDays,
        Key(IDS_DATA_REPORT_DAYS),  form.reportDays,
        Key(IDS_PATROL_START_TIME), form.PatrolStartTime(),
        Key(IDS_PATROL_DURATION),   QString::number(form.DurationSeconds()),
        Key(IDS_DATA_REPORT_TIME),  form.ReportTime(),
    };
    // Each of these two texts holds its key line and its value line.
    lines << StringTable::Format(IDS_STAGGERING_DIGITS, {QString::number(form.StaggerDigitCount())})
                 .split(QLatin1Char('\n'));
    lines << StringTable::Format(IDS_STAGGERING_OFFSET, {QString::number(form.StaggerOffsetSeconds())})
                 .split(QLatin1Char('\n'));
    lines << StringTable::Text(IDS_REPEATER_FILE_PATH) << path;
    return lines;
}

// Takes the values from the even lines only, so the key lines are never compared. It works on a
// copy, so target is left unchanged when a check fails.
int ApplyRepeaterConfigurationFileLines(const QStringList& lines, RepeaterConfigurationForm& target)
{
    RepeaterConfigurationForm form = target;
    form.num1 = Line(lines, 2);
    form.num2 = Line(lines, 4);
    form.patrolDays = FormDays(Line(lines, 6));
    form.reportDays = FormDays(Line(lines, 8));
    const QString patrolStart = Line(lines, 10);
    form.patrolStartHour = patrolStart.left(2);
    form.patrolStartMinute = patrolStart.mid(3, 2);
    form.duration = Line(lines, 12);
    const QString reportTime = Line(lines, 14);
    form.reportHour = reportTime.left(2);
    form.reportMinute = reportTime.mid(3, 2);
    // An older file ends after 16 lines with the path in line 16.
    const bool staggered = !Line(lines, kFileLines).isEmpty();
    form.staggerDigits = staggered ? Line(lines, 16) : QStringLiteral("0");
    form.staggerOffset = staggered ? Line(lines, 18) : QStringLiteral("0");
    if (const int fault = RepeaterFileFaultMessage(form))
        return fault;
    target = form;
    return 0;
}

// Returns false when the file cannot be opened, and otherwise returns whatever Close reports.
bool WriteRepeaterConfigurationFile(const QString& path, const QStringList& lines)
{
    TextFileWriter file;
    if (!file.Open(path, TextFileWriter::Mode::ReplaceWhenComplete))
        return false;
    for (const QString& line : lines)
        file.WriteLine(line);
    return file.Close();
}

// Strips a trailing '\r' from each line, so files with CRLF and with LF line ends are read the
// same way. A short file is kept as it is, and Line then gives empty text for each line it lacks.
bool ReadRepeaterConfigurationFile(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Enough for the file's lines; a file of another kind is not read whole.
    const QString text = Windows1252::Decode(file.read(64 * 1024));
    lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (lines.size() > kFileLines)
        lines.removeLast();
    return true;
}
