/*
 * Fills a printf-like format from a QVariantList in one pass over the format, taking the values in
 * order. Each recognised conversion uses the next value and is padded to its width. A conversion
 * past the end of the list gets an invalid QVariant and prints as empty, though still padded.
 * Format looks up the string-table text for an id and runs it through the same routine.
 */
#include "Core/Database/DatabaseText.h"

#include "Core/Shell/StringTable.h"

namespace DatabaseText {

QString FormatText(const QString& format, const QVariantList& values)
{
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A '%' that is the last character has nothing after it to convert, so it is copied as
        // text.
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        if (format.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        bool leftAlign = false;
        QChar fill = QLatin1Char(' ');
        // The flags may repeat in any order. '-' sets left alignment, which always pads with
        // spaces, and '0' sets zero fill.
        while (j < format.size() && (format.at(j) == QLatin1Char('-') || format.at(j) == QLatin1Char('0'))) {
            if (format.at(j) == QLatin1Char('-'))
                leftAlign = true;
            else
                fill = QLatin1Char('0');
            ++j;
        }
        int width = 0;
        // For "%08X" the flag loop takes the 0 and this loop reads 8, which leaves j on 'X'.
        while (j < format.size() && format.at(j).isDigit()) {
            width = width * 10 + format.at(j).digitValue();
            ++j;
        }
        // A format that ends inside a specification, such as "abc%05", keeps everything from the
        // '%' on as written.
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar type = format.at(j);
        // Running out of values does not stop the walk; the missing value becomes an invalid
        // QVariant.
        const QVariant value = next < values.size() ? values.at(next) : QVariant();
        QString text;
        switch (type.unicode()) {
        case 's':
            text = value.toString();
            break;
        case 'd':
        case 'i':
            text = QString::number(value.toLongLong());
            break;
        case 'u':
            text = QString::number(value.toULongLong());
            break;
        case 'x':
            // The value is cut to 32 bits before it is printed in hex, so -1 prints as ffffffff.
            text = QString::number(static_cast<quint32>(value.toLongLong()), 16);
            break;
        case 'X':
            text = QString::number(static_cast<quint32>(value.toLongLong()), 16).toUpper();
            break;
        case 'c':
            // A string value gives its first character, and any other value is read as a character
            // code, so 65 gives 'A'.
            text = value.typeId() == QMetaType::QString ? value.toString().left(1) : QString(QChar(value.toInt()));
            break;
        default:
            // Not a conversion this table uses: keep it as written.
            out += format.mid(i, j - i + 1);
            i = j;
            continue;
        }
        ++next;
        // Without this, the numeric conversions would print "0" for a missing value, since
        // converting an invalid QVariant to a number gives 0.
        if (!value.isValid())
            text.clear();
        // With zero fill the minus sign stays in front. For -5 under "%04d", "-5" becomes '-' plus
        // "5" right-justified to 3, giving "-005".
        if (text.size() < width) {
            if (leftAlign)
                text = text.leftJustified(width, QLatin1Char(' '));
            else if (fill == QLatin1Char('0') && text.startsWith(QLatin1Char('-')))
                text = QLatin1Char('-') + text.mid(1).rightJustified(width - 1, fill);
            else
                text = text.rightJustified(width, fill);
        }
        out += text;
        // i moves to the conversion character, and the loop's ++i then steps past it.
        i = j;
    }
    return out;
}

QString Format(int id, const QVariantList& values)
{
    return FormatText(StringTable::Text(id), values);
}

} // namespace DatabaseText
