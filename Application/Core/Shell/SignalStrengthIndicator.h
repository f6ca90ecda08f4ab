#pragma once
// What the status bar's signal bar shows for the modem's RSSI readings, and
// the application-log line written each time the shown state changes.

#include <QString>

class CoreLogs;

class SignalStrengthIndicator
{
public:
    explicit SignalStrengthIndicator(CoreLogs& logs);

    // rssi as the modem reports it: 0-31, or 99 when it has no reading.
    // Returns the bar position (0-5) to show.
    int Update(bool modemRunning, int rssi);

    int GetLastLevel() const { return m_LastLevel; }
    QString GetStatusText() const { return m_StatusText; }

    // 0-5 gives 0, 6-11 gives 1, ... 30 and 31 give 5.
    static int LevelOfRssi(int rssi);

private:
    void ChangeStatus(const QString& statusText, const QString& event, const QString& detail);

    CoreLogs& m_Logs;
    int m_LastLevel = 0;
    QString m_StatusText;
};
