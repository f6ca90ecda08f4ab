#pragma once
// One SMS that the modem worker sent or failed to send, handed to the main
// thread through the exchange's sent or failed list.

#include <QDateTime>
#include <QString>

class CSentSmsRecord
{
public:
    CSentSmsRecord() = default;
    CSentSmsRecord(const QDateTime& time, const QString& number, const QString& text)
        : m_Time(time)
        , m_Number(number)
        , m_Text(text)
    {
    }
    virtual ~CSentSmsRecord() = default;
    CSentSmsRecord(const CSentSmsRecord&) = default;
    CSentSmsRecord& operator=(const CSentSmsRecord&) = default;

    QDateTime m_Time; // local time, to the second, at which the attempt ended; null when unset
    QString m_Number;
    QString m_Text;
};
