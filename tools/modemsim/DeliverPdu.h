#pragma once
// Builds the PDUs (as upper-case hex, service-centre address included) that a
// modem shows in PDU mode: the SMS-DELIVER of a received text message, and
// the SMS-STATUS-REPORT and SMS-SUBMIT of the other entries a SIM may hold.

#include "ModemSimulator.h"

#include <QByteArray>

// The message's sender, time stamp and text in the coding it names, after a
// concatenation header (05 00 03 2A 01 01: reference 42, part 1 of 1) when
// it has one. sender: "+" and digits for an international number, else
// digits, or a name with a letter in it (UTF-8) for an alphanumeric sender;
// timestamp: "yy/MM/dd,hh:mm:ss+zz" as the text-mode header shows it.
QByteArray BuildDeliverPdu(const ModemSimulator::StoredMessage& message);
// The same for a text in the GSM 7-bit default alphabet without a header.
QByteArray BuildDeliverPdu(const QByteArray& sender, const QByteArray& timestamp, const QByteArray& text);
// The report that a message sent to recipient was delivered at timestamp.
QByteArray BuildStatusReportPdu(const QByteArray& recipient, const QByteArray& timestamp);
// A message to its recipient (the message's sender) stored to be sent, its
// text as a received one's.
QByteArray BuildSubmitPdu(const ModemSimulator::StoredMessage& message);
QByteArray BuildSubmitPdu(const QByteArray& recipient, const QByteArray& text);

// The user data of the message's PDU, header included, as it travels after
// its length; and that length, in septets for a text in the default alphabet
// (the header's and its fill bits' included), else in octets.
QByteArray UserDataOctets(const ModemSimulator::StoredMessage& message);
int UserDataLength(const ModemSimulator::StoredMessage& message);

// Packs septets into octets, least significant bit first, after fillBits
// zero bits; exposed for tests that build their own user data.
QByteArray PackSeptets(const QByteArray& septets, int fillBits = 0);
