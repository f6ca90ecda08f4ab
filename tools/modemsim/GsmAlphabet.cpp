#include "GsmAlphabet.h"

#include <QList>

#include <algorithm>
#include <iterator>

namespace {

constexpr char kEscape = 0x1b;

// The default alphabet by septet value, sixteen to a row. 0x1B, the escape to
// the extension table, stands for no character (a zero here).
constexpr char16_t kDefaultAlphabet[] = u"@£$¥èéùìòÇ\nØø\rÅå"
                                        u"Δ_ΦΓΛΩΠΨΣΘΞ\0ÆæßÉ"
                                        u" !\"#¤%&'()*+,-./"
                                        u"0123456789:;<=>?"
                                        u"¡ABCDEFGHIJKLMNO"
                                        u"PQRSTUVWXYZÄÖÑÜ§"
                                        u"¿abcdefghijklmno"
                                        u"pqrstuvwxyzäöñüà";
static_assert(std::size(kDefaultAlphabet) == 128 + 1);

// The characters of the extension table, each sent as the escape and its code.
constexpr struct
{
    char16_t character;
    char code;
} kExtensionTable[] = {
    {u'\f', 0x0a}, {u'^', 0x14}, {u'{', 0x28}, {u'}', 0x29}, {u'\\', 0x2f},
    {u'[', 0x3c},  {u'~', 0x3d}, {u']', 0x3e}, {u'|', 0x40}, {u'€', 0x65},
};

} // namespace

QByteArray GsmSeptets(const QString& text)
{
    QByteArray septets;
    for (const char32_t character : text.toUcs4()) {
        const auto in = [&](char16_t known) { return known != 0 && char32_t(known) == character; };
        const auto basic = std::find_if(kDefaultAlphabet, kDefaultAlphabet + 128, in);
        if (basic != kDefaultAlphabet + 128) {
            septets += char(basic - kDefaultAlphabet);
            continue;
        }
        const auto extension = std::find_if(std::begin(kExtensionTable), std::end(kExtensionTable),
                                            [&](const auto& entry) { return in(entry.character); });
        if (extension != std::end(kExtensionTable)) {
            septets += kEscape;
            septets += extension->code;
            continue;
        }
        septets += '?';
    }
    return septets;
}
