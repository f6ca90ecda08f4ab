/*
 * Each logger entry starts with the zero date-time as its reception time.
 */
#include "Core/Reports/NoctalReportEntry.h"

#include "Core/Reports/ZeroDateTime.h"

CNoctalReportEntry::CNoctalReportEntry()
    : ReceivedTime(ZeroDateTime())
{
}
