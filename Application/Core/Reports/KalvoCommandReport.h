#pragma once
// Types 9, 10, 11: a unit's synchronise-time, lock or free message,
// "LOGGER:x UNIT:y" with the command word anywhere.

#include "Core/Reports/SmsMessage.h"

class CKalvoCommandReport : public CSmsMessage
{
public:
    bool ExtractData(const CIncomingSms* sms) override;
};
