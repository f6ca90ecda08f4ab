/*
 * Helpers shared by the report classes: they take the sender and time stamp from a received SMS,
 * restamp with host local time, write incoming and checksum-error log entries, and format the
 * stamp as text.
 */
#include "Core/DataExchange/SmsMessage.h"

#include "Core/DataExchange/HostClock.h"
#include "Core/DataExchange/IncomingSms.h"
#include "Core/Shell/ApplicationState.h"

void CSmsMessage::TakeSenderAndTimeStamp(const CIncomingSms& sms)
{
    m_Sender = sms.GetSender();
    m_TimeStamp = sms.GetTimeStamp();
}

QDateTime CSmsMessage::StampWithHostTime()
{
    const QDateTime now = HostLocalTime();
    m_TimeStamp.Time = SystemTime::FromDateTime(now);
    return now;
}

void CSmsMessage::LogIncoming(const CIncomingSms& sms)
{
    TheApp().WriteIncomingSmsLog(sms.GetSender(), sms.GetBody());
}

void CSmsMessage::LogChecksumError(const char* parser, const CIncomingSms& sms)
{
    TheApp().WriteErrorLog(QString::fromLatin1(parser), QStringLiteral("Checksum Error"), sms.GetSender(),
                           sms.GetBody());
}

QString CSmsMessage::NetworkTimeText() const
{
    const SystemTime& t = m_TimeStamp.Time;
    // Day first, with fields padded to two digits: 5 March, 14:05:09 gives 05/03/yyyy 14:05:09.
    // Because %02d only pads, a four-digit year prints whole.
    return QString::asprintf("%02d/%02d/%02d %02d:%02d:%02d", t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute,
                             t.wSecond);
}
