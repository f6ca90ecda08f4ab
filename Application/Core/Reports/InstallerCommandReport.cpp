#include "Core/Reports/InstallerCommandReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"

bool CInstallerCommandReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    m_RawText = sms->GetBody();
    const QString text = sms->GetText();
    ColonValueReader reader(text);

    if (!reader.NextValue(m_LoggerSerial))
        return false;
    if (!reader.NextValue(m_Serial))
        return false;
    if (!reader.NextValue(m_InstallerNumber))
        return false;

    // The sector may hold blanks: it runs from the DMA colon to the installers'
    // lower-case "loc:". Without one the sector is empty and the next colon
    // found is the location's.
    const qsizetype locationKey = IndexOfKey(text, QLatin1StringView("loc:"));
    if (!reader.NextColon())
        return false;
    const qsizetype sectorStart = reader.Position();
    if (locationKey > sectorStart) {
        m_Sector = TrimmedRight(QStringView(text).mid(sectorStart, locationKey - sectorStart));
        reader.SetPosition(locationKey);
    }
    if (!reader.NextColon())
        return false;
    m_Location = TrimmedRight(reader.ReadRest());

    TakeSenderAndTimeStamp(*sms);
    LogIncoming(*sms);
    return true;
}
