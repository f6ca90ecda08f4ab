/*
 * Runs the SMS repeater configuration dialog without its window. It reads a repeater's current and
 * pending configuration rows, the loggers the repeater patrols and one logger's linked details,
 * and keeps them in m_Form and m_Controls for the window to show. The editor is keyed by
 * m_strRepeaterTelKey, which Open may take from the logger's row and which a write fills from the
 * typed number when it is empty. OK stores the form in the current table, the pending table or
 * both, and queues the SET command only after the pending row is written, taking the rows back
 * when the command cannot be queued. Each change builds before-and-after audit texts in
 * m_strCurrentLog, m_strPendingLog and m_strLinkedLoggerLog and writes them to the activity log.
 */
#include "Core/Dialogs/RepeaterConfigurationEditor.h"

#include "Core/DataExchange/TextSmsSender.h"
#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Reports/SmsRepeaterEngineeringEntry.h"
#include "Core/Rules/RepeaterPendingStatus.h"
#include "Core/Rules/SerialAlphabet.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/TelephoneNumber.h"

#include <QFileInfo>

namespace {

constexpr int kNoticeSeconds = 5;
const QString kFileFilter = QStringLiteral("SMS Repeater Configuration Files (*.ini)");

// A configuration row with the pending status (current) or the send attempts
// (pending) in its eleventh place, as the audit texts of 61777 and 61779 take it.
QStringList CurrentValues(const CSmsRepeaterConfig& row, const QString& serial, const QString& pending)
{
    // The serial is passed in separately, so a caller can give either the row's own serial or the
    // form's new one.
    return {serial,
            row.KSRECUNumber,
            row.SMSTelNumber,
            row.HostPCModemTel_NUM1,
            row.NUM2,
            row.PatrolDays,
            row.PatrolStartTime,
            row.PatrolDuration,
            row.DataReport_DayofWeek,
            row.DataReportTime,
            pending,
            row.RepeaterType,
            QString::number(row.StaggeringSerialDigits),
            QString::number(row.StaggeringTimeOffset)};
}

QStringList PendingValues(const CSmsRepeaterConfig& row)
{
    // This list is one value shorter than CurrentValues: it has no repeater type.
    return {row.SerialNumber,
            row.KSRECUNumber,
            row.SMSTelNumber,
            row.HostPCModemTel_NUM1,
            row.NUM2,
            row.PatrolDays,
            row.PatrolStartTime,
            row.PatrolDuration,
            row.DataReport_DayofWeek,
            row.DataReportTime,
            row.PendingStatusOrSendAttempts,
            QString::number(row.StaggeringSerialDigits),
            QString::number(row.StaggeringTimeOffset)};
}

// The values written, in the order of 61779 and 61783.
QStringList WrittenValues(const CSmsRepeaterConfigData& data, const QString& serial, const QString& eleventh,
                          bool withType)
{
    // Eleven fixed values come first, then the type for the current table only, then the two
    // staggering numbers: 13 values for the pending table and 14 for the current one.
    QStringList values{
        serial,          data.KSRECUNumber,    data.SMSTelNumber,   data.HostPCModemTel_NUM1,  data.NUM2,
        data.PatrolDays, data.PatrolStartTime, data.PatrolDuration, data.DataReport_DayofWeek, data.DataReportTime,
        eleventh};
    if (withType)
        values << data.RepeaterType;
    values << QString::number(data.StaggeringSerialDigits) << QString::number(data.StaggeringTimeOffset);
    return values;
}

} // namespace

// Each combo has its own upper bound and message; both an empty text and a number within the bound
// give 0.
int RepeaterComboRangeMessage(RepeaterCombo combo, const QString& text)
{
    if (text.isEmpty())
        return 0;
    struct Range
    {
        int high;
        int message;
    };
    // This starting value matters only for a combo that the switch does not name; it matches the
    // patrol-hour case.
    Range range{23, IDS_PATROL_HOUR_INVALID};
    switch (combo) {
    case RepeaterCombo::PatrolStartHour:
        range = {23, IDS_PATROL_HOUR_INVALID};
        break;
    case RepeaterCombo::PatrolStartMinute:
        range = {59, IDS_PATROL_MINUTE_INVALID};
        break;
    case RepeaterCombo::ReportHour:
        range = {23, IDS_REPORT_HOUR_INVALID};
        break;
    case RepeaterCombo::ReportMinute:
        range = {59, IDS_REPORT_MINUTE_INVALID};
        break;
    case RepeaterCombo::StaggerDigits:
        range = {kRepeaterMaximumStaggerDigits, IDS_STAGGER_DIGITS_INVALID};
        break;
    case RepeaterCombo::StaggerOffset:
        range = {kRepeaterMaximumStaggerOffset, IDS_STAGGER_OFFSET_INVALID};
        break;
    }
    // A patrol minute of "75" gives IDS_PATROL_MINUTE_INVALID, and "45" gives 0.
    return LeadingNumber(text) > range.high ? range.message : 0;
}

