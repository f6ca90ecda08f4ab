#include "Core/Reports/HistogramReport.h"

#include "Core/Reports/HexPairToByte.h"
#include "Core/Reports/IncomingSms.h"

// User data: 0-1 kind, 2-17 serial (8 characters), 18-25 unit time (lowest
// octet first), 26-29 scale (only its first octet counts), 30-229 the bins.
bool CHistogramReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    const QString hex = sms->GetUserDataHex();
    m_RawText = sms->GetBody();
    if (hex.size() < HistogramHexLength) {
        TakeSenderAndTimeStamp(*sms);
        LogIncoming(*sms);
        return false;
    }

    m_LoggerSerial = HexText<8>(hex, 2);
    m_UnitTime = static_cast<qint32>(LittleEndian(hex, 18, 4));
    m_Scale = HexByteAt(hex, 26);
    m_Data = hex.mid(30, 200);

    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return true;
}
