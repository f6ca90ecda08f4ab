// Repeater configuration replies: the reported configuration becomes the
// current one; a pending configuration that the reply confirms is settled,
// one that it contradicts is sent again (three sendings in all). And the
// automatic "GET CONFIG" to a repeater whose configuration is not known.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Rules/RepeaterPendingStatus.h"
#include "Core/Rules/RepeaterSetCommand.h"
#include "Core/Shell/SmsSender.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

namespace {

// A configuration is sent at most this many times.
constexpr int kMaximumSendings = 3;

// Every notice in this file goes through here, so all of them share the same value 5 passed to
// ShowTimedNotice.
void Notice(const CoreServices& services, const QString& text, UserInterface::Icon icon)
{
    services.userInterface.ShowTimedNotice(text, 5, icon);
}

void Activity(const CoreServices& services, const QString& routine, const QString& event, const QString& detail)
{
    services.logs.WriteActivityLog(routine, event, detail);
}

// Error log entries from this file are all written with an empty fourth argument.
void Error(const CoreServices& services, const QString& routine, const QString& event, const QString& text)
{
    services.logs.WriteErrorLog(routine, event, text, QString());
}

// Numbers stored in national form and reported in international form agree
// on their last six digits.
bool SameNumber(const QString& a, const QString& b)
{
    // Exact equality is checked first; otherwise only the last six characters are compared. So
    // "07700123456" and "447700123456" count as the same number, since both end in "123456".
    return a == b || a.right(6) == b.right(6);
}

// Formats a stored row into the audit text named by id. It carries RepeaterType, which PendingText
// does not, and the two staggering integers are passed as decimal text.
QString StoredText(int id, const CSmsRepeaterConfig& row)
{
    return StringTable::Format(id,
                               {row.SerialNumber, row.KSRECUNumber, row.SMSTelNumber, row.HostPCModemTel_NUM1, row.NUM2,
                                row.PatrolDays, row.PatrolStartTime, row.PatrolDuration, row.DataReport_DayofWeek,
                                row.DataReportTime, row.PendingStatusOrSendAttempts, row.RepeaterType,
                                QString::number(row.StaggeringSerialDigits),
                                QString::number(row.StaggeringTimeOffset)});
}

// Same field order as StoredText, but with no RepeaterType argument.
QString PendingText(const CSmsRepeaterConfig& row)
{
    return StringTable::Format(IDS_AUDIT_PENDING_CONFIG,
                               {row.SerialNumber, row.KSRECUNumber, row.SMSTelNumber, row.HostPCModemTel_NUM1, row.NUM2,
                                row.PatrolDays, row.PatrolStartTime, row.PatrolDuration, row.DataReport_DayofWeek,
                                row.DataReportTime, row.PendingStatusOrSendAttempts,
                                QString::number(row.StaggeringSerialDigits),
                                QString::number(row.StaggeringTimeOffset)});
}

} // namespace

// Every SMS to a repeater in this file goes through here. Callers treat false as not queued: no
// send attempt is counted and no GET CONFIG record is written.
bool CTavrinDatabase::QueueRepeaterSms(const QString& number, const QString& text, const QString& routine)
{
    return m_Services.smsSender.Send(number, text, SmsSender::QueueRefused(QStringLiteral("LP"), routine));
}

// ---------------------------------------------------------------------------
// Storing a reply
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddSmsConfig(const CSmsRepeaterConfigReport& report)
{
    // Current-firmware reply: false makes the merge copy the newer fields and compare the two
    // staggering values.
    return StoreConfigurationReply(report.GetConfig(), false, QStringLiteral("AddSmsConfig"));
}

bool CTavrinDatabase::AddSmsConfig_preVer212(const CSmsRepeaterConfigPreVer212Report& report)
{
    // Older reply: true limits the merge to eight compared fields and copies none of the newer
    // fields.
    return StoreConfigurationReply(report.GetConfig(), true, QStringLiteral("AddSmsConfig_preVer212"));
}