// m_strLoggerAreaRegion later follows the logger chosen in the patrolled list, while
// m_strAreaRegion keeps the value given here.
RepeaterConfigurationEditor::RepeaterConfigurationEditor(const CoreServices& services, const QString& areaRegion,
                                                         const QString& loggerSerialAlphabet,
                                                         const QString& repeaterTel)
    : m_Services(services)
    , m_strAreaRegion(areaRegion)
    , m_strLoggerAreaRegion(areaRegion)
    , m_strLoggerSerialAlphabet(loggerSerialAlphabet)
    , m_strRepeaterTelKey(repeaterTel)
{
}

// Each handler opens its own database object through this; none keeps one between calls.
bool RepeaterConfigurationEditor::OpenDatabase(CTavrinDatabase& db) const
{
    return db.OpenDatabase(m_Services.settings.GetDatabaseName());
}

void RepeaterConfigurationEditor::Notice(int id, UserInterface::Icon icon, const QStringList& args) const
{
    m_Services.userInterface.ShowTimedNotice(StringTable::Format(id, args), kNoticeSeconds, icon);
}

bool RepeaterConfigurationEditor::Confirm(int id, const QString& arg) const
{
    return m_Services.userInterface.Ask(StringTable::Format(id, {arg}), UserInterface::Icon::Question)
        == UserInterface::Answer::Yes;
}

void RepeaterConfigurationEditor::Activity(const QString& routine, const QString& event, const QString& detail) const
{
    m_Services.logs.WriteActivityLog(routine, event, detail);
}

// Builds the linked logger's audit text from the editor's logger keys and the form's address and
// notes.
QString RepeaterConfigurationEditor::LinkedLoggerText(int id) const
{
    return StringTable::Format(
        id, {m_strLoggerSerialAlphabet, m_strLoggerAreaRegion, m_Form.address1, m_Form.address2, m_Form.notes});
}

void RepeaterConfigurationEditor::Open()
{
    CSmsRepeaterConfig record;
    record.SerialAlphabet = m_strLoggerSerialAlphabet;
    record.AreaRegion = m_strAreaRegion;
    record.SMSTelNumber = m_strRepeaterTelKey;
    // The editor counts as opened for a logger when either the area/region or the alphabet is
    // given.
    m_bOpenedForLogger = !m_strAreaRegion.isEmpty() || !m_strLoggerSerialAlphabet.isEmpty();

    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    // Reads the current row into record and, when it is found, starts the current audit text from
    // it; with hostNumberWhenMissing set, a repeater with no current row gets the host modem
    // number instead.
    const auto readCurrent = [&](bool hostNumberWhenMissing) {
        if (db.GetSMSRepeaterConfiguration(record, TVDB_GENERAL_CURRENT)) {
            m_strCurrentLog =
                StringTable::Format(IDS_AUDIT_CURRENT_CONFIG_BEFORE,
                                    CurrentValues(record, record.SerialNumber, record.PendingStatusOrSendAttempts));
        } else if (hostNumberWhenMissing) {
            db.GetHostPCSIMNumber(record.HostPCModemTel_NUM1);
        }
    };
    // There are three cases: no key at all (opened by repeater number), both keys (opened for a
    // logger), or only one key, which reads nothing and leaves record holding the keys alone.
    if (m_strAreaRegion.isEmpty() && m_strLoggerSerialAlphabet.isEmpty()) {
        readCurrent(true);
    } else if (!m_strAreaRegion.isEmpty() && !m_strLoggerSerialAlphabet.isEmpty()) {
        // The logger's repeater number becomes the editor's key, and every later read uses it.
        if (db.GetNoctalRepeaterTel(record)) {
            m_strRepeaterTelKey = record.SMSTelNumber;
            readCurrent(false);
            if (db.GetLinkedNoctalDetails(record))
                m_strLinkedLoggerLog = StringTable::Format(
                    IDS_AUDIT_LINKED_LOGGER,
                    {m_strLoggerSerialAlphabet, record.AreaRegion, record.Address1, record.Address2, record.Notes});
        } else {
            // A logger without a repeater: a new configuration.
            record.SMSTelNumber.clear();
            // These are the defaults for a new configuration: no days ticked, a patrol at 10:00
            // with a duration of 30, and a report at 11:00.
            record.PatrolDays = QStringLiteral("-------");
            record.DataReport_DayofWeek = QStringLiteral("-------");
            record.PatrolStartTime = QStringLiteral("10:00");
            record.PatrolDuration = QStringLiteral("30");
            record.DataReportTime = QStringLiteral("11:00");
            record.RepeaterType = kRepeaterTypeVelmor;
            db.GetHostPCSIMNumber(record.HostPCModemTel_NUM1);
        }
    }
    // FormFromRecord replaces the whole form, so the area/region has to be set after it.
    m_Form = FormFromRecord(record);
    m_Form.areaRegion = m_strAreaRegion;

    m_arrPatrolledLoggers.clear();
    // Without a repeater number there are no patrolled loggers to read.
    if (!m_strRepeaterTelKey.isEmpty()) {
        std::unique_ptr<Recordset> loggers;
        if (db.GetRepeaterNoctals(m_strRepeaterTelKey, loggers) && loggers) {
            for (loggers->MoveFirst(); !loggers->IsEOF(); loggers->MoveNext())
                m_arrPatrolledLoggers << loggers->Text(0);
        }
        // The list shows them sorted; the array keeps the list's order, so
        // a position means the same logger in both.
        m_arrPatrolledLoggers.sort();
    }
    // An empty list gets the opening logger's alphabet, which may itself be empty, so
    // SelectedLogger can find it.
    if (m_arrPatrolledLoggers.isEmpty())
        m_arrPatrolledLoggers << m_strLoggerSerialAlphabet;

    // What the window enables, as it opens.
    const bool bothGiven = !m_strAreaRegion.isEmpty() || !m_strLoggerSerialAlphabet.isEmpty();
    m_Controls = {};
    m_Controls.linkedButtonsEnabled = bothGiven;
    m_Controls.linkedFieldsEditable = bothGiven;
    m_Controls.repeaterTelEditable = !bothGiven && m_strRepeaterTelKey.isEmpty();

    // Without a pending row the pending radio is disabled and the pending audit text stays empty.
    CSmsRepeaterConfig pending;
    pending.SMSTelNumber = m_strRepeaterTelKey;
    if (!m_strRepeaterTelKey.isEmpty() && db.GetSMSRepeaterConfiguration(pending, TVDB_GENERAL_PENDING))
        m_strPendingLog = StringTable::Format(IDS_AUDIT_PENDING_CONFIG, PendingValues(pending));
    else
        m_Controls.pendingRadioEnabled = false;
}

