/*
 * Implements the shared row rules; each function works on its text alone and keeps no state.
 */
#include "Core/Summary/SummaryRowRules.h"

#include <algorithm>
#include <climits>

namespace SummaryRowRules {

int LeadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = std::min<qint64>(value * 10 + (text.at(i).unicode() - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

QString ZeroPadded(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char('0')) + text;
}

QString SensitivitySortKey(const QString& name)
{
    const int percent = name.indexOf(QLatin1Char('%'));
    const QString key = percent < 0 ? name : name.left(percent + 1);
    // Four-character keys stay as they are and others get one "0", so "5% Baja" becomes "05%",
    // which sorts before "090%".
    return key.size() == 4 ? key : QLatin1Char('0') + key;
}

bool ReadPercent(const QString& cell, int& percent)
{
    // An empty cell leaves percent untouched; any other cell yields true, so "N/A" reads as 0.
    if (cell.isEmpty())
        return false;
    percent = LeadingNumber(QString(cell).remove(QLatin1Char('%')));
    return true;
}

} // namespace SummaryRowRules
