// The handlers of the repeaters' reports (types 12 to 17): each hands the
// report to one database operation and reacts only to its outcome.

#include "Core/Document/MessageDispatcher.h"

#include "Core/Database/TavrinDatabase.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/GnetReport.h"
#include "Core/Reports/SendraReport.h"
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"
#include "Core/Shell/StringIds.h"

// Stores the report through the document; the database argument the callback receives goes unused
// because the document does the writing.
bool MessageDispatcher::AddNetReportHandler(const CSmsMessage* message)
{
    return StoreRepeaterReport(message, QStringLiteral("AddNetReportHandler"), IDS_SENDRA_STORE_FAILED,
                               [this, message](CTavrinDatabase&) {
                                   // The downcast is unchecked, so only messages whose object
                                   // really is a CSendraReport may reach this handler; the bool of
                                   // the document operation becomes the store outcome.
                                   return m_pDoc->AddSendraReport(*static_cast<const CSendraReport*>(message));
                               });
}

// Failures here use their own string, IDS_GNET_STORE_FAILED, while the config, level,
// firmware-version and PreVer212 handlers all share IDS_SMS_STORE_FAILED.
bool MessageDispatcher::AddGnetReportHandler(const CSmsMessage* message)
{
    // GNET reports have always been logged under the repeater report's name.
    return StoreRepeaterReport(
        message, QStringLiteral("AddNetReportHandler"), IDS_GNET_STORE_FAILED,
        [this, message](CTavrinDatabase&) { return m_pDoc->AddGnetReport(*static_cast<const CGnetReport*>(message)); });
}

bool MessageDispatcher::AddSmsConfigReportHandler(const CSmsMessage* message)
{
    // Through the document, which also gives a new repeater its engineering row.
    return StoreRepeaterReport(message, QStringLiteral("AddSmsConfigReportHandler"), IDS_SMS_STORE_FAILED,
                               [this, message](CTavrinDatabase&) {
                                   // As with the other handlers, the cast assumes the message
                                   // object is a CSmsRepeaterConfigReport.
                                   return m_pDoc->AddSmsConfig(*static_cast<const CSmsRepeaterConfigReport*>(message));
                               });
}

bool MessageDispatcher::AddSmsLevelReportHandler(const CSmsMessage* message)
{
    // Level reports bypass the document: the callback writes straight to the database it is
    // handed, so it captures only the message and not this.
    return StoreRepeaterReport(message, QStringLiteral("AddSmsLevelReportHandler"), IDS_SMS_STORE_FAILED,
                               [message](CTavrinDatabase& database) {
                                   return database.AddSmsLevelReport(
                                       *static_cast<const CSmsRepeaterENGLevelInfoReport*>(message));
                               });
}

bool MessageDispatcher::AddSmsFWVersionReportHandler(const CSmsMessage* message)
{
    return StoreRepeaterReport(message, QStringLiteral("AddSmsFWVersionReportHandler"), IDS_SMS_STORE_FAILED,
                               [message](CTavrinDatabase& database) {
                                   // Like the level handler, this writes directly through the
                                   // given database rather than through m_pDoc.
                                   return database.UpdateSMSRepeaterFWVersionStatusInfo(
                                       *static_cast<const CSmsRepeaterENGVersionInfoReport*>(message));
                               });
}

bool MessageDispatcher::AddSmsRepeaterConfigPreVer212ReportHandler(const CSmsMessage* message)
{
    // Reports in the PreVer212 layout take the document's separate AddSmsConfigPreVer212 path
    // instead of AddSmsConfig, each cast to its own report type.
    return StoreRepeaterReport(message, QStringLiteral("AddSmsRepeaterConfigPreVer212ReportHandler"),
                               IDS_SMS_STORE_FAILED, [this, message](CTavrinDatabase&) {
                                   return m_pDoc->AddSmsConfigPreVer212(
                                       *static_cast<const CSmsRepeaterConfigPreVer212Report*>(message));
                               });
}
