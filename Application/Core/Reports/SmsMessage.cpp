/*
 * Shared steps the report parsers call from ExtractData: copying the sender and network time stamp
 * from the SMS, replacing that time with the host clock, writing the incoming and checksum log
 * lines, and formatting the network time. TakeSenderAndTimeStamp replaces the whole stamp, so it
 * must run before StampWithHostTime; otherwise the host time would be lost.
 */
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
    const unsigned values[] = {t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute, t.wSecond};
    // Separator i - 1 goes before field i: '/' before month and year, a blank before the hour, and
    // ':' before minute and second.
    static constexpr char16_t separators[] = u"// ::";
    char16_t text[6 * 6]; // a field has at most five digits, and a separator
    qsizetype length = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            text[length++] = separators[i - 1];
        char16_t digits[5];
        int count = 0;
        // Digits come out lowest first, and the count == 0 test gives zero a digit. A one-digit
        // value gets an extra '0' that becomes the leading digit once reversed, so day 5 gives
        // "05"; longer values keep all their digits, so 2024 stays "2024".
        for (unsigned value = values[i]; count == 0 || value > 0; value /= 10)
            digits[count++] = char16_t(u'0' + value % 10);
        if (count < 2)
            digits[count++] = u'0';
        while (count > 0)
            text[length++] = digits[--count];
    }
    return QString(reinterpret_cast<const QChar*>(text), length);
}
