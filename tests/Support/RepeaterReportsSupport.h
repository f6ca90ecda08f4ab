#pragma once
// Check values for repeater texts: the two hexadecimal digits that make the
// byte sum of the text (plus a reply kind's addend) 0 modulo 256.

#include <QString>

inline QString CheckValue(const QString& text, int addend = 0)
{
    unsigned sum = addend;
    for (const QChar c : text)
        sum += c.unicode() & 0xFF;
    return QStringLiteral("%1").arg((256 - sum % 256) % 256, 2, 16, QLatin1Char('0')).toUpper();
}
