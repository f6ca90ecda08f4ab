/*
 * Forwards writes, deletion and the path to one LogFile whose location comes from the error-log
 * setting; each line carries module, routine, error and notes as its fields.
 */
#include "Core/Shell/ErrorLog.h"

#include "Core/Shell/RegistrySettings.h"

CErrorLog::CErrorLog(const LogSources& sources)
    : m_file(sources, &CRegistrySettings::GetErrLogFileLoc)
{
}

CErrorLog::~CErrorLog() = default;

bool CErrorLog::Write(const QString& module, const QString& routine, const QString& error, const QString& notes)
{
    return m_file.Write({module, routine, error, notes});
}

bool CErrorLog::DeleteFile() const
{
    return m_file.DeleteFile();
}

QString CErrorLog::Path() const
{
    return m_file.Path();
}
