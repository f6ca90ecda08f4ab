#pragma once
// Builds the SMS-DELIVER PDU (as upper-case hex, service-centre address
// included) that a modem shows in PDU mode for a text message.

#include <QByteArray>

// sender: "+" and digits for an international number, else digits;
// timestamp: "yy/MM/dd,hh:mm:ss+zz" as the text-mode header shows it;
// text: encoded in the GSM 7-bit default alphabet (characters outside it
// become '?').
QByteArray BuildDeliverPdu(const QByteArray& sender, const QByteArray& timestamp, const QByteArray& text);

// Packs septets into octets as GSM 03.38 does; exposed for tests that build
// their own user data.
QByteArray PackSeptets(const QByteArray& septets);
