/*
 * Maps modem RSSI readings to a 0-5 bar level and writes an application-log line only when the
 * status text changes. The last good level is kept for readings without a value.
 */
#include "Core/Shell/SignalStrengthIndicator.h"

#include "Core/Shell/CoreLogs.h"

namespace {
const QString kModule = QStringLiteral("MODEM");
const QString kRoutine = QStringLiteral("Modem Signal Strength");
} // namespace

SignalStrengthIndicator::SignalStrengthIndicator(CoreLogs& logs)
    : m_Logs(logs)
{
}

int SignalStrengthIndicator::LevelOfRssi(int rssi)
{
    // Truncating division: rssi 17 gives 2.83, so level 2; 31 gives 5.
    return static_cast<int>(rssi / 6.0);
}

void SignalStrengthIndicator::ChangeStatus(const QString& statusText, const QString& event, const QString& detail)
{
    // A repeated status is skipped, so a steady level logs one line.
    if (m_StatusText == statusText)
        return;
    m_Logs.WriteAppLog(kModule, kRoutine, event, detail);
    m_StatusText = statusText;
}

int SignalStrengthIndicator::Update(bool modemRunning, int rssi)
{
    if (!modemRunning) {
        const QString text = QStringLiteral("Modem Not Running");
        ChangeStatus(text, text, QString());
        // m_LastLevel is left as it was, so 99 after a restart still shows the old level.
        return 0;
    }
    if (rssi == 99) {
        const QString text = QStringLiteral("Signal Strength Not Available");
        ChangeStatus(text, text, QString());
        // 99 keeps the previous bar instead of dropping to zero.
        return m_LastLevel;
    }
    const int level = LevelOfRssi(rssi);
    m_LastLevel = level;
    ChangeStatus(QStringLiteral("Modem Signal Strength: %1").arg(level), QString::number(level),
                 QStringLiteral("    (Notes: 0=No signal -> 5= STRONG/FULL SIGNAL)"));
    return level;
}
