#include "Core/DataExchange/SmsPdu.h"

#include "Core/Platform/GsmAlphabet.h"

#include <cctype>

namespace SmsPdu {

namespace {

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
            text += QChar(GsmAlphabet::Extended(septet));
            escaped = false;
        } else if (septet == GsmAlphabet::Escape) {
            escaped = true;
        } else {
            text += QChar(GsmAlphabet::Character(septet));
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

namespace {

// The user data of a received message, as its header fields describe it.
struct UserData
{
    Alphabet alphabet = Alphabet::Default;
    bool header = false;
    int length = 0; // septets in the default alphabet, octets otherwise
    QByteArray data;
    int headerOctets = 0;

    // The octets the length takes.
    int Octets() const { return alphabet == Alphabet::Default ? (length * 7 + 7) / 8 : length; }
    // Whether the data holds what the length says, and the header fits in it.
    bool IsWhole() const
    {
        if (alphabet == Alphabet::Default)
            return data.size() >= Octets() && headerOctets * 8 <= length * 7;
        return data.size() >= length && headerOctets <= length;
    }
    // Septets in the default alphabet, octets otherwise, after the header
    // and the fill bits that bring the text to a septet's edge.
    int Characters() const
    {
        return alphabet == Alphabet::Default ? length - (headerOctets * 8 + 6) / 7 : length - headerOctets;
    }
};

// False when the line is no SMS-DELIVER or ends before its user-data length.
bool ReadUserData(const QByteArray& line, UserData& user)
{
    const QByteArray pdu = WithoutServiceCentre(line);
    if (pdu.isEmpty() || (pdu[0] & 0x03) != 0)
        return false;
    // First octet, the sender's length in digits, its type and digits, the
    // protocol identifier, the coding scheme and the service centre's time.
    if (pdu.size() < 2)
        return false;
    const int senderOctets = (static_cast<quint8>(pdu[1]) + 1) / 2;
    const qsizetype coding = 2 + 1 + senderOctets + 1;
    const qsizetype userDataLength = coding + 1 + 7;
    if (pdu.size() <= userDataLength)
        return false;
    user.alphabet = AlphabetOf(static_cast<quint8>(pdu[coding]));
    user.header = (pdu[0] & 0x40) != 0;
    user.length = static_cast<quint8>(pdu[userDataLength]);
    user.data = pdu.mid(userDataLength + 1);
    user.headerOctets = user.header && !user.data.isEmpty() ? 1 + static_cast<quint8>(user.data[0]) : 0;
    return true;
}

// The text of whole user data, after its header.
bool TextOf(const UserData& user, QString& text)
{
    switch (user.alphabet) {
    case Alphabet::Default:
        text = Septets(user.data, user.length, (user.headerOctets * 8 + 6) / 7);
        return true;
    case Alphabet::EightBit:
        text = QString::fromLatin1(user.data.mid(user.headerOctets, user.Characters()));
        return true;
    case Alphabet::Ucs2: {
        const QByteArray ucs2 = user.data.mid(user.headerOctets, user.Characters());
        for (qsizetype i = 0; i + 1 < ucs2.size(); i += 2)
            text += QChar(char16_t((static_cast<quint8>(ucs2[i]) << 8) | static_cast<quint8>(ucs2[i + 1])));
        return true;
    }
    case Alphabet::Unreadable:
        break;
    }
    return false;
}

} // namespace

bool DeliverText(const QByteArray& line, QString& text)
{
    text.clear();
    UserData user;
    return ReadUserData(line, user) && user.IsWhole() && TextOf(user, text);
}

bool ShownText::IsShownAs(const QList<QByteArray>& shown) const
{
    if (shown.join('\n').isEmpty())
        return empty;
    if (!hexadecimal.isEmpty() && shown.size() == 1 && shown.first().toUpper() == hexadecimal)
        return true;
    return !empty && shown.size() == lines;
}

bool HowShown(const QByteArray& line, bool hexadecimalSet, ShownText& shown)
{
    shown = {};
    UserData user;
    if (!ReadUserData(line, user) || !user.IsWhole())
        return false;
    shown.empty = user.Characters() <= 0;
    if (hexadecimalSet)
        return true;
    QString text;
    const bool read = TextOf(user, text);
    if (user.header)
        shown.hexadecimal = user.data.left(user.Octets()).toHex().toUpper();
    // A line ends at each carriage return; a line feed where it starts a
    // line is left out, and one inside a line is part of it.
    if (read && (user.header || user.alphabet == Alphabet::Default))
        shown.lines = int(text.count(u'\r')) + 1;
    return true;
}

} // namespace SmsPdu
