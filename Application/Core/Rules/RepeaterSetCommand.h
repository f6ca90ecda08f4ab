#pragma once
// The "SET" configuration command of a Sendra repeater, and the day sets it
// carries: seven characters, position 0 Sunday to 6 Saturday, holding the
// day's letter of "SMTWTFS" or "-"; on the wire a two-digit lower-case
// hexadecimal mask, bit 0 Sunday to bit 6 Saturday.
//
// One builder for every sender: the configuration dialog and the resending of
// an unconfirmed configuration build the same text from the same values, so a
// repeater gets the same command whichever path sends it.

#include <QString>
#include <QStringView>

// Day text -> mask: bit i is set when position i holds that day's letter.
int RepeaterDayMask(const QString& days);
// Mask -> day text ("SMTWTFS" letters, "-" for days not set).
QString RepeaterDaysFromMask(int mask);
// The mask as the command writes it: lower-case hexadecimal, at least two digits.
QString RepeaterDayMaskText(int mask);

// The repeater types as the configuration tables keep them.
inline const QString kRepeaterTypeVelmor = QStringLiteral("VELMOR");
inline const QString kRepeaterTypeVelmorOld = QStringLiteral("VELMOR_OLD"); // firmware before 2.13
inline const QString kRepeaterTypeRadioTech = QStringLiteral("RADIO-TECH");

// One or two digits whose value is at most `highest`: an hour (23) or a
// minute (59) of the command's times.
bool IsRepeaterTimePart(QStringView part, int highest);
// "H:M" (each part one or two digits) or "HHMM", a time of day.
bool IsRepeaterTime(const QString& time);

struct RepeaterSetCommand
{
    // An empty number is sent as "NONE": the repeater then forgets the
    // number it had, as the stored configuration says.
    QString num1;
    QString num2;
    int patrolDurationSeconds = 30;
    // "HH:MM" (each part given a leading "0" when it has one digit) or "HHMM".
    QString patrolStartTime = QStringLiteral("10:00");
    QString reportTime = QStringLiteral("11:00");
    QString patrolDays = QStringLiteral("-------");
    QString reportDays = QStringLiteral("-------");
    // Only a "VELMOR" repeater reads the STAGGER item.
    QString repeaterType = kRepeaterTypeVelmor;
    int staggerDigits = 0;
    int staggerOffsetSeconds = 0;

    // The first value the command cannot carry as it stands: a number that is
    // not "+" and digits (or empty, or "NONE"), a time that is not a time of
    // day, a duration or staggering outside what the repeater reads.
    enum class Fault { None, Num1, Num2, PatrolStartTime, ReportTime, PatrolDuration, Stagger };
    Fault FirstFault() const;

    // For example:
    // SET NUM1 NONE NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 1100 PAT-DAYS 3e RPT-DAYS 02 STAGGER 01 0a
    // An empty text when FirstFault() finds a fault: the values come from
    // typing, files, replies and database rows, and a repeater given a wrong
    // number or time stops reporting where it should.
    QString Build() const;
};

// A time of the command: "H:M" gives "HHMM"; text without a colon is kept.
QString RepeaterCommandTime(const QString& time);
