#pragma once
// The "SET" configuration command of a Sendra repeater, and the day sets it
// carries: seven characters, position 0 Sunday to 6 Saturday, holding the
// day's letter of "SMTWTFS" or "-"; on the wire a two-digit lower-case
// hexadecimal mask, bit 0 Sunday to bit 6 Saturday.

#include <QString>

// Day text -> mask: bit i is set when position i holds that day's letter.
int RepeaterDayMask(const QString& days);
// Mask -> day text ("SMTWTFS" letters, "-" for days not set).
QString RepeaterDaysFromMask(int mask);
// The mask as the command writes it: lower-case hexadecimal, at least two digits.
QString RepeaterDayMaskText(int mask);

struct RepeaterSetCommand
{
    QString num1;
    QString num2;
    // The configuration dialog writes an empty number as "NONE"; a stored
    // configuration sent again leaves the item out.
    bool emptyNumberAsNone = false;
    int patrolDurationSeconds = 30;
    QString patrolStartTime = QStringLiteral("10:00"); // "HH:MM" or "HHMM"
    QString reportTime = QStringLiteral("11:00");
    QString patrolDays = QStringLiteral("-------");
    QString reportDays = QStringLiteral("-------");
    bool withStagger = true;
    int staggerDigits = 0;
    int staggerOffsetSeconds = 0;

    // For example: SET PAT-DUR 1e PAT-START 1000 RPT-TIME 1100 PAT-DAYS 55 RPT-DAYS 02 STAGGER 03 14
    QString Build() const;
};
