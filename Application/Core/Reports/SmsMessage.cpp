#include "Core/Reports/SmsMessage.h"

#include "Core/Reports/IncomingSms.h"

void CSmsMessage::TakeSenderAndTimeStamp(const CIncomingSms& sms)
{
    m_Sender = sms.GetSender();
    m_TimeStamp = sms.GetTimeStamp();
}

QDateTime CSmsMessage::StampWithHostTime(const CIncomingSms& sms)
{
    const QDateTime now = sms.Services().NowToTheSecond();
    m_TimeStamp.Time = SystemTime::FromDateTime(now);
    return now;
}

void CSmsMessage::LogIncoming(const CIncomingSms& sms)
{
    if (sms.TakeIncomingLogTurn())
        sms.Services().WriteIncomingSmsLog(sms.GetSender(), sms.GetBody());
}

void CSmsMessage::LogChecksumError(const char* parser, const CIncomingSms& sms)
{
    sms.Services().WriteErrorLog(QString::fromLatin1(parser), QStringLiteral("Checksum Error"), sms.GetSender(),
                                 sms.GetBody());
}

QString CSmsMessage::NetworkTimeText() const
{
    // "%02d/%02d/%02d %02d:%02d:%02d" of day, month, year and time, made
    // without the formatting machinery: it runs for every report parsed.
    const SystemTime& t = m_TimeStamp.Time;
    const auto field = [](QString& text, int value) {
        if (value < 100) {
            text += QLatin1Char(char('0' + value / 10));
            text += QLatin1Char(char('0' + value % 10));
        } else {
            text += QString::number(value);
        }
    };
    QString text;
    text.reserve(17);
    field(text, t.wDay);
    text += QLatin1Char('/');
    field(text, t.wMonth);
    text += QLatin1Char('/');
    field(text, t.wYear);
    text += QLatin1Char(' ');
    field(text, t.wHour);
    text += QLatin1Char(':');
    field(text, t.wMinute);
    text += QLatin1Char(':');
    field(text, t.wSecond);
    return text;
}
