#pragma once
// The incoming-SMS log: every received SMS as its parser read it.

#include "Core/Shell/LogFile.h"

class CIncomingSmsLog
{
public:
    explicit CIncomingSmsLog(const LogSources& sources);
    virtual ~CIncomingSmsLog();

    bool Write(const QString& sender, const QString& text);
    bool DeleteFile() const;
    QString Path() const;

private:
    LogFile m_file;
};
