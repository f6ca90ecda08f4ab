/*
 * Runs the unit configuration dialog against the document. Open reads the unit into m_ShownConfig,
 * fills defaults and copies it into m_EditedConfig. It then lays any queued configuration command
 * over m_ShownConfig only, so the shown values are what the unit is due to get. Accept writes the
 * controls into m_EditedConfig, compares it with m_ShownConfig, and either sends the built command
 * by SMS or stores it as the outgoing message. SetLocation must come before Open, since the read
 * takes the location from m_ShownConfig.
 */
#include "Core/Dialogs/KalvoConfiguration.h"

#include "Core/DataExchange/TextSmsSender.h"
#include "Core/Database/OutgoingMessage.h"
#include "Core/Dialogs/KalvoConfigCommand.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/TelephoneNumber.h"

namespace {

const char* const kModule = "KCCD";
const char* const kDays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

} // namespace

KalvoConfiguration::KalvoConfiguration(CTavrinDoc* doc, const CoreServices& services)
    : m_pDoc(doc)
    , m_Services(services)
{
}

void KalvoConfiguration::SetLocation(const QString& location)
{
    m_ShownConfig.m_LocationRef = location;
}

QString KalvoConfiguration::DayOfIndex(int index)
{
    // An index outside 0 to 6 gives "MON" rather than reading past the table.
    return QLatin1String(kDays[index >= 0 && index < 7 ? index : 0]);
}

int KalvoConfiguration::IndexOfDay(const QString& day)
{
    for (int i = 0; i < 7; ++i) {
        // The match is case-sensitive: "tue" gives 0.
        if (day == QLatin1String(kDays[i]))
            return i;
    }
    return 0;
}

void KalvoConfiguration::LogError(const QString& routine, const QString& error, const QString& notes)
{
    m_Services.logs.WriteErrorLog(QLatin1String(kModule), routine, error, notes);
}

QString KalvoConfiguration::LastError() const
{
    return m_pDoc ? m_pDoc->GetLastErrorText() : QString();
}

void KalvoConfiguration::Open()
{
    GetCurrentConfigFromDatabase();
    if (!IsStoredConfigValid())
        m_Services.userInterface.ShowNotice(StringTable::Text(IDS_UNIT_CONFIG_NOT_VALID), UserInterface::Icon::Warning);
    MergeConfigInformation();
}

void KalvoConfiguration::GetCurrentConfigFromDatabase()
{
    if (!m_pDoc) {
        LogError(QStringLiteral("GetCurrentConfigFromDatabase"), QStringLiteral("No document pointer"),
                 QStringLiteral("m_pDoc == NULL"));
        return;
    }
    if (!m_pDoc->GetUnitDetails(m_ShownConfig)) {
        LogError(QStringLiteral("GetCurrentConfigFromDatabase"),
                 QStringLiteral("Failed to get configuration information from the database"), LastError());
        return;
    }
    // m_bRead is set only after a successful read, and IsStoredConfigValid depends on it.
    m_bRead = true;
    // Defaults go in before the copy below, so they never count as a change by themselves.
    if (m_ShownConfig.m_ReportDay.isEmpty())
        m_ShownConfig.m_ReportDay = QStringLiteral("MON");
    if (m_ShownConfig.m_ReportTime.isEmpty())
        m_ShownConfig.m_ReportTime = QStringLiteral("00:00");
    if (m_ShownConfig.m_RetryHours == 0)
        m_ShownConfig.m_RetryHours = 12;
    m_EditedConfig = m_ShownConfig;
}

bool KalvoConfiguration::IsStoredConfigValid() const
{
    return m_bRead && !m_ShownConfig.m_Tavr1.isEmpty() && !m_ShownConfig.m_ReportTime.isEmpty();
}

void KalvoConfiguration::MergeConfigInformation()
{
    if (!m_pDoc)
        return;
    const QString location = m_ShownConfig.m_LocationRef;
    // This runs before the queued command is looked up; if it fails, nothing is merged and the
    // controls show the unit as read.
    if (!m_pDoc->ReplaceQueuedConfigMessage(location)) {
        LogError(QStringLiteral("MergeConfigInformation"),
                 QStringLiteral("Failed to clean config messages in database"), LastError());
        return;
    }
    COutgoingMessage queued(location);
    bool found = false;
    if (!m_pDoc->GetQueuedConfigMessage(found, queued)) {
        LogError(QStringLiteral("MergeConfigInformation"), QStringLiteral("HasConfigCommand call failed"), LastError());
        return;
    }
    if (!found)
        return;
    // The id is kept so Accept can delete this same message or pass it on with the replacement.
    m_QueuedId = queued.m_ID;
    m_bQueued = true;
    KalvoConfigCommand::MergeInto(queued.m_Message, m_ShownConfig);
}

