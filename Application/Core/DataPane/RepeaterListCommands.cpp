/*
 * Runs the repeater list's commands against the document and the core services. A command's row
 * gives the repeater's serial and SMS number by cell position, using RepeaterListRows' column
 * numbers. The dialog commands pass those as named dialog inputs, and editing and adding then
 * refresh the repeater views. Deleting asks first, then reads the current configuration and, when
 * its status says so, the pending one before the deletion, so their values can go into the
 * activity log. Asking for a configuration queues a "GET CONFIG" text to the row's number.
 */
#include "Core/DataPane/RepeaterListCommands.h"

#include "Core/DataExchange/TextSmsSender.h"
#include "Core/DataPane/RepeaterListRows.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Rules/RepeaterPendingStatus.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {

// Module name of the error-log lines written here.
const QString kModule = QStringLiteral("DP");

QString SerialOf(const DataPaneRow& row)
{
    // An empty text when the row has fewer cells than the column number.
    return row.texts.value(RepeaterListRows::SerialColumn);
}

QString SMSTelOf(const DataPaneRow& row)
{
    return row.texts.value(RepeaterListRows::SMSTelColumn);
}

// The texts of a deleted configuration for the activity log; the current
// one names the row's number, and the pending one its send attempts in
// place of the pending status.
QStringList ConfigurationTexts(const CSmsRepeaterConfig& record, const QString& smsNumber)
{
    // Thirteen texts in the order the delete formats expect; the SMS number is the row's, not the
    // record's field, and the staggering values are written in decimal.
    return {record.SerialNumber,
            record.KSRECUNumber,
            smsNumber,
            record.HostPCModemTel_NUM1,
            record.NUM2,
            record.PatrolDays,
            record.PatrolStartTime,
            record.PatrolDuration,
            record.DataReport_DayofWeek,
            record.DataReportTime,
            record.PendingStatusOrSendAttempts,
            QString::number(record.StaggeringSerialDigits),
            QString::number(record.StaggeringTimeOffset)};
}

} // namespace

RepeaterListCommands::RepeaterListCommands(CTavrinDoc& document)
    : m_Document(document)
{
}

const CoreServices& RepeaterListCommands::Services() const
{
    return m_Document.GetDatabase().GetServices();
}

void RepeaterListCommands::OnEditRepeaterConfiguration(const DataPaneRow& row)
{
    Services().userInterface.RunDialog({DialogName::SMSRepeaterConfiguration,
                                        {{DialogInput::RepeaterAreaRegion, QString()},
                                         {DialogInput::RepeaterLoggerSerialAlphabet, QString()},
                                         {DialogInput::RepeaterTel, SMSTelOf(row)}}});
    // The dialog's result is not looked at, so the views refresh after a cancelled dialog too.
    m_Document.UpdateRepeaterViews();
}

void RepeaterListCommands::OnAddRepeaterConfiguration()
{
    Services().userInterface.RunDialog({DialogName::SMSRepeaterConfiguration,
                                        {{DialogInput::RepeaterAreaRegion, QString()},
                                         {DialogInput::RepeaterLoggerSerialAlphabet, QString()},
                                         {DialogInput::RepeaterTel, QString()}}});
    m_Document.UpdateRepeaterViews();
}

bool RepeaterListCommands::OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(const DataPaneRow& row)
{
    const CoreServices& services = Services();
    // Any answer other than Yes stops before anything is read or deleted.
    if (services.userInterface.Ask(StringTable::Text(IDS_ARE_YOU_SURE), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return false;
    const QString routine = QStringLiteral("OnDatapanesmsrepeaterconfigDeleteselectedconfiguration");
    const QString smsNumber = SMSTelOf(row);

    // What is deleted is read first, for the activity log.
    CSmsRepeaterConfig current;
    // The SMS number is set first as the key by which the lookup fills the record.
    current.SMSTelNumber = smsNumber;
    m_Document.GetRepeaterConfigurationBySMSTel(current, TVDB_GENERAL_CURRENT);
    // The pending configuration is read only when the current one's status field marks it pending.
    const bool pending = IsRepeaterPendingStatusSet(current.PendingStatusOrSendAttempts);
    CSmsRepeaterConfig pendingConfig;
    if (pending) {
        pendingConfig.SMSTelNumber = smsNumber;
        m_Document.GetRepeaterConfigurationBySMSTel(pendingConfig, TVDB_GENERAL_PENDING);
    }

    RepeaterRowsDeleted deleted;
    // The document gets whether a pending configuration exists and reports through deleted what
    // went.
    if (!m_Document.DeleteRepeater(smsNumber, pending, deleted)) {
        // On failure the same text goes to the error log with the database's last error, and to
        // the operator as a timed notice with 5 as its time.
        const QString failure = StringTable::Format(IDS_REPEATER_CONFIG_NOT_DELETED, {smsNumber});
        services.logs.WriteErrorLog(kModule, routine, failure, m_Document.GetLastErrorText());
        services.userInterface.ShowTimedNotice(failure, 5, UserInterface::Icon::Warning);
        return false;
    }
    QString detail = StringTable::Format(IDS_REPEATER_DELETED_CURRENT, ConfigurationTexts(current, smsNumber));
    // The pending half of the log text is added only when the document reports the pending
    // configuration deleted.
    if (deleted.pending)
        detail += StringTable::Format(IDS_REPEATER_DELETED_PENDING, ConfigurationTexts(pendingConfig, smsNumber));
    services.logs.WriteActivityLog(routine, QStringLiteral("DeleteRepeaterSettingsUsingSMSTel (Deleted)"), detail);
    return true;
}

bool RepeaterListCommands::OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration(const DataPaneRow& row)
{
    const CoreServices& services = Services();
    const QString smsNumber = SMSTelOf(row);
    // Send gets the module, the routine and the texts it reports a refused queue with; on refusal
    // no notice is shown.
    if (!services.smsSender.Send(smsNumber, QStringLiteral("GET CONFIG"),
                                 {kModule, QStringLiteral("OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration"),
                                  StringTable::Text(IDS_QUEUE_ADD_FAILED),
                                  StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR)}))
        return false;
    services.userInterface.ShowTimedNotice(StringTable::Format(IDS_GET_CONFIG_SENT, {smsNumber}), 5,
                                           UserInterface::Icon::Information);
    return true;
}

void RepeaterListCommands::OnRepeaterInformation(const DataPaneRow& row)
{
    Services().userInterface.RunDialog(
        {DialogName::SMSRepeaterInformation,
         {{DialogInput::RepeaterSerial, SerialOf(row)}, {DialogInput::RepeaterTel, SMSTelOf(row)}}});
}

void RepeaterListCommands::OnRepeaterAlarmSpecification(const DataPaneRow& row)
{
    Services().userInterface.RunDialog(
        {DialogName::SMSRepeaterAlarmConfiguration,
         {{DialogInput::RepeaterSerial, SerialOf(row)}, {DialogInput::RepeaterTel, SMSTelOf(row)}}});
}
