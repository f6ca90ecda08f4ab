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
    case MT_KALVO_CONFIG:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CKalvoConfigReport);
    case MT_INSTALL:
    case MT_REPLACE:
    case MT_DELETE:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CInstallerCommandReport);
    case MT_KALVO_REPORT:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CKalvoReport);
    case MT_HISTOGRAM_RH:
    case MT_HISTOGRAM_LH:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CHistogramReport);
    case MT_STATUS_REQUEST:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CStatusRequestReport);
    case MT_SYNCTIME:
    case MT_LOCK:
    case MT_FREE:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CKalvoCommandReport);
    case MT_SENDRA_REPORT:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CSendraReport);
    case MT_GNET_REPORT:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CGnetReport);
    case MT_REPEATER_CONFIG:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CSmsRepeaterConfigReport);
    case MT_REPEATER_LEVELS:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CSmsRepeaterENGLevelInfoReport);
    case MT_REPEATER_VERSION:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CSmsRepeaterENGVersionInfoReport);
    case MT_REPEATER_CONFIG_OLD:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CSmsRepeaterConfigPreVer212Report);
    default:
        return std::unique_ptr<CSmsMessage>(new (std::nothrow) CUnrecognisedReport);
    }
}

} // namespace

bool CreateReport(int typeCode, std::unique_ptr<CSmsMessage>& report)
{
    report.reset();
    report = NewReport(typeCode);
    if (!report)
        return false;
    report->SetType(typeCode);
    return true;
}
