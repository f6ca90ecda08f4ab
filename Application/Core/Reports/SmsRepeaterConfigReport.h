#pragma once
// Type 14: a repeater's configuration reply ("KSR..."), a fixed layout ending
// in an eight-digit serial and a two-digit check value.

#include "Core/Reports/HexConverter.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Reports/SmsRepeaterConfigData.h"

class CSmsRepeaterConfigReport : public CSmsMessage
{
public:
    // Added to the byte sum of the reply and its check value; the repeaters'
    // firmware adds nothing for this reply.
    static constexpr quint8 CheckValueAddend = 0;

    // False for a missing SMS, a wrong check value, or any field that fails
    // its test (the fields that passed are kept).
    bool ExtractData(const CIncomingSms* sms) override;

    const CSmsRepeaterConfigData& GetConfig() const { return Config; }

    CSmsRepeaterConfigData Config;

private:
    CHexConverter m_HexConverter;
};
