#pragma once
// Type 4: a unit's periodic data report, an 8-bit data SMS read in PDU mode:
// acknowledgement request, GSM signal, unit and logger batteries, the unit's
// clock and fourteen leak entries.

#include "Core/Reports/KalvoReportEntry.h"
#include "Core/Reports/SmsMessage.h"

#include <array>

class CKalvoReport : public CSmsMessage
{
public:
    static constexpr int EntryCount = 14;
    // Report kind, serial, header and 14 entries of 7 octets: 117 octets.
    static constexpr int ReportHexLength = 234;

    // False for a missing SMS and for user data shorter than a whole report
    // (logged like every parsed report).
    bool ExtractData(const CIncomingSms* sms) override;

    quint8 GetAckRequest() const { return m_AckRequest; } // 0: no acknowledgement wanted
    qint32 GetUnitTimeStamp() const { return m_UnitTime; }
    quint8 GetSignalLevel() const { return m_SignalLevel; }
    quint16 GetUnitBattery() const { return m_UnitBattery; }     // millivolts
    quint16 GetLoggerBattery() const { return m_LoggerBattery; } // millivolts
    // False, and `out` untouched, for an index of 14 or more.
    bool GetEntry(int index, CKalvoReportEntry& out) const;

private:
    qint32 m_UnitTime = 0; // unit clock, seconds since 1970-01-01
    quint8 m_AckRequest = 0;
    quint8 m_SignalLevel = 0;
    quint16 m_UnitBattery = 0;
    quint16 m_LoggerBattery = 0;
    std::array<CKalvoReportEntry, EntryCount> m_Entries{};
};
