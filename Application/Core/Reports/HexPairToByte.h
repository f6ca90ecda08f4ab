#pragma once
// Two hexadecimal characters to one octet, the conversion every PDU and
// hexadecimal report field goes through.

#include <QStringView>

// What one character counts: its code minus 55 for "A" to "F" (either case)
// and its code minus 48 otherwise.
inline int HexDigitCount(QChar character)
{
    char16_t c = character.unicode();
    if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    if (c >= u'A' && c <= u'F')
        return c - 55;
    return c - 48;
}

// Each character counts as HexDigitCount says, so characters that are not
// digits are not rejected: they yield whatever the sum gives, modulo 256. A
// missing character counts 0.
inline quint8 HexPairToByte(QStringView pair)
{
    const int high = pair.size() > 0 ? HexDigitCount(pair[0]) : 0;
    const int low = pair.size() > 1 ? HexDigitCount(pair[1]) : 0;
    return static_cast<quint8>(16 * high + low);
}

// The octet at character position `position` of `hex`; missing characters count 0.
inline quint8 HexByteAt(QStringView hex, qsizetype position)
{
    if (position < 0 || position >= hex.size())
        return 0;
    return HexPairToByte(hex.sliced(position, qMin<qsizetype>(2, hex.size() - position)));
}
