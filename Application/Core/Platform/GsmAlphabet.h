#pragma once
// The GSM 7-bit default alphabet and its extension table, in which SMS texts
// travel and in which many modems show them (their "GSM" character set): a
// character is one septet, from '@' at 0 to 'à' at 127, and the escape 0x1B
// puts the character of the extension table (€ [ ] { } ~ ^ \ | and form
// feed) in place of the septet after it.

#include <QByteArrayView>
#include <QString>

namespace GsmAlphabet {

constexpr quint8 Escape = 0x1b;

// The character of a septet (the low seven bits of value).
char16_t Character(quint8 septet);
// The character of a septet after the escape; one the extension table does
// not hold is shown as the default alphabet's character.
char16_t Extended(quint8 septet);
// Text as a modem shows it in the GSM character set: a byte a septet, the
// escape before each character of the extension table. An escape at the end
// stands for nothing.
QString Decode(QByteArrayView bytes);

} // namespace GsmAlphabet
