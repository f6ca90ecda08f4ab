#pragma once
// The application log: start, exit, modem set-up and modem-signal events.
// When its file cannot be opened, the fallback it was handed runs (the
// program's moves all five logs into the database's folder, on the main
// thread only); when that reports true, the line is tried once more.

#include "Core/Shell/LogFile.h"

class CAppLog
{
public:
    CAppLog(const LogSources& sources, std::function<bool()> fallback);
    virtual ~CAppLog();

    bool Write(const QString& module, const QString& routine, const QString& event, const QString& detail);
    bool DeleteFile() const;
    QString Path() const;

private:
    LogFile m_file;
    const std::function<bool()> m_fallback;
};
