#pragma once
// The five logs as the rest of Core writes them: one line each, stamped
// with the date and time. The application state keeps the log files.

#include <QString>

class CoreLogs
{
public:
    virtual ~CoreLogs() = default;

    virtual void WriteErrorLog(const QString& module, const QString& routine, const QString& error,
                               const QString& notes) = 0;
    virtual void WriteAppLog(const QString& module, const QString& routine, const QString& event,
                             const QString& detail) = 0;
    virtual void WriteActivityLog(const QString& routine, const QString& event, const QString& detail) = 0;
    virtual void WriteIncomingSmsLog(const QString& sender, const QString& text) = 0;
    virtual void WriteSentSmsLog(const QString& number, const QString& text) = 0;
};
