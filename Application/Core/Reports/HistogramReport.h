#pragma once
// Types 5 and 6: a unit's noise histogram, read in PDU mode: logger serial,
// the unit's time, the scale and 100 bins.

#include "Core/Reports/SmsMessage.h"

class CHistogramReport : public CSmsMessage
{
public:
    // Kind, serial, time, scale and 100 bins: 115 octets.
    static constexpr int HistogramHexLength = 230;

    // False for a missing SMS and for user data shorter than a whole histogram
    // (logged like every parsed report).
    bool ExtractData(const CIncomingSms* sms) override;

    qint32 GetUnitTimeStamp() const { return m_UnitTime; } // seconds since 1970-01-01, unit clock
    quint16 GetScale() const { return m_Scale; }
    QString GetData() const { return m_Data; } // 200 hexadecimal characters, bin 0 first

private:
    qint32 m_UnitTime = 0;
    quint16 m_Scale = 0;
    QString m_Data;
};
