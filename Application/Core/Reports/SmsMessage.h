#pragma once
// Base of the received-report objects: one subclass per message type parses
// its wire format in ExtractData. A report is made on the modem worker thread
// and moved to the main thread, never shared.

#include "Core/Reports/MessageType.h"
#include "Core/Reports/SmsTimeStamp.h"

#include <QString>

class CIncomingSms;

class CSmsMessage
{
public:
    CSmsMessage() = default;
    virtual ~CSmsMessage() = default;

    // Parses the received SMS into the object; false for a missing SMS and for
    // whatever the class's wire format rejects.
    virtual bool ExtractData(const CIncomingSms* sms) = 0;

    void SetType(int type) { m_Type = type; }
    int GetType() const { return m_Type; }
    QString GetLoggerSerial() const { return m_LoggerSerial; }
    QString GetSerial() const { return m_Serial; }
    QString GetSender() const { return m_Sender; }
    SmsTimeStamp GetTimeStamp() const { return m_TimeStamp; }
    void SetRawText(const QString& text) { m_RawText = text; }
    QString GetRawText() const { return m_RawText; }
    // The SIM slot the message was read from (0 for none): the slot is
    // emptied only once the report is stored.
    void SetSIMIndex(int index) { m_SIMIndex = index; }
    int GetSIMIndex() const { return m_SIMIndex; }

protected:
    CSmsMessage(const CSmsMessage&) = default;
    CSmsMessage& operator=(const CSmsMessage&) = default;

    // Sender and network time stamp of the SMS.
    void TakeSenderAndTimeStamp(const CIncomingSms& sms);
    // Replaces the date and time of the time stamp with the host's local time,
    // four-digit year; the time-zone value stays. Returns that time. The
    // clock is the one the message was handed.
    QDateTime StampWithHostTime(const CIncomingSms& sms);
    // The incoming-SMS log line every parser writes: sender and body.
    static void LogIncoming(const CIncomingSms& sms);
    // The error-log line of a wrong check value, under the parser's own name.
    static void LogChecksumError(const char* parser, const CIncomingSms& sms);
    // The network time as "DD/MM/YY hh:mm:ss".
    QString NetworkTimeText() const;

    int m_Type = MT_UNRECOGNISED;
    QString m_LoggerSerial;
    QString m_Serial;
    QString m_Sender;
    SmsTimeStamp m_TimeStamp;
    QString m_RawText;
    int m_SIMIndex = 0;
};
