#pragma once
// Type 15: a repeater's reply to "GET LEVELS": battery, GSM signal and its
// counters as "key=value" items. Repeaters that put "ECU=" and their ECU number
// in front use other keys and send no check value.

#include "Core/Reports/HexConverter.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Reports/SmsRepeaterEngineeringEntry.h"

class CSmsRepeaterENGLevelInfoReport : public CSmsMessage
{
public:
    // Added to the byte sum of the reply and its check value; the repeaters'
    // firmware adds nothing for this reply.
    static constexpr quint8 CheckValueAddend = 0;

    // False for a missing SMS or a wrong check value. A missing key leaves its
    // field empty. The time stamp afterwards holds the host's clock.
    bool ExtractData(const CIncomingSms* sms) override;

    const CSmsRepeaterEngineeringEntry& GetLevels() const { return Levels; }

    CSmsRepeaterEngineeringEntry Levels;

private:
    CHexConverter m_HexConverter;
};
