#include "Core/Reports/GnetReport.h"

#include "Core/Platform/LocalTime.h"
#include "Core/Reports/HexPairToByte.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"

namespace {

// Whether the text starts with the "D2" (either case) of a logger record.
bool StartsWithMarker(QStringView text)
{
    return text.size() >= 2 && (text[0] == u'D' || text[0] == u'd') && text[1] == u'2';
}

// Position of the next ",D2" (either case) at or after `from`, or -1.
qsizetype NextMarker(QStringView records, qsizetype from)
{
    for (qsizetype comma = records.indexOf(u',', from); comma >= 0; comma = records.indexOf(u',', comma + 1)) {
        if (StartsWithMarker(records.sliced(comma + 1)))
            return comma;
    }
    return -1;
}

} // namespace

// "GNETiiii,ss,D2...,D2...#cc": identification, status byte, logger records
// separated by ",", and a check value that makes the sum of every character
// before the last "#" 0 modulo 256.
bool CGnetReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    const QString text = sms->GetText();
    const QString sender = sms->GetSender();

    const qsizetype hash = text.lastIndexOf(u'#');
    if (hash > 0) {
        const int checkValue = m_HexConverter.ToInt(QStringView(text).mid(hash + 1, 2));
        if ((ByteSum(QStringView(text).left(hash)) + checkValue) % 256 != 0) {
            m_Sender = sender;
            LogIncoming(*sms);
            LogChecksumError("CGnetReport::ExtractData", *sms);
            return false;
        }
    }
    m_RawText = sms->GetBody();

    const qsizetype statusComma = text.indexOf(u',');
    const int status = statusComma >= 0 ? m_HexConverter.ToInt(QStringView(text).mid(statusComma + 1, 2)) : 0;
    const qsizetype recordsComma = statusComma >= 0 ? text.indexOf(u',', statusComma + 1) : -1;
    const QStringView records = recordsComma >= 0 ? QStringView(text).mid(recordsComma + 1) : QStringView();
    const int recordCount = static_cast<int>(qMin<qsizetype>(records.size() / RecordLength, MaxEntries));
    if (qsizetype(m_Entries.size()) < qMax(1, recordCount))
        m_Entries.resize(qMax(1, recordCount));

    CNoctalReportEntry& first = m_Entries[0];
    first.RepeaterIdNumber = text.mid(4, 4);
    first.RepeaterUnscheduled = (status & 0x40) ? 1 : 0;
    first.RepeaterBatteryLow = (status & 0x80) ? 1 : 0;
    first.RepeaterGsmSignal = DecimalText((status & 0x1F) * 100 / 31) + QLatin1Char('%');
    first.SMSRepeaterTEL = sender;

    m_DecodeTime = sms->Services().NowToTheSecond().toSecsSinceEpoch();
    qsizetype m = 0;
    for (int i = 0; i < recordCount; ++i) {
        const QStringView record = records.mid(m, RecordLength);
        if (!StartsWithMarker(record) || !HasValidTime(record)) {
            m_Sender = sender;
            LogIncoming(*sms);
            return false;
        }
        CNoctalReportEntry& entry = m_Entries[i];
        if (i > 0) {
            entry.RepeaterGsmSignal = first.RepeaterGsmSignal;
            entry.RepeaterBatteryLow = first.RepeaterBatteryLow;
            entry.RepeaterUnscheduled = first.RepeaterUnscheduled;
            entry.RepeaterIdNumber = first.RepeaterIdNumber;
            entry.SMSRepeaterTEL = first.SMSRepeaterTEL;
        }
        DecodeRecord(record, entry);
        m_EntryCount = i + 1;

        // The next record follows a ",D2" (in either case); without one the
        // search starts over.
        const qsizetype next = NextMarker(records, m + RecordLength);
        m = next >= 0 ? next + 1 : 0;
    }
    m_EntryCount = recordCount;

    TakeSenderAndTimeStamp(*sms);
    first.ReceivedTime = StampWithHostTime(*sms);
    LogIncoming(*sms);
    return true;
}

// Record: 0-1 "D2", 2-3 serial middle octet, 4-5 serial low octet, 6-7 flags,
// 8-9 level, 10-11 spread, 12-13 serial high octet, 14 and 15 radio signal low
// and high digit, 16-17 year - 2000, 18-19 month, 20-21 day, 22-23 hour,
// 24-25 minute.
void CGnetReport::DecodeRecord(QStringView record, CNoctalReportEntry& entry) const
{
    entry.AdditionalInformation = QStringLiteral("Tavrin");
    entry.Database = QStringLiteral("Tavrin");
    entry.Deployed = 0;
    entry.DeployedTime = 0;

    const int serial = HexByteAt(record, 12) * 65536 + HexByteAt(record, 2) * 256 + HexByteAt(record, 4);
    entry.Serial = ZeroPadded(serial, 8);

    const int flags = HexByteAt(record, 6);
    entry.DayLeakState[0] = (flags & 0x20) ? QStringLiteral("L") : QStringLiteral("N");
    entry.Unscheduled = (flags & 0x01) ? 1 : 0;
    entry.LeakStateChanged = (flags & 0x02) ? 1 : 0;
    entry.LowRfSignal = (flags & 0x04) ? 1 : 0;
    entry.BatteryLow = (flags & 0x80) ? 1 : 0;
    entry.DayLevel[0] = HexByteAt(record, 8);
    entry.DaySpread[0] = HexByteAt(record, 10);

    const QChar radioLow = CharAt(record, 14);
    const QChar radioHigh = CharAt(record, 15);
    entry.RfSignalTens = m_HexConverter.ToInt(QStringView(&radioHigh, 1)) * 10;
    const QChar radioPair[2] = {radioHigh, radioLow};
    entry.RfSignalPercent = HexPairToByte(QStringView(radioPair, 2)) * 100 / 255;

    int year = HexByteAt(record, 16) + 2000;
    if (year < 1970 || year > 3000)
        year = 2006;
    int month = HexByteAt(record, 18);
    if (month < 1 || month > 12)
        month = 6;
    int day = HexByteAt(record, 20);
    if (day < 1 || day > 31)
        day = 16;
    const int hour = HexByteAt(record, 22);
    const int minute = HexByteAt(record, 24);
    // A day past the month's end runs on into the next month, as mktime
    // does; hour and minute were checked by HasValidTime.
    const QDate date = QDate(year, month, 1).addDays(day - 1);
    entry.DayDate[0] = LocalTime::System().ToSecsSinceEpoch(date, QTime(0, 0)) + hour * 3600 + minute * 60;
}

// An hour or minute out of range would date the reading days later: such a
// record is refused like one without its marker.
bool CGnetReport::HasValidTime(QStringView record) const
{
    return HexByteAt(record, 22) <= 23 && HexByteAt(record, 24) <= 59;
}

bool CGnetReport::GetEntry(int index, CNoctalReportEntry& out) const
{
    if (index < 0 || index >= MaxEntries)
        return false;
    out = index < qsizetype(m_Entries.size()) ? m_Entries[index] : CNoctalReportEntry();
    return true;
}
