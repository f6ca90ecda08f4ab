/*
 * Writes four-field application log lines through a LogFile placed by the settings' application
 * log location, handing it the stored fallback on every write.
 */
#include "Core/Shell/AppLog.h"

#include "Core/Shell/RegistrySettings.h"

#include <utility>

CAppLog::CAppLog(const LogSources& sources, std::function<bool()> fallback)
    : m_file(sources, &CRegistrySettings::GetAppLogFileLoc)
    , m_fallback(std::move(fallback))
{
}

CAppLog::~CAppLog() = default;

bool CAppLog::Write(const QString& module, const QString& routine, const QString& event, const QString& detail)
{
    return m_file.Write({module, routine, event, detail}, m_fallback);
}

bool CAppLog::DeleteFile() const
{
    return m_file.DeleteFile();
}

QString CAppLog::Path() const
{
    return m_file.Path();
}
