/*
 * Moves one logger, known by its serial alphabet and current area/region, to another area/region.
 * The move is made either with the logger's data, through the document's move, or without it, as a
 * new entry built from the logger's details. Move returns the destination when the move is made
 * and an empty text otherwise, so the caller can tell the two apart.
 */
#include "Core/Dialogs/MoveLoggerCommand.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

MoveLoggerCommand::MoveLoggerCommand(CTavrinDoc& document, const QString& serialAlphabet, const QString& areaRegion)
    : m_Document(document)
    , m_SerialAlphabet(serialAlphabet)
    , m_AreaRegion(areaRegion)
{
}

QString MoveLoggerCommand::Move(const QString& destination, bool withoutData)
{
    // An empty list of areas/regions leaves nothing to move to.
    if (destination.isEmpty())
        return {};
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    CNoctalRecord record;
    record.SerialAlphabet = m_SerialAlphabet;
    // The record is read for the path without data; the move with data does not use it.
    m_Document.GetNoctalBySerialAlphabet(record);

    if (!withoutData) {
        if (!m_Document.MoveNoctalToAreaRegion(m_SerialAlphabet, m_AreaRegion, destination))
            return {};
        return destination;
    }

    CNoctalReportEntry entry;
    entry.Serial = record.Serial;
    entry.LocationNumber = record.LocationNumber;
    entry.Address1 = record.Address1;
    entry.Address2 = record.Address2;
    entry.AdditionalInformation = record.AdditionalInformation;
    // A logger with no valid installation date is moved with 0.
    entry.Deployed = record.Deployed.isValid() ? record.Deployed.toSecsSinceEpoch() : 0;
    entry.SMSRepeaterTEL = record.SMSRepeaterTEL;
    entry.SensitivityFilter = record.SensitivityFilter;
    // The entry carries the destination as its area/region; the serial alphabet is passed to the
    // move separately.
    entry.Database = destination;

    if (!m_Document.MoveNoctalWithoutData(m_SerialAlphabet, m_AreaRegion, entry)) {
        services.userInterface.ShowTimedNotice(StringTable::Format(IDS_LOGGER_NOT_MOVED,
                                                                   {m_SerialAlphabet, destination,
                                                                    m_Document.GetLastErrorText()}),
                                               5, UserInterface::Icon::Warning);
        return {};
    }
    services.userInterface.ShowTimedNotice(StringTable::Format(IDS_LOGGER_ADDED_TO, {entry.Serial, destination}), 5,
                                           UserInterface::Icon::Information);
    return destination;
}