bool CTavrinDatabase::StoreConfigurationReply(const CSmsRepeaterConfigData& reply, bool preVer212,
                                              const QString& routine)
{
    Succeed();
    // Merging comes first. Only a merge that succeeded clears the automatic GET CONFIG record, so
    // a failed merge leaves it in place and returns false.
    if (!MergeConfigurationReply(reply, preVer212))
        return false;
    // The reply answers an automatic "GET CONFIG", if one was sent.
    QString sentDate;
    // GetAutoConfigMsgSent returns false when no record exists; the date it gives is only used in
    // the log text.
    if (GetAutoConfigMsgSent(reply.SMSTelNumber, sentDate) && !sentDate.isEmpty()) {
        if (DeleteKSRAutoSentGETCONFIGLogBySMSTel(reply.SMSTelNumber))
            Activity(m_Services, routine, QStringLiteral("DeleteKSRAutoSentGETCONFIGLogBySMSTel"),
                     StringTable::Format(IDS_AUTO_CONFIG_LOG_DELETED, {reply.SMSTelNumber, sentDate}));
        else
            Error(m_Services, routine, QStringLiteral("DeleteKSRAutoSentGETCONFIGLogBySMSTel"),
                  StringTable::Format(IDS_AUTO_CONFIG_LOG_NOT_DELETED, {reply.SMSTelNumber, sentDate}));
    }
    // Returns true even when the record could not be deleted; that failure reaches only the error
    // log.
    return true;
}

bool CTavrinDatabase::AddorUpdateSmsConfigEntries(const CSmsRepeaterConfigData& reply)
{
    // Unlike AddSmsConfig, these two entry points leave any automatic GET CONFIG record in place.
    return MergeConfigurationReply(reply, false);
}

bool CTavrinDatabase::AddorUpdateSmsConfigEntriesPreVer212(const CSmsRepeaterConfigData& reply)
{
    return MergeConfigurationReply(reply, true);
}

