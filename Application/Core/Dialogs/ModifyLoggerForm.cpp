/*
 * Backs the modify-logger dialog around one CNoctalRecord, whose key the setters fill before Load.
 * Load reads the record into the dialog's fields, finds the repeater's serial and starts the audit
 * text with the original details. Authorise may then unlock the sensitivity list. Save checks the
 * date, writes the details, completes the audit text and recounts the leak state. The list and
 * button flags start in Load from the stored unlock setting and change only in Authorise.
 */
#include "Core/Dialogs/ModifyLoggerForm.h"

#include "Core/Database/LeakStateRecount.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

namespace {

// "%x" of a date in the operator's form; empty for no date.
QString ShownDate(const CoreServices& services, const QDate& date)
{
    if (!date.isValid())
        return {};
    return services.state.FormatDate(date.toString(QStringLiteral("MM/dd/yy")));
}

// Number notices about a repeater that the database knows by number only.
void TellAboutRepeaterSerial(CTavrinDoc& document, const QString& number)
{
    const CoreServices& services = document.GetDatabase().GetServices();
    // When the update is made, the operator is told the request was sent; otherwise, if automatic
    // sending is on, that it is awaited; otherwise nothing is shown.
    if (document.AddorUpdateSendraSMSConfigTableforGNETMsg(number))
        services.userInterface.ShowTimedNotice(StringTable::Format(IDS_REPEATER_GET_CONFIG_SENT, {number}), 5,
                                               UserInterface::Icon::Information);
    else if (services.state.IsAutoSendGetConfig())
        services.userInterface.ShowTimedNotice(StringTable::Format(IDS_REPEATER_GET_CONFIG_AWAITED, {number}), 5,
                                               UserInterface::Icon::Information);
}

// The pipe-sensitivity list's 21 entries, 150% to 50%.
bool IsListEntry(int index)
{
    // An index outside 0-20, such as -1 for a setting the list lacks, is not a list entry.
    return index >= 0 && index <= 20;
}

} // namespace

ModifyLoggerForm::ModifyLoggerForm(CTavrinDoc& document)
    : m_Document(document)
{
}

QString ModifyLoggerForm::DescribeSensitivity(int n) const
{
    return CPipeSensitivity().GetPercentText(n);
}

LoggerFields ModifyLoggerForm::Load()
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    // A logger that is not found leaves its fields empty; its missing date
    // then keeps it from being saved.
    m_Document.FindNoctal(m_Record);

    LoggerFields fields;
    fields.serial = m_Record.Serial;
    fields.locationNumber = m_Record.LocationNumber;
    fields.address1 = m_Record.Address1;
    fields.address2 = m_Record.Address2;
    fields.notes = m_Record.AdditionalInformation;
    fields.repeaterNumber = m_Record.SMSRepeaterTEL;
    fields.activityStatus = m_Record.LoggerActivityStatus;
    // A stored setting the list does not offer selects no entry.
    fields.sensitivityIndex = CPipeSensitivity::SettingToComboIndex(m_Record.SensitivityFilter);
    if (!IsListEntry(fields.sensitivityIndex))
        fields.sensitivityIndex = -1;

    m_RepeaterSerial.clear();
    if (!m_Record.SMSRepeaterTEL.isEmpty()) {
        QString serial;
        // A failed lookup shows nothing; a found telephone number with an empty serial leads to
        // the repeater notice.
        if (m_Document.GetRepeaterSerialByTel(m_Record.SMSRepeaterTEL, serial)) {
            if (!serial.isEmpty())
                m_RepeaterSerial = serial;
            else
                TellAboutRepeaterSerial(m_Document, m_Record.SMSRepeaterTEL);
        }
    }

    const QDate installed = m_Record.Deployed.date();
    // The numbers are written without leading zeros: 5 March 2019 gives month "3", day "5" and
    // year "2019".
    if (installed.isValid()) {
        fields.month = QString::number(installed.month());
        fields.day = QString::number(installed.day());
        fields.year = QString::number(installed.year());
    }

    // When changes are already unlocked, the list is open at once and the authorise button is
    // hidden; otherwise the button is shown and the list stays locked.
    m_ListEnabled = services.settings.IsPipeSensitivityChangesEnabled();
    m_AuthoriseShown = !m_ListEnabled;
    m_AuthoriseEnabled = true;
    m_LowerCode = false;

    // The audit text starts with the details as read; Save appends the new ones and, on success,
    // puts the logger's key in front.
    m_ChangeText =
        StringTable::Format(IDS_AUDIT_LOGGER_ORIGINAL,
                            {m_Record.LocationNumber, m_Record.Address1, m_Record.Address2,
                             m_Record.AdditionalInformation, ShownDate(services, installed), m_Record.SMSRepeaterTEL,
                             m_Record.LoggerActivityStatus, DescribeSensitivity(m_Record.SensitivityFilter)});
    return fields;
}

