#include "Core/Reports/SendraReport.h"

#include "Core/Platform/LocalTime.h"
#include "Core/Reports/HexPairToByte.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"

namespace {

// The debug report carries no usable year or time: every reading is dated
// 01:01 local time in 1998, on the group's day and month.
qint64 DebugReadingDate(int month, int day)
{
    // Day 31 of a short month runs into the next month, as mktime does.
    const QDate date = QDate(1998, month, 1).addDays(day - 1);
    return LocalTime::System().ToSecsSinceEpoch(date, QTime(1, 1, 0));
}

} // namespace

// Group of 21 characters: 0-5 serial (most significant octet first), 6-9
// minute and hour (unused), 10-11 day, 12-13 month, 14-15 year (unused),
// 16 leak-state character, 17-18 level, 19-20 spread.
bool CSendraReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    const QString text = sms->GetText();
    m_RawText = sms->GetBody();

    const qsizetype comma = text.indexOf(u',');
    const QStringView groups = comma >= 0 ? QStringView(text).mid(comma + 1) : QStringView(text);
    m_EntryCount = static_cast<qint32>(qMin<qsizetype>(groups.size() / GroupLength, MaxEntries));
    m_DecodeTime = sms->Services().NowToTheSecond().toSecsSinceEpoch();
    if (qsizetype(m_Entries.size()) < m_EntryCount)
        m_Entries.resize(m_EntryCount);

    for (int i = 0; i < m_EntryCount; ++i) {
        const QStringView group = groups.mid(GroupLength * i, GroupLength);
        CNoctalReportEntry& entry = m_Entries[i];
        entry.AdditionalInformation = QStringLiteral("Sendra debug");
        entry.Database = QStringLiteral("Tavrin");
        entry.Deployed = 0;
        entry.DeployedTime = 0;

        const int serial = HexByteAt(group, 0) * 65536 + HexByteAt(group, 2) * 256 + HexByteAt(group, 4);
        entry.Serial = DecimalText(serial);
        int day = HexByteAt(group, 10);
        if (day < 1 || day > 31)
            day = 16;
        int month = HexByteAt(group, 12);
        if (month < 1 || month > 12)
            month = 6;
        entry.DayLeakState[0] = QString(CharAt(group, 16));
        entry.DayLevel[0] = HexByteAt(group, 17);
        entry.DaySpread[0] = HexByteAt(group, 19);
        entry.DayDate[0] = DebugReadingDate(month, day);
    }

    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return true;
}

bool CSendraReport::GetEntry(int index, CNoctalReportEntry& out) const
{
    if (index < 0 || index >= MaxEntries)
        return false;
    out = index < qsizetype(m_Entries.size()) ? m_Entries[index] : CNoctalReportEntry();
    return true;
}
