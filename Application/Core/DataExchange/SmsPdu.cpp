#include "Core/DataExchange/SmsPdu.h"

#include <cctype>

namespace SmsPdu {

namespace {

// The GSM 7-bit default alphabet, by septet.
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

// A septet after the escape: its character in the extension table, or the
// default alphabet's when the table has none there.
char16_t Extended(quint8 septet)
{
    switch (septet) {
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
        return kDefaultAlphabet[septet & 0x7f];
    }
}

enum class Alphabet { Default, EightBit, Ucs2, Unreadable };

// The data coding scheme's alphabet: the general groups, the message
// waiting groups and the data coding group.
Alphabet AlphabetOf(quint8 dcs)
{
    if ((dcs & 0x80) == 0) {
        if (dcs & 0x20)
            return Alphabet::Unreadable; // compressed
        switch ((dcs >> 2) & 3) {
        case 1:
            return Alphabet::EightBit;
        case 2:
            return Alphabet::Ucs2;
        default:
            return Alphabet::Default;
        }
    }
    if ((dcs & 0xf0) == 0xf0)
        return (dcs & 0x04) ? Alphabet::EightBit : Alphabet::Default;
    if ((dcs & 0xf0) == 0xe0)
        return Alphabet::Ucs2;
    return Alphabet::Default;
}

bool IsHex(const QByteArray& line)
{
    if (line.isEmpty() || line.size() % 2 != 0)
        return false;
    for (const char c : line)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The PDU's octets with the service centre's address left out; empty when
// the line is no PDU.
QByteArray WithoutServiceCentre(const QByteArray& line)
{
    const QByteArray hex = line.trimmed();
    if (!IsHex(hex))
        return {};
    const QByteArray octets = QByteArray::fromHex(hex);
    const int serviceCentre = static_cast<quint8>(octets[0]);
    return octets.mid(1 + serviceCentre);
}

QString Septets(const QByteArray& octets, int count, int skip)
{
    QString text;
    bool escaped = false;
    for (int i = skip; i < count; ++i) {
        const int bit = i * 7;
        unsigned value = static_cast<quint8>(octets[bit / 8]) >> (bit % 8);
        if (bit % 8 > 1)
            value |= unsigned(static_cast<quint8>(octets[bit / 8 + 1])) << (8 - bit % 8);
        const auto septet = static_cast<quint8>(value & 0x7f);
        if (escaped) {
            text += QChar(Extended(septet));
            escaped = false;
        } else if (septet == 0x1b) {
            escaped = true;
        } else {
            text += QChar(kDefaultAlphabet[septet]);
        }
    }
    return text;
}

} // namespace

bool AgreesWithLength(const QByteArray& line, int length)
{
    const QByteArray hex = line.trimmed();
    if (!IsHex(hex))
        return false;
    bool ok = false;
    const int serviceCentre = hex.left(2).toInt(&ok, 16);
    return ok && hex.size() / 2 == 1 + serviceCentre + length;
}

Kind KindOf(const QByteArray& line)
{
    const QByteArray pdu = WithoutServiceCentre(line);
    if (pdu.isEmpty())
        return Kind::Unknown;
    switch (pdu[0] & 0x03) {
    case 0:
        return Kind::Deliver;
    case 1:
        return Kind::Submit;
    case 2:
        return Kind::StatusReport;
    default:
        return Kind::Unknown;
    }
}

bool DeliverText(const QByteArray& line, QString& text)
{
    text.clear();
    const QByteArray pdu = WithoutServiceCentre(line);
    if (pdu.isEmpty() || (pdu[0] & 0x03) != 0)
        return false;
    const bool header = (pdu[0] & 0x40) != 0;
    // First octet, the sender's length in digits, its type and digits, the
    // protocol identifier, the coding scheme and the service centre's time.
    if (pdu.size() < 2)
        return false;
    const int senderOctets = (static_cast<quint8>(pdu[1]) + 1) / 2;
    const qsizetype coding = 2 + 1 + senderOctets + 1;
    const qsizetype userDataLength = coding + 1 + 7;
    if (pdu.size() <= userDataLength)
        return false;
    const Alphabet alphabet = AlphabetOf(static_cast<quint8>(pdu[coding]));
    const int length = static_cast<quint8>(pdu[userDataLength]);
    const QByteArray data = pdu.mid(userDataLength + 1);
    const int headerOctets = header && !data.isEmpty() ? 1 + static_cast<quint8>(data[0]) : 0;
    switch (alphabet) {
    case Alphabet::Default: {
        if (data.size() < (length * 7 + 7) / 8 || headerOctets * 8 > length * 7)
            return false;
        text = Septets(data, length, (headerOctets * 8 + 6) / 7);
        return true;
    }
    case Alphabet::EightBit:
        if (data.size() < length || headerOctets > length)
            return false;
        text = QString::fromLatin1(data.mid(headerOctets, length - headerOctets));
        return true;
    case Alphabet::Ucs2: {
        if (data.size() < length || headerOctets > length)
            return false;
        const QByteArray ucs2 = data.mid(headerOctets, length - headerOctets);
        for (qsizetype i = 0; i + 1 < ucs2.size(); i += 2)
            text += QChar(char16_t((static_cast<quint8>(ucs2[i]) << 8) | static_cast<quint8>(ucs2[i + 1])));
        return true;
    }
    case Alphabet::Unreadable:
        break;
    }
    return false;
}

} // namespace SmsPdu