void ModifyLoggerForm::Authorise()
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    const DialogResult result = services.userInterface.RunDialog({DialogName::PipeSensitivityAuthorisation, {}});
    // The lower code is checked first: with it the button is hidden and the unlock is stored on
    // Save. The higher code keeps the button shown but disabled. When neither output is set, the
    // state is unchanged.
    if (result.outputs.value(DialogInput::LowerCode).toBool()) {
        m_ListEnabled = true;
        m_AuthoriseShown = false;
        m_LowerCode = true;
    } else if (result.outputs.value(DialogInput::HigherCode).toBool()) {
        m_ListEnabled = true;
        m_AuthoriseEnabled = false;
    }
}

bool ModifyLoggerForm::Save(const LoggerFields& fields)
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    const QDate installed = CheckedInstallationDate(fields);
    // For example, day "31", month "2" and year "2021" pass and are saved as 28 February 2021,
    // while a year of "21" is refused.
    if (!installed.isValid()) {
        // A refusal returns before the audit text grows, so a later Save appends the updated
        // details only once.
        ShowTimedWarning(services.userInterface, IDS_DATE_FORMAT_WRONG);
        return false;
    }

    CNoctalReportEntry entry;
    entry.Serial = fields.serial;
    entry.LocationNumber = fields.locationNumber;
    entry.Address1 = fields.address1;
    entry.Address2 = fields.address2;
    entry.AdditionalInformation = fields.notes;
    entry.SMSRepeaterTEL = fields.repeaterNumber;
    entry.LoggerActivityStatus = fields.activityStatus;
    // The area/region and serial alphabet come from the record that was read, not from the fields,
    // so the key cannot change.
    entry.Database = m_Record.Database;
    entry.SerialAlphabet = m_Record.SerialAlphabet;
    // The setting changes only through the list that an access code (or the
    // stored unlock) opened, and only to an entry it offers: a setting the
    // list cannot show is kept as stored.
    entry.SensitivityFilter = m_ListEnabled && IsListEntry(fields.sensitivityIndex)
        ? CPipeSensitivity::ComboIndexToSetting(fields.sensitivityIndex)
        : m_Record.SensitivityFilter;
    // Saved as the local midnight of the date, in seconds since the epoch.
    entry.Deployed = QDateTime(installed, QTime(0, 0)).toSecsSinceEpoch();

    m_ChangeText += StringTable::Format(IDS_AUDIT_LOGGER_UPDATED,
                                        {fields.locationNumber, fields.address1, fields.address2, fields.notes,
                                         ShownDate(services, installed), fields.repeaterNumber, fields.activityStatus,
                                         DescribeSensitivity(entry.SensitivityFilter)});

    // The loggers' lists are told once the leak state is recounted.
    const CTavrinDoc::HintBatch batch(m_Document);
    // On failure, no activity line is written and no recount runs, yet Save still returns true.
    if (m_Document.UpdateNoctalDetails(entry)) {
        m_ChangeText.prepend(
            StringTable::Format(IDS_AUDIT_LOGGER_KEY, {entry.Database, entry.SerialAlphabet, entry.Serial}));
        services.logs.WriteActivityLog(QStringLiteral("OnVardelModify"), QStringLiteral("UpdateNoctalStatusDetails"),
                                       m_ChangeText);
        std::unique_ptr<Recordset> history;
        if (m_Document.GetNoctalHistoryBySerialAlphabet(entry.SerialAlphabet, history))
            UpdateLeakStateMonitorTablePlusActivityLog(services, std::move(history), entry.SerialAlphabet,
                                                       entry.SensitivityFilter, 0, true, QString());
    }
    // The lower code's unlock is stored whether or not the update succeeded.
    if (m_LowerCode)
        services.settings.SetEnablePipeSensitivityChanges(true);
    return true;
}
