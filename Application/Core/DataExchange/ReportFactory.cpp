/*
 * Maps a message type code to a newly allocated report object. The message table macro expands
 * into one switch case per listed type, and every other code gets an unrecognised report.
 * CreateReport then stamps the code onto the object, so an unrecognised report keeps the code it
 * arrived with.
 */
#include "Core/DataExchange/ReportFactory.h"

#include "Core/DataExchange/GnetReport.h"
#include "Core/DataExchange/HistogramReport.h"
#include "Core/DataExchange/InstallerCommandReport.h"
#include "Core/DataExchange/KalvoCommandReport.h"
#include "Core/DataExchange/KalvoConfigReport.h"
#include "Core/DataExchange/KalvoReport.h"
#include "Core/DataExchange/MessageType.h"
#include "Core/DataExchange/SendraReport.h"
#include "Core/DataExchange/SmsRepeaterConfigPreVer212Report.h"
#include "Core/DataExchange/SmsRepeaterConfigReport.h"
#include "Core/DataExchange/SmsRepeaterENGLevelInfoReport.h"
#include "Core/DataExchange/SmsRepeaterENGVersionInfoReport.h"
#include "Core/DataExchange/StatusRequestReport.h"
#include "Core/DataExchange/UnrecognisedReport.h"

#include <new>

namespace {

std::unique_ptr<CSmsMessage> NewReport(int typeCode)
{
    switch (typeCode) {
// Each table entry becomes a case that returns its report class. The nothrow new yields null on
// allocation failure instead of throwing.
#define TAVRIN_REPORT_CLASS(name, code, reportClass, handler)                                                          \
    case name:                                                                                                         \
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) reportClass);
        TAVRIN_MESSAGE_TABLE(TAVRIN_REPORT_CLASS)
#undef TAVRIN_REPORT_CLASS
    default:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CUnrecognisedReport);
    }
}

} // namespace

bool CreateReport(int typeCode, std::unique_ptr<CSmsMessage>& report)
{
    // Resetting first frees the old object before the new one is allocated. On failure, report is
    // left null and false is returned.
    report.reset();
    report = NewReport(typeCode);
    if (!report)
        return false;
    report->SetType(typeCode);
    return true;
}
