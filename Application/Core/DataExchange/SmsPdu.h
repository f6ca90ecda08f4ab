#pragma once
// What the PDU line of a SIM entry says, as a modem in PDU mode shows it: the
// service centre's address (its length in the first octet), then the PDU
// itself. Its first octet tells a received message (SMS-DELIVER) from a
// message stored to be sent (SMS-SUBMIT) and from a status report; no text a
// sender wrote can change it. The user data of a received message gives the
// text it carries, and how many lines a text-mode read shows of it, which
// settles where a text-mode answer's text ends when its lines read like
// results, whatever bytes the modem's character set shows a character in.

#include <QByteArray>
#include <QString>

namespace SmsPdu {

enum class Kind { Deliver, Submit, StatusReport, Unknown };

// Whether the line is hexadecimal digits whose octets are the service
// centre's address and then length octets, the length a header gives.
bool AgreesWithLength(const QByteArray& line, int length);
// The kind of the PDU on the line; Unknown when it is no PDU at all.
Kind KindOf(const QByteArray& line);
// The text of a received message: its user data in the GSM 7-bit default
// alphabet (with its extension table), as 8-bit data (each octet one
// character) or as UCS-2, after the user-data header when there is one.
// False when the line is no SMS-DELIVER or ends before its user data does.
bool DeliverText(const QByteArray& line, QString& text);
// How many lines a text-mode read shows of a received message's text: the
// lines of its text in the GSM 7-bit default alphabet, ended by its carriage
// returns; one line of hexadecimal digits for 8-bit data, UCS-2, a message
// with a user-data header, or a modem whose character set shows every text
// in hexadecimal (hexadecimalSet). False as for DeliverText.
bool ShownLines(const QByteArray& line, bool hexadecimalSet, int& lines);

} // namespace SmsPdu
