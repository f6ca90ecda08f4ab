#pragma once
// Type 12: a repeater's debug data report ("sdra:"), one group of 21
// hexadecimal characters per logger after the first ",".

#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Reports/SmsMessage.h"

#include <array>
#include <vector>

class CSendraReport : public CSmsMessage
{
public:
    static constexpr int MaxEntries = 14;
    static constexpr int GroupLength = 21;

    // False only for a missing SMS; groups beyond the fourteenth are ignored.
    bool ExtractData(const CIncomingSms* sms) override;

    int GetEntryCount() const { return m_EntryCount; }
    // False, and `out` untouched, for an index of 14 or more; not compared with the count.
    bool GetEntry(int index, CNoctalReportEntry& out) const;

private:
    qint32 m_EntryCount = 0;
    qint64 m_DecodeTime = 0; // host clock while decoding; read by nothing
    // As many entries as the report carries (at least one for a GNET
    // report): an entry holds fifty days, too many to make fourteen of for
    // every report parsed.
    std::vector<CNoctalReportEntry> m_Entries;
};
