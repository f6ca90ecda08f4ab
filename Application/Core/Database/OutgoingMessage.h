#pragma once
// One command queued in tOutgoingMessages for a unit's next report.

#include <QString>

class COutgoingMessage
{
public:
    COutgoingMessage() = default;
    explicit COutgoingMessage(const QString& locationRef)
        : m_LocationRef(locationRef)
    {
    }

    int m_ID = 0;
    QString m_LocationRef;
    QString m_SIM;
    QString m_Message;
};
