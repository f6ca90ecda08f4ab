#pragma once
// What the PDU line of a SIM entry says, as a modem in PDU mode shows it: the
// service centre's address (its length in the first octet), then the PDU
// itself. Its first octet tells a received message (SMS-DELIVER) from a
// message stored to be sent (SMS-SUBMIT) and from a status report; no text a
// sender wrote can change it. The user data of a received message gives the
// text it carries, and how a text-mode read shows it, which settles where a
// text-mode answer's text ends when its lines read like results, whatever
// bytes the modem's character set shows a character in, and whether a read
// that shows no text is of an empty message.

#include <QByteArray>
#include <QList>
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
// How a text-mode read may show a received message's text, as its PDU tells
// it. An empty text and a text whose line was lost on the way both show no
// text: only the PDU tells them apart.
struct ShownText
{
    // The lines of its text, ended by its carriage returns; one line of
    // hexadecimal digits for 8-bit data, UCS-2 without a header, or a modem
    // whose character set shows every text in hexadecimal.
    int lines = 1;
    // The user data holds no character after its header: shown as an empty
    // line, as a blank one, or as no line at all.
    bool empty = false;
    // After a user-data header, the one line of hexadecimal digits (upper
    // case) that a modem shows of the whole user data, header included; a
    // modem may show the lines of the text instead.
    QByteArray hexadecimal;

    // Whether the lines a read shows up to one of its possible ends are the
    // message's text.
    bool IsShownAs(const QList<QByteArray>& shown) const;
};
// How a text-mode read shows a received message's text: see ShownText.
// False as for DeliverText.
bool HowShown(const QByteArray& line, bool hexadecimalSet, ShownText& shown);

} // namespace SmsPdu
