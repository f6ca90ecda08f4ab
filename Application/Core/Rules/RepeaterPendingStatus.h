#pragma once
// The pending flag of a repeater's current configuration (PendingStatus):
// whether a configuration sent to it waits for its confirmation. Every writer
// stores "Yes" or "No"; rows written by earlier versions of the configuration
// dialog hold "SI" or "NO", which read the same.

#include <QString>

inline const QString kRepeaterPendingYes = QStringLiteral("Yes");
inline const QString kRepeaterPendingNo = QStringLiteral("No");

inline QString RepeaterPendingStatusText(bool pending)
{
    return pending ? kRepeaterPendingYes : kRepeaterPendingNo;
}

// "Yes" or "SI", as stored (letter case counts).
inline bool IsRepeaterPendingStatusSet(const QString& stored)
{
    return stored == kRepeaterPendingYes || stored == QLatin1String("SI");
}
