#pragma once
// The application log: start, exit, modem set-up and modem-signal events.
// When its file cannot be opened, all five logs move into the database's
// folder (on the main thread only) and the line is tried there once more.

#include "Core/Shell/LogFile.h"

class CAppLog
{
public:
    explicit CAppLog(ApplicationState& state);
    virtual ~CAppLog();

    bool Write(const QString& module, const QString& routine, const QString& event, const QString& detail);
    bool DeleteFile() const;
    QString Path() const;

private:
    LogFile m_file;
    ApplicationState& m_state;
};
