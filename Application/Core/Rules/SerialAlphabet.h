#pragma once
// The serial inside a logger's serial alphabet, "<serial> (<letters>)".

#include <QString>

// What comes before the alphabet's last " (", whatever its length: repeaters
// report loggers whose serials are shorter or longer than eight characters.
// A text without " (" is taken as a serial on its own.
inline QString SerialOfSerialAlphabet(const QString& serialAlphabet)
{
    const qsizetype letters = serialAlphabet.lastIndexOf(QStringLiteral(" ("));
    return letters >= 0 ? serialAlphabet.left(letters) : serialAlphabet;
}
