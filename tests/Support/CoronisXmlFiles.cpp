/*
 * Builds Coronis logger test data: fixed-width hexadecimal radio records, a "Logs" XML document
 * holding Time and Text pairs, and a helper that writes such bytes to a file.
 */
#include "Support/CoronisXmlFiles.h"

#include <QFile>

namespace CoronisXmlFiles {

QString Record(int serial, int level, int spread, const QString& kind)
{
    // Positions 0-13 header, 14-15 kind, 54-59 serial, 64-65 level, 66-67 spread.
    QString record = QStringLiteral("0E41C3A5B20102") + kind;
    record += QStringLiteral("0123456789ABCDEF0123456789ABCDEF012345");
    // Six upper-case hex digits, zero-padded: serial 255 gives "0000FF"; a serial above six digits
    // would widen the record and shift level and spread.
    record += QStringLiteral("%1").arg(serial, 6, 16, QLatin1Char('0')).toUpper();
    record += QStringLiteral("FFFF");
    // Two hex digits each, e.g. level 10 and spread 3 give "0A03", which ends at position 67.
    record += QStringLiteral("%1%2").arg(level, 2, 16, QLatin1Char('0')).arg(spread, 2, 16, QLatin1Char('0')).toUpper();
    record += QStringLiteral("5A5A");
    return record;
}

QByteArray Document(const QList<Log>& logs, const QString& extraElements)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Logs>\n");
    for (const Log& log : logs)
        xml += QStringLiteral("  <Log>\n    <Time>%1</Time>\n    <Text>%2</Text>\n  </Log>\n").arg(log.time, log.text);
    // Extra elements go in as given, after the last Log and before the closing tag.
    xml += extraElements;
    xml += QStringLiteral("</Logs>\n");
    return xml.toUtf8();
}

bool Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // Truncate replaces any earlier content; the result is true only when every byte was written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

} // namespace CoronisXmlFiles
