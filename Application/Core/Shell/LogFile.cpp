#include "Core/Shell/LogFile.h"

#include "Core/Platform/Windows1252.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

#include <QDateTime>
#include <QFile>

LogFile::LogFile(ApplicationState& state, PathSetting pathSetting)
    : m_state(state)
    , m_pathSetting(pathSetting)
{
}

QString LogFile::Path() const
{
    return (m_state.GetSettings().*m_pathSetting)();
}

QByteArray LogFile::FormatLine(const QString& date, int hour, int minute, int second, const QStringList& fields)
{
    QString line = date;
    line += QStringLiteral("|%1:%2:%3")
                .arg(hour, 2, 10, QLatin1Char('0'))
                .arg(minute, 2, 10, QLatin1Char('0'))
                .arg(second, 2, 10, QLatin1Char('0'));
    for (QString field : fields) {
        // One entry stays one line of the file, whatever an SMS body holds.
        field.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        field.replace(u'\r', u' ');
        field.replace(u'\n', u' ');
        line += u'|';
        line += field;
    }
    line += QStringLiteral("\r\n");
    return Windows1252::Encode(line);
}

bool LogFile::Append(const QString& path, const QByteArray& line)
{
    // Unbuffered, so the line reaches the file in one write: a second log
    // object on the same file cannot cut into it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const bool written = file.write(line) == line.size();
    file.close();
    return written;
}

bool LogFile::Write(const QStringList& fields, const std::function<bool()>& fallback)
{
    QString path = Path();
    if (path.isEmpty())
        return false;

    std::lock_guard lock(m_lock);
    const QDateTime now = m_state.CurrentDateTime();
    const QTime time = now.time();
    const QByteArray line = FormatLine(m_state.FormatDate(ApplicationState::DateText(now.date())), time.hour(),
                                       time.minute(), time.second(), fields);
    if (Append(path, line))
        return true;
    if (!fallback || !fallback())
        return false;
    path = Path();
    return !path.isEmpty() && Append(path, line);
}

bool LogFile::DeleteFile() const
{
    const QString path = Path();
    return !path.isEmpty() && QFile::remove(path);
}
