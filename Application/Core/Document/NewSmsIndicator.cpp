/*
 * Counts SMS arrivals while the window is minimised, feeding the blinking tray icon and its tip,
 * until Reset clears the flag and count.
 */
#include "Core/Document/NewSmsIndicator.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

void NewSmsIndicator::NoteNewMessage()
{
    // Arrivals while the window is shown are ignored, so the count covers only the minimised
    // period.
    if (!m_bMinimised)
        return;
    m_bNewSms = true;
    ++m_NewSmsCount;
}

bool NewSmsIndicator::Reset()
{
    if (!m_bNewSms)
        return false;
    m_bNewSms = false;
    m_NewSmsCount = 0;
    return true;
}

int NewSmsIndicator::NextBlinkIcon(int current)
{
    return current == kNormalIcon ? kNewSmsIcon : kNormalIcon;
}

QString NewSmsIndicator::GetBlinkTip() const
{
    return StringTable::Text(IDS_NEW_SMS_COUNT).replace(QStringLiteral("%u"), QString::number(m_NewSmsCount));
}

QString NewSmsIndicator::GetNormalTip(const QString& versionText)
{
    return StringTable::Text(IDS_TRAY_TIP_NAME) + QLatin1Char(' ') + versionText;
}
