#pragma once
// Type 8: the operator's status request, the whole text "TAVR:STATUS".

#include "Core/Reports/SmsMessage.h"

class CStatusRequestReport : public CSmsMessage
{
public:
    bool ExtractData(const CIncomingSms* sms) override;
};
