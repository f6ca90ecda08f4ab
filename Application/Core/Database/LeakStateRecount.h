#pragma once
// The recount of a logger's leak-state row from its history, under the
// logger's pipe-sensitivity setting, with its activity-log line.

#include <QString>

#include <memory>

class Recordset;
struct CoreServices;

// Brings the logger's leak-state row in line with its history, a recordset of
// CTavrinDatabase::GetNoctalHistoryBySerialAlphabet (newest first; taken and
// freed): the run of leak days that ends with the newest row, each day judged
// under setting n as the lists judge it (CPipeSensitivity::IsLeakDay). A row
// that already holds that run is left as it is. Runs on a connection of its
// own to databasePath (the settings' database when empty), with the services
// given. Caller indices: 0 logger modified,
// 1 history row deleted, 2 logger made active (also the upgrade), 3 manual
// history entry.
void UpdateLeakStateMonitorTablePlusActivityLog(const CoreServices& services, std::unique_ptr<Recordset> history,
                                                const QString& serialAlphabet, int n, int callerIndex, bool writeLog,
                                                const QString& databasePath);
