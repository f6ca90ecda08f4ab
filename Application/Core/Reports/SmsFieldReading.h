#pragma once
// Small readers for the fields of received SMS texts. Each works within its
// input: a position past the end reads as nothing, never as memory after it.

#include <QString>
#include <QStringView>
#include <initializer_list>

// Upper case, one character for one, so fixed positions stay where they were.
QString UpperCased(QStringView text);

// Position of the first occurrence of the key (not empty, case sensitive)
// at or after `from`, or -1: QString::indexOf without its general machinery,
// for the keys every repeater reply is searched for.
qsizetype IndexOfKey(QStringView text, QLatin1StringView key, qsizetype from = 0);

// The number in decimal digits, as QString::number gives it.
QString DecimalText(qint64 value);

// The decimal digits of the number, with leading zeros up to `width`
// characters, as QString::arg(value, width, 10, u'0') gives them.
QString ZeroPadded(quint32 value, int width);

// Decimal value of the leading digits as the C library's atoi reads them:
// leading white space, an optional sign, digits; anything else ends the
// number, no digits gives 0. Values beyond 32 bits saturate.
int DecimalValue(QStringView text);

// A subset of sscanf: "%d" and "%0Nd"/"%Nd" (at most N characters, sign
// included), white space, and literal characters that must match. Fields are
// converted in order until one does not convert; the later ones are untouched.
// Returns the number of converted fields.
int ScanDecimalFields(QStringView text, const char* format, std::initializer_list<int*> fields);

// Sum of the character codes (Windows-1252 bytes) of the text, modulo 256.
quint8 ByteSum(QStringView text);

// The character at a position, or a null character outside the text.
inline QChar CharAt(QStringView text, qsizetype position)
{
    return position >= 0 && position < text.size() ? text[position] : QChar();
}

// Trailing blanks and line ends removed.
QString TrimmedRight(QStringView text);

// Reads the values that follow the successive colons of a text ("KEY:value KEY:value").
class ColonValueReader
{
public:
    explicit ColonValueReader(const QString& text);

    // Moves past the next colon from the current position; false when there is none.
    bool NextColon();
    // The characters from the current position up to the first blank (or the end).
    QString ReadToBlank();
    // Moves past the next colon and reads the value up to the first blank;
    // false, value unchanged, when there is no colon.
    bool NextValue(QString& value);
    // The same, for a value that is read rather than kept.
    QStringView ViewToBlank();
    // Every remaining character.
    QString ReadRest();

    qsizetype Position() const { return m_Position; }
    void SetPosition(qsizetype position) { m_Position = position; }

private:
    QString m_Text;
    qsizetype m_Position = 0;
};