int RepeaterConfigurationEditor::SelectedLogger() const
{
    // Gives -1 when the current logger is not in the list.
    return m_arrPatrolledLoggers.indexOf(m_strLoggerSerialAlphabet);
}

void RepeaterConfigurationEditor::ShowConfiguration(const CSmsRepeaterConfig& record)
{
    // Only the send choice and the area/region survive a change of view; update-database-only is
    // always cleared.
    const RepeaterConfigurationForm shown = FormFromRecord(record);
    const bool send = m_Form.updateAndSend;
    const QString areaRegion = m_Form.areaRegion;
    m_Form = shown;
    m_Form.areaRegion = areaRegion;
    m_Form.updateAndSend = send;
    m_Form.updateDatabaseOnly = false;
}

void RepeaterConfigurationEditor::OnTypeChanged(const QString& type)
{
    m_Form.repeaterType = type;
}

void RepeaterConfigurationEditor::OnRadioCurrentConfiguration()
{
    CSmsRepeaterConfig record;
    record.SMSTelNumber = m_strRepeaterTelKey;
    record.SerialAlphabet = m_strLoggerSerialAlphabet;
    record.AreaRegion = m_strLoggerAreaRegion;
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    // The results of these reads are not checked: whatever they leave in record is shown.
    db.GetSMSRepeaterConfiguration(record, TVDB_GENERAL_CURRENT);
    db.GetLinkedNoctalDetails(record);
    ShowConfiguration(record);
    m_nConfigView = TVDB_GENERAL_CURRENT;
    m_Controls.pendingRadioChecked = false;
    m_Controls.typeRadiosEnabled = true;
    m_Controls.optionTicksEnabled = true;
    m_Controls.linkedButtonsEnabled = true;
    // The linked fields become editable only when a logger is chosen; without one the linked
    // buttons are disabled again.
    if (!m_strLoggerSerialAlphabet.isEmpty())
        m_Controls.linkedFieldsEditable = true;
    else
        m_Controls.linkedButtonsEnabled = false;
}

void RepeaterConfigurationEditor::OnRadioPendingConfiguration()
{
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    QString type;
    // The current row's type is read first so it can stand in for the type in the pending view.
    if (db.GetRepeaterType(m_strRepeaterTelKey, type))
        m_Form.repeaterType = type;
    CSmsRepeaterConfig pending;
    pending.SMSTelNumber = m_strRepeaterTelKey;
    if (db.GetSMSRepeaterConfiguration(pending, TVDB_GENERAL_PENDING)) {
        m_nConfigView = TVDB_GENERAL_PENDING;
        // The pending table keeps no type: the current row's stays shown.
        pending.RepeaterType = m_Form.repeaterType;
        ShowConfiguration(pending);
        m_Controls.pendingRadioChecked = true;
        m_Controls.typeRadiosEnabled = false;
    } else {
        // With no pending row, the current row, read by number, is shown instead and the pending
        // radio stays unchecked.
        Notice(IDS_NO_PENDING_CONFIG, UserInterface::Icon::Information);
        CSmsRepeaterConfig current;
        current.SMSTelNumber = m_strRepeaterTelKey;
        db.GetRepeaterConfigurationBySMSTel(current, TVDB_GENERAL_CURRENT);
        ShowConfiguration(current);
        m_Controls.pendingRadioChecked = false;
    }
    // Both branches leave the option ticks and the linked controls disabled; the current-view
    // handler enables them again.
    m_Controls.optionTicksEnabled = false;
    m_Controls.linkedButtonsEnabled = false;
    m_Controls.linkedFieldsEditable = false;
}