// Builds the row to store from the reply, reads the stored current and pending rows for the same
// repeater, counts agreeing fields, and writes the current row. Then it either deletes the pending
// row, when every field agrees, or sends it again, up to three sendings. It returns false only
// when the database is not open or the modem is not running. Other failures end in notices or logs
// and still return true.
bool CTavrinDatabase::MergeConfigurationReply(const CSmsRepeaterConfigData& reply, bool preVer212)
{
    if (!RequireOpen())
        return false;
    // All log entries of the merge carry this routine name, whichever entry point called it.
    const QString routine = QStringLiteral("AddorUpdateSmsConfigEntries");

    CSmsRepeaterConfigData next;
    next.SerialNumber = reply.SerialNumber;
    next.KSRECUNumber = reply.KSRECUNumber;
    next.SMSTelNumber = reply.SMSTelNumber;
    next.HostPCModemTel_NUM1 = reply.HostPCModemTel_NUM1;
    next.NUM2 = reply.NUM2;
    next.PatrolDays = reply.PatrolDays;
    next.PatrolStartTime = reply.PatrolStartTime;
    next.PatrolDuration = reply.PatrolDuration;
    next.DataReport_DayofWeek = reply.DataReport_DayofWeek;
    next.DataReportTime = reply.DataReportTime;
    next.RepeaterType = reply.RepeaterType;
    // The reply carries no send count or pending state; both are cleared so only the status set
    // below is written.
    next.SendAttemptNumber.clear();
    next.PendingStatus.clear();
    if (!preVer212) {
        // Newer firmware writes the duration with three digits: "030".
        if (next.PatrolDuration.startsWith(QLatin1Char('0')))
            next.PatrolDuration.remove(0, 1);
        // For older replies these fields stay as a freshly constructed CSmsRepeaterConfigData
        // holds them.
        next.RegionSettings = reply.RegionSettings;
        next.NplusRSSIAlarmThreshold = reply.NplusRSSIAlarmThreshold;
        next.SMSReceiveWindow = reply.SMSReceiveWindow;
        next.GSMBandSelNum = reply.GSMBandSelNum;
        next.ECUOptions = reply.ECUOptions;
        next.AlarmReportFlags = reply.AlarmReportFlags;
        next.NplusChangeOfLeakStateAlarm = reply.NplusChangeOfLeakStateAlarm;
        next.ReplyDate = reply.ReplyDate;
        next.StaggeringSerialDigits = reply.StaggeringSerialDigits;
        next.StaggeringTimeOffset = reply.StaggeringTimeOffset;
    }

    // Looks up by phone number first and, when no row matches, by serial, so a repeater whose
    // number changed is still found. The number is cleared before the serial lookup.
    auto readStored = [&](CSmsRepeaterConfig& row, int selector) {
        row.SMSTelNumber = next.SMSTelNumber;
        if (GetSMSRepeaterConfiguration(row, selector))
            return true;
        row.SMSTelNumber.clear();
        row.SerialNumber = next.SerialNumber;
        return GetRepeaterConfigurationBySerial(row, selector);
    };
    CSmsRepeaterConfig current;
    const bool hasCurrent = readStored(current, TVDB_GENERAL_CURRENT);
    // Captured before the update so the audit entry can show the row before and after.
    const QString currentText = hasCurrent ? StoredText(IDS_AUDIT_CURRENT_CONFIG_BEFORE, current) : QString();
    CSmsRepeaterConfig pending;
    const bool hasPending = readStored(pending, TVDB_GENERAL_PENDING);
    const QString pendingText = hasPending ? PendingText(pending) : QString();

    bool agrees = false;
    if (hasPending) {
        int agreements = 0;
        // When only the last six digits agree, the reply's number is replaced by the stored one
        // (current, else pending). This lets the update and the pending delete below, both keyed
        // on SMSTelNumber, find the stored rows.
        if (next.SMSTelNumber == pending.SMSTelNumber) {
            ++agreements;
        } else if (next.SMSTelNumber.right(6) == pending.SMSTelNumber.right(6)) {
            ++agreements;
            next.SMSTelNumber = hasCurrent ? current.SMSTelNumber : pending.SMSTelNumber;
        }
        agreements += SameNumber(next.HostPCModemTel_NUM1, pending.HostPCModemTel_NUM1);
        agreements += SameNumber(next.NUM2, pending.NUM2);
        agreements += next.PatrolDays == pending.PatrolDays;
        agreements += next.DataReport_DayofWeek == pending.DataReport_DayofWeek;
        agreements += next.PatrolStartTime == pending.PatrolStartTime;
        agreements += next.PatrolDuration == pending.PatrolDuration;
        agreements += next.DataReportTime == pending.DataReportTime;
        // Eight fields for older firmware: number, NUM1, NUM2, patrol days, report days, start
        // time, duration and report time. The two staggering values make ten. For example, nine
        // agreements out of ten leave agrees false and lead to a resend.
        int items = 8;
        if (!preVer212) {
            agreements += next.StaggeringSerialDigits == pending.StaggeringSerialDigits;
            agreements += next.StaggeringTimeOffset == pending.StaggeringTimeOffset;
            items = 10;
        }
        agrees = agreements == items;
    }

    // The current row: rewritten when there is one, else added.
    next.PendingStatus = RepeaterPendingStatusText(hasPending && !agrees);
    bool stored = false;
    if (hasCurrent) {
        // The update is keyed on SMSTelNumber, which is why the number was aligned above.
        if (UpdateSMSRepeaterConfiguration(next, TVDB_GENERAL_CURRENT)) {
            stored = true;
            // Copies next into the CSmsRepeaterConfig shape that StoredText takes, to produce the
            // after-text.
            CSmsRepeaterConfig written;
            written.SerialNumber = next.SerialNumber;
            written.KSRECUNumber = next.KSRECUNumber;
            written.SMSTelNumber = next.SMSTelNumber;
            written.HostPCModemTel_NUM1 = next.HostPCModemTel_NUM1;
            written.NUM2 = next.NUM2;
            written.PatrolDays = next.PatrolDays;
            written.PatrolStartTime = next.PatrolStartTime;
            written.PatrolDuration = next.PatrolDuration;
            written.DataReport_DayofWeek = next.DataReport_DayofWeek;
            written.DataReportTime = next.DataReportTime;
            written.PendingStatusOrSendAttempts = next.PendingStatus;
            written.RepeaterType = next.RepeaterType;
            written.StaggeringSerialDigits = next.StaggeringSerialDigits;
            written.StaggeringTimeOffset = next.StaggeringTimeOffset;
            Activity(m_Services, routine,
                     QStringLiteral("UpdateSMSRepeaterConfiguration")
                         + StringTable::Text(IDS_AUDIT_CURRENT_CONFIG_UPDATED),
                     currentText + StoredText(IDS_AUDIT_CURRENT_CONFIG_AFTER, written));
            // The alarm configuration follows only a successful update; a failed update leaves
            // stored false and writes no log.
            UpdateSMSRepeaterALARMConfigurationWithReceivedSMS(next);
        }
    } else {
        // With no current row, the row is inserted, and the alarm configuration is added whether
        // or not the insert succeeded.
        stored = AddRepeaterConfiguration(next, TVDB_GENERAL_CURRENT);
        AddRepeaterAlarmConfig(next);
    }

    if (agrees) {
        // When the current row was not written, the pending row is kept and the result is still
        // true.
        if (!stored)
            return true;
        // After the alignment above, next.SMSTelNumber is the stored number, so the pending row
        // keyed on it is the one found.
        if (DeleteRepeaterSettingsUsingSMSTel(next.SMSTelNumber, TVDB_GENERAL_PENDING)) {
            Activity(m_Services, routine,
                     QStringLiteral("DeleteRepeaterSettingsUsingSMSTel")
                         + StringTable::Text(IDS_AUDIT_PENDING_CONFIG_DELETED),
                     pendingText);
            Notice(m_Services, StringTable::Format(IDS_PENDING_CONFIG_DELETED, {next.SMSTelNumber}),
                   UserInterface::Icon::Information);
        } else {
            Notice(m_Services, StringTable::Format(IDS_PENDING_CONFIG_NOT_DELETED, {next.SMSTelNumber}),
                   UserInterface::Icon::Warning);
        }
        return true;
    }
    if (!hasPending)
        return true;

    // The repeater does not run the pending configuration: send it again.
    if (!m_Services.smsSender.IsModemRunning())
        return false;
    CSmsRepeaterConfigData attempts;
    attempts.SMSTelNumber = pending.SMSTelNumber;
    GetPendingSendAttemptNumber(attempts);
    bool isNumber = false;
    // An empty or non-numeric count is read as zero sendings.
    int sendings = attempts.SendAttemptNumber.toInt(&isNumber);
    if (!isNumber)
        sendings = 0;
    // Example: a stored count of "2" lets the row be sent and stores "3"; the next contradicting
    // reply reads 3 and only shows this warning.
    if (sendings >= kMaximumSendings) {
        Notice(m_Services, StringTable::Format(IDS_PENDING_SENT_THREE_TIMES, {pending.SMSTelNumber}),
               UserInterface::Icon::Warning);
        return true;
    }
    // The pending table keeps no type: the repeater has just said which it is.
    pending.RepeaterType = next.RepeaterType;
    QString text;
    QString number;
    // This strips the colons from the times in pending; pendingText was formatted earlier, so the
    // logs keep the stored form. text starts empty because Build's output is appended to it.
    BuildRepeaterSetMessage(pending, text, number);
    if (text.isEmpty()) {
        // A row stored before its values were checked: it is not sent as it stands.
        Error(m_Services, routine, QStringLiteral("BuildRepeaterSetMessage"),
              QStringLiteral("Pending configuration not sent: it holds a number or time the SET command cannot carry. ")
                  + pendingText);
        return true;
    }
    // A refused message leaves the count unchanged, so the next contradicting reply tries again
    // with the same count.
    if (!QueueRepeaterSms(number, text, QStringLiteral("Send SMS Repeater configuration")))
        return true;
    // The count is raised only after the message was queued.
    attempts.SendAttemptNumber = QString::asprintf("%d", sendings + 1);
    // If the new count cannot be stored, the message is already queued and the old count remains,
    // so a later reply can send once more.
    if (UpdateSMSRepeaterPendingDBRetriesAttemptNumber(attempts))
        Activity(m_Services, routine, QStringLiteral("UpdateSMSRepeaterPendingDBRetriesAttemptNumber"),
                 pendingText + StringTable::Format(IDS_AUDIT_SEND_ATTEMPT_STORED, {attempts.SendAttemptNumber}));
    else
        Notice(m_Services, StringTable::Text(IDS_SEND_ATTEMPT_NOT_STORED), UserInterface::Icon::Warning);
    return true;
}

