/*
 * Text helpers the report parsers share: upper-casing that keeps positions, a light key search,
 * decimal formatting and C-library-style number parsing, a byte checksum, and a reader for
 * colon-separated values. ReadInteger does the number reading behind DecimalValue and
 * ScanDecimalFields, and DigitsAtEnd does the digit writing behind DecimalText and ZeroPadded.
 * ColonValueReader keeps one cursor that each call moves forward, so its calls must follow the
 * order of the fields in the text.
 */
#include "Core/Reports/SmsFieldReading.h"

#include <algorithm>
#include <array>
#include <limits>

QString UpperCased(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    const char16_t* in = text.utf16();
    // ASCII by hand, in a loop the compiler can widen: most texts are ASCII,
    // and the Unicode tables cost.
    char16_t all = 0;
    // OR-ing every code shows in one pass whether any character is 128 or above; only then is the
    // slower per-character path needed.
    for (qsizetype i = 0; i < text.size(); ++i)
        all |= in[i];
    if (all < 128) {
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char16_t(in[i] - ((in[i] >= u'a' && in[i] <= u'z') ? (u'a' - u'A') : 0));
        return result;
    }
    // In mixed text, ASCII characters still take the arithmetic path and the rest go through
    // QChar::toUpper, which maps one UTF-16 unit to one, so the result keeps the input's length.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        if (c < 128)
            out[i] = (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
        else
            out[i] = QChar(c).toUpper().unicode();
    }
    return result;
}

qsizetype IndexOfKey(QStringView text, QLatin1StringView key, qsizetype from)
{
    // When the key is longer than the text, last is negative and the loop never runs, giving -1;
    // key.front() needs a non-empty key.
    const qsizetype last = text.size() - key.size();
    const QChar first = key.front();
    for (qsizetype i = qMax<qsizetype>(from, 0); i <= last; ++i) {
        // Jumps to the next occurrence of the key's first character; a hit past last cannot hold
        // the whole key. On a mismatch the loop's ++i resumes one character later: in
        // "NUM1=5,NUM2=" the key "NUM2=" is tried at 0, fails, and is found at 7.
        i = text.indexOf(first, i);
        if (i < 0 || i > last)
            return -1;
        if (text.sliced(i + 1, key.size() - 1) == key.sliced(1))
            return i;
    }
    return -1;
}

