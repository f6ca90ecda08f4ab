#include "Core/Document/NewSmsIndicator.h"

#include "Core/Shell/StringTable.h"

void NewSmsIndicator::NoteNewMessage()
{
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
    return StringTable::Text(61568).replace(QStringLiteral("%u"), QString::number(m_NewSmsCount));
}

QString NewSmsIndicator::GetNormalTip(const QString& versionText)
{
    return StringTable::Text(61446) + QLatin1Char(' ') + versionText;
}
