#pragma once
// The error log: every failure the program notices.

#include "Core/Shell/LogFile.h"

class CErrorLog
{
public:
    explicit CErrorLog(const LogSources& sources);
    virtual ~CErrorLog();

    bool Write(const QString& module, const QString& routine, const QString& error, const QString& notes);
    bool DeleteFile() const;
    QString Path() const;

private:
    LogFile m_file;
};