void RepeaterConfigurationEditor::OnSelchangePatrolledList(int index)
{
    // Indexes outside the list, such as -1 for no selection, are ignored.
    if (index < 0 || index >= m_arrPatrolledLoggers.size())
        return;
    m_strLoggerSerialAlphabet = m_arrPatrolledLoggers[index];
    CSmsRepeaterConfig record;
    record.SerialAlphabet = m_strLoggerSerialAlphabet;
    record.AreaRegion = m_strLoggerAreaRegion;
    record.SMSTelNumber = m_strRepeaterTelKey;
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    // Details that are found fill the address and notes; otherwise those are cleared and only the
    // area/region is looked up by alphabet.
    if (db.GetLinkedNoctalDetails(record)) {
        m_strLoggerAreaRegion = record.AreaRegion;
        m_Form.address1 = record.Address1;
        m_Form.address2 = record.Address2;
        m_Form.notes = record.Notes;
    } else {
        m_Form.address1.clear();
        m_Form.address2.clear();
        m_Form.notes.clear();
        db.GetNoctalAreaRegion(m_strLoggerSerialAlphabet, m_strLoggerAreaRegion);
    }
    m_Form.areaRegion = m_strLoggerAreaRegion;
}

void RepeaterConfigurationEditor::OnDblclkPatrolledList(int index)
{
    if (index < 0 || index >= m_arrPatrolledLoggers.size())
        return;
    m_strLoggerSerialAlphabet = m_arrPatrolledLoggers[index];
    // The double-clicked logger also becomes the editor's logger before the modify dialog opens
    // for it.
    m_Services.userInterface.RunDialog(
        {DialogName::ModifyLogger, {{DialogInput::SerialAlphabet, m_strLoggerSerialAlphabet}}});
}

// ---------------------------------------------------------------------------
// OK: store, send
// ---------------------------------------------------------------------------

bool RepeaterConfigurationEditor::OnOK()
{
    const QString routine = QStringLiteral("OnOK");
    bool result = false;
    // A number pasted or read from a row or a file reaches here as it is:
    // nothing is stored or sent until every value is of its field's form.
    if (m_Form.updateDatabaseOnly || m_Form.updateAndSend) {
        // This is checked once here for either action; AddorUpdateCurrentOrPendingDatabase checks
        // again for each table it writes.
        if (const int fault = RepeaterFormFaultMessage(m_Form)) {
            Notice(fault, UserInterface::Icon::Warning);
            return false;
        }
    }
    if (m_Form.updateDatabaseOnly) {
        // result reports the current-table write. The current audit text is logged only when it is
        // not empty, and adding a new current row appends nothing to it.
        result = AddorUpdateCurrentOrPendingDatabase(TVDB_GENERAL_CURRENT);
        if (result && !m_strCurrentLog.isEmpty())
            Activity(routine, QStringLiteral("AddorUpdateCurrentOrPendingDatabase( TVDB_GENERAL_CURRENT )"),
                     m_strCurrentLog);
    }
    if (m_Form.updateAndSend) {
        // The pending row is written before the command is queued: a command
        // goes out only with the row that its reply will be checked against,
        // and a command that cannot be queued takes its row back.
        const bool stored = result;
        // Without a running modem or a number, nothing is written to the pending table, and result
        // keeps the database-only outcome.
        if (!m_Services.smsSender.IsModemRunning() || m_Form.repeaterTel.isEmpty()) {
            Notice(m_Form.repeaterTel.isEmpty() ? IDS_REPEATER_TEL_MISSING : IDS_REPEATER_CONFIG_NOT_SENT,
                   UserInterface::Icon::Warning);
        } else {
            // The pending row, the current row's pending status and the key are read before the
            // write so that TakeBackPendingRows can restore them.
            const PendingRows before = ReadPendingRows();
            // The audit texts are saved as well, because the pending write appends to them.
            const QString currentLog = m_strCurrentLog;
            const QString pendingLog = m_strPendingLog;
            result = AddorUpdateCurrentOrPendingDatabase(TVDB_GENERAL_PENDING);
            // A pending write that fails has already shown its own notice, and OK reports false;
            // only a failed queueing takes the rows back and falls back to stored.
            if (result && !SendConfigurationSMS()) {
                TakeBackPendingRows(before);
                m_strCurrentLog = currentLog;
                m_strPendingLog = pendingLog;
                Notice(IDS_REPEATER_CONFIG_NOT_SENT, UserInterface::Icon::Warning);
                result = stored;
            } else if (result) {
                // An updated pending row leaves pending audit text to log. A pending row just
                // added leaves only the current text, which records the pending marker set on the
                // current row.
                if (!m_strPendingLog.isEmpty())
                    Activity(routine, QStringLiteral("AddorUpdateCurrentOrPendingDatabase( TVDB_GENERAL_PENDING )"),
                             m_strPendingLog);
                else
                    Activity(routine,
                             QStringLiteral(
                                 "AddorUpdateCurrentOrPendingDatabase( Current table update: Update Pending status )"),
                             m_strCurrentLog);
                Notice(IDS_REPEATER_CONFIG_SENT, UserInterface::Icon::Information);
            }
        }
    }
    // With neither option chosen, OK just closes and reports true.
    if (!m_Form.updateDatabaseOnly && !m_Form.updateAndSend)
        result = true;
    return result;
}

