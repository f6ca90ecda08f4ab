#include "Core/Shell/AppLog.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

CAppLog::CAppLog(ApplicationState& state)
    : m_file(state, &CRegistrySettings::GetAppLogFileLoc)
    , m_state(state)
{
}

CAppLog::~CAppLog() = default;

bool CAppLog::Write(const QString& module, const QString& routine, const QString& event, const QString& detail)
{
    return m_file.Write({module, routine, event, detail}, [this] { return m_state.LogFallback(); });
}

bool CAppLog::DeleteFile() const
{
    return m_file.DeleteFile();
}

QString CAppLog::Path() const
{
    return m_file.Path();
}
