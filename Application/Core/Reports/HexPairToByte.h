#pragma once
// Two hexadecimal characters to one octet, the conversion every PDU and
// hexadecimal report field goes through.

#include <QStringView>

// Each character counts its code minus 55 for "A" to "F" (either case) and its
// code minus 48 otherwise, so characters that are not digits are not rejected:
// they yield whatever the sum gives, modulo 256. A missing character counts 0.
quint8 HexPairToByte(QStringView pair);

// The octet at character position `position` of `hex`; missing characters count 0.
quint8 HexByteAt(QStringView hex, qsizetype position);
