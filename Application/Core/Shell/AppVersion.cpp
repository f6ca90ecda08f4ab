/*
 * Formats the program's version as "v<major>.<minor> <text>" and turns an uptime in seconds into
 * the IDS_UPTIME text.
 */
#include "Core/Shell/AppVersion.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

CAppVersion::CAppVersion(unsigned major, unsigned minor, const QString& text)
    : m_Major(major)
    , m_Minor(minor)
    , m_Text(text)
{
}

QString CAppVersion::GetVersionText() const
{
    // With an empty text the result keeps its trailing blank, for example "v4.3 ".
    return QStringLiteral("v%1.%2 %3").arg(m_Major).arg(m_Minor).arg(m_Text);
}

void CAppVersion::GetVersion(int& major, int& minor) const
{
    major = static_cast<int>(m_Major);
    minor = static_cast<int>(m_Minor);
}

QString FormatUptimeText(qint64 seconds)
{
    // A negative span is shown as zero.
    if (seconds < 0)
        seconds = 0;
    const qint64 days = seconds / 86400;
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const QString format = StringTable::Text(IDS_UPTIME);
    // One pass, so a replaced value is never read as another code.
    QString result;
    // Scans the format once. An unknown code, including "%%", is copied as it stands, and a '%' at
    // the very end is copied alone.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            result += c;
            continue;
        }
        const QChar code = format.at(++i);
        // With 93,784 s and "%D:%H:%M:%S": 93,784 / 86,400 = 1 day; 93,784 / 3,600 % 24 = 2;
        // 93,784 / 60 % 60 = 3; 93,784 % 60 = 4. This gives "1:02:03:04".
        if (code == QLatin1Char('D'))
            result += QString::number(days);
        else if (code == QLatin1Char('H'))
            result += twoDigits(seconds / 3600 % 24);
        else if (code == QLatin1Char('M'))
            result += twoDigits(seconds / 60 % 60);
        else if (code == QLatin1Char('S'))
            result += twoDigits(seconds % 60);
        else
            result += QLatin1Char('%') + code;
    }
    return result;
}
