#pragma once
// The commands that give a log a new file, empty a log, and move all five
// logs into the folder of the open database. Log numbers: 0 application,
// 1 error, 2 sent SMS, 3 incoming SMS, 4 activity.

#include <QString>

class ApplicationState;

class LogFileCommands
{
public:
    enum LogNumber { AppLogNumber = 0, ErrorLogNumber, SentSmsLogNumber, IncomingSmsLogNumber, ActivityLogNumber };
    static constexpr int kLogCount = 5;

    explicit LogFileCommands(ApplicationState& state);

    // "TavrinAppLog.log", "ErrorLog.log", "OutgoingSMSLog.log",
    // "IncomingSMSLog.log", "ActivityLog.log".
    static QString DefaultFileName(int logNumber);
    QString LogPath(int logNumber) const;

    // A save-file choice of a log file; an existing file must be confirmed.
    bool ChooseLogFile(QString& path);
    // The "Nuevo Fichero" command of a log: choose, then UpdateLogFilesName.
    void NewLogFile(int logNumber);
    void UpdateLogFilesName(const QString& path, int logNumber);
    // The "Limpiar" command of a log: asks, then removes its file.
    void ClearLogFile(int logNumber);

    // Runs a log-file menu command on the log its row names; false for an
    // id that is not one of them.
    bool OnCommand(int commandId);

    bool ResetLogFilesToDatabaseFolder();
    void UpdateAllLogFilesName(const QString& folder);

private:
    enum class DatabaseCheck { NotOpen, NoQuery, Usable };
    // The log paths are changed only while the settings' database can be
    // opened and queried.
    DatabaseCheck CheckDatabase() const;
    bool SetLogPath(int logNumber, const QString& path);
    void ChangeLogPath(int logNumber, const QString& newPath, const QString& routine, const QString& event);

    ApplicationState& m_state;
};
