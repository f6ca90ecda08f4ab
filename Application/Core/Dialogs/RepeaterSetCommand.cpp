/*
 * Builds the repeater's SET command text and converts day texts to and from the seven-bit day mask
 * that the command carries.
 */
#include "Core/Dialogs/RepeaterSetCommand.h"

#include <QStringList>

namespace {

const QString kDayLetters = QStringLiteral("SMTWTFS");

QString Hex(int value)
{
    // Lower-case and unpadded: 30 gives "1e", 5 gives "5".
    return QString::number(static_cast<unsigned>(value), 16);
}

// Hexadecimal with a "0" in front below 16, as the repeater reads two digits.
QString TwoDigitHex(int value)
{
    const QString text = Hex(value);
    return (value >= 0 && value < 16) ? QLatin1Char('0') + text : text;
}

} // namespace

int RepeaterDayMask(const QString& days)
{
    int mask = 0;
    // Only the first seven characters count, and only a day's exact letter in its own position.
    // For example, "-M-W-F-" sets bits 1, 3 and 5, giving mask 42, written "2a". A "0" or a
    // lower-case letter sets nothing.
    for (int day = 0; day < 7 && day < days.size(); ++day) {
        if (days[day] == kDayLetters[day])
            mask |= 1 << day;
    }
    return mask;
}

QString RepeaterDaysFromMask(int mask)
{
    QString days(7, QLatin1Char('-'));
    for (int day = 0; day < 7; ++day) {
        if (mask & (1 << day))
            days[day] = kDayLetters[day];
    }
    return days;
}

QString RepeaterDayMaskText(int mask)
{
    return TwoDigitHex(mask);
}

QString RepeaterSetCommand::Build() const
{
    QStringList items{QStringLiteral("SET")};
    auto addNumber = [&](const char* keyword, const QString& number) {
        if (!number.isEmpty())
            items << QLatin1String(keyword) + QLatin1Char(' ') + number;
        else if (emptyNumberAsNone)
            items << QLatin1String(keyword) + QStringLiteral(" NONE");
    };
    addNumber("NUM1", num1);
    addNumber("NUM2", num2);
    items << QStringLiteral("PAT-DUR ") + Hex(patrolDurationSeconds);
    // Colons are dropped, so "10:00" and "1000" both give 1000.
    items << QStringLiteral("PAT-START ") + QString(patrolStartTime).remove(QLatin1Char(':'));
    items << QStringLiteral("RPT-TIME ") + QString(reportTime).remove(QLatin1Char(':'));
    items << QStringLiteral("PAT-DAYS ") + RepeaterDayMaskText(RepeaterDayMask(patrolDays));
    items << QStringLiteral("RPT-DAYS ") + RepeaterDayMaskText(RepeaterDayMask(reportDays));
    // A "0" goes before the digit count's hex, and the offset gets two digits: 3 digits and 20
    // seconds give "STAGGER 03 14".
    if (withStagger)
        items << QStringLiteral("STAGGER 0") + Hex(staggerDigits) + QLatin1Char(' ') + TwoDigitHex(staggerOffsetSeconds);
    return items.join(QLatin1Char(' '));
}
