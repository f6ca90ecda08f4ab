/*
 * Forwards writes, deletion and the path to one LogFile whose location comes from the incoming-SMS
 * log setting; each line carries the sender and the text as its fields.
 */
#include "Core/Shell/IncomingSmsLog.h"

#include "Core/Shell/RegistrySettings.h"

CIncomingSmsLog::CIncomingSmsLog(const LogSources& sources)
    : m_file(sources, &CRegistrySettings::GetIncomingSMSLogFileLoc)
{
}

CIncomingSmsLog::~CIncomingSmsLog() = default;

bool CIncomingSmsLog::Write(const QString& sender, const QString& text)
{
    return m_file.Write({sender, text});
}

bool CIncomingSmsLog::DeleteFile() const
{
    return m_file.DeleteFile();
}

QString CIncomingSmsLog::Path() const
{
    return m_file.Path();
}
