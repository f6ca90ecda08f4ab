#include "Core/Dialogs/AddLoggerCommand.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

AddLoggerCommand::AddLoggerCommand(CTavrinDoc& document, const QString& areaRegion)
    : m_Document(document)
    , m_AreaRegion(areaRegion)
{
}

AddLoggerCommand::Outcome AddLoggerCommand::Add(const LoggerFields& fields)
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    m_ResultLine.clear();
    if (fields.serial.size() != 8) {
        ShowTimedWarning(services.userInterface, IDS_SERIAL_LENGTH_WRONG);
        return Outcome::WrongSerialLength;
    }
    CNoctalReportEntry entry;
    entry.Serial = fields.serial;
    entry.LocationNumber = fields.locationNumber;
    entry.Address1 = fields.address1;
    entry.Address2 = fields.address2;
    entry.AdditionalInformation = fields.notes;
    entry.SMSRepeaterTEL = fields.repeaterNumber;
    entry.Database = m_AreaRegion;
    entry.Deployed = services.clock.NowToTheSecond().toSecsSinceEpoch();
    entry.SensitivityFilter = CPipeSensitivity::ComboIndexToSetting(fields.sensitivityIndex);
    if (!m_Document.AddNoctal(entry, false, false)) {
        ShowTimedWarning(services.userInterface, IDS_LOGGER_EXISTS);
        return Outcome::Refused;
    }
    m_ResultLine = StringTable::Format(IDS_LOGGER_ADDED_TO, {entry.SerialAlphabet, m_AreaRegion});
    m_Document.UpdateNoctalListViews();
    return Outcome::Added;
}
