#pragma once
// Builds the PDUs (as upper-case hex, service-centre address included) that a
// modem shows in PDU mode: the SMS-DELIVER of a received text message, and
// the SMS-STATUS-REPORT and SMS-SUBMIT of the other entries a SIM may hold.

#include <QByteArray>

// sender: "+" and digits for an international number, else digits;
// timestamp: "yy/MM/dd,hh:mm:ss+zz" as the text-mode header shows it;
// text: UTF-8, carried in the GSM 7-bit default alphabet and its extension
// table (characters outside them become '?').
QByteArray BuildDeliverPdu(const QByteArray& sender, const QByteArray& timestamp, const QByteArray& text);
// The report that a message sent to recipient was delivered at timestamp.
QByteArray BuildStatusReportPdu(const QByteArray& recipient, const QByteArray& timestamp);
// A message to recipient stored to be sent, its text as above.
QByteArray BuildSubmitPdu(const QByteArray& recipient, const QByteArray& text);

// Packs septets into octets as GSM 03.38 does; exposed for tests that build
// their own user data.
QByteArray PackSeptets(const QByteArray& septets);
