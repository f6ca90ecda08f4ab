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

    QChar serial[8];
    for (int i = 0; i < 8; ++i)
        serial[i] = QChar(HexByteAt(hex, 2 + 2 * i));
    m_LoggerSerial = QString(serial, 8);
    quint32 unitTime = 0;
    for (int position = 24; position >= 18; position -= 2)
        unitTime = (unitTime << 8) | HexByteAt(hex, position);
    m_UnitTime = static_cast<qint32>(unitTime);
    m_Scale = HexByteAt(hex, 26);
    m_Data = hex.mid(30, 200);

    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return true;
}
