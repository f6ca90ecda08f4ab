/*
 * Turns a message type code into a new report object by expanding the message table into a switch.
 * CreateReport then stores that object and stamps the code on it.
 */
#include "Core/Reports/ReportFactory.h"

#include "Core/Reports/GnetReport.h"
#include "Core/Reports/HistogramReport.h"
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/KalvoCommandReport.h"
#include "Core/Reports/KalvoConfigReport.h"
#include "Core/Reports/KalvoReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/SendraReport.h"
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"
#include "Core/Reports/StatusRequestReport.h"
#include "Core/Reports/UnrecognisedReport.h"

#include <new>

namespace {

std::unique_ptr<CSmsMessage> NewReport(int typeCode)
{
    switch (typeCode) {
// Each table row becomes one case. Types that share a class, such as 1-3, get the same object and
// differ only by the code set afterwards.
#define TAVRIN_REPORT_CLASS(name, code, reportClass, handler)                                                          \
    case name:                                                                                                         \
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) reportClass);
        TAVRIN_MESSAGE_TABLE(TAVRIN_REPORT_CLASS)
#undef TAVRIN_REPORT_CLASS
    default:
        // Codes outside the table, such as 18 or -1, land here.
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CUnrecognisedReport);
    }
}

} // namespace

bool CreateReport(int typeCode, std::unique_ptr<CSmsMessage>& report)
{
    report.reset();
    report = NewReport(typeCode);
    // A failed nothrow allocation gives null: the result is false and `report` is left empty.
    if (!report)
        return false;
    // The requested code is kept, so a default-case report made for code 18 still reports 18.
    report->SetType(typeCode);
    return true;
}
