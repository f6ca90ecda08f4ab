#include "Core/Reports/SmsFieldReading.h"

#include <algorithm>
#include <limits>

QString UpperCased(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // ASCII by hand: most texts are ASCII, and the Unicode tables cost.
        if (c < 128)
            out[i] = QChar((c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c);
        else
            out[i] = text[i].toUpper();
    }
    return result;
}

namespace {

bool IsSpace(QChar c)
{
    const char16_t u = c.unicode();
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
    const qsizetype limit = width > 0 ? qMin(text.size(), p + width) : text.size();
    bool negative = false;
    if (p < limit && (text[p] == u'+' || text[p] == u'-')) {
        negative = text[p] == u'-';
        ++p;
    }
    if (p >= limit || !IsDigit(text[p]))
        return false;
    qint64 magnitude = 0;
    for (; p < limit && IsDigit(text[p]); ++p) {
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
    for (const char* f = format; *f; ++f) {
        if (*f == '%') {
            ++f;
            int width = 0;
            while (*f >= '0' && *f <= '9')
                width = width * 10 + (*f++ - '0');
            if (*f != 'd' || field == fields.end())
                return converted;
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
    const qsizetype colon = m_Text.indexOf(u':', m_Position);
    if (colon < 0)
        return false;
    m_Position = colon + 1;
    return true;
}

QString ColonValueReader::ReadToBlank()
{
    qsizetype end = m_Text.indexOf(u' ', m_Position);
    if (end < 0)
        end = m_Text.size();
    const QString value = m_Text.mid(m_Position, end - m_Position);
    m_Position = end;
    return value;
}

QString ColonValueReader::ReadRest()
{
    const QString value = m_Text.mid(m_Position);
    m_Position = m_Text.size();
    return value;
}
