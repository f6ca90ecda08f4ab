/*
 * Three-way compares reduced to -1, 0 or 1; Digits pads the shorter text with leading zeros, so
 * "7" against "12" compares "07" with "12".
 */
#include "Core/DataPane/RowCompare.h"

namespace RowCompare {

int Texts(const QString& a, const QString& b)
{
    const int result = QString::compare(a, b, Qt::CaseInsensitive);
    return (result > 0) - (result < 0);
}

int Digits(const QString& a, const QString& b)
{
    const qsizetype width = qMax(a.size(), b.size());
    return Texts(a.rightJustified(width, QLatin1Char('0')), b.rightJustified(width, QLatin1Char('0')));
}

int Times(const QDateTime& a, const QDateTime& b)
{
    if (a < b)
        return -1;
    return b < a ? 1 : 0;
}

} // namespace RowCompare
