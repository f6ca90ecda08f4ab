/*
 * Holds one repeater's alarm configuration between the dialog's form and the database. Open reads
 * the stored row, turns its flags text, leak choice and thresholds into form values, and works out
 * whether the last configuration sent is still pending. OnOK checks the higher code and both
 * thresholds, copies the form into the record with DialogToRecord, writes the row and only then
 * queues the SET ALARMS text built from it. If the write or the queueing fails, the row and the
 * record go back to what they were. The free functions build the command and check threshold texts
 * for both the editor and its window.
 */
#include "Core/Dialogs/RepeaterAlarmEditor.h"

#include "Core/DataExchange/TextSmsSender.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Dialogs/RepeaterConfigurationForm.h"
#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Shell/AccessCodeChecker.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/TelephoneNumber.h"

namespace {

constexpr int kNoticeSeconds = 5;
// The flags text keeps one character per flag; the options own positions 7 to 2.
constexpr int kFlagCount = 8;

int FlagPosition(int option)
{
    // Option 0 sits at position 7 and option 5 at position 2, so the form never sets positions 0
    // and 1 of the eight-character text.
    return 7 - option;
}

QString TwoDigitHex(int value)
{
    // The hex is lower case and padded to two digits: 10 gives "0a" and 255 gives "ff".
    return QString::number(static_cast<unsigned>(value), 16).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString RepeaterAlarmCommand(const bool (&options)[RepeaterAlarmOptionCount], const QString& leakChoice,
                             int rfThreshold)
{
    // Each ticked option sets bit 1 << option: ticking options 3 and 4 gives 0x08 | 0x10 = 0x18,
    // which is sent as "18".
    int bits = 0;
    for (int option = 0; option < RepeaterAlarmOptionCount; ++option) {
        if (options[option])
            bits |= 1 << option;
    }
    return QStringLiteral("SET ALARMS %1 ROLC %2 N+RSSI %3")
        .arg(TwoDigitHex(bits), leakChoice, TwoDigitHex(rfThreshold));
}

bool IsRepeaterAlarmThreshold(const QString& text, int highest)
{
    // Only one to three characters, all of them decimal digits, pass; signs and spaces are
    // refused, and "007" passes as 7.
    if (text.isEmpty() || text.size() > 3)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // With at most three digits toInt cannot fail, so only the upper bound needs checking.
    return text.toInt() <= highest;
}

int RepeaterAlarmRangeMessage(bool gsmThreshold, const QString& text)
{
    // An empty text is not reported here; OnOK refuses it through IsRepeaterAlarmThreshold.
    if (text.isEmpty())
        return 0;
    // The bound checked is 31 for the GSM list and 255 for the radio list.
    if (gsmThreshold)
        return LeadingNumber(text) > kRepeaterMaximumGsmThreshold ? IDS_GSM_THRESHOLD_INVALID : 0;
    return LeadingNumber(text) > kRepeaterMaximumRfThreshold ? IDS_RF_THRESHOLD_INVALID : 0;
}

RepeaterAlarmEditor::RepeaterAlarmEditor(const CoreServices& services, const QString& serial, const QString& smsNumber)
    : m_Services(services)
{
    // The form and the record both start from the repeater's serial and number; the record's pair
    // is what GetRepeaterAlarmConfig is given to find the row.
    m_Form.serial = serial;
    m_Form.sim = smsNumber;
    m_AlarmConfig.KSRSerial = serial;
    m_AlarmConfig.KSRTel = smsNumber;
}

// Every notice of this editor stays up for five seconds.
void RepeaterAlarmEditor::Notice(int id, UserInterface::Icon icon, const QStringList& args) const
{
    m_Services.userInterface.ShowTimedNotice(StringTable::Format(id, args), kNoticeSeconds, icon);
}

void RepeaterAlarmEditor::Open()
{
    CTavrinDatabase db(m_Services);
    db.OpenDatabase(m_Services.settings.GetDatabaseName());
    // The form below is filled whether or not a row was found.
    m_bFound = db.GetRepeaterAlarmConfig(m_AlarmConfig);
    if (!m_bFound)
        Notice(IDS_ALARM_CONFIG_NOT_READ, UserInterface::Icon::Warning, {m_Form.sim});
    m_Form.lastSent = m_AlarmConfig.AlarmConfigSMSSentDate;

    // A configuration sent and not activated since is still pending; the two
    // are compared as points in time, whatever the order of their texts.
    const QDateTime sent = m_Services.state.ReadShownDateTime(m_AlarmConfig.AlarmConfigSMSSentDate);
    const QDateTime active = m_Services.state.ReadShownDateTime(m_AlarmConfig.AlarmConfigActiveDate);
    const bool sentSet = !m_AlarmConfig.AlarmConfigSMSSentDate.isEmpty();
    // The configuration counts as pending when a send time exists and there is no activation time,
    // or when both times parse and the send is later. A send time whose activation time does not
    // parse counts as done.
    const bool pending = sentSet
        && (m_AlarmConfig.AlarmConfigActiveDate.isEmpty() || (sent.isValid() && active.isValid() && sent > active));
    m_Form.lastActivation = pending ? StringTable::Text(IDS_ALARM_CONFIG_PENDING) : m_AlarmConfig.AlarmConfigActiveDate;

    const QString& flags = m_AlarmConfig.AlarmReportFlags;
    for (int option = 0; option < RepeaterAlarmOptionCount; ++option)
        m_Form.options[option] = flags.size() > FlagPosition(option) && flags[FlagPosition(option)] == u'1';
    const QString& choice = m_AlarmConfig.NplusChangeOfLeakStateAlarm;
    // "B" ticks both boxes; any text other than "L", "N" or "B", such as "0", ticks neither.
    m_Form.leakWarning = choice == QLatin1String("L") || choice == QLatin1String("B");
    m_Form.noLeakWarning = choice == QLatin1String("N") || choice == QLatin1String("B");
    m_Form.lowGsmAlarm = m_AlarmConfig.KSRLowGSMAlarmState != 0;
    // A stored threshold that is not a number or lies outside its range shows as an empty text.
    m_Form.rfThreshold = StoredRfThreshold() >= 0 ? QString::number(StoredRfThreshold()) : QString();
    m_Form.gsmThreshold = StoredGsmThreshold() >= 0 ? QString::number(StoredGsmThreshold()) : QString();
}

int RepeaterAlarmEditor::StoredRfThreshold() const
{
    bool ok = false;
    const int value = m_AlarmConfig.NplusRSSIAlarmThreshold.toInt(&ok);
    // Gives -1 for a text that is not an integer or lies outside 0 to 255.
    return ok && value >= 0 && value <= kRepeaterMaximumRfThreshold ? value : -1;
}

int RepeaterAlarmEditor::StoredGsmThreshold() const
{
    bool ok = false;
    const int value = m_AlarmConfig.KSRLowGSMAlarmThreshold.toInt(&ok);
    return ok && value >= 0 && value <= kRepeaterMaximumGsmThreshold ? value : -1;
}

// withIdentity puts the serial and number first, as the before text needs; the after text leaves
// them out. The low-GSM state is shown as the on or off word.
QString RepeaterAlarmEditor::RecordText(int id, bool withIdentity) const
{
    const CSmsRepeaterAlarmConfigData& r = m_AlarmConfig;
    QStringList values;
    if (withIdentity)
        values << r.KSRSerial << r.KSRTel;
    values << r.AlarmConfigSMSSentDate << r.AlarmConfigActiveDate << r.NplusChangeOfLeakStateAlarm
           << r.NplusRSSIAlarmThreshold << r.AlarmReportFlags
           << StringTable::Text(r.KSRLowGSMAlarmState ? IDS_ON : IDS_OFF) << r.KSRLowGSMAlarmThreshold;
    return StringTable::Format(id, values);
}

void RepeaterAlarmEditor::DialogToRecord()
{
    // A repeater without an alarm row has no flags yet: all off.
    QString flags = m_AlarmConfig.AlarmReportFlags;
    // A stored text of any other length is replaced whole, so positions 0 and 1 keep their stored
    // characters only when the stored text has exactly eight.
    if (flags.size() != kFlagCount)
        flags = QString(kFlagCount, QLatin1Char('0'));
    for (int option = 0; option < RepeaterAlarmOptionCount; ++option)
        flags[FlagPosition(option)] = m_Form.options[option] ? u'1' : u'0';
    m_AlarmConfig.AlarmReportFlags = flags;
    m_AlarmConfig.KSRLowGSMAlarmState = m_Form.lowGsmAlarm ? 1 : 0;
    // Both boxes give "B", one box gives "L" or "N", and neither gives "0".
    m_AlarmConfig.NplusChangeOfLeakStateAlarm = m_Form.leakWarning && m_Form.noLeakWarning ? QStringLiteral("B")
        : m_Form.leakWarning                                                               ? QStringLiteral("L")
        : m_Form.noLeakWarning                                                             ? QStringLiteral("N")
                                                                                           : QStringLiteral("0");
    // OnOK calls this only after both texts have passed IsRepeaterAlarmThreshold, so they are
    // copied as typed.
    m_AlarmConfig.NplusRSSIAlarmThreshold = m_Form.rfThreshold;
    m_AlarmConfig.KSRLowGSMAlarmThreshold = m_Form.gsmThreshold;
    // The send time is stamped now, before anything is written or sent; on a failure OnOK puts the
    // previous record back.
    m_AlarmConfig.AlarmConfigSMSSentDate =
        m_Services.state.FormatDateTime(m_Services.clock.Now().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
}

void RepeaterAlarmEditor::BuildALARMConfigurationSMS(QString& text, QString& number) const
{
    number = m_Form.sim;
    text.clear();
    // The threshold is the list's text, which the operator may type into.
    if (!IsRepeaterAlarmThreshold(m_AlarmConfig.NplusRSSIAlarmThreshold, kRepeaterMaximumRfThreshold))
        return;
    // The options come from the form, but the leak choice and the threshold come from the record,
    // so DialogToRecord must run first.
    text = RepeaterAlarmCommand(m_Form.options, m_AlarmConfig.NplusChangeOfLeakStateAlarm,
                                m_AlarmConfig.NplusRSSIAlarmThreshold.toInt());
}

bool RepeaterAlarmEditor::SendALARMConfigurationSMS()
{
    if (!m_Services.smsSender.IsModemRunning())
        return false;
    QString text;
    QString number;
    BuildALARMConfigurationSMS(text, number);
    // A threshold that failed the check leaves the text empty, and that stops the send as a
    // failure.
    if (number.isEmpty() || text.isEmpty() || !IsTelephoneNumber(number))
        return false;
    return m_Services.smsSender.Send(
        number, text, SmsSender::QueueRefused(QStringLiteral("LP"), QStringLiteral("SendALARMConfigurationSMS")));
}

bool RepeaterAlarmEditor::OnOK()
{
    // Only the higher code goes on; the lower code is refused like a wrong one.
    if (!AccessCodeChecker(m_Services.settings).IsHigherCode(m_Form.accessCode)) {
        Notice(IDS_ALARM_CODE_WRONG, UserInterface::Icon::Warning);
        return false;
    }
    if (!IsRepeaterAlarmThreshold(m_Form.rfThreshold, kRepeaterMaximumRfThreshold)) {
        Notice(IDS_RF_THRESHOLD_INVALID, UserInterface::Icon::Warning);
        return false;
    }
    if (!IsRepeaterAlarmThreshold(m_Form.gsmThreshold, kRepeaterMaximumGsmThreshold)) {
        Notice(IDS_GSM_THRESHOLD_INVALID, UserInterface::Icon::Warning);
        return false;
    }
    // A missing number is reported as such; otherwise the message is the one for a configuration
    // not sent.
    if (!m_Services.smsSender.IsModemRunning() || m_Form.sim.isEmpty()) {
        Notice(m_Form.sim.isEmpty() ? IDS_REPEATER_TEL_MISSING : IDS_REPEATER_CONFIG_NOT_SENT,
               UserInterface::Icon::Warning);
        return false;
    }
    // The before text and a copy of the record are taken before DialogToRecord changes the record,
    // for the audit line and for undoing.
    const QString before = RecordText(IDS_AUDIT_ALARM_CONFIG_BEFORE, true);
    const CSmsRepeaterAlarmConfigData previous = m_AlarmConfig;
    DialogToRecord();

    // The row is written before the command is queued, so the configuration
    // shows as pending only when it was stored; a command that cannot be
    // queued takes the row back. A repeater without a row gets one.
    CTavrinDatabase db(m_Services);
    db.OpenDatabase(m_Services.settings.GetDatabaseName());
    CSmsRepeaterAlarmConfigData stored;
    stored.KSRSerial = m_AlarmConfig.KSRSerial;
    stored.KSRTel = m_AlarmConfig.KSRTel;
    // stored is read only to learn whether a row exists; its values are not used.
    const bool existed = db.GetRepeaterAlarmConfig(stored);
    bool written = existed;
    if (!existed) {
        CSmsRepeaterConfigData row;
        row.SerialNumber = m_AlarmConfig.KSRSerial;
        row.SMSTelNumber = m_AlarmConfig.KSRTel;
        // The new row starts with just the serial and number; the update below writes the form's
        // values into it.
        written = db.AddRepeaterAlarmConfig(row);
    }
    written = written && db.UpdateManuallySelectedKSRAlarmConfig(m_AlarmConfig);
    if (!written) {
        m_Services.logs.WriteErrorLog(QStringLiteral("LP"), QStringLiteral("OnOK"),
                                      QStringLiteral("UpdateManuallySelectedKSRAlarmConfig"),
                                      m_AlarmConfig.KSRTel + QStringLiteral(": ") + db.GetLastErrorText());
        // Only a row that this call added is deleted again.
        if (!existed)
            db.DeleteRepeaterAlarmConfig(m_AlarmConfig.KSRTel, m_AlarmConfig.KSRSerial);
        m_AlarmConfig = previous;
        Notice(IDS_REPEATER_NOT_UPDATED, UserInterface::Icon::Warning);
        return false;
    }
    if (!SendALARMConfigurationSMS()) {
        // An existing row is written back with the previous values and a new one is deleted. If
        // that fails too, an error line is logged, but the operator sees the same notice.
        const bool takenBack = existed ? db.UpdateManuallySelectedKSRAlarmConfig(previous)
                                       : db.DeleteRepeaterAlarmConfig(m_AlarmConfig.KSRTel, m_AlarmConfig.KSRSerial);
        if (!takenBack)
            m_Services.logs.WriteErrorLog(QStringLiteral("LP"), QStringLiteral("OnOK"),
                                          QStringLiteral("Alarm configuration of a SET not queued not taken back"),
                                          m_AlarmConfig.KSRTel + QStringLiteral(": ") + db.GetLastErrorText());
        m_AlarmConfig = previous;
        Notice(IDS_REPEATER_CONFIG_NOT_SENT, UserInterface::Icon::Warning);
        return false;
    }
    db.CloseDatabase();
    // The activity line joins the before text with the after text of the record as it was sent.
    m_Services.logs.WriteActivityLog(QStringLiteral("OnOK"), QStringLiteral("UpdateManuallySelectedKSRAlarmConfig"),
                                     before + RecordText(IDS_AUDIT_ALARM_CONFIG_AFTER, false));
    Notice(IDS_ALARM_CONFIG_SENT, UserInterface::Icon::Information);
    return true;
}
