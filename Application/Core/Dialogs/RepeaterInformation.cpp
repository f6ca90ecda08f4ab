/*
 * Gathers the texts of the repeater information dialog from the stored engineering row of one
 * repeater, and queues the two queries that ask the repeater for fresh values.
 * RepeaterInformationTexts opens the configured database itself on each call. SendRepeaterQuery
 * hands the command to the services' SMS sender and shows a notice only when the sender accepts
 * it.
 */
#include "Core/Dialogs/RepeaterInformation.h"

#include "Core/DataExchange/TextSmsSender.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Reports/SmsRepeaterEngineeringInfo.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {

// The dialog's text count: the serial and SMS number, then the eighteen engineering values
// appended below.
constexpr int kTexts = 20;

} // namespace

QStringList RepeaterInformationTexts(const CoreServices& services, const QString& serial, const QString& smsNumber)
{
    CSmsRepeaterEngineeringInfo info;
    info.KSRSerial = serial;
    info.KSRTel = smsNumber;
    CTavrinDatabase db(services);
    // A database that cannot be opened and a repeater with no engineering row are treated alike:
    // both end in the padded list below.
    const bool found = db.OpenDatabase(services.settings.GetDatabaseName()) && db.GetRepeaterEngineeringInfo(info);
    QStringList texts{serial, smsNumber};
    // The list is padded with empty texts up to all twenty, so the dialog can fill every field by
    // position.
    if (!found) {
        while (texts.size() < kTexts)
            texts << QString();
        return texts;
    }
    texts << info.KSRBatteryStatus << info.KSRFWVersion << info.KSRFWVersionReadDate << info.GsmNetworkSignalStrength
          << info.KSRBatteryVoltage << info.KSRStatusReadDate << info.GSMModemConfigFailureCounter
          << info.NetworkLogonFailureCounter << info.RadioConfigErrorCounter << info.KSRConfigChangeviaRadioCounter
          << info.KSRConfigChangeviaSMSCounter << info.SIMCardFailureCounter << info.TotalExtraOSMSSent
          << info.TotalSMSReceived << info.TotalSMSSent << info.TotalSMSSentFailure << info.KSRGnetUpdateDate
          << info.KSRGnetMsgType;
    return texts;
}

bool SendRepeaterQuery(const CoreServices& services, const QString& smsNumber, RepeaterQuery query)
{
    // Any query other than Levels sends the version request.
    const bool levels = query == RepeaterQuery::Levels;
    const QString text = levels ? QStringLiteral("GET LEVELS") : QStringLiteral("GET VER");
    // The dialog and handler names and the two messages are what a refused request writes into the
    // log.
    const SmsSender::RefusedLine refused{QStringLiteral("CSMSRepeaterInformation DialogBox"),
                                         levels ? QStringLiteral("OnButtonSmsrepeaterinfoGetStatus")
                                                : QStringLiteral("OnButtonSmsrepeaterinfoGetFirmwareversion"),
                                         StringTable::Text(IDS_QUEUE_ADD_FAILED),
                                         StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR)};
    // A refused request shows no notice and returns false.
    if (!services.smsSender.Send(smsNumber, text, refused))
        return false;
    services.userInterface.ShowTimedNotice(
        StringTable::Format(levels ? IDS_GET_LEVELS_SENT : IDS_GET_VER_SENT, {smsNumber}), 5,
        UserInterface::Icon::Information);
    return true;
}
