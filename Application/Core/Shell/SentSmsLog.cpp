/*
 * Forwards each sent-SMS write, delete and path query to one LogFile.
 */
#include "Core/Shell/SentSmsLog.h"

#include "Core/Shell/RegistrySettings.h"

// The path comes through the settings getter handed to LogFile, not as a stored string.
CSentSmsLog::CSentSmsLog(const LogSources& sources)
    : m_file(sources, &CRegistrySettings::GetSentSMSLogFileLoc)
{
}

CSentSmsLog::~CSentSmsLog() = default;

bool CSentSmsLog::Write(const QString& number, const QString& text)
{
    return m_file.Write({number, text});
}

bool CSentSmsLog::DeleteFile() const
{
    return m_file.DeleteFile();
}

QString CSentSmsLog::Path() const
{
    return m_file.Path();
}