void RepeaterConfigurationEditor::BuildConfigurationSMS(QString& text, QString& number) const
{
    number = m_Form.repeaterTel;
    text = SetCommandFromForm(m_Form).Build();
}

RepeaterConfigurationEditor::PendingRows RepeaterConfigurationEditor::ReadPendingRows() const
{
    PendingRows rows;
    rows.keyBefore = m_strRepeaterTelKey;
    // Before the first write the key may be empty; the typed number is then the key the write will
    // use.
    const QString key = m_strRepeaterTelKey.isEmpty() ? m_Form.repeaterTel : m_strRepeaterTelKey;
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    rows.pending.SMSTelNumber = key;
    rows.pendingFound = db.GetSMSRepeaterConfiguration(rows.pending, TVDB_GENERAL_PENDING);
    CSmsRepeaterConfig current;
    current.SMSTelNumber = key;
    rows.currentFound = db.GetSMSRepeaterConfiguration(current, TVDB_GENERAL_CURRENT);
    // Only the current row's pending status is kept, because that is all the take-back restores in
    // the current table.
    rows.currentPendingStatus = current.PendingStatusOrSendAttempts;
    return rows;
}

void RepeaterConfigurationEditor::TakeBackPendingRows(const PendingRows& before)
{
    // This is the key as the write left it, which may have been filled from the typed number.
    const QString key = m_strRepeaterTelKey;
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    bool restored = true;
    // A pending row that existed before gets its earlier values written back; a row that the write
    // added is deleted.
    if (before.pendingFound) {
        const CSmsRepeaterConfig& row = before.pending;
        CSmsRepeaterConfigData data;
        data.SerialNumber = row.SerialNumber;
        data.KSRECUNumber = row.KSRECUNumber;
        data.SMSTelNumber = key;
        data.HostPCModemTel_NUM1 = row.HostPCModemTel_NUM1;
        data.NUM2 = row.NUM2;
        data.PatrolDays = row.PatrolDays;
        data.PatrolStartTime = row.PatrolStartTime;
        data.PatrolDuration = row.PatrolDuration;
        data.DataReport_DayofWeek = row.DataReport_DayofWeek;
        data.DataReportTime = row.DataReportTime;
        // The pending row's eleventh field holds the send attempts, so it goes back into
        // SendAttemptNumber.
        data.SendAttemptNumber = row.PendingStatusOrSendAttempts;
        data.StaggeringSerialDigits = row.StaggeringSerialDigits;
        data.StaggeringTimeOffset = row.StaggeringTimeOffset;
        restored = db.UpdateSMSRepeaterConfiguration(data, TVDB_GENERAL_PENDING);
    } else {
        restored = db.DeleteRepeaterSettingsUsingSMSTel(key, TVDB_GENERAL_PENDING);
    }
    if (before.currentFound) {
        CSmsRepeaterConfigData status;
        status.SMSTelNumber = key;
        status.PendingStatus = before.currentPendingStatus;
        // Both restores are attempted; restored is false if either failed, and then an error line
        // is logged.
        restored = db.SetRepeaterPendingStatus(status) && restored;
    }
    if (!restored)
        m_Services.logs.WriteErrorLog(QStringLiteral("LP"), QStringLiteral("OnOK"),
                                      QStringLiteral("Pending configuration of a SET not queued not taken back"),
                                      key + QStringLiteral(": ") + db.GetLastErrorText());
    // The key goes back to its value before the write, which is empty if the typed number had
    // filled it.
    m_strRepeaterTelKey = before.keyBefore;
}

bool RepeaterConfigurationEditor::SendConfigurationSMS()
{
    // A configuration is only sent while the modem can send it: the pending
    // row says it went.
    if (!m_Services.smsSender.IsModemRunning())
        return false;
    QString text;
    QString number;
    BuildConfigurationSMS(text, number);
    // An empty text: a value the command cannot carry.
    if (number.isEmpty() || text.isEmpty() || !IsTelephoneNumber(number))
        return false;
    return m_Services.smsSender.Send(
        number, text, SmsSender::QueueRefused(QStringLiteral("LP"), QStringLiteral("Send SMS Repeater configuration")));
}

