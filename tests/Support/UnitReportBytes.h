#pragma once
// A unit's binary reports and the SMS-DELIVER PDU that carries them, byte
// for byte as unit 12345678 sends them: numbers little-endian, the sender's
// digits in swapped semi-octets, the packed "kcmd:pdu" marker before the
// report's bytes.

#include <QByteArray>
#include <QtGlobal>

namespace UnitReportBytes {

// The low bytes of a value, least significant first.
inline QByteArray LittleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// Semi-octets swapped, padded with F to an even count.
inline QByteArray SwappedDigits(QByteArray digits)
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

// An 8-bit SMS-DELIVER from an international number ("+" and digits) with
// the time stamp given (seven semi-octet pairs in hexadecimal), through
// service centre +34600000000.
inline QByteArray UnitPdu(const QByteArray& sender, const QByteArray& userData, const QByteArray& stamp)
{
    const QByteArray digits = sender.mid(1);
    const QByteArray marker = "EB719BAC8393EB"; // "kcmd:pdu", packed
    QByteArray pdu = "07914306000000F0"
                     "04";
    pdu += QByteArray::number(digits.size(), 16).rightJustified(2, '0').toUpper() + "91" + SwappedDigits(digits);
    pdu += "0004" + stamp;
    pdu += QByteArray::number(7 + userData.size(), 16).rightJustified(2, '0').toUpper() + marker;
    pdu += userData.toHex().toUpper();
    return pdu;
}

// A data report with its acknowledgement number: batteries 3628 and 3600
// mV, the unit's time, and of its 14 entries the first (in leak) and the
// second (no leak) used, a day apart.
inline QByteArray DataReport(quint8 ack, quint32 unitTime)
{
    QByteArray report;
    report += char(1);
    report += "12345678";
    report += char(ack);
    report += char(0x15);
    report += LittleEndian(3628, 2);
    report += LittleEndian(3600, 2);
    report += LittleEndian(unitTime, 4);
    for (int entry = 0; entry < 14; ++entry) {
        const bool used = entry < 2;
        report += char(used && entry == 0 ? 0x11 : 0);
        report += char(used ? 0x40 : 0);
        report += char(used ? 0x10 : 0);
        report += LittleEndian(used ? unitTime - 86400u * entry : 0, 4);
    }
    return report;
}

// A histogram report of a kind and scale, its bins 0 to 99.
inline QByteArray Histogram(quint8 kind, quint32 unitTime, quint8 scale)
{
    QByteArray report;
    report += char(kind);
    report += "12345678";
    report += LittleEndian(unitTime, 4);
    report += char(scale);
    report += char(0);
    for (int bin = 0; bin < 100; ++bin)
        report += char(bin);
    return report;
}

} // namespace UnitReportBytes
