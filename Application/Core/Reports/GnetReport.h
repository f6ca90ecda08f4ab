#pragma once
// Type 13: a repeater's GNET report: its identification, its status byte, one
// record of 26 hexadecimal characters per logger heard, and a check value.

#include "Core/Reports/HexConverter.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Reports/SmsMessage.h"

#include <array>
#include <vector>

class CGnetReport : public CSmsMessage
{
public:
    static constexpr int MaxEntries = 14;
    static constexpr int RecordLength = 26;

    // False for a missing SMS, a wrong check value, or a record without its
    // "D2" marker or with an hour or minute out of range. Records beyond the fourteenth are ignored. The time stamp
    // afterwards holds the host's clock, not the network's.
    bool ExtractData(const CIncomingSms* sms) override;

    int GetEntryCount() const { return m_EntryCount; }
    // False, and `out` untouched, for an index of 14 or more; not compared with the count.
    bool GetEntry(int index, CNoctalReportEntry& out) const;

private:
    void DecodeRecord(QStringView record, CNoctalReportEntry& entry) const;
    bool HasValidTime(QStringView record) const;

    qint32 m_EntryCount = 0;
    qint64 m_DecodeTime = 0; // host clock while decoding; read by nothing
    // As many entries as the report carries (at least one for a GNET
    // report): an entry holds fifty days, too many to make fourteen of for
    // every report parsed.
    std::vector<CNoctalReportEntry> m_Entries;
    CHexConverter m_HexConverter;
};