bool RepeaterConfigurationEditor::AddorUpdateCurrentOrPendingDatabase(int selector)
{
    // Both tables are keyed by the number, so nothing can be written without one.
    if (m_Form.repeaterTel.isEmpty()) {
        Notice(IDS_REPEATER_TEL_MISSING, UserInterface::Icon::Warning);
        return false;
    }
    if (const int fault = RepeaterFormFaultMessage(m_Form)) {
        Notice(fault, UserInterface::Icon::Warning);
        return false;
    }
    // The form is converted once; below, only the number and, for the current table, the pending
    // status are set on it.
    CSmsRepeaterConfigData data = ConfigDataFromForm(m_Form);
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    // Once the key is set, it replaces the typed number in data, so the row written is the one
    // with the key's number.
    if (m_strRepeaterTelKey.isEmpty())
        m_strRepeaterTelKey = m_Form.repeaterTel;
    data.SMSTelNumber = m_strRepeaterTelKey;
    const bool pendingTable = selector == TVDB_GENERAL_PENDING;
    // A current-table write records whether a pending row exists for this number, in the text that
    // RepeaterPendingStatusText gives.
    if (!pendingTable)
        data.PendingStatus = RepeaterPendingStatusText(db.IsRepeaterConfigurationPending(m_strRepeaterTelKey));

    CSmsRepeaterConfig stored;
    stored.SMSTelNumber = m_strRepeaterTelKey;
    // An existing row is updated, and the after text is appended to the before text read earlier;
    // a missing row is added below.
    if (db.GetSMSRepeaterConfiguration(stored, selector)) {
        if (!db.UpdateSMSRepeaterConfiguration(data, selector)) {
            Notice(IDS_REPEATER_NOT_UPDATED, UserInterface::Icon::Warning);
            return false;
        }
        // The pending audit text takes the stored row's serial, and the current one takes the
        // form's serial.
        if (pendingTable)
            m_strPendingLog +=
                StringTable::Format(IDS_AUDIT_PENDING_CONFIG_AFTER,
                                    WrittenValues(data, stored.SerialNumber, data.SendAttemptNumber, false));
        else
            m_strCurrentLog += StringTable::Format(
                IDS_AUDIT_CURRENT_CONFIG_AFTER,
                WrittenValues(data, data.SerialNumber, StringTable::Text(IDS_AUDIT_NO_CHANGES), true));
        return true;
    }

    // A failed add is the only way that a missing row makes this return false.
    if (!db.AddRepeaterConfiguration(data, selector)) {
        Notice(IDS_REPEATER_CONFIG_NOT_ADDED, UserInterface::Icon::Warning);
        return false;
    }
    // Adding a pending row marks the current row, if there is one, as pending, and records that
    // change in the current audit text.
    if (pendingTable) {
        CSmsRepeaterConfig current;
        current.SMSTelNumber = m_strRepeaterTelKey;
        if (db.GetSMSRepeaterConfiguration(current, TVDB_GENERAL_CURRENT)) {
            CSmsRepeaterConfigData status;
            status.SMSTelNumber = m_strRepeaterTelKey;
            status.PendingStatus = kRepeaterPendingYes;
            db.SetRepeaterPendingStatus(status);
            m_strCurrentLog += StringTable::Format(IDS_AUDIT_CURRENT_CONFIG_AFTER,
                                                   CurrentValues(current, data.SerialNumber, kRepeaterPendingYes));
        }
        return true;
    }
    // A new repeater gets its engineering-information and alarm rows.
    CSmsRepeaterEngineeringEntry engineering;
    engineering.KSRTel = m_strRepeaterTelKey;
    if (!db.AddRepeaterEngineeringInfo(engineering))
        Notice(IDS_ENGINEERING_INFO_NOT_ADDED, UserInterface::Icon::Warning);
    if (!db.AddRepeaterAlarmConfig(data))
        Notice(IDS_DEFAULT_ALARM_CONFIG_NOT_ADDED, UserInterface::Icon::Warning);
    return true;
}

// ---------------------------------------------------------------------------
// Configuration files
// ---------------------------------------------------------------------------

void RepeaterConfigurationEditor::SaveConfigurationFile()
{
    // A line end inside a number would move every later value of the file.
    if (const int fault = RepeaterFileFaultMessage(m_Form)) {
        Notice(fault, UserInterface::Icon::Warning);
        return;
    }
    // An empty path means no file was chosen.
    QString path = m_Services.userInterface.ChooseFileToSave(QString(), QString(), kFileFilter);
    if (path.isEmpty())
        return;
    // A name without an extension gets ".ini"; a name with any other extension keeps it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ini");
    if (QFileInfo::exists(path)
        && m_Services.userInterface.Ask(StringTable::Text(IDS_CONFIRM_OVERWRITE), UserInterface::Icon::Question)
            != UserInterface::Answer::Yes)
        return;
    // The lines are built from the form and the chosen path.
    if (!WriteRepeaterConfigurationFile(path, RepeaterConfigurationFileLines(m_Form, path))) {
        Notice(IDS_REPEATER_FILE_NOT_CREATED, UserInterface::Icon::Warning);
        return;
    }
    Notice(IDS_REPEATER_FILE_SAVED, UserInterface::Icon::Information, {path});
}

