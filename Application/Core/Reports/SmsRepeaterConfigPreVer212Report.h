#pragma once
// Type 17: the configuration reply of repeater firmware older than 2.12, a
// text of "key=value" items ("ECU=", "S/N=", "NUM1=", "NUM2=", "PST=",
// "PDur=", "PDay=", "RT=", "RD=").

#include "Core/Reports/HexConverter.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Reports/SmsRepeaterConfigData.h"

class CSmsRepeaterConfigPreVer212Report : public CSmsMessage
{
public:
    // False only for a missing SMS; a missing key leaves its field at its default.
    bool ExtractData(const CIncomingSms* sms) override;

    const CSmsRepeaterConfigData& GetConfig() const { return Config; }

    CSmsRepeaterConfigData Config;

private:
    CHexConverter m_HexConverter;
};