namespace {

// Writes the digits of the number, with leading zeros up to `width`, to the
// end of `buffer`; returns where they start.
template <std::size_t Size>
qsizetype DigitsAtEnd(std::array<char16_t, Size>& buffer, quint64 magnitude, qsizetype width)
{
    // The do-while writes one digit even for zero, so 0 gives "0".
    qsizetype start = qsizetype(Size);
    do {
        buffer[--start] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    // Padding example: ZeroPadded(42, 5) leaves the digits at 8 and 9 of ten, then zeros go in at
    // 7, 6 and 5, giving "00042". A width of 0 or less adds no zeros.
    while (start > qsizetype(Size) - width)
        buffer[--start] = u'0';
    return start;
}

} // namespace

QString DecimalText(qint64 value)
{
    // A qint64 magnitude has at most nineteen digits, so with the sign 21 characters leave room.
    std::array<char16_t, 21> buffer;
    // Negated as unsigned, so that the lowest value has its digits too.
    qsizetype start = DigitsAtEnd(buffer, value < 0 ? 0 - quint64(value) : quint64(value), 0);
    if (value < 0)
        buffer[--start] = u'-';
    return QString(reinterpret_cast<const QChar*>(buffer.data() + start), qsizetype(buffer.size()) - start);
}

QString ZeroPadded(quint32 value, int width)
{
    // The ten-character buffer below holds any quint32 and pads up to ten; wider fields are padded
    // by rightJustified instead.
    if (width > 10)
        return DecimalText(value).rightJustified(width, u'0');
    std::array<char16_t, 10> buffer;
    const qsizetype start = DigitsAtEnd(buffer, value, width);
    return QString(reinterpret_cast<const QChar*>(buffer.data() + start), qsizetype(buffer.size()) - start);
}

namespace {

bool IsSpace(QChar c)
{
    const char16_t u = c.unicode();
    // The C locale's white space: blank, tab, line feed, vertical tab, form feed and carriage
    // return.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Reads sign and digits from `position`, at most `width` characters (0: no
// limit). False, with nothing consumed, when no digit is found.
bool ReadInteger(QStringView text, qsizetype& position, int width, int& value)
{
    qsizetype p = position;
    // The sign counts toward the width, as with sscanf: "%2d" on "-12" reads "-1".
    const qsizetype limit = width > 0 ? qMin(text.size(), p + width) : text.size();
    bool negative = false;
    if (p < limit && (text[p] == u'+' || text[p] == u'-')) {
        negative = text[p] == u'-';
        ++p;
    }
    // A sign with no digit after it also fails, and position is left where it was.
    if (p >= limit || !IsDigit(text[p]))
        return false;
    qint64 magnitude = 0;
    for (; p < limit && IsDigit(text[p]); ++p) {
        // Digits beyond the int range are still consumed but no longer added, so the magnitude is
        // at most INT_MAX * 10 + 9, well inside qint64; the clamp then gives INT_MAX or INT_MIN.
        // "-2147483648" lands exactly on INT_MIN.
        if (magnitude <= std::numeric_limits<int>::max())
            magnitude = magnitude * 10 + (text[p].unicode() - u'0');
    }
    if (negative)
        magnitude = -magnitude;
    magnitude = std::clamp<qint64>(magnitude, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    value = static_cast<int>(magnitude);
    position = p;
    return true;
}

} // namespace

int DecimalValue(QStringView text)
{
    qsizetype position = 0;
    while (position < text.size() && IsSpace(text[position]))
        ++position;
    int value = 0;
    if (!ReadInteger(text, position, 0, value))
        return 0;
    return value;
}

int ScanDecimalFields(QStringView text, const char* format, std::initializer_list<int*> fields)
{
    auto field = fields.begin();
    int converted = 0;
    qsizetype position = 0;
    // Walks the format once while position moves through the text; each directive either consumes
    // input or ends the scan with the count so far. Example: "12:5x" with "%2d:%2d" sets both
    // fields to 12 and 5 and returns 2.
    for (const char* f = format; *f; ++f) {
        if (*f == '%') {
            ++f;
            int width = 0;
            while (*f >= '0' && *f <= '9')
                width = width * 10 + (*f++ - '0');
            // An unsupported conversion, a bare trailing '%', or more conversions than fields ends
            // the scan here.
            if (*f != 'd' || field == fields.end())
                return converted;
            // Like sscanf's %d, white space before the number is skipped.
            while (position < text.size() && IsSpace(text[position]))
                ++position;
            int value = 0;
            if (!ReadInteger(text, position, width, value))
                return converted;
            **field++ = value;
            ++converted;
        } else if (*f == ' ') {
            while (position < text.size() && IsSpace(text[position]))
                ++position;
        } else {
            if (position >= text.size() || text[position] != QLatin1Char(*f))
                return converted;
            ++position;
        }
    }
    return converted;
}

quint8 ByteSum(QStringView text)
{
    // Only the low byte of each code is added, and the cast keeps the sum modulo 256: "AB" gives
    // 65 + 66 = 131.
    unsigned sum = 0;
    for (const QChar c : text)
        sum += c.unicode() & 0xFF;
    return static_cast<quint8>(sum);
}

QString TrimmedRight(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return text.left(end).toString();
}

ColonValueReader::ColonValueReader(const QString& text)
    : m_Text(text)
{
}

bool ColonValueReader::NextColon()
{
    // The search starts at the current position, so a colon already passed is not found again.
    const qsizetype colon = m_Text.indexOf(u':', m_Position);
    if (colon < 0)
        return false;
    m_Position = colon + 1;
    return true;
}

bool ColonValueReader::NextValue(QString& value)
{
    if (!NextColon())
        return false;
    value = ReadToBlank();
    return true;
}

QString ColonValueReader::ReadToBlank()
{
    // Only a space ends the value, not a tab or line end. The position stays on the space, where
    // the next colon search starts: in "VBAT:3600 RSSI:20", NextValue gives "3600" and then "20".
    qsizetype end = m_Text.indexOf(u' ', m_Position);
    if (end < 0)
        end = m_Text.size();
    const QString value = m_Text.mid(m_Position, end - m_Position);
    m_Position = end;
    return value;
}

QStringView ColonValueReader::ViewToBlank()
{
    qsizetype end = m_Text.indexOf(u' ', m_Position);
    if (end < 0)
        end = m_Text.size();
    // The view points into the reader's own text, so it stays usable as long as the reader lives.
    const QStringView value = QStringView(m_Text).mid(m_Position, end - m_Position);
    m_Position = end;
    return value;
}

QString ColonValueReader::ReadRest()
{
    const QString value = m_Text.mid(m_Position);
    // Leaves the position at the end, where any further NextColon fails.
    m_Position = m_Text.size();
    return value;
}
