/*
 * Reads hexadecimal text, skipping a leading "0x" or "0X" and stopping at the first non-digit.
 */
#include "Core/Reports/HexConverter.h"

qint32 CHexConverter::ToInt(QStringView text) const
{
    qsizetype position = 0;
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        position = 2;
    quint32 result = 0;
    for (; position < text.size(); ++position) {
        const char16_t c = text[position].unicode();
        quint32 digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else
            break;
        // Unsigned, so the wrap past eight digits is defined; "1FF" gives (1*16+15)*16+15 = 511.
        result = result * 16 + digit;
    }
    return static_cast<qint32>(result);
}