// Turns a stored row into SET command text through RepeaterSetCommand; number receives the row's
// phone number. The record itself is changed: "10:00" becomes "1000". The duration goes through
// toInt, so "30" gives 30 and non-numeric text gives 0. Build's output is appended to text, and an
// empty result leaves text empty, which MergeConfigurationReply treats as unsendable.
void CTavrinDatabase::BuildRepeaterSetMessage(CSmsRepeaterConfig& record, QString& text, QString& number)
{
    number = record.SMSTelNumber;
    record.PatrolStartTime.remove(QLatin1Char(':'));
    record.DataReportTime.remove(QLatin1Char(':'));
    RepeaterSetCommand command;
    command.num1 = record.HostPCModemTel_NUM1;
    command.num2 = record.NUM2;
    command.patrolDurationSeconds = record.PatrolDuration.toInt();
    command.patrolStartTime = record.PatrolStartTime;
    command.reportTime = record.DataReportTime;
    command.patrolDays = record.PatrolDays;
    command.reportDays = record.DataReport_DayofWeek;
    command.repeaterType = record.RepeaterType;
    command.staggerDigits = record.StaggeringSerialDigits;
    command.staggerOffsetSeconds = record.StaggeringTimeOffset;
    text += command.Build();
}

// ---------------------------------------------------------------------------
// The automatic "GET CONFIG"
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddorUpdateSendraSMSConfigTableforGNETMsg(const QString& smsNumber)
{
    if (!RequireOpen())
        return false;
    CSmsRepeaterConfig current;
    current.SMSTelNumber = smsNumber;
    // On a miss, the by-number defaults clear the serial, so an empty serial below means the
    // number has no stored configuration.
    GetRepeaterConfigurationBySMSTel(current, TVDB_GENERAL_CURRENT);
    return AddorUpdateSendraSMSConfigTableforGNETMsg(smsNumber, !current.SerialNumber.isEmpty());
}

