/*
 * Forwards each activity entry, as routine, event and detail, to a LogFile whose path comes from
 * the settings' activity log location.
 */
#include "Core/Shell/ActivityLog.h"

#include "Core/Shell/RegistrySettings.h"

CActivityLog::CActivityLog(const LogSources& sources)
    : m_file(sources, &CRegistrySettings::GetActivityLogFileLoc)
{
}

CActivityLog::~CActivityLog() = default;

bool CActivityLog::Write(const QString& routine, const QString& event, const QString& detail)
{
    return m_file.Write({routine, event, detail});
}

bool CActivityLog::DeleteFile() const
{
    return m_file.DeleteFile();
}

QString CActivityLog::Path() const
{
    return m_file.Path();
}
