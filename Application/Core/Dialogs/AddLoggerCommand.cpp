#include "Core/Dialogs/AddLoggerCommand.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TelephoneNumber.h"
#include "Core/Shell/TimedWarning.h"

namespace {

// The entries of the pipe-sensitivity list, 150% to 50%.
constexpr int kSensitivityEntries = 21;

// A serial as the loggers' reports give it: 8 decimal digits.
bool IsReportedSerial(const QString& serial)
{
    if (serial.size() != 8)
        return false;
    for (const QChar c : serial) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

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
    // The fields filter typing but not a paste: a serial is kept only in the
    // form the reports give it (8 decimal digits), so the logger's reports
    // find it; the setting only from the list, and a repeater number only
    // as "+" and digits.
    if (!IsReportedSerial(fields.serial)) {
        ShowTimedWarning(services.userInterface, IDS_SERIAL_NOT_VALID);
        return Outcome::NotValid;
    }
    if (fields.sensitivityIndex < 0 || fields.sensitivityIndex >= kSensitivityEntries) {
        ShowTimedWarning(services.userInterface, IDS_PIPE_SENSITIVITY_NOT_VALID);
        return Outcome::NotValid;
    }
    if (!fields.repeaterNumber.isEmpty() && !IsTelephoneNumber(fields.repeaterNumber)) {
        ShowTimedWarning(services.userInterface, IDS_REPEATER_TEL_NOT_VALID);
        return Outcome::NotValid;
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
    return Outcome::Added;
}
