/*
 * Converts between UTF-16 text and Windows-1252 bytes: code points below 0x80 and from 0xA0 to
 * 0xFF map to the byte of the same value, and the 32 bytes from 0x80 to 0x9F go through one shared
 * table in both directions.
 */
#include "Core/Platform/Windows1252.h"

namespace {

// Bytes 0x80-0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char EncodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // A linear search of the table, where the index found is the byte's offset from 0x80.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

namespace Windows1252 {

QByteArray Encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(EncodeOne(c.unicode()));
    }
    return bytes;
}

QString Decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // An undefined byte from 0x80 to 0x9F keeps the code point of its own value, so Decode
        // never drops a byte.
        if (b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0)
            text += QChar(kHighControls[b - 0x80]);
        else
            text += QChar(b);
    }
    return text;
}

} // namespace Windows1252
