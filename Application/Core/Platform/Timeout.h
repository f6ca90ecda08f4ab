#pragma once
// A countdown in milliseconds on the process clock, used for every wait of
// the modem handler and the modem worker.

#include <QtGlobal>

class CTimeout
{
public:
    CTimeout() = default;
    explicit CTimeout(qint64 milliseconds);
    virtual ~CTimeout() = default;

    void Start(qint64 milliseconds);
    bool IsExpired() const;
    // Milliseconds left, 0 once expired.
    qint64 Remaining() const;

    // Milliseconds since the process clock started (the first use in the process).
    static qint64 Now();

private:
    qint64 m_Duration = 0;
    qint64 m_Expiry = 0;
};