bool RepeaterConfigurationEditor::LoadConfigurationFile()
{
    const QString path = m_Services.userInterface.ChooseFileToOpen(QString(), QString(), kFileFilter);
    if (path.isEmpty())
        return false;
    QStringList lines;
    // A file that cannot be read fails without a notice; lines that do not apply show the fault
    // message that ApplyRepeaterConfigurationFileLines returns.
    if (!ReadRepeaterConfigurationFile(path, lines))
        return false;
    if (const int fault = ApplyRepeaterConfigurationFileLines(lines, m_Form)) {
        Notice(fault, UserInterface::Icon::Warning);
        return false;
    }
    // A loaded configuration clears update-database-only, so OK does not store it in the current
    // table until that choice is made again.
    m_Form.updateDatabaseOnly = false;
    return true;
}

// ---------------------------------------------------------------------------
// A patrolled logger's details
// ---------------------------------------------------------------------------

void RepeaterConfigurationEditor::OnButtonSmsDatabaseInformation()
{
    // When the operator declines, a notice names the logger.
    if (!Confirm(IDS_CONFIRM_LINKED_UPDATE, m_strLoggerSerialAlphabet)) {
        Notice(IDS_LINKED_UPDATE_CANCELLED, UserInterface::Icon::Warning, {m_strLoggerSerialAlphabet});
        return;
    }
    CSmsRepeaterConfig record;
    record.SMSTelNumber = m_strRepeaterTelKey;
    record.AreaRegion = m_strLoggerAreaRegion;
    record.SerialAlphabet = m_strLoggerSerialAlphabet;
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    // The read only tells whether linked details exist; the typed address and notes then replace
    // whatever it read.
    const bool found = db.GetLinkedNoctalDetails(record);
    record.Address1 = m_Form.address1;
    record.Address2 = m_Form.address2;
    record.Notes = m_Form.notes;
    if (found) {
        // After a successful update the before-and-after text is logged, then reset to the new
        // values, which become the before text of the next change.
        if (db.UpdateLinkedNoctalDetails(record)) {
            m_strLinkedLoggerLog += StringTable::Format(
                IDS_AUDIT_LINKED_LOGGER_AFTER,
                {m_strLoggerSerialAlphabet, record.AreaRegion, record.Address1, record.Address2, record.Notes});
            Activity(QStringLiteral("OnButtonSmsDatabaseInformation"),
                     QStringLiteral("UpdateSMSRepeaterSelectedNoctalUniqueDetails"), m_strLinkedLoggerLog);
            m_strLinkedLoggerLog = StringTable::Format(
                IDS_AUDIT_LINKED_LOGGER,
                {m_strLoggerSerialAlphabet, record.AreaRegion, record.Address1, record.Address2, record.Notes});
        }
        return;
    }
    // New linked details need a repeater number; the typed number then becomes the editor's key,
    // replacing any earlier key.
    if (m_Form.repeaterTel.isEmpty()) {
        Notice(IDS_LINKED_NO_REPEATER_TEL, UserInterface::Icon::Warning, {m_strLoggerSerialAlphabet});
        return;
    }
    m_strRepeaterTelKey = m_Form.repeaterTel;
    record.SMSTelNumber = m_strRepeaterTelKey;
    // The logger's serial is taken from its serial alphabet.
    record.NoctalSerial = SerialOfSerialAlphabet(m_strLoggerSerialAlphabet);
    if (!db.AddLinkedNoctalDetails(record)) {
        Notice(IDS_LINKED_NOT_STORED, UserInterface::Icon::Warning, {m_strLoggerSerialAlphabet});
        return;
    }
    m_strLinkedLoggerLog = StringTable::Format(
        IDS_AUDIT_LINKED_LOGGER,
        {m_strLoggerSerialAlphabet, record.AreaRegion, record.Address1, record.Address2, record.Notes});
}

void RepeaterConfigurationEditor::OnButtonDeleteSmsrepeaterUniqueinfo()
{
    if (!Confirm(IDS_CONFIRM_DELETE_LINKED, m_strLoggerSerialAlphabet))
        return;
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    // The text logged is the linked details as they were last read or stored.
    if (db.DeleteLinkedNoctalDetails(m_strLoggerSerialAlphabet)) {
        m_Form.address1.clear();
        m_Form.address2.clear();
        m_Form.notes.clear();
        Activity(QStringLiteral("OnButtonDeleteSmsrepeaterUniqueinfo"),
                 QStringLiteral("DeleteRepeaterLinkedNoctalUniqueInfo (DELETED)"), m_strLinkedLoggerLog);
    } else if (db.IsStorageFault()) {
        Notice(IDS_LINKED_NOT_DELETED, UserInterface::Icon::Warning, {m_strLoggerSerialAlphabet});
    }
}

