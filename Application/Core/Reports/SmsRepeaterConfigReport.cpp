#include "Core/Reports/SmsRepeaterConfigReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"
#include "Core/Shell/TelephoneNumber.h"

namespace {

// The fields of the reply, read from fixed positions; a field that is not
// whole inside the text fails its test.
class ReplyFields
{
public:
    explicit ReplyFields(const QString& text)
        : m_Text(text)
    {
    }

    bool Has(qsizetype position, qsizetype length) const
    {
        return position >= 0 && length >= 0 && position + length <= m_Text.size();
    }
    QString Field(qsizetype position, qsizetype length) const { return m_Text.mid(position, length); }
    QStringView View(qsizetype position, qsizetype length) const { return QStringView(m_Text).mid(position, length); }

    // Seven days Sunday to Saturday: the day's letter of "SMTWTFS", or "-".
    bool DayField(qsizetype position, QString& out) const
    {
        static const QString letters = QStringLiteral("SMTWTFS");
        if (!Has(position, 7))
            return false;
        for (int k = 0; k < 7; ++k) {
            const QChar c = m_Text[position + k];
            if (c != letters[k] && c != u'-')
                return false;
        }
        out = Field(position, 7);
        return true;
    }

    // "HH:MM": only the colon is tested.
    bool TimeField(qsizetype position, QString& out) const
    {
        if (!Has(position, 5) || m_Text[position + 2] != u':')
            return false;
        out = Field(position, 5);
        return true;
    }

    // Decimal value of the field (leading digits; none gives 0) within a range.
    bool NumberField(qsizetype position, qsizetype length, int low, int high, QString& out) const
    {
        if (!Has(position, length))
            return false;
        const int value = DecimalValue(QStringView(m_Text).mid(position, length));
        if (value < low || value > high)
            return false;
        out = Field(position, length);
        return true;
    }

    bool BinaryField(qsizetype position, qsizetype length) const
    {
        if (!Has(position, length))
            return false;
        for (qsizetype i = position; i < position + length; ++i) {
            if (m_Text[i] != u'0' && m_Text[i] != u'1')
                return false;
        }
        return true;
    }

private:
    const QString& m_Text;
};

QStringView MonthNumber(QStringView name)
{
    static constexpr QStringView months[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                             u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    static constexpr QStringView numbers[] = {u"01", u"02", u"03", u"04", u"05", u"06",
                                              u"07", u"08", u"09", u"10", u"11", u"12"};
    for (int i = 0; i < 12; ++i) {
        if (name == months[i])
            return numbers[i];
    }
    return u"00";
}

} // namespace

// Layout, with A the first ">" at or after 23 and B the first ">" at or after A + 2:
//   0-2 "KSR", 3-6 ECU number, 7-21 "DD-MMM-YY HH:MM", 23..A-1 NUM1,
//   A+2..B-1 NUM2, then from B+1: patrol days (7), patrol start (5), second
//   time (5), duration (3), report days (7), report time (5), leak-state alarm
//   (1), alarm flags (8), ECU options (8), GSM band (1), receive window (3),
//   RSSI threshold (3), region (2), optional staggering "nn,nn";
//   last ten characters: serial (8) and check value (2).
bool CSmsRepeaterConfigReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    QString text = sms->GetText();
    const qsizetype length = text.size();

    const qsizetype checked = qMax<qsizetype>(0, length - 2);
    const int checkValue = m_HexConverter.ToInt(QStringView(text).mid(checked));
    if (checkValue != 0 && (ByteSum(QStringView(text).left(checked)) + CheckValueAddend + checkValue) % 256 != 0) {
        m_Sender = sms->GetSender();
        LogIncoming(*sms);
        LogChecksumError("CSmsRepeaterConfigReport::ExtractData", *sms);
        return false;
    }

    const qsizetype lastBracket = text.lastIndexOf(u'>');
    if (lastBracket >= 0 && text.indexOf(u',', lastBracket + 1) == lastBracket + 61) {
        const qsizetype comma = lastBracket + 61;
        Config.StaggeringSerialDigits = DecimalValue(QStringView(text).mid(comma - 2, 2));
        Config.StaggeringTimeOffset = DecimalValue(QStringView(text).mid(comma + 1, 2));
    }

    text = UpperCased(text);
    m_RawText = sms->GetBody();
    const ReplyFields reply(text);
    bool formatError = false;
    const auto check = [&formatError](bool passed) {
        if (!passed)
            formatError = true;
        return passed;
    };

    if (check(reply.Has(3, 4)))
        Config.KSRECUNumber = reply.Field(3, 4);
    if (check(reply.Has(7, 15) && text[9] == u'-' && text[13] == u'-' && text[16] == u' ' && text[19] == u':')) {
        QString date;
        date.reserve(14);
        date.append(reply.View(7, 3)).append(MonthNumber(QStringView(text).mid(10, 3))).append(reply.View(13, 9));
        Config.ReplyDate = date;
    }

    const qsizetype a = text.indexOf(u'>', 23);
    const qsizetype b = a >= 0 ? text.indexOf(u'>', a + 2) : -1;
    // The numbers go back to the repeater inside the next "SET": a reply
    // whose numbers are anything else is not taken as a configuration.
    if (check(a >= 0 && IsRepeaterHostNumber(reply.View(23, a - 23))))
        Config.HostPCModemTel_NUM1 = reply.Field(23, a - 23);
    if (check(b >= 0 && IsRepeaterHostNumber(reply.View(a + 2, b - a - 2))))
        Config.NUM2 = reply.Field(a + 2, b - a - 2);
    if (b >= 0) {
        check(reply.DayField(b + 1, Config.PatrolDays));
        check(reply.TimeField(b + 8, Config.PatrolStartTime));
        check(reply.TimeField(b + 13, Config.SecondTime));
        check(reply.NumberField(b + 18, 3, 0, 255, Config.PatrolDuration));
        check(reply.DayField(b + 21, Config.DataReport_DayofWeek));
        check(reply.TimeField(b + 28, Config.DataReportTime));
        const QChar leakAlarm = CharAt(text, b + 33);
        if (check(QStringLiteral("0LNB").contains(leakAlarm) && !leakAlarm.isNull()))
            Config.NplusChangeOfLeakStateAlarm = leakAlarm;
        // The two flag fields are taken only from a reply that is sound so far.
        if (check(reply.BinaryField(b + 34, 8)) && !formatError)
            Config.AlarmReportFlags = reply.Field(b + 34, 8);
        if (check(reply.BinaryField(b + 42, 8)) && !formatError)
            Config.ECUOptions = reply.Field(b + 42, 8);
        check(reply.NumberField(b + 50, 1, 0, 3, Config.GSMBandSelNum));
        check(reply.NumberField(b + 51, 3, 0, 255, Config.SMSReceiveWindow));
        check(reply.NumberField(b + 54, 3, 0, 255, Config.NplusRSSIAlarmThreshold));
        const QStringView region = reply.Has(b + 57, 2) ? reply.View(b + 57, 2) : QStringView();
        if (check(region == u"EU" || region == u"US" || region == u"HK"))
            Config.RegionSettings = region.toString();
    }
    check(reply.NumberField(length - 10, 8, 262144, 12999999, Config.SerialNumber));

    Config.RepeaterType = QStringLiteral("VELMOR");
    Config.SMSTelNumber = sms->GetSender();
    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return !formatError;
}
