#pragma once
// Types 1, 2, 3: an installer's install, replace or delete request,
// "LOGGER:x UNIT:y INS:+number DMA:sector loc:location" (REP: or DEL: for INS:).

#include "Core/Reports/SmsMessage.h"

class CInstallerCommandReport : public CSmsMessage
{
public:
    bool ExtractData(const CIncomingSms* sms) override;

    QString GetInstallerNumber() const { return m_InstallerNumber; } // replies go here
    QString GetSector() const { return m_Sector; }                   // the DMA; may be empty
    QString GetLocation() const { return m_Location; }

private:
    QString m_InstallerNumber;
    QString m_Sector;
    QString m_Location;
};
