#pragma once
// The GSM 7-bit default alphabet and its extension table, in which a GSM
// modem packs texts into PDUs and shows them in its "GSM" character set.

#include <QByteArray>
#include <QString>

// The septets of text, one to a byte: a character of the extension table as
// the escape 0x1B and its code, one the alphabet lacks as '?'.
QByteArray GsmSeptets(const QString& text);
