/*
 * Turns two hexadecimal characters into one octet, and reads an octet at a character position.
 */
#include "Core/Reports/HexPairToByte.h"

namespace {

int DigitCount(QChar character)
{
    char16_t c = character.unicode();
    if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    if (c >= u'A' && c <= u'F')
        return c - 55;
    // Every other character, "G" for one, counts its code minus 48: 23.
    return c - 48;
}

} // namespace

quint8 HexPairToByte(QStringView pair)
{
    const int high = pair.size() > 0 ? DigitCount(pair[0]) : 0;
    const int low = pair.size() > 1 ? DigitCount(pair[1]) : 0;
    // Cut to an octet: "GG" gives 16*23+23 = 391, kept as 135.
    return static_cast<quint8>(16 * high + low);
}

quint8 HexByteAt(QStringView hex, qsizetype position)
{
    if (position < 0 || position >= hex.size())
        return 0;
    return HexPairToByte(hex.mid(position, 2));
}