bool CTavrinDatabase::AddorUpdateSendraSMSConfigTableforGNETMsg(const QString& smsNumber, bool configured)
{
    // A repeater with a known configuration needs no GET CONFIG, so the result is false.
    if (configured)
        return false;
    QString sentDate;
    const bool monitored = GetAutoConfigMsgSent(smsNumber, sentDate);
    const bool automatic = m_Services.state.IsAutoSendGetConfig();
    // First sight with automatic sending on: the record is written only after GET CONFIG was
    // queued, so a refused send is tried again on the next call.
    if (!monitored && automatic) {
        if (!AutoSendGETCONFIG_SMS(smsNumber))
            return false;
        AddAutoConfigMsgSent(smsNumber);
        return true;
    }
    // Automatic sending was turned off while a record exists, so the record is removed.
    if (monitored && !automatic) {
        const QString routine = QStringLiteral("AddorUpdateSendraSMSConfigTableforGNETMsg");
        if (DeleteKSRAutoSentGETCONFIGLogBySMSTel(smsNumber)) {
            Activity(m_Services, routine, QStringLiteral("DeleteKSRAutoSentGETCONFIGLogBySMSTel"),
                     StringTable::Format(IDS_AUTO_CONFIG_LOG_DELETED, {smsNumber, sentDate}));
            return true;
        }
        Error(m_Services, routine, QStringLiteral("DeleteKSRAutoSentGETCONFIGLogBySMSTel"),
              StringTable::Format(IDS_AUTO_CONFIG_LOG_NOT_DELETED, {smsNumber, sentDate}));
        return false;
    }
    // The remaining cases give false: a record exists with sending on (the request is already
    // out), or there is neither a record nor automatic sending.
    return false;
}

// Reads the earliest record by rowid. With no record, dateText is cleared and false returned; on a
// failed lookup, dateText is left as passed.
bool CTavrinDatabase::GetAutoConfigMsgSent(const QString& smsNumber, QString& dateText)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT DateConfigMsgSent FROM tKSRAutoConfigMsgSentMonitor WHERE SMSTelNumber = :pSMSTel ORDER BY rowid LIMIT 1"));
    statement.Bind(QStringLiteral("pSMSTel"), smsNumber);
    if (!RunLookup(statement))
        return false;
    if (!statement.Next()) {
        dateText.clear();
        return false;
    }
    const QDateTime sent = statement.DateTime(0);
    // A stored value that does not read as a valid date is shown as its raw text.
    dateText = sent.isValid() ? DisplayDateTime(sent) : statement.Text(0);
    return Succeed();
}

bool CTavrinDatabase::AddAutoConfigMsgSent(const QString& smsNumber)
{
    // An empty number is refused before the database is checked, and without Fail.
    if (smsNumber.isEmpty())
        return false;
    if (!RequireOpen())
        return false;
    QDateTime now = CurrentDateTime();
    // Drops the fraction of a second: 14:05:09.731 is stored as 14:05:09.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return InsertRow(QStringLiteral("tKSRAutoConfigMsgSentMonitor"),
                     {{QStringLiteral("SMSTelNumber"), smsNumber}, {QStringLiteral("DateConfigMsgSent"), now}});
}

bool CTavrinDatabase::AutoSendGETCONFIG_SMS(const QString& smsNumber)
{
    return QueueRepeaterSms(smsNumber, QStringLiteral("GET CONFIG"), QStringLiteral("AutoSendGETCONFIG_SMS"));
}

bool CTavrinDatabase::DeleteKSRAutoSentGETCONFIGLogBySMSTel(const QString& smsNumber)
{
    if (!RequireOpen())
        return false;
    // An empty number is refused with IDS_DB_BAD_PARAMETER instead of running the delete.
    if (smsNumber.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("DELETE FROM tKSRAutoConfigMsgSentMonitor WHERE SMSTelNumber = :pSMSTel"));
    statement.Bind(QStringLiteral("pSMSTel"), smsNumber);
    // The statement removes every record for the number; IDS_AUTO_CONFIG_SENT_NOT_DELETED is the
    // error id handed to RunSingleRowAction.
    return RunSingleRowAction(statement, IDS_AUTO_CONFIG_SENT_NOT_DELETED);
}
