/*
 * Lists one area/region's active or inactive loggers by serial alphabet and lets the operator
 * switch a chosen set to the other state. ListLoggers records which state is shown in
 * m_ActiveListed, and the titles, the instruction, MayMoveRight and Finalise all branch on that
 * flag, so a listing must come before them. Finalise switches each alphabet of the right list; an
 * activated logger with history gets its leak-state row recounted, and one activity line sums up
 * the batch.
 */
#include "Core/Dialogs/AreaRegionActivationForm.h"

#include "Core/Database/LeakStateRecount.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Rules/NoctalLocationInfo.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Rules/SerialAlphabet.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

AreaRegionActivationForm::AreaRegionActivationForm(CTavrinDoc& document)
    : m_Document(document)
{
}

QStringList AreaRegionActivationForm::ListLoggers(bool active)
{
    // The mode is kept before the query, so the titles follow the requested state even when the
    // listing fails.
    m_ActiveListed = active;
    std::unique_ptr<Recordset> loggers;
    const bool listed = active ? m_Document.GetActiveAreaRegionSerials(m_AreaRegion, loggers)
                               : m_Document.GetInactiveAreaRegionSerials(m_AreaRegion, loggers);
    QStringList alphabets;
    if (!listed || !loggers)
        return alphabets;
    // Column 0 of each row is taken as the serial alphabet shown in the list.
    for (loggers->MoveFirst(); !loggers->IsEOF(); loggers->MoveNext())
        alphabets << loggers->Text(0);
    return alphabets;
}

QString AreaRegionActivationForm::GetInstruction() const
{
    return StringTable::Text(m_ActiveListed ? IDS_ACTIVE_LISTED : IDS_INACTIVE_LISTED);
}

QString AreaRegionActivationForm::GetLeftTitle(int count) const
{
    // With a count of 3 this gives the state's title followed by " (3)".
    return StringTable::Text(m_ActiveListed ? IDS_ACTIVE_TITLE : IDS_INACTIVE_TITLE)
        + QStringLiteral(" (%1)").arg(count);
}

QString AreaRegionActivationForm::GetRightTitle(int count) const
{
    // The right list is titled with the opposite state, the one its loggers will get.
    return StringTable::Text(m_ActiveListed ? IDS_CHANGE_TO_INACTIVE : IDS_CHANGE_TO_ACTIVE)
        + QStringLiteral(" (%1)").arg(count);
}

QString AreaRegionActivationForm::Describe(const QString& serialAlphabet) const
{
    CNoctalLocationInfo info;
    info.Serial = serialAlphabet;
    // The lookup is keyed by the serial alphabet placed in info.Serial; a logger without a last
    // report gets no details.
    if (!m_Document.GetNoctalLastReport(info))
        return {};
    QString lastSent;
    // A null last-send date leaves the date blank instead of formatting an invalid one.
    if (info.LastSendDate.isValid())
        lastSent = m_Document.GetDatabase().GetServices().state.FormatDate(
            info.LastSendDate.date().toString(QStringLiteral("MM/dd/yy")));
    return StringTable::Format(
        IDS_LOGGER_DETAILS,
        {serialAlphabet, info.LocationNumber, info.Address1, info.Address2, info.AdditionalInformation, lastSent});
}

bool AreaRegionActivationForm::MayMoveRight(const QString& serialAlphabet, const QStringList& right) const
{
    // Only one installation of a serial may be active.
    if (m_ActiveListed)
        return true;
    const QString serial = SerialOfSerialAlphabet(serialAlphabet);
    for (const QString& entry : right) {
        // Serials are compared without regard to case, so a second alphabet of a serial already on
        // the right is refused while the first one stays.
        if (SerialOfSerialAlphabet(entry).compare(serial, Qt::CaseInsensitive) == 0) {
            m_Document.GetDatabase().GetServices().userInterface.ShowTimedNotice(
                StringTable::Format(IDS_DUPLICATE_SERIAL_RIGHT, {serial}), 5, UserInterface::Icon::Information);
            return false;
        }
    }
    return true;
}

void AreaRegionActivationForm::Finalise(const QStringList& right)
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    QString done;
    QString failed;
    // The loggers' lists are told once for the whole list.
    const CTavrinDoc::HintBatch batch(m_Document);
    for (const QString& alphabet : right) {
        if (m_ActiveListed) {
            // Deactivation does no leak-state recount.
            if (m_Document.SetNoctalInactive(alphabet))
                done += alphabet + QStringLiteral(" ,");
            else
                failed += alphabet + QStringLiteral(" ,");
            continue;
        }
        if (!m_Document.SetNoctalActive(alphabet)) {
            failed += alphabet + QStringLiteral(" ,");
            continue;
        }
        done += alphabet + QStringLiteral(" ,");
        // An activated logger counts as done even when no history is found and no recount follows.
        std::unique_ptr<Recordset> history;
        if (!m_Document.GetNoctalHistoryBySerialAlphabet(alphabet, history))
            continue;
        CNoctalRecord logger;
        logger.SerialAlphabet = alphabet;
        m_Document.GetNoctalBySerialAlphabet(logger);
        // The history recordset is handed over to the recount together with the logger's
        // pipe-sensitivity setting.
        UpdateLeakStateMonitorTablePlusActivityLog(services, std::move(history), alphabet, logger.SensitivityFilter, 2,
                                                   true, QString());
    }
    // The line is written even when nothing changed; done lists each alphabet followed by " ,",
    // e.g. "X ," for a single logger.
    services.logs.WriteActivityLog(QStringLiteral("OnBtnFinalisechanges"),
                                   QStringLiteral("CAreaRegionLoggerActivationOrDeactivation: ")
                                       + StringTable::Text(m_ActiveListed ? IDS_DEACTIVATED : IDS_ACTIVATED),
                                   done);
    // A logger whose change failed drops out of both lists: say which.
    if (!failed.isEmpty())
        services.userInterface.ShowTimedNotice(StringTable::Format(IDS_ACTIVITY_NOT_CHANGED, {failed}), 5,
                                               UserInterface::Icon::Warning);
}

bool AreaRegionActivationForm::MayClose(int rightCount) const
{
    // With nothing waiting on the right, the dialog closes without asking.
    if (rightCount == 0)
        return true;
    // Any answer but Yes keeps the dialog open.
    return m_Document.GetDatabase().GetServices().userInterface.Ask(StringTable::Text(IDS_CONFIRM_LEAVE_UNSAVED),
                                                                    UserInterface::Icon::Question)
        == UserInterface::Answer::Yes;
}
