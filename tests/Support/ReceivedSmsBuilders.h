#pragma once
// Builds received SMS as the modem handler hands them over: a text-mode
// "+CMGR" header with its body, or an SMS-DELIVER PDU in hexadecimal.

#include "Core/Reports/IncomingSms.h"

#include <QString>

namespace ReceivedSms {

// The services every message built below is handed (logs, clock, number
// prefix); a fixture sets them for its tests and clears them afterwards.
inline const ExchangeServices*& DefaultServices()
{
    static const ExchangeServices* services = nullptr;
    return services;
}

// "kcmd:pdu" in the GSM 7-bit alphabet, packed into 7 octets.
inline const QString kPackedMarker = QStringLiteral("EB719BAC8393EB");

inline QByteArray TextHeader(const QString& sender, const QString& stamp = QStringLiteral("07/10/25,10:15:30+08"))
{
    return QStringLiteral("+CMGR: \"REC UNREAD\",\"%1\",,\"%2\"").arg(sender, stamp).toLatin1();
}

// A message read in text mode and parsed (decoded and classified).
inline CIncomingSms Text(const QString& body, const QString& sender = QStringLiteral("+34600111222"))
{
    CIncomingSms sms;
    sms.SetServices(DefaultServices());
    sms.SetRaw(TextHeader(sender), body.toLatin1());
    sms.Parse();
    return sms;
}

// Semi-octets swapped, padded with F to an even count: "34600111222" -> "436010112122F2".
inline QString SwappedDigits(QString digits)
{
    if (digits.size() % 2)
        digits += QLatin1Char('F');
    QString swapped;
    for (qsizetype i = 0; i < digits.size(); i += 2)
        swapped += QString(digits[i + 1]) + digits[i];
    return swapped;
}

// An SMS-DELIVER PDU: service centre +34607003110 (type 91), the sender's
// digits with their type of address, time stamp 07/10/25 10:15:30 zone 8,
// then the packed marker and the user data.
inline QString Pdu(const QString& userDataHex, const QString& senderDigits = QStringLiteral("34600111222"),
                   const QString& senderTypeOfAddress = QStringLiteral("91"))
{
    const int userDataLength = 8 + static_cast<int>(userDataHex.size() / 2);
    return QStringLiteral("07") + QStringLiteral("91") + SwappedDigits(QStringLiteral("34607003110"))
        + QStringLiteral("04") + QStringLiteral("%1").arg(senderDigits.size(), 2, 16, QLatin1Char('0')).toUpper()
        + senderTypeOfAddress + SwappedDigits(senderDigits) + QStringLiteral("0004") + QStringLiteral("70015201510380")
        + QStringLiteral("%1").arg(userDataLength & 0xFF, 2, 16, QLatin1Char('0')).toUpper() + kPackedMarker
        + userDataHex;
}

// A message read in PDU mode and parsed.
inline CIncomingSms FromPdu(const QString& pduHex)
{
    CIncomingSms sms;
    sms.SetServices(DefaultServices());
    sms.SetPduFlag(true);
    sms.SetRaw(QByteArray(), pduHex.toLatin1());
    sms.Parse();
    return sms;
}

} // namespace ReceivedSms
