/*
 * Applies one pipe-sensitivity setting to an area/region's loggers once an access code allows it.
 * Submit checks the code: the lower code turns the settings' change switch on for good, the higher
 * one allows just this change, and either lets Update run. Update reads the matching loggers'
 * current settings into a before-text, writes the new setting, and returns that text with an
 * after-part, which Submit puts in the activity log.
 */
#include "Core/Dialogs/AreaRegionSensitivityForm.h"

#include "Core/Database/Recordset.h"
#include "Core/Dialogs/PipeSensitivityAuthorisation.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/AccessCodeChecker.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

AreaRegionSensitivityForm::AreaRegionSensitivityForm(CTavrinDoc& document)
    : m_Document(document)
{
}

bool AreaRegionSensitivityForm::IsCodeNeeded() const
{
    return !m_Document.GetDatabase().GetServices().settings.IsPipeSensitivityChangesEnabled();
}

AreaRegionSensitivityForm::Outcome AreaRegionSensitivityForm::Submit(const QString& code, int selectedIndex,
                                                                     bool active, bool inactive)
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    const AccessCodeChecker::Level level = AccessCodeChecker(services.settings).Check(code);
    // The switch is set before anything else is checked, so the lower code unlocks changes even
    // when no sensitivity was chosen.
    if (level == AccessCodeChecker::Level::Lower)
        services.settings.SetEnablePipeSensitivityChanges(true);
    const auto refuse = [&](int id) {
        services.userInterface.ShowTimedNotice(StringTable::Format(id, {m_AreaRegion}), 5,
                                               UserInterface::Icon::Warning);
    };
    // With no choice made, the dialog closes with a notice naming the area/region.
    if (selectedIndex < 0) {
        refuse(IDS_NO_SENSITIVITY_CHOSEN);
        return Outcome::Close;
    }
    // The setting is read again here, so a lower code typed just now counts.
    if (level == AccessCodeChecker::Level::Higher || services.settings.IsPipeSensitivityChangesEnabled()) {
        const QString log = Update(CPipeSensitivity::ComboIndexToSetting(selectedIndex), active, inactive);
        // An empty text means that no logger matched or that a query or write failed; nothing is
        // logged.
        if (!log.isEmpty()) {
            services.logs.WriteActivityLog(
                QStringLiteral("CChangeAreaRegionLoggersPipeSensitivity::OnOK()"),
                QStringLiteral("GetandUpdateAreaRegionLoggersPipeSensitivityActivityStatusDependent"), log);
        }
        return Outcome::Close;
    }
    // With neither a code nor the unlock, an empty code is pointed out and a wrong one offers
    // another try.
    if (code.isEmpty()) {
        refuse(IDS_NO_ACCESS_CODE);
        return Outcome::Close;
    }
    return PipeSensitivityAuthorisation::AskToTryAgain(services.userInterface) ? Outcome::TryAgain : Outcome::Close;
}

QString AreaRegionSensitivityForm::Update(int n, bool active, bool inactive)
{
    std::unique_ptr<Recordset> loggers;
    if (!m_Document.GetAreaRegionNoctalSensitivities(m_AreaRegion, active, inactive, loggers) || !loggers)
        return {};
    QString status;
    if (active && inactive)
        status = StringTable::Text(IDS_ACTIVE_TITLE) + QStringLiteral(" & ") + StringTable::Text(IDS_INACTIVE_TITLE);
    else
        status = StringTable::Text(active ? IDS_ACTIVE_TITLE : IDS_INACTIVE_TITLE);
    CPipeSensitivity sensitivity;
    QString log;
    for (loggers->MoveFirst(); !loggers->IsEOF(); loggers->MoveNext()) {
        if (log.isEmpty())
            log = StringTable::Format(IDS_AUDIT_AREA_SENSITIVITY_BEFORE, {m_AreaRegion, status});
        else
            log += QStringLiteral(", ");
        // Each row gives the serial text in column 0 and the current setting in column 1, written
        // as "serial<percent>" after the before-text, with rows joined by ", ".
        log += loggers->Text(0) + QLatin1Char('<') + sensitivity.GetPercentText(loggers->Int(1)) + QLatin1Char('>');
    }
    if (log.isEmpty())
        return {};
    // A failed write returns empty, so the log never records a change that was not made.
    if (!m_Document.SetAreaRegionSensitivity(m_AreaRegion, active, inactive, n))
        return {};
    return log + StringTable::Format(IDS_AUDIT_AREA_SENSITIVITY_AFTER, {sensitivity.GetPercentText(n)});
}
