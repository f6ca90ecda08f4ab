#pragma once
// Two hexadecimal characters to one octet, the conversion every PDU and
// hexadecimal report field goes through.

#include <QString>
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

// Multi-octet values travel lowest octet first.
inline quint32 LittleEndian(QStringView hex, qsizetype position, int octets)
{
    quint32 value = 0;
    for (int i = octets - 1; i >= 0; --i)
        value = (value << 8) | HexByteAt(hex, position + 2 * i);
    return value;
}

// `count` characters sent as octets from character position `position` on.
template <int count>
QString HexText(QStringView hex, qsizetype position)
{
    QChar text[count];
    for (int i = 0; i < count; ++i)
        text[i] = QChar(HexByteAt(hex, position + 2 * i));
    return QString(text, count);
}