// ---------------------------------------------------------------------------
// Deleting the configuration shown
// ---------------------------------------------------------------------------

void RepeaterConfigurationEditor::OnButtonDeleteSmsrepeatersettings()
{
    // The view shown decides which table's row is deleted and which question is asked.
    const bool pendingView = m_nConfigView == TVDB_GENERAL_PENDING;
    if (!Confirm(pendingView ? IDS_CONFIRM_DELETE_PENDING_CONFIG : IDS_CONFIRM_DELETE_CURRENT_CONFIG,
                 m_strRepeaterTelKey))
        return;
    const QString routine = QStringLiteral("OnButtonDeleteSmsrepeatersettings");
    CTavrinDatabase db(m_Services);
    OpenDatabase(db);
    if (!db.DeleteRepeaterSettingsUsingSMSTel(m_strRepeaterTelKey, m_nConfigView)) {
        Notice(IDS_REPEATER_CONFIG_NOT_DELETED, UserInterface::Icon::Warning, {m_strRepeaterTelKey});
        return;
    }
    if (!pendingView) {
        Activity(routine, QStringLiteral("DeleteRepeaterSettingsUsingSMSTel-> TVDB_GENERAL_CURRENT (DELETED)"),
                 m_strCurrentLog);
        m_strCurrentLog.clear();
        // Only by the number: a repeater whose serial is empty keeps its rows.
        if (db.DeleteRepeaterEngineeringInfo(m_strRepeaterTelKey, QString()))
            Activity(routine, QStringLiteral("DeleteRepeaterEngineerStatusInfoTable (DELETED)"), m_strRepeaterTelKey);
        else
            Notice(IDS_ENGINEERING_INFO_NOT_DELETED, UserInterface::Icon::Warning);
        if (db.DeleteRepeaterAlarmConfig(m_strRepeaterTelKey, QString()))
            Activity(routine, QStringLiteral("DeleteRepeaterEngineerALARMTable (DELETED)"), m_strRepeaterTelKey);
        else
            Notice(IDS_ALARM_CONFIG_NOT_DELETED, UserInterface::Icon::Warning);
    } else {
        Activity(routine, QStringLiteral("DeleteRepeaterSettingsUsingSMSTel-> TVDB_GENERAL_PENDING (DELETED)"),
                 m_strPendingLog);
        m_strPendingLog.clear();
        // With the pending row gone, the current row is marked not pending.
        CSmsRepeaterConfigData status;
        status.SMSTelNumber = m_strRepeaterTelKey;
        status.PendingStatus = kRepeaterPendingNo;
        db.SetRepeaterPendingStatus(status);
    }

    CSmsRepeaterConfig record;
    // With a logger chosen, its repeater row is read, but the key set below replaces the number,
    // so only the other fields it fills are kept.
    if (!m_strLoggerSerialAlphabet.isEmpty()) {
        record.AreaRegion = m_strLoggerAreaRegion;
        record.SerialAlphabet = m_strLoggerSerialAlphabet;
        db.GetNoctalRepeaterTel(record);
    }
    record.SMSTelNumber = m_strRepeaterTelKey;
    // After a pending delete, the current row, now not pending, is logged as changed and becomes
    // the before text of the next change.
    if (db.GetSMSRepeaterConfiguration(record, TVDB_GENERAL_CURRENT) && pendingView) {
        m_strCurrentLog +=
            StringTable::Format(IDS_AUDIT_CURRENT_CONFIG_AFTER,
                                CurrentValues(record, record.SerialNumber, record.PendingStatusOrSendAttempts));
        Activity(routine,
                 QStringLiteral("DeleteRepeaterSettingsUsingSMSTel-> TVDB_GENERAL_PENDING.")
                     + StringTable::Text(IDS_AUDIT_CHANGES_IN_CURRENT_TABLE),
                 m_strCurrentLog);
        m_strCurrentLog =
            StringTable::Format(IDS_AUDIT_CURRENT_CONFIG_BEFORE,
                                CurrentValues(record, record.SerialNumber, record.PendingStatusOrSendAttempts));
    }
    db.GetLinkedNoctalDetails(record);
    // Back from the pending view, the editor shows the current view, with its controls enabled and
    // the pending radio disabled.
    if (pendingView) {
        m_Controls.pendingRadioEnabled = false;
        m_Controls.linkedButtonsEnabled = true;
        m_Controls.optionTicksEnabled = true;
        m_Controls.linkedFieldsEditable = true;
        m_nConfigView = TVDB_GENERAL_CURRENT;
    }
    m_Controls.pendingRadioChecked = false;
    ShowConfiguration(record);
}
