#pragma once
// The activity log: what the operator changed or deleted, with the removed data.

#include "Core/Shell/LogFile.h"

class CActivityLog
{
public:
    explicit CActivityLog(const LogSources& sources);
    virtual ~CActivityLog();

    bool Write(const QString& routine, const QString& event, const QString& detail);
    bool DeleteFile() const;
    QString Path() const;

private:
    LogFile m_file;
};
