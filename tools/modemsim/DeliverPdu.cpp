#include "DeliverPdu.h"

#include "GsmAlphabet.h"

#include <algorithm>

namespace {

// The service centre a Spanish network would name; decoders skip it.
constexpr char kServiceCentre[] = "07914306000000F0";

QByteArray SwappedDigits(QByteArray digits)
{
    if (digits.size() % 2)
        digits += 'F';
    QByteArray swapped;
    for (int i = 0; i + 1 < digits.size(); i += 2) {
        swapped += digits[i + 1];
        swapped += digits[i];
    }
    return swapped;
}

QByteArray HexByte(int value)
{
    return QByteArray::number(value & 0xff, 16).rightJustified(2, '0').toUpper();
}

// A concatenation header with an 8-bit reference: reference 42, part 1 of
// 1.
QByteArray ConcatenationHeader()
{
    return QByteArray::fromHex("0500032A0101");
}

// The bits that bring a header of so many octets to a septet boundary.
int HeaderFillBits(int headerOctets)
{
    return (7 - headerOctets * 8 % 7) % 7;
}

} // namespace

QByteArray PackSeptets(const QByteArray& septets, int fillBits)
{
    // Septets are laid out least significant bit first, so eight of them fill
    // seven octets; fill bits, zeros, come before the first.
    QByteArray octets;
    unsigned bits = 0;
    int count = fillBits;
    for (char c : septets) {
        bits |= unsigned(c & 0x7f) << count;
        count += 7;
        while (count >= 8) {
            octets += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        octets += char(bits & 0xff);
    return octets;
}

namespace {

// An address as its length in digits, its type and its digits; a name (a
// letter in it) as its length in the semi-octets its packed septets use, the
// alphanumeric type and its characters in the default alphabet.
QByteArray Address(const QByteArray& number)
{
    const QString name = QString::fromUtf8(number);
    if (std::any_of(name.begin(), name.end(), [](QChar character) { return character.isLetter(); })) {
        const QByteArray septets = GsmSeptets(name);
        return HexByte((int(septets.size()) * 7 + 3) / 4) + "D0" + PackSeptets(septets).toHex().toUpper();
    }
    const bool international = number.startsWith('+');
    const QByteArray digits = international ? number.mid(1) : number;
    return HexByte(digits.size()) + (international ? "91" : "81") + SwappedDigits(digits);
}

// "yy/MM/dd,hh:mm:ss+zz": each pair goes out as swapped semi-octets.
QByteArray TimeStamp(const QByteArray& timestamp)
{
    QByteArray stamp;
    for (char c : timestamp)
        if (c >= '0' && c <= '9')
            stamp += c;
    stamp = stamp.leftJustified(14, '0', true);
    QByteArray zone = SwappedDigits(stamp.mid(12, 2));
    if (timestamp.contains('-')) {
        // The sign is bit 3 of the zone octet.
        bool ok = false;
        const int octet = zone.toInt(&ok, 16) | 0x08;
        zone = HexByte(octet);
    }
    return SwappedDigits(stamp.left(12)) + zone;
}

using Coding = ModemSimulator::StoredMessage::Coding;

// The data coding scheme of each coding: the default alphabet, 8-bit data,
// UCS2; no message class, uncompressed.
QByteArray CodingScheme(Coding coding)
{
    switch (coding) {
    case Coding::EightBit:
        return "04";
    case Coding::Ucs2:
        return "08";
    case Coding::Gsm7:
        break;
    }
    return "00";
}

// The user-data length octet as hex, then the user data.
QByteArray UserDataField(const ModemSimulator::StoredMessage& message)
{
    return HexByte(UserDataLength(message)) + UserDataOctets(message).toHex().toUpper();
}

// A first octet with the bit that says a user-data header comes first.
QByteArray FirstOctet(int octet, const ModemSimulator::StoredMessage& message)
{
    return HexByte(message.userDataHeader ? octet | 0x40 : octet);
}

} // namespace

QByteArray UserDataOctets(const ModemSimulator::StoredMessage& message)
{
    const QString text = QString::fromUtf8(message.text);
    QByteArray octets = message.userDataHeader ? ConcatenationHeader() : QByteArray();
    switch (message.coding) {
    case Coding::EightBit:
        for (const char32_t character : text.toUcs4())
            octets += character < 0x100 ? char(character) : '?';
        return octets;
    case Coding::Ucs2:
        for (const QChar unit : text) {
            octets += char(unit.unicode() >> 8);
            octets += char(unit.unicode() & 0xff);
        }
        return octets;
    case Coding::Gsm7:
        break;
    }
    // The text's septets start at the first septet boundary after the header.
    return octets + PackSeptets(GsmSeptets(text), HeaderFillBits(int(octets.size())));
}

int UserDataLength(const ModemSimulator::StoredMessage& message)
{
    const int octets = int(UserDataOctets(message).size());
    if (message.coding != Coding::Gsm7)
        return octets;
    // In the default alphabet it counts septets, the header's and its fill
    // bits included.
    const int header = message.userDataHeader ? int(ConcatenationHeader().size()) : 0;
    return (header * 8 + HeaderFillBits(header)) / 7 + int(GsmSeptets(QString::fromUtf8(message.text)).size());
}

QByteArray BuildDeliverPdu(const ModemSimulator::StoredMessage& message)
{
    QByteArray pdu = kServiceCentre;
    pdu += FirstOctet(0x04, message); // SMS-DELIVER, no more messages waiting
    pdu += Address(message.sender);
    pdu += "00"; // protocol identifier
    pdu += CodingScheme(message.coding);
    pdu += TimeStamp(message.timestamp);
    pdu += UserDataField(message);
    return pdu;
}

QByteArray BuildDeliverPdu(const QByteArray& sender, const QByteArray& timestamp, const QByteArray& text)
{
    ModemSimulator::StoredMessage message;
    message.sender = sender;
    message.timestamp = timestamp;
    message.text = text;
    return BuildDeliverPdu(message);
}

QByteArray BuildStatusReportPdu(const QByteArray& recipient, const QByteArray& timestamp)
{
    QByteArray pdu = kServiceCentre;
    pdu += "06"; // SMS-STATUS-REPORT
    pdu += "2A"; // the reference of the message it reports on
    pdu += Address(recipient);
    pdu += TimeStamp(timestamp); // when the service centre took it
    pdu += TimeStamp(timestamp); // when it was delivered
    pdu += "00";                 // received by the recipient
    return pdu;
}

QByteArray BuildSubmitPdu(const ModemSimulator::StoredMessage& message)
{
    QByteArray pdu = kServiceCentre;
    pdu += FirstOctet(0x01, message); // SMS-SUBMIT, no validity period
    pdu += "00";                      // reference, given by the modem when it is sent
    pdu += Address(message.sender);
    pdu += "00"; // protocol identifier
    pdu += CodingScheme(message.coding);
    pdu += UserDataField(message);
    return pdu;
}

QByteArray BuildSubmitPdu(const QByteArray& recipient, const QByteArray& text)
{
    ModemSimulator::StoredMessage message;
    message.sender = recipient;
    message.text = text;
    return BuildSubmitPdu(message);
}
