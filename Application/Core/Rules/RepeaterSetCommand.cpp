/*
 * Builds and checks the repeater's SET command. It turns day texts into bit masks and back, and
 * brings times to four digits. It checks every value in a fixed order. Build joins the items in a
 * fixed sequence and gives no text while FirstFault reports any value.
 */
#include "Core/Rules/RepeaterSetCommand.h"

#include "Core/Shell/TelephoneNumber.h"

#include <QStringList>

namespace {

// T and S each appear twice, so a day is known by its position, not by its letter alone.
const QString kDayLetters = QStringLiteral("SMTWTFS");

QString Hex(int value)
{
    return QString::number(static_cast<unsigned>(value), 16);
}

// Hexadecimal with a "0" in front below 16, as the repeater reads two digits.
QString TwoDigitHex(int value)
{
    const QString text = Hex(value);
    // Padding keeps the two-digit width the repeater reads: 10 gives "0a" and 62 gives "3e".
    return (value >= 0 && value < 16) ? QLatin1Char('0') + text : text;
}

QString TwoDigits(const QString& part)
{
    // A one-character part gets a leading "0" ("9" gives "09"); an empty part gives "0".
    return part.size() < 2 ? QLatin1Char('0') + part : part;
}

} // namespace

int RepeaterDayMask(const QString& days)
{
    int mask = 0;
    // A shorter text sets only the lower bits; characters after the seventh are ignored.
    for (int day = 0; day < 7 && day < days.size(); ++day) {
        // A lower-case letter, or a letter in the wrong position, leaves the bit clear: "-M-W-F-"
        // sets bits 1, 3 and 5, mask 42.
        if (days[day] == kDayLetters[day])
            mask |= 1 << day;
    }
    return mask;
}

QString RepeaterDaysFromMask(int mask)
{
    // Bits above bit 6 have no position and are ignored.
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

QString RepeaterCommandTime(const QString& time)
{
    const qsizetype colon = time.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return time;
    // "9:5" gives "0905".
    return TwoDigits(time.left(colon)) + TwoDigits(time.mid(colon + 1).remove(QLatin1Char(':')));
}

bool IsRepeaterTimePart(QStringView part, int highest)
{
    // Only ASCII digits are accepted, and at most two of them.
    if (part.isEmpty() || part.size() > 2)
        return false;
    int value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= highest;
}

bool IsRepeaterTime(const QString& time)
{
    const qsizetype colon = time.indexOf(QLatin1Char(':'));
    // Without a colon the time must be exactly four digits: "2359" passes, and "2400" fails on its
    // hour.
    if (colon < 0)
        return time.size() == 4 && IsRepeaterTimePart(QStringView(time).left(2), 23)
            && IsRepeaterTimePart(QStringView(time).mid(2), 59);
    // The split is at the first colon, so "10:00:00" fails: its minute part "00:00" is too long.
    return IsRepeaterTimePart(QStringView(time).left(colon), 23)
        && IsRepeaterTimePart(QStringView(time).mid(colon + 1), 59);
}

RepeaterSetCommand::Fault RepeaterSetCommand::FirstFault() const
{
    if (!IsRepeaterHostNumber(num1))
        return Fault::Num1;
    if (!IsRepeaterHostNumber(num2))
        return Fault::Num2;
    if (!IsRepeaterTime(patrolStartTime))
        return Fault::PatrolStartTime;
    if (!IsRepeaterTime(reportTime))
        return Fault::ReportTime;
    // The repeater reads the duration as at most two hexadecimal digits.
    if (patrolDurationSeconds < 0 || patrolDurationSeconds > 255)
        return Fault::PatrolDuration;
    // Only the exact type "VELMOR" has its stagger checked. The digit count is written as one hex
    // digit after a literal "0", and the offset as two hex digits.
    if (repeaterType == kRepeaterTypeVelmor
        && (staggerDigits < 0 || staggerDigits > 4 || staggerOffsetSeconds < 0 || staggerOffsetSeconds > 255))
        return Fault::Stagger;
    return Fault::None;
}

QString RepeaterSetCommand::Build() const
{
    if (FirstFault() != Fault::None)
        return {};
    QStringList items{QStringLiteral("SET")};
    items << QStringLiteral("NUM1 ") + (num1.isEmpty() ? QStringLiteral("NONE") : num1);
    items << QStringLiteral("NUM2 ") + (num2.isEmpty() ? QStringLiteral("NONE") : num2);
    // The duration is not padded: 30 gives "1e" and 5 gives "5".
    items << QStringLiteral("PAT-DUR ") + Hex(patrolDurationSeconds);
    items << QStringLiteral("PAT-START ") + RepeaterCommandTime(patrolStartTime);
    items << QStringLiteral("RPT-TIME ") + RepeaterCommandTime(reportTime);
    // "-MTWTF-" sets bits 1 to 5, mask 62, written "3e".
    items << QStringLiteral("PAT-DAYS ") + RepeaterDayMaskText(RepeaterDayMask(patrolDays));
    items << QStringLiteral("RPT-DAYS ") + RepeaterDayMaskText(RepeaterDayMask(reportDays));
    if (repeaterType == kRepeaterTypeVelmor)
        items << QStringLiteral("STAGGER 0") + Hex(staggerDigits) + QLatin1Char(' ')
                + TwoDigitHex(staggerOffsetSeconds);
    return items.join(QLatin1Char(' '));
}
