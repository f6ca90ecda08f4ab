/*
 * Checks the characters allowed in telephone numbers and in the two host-number fields that also
 * accept an explicit "none" word.
 */
#include "Core/Shell/TelephoneNumber.h"

bool IsTelephoneNumber(QStringView text)
{
    // A lone "+" leaves nothing to check and is rejected, and only ASCII 0 to 9 count as digits.
    const QStringView digits = text.startsWith(u'+') ? text.mid(1) : text;
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool IsRepeaterHostNumber(QStringView text)
{
    return text.isEmpty() || text == u"NONE" || IsTelephoneNumber(text);
}

bool IsUnitSecondHostNumber(QStringView text)
{
    return text.isEmpty() || text.compare(u"off", Qt::CaseInsensitive) == 0 || IsTelephoneNumber(text);
}
