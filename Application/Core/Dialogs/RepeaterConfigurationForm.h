#pragma once
// What the repeater configuration dialog shows and the operator edits, as
// texts the way its fields and lists hold them, and the rules that turn them
// into the stored row, the "SET" command and the lines of a configuration file.

#include "Core/Rules/RepeaterSetCommand.h"

#include <QString>
#include <QStringList>

class CSmsRepeaterConfig;
class CSmsRepeaterConfigData;

// The patrol duration list: 20 to 120 seconds in steps of 10.
constexpr int kRepeaterMinimumDuration = 20;
constexpr int kRepeaterMaximumDuration = 120;
constexpr int kRepeaterMaximumStaggerDigits = 4;
constexpr int kRepeaterMaximumStaggerOffset = 255;

struct RepeaterConfigurationForm
{
    QString serial;   // read-only
    QString identity; // read-only
    QString repeaterTel;
    QString num1;
    QString num2;
    // Sunday to Saturday, the day's letter of "SMTWTFS" when ticked, "-" when not.
    QString patrolDays = QStringLiteral("-------");
    QString reportDays = QStringLiteral("-------");
    QString patrolStartHour;
    QString patrolStartMinute;
    QString reportHour;
    QString reportMinute;
    // The texts of the lists; their leading digits are the value ("30 seconds").
    QString duration;
    QString staggerDigits;
    QString staggerOffset;
    QString repeaterType = kRepeaterTypeVelmor;

    // The patrolled logger shown, and the operator's notes on it.
    QString areaRegion;
    QString address1;
    QString address2;
    QString notes;

    // OK stores the configuration as current, and/or sends it and stores it as pending.
    bool updateDatabaseOnly = false;
    bool updateAndSend = false;

    // The values the texts stand for. A duration or digit count typed outside
    // its list is kept within the list's range.
    int DurationSeconds() const;
    int StaggerDigitCount() const;
    int StaggerOffsetSeconds() const;
    // "HH:MM", each part given a leading "0" when it has one character.
    QString PatrolStartTime() const;
    QString ReportTime() const;
};

// The message (a string id) for the first value that a configuration file
// cannot hold or give as it stands, or 0: NUM1 and NUM2 that are not "+" and
// digits (or empty), time parts that are not one or two digits within the
// day. Whatever the values came from: typing, a paste, a file or a row.
int RepeaterFileFaultMessage(const RepeaterConfigurationForm& form);
// The same, and a repeater number that is not "+" and digits (or empty): the
// form cannot be stored or sent as it stands.
int RepeaterFormFaultMessage(const RepeaterConfigurationForm& form);

// The decimal value of a text's leading digits, 0 when it has none.
int LeadingNumber(const QString& text);

// A day text of any stored form ("SMTWTFS" letters, "-" or "0") as the form keeps it.
QString FormDays(const QString& stored);

// The form of a stored configuration row (or of the defaults of a missing one).
RepeaterConfigurationForm FormFromRecord(const CSmsRepeaterConfig& record);

// What the form sends and stores.
RepeaterSetCommand SetCommandFromForm(const RepeaterConfigurationForm& form);
CSmsRepeaterConfigData ConfigDataFromForm(const RepeaterConfigurationForm& form);

// A repeater configuration file: 20 lines, ten pairs of a key line and a
// value line, written in Windows-1252 with CR LF. It holds no repeater number,
// serial, identity or type. path is written into the file's last line.
// No lines when RepeaterFileFaultMessage finds a fault.
QStringList RepeaterConfigurationFileLines(const RepeaterConfigurationForm& form, const QString& path);
// Takes every value by its line number (missing lines read as empty); the
// key lines are never read. A file whose line 20 is empty (an older file)
// sets both staggering values to 0. A file with a value that
// RepeaterFileFaultMessage refuses changes nothing: its message is returned,
// else 0.
int ApplyRepeaterConfigurationFileLines(const QStringList& lines, RepeaterConfigurationForm& form);

// Saving replaces the file only once the new one is written whole, so a
// failed save leaves the previous file as it was.
bool WriteRepeaterConfigurationFile(const QString& path, const QStringList& lines);
// False when the file cannot be opened; else its lines without their ends.
bool ReadRepeaterConfigurationFile(const QString& path, QStringList& lines);
