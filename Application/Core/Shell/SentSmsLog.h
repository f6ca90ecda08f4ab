#pragma once
// The sent-SMS log: every SMS queued for sending.

#include "Core/Shell/LogFile.h"

class CSentSmsLog
{
public:
    explicit CSentSmsLog(const LogSources& sources);
    virtual ~CSentSmsLog();

    bool Write(const QString& number, const QString& text);
    bool DeleteFile() const;
    QString Path() const;

private:
    LogFile m_file;
};
