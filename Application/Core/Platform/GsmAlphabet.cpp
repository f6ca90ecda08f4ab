/*
 * Maps GSM 7-bit septets to characters. A 128-entry table gives the default alphabet, a switch
 * gives the extension table's ten characters, and Decode walks the bytes, sending the byte after
 * each escape through the extension.
 */
#include "Core/Platform/GsmAlphabet.h"

namespace GsmAlphabet {

namespace {

// The default alphabet, by septet; the escape's place holds the escape.
constexpr char16_t kDefaultAlphabet[128] = {
    u'@', u'£', u'$', u'¥', u'è', u'é', u'ù', u'ì',  u'ò', u'Ç', u'\n', u'Ø',    u'ø', u'\r', u'Å', u'å',
    u'Δ', u'_', u'Φ', u'Γ', u'Λ', u'Ω', u'Π', u'Ψ',  u'Σ', u'Θ', u'Ξ',  u'\x1b', u'Æ', u'æ',  u'ß', u'É',
    u' ', u'!', u'"', u'#', u'¤', u'%', u'&', u'\'', u'(', u')', u'*',  u'+',    u',', u'-',  u'.', u'/',
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',  u'8', u'9', u':',  u';',    u'<', u'=',  u'>', u'?',
    u'¡', u'A', u'B', u'C', u'D', u'E', u'F', u'G',  u'H', u'I', u'J',  u'K',    u'L', u'M',  u'N', u'O',
    u'P', u'Q', u'R', u'S', u'T', u'U', u'V', u'W',  u'X', u'Y', u'Z',  u'Ä',    u'Ö', u'Ñ',  u'Ü', u'§',
    u'¿', u'a', u'b', u'c', u'd', u'e', u'f', u'g',  u'h', u'i', u'j',  u'k',    u'l', u'm',  u'n', u'o',
    u'p', u'q', u'r', u's', u't', u'u', u'v', u'w',  u'x', u'y', u'z',  u'ä',    u'ö', u'ñ',  u'ü', u'à',
};

} // namespace

char16_t Character(quint8 septet)
{
    // Masking the top bit keeps any byte within the 128 entries; a byte of 0x80 or more reads as
    // its low seven bits.
    return kDefaultAlphabet[septet & 0x7f];
}

char16_t Extended(quint8 septet)
{
    switch (septet & 0x7f) {
    case 0x0a:
        return u'\f';
    case 0x14:
        return u'^';
    case 0x28:
        return u'{';
    case 0x29:
        return u'}';
    case 0x2f:
        return u'\\';
    case 0x3c:
        return u'[';
    case 0x3d:
        return u'~';
    case 0x3e:
        return u']';
    case 0x40:
        return u'|';
    case 0x65:
        return u'€';
    default:
        // A septet the extension does not hold falls back to the default character: escape then
        // 0x41 gives 'A'.
        return Character(septet);
    }
}

QString Decode(QByteArrayView bytes)
{
    QString text;
    // At most one character per byte, since an escape pair yields one.
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto septet = static_cast<quint8>(bytes[i]);
        if (septet != Escape) {
            text += QChar(Character(septet));
        } else if (i + 1 < bytes.size()) {
            // The escape and the byte after it make one character; ++i steps past both.
            text += QChar(Extended(static_cast<quint8>(bytes[++i])));
        }
    }
    return text;
}

} // namespace GsmAlphabet
