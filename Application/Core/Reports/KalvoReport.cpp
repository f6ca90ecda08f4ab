#include "Core/Reports/KalvoReport.h"

#include "Core/Reports/HexPairToByte.h"
#include "Core/Reports/IncomingSms.h"

// User data after the packed "kcmd:pdu" marker, two hex characters an octet:
//   0-1 kind (1 or 2), 2-17 serial (8 characters), 18-19 acknowledgement,
//   20-21 GSM signal, 22-25 unit battery, 26-29 logger battery, 30-37 unit
//   time, then entry i at 38 + 14i: flags, level, spread, 4 octets of time.
bool CKalvoReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    const QString hex = sms->GetUserDataHex();
    m_RawText = sms->GetBody();
    if (hex.size() < ReportHexLength) {
        TakeSenderAndTimeStamp(*sms);
        LogIncoming(*sms);
        return false;
    }

    m_LoggerSerial = HexText<8>(hex, 2);
    m_AckRequest = HexByteAt(hex, 18);
    m_SignalLevel = HexByteAt(hex, 20);
    m_UnitBattery = static_cast<quint16>(LittleEndian(hex, 22, 2));
    m_LoggerBattery = static_cast<quint16>(LittleEndian(hex, 26, 2));
    m_UnitTime = static_cast<qint32>(LittleEndian(hex, 30, 4));
    for (int i = 0; i < EntryCount; ++i) {
        const qsizetype p = 38 + 14 * i;
        CKalvoReportEntry& entry = m_Entries[i];
        entry.Flags = HexByteAt(hex, p);
        entry.Level = HexByteAt(hex, p + 2);
        entry.Spread = HexByteAt(hex, p + 4);
        entry.EntryTime = static_cast<qint32>(LittleEndian(hex, p + 6, 4));
    }

    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return true;
}

bool CKalvoReport::GetEntry(int index, CKalvoReportEntry& out) const
{
    if (index < 0 || index >= EntryCount)
        return false;
    out = m_Entries[index];
    return true;
}
