#include "DeliverPdu.h"

#include "GsmAlphabet.h"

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

} // namespace

QByteArray PackSeptets(const QByteArray& septets)
{
    // Septets are laid out least significant bit first, so eight of them fill
    // seven octets.
    QByteArray octets;
    unsigned bits = 0;
    int count = 0;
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

// An address as its length in digits, its type and its digits.
QByteArray Address(const QByteArray& number)
{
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

QByteArray UserData(const QByteArray& text)
{
    const QByteArray septets = GsmSeptets(QString::fromUtf8(text));
    return HexByte(septets.size()) + PackSeptets(septets).toHex().toUpper();
}

} // namespace

QByteArray BuildDeliverPdu(const QByteArray& sender, const QByteArray& timestamp, const QByteArray& text)
{
    QByteArray pdu = kServiceCentre;
    pdu += "04"; // SMS-DELIVER, no more messages waiting
    pdu += Address(sender);
    pdu += "00"; // protocol identifier
    pdu += "00"; // default alphabet
    pdu += TimeStamp(timestamp);
    pdu += UserData(text);
    return pdu;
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

QByteArray BuildSubmitPdu(const QByteArray& recipient, const QByteArray& text)
{
    QByteArray pdu = kServiceCentre;
    pdu += "01"; // SMS-SUBMIT, no validity period
    pdu += "00"; // reference, given by the modem when it is sent
    pdu += Address(recipient);
    pdu += "00"; // protocol identifier
    pdu += "00"; // default alphabet
    pdu += UserData(text);
    return pdu;
}
