#pragma once
// One text log of Tavrin. The path is read from its setting at every write,
// and each line is appended with the file opened and closed again, so the
// file can be read, moved or deleted while the program runs. A line is the
// date, the time and the fields joined by "|", in Windows-1252 with CR LF.

#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

class Clock;
class CRegistrySettings;
class SharedState;

// What a log reads at each write: its path in the settings, "now" from the
// clock and the operator's date form.
struct LogSources
{
    const CRegistrySettings& settings;
    const Clock& clock;
    const SharedState& dates;
};

class LogFile
{
public:
    using PathSetting = QString (CRegistrySettings::*)() const;

    LogFile(const LogSources& sources, PathSetting pathSetting);

    QString Path() const;

    // Appends one line; false when the path is empty or the file cannot be
    // opened. When opening fails and a fallback is given, it runs under this
    // log's lock; when it reports true, the path is read again and tried once more.
    bool Write(const QStringList& fields, const std::function<bool()>& fallback = {});

    // Removes the file; false when there was none or it could not be removed.
    // Under the log's lock: a line being appended meanwhile is not lost into
    // a file that is already unlinked.
    bool DeleteFile() const;

    // The text of one line, without its end: date (in the operator's date
    // form), time, fields.
    static QString FormatLine(const QString& date, int hour, int minute, int second, const QStringList& fields);

private:
    static bool Append(const QString& path, const QString& line);

    const LogSources m_sources;
    const PathSetting m_pathSetting;
    mutable std::mutex m_lock;
};
