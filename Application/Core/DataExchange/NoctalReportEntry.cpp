/*
 * Default construction sets the received time to the value ZeroDateTime gives.
 */
#include "Core/DataExchange/NoctalReportEntry.h"

#include "Core/DataExchange/ZeroDateTime.h"

CNoctalReportEntry::CNoctalReportEntry()
    : ReceivedTime(ZeroDateTime())
{
}
