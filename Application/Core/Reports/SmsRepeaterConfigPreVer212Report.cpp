#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"

#include "Core/Reports/IncomingSms.h"

namespace {

// Day mask: bit 0 Sunday ... bit 6 Saturday, taken apart from the top.
QString DayMaskText(int mask)
{
    QString days = QStringLiteral("-------");
    static const struct
    {
        int bit;
        int position;
        char16_t letter;
    } steps[] = {
        {0x40, 6, u'S'}, {0x20, 5, u'F'}, {0x10, 4, u'T'}, {0x08, 3, u'W'}, {0x04, 2, u'T'}, {0x02, 1, u'M'},
    };
    for (const auto& step : steps) {
        if (mask >= step.bit) {
            days[step.position] = step.letter;
            mask -= step.bit;
        }
    }
    if (mask == 1)
        days[0] = u'S';
    return days;
}

// "HHMM" as "HH:MM".
QString ClockText(const QString& digits)
{
    return digits.left(2) + QLatin1Char(':') + digits.mid(2, 2);
}

QString NumberOrNone(const QString& value)
{
    return value == u"<None>" ? QString() : value;
}

} // namespace

bool CSmsRepeaterConfigPreVer212Report::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    const QString text = sms->GetText();
    m_RawText = sms->GetBody();

    // Each key is searched after the previous one found; a missing key leaves
    // its field as it was and the search goes on from the same place.
    qsizetype position = 0;
    const auto find = [&](const QString& key, qsizetype& valueStart) {
        const qsizetype found = text.indexOf(key, position);
        if (found < 0)
            return false;
        position = found + 1;
        valueStart = found + key.size();
        return true;
    };
    const auto valueBefore = [&](qsizetype start, const QString& nextKey) {
        const qsizetype end = text.indexOf(nextKey, start);
        return end >= 0 ? text.mid(start, end - start) : text.mid(start);
    };

    qsizetype value = 0;
    if (find(QStringLiteral("="), value))
        Config.KSRECUNumber = text.mid(value, 4);
    if (find(QStringLiteral("S/N="), value))
        Config.SerialNumber =
            QStringLiteral("%1").arg(m_HexConverter.ToInt(QStringView(text).mid(value, 6)), 8, 10, QLatin1Char('0'));
    if (find(QStringLiteral("NUM1="), value))
        Config.HostPCModemTel_NUM1 = NumberOrNone(valueBefore(value, QStringLiteral("NUM2=")));
    if (find(QStringLiteral("NUM2="), value))
        Config.NUM2 = NumberOrNone(valueBefore(value, QStringLiteral("PST=")));
    if (find(QStringLiteral("PST="), value))
        Config.PatrolStartTime = ClockText(text.mid(value, 4));
    if (find(QStringLiteral("PDur="), value))
        Config.PatrolDuration = QString::number(m_HexConverter.ToInt(QStringView(text).mid(value, 2)));
    if (find(QStringLiteral("PDay="), value))
        Config.PatrolDays = DayMaskText(m_HexConverter.ToInt(QStringView(text).mid(value, 2)));
    if (find(QStringLiteral("RT="), value))
        Config.DataReportTime = ClockText(text.mid(value, 4));
    if (find(QStringLiteral("RD="), value))
        Config.DataReport_DayofWeek = DayMaskText(m_HexConverter.ToInt(QStringView(text).mid(value, 2)));

    Config.RepeaterType = QStringLiteral("VELMOR_OLD");
    Config.SMSTelNumber = sms->GetSender();
    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return true;
}
