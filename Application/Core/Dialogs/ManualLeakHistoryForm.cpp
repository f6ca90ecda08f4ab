/*
 * Backs the manual leak-history dialog. CheckDay looks up the logger's stored day for a date and
 * remembers whether one exists. Confirm then adds that day, overwrites it or refuses, depending on
 * that finding and the operator's overwrite choice. The day being edited is kept in m_Entry
 * between calls, so Confirm uses the serial, area/region and date that SetSerial, SetText and
 * CheckDay put there.
 */
#include "Core/Dialogs/ManualLeakHistoryForm.h"

#include "Core/Database/LeakStateRecount.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Dialogs/PipeSensitivityAuthorisation.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Rules/SerialAlphabet.h"
#include "Core/Shell/AccessCodeChecker.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

namespace {

// A day entered by hand is a leak day at the fixed threshold of the default
// setting, whatever the logger's own.
constexpr int kManualLeakDifference = 16;

bool InRange(const QString& typed)
{
    // An empty field is accepted as in range.
    if (typed.isEmpty())
        return true;
    const int value = typed.toInt();
    return value >= 0 && value <= 99;
}

} // namespace

ManualLeakHistoryForm::ManualLeakHistoryForm(CTavrinDoc& document)
    : m_Document(document)
{
}

void ManualLeakHistoryForm::SetSerial(const QString& serialAlphabet)
{
    m_Entry.SerialAlphabet = serialAlphabet;
    m_Entry.Serial = SerialOfSerialAlphabet(serialAlphabet);
}

QString ManualLeakHistoryForm::CheckDay(const QDate& date)
{
    m_Date = date;
    // The date is kept as the local midnight that starts it, in seconds since the epoch.
    m_Entry.DayDate[0] = QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
    m_DayStored = m_Document.GetNoctalHistoryOnDate(m_Entry);
    m_DayText.clear();
    // The level and spread shown are the ones the lookup left in m_Entry.
    if (m_DayStored)
        m_DayText = StringTable::Format(IDS_HISTORY_DAY_EXISTS,
                                        {QString::number(m_Entry.DayLevel[0]), QString::number(m_Entry.DaySpread[0])});
    return m_DayText;
}

bool ManualLeakHistoryForm::CheckLevel(const QString& typed)
{
    if (InRange(typed))
        return true;
    ShowTimedWarning(m_Document.GetDatabase().GetServices().userInterface, IDS_LEVEL_NOT_VALID);
    return false;
}

bool ManualLeakHistoryForm::CheckSpread(const QString& typed)
{
    if (InRange(typed))
        return true;
    ShowTimedWarning(m_Document.GetDatabase().GetServices().userInterface, IDS_SPREAD_NOT_VALID);
    return false;
}

ManualLeakHistoryForm::Outcome ManualLeakHistoryForm::Confirm(const QString& code, int level, int spread,
                                                              bool overwrite)
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    // Only the higher code opens the history.
    if (!AccessCodeChecker(services.settings).IsHigherCode(code))
        return PipeSensitivityAuthorisation::AskToTryAgain(services.userInterface) ? Outcome::TryAgain : Outcome::Close;
    m_Entry.DayLevel[0] = level;
    m_Entry.DaySpread[0] = spread;
    // For example, level 40 and spread 20 differ by 20, which is at least 16, so the day is "L";
    // level 30 and spread 15 differ by 15, so the day is "N".
    m_Entry.DayLeakState[0] = level - spread >= kManualLeakDifference ? QStringLiteral("L") : QStringLiteral("N");

    // The loggers' lists are told once the day is stored and recounted.
    const CTavrinDoc::HintBatch batch(m_Document);
    const auto tell = [&](int id, UserInterface::Icon icon) {
        services.userInterface.ShowTimedNotice(StringTable::Format(id, {m_Entry.SerialAlphabet}), 5, icon);
    };
    if (!m_DayStored) {
        // A failed add or update skips both the recount and the notice.
        if (m_Document.AddNoctalHistory(m_Entry, true, false)) {
            Recount();
            tell(IDS_HISTORY_DAY_ADDED, UserInterface::Icon::Information);
        }
    } else if (overwrite) {
        if (m_Document.UpdateNoctalHistoryOnDate(m_Entry)) {
            Recount();
            tell(IDS_HISTORY_DAY_OVERWRITTEN, UserInterface::Icon::Information);
        }
    } else {
        tell(IDS_HISTORY_DAY_NOT_OVERWRITTEN, UserInterface::Icon::Warning);
    }
    // Looking again updates m_DayStored and the shown text, so a second Confirm on the same date
    // counts as an overwrite.
    CheckDay(m_Date);
    return Outcome::Done;
}

void ManualLeakHistoryForm::Recount()
{
    std::unique_ptr<Recordset> history;
    if (!m_Document.GetNoctalHistoryBySerialAlphabet(m_Entry.SerialAlphabet, history))
        return;
    CNoctalRecord logger;
    logger.SerialAlphabet = m_Entry.SerialAlphabet;
    // The recount uses the logger's own sensitivity setting, while the entered day was marked at
    // the fixed threshold.
    m_Document.GetNoctalBySerialAlphabet(logger);
    UpdateLeakStateMonitorTablePlusActivityLog(m_Document.GetDatabase().GetServices(), std::move(history),
                                               m_Entry.SerialAlphabet, logger.SensitivityFilter, 3, true, QString());
}