bool KalvoConfiguration::IsConfigChanged() const
{
    // A host number 2 of none reads "off" in a queued command and nothing in
    // the edit; both are the same to the unit.
    CKalvoInfo shown = m_ShownConfig;
    CKalvoInfo edited = m_EditedConfig;
    // Example: shown "OFF" from a merged command and edited "" both clear to empty and compare
    // equal.
    if (KalvoConfigCommand::IsNoHostNumber(shown.m_Tavr2))
        shown.m_Tavr2.clear();
    if (KalvoConfigCommand::IsNoHostNumber(edited.m_Tavr2))
        edited.m_Tavr2.clear();
    return !edited.IsSameConfiguration(shown);
}

KalvoConfiguration::Result KalvoConfiguration::Accept(const CKalvoInfo& controls)
{
    m_CommandText.clear();
    if (!IsTelephoneNumber(controls.m_Tavr1)) {
        m_Services.userInterface.ShowNotice(StringTable::Text(IDS_PRIMARY_HOST_REQUIRED), UserInterface::Icon::Error);
        return Result::StayOpen;
    }
    if (!IsUnitSecondHostNumber(controls.m_Tavr2)) {
        m_Services.userInterface.ShowNotice(StringTable::Text(IDS_SECONDARY_HOST_NOT_VALID),
                                            UserInterface::Icon::Error);
        return Result::StayOpen;
    }
    // The host number checks run before the document check, so a null document still gets those
    // notices before Failed.
    if (!m_pDoc)
        return Result::Failed;

    m_EditedConfig.m_ReportDay = controls.m_ReportDay;
    m_EditedConfig.m_ReportTime = controls.m_ReportTime;
    // A stored time carries seconds; the picker shows minutes only.
    m_ShownConfig.m_ReportTime = m_ShownConfig.m_ReportTime.left(5);
    m_EditedConfig.m_RetryCount = controls.m_RetryCount;
    m_EditedConfig.m_RetryHours = controls.m_RetryHours;
    m_EditedConfig.m_AckMode = controls.m_AckMode;
    m_EditedConfig.m_Tavr1 = controls.m_Tavr1;
    m_EditedConfig.m_Tavr2 = controls.m_Tavr2;
    if (!IsConfigChanged())
        return Result::Unchanged;
    // Build cannot come back empty here, because its two number checks are the ones that passed
    // above.
    m_CommandText = KalvoConfigCommand::Build(m_EditedConfig);

    const QString location = m_ShownConfig.m_LocationRef;
    const QString sim = m_ShownConfig.m_SIMNumber;
    bool recent = false;
    // When this check itself fails, the unit is treated as not recent and the command is stored
    // rather than sent.
    if (!m_pDoc->HasReportedRecently(location, recent)) {
        LogError(QStringLiteral("OnOK"), QStringLiteral("Failed to check last report time"), LastError());
        recent = false;
    }
    // The waiting command goes only once the new one is out or stored in its
    // place: a failure leaves the unit the configuration it was to get.
    if (recent) {
        const bool queued = m_Services.smsSender.Send(sim, m_CommandText,
                                                      {QLatin1String(kModule), QStringLiteral("OnOK"),
                                                       QStringLiteral("TM_SEND_TEXT_SMS"),
                                                       QStringLiteral("Failed to add message to thread queue")});
        if (!queued) {
            m_Services.userInterface.ShowNotice(StringTable::Text(IDS_MODEM_SEND_FAILED), UserInterface::Icon::Error);
            return Result::Failed;
        }
        // A failed delete is logged and shown, but the result stays Sent since the new command is
        // already out.
        if (m_bQueued && !m_pDoc->DeleteOutgoingMessage(m_QueuedId)) {
            LogError(QStringLiteral("OnOK"), QStringLiteral("Failed to delete outgoing config message"), LastError());
            m_Services.userInterface.ShowNotice(StringTable::Format(IDS_OUTGOING_DELETE_FAILED_BOX, {LastError()}),
                                                UserInterface::Icon::Error);
        }
        return Result::Sent;
    }
    // Passes the queued message's id, or 0 when none was found at opening.
    if (!m_pDoc->ReplaceOutgoingMessage(m_bQueued ? m_QueuedId : 0, location, sim, m_CommandText)) {
        LogError(QStringLiteral("OnOK"), QStringLiteral("Failed to add outgoing config message"), LastError());
        m_Services.userInterface.ShowNotice(StringTable::Format(IDS_OUTGOING_STORE_FAILED_BOX, {LastError()}),
                                            UserInterface::Icon::Error);
        return Result::Failed;
    }
    return Result::Stored;
}
