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

template <class Report>
bool Assign(const CSmsMessage& source, CSmsMessage& target)
{
    const auto* from = dynamic_cast<const Report*>(&source);
    auto* to = dynamic_cast<Report*>(&target);
    if (!from || !to)
        return false;
    *to = *from;
    return true;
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

bool CopyReport(const CSmsMessage& source, CSmsMessage& target)
{
    switch (target.GetType()) {
    case MT_KALVO_CONFIG:
        return Assign<CKalvoConfigReport>(source, target);
    case MT_INSTALL:
    case MT_REPLACE:
    case MT_DELETE:
        return Assign<CInstallerCommandReport>(source, target);
    case MT_KALVO_REPORT:
        return Assign<CKalvoReport>(source, target);
    case MT_HISTOGRAM_RH:
    case MT_HISTOGRAM_LH:
        return Assign<CHistogramReport>(source, target);
    case MT_STATUS_REQUEST:
        return Assign<CStatusRequestReport>(source, target);
    case MT_SYNCTIME:
    case MT_LOCK:
    case MT_FREE:
        return Assign<CKalvoCommandReport>(source, target);
    case MT_SENDRA_REPORT:
        return Assign<CSendraReport>(source, target);
    case MT_GNET_REPORT:
        return Assign<CGnetReport>(source, target);
    case MT_REPEATER_CONFIG:
        return Assign<CSmsRepeaterConfigReport>(source, target);
    case MT_REPEATER_LEVELS:
        return Assign<CSmsRepeaterENGLevelInfoReport>(source, target);
    case MT_REPEATER_VERSION:
        return Assign<CSmsRepeaterENGVersionInfoReport>(source, target);
    case MT_REPEATER_CONFIG_OLD:
        return Assign<CSmsRepeaterConfigPreVer212Report>(source, target);
    default:
        return Assign<CUnrecognisedReport>(source, target);
    }
}
