#include "Core/Shell/ActivityLog.h"

#include "Core/Shell/RegistrySettings.h"

CActivityLog::CActivityLog(ApplicationState& state)
    : m_file(state, &CRegistrySettings::GetActivityLogFileLoc)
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
