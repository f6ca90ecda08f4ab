#pragma once
// One received repeater message as the main window stores it among the
// incoming messages: reception time, sender and text.

#include <QDateTime>
#include <QString>

class CReceivedSmsRecord
{
public:
    CReceivedSmsRecord() = default;
    CReceivedSmsRecord(const QDateTime& time, const QString& number, const QString& text)
        : m_Time(time)
        , m_Number(number)
        , m_Text(text)
    {
    }
    virtual ~CReceivedSmsRecord() = default;
    CReceivedSmsRecord(const CReceivedSmsRecord&) = default;
    CReceivedSmsRecord& operator=(const CReceivedSmsRecord&) = default;

    QDateTime m_Time; // null when unset
    QString m_Number;
    QString m_Text;
};
