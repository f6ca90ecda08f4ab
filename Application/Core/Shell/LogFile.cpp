/*
 * Builds one log line from the clock's current time, the operator's date form and the caller's
 * fields, and appends it to the file named by a settings getter held as a member pointer. A mutex
 * per object serialises writes and deletion, and the file is opened for each line and closed
 * again.
 */
#include "Core/Shell/LogFile.h"

#include "Core/Platform/Clock.h"
#include "Core/Platform/TextFileWriter.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/RegistrySettings.h"

#include <QDateTime>
#include <QFile>

LogFile::LogFile(const LogSources& sources, PathSetting pathSetting)
    : m_sources(sources)
    , m_pathSetting(pathSetting)
{
}

QString LogFile::Path() const
{
    return (m_sources.settings.*m_pathSetting)();
}

QString LogFile::FormatLine(const QString& date, int hour, int minute, int second, const QStringList& fields)
{
    QString line = date;
    // Each part of the time is zero-padded: hour 9, minute 5 and second 0 give "|09:05:00".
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
    return line;
}

bool LogFile::Append(const QString& path, const QString& line)
{
    // Appended whole: a second log object on the same file cannot cut into it.
    TextFileWriter file;
    if (!file.Open(path, TextFileWriter::Mode::Append))
        return false;
    file.WriteLine(line);
    return file.Close();
}

bool LogFile::Write(const QStringList& fields, const std::function<bool()>& fallback)
{
    QString path = Path();
    if (path.isEmpty())
        return false;

    // The empty-path check runs before locking; the clock reading, formatting, appending and the
    // fallback all run under the lock.
    std::lock_guard lock(m_lock);
    const QDateTime now = m_sources.clock.Now();
    const QTime time = now.time();
    // The date goes in as "MM/dd/yyyy", the form FormatDate takes.
    const QString line = FormatLine(m_sources.dates.FormatDate(now.date().toString(QStringLiteral("MM/dd/yyyy"))),
                                    time.hour(), time.minute(), time.second(), fields);
    if (Append(path, line))
        return true;
    if (!fallback || !fallback())
        return false;
    // The path is read again after the fallback, so a setting it changed is the one tried.
    path = Path();
    return !path.isEmpty() && Append(path, line);
}

bool LogFile::DeleteFile() const
{
    const QString path = Path();
    if (path.isEmpty())
        return false;
    std::lock_guard lock(m_lock);
    return QFile::remove(path);
}
