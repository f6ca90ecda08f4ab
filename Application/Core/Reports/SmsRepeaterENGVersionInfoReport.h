#pragma once
// Type 16: a repeater's reply to "GET VER", naming its firmware version.

#include "Core/Reports/HexConverter.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Reports/SmsRepeaterFirmwareVersionData.h"

class CSmsRepeaterENGVersionInfoReport : public CSmsMessage
{
public:
    // Added to the byte sum of the reply and its check value; the repeaters'
    // firmware adds nothing for this reply.
    static constexpr quint8 CheckValueAddend = 0;
    // Without "ECU=": 16 characters of version, 8 more, and the check value.
    static constexpr int ReplyLength = 26;

    // False for a missing SMS or a wrong check value. The time stamp
    // afterwards holds the host's clock.
    bool ExtractData(const CIncomingSms* sms) override;

    const CSmsRepeaterFirmwareVersionData& GetVersion() const { return Version; }

    CSmsRepeaterFirmwareVersionData Version;

private:
    CHexConverter m_HexConverter;
};
