#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"
#include "Core/Shell/TelephoneNumber.h"

using namespace Qt::StringLiterals;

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
QString ClockText(QStringView digits)
{
    QString text;
    text.reserve(5);
    text.append(digits.left(2)).append(u':').append(digits.mid(2, 2));
    return text;
}

QString NumberOrNone(QStringView value)
{
    return value == u"<None>" ? QString() : value.toString();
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
    const auto find = [&](QLatin1StringView key, qsizetype& valueStart) {
        const qsizetype found = IndexOfKey(text, key, position);
        if (found < 0)
            return false;
        position = found + 1;
        valueStart = found + key.size();
        return true;
    };
    const auto valueBefore = [&](qsizetype start, QLatin1StringView nextKey) {
        const qsizetype end = IndexOfKey(text, nextKey, start);
        return end >= 0 ? QStringView(text).mid(start, end - start) : QStringView(text).mid(start);
    };

    qsizetype value = 0;
    if (find("="_L1, value))
        Config.KSRECUNumber = text.mid(value, 4);
    if (find("S/N="_L1, value))
        Config.SerialNumber = ZeroPadded(m_HexConverter.ToInt(QStringView(text).mid(value, 6)), 8);
    // The numbers go back to the repeater inside the next "SET": a reply
    // whose numbers are anything else is not taken as a configuration.
    bool numbersSound = true;
    if (find("NUM1="_L1, value)) {
        Config.HostPCModemTel_NUM1 = NumberOrNone(valueBefore(value, "NUM2="_L1));
        numbersSound = IsRepeaterHostNumber(Config.HostPCModemTel_NUM1);
    }
    if (find("NUM2="_L1, value)) {
        Config.NUM2 = NumberOrNone(valueBefore(value, "PST="_L1));
        numbersSound = numbersSound && IsRepeaterHostNumber(Config.NUM2);
    }
    if (find("PST="_L1, value))
        Config.PatrolStartTime = ClockText(QStringView(text).mid(value, 4));
    if (find("PDur="_L1, value))
        Config.PatrolDuration = DecimalText(m_HexConverter.ToInt(QStringView(text).mid(value, 2)));
    if (find("PDay="_L1, value))
        Config.PatrolDays = DayMaskText(m_HexConverter.ToInt(QStringView(text).mid(value, 2)));
    if (find("RT="_L1, value))
        Config.DataReportTime = ClockText(QStringView(text).mid(value, 4));
    if (find("RD="_L1, value))
        Config.DataReport_DayofWeek = DayMaskText(m_HexConverter.ToInt(QStringView(text).mid(value, 2)));

    Config.RepeaterType = QStringLiteral("VELMOR_OLD");
    Config.SMSTelNumber = sms->GetSender();
    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return numbersSound;
}
